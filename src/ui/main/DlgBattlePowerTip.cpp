#include "ui/main/DlgBattlePowerTip.h"

#include "foundation/GlobalFunc.h"
#include "foundation/VornCommon.h"
#include "role/Hero.h"
#include "ui/main/BattlePowerShared.h"

namespace {

// The body's buffer: longer texts are cut (and logged by the copy).
constexpr std::size_t kPowerTipBodySize = 500;

} // namespace

void CDlgBattlePowerTip::DoDataExchange() {
    DDX_Control(POWERTIP_IDC_TITLE, m_staTitle);
    DDX_Control(POWERTIP_IDC_TEXT, m_staText);
    DDX_Control(POWERTIP_IDC_HELP, m_btnHelp);
    DDX_Control(POWERTIP_IDC_CLOSE, m_btnClose);
}

void CDlgBattlePowerTip::MessageMap() {
    MapHelpButton(POWERTIP_IDC_HELP);
    MapCloseButton(POWERTIP_IDC_CLOSE);
}

int CDlgBattlePowerTip::OnInitDialog() {
    for (CYvCtrl* p :
         std::initializer_list<CYvCtrl*>{&m_staTitle, &m_staText, &m_btnHelp, &m_btnClose})
        AddCtrl(p);
    m_staText.SetMutiLine(1);
    return 1;
}

void CDlgBattlePowerTip::OnHidden() {
    m_nKind = 0;
}

void CDlgBattlePowerTip::Open(int nKind) {
    if (!battlepower::OpenKind(*this, m_nKind, nKind, POWERTIP_KIND_MAX, {m_pOther, m_pDetail}))
        return;
    // Kept after a closing as well: the title and body stay those of the
    // kind last asked for.
    m_nKind = nKind;
    const auto k = static_cast<unsigned>(nKind);
    m_staTitle.SetWindowTextA(CHero::DataSetText(POWERTIP_TEXT_TITLE + k));
    char szBody[kPowerTipBodySize] = {};
    VornStrCopy(szBody, CHero::DataSetText(POWERTIP_TEXT_BODY + k), sizeof szBody);
    ConvertText(szBody, 0);
    m_staText.SetWindowTextA(szBody);
}
