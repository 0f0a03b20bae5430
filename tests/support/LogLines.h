#pragma once
// Today's debug log, searched: the lines that hold a text or begin with one.
#include "support/TestSupport.h"

#include <string>
#include <vector>

namespace testsupport {

// The lines of today's debug log that `keep` keeps, in their order.
template <class Keep> std::vector<std::string> DebugLogLinesWhere(Keep keep) {
    std::vector<std::string> found;
    for (std::string& line : DebugLogLines())
        if (keep(line))
            found.push_back(std::move(line));
    return found;
}

// The lines of today's debug log that hold `part`, in their order.
inline std::vector<std::string> DebugLogLinesWith(const std::string& part) {
    return DebugLogLinesWhere(
        [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// The lines of today's debug log that begin with `prefix`, in their order.
inline std::vector<std::string> DebugLogLinesStarting(const std::string& prefix) {
    return DebugLogLinesWhere([&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

} // namespace testsupport
