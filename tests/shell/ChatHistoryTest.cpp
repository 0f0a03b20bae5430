// The chat tools in the running main dialog: the history viewer opened by
// the chat window's panel messages, its pages, block and export, the channel
// display switches and the name filter's pages.
#include "InGameDlgFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/ChatText.h"
#include "gfx/CMyBitmap.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "support/TestSupport.h"
#include "trace/Journal.h"
#include "ui/chat/ChatPanelSwitch.h"
#include "ui/chat/DlgChat.h"
#include "ui/chat/DlgChatButtons.h"
#include "ui/chat/DlgChatFilter.h"
#include "ui/chat/DlgChatInput.h"
#include "ui/main/DlgMainButtons.h"
#include "ui/main/MainWindows.h"
#include "window/WinMsg.h"
#include "world/WorldScene.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

using testshell::InGameDlg;

class ChatHistory : public InGameDlg {
protected:
    ChatHistory() : InGameDlg(1000521, 100000, true) { g_objHero.SetName("Keeper"); }
    ~ChatHistory() override { g_objChatMsgList.ClearNameFilter(); }
    CDlgChatFilter& History() { return m_pDlg->m_dlgGameInterface.m_CDlgChatFilter; }
    CDlgChatChannelShow& Switches() { return m_pDlg->m_dlgGameInterface.m_CDlgChatChannelShow; }
    CDlgNameFilter& Names() { return m_pDlg->m_dlgGameInterface.m_CDlgNameFilter; }
    static void Pump() { testshell::PumpAll(); }
    // A panel message as the chat window's buttons send it.
    void Panel(int nCode) {
        ::PostMessageA(g_hMainDlgWnd.load(), WM_CHATPANEL, static_cast<WPARAM>(nCode), 0);
        Pump();
    }
    static void Say(const char* pszSpeaker, const char* pszWords, int nChannel) {
        g_objChatMsgList.AddTalk(pszSpeaker, "Keeper", "", pszWords, 0xffffff, 0, nChannel, 1200);
    }
};

// Clicks as the player makes them, on a window brought to the top first.
class ChatButtonBar : public ChatHistory {
protected:
    static void ClickCtrl(CMyYvDialog& dlg, unsigned id) {
        dlg.BringWindowToTop();
        const LPARAM l = testshell::CentreOf(*dlg.GetCtrl(id));
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, l);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 1, l);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, l);
        Pump();
    }
};

TEST_F(ChatHistory, ShowForChannelListsOnlyThatChannelAndOtherChannelsKeepTheList) {
    Say("Ann", "team one", 2003);
    Say("Bo", "public one", 2000);
    Say("Cy", "team two", 2003);
    History().ShowForChannel(2003);
    ASSERT_TRUE(History().IsWindowVisible());
    ASSERT_EQ(History().GetListCount(), 2);
    EXPECT_NE(History().GetListLine(0)->GetText().find("team one"), std::string::npos);
    EXPECT_NE(History().GetListLine(1)->GetText().find("team two"), std::string::npos);
    EXPECT_EQ(History().GetVisibleCount(), 2);
    EXPECT_EQ(History().GetFirstLine(), 0);

    // 2009: every box cleared, the list as it was.
    History().ShowForChannel(2009);
    for (const SChatChannelBox& box : CDlgChatFilter::kBoxes)
        EXPECT_FALSE(History().IsChannelTicked(box.nChannel)) << box.nChannel;
    EXPECT_EQ(History().GetListCount(), 2);
}

TEST_F(ChatHistory, PanelMessagesOpenTheWindowsAndPagesMoveByThree) {
    for (int i = 0; i < 40; ++i)
        Say("Ann", ("line " + std::to_string(i)).c_str(), 2000);
    Panel(106);
    ASSERT_TRUE(History().IsWindowVisible());
    History().SetChannelTicked(2000, true);
    History().Refresh();
    ASSERT_EQ(History().GetListCount(), 40);
    // The newest page first, never line -1.
    const int nFirst = History().GetFirstLine();
    EXPECT_GT(nFirst, 0);
    EXPECT_EQ(nFirst + History().GetVisibleCount(), 40);
    History().Show();

    struct {
        bool bForward;
        int nFirst;
    } const steps[] = {{false, nFirst - 3}, {true, nFirst}, {true, nFirst + 3}};
    for (const auto& step : steps) {
        step.bForward ? History().PageForward() : History().PageBack();
        EXPECT_EQ(History().GetFirstLine(), step.nFirst);
    }
    for (int i = 0; i < 20; ++i)
        History().PageForward();
    EXPECT_EQ(History().GetFirstLine(), 39); // stays at the last line
    EXPECT_EQ(History().GetVisibleCount(), 1);
    for (int i = 0; i < 20; ++i)
        History().PageBack();
    EXPECT_EQ(History().GetFirstLine(), 0);
    History().Show(); // draws within the list from either end

    Panel(106);
    EXPECT_FALSE(History().IsWindowVisible());
    Panel(101);
    EXPECT_TRUE(Switches().IsWindowVisible());
    Panel(104);
    EXPECT_TRUE(Names().IsWindowVisible());
}

