// The chat manager's own window beside the game: the main dialog starts and
// ends the manager, asks it to place its window again on each drag tick, and
// before each game scene draws that window through the game's device and
// presents it into the chat window, even while the device is lost.
#include "InGameDlgFixture.h"

#include "chatext/ChatExt.h"
#include "feature/ChatMsgList.h"
#include "foundation/gametext/GameText.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "shell/GameHooks.h"
#include "shell/MainDlg.h"
#include "support/TestSupport.h"
#include "trace/Journal.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ChatWindowOps() {
    std::vector<std::string> ops;
    for (const auto& c : plat::chatext::Calls())
        ops.push_back(c.op);
    return ops;
}

class ChatWindow : public testshell::MainDlgInOwnFolder {
protected:
    ChatWindow() {
        plat::chatext::Reset();
        plat::gfx::Reset();
    }
    ~ChatWindow() override {
        dlg.reset();
        if (hChat && IsWindow(hChat))
            DestroyWindow(hChat);
        plat::chatext::Reset();
        plat::gfx::Reset();
    }
    void SetUp() override {
        MainDlgInOwnFolder::SetUp();
        if (HasFatalFailure())
            return;
        hChat = plat::window::CreateWnd(nullptr);
        plat::window::SetClientSize(hChat, 320, 240);
    }
    // Starts the journals afresh for the step under test.
    void ClearJournals() {
        plat::chatext::Reset();
        plat::gfx::Reset();
    }

    plat::ScopedRecording recording{true};
    testsupport::ManualClock clock{1000};
    HWND hChat = nullptr;
};

TEST_F(ChatWindow, TheManagerLivesAsLongAsTheMainDialog) {
    // The chat extension is attached to the dialog's window first, with the
    // game's word filter; the manager starts at the end of the start-up.
    const auto calls = plat::chatext::Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, "attach");
    EXPECT_EQ(calls[0].hWnd, dlg->GetSafeHwnd());
    EXPECT_EQ(plat::chatext::GetTextFilter(), &MaskForbiddenWords);
    EXPECT_EQ(calls[1].op, "start");
    EXPECT_EQ(calls[1].hWnd, dlg->GetSafeHwnd());
    dlg.reset();
    EXPECT_EQ(ChatWindowOps(), (std::vector<std::string>{"attach", "start", "end"}));
}

