// What the cursor finds under it each frame, the named cursor of map
// objects, the pick hints beside the cursor and the software cursor's
// frame.
#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "roleview/IRoleView.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "shell/WorldClick.h"
#include "support/SmallFieldStage.h"
#include "support/TestSupport.h"
#include "ui/base/TipWnd.h"
#include "world/GamePlayerSet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class CHoverRole : public CPlayer {
public:
    using CRole::m_nMouseHit;
};

class CursorTarget : public ::testing::Test {
protected:
    CursorTarget() {
        InstallGameHooks();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        QueryDefaultBattle()->SetActive(false);
        m_pDlg = std::make_unique<COrlentDlg>();
        EXPECT_TRUE(m_pDlg->Create(nullptr));
        m_pDlg->EnterGame();
        GameStateMachine().SetGameState(GAMESTATE_IN_GAME);
        testsupport::EnterSmallFieldStage();
        g_objHero.SetID(1000777);
        g_objHero.SetPos(1, 1);
        g_objHero.SetSyncPos(1, 1);
    }
    ~CursorTarget() override {
        g_objPlayerSet.DelAllPlayer(FALSE);
        m_pDlg.reset();
        g_objHero.Reset();
        g_objHero.SetID(0);
        QueryDefaultBattle()->SetActive(false);
        GameDataSetQuery()->Clear();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        testsupport::LeaveSmallFieldStage();
        RemoveGameHooks();
    }
    // A role under the mouse wherever it is.
    static void Hover(OBJID id, int nKind) {
        g_objPlayerSet.DelAllPlayer(FALSE);
        auto* pRole = new CHoverRole;
        ASSERT_TRUE(pRole->CreateAt(1001, 1, id, nullptr));
        pRole->SetRoleKind(nKind);
        pRole->SetPos(4, 4);
        pRole->SetSyncPos(4, 4);
        pRole->m_nMouseHit = 1;
        plat::roleview::SetHitBox(pRole->GetView(), -1000, -1000, 2000, 2000);
        ASSERT_TRUE(g_objPlayerSet.AddPlayer(pRole));
        g_objPlayerSet.Process();
        ASSERT_EQ(g_objPlayerSet.GetFocusRole(0), pRole);
    }
    static std::string Flags(const COrlentDlg::SHoverFlags& f) {
        std::string s;
        s += f.bNpc ? "npc " : "";
        s += f.bKind13 ? "kind13 " : "";
        s += f.bStall ? "stall " : "";
        s += f.bMapItem ? "item " : "";
        return s.empty() ? "-" : s;
    }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock{100000};
    std::unique_ptr<COrlentDlg> m_pDlg;
};

TEST_F(CursorTarget, TheRoleUnderTheCursorSetsItsFlagOutsideBattleOnly) {
    struct Case {
        OBJID id;
        int nKind;
        int nMode;
        const char* flags;
    };
    const Case cases[] = {
        {300, 14, 1, "stall "}, {301, 111, 1, "stall "}, {302, 13, 1, "kind13 "},
        {303, 3, 1, "npc "},    {304, 11, 1, "-"},       {305, 9, 15, "-"},
        {306, 9, 1, "npc "},    {307, 115, 1, "-"},      {1000400, 0, 1, "-"},
    };
    m_pDlg->SetCursorOverView(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " kind " + std::to_string(c.nKind));
        Hover(c.id, c.nKind);
        m_pDlg->SetMouseMode(c.nMode);
        m_pDlg->UpdateCursorTargets();
        EXPECT_EQ(Flags(m_pDlg->GetHoverFlags()), c.flags);
    }
    // In battle, or with the cursor on a window, the stall cursor never shows.
    Hover(300, 14);
    m_pDlg->SetMouseMode(1);
    QueryDefaultBattle()->SetActive(true);
    m_pDlg->UpdateCursorTargets();
    EXPECT_EQ(Flags(m_pDlg->GetHoverFlags()), "-");
    QueryDefaultBattle()->SetActive(false);
    m_pDlg->SetCursorOverView(false);
    m_pDlg->UpdateCursorTargets();
    EXPECT_EQ(Flags(m_pDlg->GetHoverFlags()), "-");
}

