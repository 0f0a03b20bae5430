// The security windows in game: the server's prompt record shows them, the
// player's clicks and keys answer, and the answers leave as security
// records; the number typed is shown masked and never kept in the clear.
#include "InGameDlgFixture.h"

#include "feature/AccountGuard.h"
#include "gui/YvGui.h"
#include "ui/chat/DlgChatInput.h"
#include "ui/login/DlgSecurityInput.h"
#include "ui/login/DlgSecurityPrompt.h"
#include "ui/login/DlgSecuritySwitch.h"

#include <algorithm>
#include <string>

namespace {

using testshell::CatchPosted;

class SecurityWindows : public testshell::InGameDlg {
protected:
    SecurityWindows() : InGameDlg(10000, 50000, true) {}
    ~SecurityWindows() override { g_bSecurityCodeSet = false; }
    CDlgSecurityPrompt& Prompt() { return m_pDlg->m_dlgGameInterface.m_CDlgSecurityPrompt; }
    CDlgSecurityInput& Input() { return m_pDlg->m_dlgGameInterface.m_CDlgSecurityInput; }
    CDlgSecuritySwitch& Switch() { return m_pDlg->m_dlgGameInterface.m_CDlgSecuritySwitch; }
    static void ClickOn(const CYvDialog& dlg, unsigned id) { testshell::ClickCentreOf(dlg, id); }
    static void Type(const char* keys) {
        for (const char* p = keys; *p; ++p)
            YvGuiMgrQuery()->DispatchMessage(WM_CHAR, static_cast<WPARAM>(*p), 0);
    }
};

TEST_F(SecurityWindows, ThePromptMasksTheNumberAndSendsItOnce) {
    m_pDlg->DispatchCommand(1220, 0);
    ASSERT_TRUE(Prompt().IsWindowVisible());
    // An empty submit posts nothing and the prompt stays.
    EXPECT_TRUE(CatchPosted([&] { ClickOn(Prompt(), SECURITY_IDC_SUBMIT); }).empty());
    EXPECT_TRUE(Prompt().IsWindowVisible());
    Type("12x3\b4");
    EXPECT_EQ(Prompt().GetFieldText(), "***");
    const auto posted = CatchPosted([&] { ClickOn(Prompt(), SECURITY_IDC_SUBMIT); });
    EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{127, 124}}));
    EXPECT_FALSE(Prompt().IsWindowVisible());
    // Shown again, the field is empty: nothing of the number stays behind.
    m_pDlg->DispatchCommand(1220, 0);
    EXPECT_EQ(Prompt().GetFieldText(), "");
    EXPECT_EQ(CatchPosted([&] { ClickOn(Prompt(), SECURITY_IDC_LATER); }),
              (std::vector<std::pair<int, int>>{{125, 0}}));
}

// Keys as a person's keyboard gives them: through the window queue, the
// keyboard hook first. The prompt's field has the keys from its showing on,
// so nothing of the number reaches the chat input, and Enter submits the
// prompt; a click on the bare map takes the keys away from the field, and
// the chat input has them again, as a person expects.
TEST_F(SecurityWindows, TypedDigitsStayInThePromptAndEnterSubmitsIt) {
    const HWND hWnd = m_pDlg->GetSafeHwnd();
    const auto press = [hWnd](int vk, char ch) {
        PostMessageA(hWnd, WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
        if (ch != 0)
            PostMessageA(hWnd, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(ch)), 0);
        PostMessageA(hWnd, WM_KEYUP, static_cast<WPARAM>(vk), 0);
        testshell::PumpAll();
    };
    CDlgChatInput& chat = m_pDlg->m_dlgGameInterface.m_CDlgChatInput;
    chat.ShowDialog(5);
    m_pDlg->DispatchCommand(1220, 0);
    ASSERT_TRUE(Prompt().IsWindowVisible());
    EXPECT_STREQ(plat::window::GetFocusClass(), "Edit");
    for (char ch : std::string("2468"))
        press(ch, ch);
    EXPECT_EQ(Prompt().GetFieldText(), "****");
    EXPECT_EQ(chat.GetLineText(), "");
    EXPECT_FALSE(m_pDlg->IsChatEditFocused());
    const auto posted = CatchPosted([&] { press(VK_RETURN, '\r'); });
    EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{127, 2468}}));
    EXPECT_FALSE(Prompt().IsWindowVisible());
    EXPECT_EQ(chat.GetLineText(), "");
    // The prompt gone, its field no longer holds the keys: the next letter
    // is the chat input's.
    EXPECT_STREQ(plat::window::GetFocusClass(), "");
    press('H', 'h');
    EXPECT_EQ(chat.GetLineText(), "h");
    EXPECT_TRUE(m_pDlg->IsChatEditFocused());
}

