// The cursor the player sees: every mouse message of the main dialog's view
// is preceded by WM_SETCURSOR, which tells whether the cursor lies on the
// view or on one of the game's windows and puts the mode's cursor on the
// screen (the backend's cursor); the animated cursors are drawn by the frame
// itself, as their placeholder when their pictures are missing; what lies
// under the cursor chooses the cursor of mode 1.
#include "InGameDlgFixture.h"
#include "backend/RecordingBackend.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "support/GuiTestSupport.h"
#include "ui/main/DlgGameInterface.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MouseCursor : public testshell::InGameDlg {
protected:
    MouseCursor() : InGameDlg(1000777, 100000) {}
    // A mouse move through the dialog's window, as the screen sends it.
    void MoveTo(int x, int y) {
        ::SendMessageA(m_pDlg->GetSafeHwnd(), WM_MOUSEMOVE, 0, testsupport::MouseAt(x, y));
    }
    static std::string Shown() { return plat::backend::Recorder().Cursor(); }
};

TEST_F(MouseCursor, EachMouseMoveTellsWhetherTheCursorIsOnTheViewAndShowsTheModesCursor) {
    m_pDlg->SetCursorOverView(false);
    MoveTo(300, 300);
    EXPECT_TRUE(m_pDlg->IsCursorOverView());
    EXPECT_EQ(Shown(), "Data2/Cursor/Normal.ani");

    struct Case {
        const char* what;
        int nMode;
        bool bOverPlayer;
        const char* cursor;
    };
    const Case cases[] = {
        {"the invite over the ground", 7, false, "Data2/Cursor/Forbid.ani"},
        {"the invite over a player", 7, true, "Data2/Cursor/Invite.ani"},
        {"the trade pick over a player", 12, true, "Data2/Cursor/trade.ani"},
        {"the flower gift", 17, false, "Data2/Cursor/Flower.ani"},
        {"mining draws its own", 37, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objPlayerSet.DelAllPlayer(0);
        if (c.bOverPlayer)
            HoverRole(1000600, 11);
        m_pDlg->SetMouseMode(c.nMode);
        // The set-cursor step comes before the move that finds the player.
        MoveTo(300, 300);
        MoveTo(301, 300);
        EXPECT_EQ(Shown(), c.cursor);
    }
    EXPECT_EQ(m_pDlg->GetAnimatedCursor(), "mine");

    // Over one of the game's windows the view's flags do not count.
    m_pDlg->SetMouseMode(MOUSE_MODE_NORMAL);
    CMyYvDialog& friends = m_pDlg->m_dlgGameInterface.m_CDlgFriend;
    friends.ShowDialog(5);
    friends.MoveWindow(200, 150, 240, 200);
    RECT rc{};
    friends.GetWindowRect(rc);
    MoveTo(rc.left + 5, rc.top + 5);
    EXPECT_FALSE(m_pDlg->IsCursorOverView());
    friends.ShowDialog(0);
    MoveTo(rc.left + 5, rc.top + 5);
    EXPECT_TRUE(m_pDlg->IsCursorOverView());
}

TEST_F(MouseCursor, WhatLiesUnderTheCursorChoosesTheCursorOfTheNormalMode) {
    struct Case {
        int nKind;
        const char* cursor;
    };
    const Case cases[] = {
        {3, "Data2/Cursor/Npc.ani"},
        {14, "Data2/Cursor/Booth.ani"},
        {13, "Data2/Cursor/Attack.ani"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nKind);
        HoverRole(300, c.nKind);
        MoveTo(300, 300);
        // The frame's scan finds it; the next move shows its cursor.
        m_pDlg->UpdateCursorTargets();
        MoveTo(300, 301);
        EXPECT_EQ(Shown(), c.cursor);
    }
}

// A battle that begins, or a window that opens, under a cursor resting on
// an NPC takes the NPC's cursor away in that frame; when they go, the NPC's
// cursor comes back, all without a mouse move.
TEST_F(MouseCursor, ABattleOrAWindowUnderTheRestingCursorTakesTheNpcCursorAway) {
    constexpr const char* kNpc = "Data2/Cursor/Npc.ani";
    constexpr const char* kNormal = "Data2/Cursor/Normal.ani";
    CMyYvDialog& friends = m_pDlg->m_dlgGameInterface.m_CDlgFriend;
    struct Case {
        const char* what;
        void (*cover)(CMyYvDialog& window, bool bOn);
    };
    const Case cases[] = {
        {"a battle", [](CMyYvDialog&, bool bOn) { QueryDefaultBattle()->SetActive(bOn); }},
        {"a window",
         [](CMyYvDialog& window, bool bOn) {
             window.ShowDialog(bOn ? 5 : 0);
             window.MoveWindow(250, 250, 240, 200);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HoverRole(300, 3);
        MoveTo(300, 300);
        m_pDlg->UpdateCursorTargets();
        MoveTo(301, 300);
        ASSERT_EQ(Shown(), kNpc);
        c.cover(friends, true);
        m_pDlg->UpdateCursorTargets();
        EXPECT_EQ(Shown(), kNormal);
        c.cover(friends, false);
        m_pDlg->UpdateCursorTargets();
        EXPECT_EQ(Shown(), kNpc);
        EXPECT_TRUE(m_pDlg->IsCursorOverView());
    }
}

TEST_F(MouseCursor, AnAnimatedCursorWithoutItsPicturesDrawsItsPlaceholderAtTheCursor) {
    YvGuiMgrQuery()->SetCursorPos(POINT{40, 50});
    m_pDlg->SetMouseMode(38);
    EXPECT_EQ(m_pDlg->GetAnimatedCursor(), "Tree");
    plat::gfx::Reset();
    m_pDlg->DrawSoftCursor();
    bool drawn = false;
    for (const auto& call : plat::gfx::Journal())
        drawn |= call.kind == plat::backend::DrawKind::Picture &&
                 call.text == "Ani/Cursor.ani:Tree:0" && call.x1 == 40 && call.y1 == 50;
    EXPECT_TRUE(drawn);
    // Back to a mode of a cursor file: the frame draws none.
    m_pDlg->SetMouseMode(MOUSE_MODE_NORMAL);
    EXPECT_EQ(m_pDlg->GetAnimatedCursor(), "");
}

} // namespace
