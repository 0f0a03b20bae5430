// The main dialog's own screen effects: a hint line of the chat list reaches
// the centre-screen hints through UI command 1371, every game frame steps and
// draws the effect set, the banners and the hints, and a button press on a
// hint closes it before any window sees it.
#include "InGameDlgFixture.h"

#include "dataset/GameDataSet.h"
#include "effect3d/IMy3DEffect.h"
#include "feature/ChatMsgList.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "shell/GameHooks.h"
#include "shell/MainDlg.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "time/TimeSource.h"
#include "trace/Journal.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ScreenEffects : public ::testing::Test {
protected:
    ScreenEffects() { InstallGameHooks(); }
    ~ScreenEffects() override {
        dlg.reset();
        g_objChatMsgList.ClearHintText();
        g_objChatMsgList.Clear();
        plat::effect3d::Reset();
        GameDataSetQuery()->Clear();
        YvGuiMgrQuery()->Reset();
        RemoveGameHooks();
    }
    void SetUp() override {
        plat::effect3d::Reset();
        ASSERT_NO_FATAL_FAILURE(testshell::OpenMainDlgPastLogin(dlg));
    }
    LRESULT Press(UINT msg, int x, int y) {
        return ::SendMessageA(dlg->GetSafeHwnd(), msg, 0, testsupport::MouseAt(x, y));
    }

    testsupport::TempCwd cwd;
    testsupport::ManualClock clock{200000};
    std::unique_ptr<COrlentDlg> dlg;
};

TEST_F(ScreenEffects, HintLinesOfTheChatReachTheCentreOfTheScreen) {
    g_objChatMsgList.AddMsg("the gate is shut", CHAT_CHANNEL_HINT_SECOND, 0x00ff00);
    ASSERT_EQ(dlg->m_systemHints.GetHints().size(), 1u);
    EXPECT_EQ(dlg->m_systemHints.GetHints()[0].strText, "the gate is shut");
    EXPECT_EQ(dlg->m_systemHints.GetHints()[0].dwColor, 0x00ff00u);
    // Taken over: the pending text is empty again, and a command without a
    // pending text adds nothing.
    EXPECT_TRUE(g_objChatMsgList.GetHintText().empty());
    dlg->DispatchCommand(UICMD_SHOW_SYSTEM_HINT, 0);
    EXPECT_EQ(dlg->m_systemHints.GetHints().size(), 1u);
    // The same text again blinks the hint; other channels add none.
    g_objChatMsgList.AddMsg("the gate is shut", CHAT_CHANNEL_HINT_SECOND);
    g_objChatMsgList.AddMsg("a system line", CHAT_CHANNEL_SYSTEM);
    ASSERT_EQ(dlg->m_systemHints.GetHints().size(), 1u);
    EXPECT_TRUE(dlg->m_systemHints.GetHints()[0].bBlink);
    // The line still stands in the chat list.
    ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "a system line");
}

TEST_F(ScreenEffects, EachFrameStepsTheEffectsBannersAndHints) {
    plat::effect3d::SetEffectDuration("short", 100);
    const int at[2] = {10, 10};
    ASSERT_TRUE(dlg->m_effectSet.AddEffect(at, "short", false));
    dlg->m_systemHints.Add("five seconds", 0xffffff, 0);
    dlg->DispatchCommand(UICMD_IMPART_TEACHER, 6);

    dlg->DrawScreenEffects();
    EXPECT_EQ(dlg->m_impartEffect.GetTeacherOffset(), 600);
    EXPECT_EQ(dlg->m_effectSet.GetAmount(), 1u);
    clock.Advance(150);
    dlg->DrawScreenEffects();
    EXPECT_EQ(dlg->m_effectSet.GetAmount(), 0u); // played to its end
    EXPECT_EQ(dlg->m_impartEffect.GetTeacherOffset(), 500);
    EXPECT_EQ(dlg->m_systemHints.GetHints().size(), 1u);
    clock.Advance(4850);
    dlg->DrawScreenEffects();
    EXPECT_TRUE(dlg->m_systemHints.GetHints().empty());
}

TEST_F(ScreenEffects, AScreenEffectShowsAtItsScreenPointWhereverTheMapsViewIs) {
    // The run's word over the screen (its point above the screen's centre)
    // stays there while the view follows the hero across the map.
    const plat::ScopedRecording recording{true};
    const POINT view{300, 200};
    if (IGamemap* map = QueryDefaultGamemap())
        map->SetViewOrigin(&view);
    const int at[2] = {CMyBitmap::GetScreenWidth() / 2, CMyBitmap::GetScreenHeight() / 2 - 150};
    ASSERT_TRUE(dlg->m_effectSet.AddEffect(at, "autoseek", true));
    plat::gfx::Reset();
    dlg->DrawScreenEffects();
    bool bShown = false;
    for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::Effect))
        if (call.text == "autoseek") {
            bShown = true;
            EXPECT_EQ(call.x1, at[0]);
            EXPECT_EQ(call.y1, at[1]);
        }
    EXPECT_TRUE(bShown);
    const POINT home{0, 0};
    if (IGamemap* map = QueryDefaultGamemap())
        map->SetViewOrigin(&home);
}

TEST_F(ScreenEffects, APressOnAHintClosesItAndGoesNoFurther) {
    dlg->m_systemHints.Add("first", 0, 0);
    dlg->m_systemHints.Add("second", 0, 0);
    const int cx = CMyBitmap::GetScreenWidth() / 2;
    const int cy = CMyBitmap::GetScreenHeight() / 2;
    // Far from the centre: no hint, the message goes on.
    EXPECT_EQ(Press(WM_LBUTTONDOWN, 2, 2), 0);
    EXPECT_EQ(dlg->m_systemHints.GetHints().size(), 2u);
    EXPECT_EQ(Press(WM_RBUTTONDOWN, cx, cy), 1);
    ASSERT_EQ(dlg->m_systemHints.GetHints().size(), 1u);
    EXPECT_EQ(dlg->m_systemHints.GetHints()[0].strText, "first");
    EXPECT_EQ(Press(WM_MBUTTONDOWN, cx, cy), 1);
    EXPECT_TRUE(dlg->m_systemHints.GetHints().empty());
    EXPECT_EQ(Press(WM_LBUTTONDOWN, cx, cy), 0);
}

} // namespace