// Each window says in a sentence what the player is asked to type, and the
// sentence is read whole inside its box.
TEST_F(SecurityWindows, ThePromptAndTheCardEntrySayWhatToType) {
    m_pDlg->DispatchCommand(1220, 0);
    m_pDlg->DispatchCommand(1223, 'A' | 'K' << 8 | 'R' << 16);
    for (const CYvDialog* dlg :
         {static_cast<const CYvDialog*>(&Prompt()), static_cast<const CYvDialog*>(&Input())}) {
        SCOPED_TRACE(dlg->GetDialogID());
        ASSERT_TRUE(dlg->IsWindowVisible());
        const auto& text = static_cast<const CMyYvStatic&>(*dlg->GetCtrl(SECURITY_IDC_TEXT));
        EXPECT_NE(text.GetWindowText().find("Type "), std::string::npos) << text.GetWindowText();
        RECT rc{};
        text.GetWindowRect(rc);
        CMySize font{};
        text.GetFontSize(font);
        ASSERT_FALSE(text.GetSegments().empty());
        for (const STextSegment& seg : text.GetSegments()) {
            EXPECT_LE(seg.x + static_cast<int>(seg.strText.size()) * font.cx, rc.right - rc.left);
            EXPECT_LE(seg.y + font.cy, rc.bottom - rc.top);
        }
    }
}

TEST_F(SecurityWindows, TheCardEntryPacksItsValuesByMode) {
    struct Case {
        int command;
        int answer;
        const char* closePicture;
        int closeCommand; // -1: none
    };
    const Case cases[] = {{1223, 128, SECURITY_CLOSE_LATER, 125},
                          {1224, 131, SECURITY_CLOSE_LATER, -1},
                          {1225, 129, SECURITY_CLOSE_CLOSE, 130}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        m_pDlg->DispatchCommand(static_cast<std::uint32_t>(c.command), 'A' | 'K' << 8 | 'R' << 16);
        ASSERT_TRUE(Input().IsWindowVisible());
        EXPECT_EQ(Input().GetLabelText(1), "K");
        EXPECT_EQ(Input().GetClosePicture(), c.closePicture);
        Input().ValueField(0).OnTextChanged("7");
        Input().ValueField(2).OnTextChanged("99");
        EXPECT_EQ(CatchPosted([&] { ClickOn(Input(), SECURITY_IDC_SUBMIT); }),
                  (std::vector<std::pair<int, int>>{{c.answer, 0x00630007}}));
        EXPECT_FALSE(Input().IsWindowVisible());
        m_pDlg->DispatchCommand(static_cast<std::uint32_t>(c.command), 0);
        const auto closed = CatchPosted([&] { ClickOn(Input(), SECURITY_IDC_CLOSE); });
        std::vector<std::pair<int, int>> expected;
        if (c.closeCommand >= 0)
            expected.emplace_back(c.closeCommand, 0);
        EXPECT_EQ(closed, expected);
        EXPECT_FALSE(Input().IsWindowVisible());
    }
}

TEST_F(SecurityWindows, TheSwitchAsksBeforeItTurnsTheGuardOff) {
    m_pDlg->DispatchCommand(132, 0);
    ASSERT_TRUE(Switch().IsWindowVisible());
    EXPECT_EQ(CatchPosted([&] { ClickOn(Switch(), SECURITY_IDC_ON); }),
              (std::vector<std::pair<int, int>>{{133, 0}}));
    // Without the guard: a system line, no question.
    g_objChatMsgList.Clear();
    EXPECT_TRUE(CatchPosted([&] { ClickOn(Switch(), SECURITY_IDC_OFF); }).empty());
    ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
    EXPECT_EQ(g_objChatMsgList.GetLast()->channel, 2005);
    g_bSecurityCodeSet = true;
    EXPECT_EQ(CatchPosted([&] { ClickOn(Switch(), SECURITY_IDC_OFF); }),
              (std::vector<std::pair<int, int>>{{134, 0}}));
    EXPECT_TRUE(Switch().IsWindowVisible());
    ClickOn(Switch(), SECURITY_IDC_CLOSE);
    EXPECT_FALSE(Switch().IsWindowVisible());
}

} // namespace
