/*
 * Asks for a family or legion name and passes it on through a global string and a posted command.
 * m_nKind, set by Open, decides which global and command OnOK uses and whether picking is offered.
 * Leaving by OK, cancel, pick or CloseIfKind empties the edit, so the next Open starts without old
 * text.
 */
#include "ui/social/DlgNameInput.h"

#include "feature/SynData.h"
#include "foundation/FamilyTargetName.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "text/CodePage.h"
#include "ui/base/SystemTextById.h"
#include "ui/social/DlgCorps.h"

#include <string>

namespace {

constexpr std::uint32_t TEXT_FAMILY_NAME_EMPTY = 200350;
constexpr std::uint32_t TEXT_LEGION_NAME_EMPTY = 200428;

} // namespace

void CDlgNameInput::DoDataExchange() {
    // The frame gets 0 for its close button because this dialog binds that button itself and maps
    // it to OnCancel, which also clears the edit.
    BindFrame(m_frame, NAMEINPUT_IDC_TITLE, NAMEINPUT_IDC_HELP, 0);
    DDX_Control(NAMEINPUT_IDC_PROMPT, m_staPrompt);
    DDX_Control(NAMEINPUT_IDC_EDIT, m_edtName);
    DDX_Control(NAMEINPUT_IDC_OK, m_btnOk);
    DDX_Control(NAMEINPUT_IDC_CANCEL, m_btnCancel);
    DDX_Control(NAMEINPUT_IDC_CLOSE, m_btnClose);
    DDX_Control(NAMEINPUT_IDC_PICK, m_btnPick);
}

void CDlgNameInput::MessageMap() {
    PushMsgMap(WM_COMMAND, NAMEINPUT_IDC_OK, [this] { OnOK(); });
    PushMsgMap(WM_COMMAND, NAMEINPUT_IDC_CANCEL, [this] { OnCancel(); });
    PushMsgMap(WM_COMMAND, NAMEINPUT_IDC_CLOSE, [this] { OnCancel(); });
    PushMsgMap(WM_COMMAND, NAMEINPUT_IDC_PICK, [this] { OnPick(); });
}

int CDlgNameInput::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_frame, m_staPrompt, m_edtName, m_btnOk, m_btnCancel, m_btnClose, m_btnPick);
    m_edtName.SetLimitText(NAME_CHARS_MAX);
    return 1;
}

// A null prompt leaves the former text standing. Opening while already visible just switches the
// kind and keeps what was typed.
void CDlgNameInput::Open(int nKind, const char* pszPrompt) {
    if (!IsWindowVisible())
        ShowDialog(5);
    m_nKind = nKind;
    if (pszPrompt != nullptr)
        m_staPrompt.SetWindowTextA(pszPrompt);
    m_btnPick.ShowWindow(nKind == KIND_LEGION ? 5 : 0);
    // Typing goes to the window on top.
    BringWindowToTop();
    m_edtName.SetFocus();
}

void CDlgNameInput::CloseIfKind(int nKind) {
    if (!IsWindowVisible() || m_nKind != nKind)
        return;
    m_edtName.SetWindowTextA("");
    ShowDialog(0);
}

void CDlgNameInput::OnCancel() {
    m_edtName.SetWindowTextA("");
    ShowDialog(0);
}

void CDlgNameInput::OnOK() {
    // Blanks at both ends are cut first, so a name of spaces alone counts as empty: the message
    // appears and the prompt stays open.
    const std::string name = plat::text::Trim(m_edtName.GetWindowText(), " \t\r\n");
    if (name.empty()) {
        if (m_nKind == KIND_FAMILY || m_nKind == KIND_LEGION)
            ShowSystemTextById(m_nKind == KIND_FAMILY ? TEXT_FAMILY_NAME_EMPTY
                                                      : TEXT_LEGION_NAME_EMPTY);
        return;
    }
    if (m_nKind == KIND_FAMILY) {
        // The family's command weighs the entered name.
        g_strFamilyTargetName = name.c_str();
        PostCmdToMainWnd(UICMD_FAMILY_NAME_ENTERED, 0);
    } else if (m_nKind == KIND_LEGION) {
        g_strSynTargetName = name.c_str();
        PostCmdToMainWnd(UICMD_ASK_KIND102, 0);
    }
    m_edtName.SetWindowTextA("");
    ShowDialog(0);
}

// Pick mode replaces typing, so the prompt closes and the legion window, if one was set, is hidden
// too.
void CDlgNameInput::OnPick() {
    if (m_nKind != KIND_LEGION)
        return;
    PostCmdToMainWnd(UICMD_PICK_MODE_11, 0);
    m_edtName.SetWindowTextA("");
    ShowDialog(0);
    if (m_pCorps != nullptr)
        m_pCorps->ShowDialog(0);
}
