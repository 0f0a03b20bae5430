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
    DDX_Control(IDC_TITLE, m_staTitle);
    DDX_Control(IDC_TEXT, m_staText);
    DDX_Control(IDC_HELP, m_btnHelp);
    DDX_Control(IDC_CLOSE, m_btnClose);
    DDX_Control(IDC_CAGE, m_btnCage);
}

void CDlgCageTips::MessageMap() {
    MapHelpButton(IDC_HELP);
    MapCloseButton(IDC_CLOSE);
    PushMsgMap(WM_COMMAND, IDC_CAGE, [this] { OnCage(); });
}

int CDlgCageTips::OnInitDialog() {
    SetUpOnce();
    for (CYvCtrl* p : {static_cast<CYvCtrl*>(&m_staTitle), static_cast<CYvCtrl*>(&m_staText),
                       static_cast<CYvCtrl*>(&m_btnHelp), static_cast<CYvCtrl*>(&m_btnClose),
                       static_cast<CYvCtrl*>(&m_btnCage)})
        AddCtrl(p);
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
    ShowDialog(0);
    if (m_pLarge != nullptr && !m_pLarge->IsWindowVisible())
        m_pLarge->ShowDialog(5);
}
