#pragma once
// Today's debug log, searched: the lines that hold a text.
#include "support/TestSupport.h"

#include <string>
#include <vector>

namespace testsupport {

// The lines of today's debug log that hold `part`, in their order.
inline std::vector<std::string> DebugLogLinesWith(const std::string& part) {
    std::vector<std::string> found;
    for (std::string& line : DebugLogLines())
        if (line.find(part) != std::string::npos)
            found.push_back(std::move(line));
    return found;
}

} // namespace testsupport
