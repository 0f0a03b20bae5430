/*
 * Enters the small-field stage before each test body, sets shadow mode 2 on it, and leaves it
 * afterwards.
 */
#include "RoleTestSupport.h"
#include "support/LogLines.h"

namespace roletest {

RoleTest::RoleTest() {
    testsupport::EnterSmallFieldStage();
    SetShadowMode(2);
}

RoleTest::~RoleTest() {
    testsupport::LeaveSmallFieldStage();
}

std::vector<std::string> RoleTest::LogLinesWith(const std::string& part) {
    return testsupport::DebugLogLinesWith(part);
}

} // namespace roletest
