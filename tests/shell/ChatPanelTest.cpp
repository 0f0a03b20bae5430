// The built-in chat window and the chat panel switch in the running main
// dialog: the window shows at game entry, draws its background and the chat
// lines, and its buttons and scroll bar reach the line store through the
// chat-panel messages.
#include "InGameDlgFixture.h"

#include "chatext/ChatExt.h"
#include "feature/ScreenNotice.h"
#include "gfx/CMyBitmap.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "ui/chat/DlgChat.h"
#include "ui/chat/DlgChatInput.h"
#include "ui/main/DlgMainButtons.h"

#include <algorithm>
#include <string>

namespace {

using testshell::InGameDlg;

// Packs a screen point as mouse messages carry it, y in the high 16 bits and x in the low 16: (2,
// 533) becomes 0x02150002. The mask keeps a negative x from spilling into the y half.
LPARAM ChatAt(int x, int y) {
    return static_cast<LPARAM>((static_cast<unsigned>(y) << 16) |
                               static_cast<unsigned>(x & 0xffff));
}

// Drives the dialog's own chat window with mouse and panel messages, then reads the outcome from
// the global line store. The window pointer is borrowed from the dialog and is not freed here.
class ChatPanel : public InGameDlg {
protected:
    ChatPanel() : InGameDlg(1000777, 100000) {
        plat::chatext::Reset();
        m_pChat = dynamic_cast<CDlgChat*>(m_pDlg->m_dlgGameInterface.GetWindow(CDlgChat::IDD));
        // The shipped layout: the window at the lower left, its buttons.
        m_pChat->MoveWindow(0, 531, 56, 180);
        // The offsets are from the window's corner, so the window has to be moved before its
        // controls are placed. The scroll bar, for one, ends up at y 531 + 24 = 555.
        Place(CDlgChat::BTN_UP, 2, 2, 24, 20);
        Place(CDlgChat::SCROLL_BAR, 8, 24, 12, 108);
        Place(CDlgChat::BTN_DOWN, 2, 134, 24, 20);
        Place(CDlgChat::BTN_ROLL, 2, 156, 24, 22);
        Place(CDlgChat::BTN_SIZE, 30, 146, 24, 22);
        m_pChat->Layout();
        Pump();
    }
    ~ChatPanel() override {
        plat::chatext::Reset();
        // The line store is a global that outlives the fixture, so the following and the text area
        // are put back for the next test.
        g_objChatMsgList.SetAutoScroll(true);
        g_objChatMsgList.SetRect(0, 0, 0, 0, 0, 0);
    }
    void Place(unsigned id, int x, int y, int w, int h) {
        RECT rc;
        m_pChat->GetWindowRect(rc);
        m_pChat->GetCtrl(id)->MoveWindow(rc.left + x, rc.top + y, w, h);
    }
    RECT CtrlRect(unsigned id) {
        RECT rc;
        m_pChat->GetCtrl(id)->GetWindowRect(rc);
        return rc;
    }
    // The rectangle is read once, before the press, so the release lands on the same point even if
    // the click moves the control. The pump at the end lets posted messages run before the caller
    // checks anything.
    void Click(unsigned id) {
        const RECT rc = CtrlRect(id);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, ChatAt(rc.left + 2, rc.top + 2));
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, ChatAt(rc.left + 2, rc.top + 2));
        Pump();
    }
    // The code travels in WPARAM and its argument in LPARAM. The send itself is synchronous; the
    // pump is for whatever the handler posts.
    void Panel(int code, int arg) {
        SendMessageA(m_pDlg->GetSafeHwnd(), WM_CHATPANEL, static_cast<WPARAM>(code), arg);
        Pump();
    }
    static void Pump() { testshell::PumpAll(); }
    // Pumps once, after the last line, so work posted by the first AddMsg already finds all n
    // lines in the store.
    static void AddLines(int n) {
        for (int i = 0; i < n; ++i)
            g_objChatMsgList.AddMsg(("line " + std::to_string(i)).c_str(), 2005);
        Pump();
    }

    CDlgChat* m_pChat = nullptr;
};