TEST_F(CursorTarget, AnEmptyOrNullCursorNameGivesTheNormalCursor) {
    EXPECT_STREQ(NamedCursorOf("NULL"), "Data2/Cursor/Normal.ani");
    EXPECT_STREQ(NamedCursorOf(""), "Data2/Cursor/Normal.ani");
    EXPECT_STREQ(NamedCursorOf(nullptr), "Data2/Cursor/Normal.ani");
    EXPECT_STREQ(NamedCursorOf("Data2/Cursor/Gate.ani"), "Data2/Cursor/Gate.ani");
}

TEST_F(CursorTarget, PickHintsStandBesideTheCursorAndInsideTheRightEdge) {
    struct Case {
        int nMode;
        bool bLegion;
        std::uint32_t idText;
        int dx, dy;
    };
    const Case cases[] = {
        {8, true, 200400, 35, 4},     {9, true, 200401, 35, 4},     {10, true, 200420, 35, 4},
        {11, true, 200431, 35, 4},    {30, false, 200334, 14, -14}, {31, false, 200338, 14, -14},
        {32, false, 200305, 14, -14},
    };
    const POINT cursor{300, 200};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nMode);
        GameDataSetQuery()->SetStr(c.idText, "hint " + std::to_string(c.idText));
        CTipWnd tip;
        ASSERT_TRUE(BuildModeHint(tip, c.nMode, c.bLegion, cursor, 1024));
        ASSERT_EQ(tip.GetBoxes().size(), 1u);
        const STipBox& box = tip.GetBoxes()[0];
        EXPECT_EQ(box.x, cursor.x + c.dx);
        EXPECT_EQ(box.y, cursor.y + c.dy);
        EXPECT_EQ(box.dwColor, 0x80000000u);
        ASSERT_EQ(box.vecText.size(), 1u);
        EXPECT_EQ(box.vecText[0].strText, "hint " + std::to_string(c.idText));
        EXPECT_EQ(box.vecText[0].dwColor, 0xFFFFFFu);
        EXPECT_EQ(box.vecText[0].wFontSize, 14);
        // Another kind of pick, or the other family of modes: nothing.
        CTipWnd other;
        EXPECT_FALSE(BuildModeHint(other, c.nMode, !c.bLegion, cursor, 1024));
    }
    CTipWnd none;
    EXPECT_FALSE(BuildModeHint(none, 12, true, cursor, 1024));
    GameDataSetQuery()->SetStr(200401, "");
    EXPECT_FALSE(BuildModeHint(none, 9, true, cursor, 1024)); // a missing text

    // Near the right edge the box moves left to end 10 pixels before it.
    CTipWnd edge;
    ASSERT_TRUE(BuildModeHint(edge, 8, true, POINT{1000, 200}, 1024));
    int w = 0;
    int h = 0;
    ASSERT_TRUE(edge.GetBoxSize(0, w, h));
    EXPECT_EQ(edge.GetBoxes()[0].x + w, 1024 - 10);
}

TEST_F(CursorTarget, TheSoftCursorShowsOneFrameEvery200Ms) {
    GameDataSetQuery()->SetAni("Ani/Cursor.ani", "Pick", {{32, 32}, {32, 32}, {32, 32}});
    YvGuiMgrQuery()->SetCursorPos(POINT{40, 50});
    auto frameShown = [] {
        for (const auto& call : plat::gfx::Journal())
            if (call.kind == plat::backend::DrawKind::Picture &&
                call.text.rfind("Ani/Cursor.ani:Pick:", 0) == 0)
                return call.text.substr(call.text.size() - 1) + "@" + std::to_string(call.x1) +
                       "," + std::to_string(call.y1);
        return std::string("none");
    };
    m_pDlg->DrawSoftCursor();
    EXPECT_EQ(frameShown(), "none"); // no section: no software cursor
    m_pDlg->SetSoftCursor("Pick");
    const std::pair<unsigned, const char*> frames[] = {
        {100000, "2@40,50"}, {100199, "2@40,50"}, {100200, "0@40,50"}, {100400, "1@40,50"}};
    for (const auto& [ms, shown] : frames) {
        SCOPED_TRACE(ms);
        m_clock.Set(ms);
        plat::gfx::Reset();
        m_pDlg->DrawSoftCursor();
        EXPECT_EQ(frameShown(), shown);
    }
    m_pDlg->SetSoftCursor(nullptr);
    plat::gfx::Reset();
    m_pDlg->DrawSoftCursor();
    EXPECT_EQ(frameShown(), "none");
}

} // namespace
