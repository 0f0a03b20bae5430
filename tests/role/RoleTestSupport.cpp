#include "RoleTestSupport.h"

namespace roletest {

RoleTest::RoleTest() {
    testsupport::EnterSmallFieldStage();
    SetShadowMode(2);
}

RoleTest::~RoleTest() {
    testsupport::LeaveSmallFieldStage();
}

std::vector<std::string> RoleTest::LogLinesWith(const std::string& part) {
    std::vector<std::string> found;
    for (const auto& line : testsupport::DebugLogLines())
        if (line.find(part) != std::string::npos)
            found.push_back(line);
    return found;
}

} // namespace roletest
