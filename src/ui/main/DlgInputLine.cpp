/*
 * Lets the player type one line that becomes the cry of the hero's booth: the edit has the focus
 * once the window shows, and OK masks the text, stores it and closes the window.
 */
#include "ui/main/DlgInputLine.h"

#include "feature/Booth.h"
#include "foundation/gametext/GameText.h"
#include "role/Hero.h"
#include "window/WinMsg.h"

#include <string>
#include <vector>

void CDlgInputLine::DoDataExchange() {
    DDX_Control(INPUTLINE_IDC_EDIT, m_edtText);
    DDX_Control(INPUTLINE_IDC_CANCEL, m_btnCancel);
    DDX_Control(INPUTLINE_IDC_OK, m_btnOk);
}

int CDlgInputLine::OnInitDialog() {
    SetUpOnce();
    AddShown(m_edtText, m_btnCancel, m_btnOk);
    m_edtText.SetLimitText(INPUTLINE_MAX_CHARS);
    PushMsgMap(WM_COMMAND, INPUTLINE_IDC_OK, [this] { OnOk(); });
    MapCloseButton(INPUTLINE_IDC_CANCEL);
    return 1;
}

void CDlgInputLine::OnShown() {
    // The cry is typed at once: the keys go to the top window.
    BringWindowToTop();
    m_edtText.SetFocus();
}

void CDlgInputLine::OnOk() {
    std::string text;
    m_edtText.GetText(text);
    // An empty line keeps the old cry and leaves the window open.
    if (text.empty())
        return;
    // Masking changes the characters in place, so it gets a writable, null-terminated copy.
    std::vector<char> buf(text.begin(), text.end());
    buf.push_back('\0');
    MaskForbiddenWords(buf.data());
    g_objHero.GetBooth().SetCryText(buf.data(), g_objHero.GetName());
    ShowDialog(0);
}