TEST_F(ChatHistory, BlockAndWhisperUseTheHoveredSpeaker) {
    Say("Ann", "hello", 2001);
    History().ShowForChannel(2001);
    History().SetHoveredName("Ann");
    History().WindowProc(WM_LBUTTONDOWN, 0, MAKELPARAM(1, 1));
    EXPECT_EQ(m_pDlg->m_dlgGameInterface.m_CDlgChatInput.GetTargetText(), "Ann");
    History().OnBlock();
    ASSERT_EQ(g_objChatMsgList.GetNameFilterAmount(), 1);
    EXPECT_STREQ(g_objChatMsgList.GetNameFilter(0), "Ann");
    EXPECT_TRUE(History().GetHoveredName().empty());
}

// The lines are drawn inside the viewer's text area, where the player sees
// them, and the speaker under the cursor there is the one a click takes.
TEST_F(ChatHistory, ItsLinesStandInItsTextAreaWhereTheSpeakerIsPointedAt) {
    Say("Ann", "hello from Ann", 2003);
    History().ShowForChannel(2003);
    ASSERT_TRUE(History().IsWindowVisible());
    RECT rcText{};
    History().GetCtrl(CDlgChatFilter::IDC_TEXT)->GetWindowRect(rcText);
    ASSERT_GT(rcText.right, rcText.left);

    plat::ScopedRecording recording{true};
    plat::gfx::Reset();
    History().Show();
    const auto strings = plat::gfx::Calls(plat::gfx::DrawKind::String);
    const auto line = std::find_if(strings.begin(), strings.end(), [](const auto& c) {
        return c.text.find("hello") != std::string::npos;
    });
    ASSERT_NE(line, strings.end());
    // At the area's top left, right of the channel's button.
    EXPECT_EQ(line->x1, rcText.left + CHATLINE_BUTTON_WIDTH);
    EXPECT_EQ(line->y1, rcText.top);

    YvGuiMgrQuery()->SetCursorPos(POINT{line->x1 + 4, line->y1 + 4});
    History().Show();
    EXPECT_EQ(History().GetHoveredName(), "Ann");
    // A press on the line, as the player makes it, whispers to its speaker.
    const LPARAM at = MAKELPARAM(line->x1 + 4, line->y1 + 4);
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, at);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 1, at);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_EQ(m_pDlg->m_dlgGameInterface.m_CDlgChatInput.GetTargetText(), "Ann");
    YvGuiMgrQuery()->SetCursorPos(POINT{rcText.right + 40, line->y1 + 4});
    History().Show();
    EXPECT_TRUE(History().GetHoveredName().empty());
}

TEST_F(ChatHistory, ExportAppendsAHeaderAndTheLinesEachTime) {
    testsupport::TempCwd cwd;
    History().ShowForChannel(2003);
    // The name on disk is UTF-8, whatever the game text.
    EXPECT_STREQ(CHAT_RECORD_FILE, "\xe8\x81\x8a\xe5\xa4\xa9\xe8\xae\xb0\xe5\xbd\x95.txt");
    EXPECT_FALSE(History().Export()); // nothing to write: no file
    EXPECT_FALSE(std::filesystem::exists(cwd.Path() / CHAT_RECORD_FILE));

    Say("Ann", "first", 2003);
    History().Refresh();
    ASSERT_TRUE(History().Export());
    Say("Bo", "second", 2003);
    History().Refresh();
    ASSERT_TRUE(History().Export());

    const std::string text = cwd.Read(CHAT_RECORD_FILE);
    std::size_t nHeaders = 0;
    for (std::size_t at = text.find("\n\n\n["); at != std::string::npos;
         at = text.find("\n\n\n[", at + 1))
        ++nHeaders;
    EXPECT_EQ(nHeaders, 2u);
    const std::size_t second = text.rfind("\n\n\n[");
    EXPECT_NE(text.find("first", second), std::string::npos);
    EXPECT_NE(text.find("second", second), std::string::npos);
    EXPECT_EQ(text.find("second"), text.rfind("second"));
    EXPECT_EQ(text.substr(second + 23, 3), "]\n\n"); // "[YYYY/MM/DD HH:MM:SS]"
}