TEST_F(ChatPanel, ShowsAtEntryAndDrawsItsBackgroundAndTheLines) {
    ASSERT_NE(m_pChat, nullptr);
    EXPECT_TRUE(m_pChat->IsWindowVisible());
    // The line store draws right of the window, from its top + 5.
    EXPECT_EQ(g_objChatMsgList.GetLeft(), 56 + 5);
    EXPECT_EQ(g_objChatMsgList.GetTop(), 531 + 5);
    // The 180 pixel window less the 5 at its top, so the text area ends at the window's bottom:
    // 536 + 175 = 711.
    EXPECT_EQ(g_objChatMsgList.GetHeight(), 175);

    GameDataSetQuery()->SetAni("ani/Control.Ani", "Main_ChatBG", {CMySize{32, 32}});
    g_objChatMsgList.AddMsg("hello there", 2005);
    // Emptied just before the draw, so that pictures[0] is the first picture of this Show and not
    // of an earlier frame.
    plat::gfx::Reset();
    m_pChat->Show();
    const auto pictures = plat::gfx::Calls(plat::gfx::DrawKind::Picture);
    ASSERT_FALSE(pictures.empty());
    EXPECT_NE(pictures[0].text.find("Main_ChatBG"), std::string::npos);
    EXPECT_EQ(pictures[0].x2, 56 + CDlgChat::TEXT_WIDTH_EXTRA); // stretched to the right
    const auto strings = plat::gfx::Strings();
    EXPECT_NE(std::find(strings.begin(), strings.end(), "hello there"), strings.end());
}

TEST_F(ChatPanel, TheSizeButtonCyclesThreeHeightsKeepingTheBottom) {
    const RECT down = CtrlRect(CDlgChat::BTN_DOWN);
    // Starting from 180, three clicks come round to 180 again. With the bottom fixed at 531 + 180
    // = 711, the top moves to 431, 311 and back to 531.
    for (int height : {280, 400, 180}) {
        Click(CDlgChat::BTN_SIZE);
        RECT rc;
        m_pChat->GetWindowRect(rc);
        EXPECT_EQ(rc.bottom, 711);
        EXPECT_EQ(rc.bottom - rc.top, height);
        // The bottom buttons stay at the bottom; the store gets the new area.
        EXPECT_EQ(CtrlRect(CDlgChat::BTN_DOWN).top, down.top);
        EXPECT_EQ(g_objChatMsgList.GetHeight(), height - 5);
    }
    // After the full cycle the bar has its starting length again, so resizing leaves no drift.
    EXPECT_EQ(CtrlRect(CDlgChat::SCROLL_BAR).bottom - CtrlRect(CDlgChat::SCROLL_BAR).top, 108);
}

TEST_F(ChatPanel, TheScrollBarFollowsTheStoreAndSetsTheFirstLine) {
    m_pChat->UpdateScrollBar();
    EXPECT_EQ(m_pChat->GetScrollPos(), 0); // no lines
    AddLines(10);
    g_objChatMsgList.SetFirstLine(4);
    m_pChat->UpdateScrollBar();
    EXPECT_EQ(m_pChat->GetScrollPos(), 50);

    // A press halfway down the bar.
    const RECT bar = CtrlRect(CDlgChat::SCROLL_BAR);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0,
                                     ChatAt(bar.left + 2, bar.top + (bar.bottom - bar.top) / 2));
    // Released near the top on purpose: the press decides the position. Were the release to count,
    // 2 of 108 pixels would be about 1, and the first line would become 0.
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, ChatAt(bar.left + 2, bar.top + 2));
    Pump();
    EXPECT_EQ(g_objChatMsgList.GetFirstLine(), 4); // 50 / 100 x 9
}

TEST_F(ChatPanel, AHeldUpButtonRepeatsEveryHalfSecond) {
    AddLines(40);
    const int first = g_objChatMsgList.GetFirstLine();
    const RECT up = CtrlRect(CDlgChat::BTN_UP);
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, ChatAt(up.left + 2, up.top + 2));
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, ChatAt(up.left + 2, up.top + 2));
    // The frames fall at 200, 400 and so on to 1200 ms. Half-second repeats fit twice, whether
    // counted from the press (600 and 1000) or from the last repeat (600 and 1200).
    for (int i = 0; i < 6; ++i) { // 1.2 s of frames
        m_clock.Advance(200);
        m_pChat->Show();
        Pump();
    }
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, ChatAt(up.left + 2, up.top + 2));
    Pump();
    // The click itself and two repeats.
    EXPECT_EQ(g_objChatMsgList.GetFirstLine(), first - 3);
}

