/*
 * Shows one fixed text, set again on each showing, and has a button that closes the window and
 * brings up the large cage.
 */
#include "ui/phantling/DlgCageTips.h"

#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

namespace {

constexpr std::uint32_t TEXT_CAGE_TIPS = 201593;

} // namespace

void CDlgCageTips::DoDataExchange() {
    BindFrame(m_frame, IDC_TITLE, IDC_HELP, IDC_CLOSE);
    DDX_Control(IDC_TEXT, m_staText);
    DDX_Control(IDC_CAGE, m_btnCage);
}

void CDlgCageTips::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_CAGE, [this] { OnCage(); });
}

int CDlgCageTips::OnInitDialog() {
    SetUpOnce();
    AddShown(m_frame, m_staText, m_btnCage);
    m_staText.SetMutiLine(1);
    return 1;
}

void CDlgCageTips::OnShown() {
    Refresh();
}

void CDlgCageTips::Refresh() {
    CMyYvDialog::Refresh();
    m_staText.SetWindowTextA(CHero::DataSetText(TEXT_CAGE_TIPS));
}

void CDlgCageTips::OnCage() {
    // The tips close even when no large cage has been set. A large cage that is already visible is
    // left alone instead of being shown a second time.
    ShowDialog(0);
    if (m_pLarge != nullptr && !m_pLarge->IsWindowVisible())
        m_pLarge->ShowDialog(5);
}
