#pragma once
// A concrete role for the tests (the role base is abstract) that opens the
// role's inner fields and records which command step ran, and a fixture that
// gives every test a fresh default map, clock, views and effect sets.
#include "effect3d/IMy3DEffect.h"
#include "foundation/BaseFunc.h"
#include "gamemap/IGamemap.h"
#include "gfx/GfxRecorder.h"
#include "role/Role.h"
#include "roledata/RoleData.h"
#include "roleview/IRoleView.h"
#include "support/SmallFieldStage.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace roletest {

#define ROLETEST_RECORD_STEP(Name)                                                                 \
    BOOL Name() override {                                                                         \
        steps.push_back(#Name);                                                                    \
        return CRole::Name();                                                                      \
    }

class CTestRole : public CRole {
public:
    int TestStatusBit10() override { return TestStatus(0x400, 0) ? 1 : 0; }
    int TestStatusBit5() override { return TestStatus(0x20, 0) ? 1 : 0; }
    int IsNotHero() override { return isHero ? 0 : 1; }
    void Show() override {
        ++shows;
        CRole::Show();
    }

    bool isHero = false;
    int shows = 0;
    std::vector<std::string> steps; // the command steps run, in order

    using CRole::m_bCarried;
    using CRole::m_bSelectable;
    using CRole::m_bSpecialMount;
    using CRole::m_dwSpecialTime;
    using CRole::m_idBoundRole;
    using CRole::m_nHiddenRWeapon;
    using CRole::m_nLastSpecial;
    using CRole::m_nMouseHit;
    using CRole::m_nViewKind;
    using CRole::m_pCarryRole;
    using CRole::m_pEffect;
    using CRole::m_pGroundEffect;
    using CRole::m_pInfoEffect;

protected:
    ROLETEST_RECORD_STEP(ProcessStand)
    ROLETEST_RECORD_STEP(ProcessPickup)
    ROLETEST_RECORD_STEP(ProcessFollow)
    ROLETEST_RECORD_STEP(ProcessFlank)
    ROLETEST_RECORD_STEP(ProcessApproach)
    ROLETEST_RECORD_STEP(ProcessRepeat)
    ROLETEST_RECORD_STEP(ProcessEmote)
    ROLETEST_RECORD_STEP(ProcessAction)
    ROLETEST_RECORD_STEP(ProcessMine)
    ROLETEST_RECORD_STEP(ProcessSlide)
    ROLETEST_RECORD_STEP(ProcessChase)
    ROLETEST_RECORD_STEP(ProcessTakeOff)
    ROLETEST_RECORD_STEP(ProcessLand)
    ROLETEST_RECORD_STEP(ProcessWalk)
    ROLETEST_RECORD_STEP(ProcessAutoWalk)
    ROLETEST_RECORD_STEP(ProcessJump)
    ROLETEST_RECORD_STEP(ProcessStep)
    ROLETEST_RECORD_STEP(ProcessRunStep)
    ROLETEST_RECORD_STEP(ProcessFly)
    ROLETEST_RECORD_STEP(ProcessSpecial)
    ROLETEST_RECORD_STEP(ProcessJumpTo)
    ROLETEST_RECORD_STEP(ProcessBump)
    ROLETEST_RECORD_STEP(ProcessCast)
    ROLETEST_RECORD_STEP(ProcessPoseBegin)
    ROLETEST_RECORD_STEP(ProcessPoseEnd)
    ROLETEST_RECORD_STEP(ProcessLinkBegin)
    ROLETEST_RECORD_STEP(ProcessLinkHold)
    ROLETEST_RECORD_STEP(ProcessLinkEnd)
    ROLETEST_RECORD_STEP(ProcessLinkRemove)
    ROLETEST_RECORD_STEP(ProcessLinkJoin)
};

#undef ROLETEST_RECORD_STEP

// Every test starts with the default map holding the 12 x 8 test field (all
// of it on the 800 x 600 screen, view origin at world (0, 0)), the manual
// clock, the mouse pick at (0, 0) with state 0, and the stand-ins reset.
class RoleTest : public ::testing::Test {
protected:
    RoleTest();
    ~RoleTest() override;

    IGamemap* Map() const { return QueryDefaultGamemap(); }
    // Serial number of the role's view in the view journal (0 without one).
    static int ViewOf(const CRole& role) { return plat::roleview::SerialOf(role.GetView()); }
    // Debug-log lines containing `part`.
    static std::vector<std::string> LogLinesWith(const std::string& part);
    // The carrier record of look 1001: link actions 810, 811 and 812, and two
    // seats.
    // The carrier's line goes through the role data file's reader.
    void PutTwoSeatCarrier() const {
        m_cwd.Write("carrier.txt", "carrier 1001 810 811 812 2"
                                   " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n");
        ASSERT_EQ(LoadRoleDataFile((m_cwd.Path() / "carrier.txt").string()), 1);
    }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock{200000};
    // Effect sets held outside the test: the hero, a static role, holds its
    // own for the whole run.
    int m_nHeldSets = plat::effect3d::LiveSets();
};

} // namespace roletest