TEST_F(ChatWindow, EachDragTickPlacesAShownChatWindowAgain) {
    CYvBaseWindow bar{1};
    dlg->SetTitleBar(&bar);
    bar.MoveWindow(0, -20, 500, 20);
    dlg->OnMainCommand(40, 0);
    ASSERT_TRUE(dlg->IsTitleDragging());
    const struct {
        bool bShown;
        std::vector<std::string> ops;
    } cases[] = {
        {false, {}},
        {true, {"place"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bShown);
        ClearJournals();
        plat::chatext::SetChatWindow(c.bShown, hChat);
        clock.Advance(100);
        plat::window::PumpMessages();
        EXPECT_EQ(ChatWindowOps(), c.ops);
    }
    dlg->OnMainCommand(40, 0);
    dlg->SetTitleBar(nullptr);
}

TEST_F(ChatWindow, TheChatWindowIsDrawnAndPresentedIntoItsOwnWindow) {
    enum class Wnd { Live, Closed, None };
    const struct {
        const char* name;
        bool bShown;
        Wnd wnd;
        int nLost;
        bool bResettable;
        bool bBeginFails;
        bool bDrawn;     // the manager drew between its two calls
        bool bPresented; // cleared and presented into the chat window
        int nResets;
    } cases[] = {
        {"shown", true, Wnd::Live, 0, true, false, true, true, 0},
        {"not shown", false, Wnd::Live, 0, true, false, false, false, 0},
        {"closed window", true, Wnd::Closed, 0, true, false, false, false, 0},
        {"no window", true, Wnd::None, 0, true, false, false, false, 0},
        {"lost, waiting", true, Wnd::Live, 1, true, false, false, true, 0},
        {"lost, reset works", true, Wnd::Live, 2, true, false, true, true, 1},
        {"lost, reset fails", true, Wnd::Live, 2, false, false, false, false, 1},
        {"begin fails", true, Wnd::Live, 0, true, true, false, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearJournals();
        HWND hWnd = c.wnd == Wnd::None ? nullptr : hChat;
        HWND hClosed = nullptr;
        if (c.wnd == Wnd::Closed) {
            hClosed = plat::window::CreateWnd(nullptr);
            DestroyWindow(hClosed);
            hWnd = hClosed;
        }
        plat::chatext::SetChatWindow(c.bShown, hWnd);
        plat::gfx::SetDeviceLost(c.nLost, c.bResettable);
        plat::gfx::SetBeginFails(c.bBeginFails);

        dlg->RenderChatWindow();

        const std::vector<std::string> drawn{"begin-draw", "end-draw"};
        EXPECT_EQ(ChatWindowOps(), c.bDrawn ? drawn : std::vector<std::string>{});
        EXPECT_EQ(plat::gfx::DeviceResetCount(), c.nResets);
        const auto presents = plat::gfx::Presents();
        ASSERT_EQ(presents.size(), c.bPresented ? 1u : 0u);
        if (!c.bPresented)
            continue;
        EXPECT_EQ(presents[0].hWnd, hChat);
        ASSERT_TRUE(presents[0].bSrc && presents[0].bDst);
        for (const CMyRect& rc : {presents[0].src, presents[0].dst}) {
            EXPECT_EQ(rc.l, 0);
            EXPECT_EQ(rc.t, 0);
            EXPECT_EQ(rc.r, 320);
            EXPECT_EQ(rc.b, 240);
        }
        // The chat frame was cleared to opaque black, colour and depth.
        const auto frame = plat::gfx::LastFrame();
        ASSERT_FALSE(frame.empty());
        EXPECT_EQ(frame[0].kind, plat::gfx::DrawKind::Clear);
        EXPECT_EQ(frame[0].colour, 0xFF000000u);
        EXPECT_EQ(frame[0].a, 1);
        EXPECT_EQ(frame[0].b, 1);
    }
}

// The chat window shows the chat's lines, drawn between the manager's two
// calls; a device not yet resettable draws none.
TEST_F(ChatWindow, TheChatWindowShowsTheChatLines) {
    g_objChatMsgList.SetRect(0, 0, 5, 5, 300, 200);
    g_objChatMsgList.AddMsg("a line for the chat window", CHAT_CHANNEL_SYSTEM);
    for (const int nLost : {0, 1}) {
        SCOPED_TRACE(nLost);
        ClearJournals();
        plat::chatext::SetChatWindow(true, hChat);
        plat::gfx::SetDeviceLost(nLost, true);
        dlg->RenderChatWindow();
        const auto strings = plat::gfx::Strings();
        EXPECT_EQ(std::count(strings.begin(), strings.end(), "a line for the chat window"),
                  nLost == 0 ? 1 : 0);
    }
    g_objChatMsgList.SetRect(0, 0, 0, 0, 0, 0);
}

// The press on the title bar took the keys; the drag's end gives them back
// to the game.
TEST_F(ChatWindow, TheDragsEndGivesTheKeysBackToTheGame) {
    CYvBaseWindow bar{1};
    dlg->SetTitleBar(&bar);
    bar.MoveWindow(0, -20, 500, 20);
    YvGuiMgrQuery()->SetFocusWnd(hChat);
    dlg->OnMainCommand(40, 0);
    ASSERT_TRUE(dlg->IsTitleDragging());
    EXPECT_EQ(YvGuiMgrQuery()->GetFocusWnd(), hChat);
    dlg->OnMainCommand(40, 0);
    ASSERT_FALSE(dlg->IsTitleDragging());
    EXPECT_EQ(YvGuiMgrQuery()->GetFocusWnd(), dlg->GetSafeHwnd());
    dlg->SetTitleBar(nullptr);
}

TEST_F(ChatWindow, TheGameSceneDrawsTheChatWindowFirstUnlessTheDeviceIsLost) {
    plat::gfx::Reset(); // the start-up presented the logo
    plat::chatext::SetChatWindow(true, hChat);

    ASSERT_TRUE(BeginScene(false));
    EndScene();
    auto presents = plat::gfx::Presents();
    ASSERT_EQ(presents.size(), 2u);
    EXPECT_EQ(presents[0].hWnd, hChat);   // the chat window, before the game's scene
    EXPECT_EQ(presents[1].hWnd, nullptr); // the game's own frame
    EXPECT_EQ(ChatWindowOps(),
              (std::vector<std::string>{"attach", "start", "begin-draw", "end-draw"}));

    // A lost device begins no scene: nothing is presented, and a device that
    // can be reset is reset for the next frame.
    for (const int nLost : {1, 2}) {
        SCOPED_TRACE(nLost);
        ClearJournals();
        plat::chatext::SetChatWindow(true, hChat);
        plat::gfx::SetDeviceLost(nLost);
        EXPECT_FALSE(BeginScene(false));
        EndScene();
        EXPECT_TRUE(plat::gfx::Presents().empty());
        EXPECT_TRUE(ChatWindowOps().empty());
        EXPECT_EQ(plat::gfx::DeviceResetCount(), nLost == 2 ? 1 : 0);
        EXPECT_EQ(CMyBitmap::IfDeviceLost(), nLost == 2 ? 0 : 1);
    }
}

} // namespace
