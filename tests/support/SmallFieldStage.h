#pragma once
// The stage the role and player-set tests play on: the default map holding
// the 12 x 8 test field (all of it on the 800 x 600 screen, view origin at
// world (0, 0)), one debug-log file through the test, the mouse pick at
// (0, 0) with state 0, and the view stand-ins' journals reset. Header only:
// the test programs that use it link the map and view stand-ins themselves.
#include "effect3d/IMy3DEffect.h"
#include "foundation/BaseFunc.h"
#include "gamemap/IGamemap.h"
#include "gfx/GfxRecorder.h"
#include "roleview/IRoleView.h"
#include "support/TestSupport.h"
#include "time/TimeSource.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

inline void EnterSmallFieldStage() {
    plat::clock::SetWallTime(1700000000); // one debug-log file through the test
    ResetLogRing();
    plat::gfx::Reset();
    plat::roleview::Reset();
    plat::effect3d::Reset();
    IGamemap* map = QueryDefaultGamemap();
    const std::string file = (DataDir() / "maps" / "small.DMap").string();
    EXPECT_TRUE(map->LoadDataMap(file.c_str()));
    map->SetViewScale(map->GetNormalViewScale());
    const POINT origin{0, 0};
    map->SetViewOrigin(&origin);
    SetMousePick(0, 0, 0);
}

inline void LeaveSmallFieldStage() {
    // The map outlives the test, and a loaded map keeps the colour it had.
    QueryDefaultGamemap()->SetMapColor(0xffffffff);
    plat::roleview::Reset();
    plat::effect3d::Reset();
    plat::gfx::Reset();
    plat::clock::ClearWallTime();
}

} // namespace testsupport
