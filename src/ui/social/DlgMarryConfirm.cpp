/*
 * Shows who proposes marriage and, on OK, posts a command carrying the proposer's id. Ask stores
 * name and id, builds the question and brings the window up; OnHidden wipes both, so they last
 * only as long as the window is shown.
 */
#include "ui/social/DlgMarryConfirm.h"

#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"

namespace {
constexpr std::uint32_t TEXT_MARRY_ASK = 10365;
constexpr std::uint32_t TEXT_MARRY_ASK_END = 10001;
} // namespace

void CDlgMarryConfirm::DoDataExchange() {
    DDX_Control(MARRYCONFIRM_IDC_TEXT, m_staText);
    DDX_Control(MARRYCONFIRM_IDC_HEART, m_btnHeart);
    DDX_Control(MARRYCONFIRM_IDC_OK, m_btnOk);
    DDX_Control(MARRYCONFIRM_IDC_CANCEL, m_btnCancel);
}

void CDlgMarryConfirm::MessageMap() {
    PushMsgMap(WM_COMMAND, MARRYCONFIRM_IDC_OK, [this] { OnOK(); });
    MapCloseButton(MARRYCONFIRM_IDC_CANCEL);
}

int CDlgMarryConfirm::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    m_staText.SetMutiLine(1);
    m_staText.SetFontFormat(1);
    AddShown(m_staText, m_btnHeart, m_btnOk, m_btnCancel);
    return 1;
}

void CDlgMarryConfirm::OnHidden() {
    m_strName.clear();
    m_idPlayer = 0;
}

// A null name returns before anything is stored, so a proposal already on screen stays intact.
// While the window is visible only the text and the stored proposer change, and ShowDialog is
// skipped.
int CDlgMarryConfirm::Ask(const char* pszName, std::uint32_t idPlayer) {
    if (pszName == nullptr)
        return 0;
    m_strName = pszName;
    m_idPlayer = idPlayer;
    char szText[256];
    // The proposer's name is an argument, never the format.
    SafeFormat(szText, "%s %s %s", m_strName.c_str(), CHero::DataSetText(TEXT_MARRY_ASK),
               CHero::DataSetText(TEXT_MARRY_ASK_END));
    m_staText.SetWindowTextA(szText);
    if (!IsWindowVisible())
        ShowDialog(5);
    BringWindowToTop();
    return 1;
}

void CDlgMarryConfirm::OnOK() {
    // Hiding forgets the proposer: take it first.
    const std::uint32_t idPlayer = m_idPlayer;
    PostMainDlgCmd(UICMD_COURT_MARRY, static_cast<int>(idPlayer));
    ShowDialog(0);
}
