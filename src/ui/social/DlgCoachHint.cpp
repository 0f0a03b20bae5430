/*
 * Shows three hint texts, a picture with an effect and a close button. Refresh fills the texts
 * only while the window is visible, with the minutes and experience of the coach icon, or zeros
 * when there is no icon. Closing goes through a posted command when the icon exists and hides the
 * window directly otherwise.
 */
#include "ui/social/DlgCoachHint.h"

#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/StatusIcon.h"

#include <algorithm>

namespace {
constexpr std::uint32_t TEXT_COACH_HINT_SHARE = 180044;
constexpr std::uint32_t TEXT_COACH_HINT = 180045;
constexpr std::uint32_t TEXT_COACH_HINT_LEVEL = 180046;
constexpr int COACH_LEVEL_MIN = 70;
constexpr int COACH_LEVEL_ABOVE = 20;
constexpr char EFFECT_CLEW[] = "Coach_clew";
constexpr unsigned kHintIds[] = {COACHHINT_IDC_FIRST, COACHHINT_IDC_SECOND, COACHHINT_IDC_THIRD};
} // namespace

void CDlgCoachHint::DoDataExchange() {
    BindEach(m_staHint, kHintIds);
    DDX_Control(COACHHINT_IDC_IMAGE, m_imgClew);
    DDX_Control(COACHHINT_IDC_CLOSE, m_btnClose);
}

void CDlgCoachHint::MessageMap() {
    PushMsgMap(WM_COMMAND, COACHHINT_IDC_CLOSE, [this] { OnClose(); });
}

int CDlgCoachHint::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    for (CMyYvStatic& sta : m_staHint) {
        sta.SetMutiLine(1);
        AddCtrl(&sta, true);
    }
    AddShown(m_imgClew);
    m_imgClew.AddEffect(EFFECT_CLEW);
    AddShown(m_btnClose);
    return 1;
}

// A hero of level 40 gives the floor of 70, and one of level 60 gives 80; the two rules meet at
// level 50.
int CDlgCoachHint::AskedLevel(int nHeroLevel) {
    return std::max(COACH_LEVEL_MIN, nHeroLevel + COACH_LEVEL_ABOVE);
}

// An index outside 0 to 2 gives the nearest hint.
const std::string& CDlgCoachHint::GetHint(int n) const {
    return m_staHint[std::clamp(n, 0, 2)].GetWindowText();
}

void CDlgCoachHint::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    int nMinutes = 0;
    std::int64_t nExp = 0;
    double dShare = 0;
    if (CCoachExpGraspIcon* pIcon = Icon())
        pIcon->GetGraspInfo(nMinutes, nExp, dShare);
    nMinutes = std::max(nMinutes, 0);
    char szText[256];
    SafeFormat(szText, CHero::DataSetText(TEXT_COACH_HINT_SHARE), nMinutes, nExp);
    m_staHint[0].SetWindowTextA(szText);
    m_staHint[1].SetWindowTextA(CHero::DataSetText(TEXT_COACH_HINT));
    SafeFormat(szText, CHero::DataSetText(TEXT_COACH_HINT_LEVEL),
               AskedLevel(static_cast<int>(g_objHero.GetLevel())));
    m_staHint[2].SetWindowTextA(szText);
}

void CDlgCoachHint::OnClose() {
    // The command hides the window; with the icon's open flag the clew
    // flies back to the icon.
    if (CCoachExpGraspIcon* pIcon = Icon()) {
        // The flag goes into the command before it is cleared; the other order would post the
        // cleared value.
        PostMainDlgCmd(UICMD_COACH_HINT, pIcon->GetOpen());
        pIcon->SetOpen(0);
        return;
    }
    // The icon went away meanwhile: no command would close the window.
    ShowDialog(0);
}