TEST_F(ChatHistory, ChannelSwitchesSaveOnlyOnSave) {
    Panel(101);
    ASSERT_TRUE(Switches().IsWindowVisible());
    EXPECT_TRUE(Switches().IsBoxTicked(2210));
    Switches().SetBoxTicked(2210, false);
    Switches().OnSave();
    EXPECT_FALSE(g_objChatMsgList.IsChannelShown(2210));
    EXPECT_FALSE(Switches().IsWindowVisible());

    Panel(101);
    EXPECT_FALSE(Switches().IsBoxTicked(2210));
    Switches().SetBoxTicked(2210, true);
    Switches().ShowDialog(0); // closed without saving
    EXPECT_FALSE(g_objChatMsgList.IsChannelShown(2210));
    g_objChatMsgList.SetChannelShown(2210, true);
}

TEST_F(ChatHistory, NameFilterPagesOfFifteen) {
    for (int i = 1; i <= 16; ++i)
        g_objChatMsgList.AddNameFilter(("n" + std::to_string(i)).c_str());
    Panel(104);
    ASSERT_TRUE(Names().IsWindowVisible());
    EXPECT_EQ(Names().GetRowCount(), 15);
    Names().OnNext();
    EXPECT_EQ(Names().GetPage(), 1);
    ASSERT_EQ(Names().GetRowCount(), 1);
    EXPECT_EQ(Names().GetRowText(0), "n16");
    Names().OnNext(); // no third page
    EXPECT_EQ(Names().GetPage(), 1);
    Names().OnDelete(); // no row chosen
    EXPECT_EQ(g_objChatMsgList.GetNameFilterAmount(), 16);
    Names().SelectRow(0);
    Names().OnDelete();
    EXPECT_EQ(g_objChatMsgList.GetNameFilterAmount(), 15);
    EXPECT_STREQ(g_objChatMsgList.GetNameFilter(14), "n15");
    EXPECT_EQ(Names().GetRowCount(), 0); // the empty page until the player goes back
    Names().OnPrevious();
    EXPECT_EQ(Names().GetRowCount(), 15);
}

// The name field takes a name as long as the data set's names: 31 bytes,
// 15 in the Chinese one.
TEST_F(ChatHistory, TheNameFilterFieldTakesTheDataSetsNameLength) {
    const std::string strLanguage = GameDataSetQuery()->GetLanguageName();
    const CYvEdit* pEdit = dynamic_cast<const CYvEdit*>(Names().GetCtrl(CDlgNameFilter::IDC_NAME));
    ASSERT_NE(pEdit, nullptr);
    ASSERT_NE(strLanguage, "\xd6\xd0\xce\xc4");
    EXPECT_EQ(pEdit->GetLimitText(), 31);
    GameDataSetQuery()->SetLanguageName("\xd6\xd0\xce\xc4"); // "中文"
    Names().OnInitDialog();
    EXPECT_EQ(pEdit->GetLimitText(), 15);
    GameDataSetQuery()->SetLanguageName(strLanguage);
    Names().OnInitDialog();
    EXPECT_EQ(pEdit->GetLimitText(), 31);
}

TEST_F(ChatButtonBar, TheInputsBarButtonShowsTheBarAndEachButtonTogglesItsWindow) {
    CDlgChatButtons& bar = m_pDlg->m_dlgGameInterface.m_CDlgChatButtons;
    CDlgChatInput& input = m_pDlg->m_dlgGameInterface.m_CDlgChatInput;
    ASSERT_FALSE(bar.IsWindowVisible());
    ClickCtrl(input, CHATINPUT_IDC_BUTTON_BAR);
    ASSERT_TRUE(bar.IsWindowVisible());

    struct {
        unsigned nButton;
        CMyYvDialog& window;
    } const cases[] = {
        {CDlgChatButtons::IDC_HISTORY, History()},
        {CDlgChatButtons::IDC_NAME_FILTER, Names()},
        {CDlgChatButtons::IDC_CHANNELS, Switches()},
    };
    for (const auto& c : cases) {
        ClickCtrl(bar, c.nButton);
        EXPECT_TRUE(c.window.IsWindowVisible()) << c.nButton;
        ClickCtrl(bar, c.nButton);
        EXPECT_FALSE(c.window.IsWindowVisible()) << c.nButton;
    }
    ClickCtrl(input, CHATINPUT_IDC_BUTTON_BAR);
    EXPECT_FALSE(bar.IsWindowVisible());
}