TEST_F(ChatPanel, PanelMessagesScrollFollowAndClear) {
    AddLines(11);
    g_objChatMsgList.SetAutoScroll(false);
    Panel(107, 50);
    EXPECT_EQ(g_objChatMsgList.GetFirstLine(), 5);
    Panel(103, 0);
    EXPECT_EQ(g_objChatMsgList.GetFirstLine(), 4);

    // Ignored while the chat's size handle is dragged.
    m_pDlg->m_dlgMainButtons.BeginChatDrag(600);
    Panel(102, 0);
    Panel(103, 0);
    EXPECT_EQ(g_objChatMsgList.GetFirstLine(), 4);
    m_pDlg->m_dlgMainButtons.EndChatDrag();
    Panel(102, 0);
    EXPECT_EQ(g_objChatMsgList.GetFirstLine(), 5);

    // 110 leaves the store not following, and the button's picture must agree. The click on the
    // button then has to turn on both the switch and the store.
    Panel(110, 0);
    EXPECT_FALSE(g_objChatMsgList.IsAutoScroll());
    EXPECT_EQ(m_pChat->GetRollPicture(), "Chat_Message_NoRoll");
    Click(CDlgChat::BTN_ROLL);
    EXPECT_TRUE(m_pDlg->m_chatPanelSwitch.IsFollowing());
    EXPECT_TRUE(g_objChatMsgList.IsAutoScroll());
    EXPECT_EQ(m_pChat->GetRollPicture(), "Chat_Message_Roll");

    // Codes that must leave the lines alone; 99 and 112 lie just outside the 100 to 111 used in
    // this test.
    for (int nCode : {99, 105, 108, 112})
        Panel(nCode, 0);
    EXPECT_EQ(g_objChatMsgList.GetLineCount(), 11);
    Panel(111, 0);
    EXPECT_EQ(g_objChatMsgList.GetLineCount(), 0);
}

TEST_F(ChatPanel, TheOutsideManagerTakesTheLinesOnlyWhenItAgrees) {
    plat::chatext::SetTextArea(4, 6, 300, 120);
    // 100 asks to hand the lines over. Until the switch is allowed the built-in window stays, and
    // the store keeps its left edge at 56 + 5 = 61.
    Panel(100, 0); // refused
    EXPECT_TRUE(m_pChat->IsWindowVisible());
    EXPECT_EQ(g_objChatMsgList.GetLeft(), 61);

    CDlgMainButtons& layer = m_pDlg->m_dlgMainButtons;
    // The buttons are shown first, so that the size handle's absence after the switch is the
    // switch's doing.
    layer.ShowInGameButtons();
    plat::chatext::SetSwitchAllowed(true);
    Panel(100, 0);
    EXPECT_FALSE(m_pChat->IsWindowVisible());
    // The store now takes its area from SetTextArea above: left 4, width 300.
    EXPECT_EQ(g_objChatMsgList.GetLeft(), 4);
    EXPECT_EQ(g_objChatMsgList.GetWidth(), 300);
    // The built-in window's size handle goes; the pigeon buttons stand over
    // the chat input bar.
    EXPECT_FALSE(layer.IsButtonShown(MAINBTN_CHAT_SIZE));
    RECT rcInput{};
    m_pDlg->m_dlgGameInterface.m_CDlgChatInput.GetWindowRect(rcInput);
    EXPECT_EQ(layer.GetButtonRect(MAINBTN_PIGEON_QUERY).left, rcInput.left);
    EXPECT_EQ(layer.GetButtonRect(MAINBTN_PIGEON_QUERY).top, rcInput.top - 40);
    EXPECT_EQ(layer.GetButtonRect(MAINBTN_PIGEON_LABEL).top, rcInput.top - 33);
    AddLines(2);
    const auto calls = plat::chatext::Calls();
    const auto refresh =
        std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.op == "refresh"; });
    ASSERT_NE(refresh, calls.end());
    EXPECT_EQ(refresh->nFlag, 2); // posted, so handled once both lines are in
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [](const auto& c) { return c.op == "follow" && c.nFlag == 1; }));

    // The same code switches back, so 100 is a toggle and needs no separate code for the return.
    Panel(100, 0); // back
    EXPECT_TRUE(m_pChat->IsWindowVisible());
    EXPECT_EQ(g_objChatMsgList.GetLeft(), 61);
    EXPECT_TRUE(layer.IsButtonShown(MAINBTN_CHAT_SIZE));
}

