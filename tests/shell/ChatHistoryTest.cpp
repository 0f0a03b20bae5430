// The chat tools in the running main dialog: the history viewer opened by
// the chat window's panel messages, its pages, block and export, the channel
// display switches and the name filter's pages.
#include "InGameDlgFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/ChatText.h"
#include "gui/YvGui.h"
#include "support/TestSupport.h"
#include "ui/chat/ChatPanelSwitch.h"
#include "ui/chat/DlgChat.h"
#include "ui/chat/DlgChatButtons.h"
#include "ui/chat/DlgChatFilter.h"
#include "ui/chat/DlgChatInput.h"
#include "window/WinMsg.h"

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

// The three chat tools open together stand apart, clear of the chat window,
// its button bar and input, and on the screen: none hides another.
TEST_F(ChatButtonBar, TheChatToolsOpenTogetherStandApart) {
    CDlgChatButtons& bar = m_pDlg->m_dlgGameInterface.m_CDlgChatButtons;
    CDlgChatInput& input = m_pDlg->m_dlgGameInterface.m_CDlgChatInput;
    ClickCtrl(input, CHATINPUT_IDC_BUTTON_BAR);
    ASSERT_TRUE(bar.IsWindowVisible());
    for (unsigned id : {CDlgChatButtons::IDC_HISTORY, CDlgChatButtons::IDC_NAME_FILTER,
                        CDlgChatButtons::IDC_CHANNELS})
        ClickCtrl(bar, id);
    const CMyYvDialog* tools[] = {&History(), &Names(), &Switches()};
    const CMyYvDialog* fixed[] = {&bar, &input, &m_pDlg->m_dlgGameInterface.m_CDlgChat};
    const auto rectOf = [](const CMyYvDialog& w) {
        RECT rc{};
        w.GetWindowRect(rc);
        return rc;
    };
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
        for (const CMyYvDialog* other : fixed)
            EXPECT_FALSE(meet(rc, rectOf(*other))) << i << " and dialog " << other->GetDialogID();
    }
}

} // namespace
