#include "RoleTestSupport.h"

namespace roletest {

RoleTest::RoleTest() {
    plat::clock::SetWallTime(1700000000); // one debug-log file through the test
    ResetLogRing();
    plat::gfx::Reset();
    plat::roleview::Reset();
    plat::effect3d::Reset();
    const std::string map = (testsupport::DataDir() / "maps" / "small.DMap").string();
    EXPECT_TRUE(Map()->LoadDataMap(map.c_str()));
    Map()->SetViewScale(Map()->GetNormalViewScale());
    const POINT origin{0, 0};
    Map()->SetViewOrigin(&origin);
    SetMousePick(0, 0, 0);
    SetShadowMode(2);
}

RoleTest::~RoleTest() {
    plat::roleview::Reset();
    plat::effect3d::Reset();
    plat::gfx::Reset();
    plat::clock::ClearWallTime();
}

std::vector<std::string> RoleTest::LogLinesWith(const std::string& part) {
    std::vector<std::string> found;
    for (const auto& line : testsupport::DebugLogLines())
        if (line.find(part) != std::string::npos)
            found.push_back(line);
    return found;
}

} // namespace roletest