TEST_F(ChatPanel, AClickOnAnItemLinkAsksForTheItemOnce) {
    // The bytes 1, 2, 3 open the link's data and 3, 2, 1 close it, with the visible words after. A
    // hex escape swallows every hex digit that follows: "\x01Sword" is fine, but "\x01Axe" would
    // start with the byte 0x1A, so such a name needs a split literal.
    g_objChatMsgList.AddTalk("Cato", "ALLUSERS", nullptr,
                             "\x01\x02\x03Type=1 ID=77 Name=Sword Color=255\x03\x02\x01Sword!",
                             0xffffff, 0, 2000, 1200);
    Pump();
    // "[Cato]" then the name, behind the channel button.
    const int x = g_objChatMsgList.GetLeft() + CHATLINE_BUTTON_WIDTH + 6 * 6 + 3;
    const int y = g_objChatMsgList.GetTop() + 4;
    // Drawn twice after one click: a click still remembered after the first frame would post a
    // second request.
    const auto posted = testshell::CatchPosted([&] {
        m_pDlg->OnLButtonUp(0, POINT{x, y});
        m_pChat->Show();
        m_pChat->Show();
    });
    EXPECT_EQ(std::count_if(posted.begin(), posted.end(),
                            [](const auto& p) { return p.first == UICMD_SHOW_ITEM_LINK; }),
              1);
}

// It is the chat window's own text: drawn with the chat, after its ground,
// so a window over the chat hides it and a window under the chat does not.
TEST_F(ChatPanel, TheScreenNoticeIsDrawnInRedForHalfAMinute) {
    GameDataSetQuery()->SetStr(SCREENNOTICE_TEXT_PREFIX, "[Notice] ");
    // The server's words are shown as they came, never read as a format.
    g_objHero.GetScreenNotice().SetText("50%s off %d");
    const std::string shown = "[Notice] 50%s off %d";
    const int y = (CMyBitmap::GetScreenHeight() - 150) / 2;
    struct Case {
        unsigned nAfterMs;
        bool bDrawn;
    };
    // The cases give times since the start, while the clock takes steps: it advances by 29000,
    // then by 2000. The two checks stand on either side of 30 seconds.
    unsigned nPassed = 0;
    for (const Case c : {Case{29000, true}, Case{31000, false}}) {
        m_clock.Advance(c.nAfterMs - nPassed);
        nPassed = c.nAfterMs;
        plat::gfx::Reset();
        m_pDlg->DrawWindows();
        std::string text;
        int nColour = -1;
        int nX = -1;
        int nY = -1;
        // The notice may be drawn in several pieces, so the strings on its row are joined in
        // drawing order. Colour and position come from the first piece, and text left of x 100 is
        // not part of it.
        for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::String))
            if (call.y1 == y && call.x1 >= 100) {
                if (text.empty()) {
                    nColour = static_cast<int>(call.colour & 0xffffff);
                    nX = call.x1;
                    nY = call.y1;
                }
                text += call.text;
            }
        if (!c.bDrawn) {
            EXPECT_TRUE(text.empty()) << c.nAfterMs;
            continue;
        }
        EXPECT_EQ(text, shown) << c.nAfterMs;
        EXPECT_EQ(nColour, 0xff0000);
        EXPECT_EQ(nX, 100);
        EXPECT_EQ(nY, y);
        // Drawn in the chat window's turn: after its own ground (at its
        // corner, 0, 531).
        const auto calls = plat::gfx::Journal();
        // The size stands for "not found". Scanning backwards leaves the earliest match in each
        // index, and a ground that was never drawn keeps the size and fails the check below.
        std::size_t nNotice = calls.size(), nGround = calls.size();
        for (std::size_t i = calls.size(); i-- > 0;) {
            if (calls[i].kind == plat::gfx::DrawKind::String && calls[i].y1 == y)
                nNotice = i;
            if (calls[i].kind != plat::gfx::DrawKind::String && calls[i].x1 == 0 &&
                calls[i].y1 == 531)
                nGround = i;
        }
        EXPECT_LT(nGround, nNotice);
    }
    // The hero is global too, so the notice is taken away before the next test draws.
    g_objHero.GetScreenNotice().SetText(nullptr);
}

} // namespace
