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
    BindFrame(m_frame, POWERTIP_IDC_TITLE, POWERTIP_IDC_HELP, POWERTIP_IDC_CLOSE);
    DDX_Control(POWERTIP_IDC_TEXT, m_staText);
}

void CDlgBattlePowerTip::MessageMap() {}

int CDlgBattlePowerTip::OnInitDialog() {
    AddShown(m_frame, m_staText);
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
    m_frame.Title().SetWindowTextA(CHero::DataSetText(POWERTIP_TEXT_TITLE + k));
    char szBody[kPowerTipBodySize] = {};
    VornStrCopy(szBody, CHero::DataSetText(POWERTIP_TEXT_BODY + k), sizeof szBody);
    ConvertText(szBody, 0);
    m_staText.SetWindowTextA(szBody);
}