// The three chat tools open together stand apart, clear of the chat window
// and the lines it shows, its button bar and input and the card buttons,
// and on the screen: none hides another. Each carries its name in its
// title band.
TEST_F(ChatButtonBar, TheChatToolsOpenTogetherStandApart) {
    GameDataSetQuery()->LoadStrFile((testsupport::RepoDir() / "data" / "texts.txt").string());
    CDlgChatButtons& bar = m_pDlg->m_dlgGameInterface.m_CDlgChatButtons;
    CDlgChatInput& input = m_pDlg->m_dlgGameInterface.m_CDlgChatInput;
    ClickCtrl(input, CHATINPUT_IDC_BUTTON_BAR);
    ASSERT_TRUE(bar.IsWindowVisible());
    for (unsigned id : {CDlgChatButtons::IDC_HISTORY, CDlgChatButtons::IDC_NAME_FILTER,
                        CDlgChatButtons::IDC_CHANNELS})
        ClickCtrl(bar, id);
    const CMyYvDialog* tools[] = {&History(), &Names(), &Switches()};
    const std::uint32_t titles[] = {TEXT_CHAT_HISTORY, TEXT_NAME_FILTER, TEXT_CHANNEL_SWITCHES};
    const auto rectOf = [](const CYvBaseWindow& w) {
        RECT rc{};
        w.GetWindowRect(rc);
        return rc;
    };
    std::vector<RECT> fixed;
    for (const CMyYvDialog* p :
         {static_cast<const CMyYvDialog*>(&bar), static_cast<const CMyYvDialog*>(&input),
          static_cast<const CMyYvDialog*>(&m_pDlg->m_dlgGameInterface.m_CDlgChat)})
        fixed.push_back(rectOf(*p));
    // The chat lines, right of the chat window.
    fixed.push_back(RECT{g_objChatMsgList.GetLeft(), g_objChatMsgList.GetTop(),
                         g_objChatMsgList.GetLeft() + g_objChatMsgList.GetWidth(),
                         g_objChatMsgList.GetTop() + g_objChatMsgList.GetHeight()});
    ASSERT_GT(g_objChatMsgList.GetWidth(), 0);
    // The card buttons of the floating layer, at the screen's bottom right.
    for (unsigned id : {MAINBTN_SMALL_CARD, MAINBTN_BIG_CARD})
        if (const CYvCtrl* c = m_pDlg->GetFloatingLayer()->GetCtrl(id))
            fixed.push_back(rectOf(*c));
    ASSERT_EQ(fixed.size(), 6u);
    const auto meet = [](const RECT& a, const RECT& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    // The game's screen, as the layout gives the whole interface.
    SLayoutRect screen;
    const CYvLayoutEntry* pScreen = YvGuiMgrQuery()->GetLayoutEntry(0, 129);
    ASSERT_NE(pScreen, nullptr);
    ASSERT_TRUE(ParseLayoutRect(pScreen->GetSetting("Rect"), screen));
    for (std::size_t i = 0; i < std::size(tools); ++i) {
        ASSERT_TRUE(tools[i]->IsWindowVisible()) << i;
        const RECT rc = rectOf(*tools[i]);
        EXPECT_GE(rc.left, 0) << i;
        EXPECT_GE(rc.top, 0) << i;
        EXPECT_LE(rc.right, screen.width) << i;
        EXPECT_LE(rc.bottom, screen.height) << i;
        for (std::size_t j = i + 1; j < std::size(tools); ++j)
            EXPECT_FALSE(meet(rc, rectOf(*tools[j]))) << i << " and " << j;
        for (std::size_t k = 0; k < fixed.size(); ++k)
            EXPECT_FALSE(meet(rc, fixed[k])) << i << " and fixed place " << k;
    }
    // Each one's name stands in the band along its top.
    plat::ScopedRecording recording{true};
    plat::gfx::Reset();
    m_pDlg->OnTimer(1);
    const auto frame = plat::gfx::LastFrame();
    for (std::size_t i = 0; i < std::size(tools); ++i) {
        const RECT rc = rectOf(*tools[i]);
        const char* pszTitle = GameDataSetQuery()->GetStr(titles[i]);
        const std::string title = pszTitle != nullptr ? pszTitle : "";
        ASSERT_FALSE(title.empty()) << titles[i];
        EXPECT_EQ(tools[i]->GetCaption(), title);
        EXPECT_TRUE(std::any_of(frame.begin(), frame.end(), [&](const plat::gfx::DrawCall& c) {
            return c.kind == plat::gfx::DrawKind::String && c.text == title && c.x1 >= rc.left &&
                   c.x1 < rc.right && c.y1 >= rc.top && c.y1 < rc.top + CYvDialog::kCaptionHeight;
        })) << title;
        // Nothing of the window's own lies under its band.
        for (const CYvCtrl* c : tools[i]->GetCtrls()) {
            if (!c->IsWindowVisible())
                continue;
            EXPECT_GE(rectOf(*c).top, rc.top + CYvDialog::kCaptionHeight)
                << title << " control " << c->GetDlgCtrlID();
        }
    }
}

} // namespace
