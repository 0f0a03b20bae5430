/*
 * Runs the small window with one button for the life reserve and one for the mana reserve, and
 * draws the tip of the button under the cursor. ShowState opens it and starts the auto-hide clock,
 * Process closes it once that clock runs out, and UpdateStateIcons turns the hero's reserves into
 * levels 0 to 5 that pick the icons here, in the bag and in the refill window. Reserves and limit
 * are read from g_objHero at each use, not kept here. OnHidden drops the auto-hide flag and both
 * effects, so the next opening starts afresh.
 */
#include "ui/main/DlgHpMpState.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "foundation/SafeFormat.h"
#include "role/Hero.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/TipWnd.h"
#include "ui/base/UiBaseShared.h"
#include "ui/items/DlgHeroBag.h"
#include "ui/main/DlgBlessSupply.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace {

void HpMpRedLine(unsigned id) {
    g_objChatMsgList.AddMsg(uibase::Str(id), BLESS_CHAT_CHANNEL, CHAT_COLOUR_RED);
}

// A negative limit counts as 0; the cast to unsigned would otherwise make it a huge number.
std::uint32_t HpMpLimit() {
    return static_cast<std::uint32_t>(std::max(g_objHero.GetReserveLimit(), 0));
}

// The limit as the fill levels and the low mark read it: its low 16 bits.
std::uint32_t HpMpLimit16() {
    // The cast keeps the remainder of 65536: 60000 stays 60000, 70000 reads as 4464.
    return static_cast<std::uint16_t>(g_objHero.GetReserveLimit());
}

std::uint32_t HpMpReserve(bool bLife) {
    return static_cast<std::uint32_t>(
        std::max(bLife ? g_objHero.GetReserveLife() : g_objHero.GetReserveMana(), 0));
}

constexpr int kReserveTipWidth = 160;

} // namespace

void CDlgHpMpState::ShowReserveTip(int nKind, int x, int y, const CYvBaseWindow* pAnchor) {
    if (nKind != 1 && nKind != 2)
        return;
    const bool bLife = nKind == 1;
    const DWORD dwColour = bLife ? HPMP_COLOUR_LIFE : HPMP_COLOUR_MANA;
    CTipWnd tip;
    if (pAnchor != nullptr) {
        tip.m_pAnchorWnd = pAnchor;
        tip.m_pAnchorParent = pAnchor;
    }
    tip.AddBox(x, y, 0xC0000000, kReserveTipWidth, 0, 2);
    const std::string name = std::string(g_objHero.GetReserveTypeText(g_objHero.GetReserveType())) +
                             uibase::Str(bLife ? HPMP_TEXT_LIFE_NAME : HPMP_TEXT_MANA_NAME);
    tip.AddText(name.c_str(), dwColour, 0, 14);
    char szReserve[256];
    SafeFormat(szReserve, uibase::Str(bLife ? HPMP_TEXT_LIFE_RESERVE : HPMP_TEXT_MANA_RESERVE),
               HpMpReserve(bLife));
    tip.AddText(szReserve, dwColour);
    const bool bAtLevel = g_objHero.GetLevel() >= kFirstLevel;
    tip.AddTextWrap(uibase::Str(bAtLevel ? HPMP_TEXT_AT_LEVEL : HPMP_TEXT_BELOW_LEVEL), 0xFFFFFFFF);
    tip.AddSpace(1);
    tip.AddTextWrap(uibase::Str(bLife ? HPMP_TEXT_LIFE_HOW : HPMP_TEXT_MANA_HOW), 0xFFFFFFFF);
    // The limit stands right after the reserve line: the second column
    // starts where the first does, so blanks as wide as that line lead it.
    tip.NextColumn();
    tip.AddSpace(1);
    char szLimit[300];
    SafeFormat(szLimit, "%s/%d", std::string(std::strlen(szReserve), ' ').c_str(),
               static_cast<int>(HpMpLimit()));
    tip.AddText(szLimit, 0xFFFF0000);
    tip.Show();
}

int CDlgHpMpState::Show() {
    // The window is drawn first, so that the tip drawn afterwards lies over it.
    const int nShown = CMyYvDialog::Show();
    if (!IsWindowVisible())
        return nShown;
    const POINT cursor = YvGuiMgrQuery()->GetCursorPos();
    for (auto [pButton, nKind] :
         {std::pair<const CMyYvButton*, int>{&m_btnLife, 1}, {&m_btnMana, 2}})
        if (pButton->IsWindowVisible() && pButton->PtInWindow(cursor)) {
            RECT rc{};
            pButton->GetWindowRect(rc);
            ShowReserveTip(nKind, rc.left, rc.bottom, pButton);
            break;
        }
    return nShown;
}

// With a limit of 1000, 99 gives 0, 100 gives 1, 300 gives 2, 500 gives 3, 700 gives 4 and 900 to
// 1000 give 5, while 1001 falls back to 0.
int CDlgHpMpState::ReserveLevel(std::uint32_t dwReserve, std::uint32_t dwLimit) {
    // Without a limit there is nothing to divide by, so the reserve counts as level 0.
    if (dwLimit == 0)
        return 0;
    const float f = static_cast<float>(dwReserve) / static_cast<float>(dwLimit);
    if (f < 0.1f || f > 1.0f)
        return 0;
    if (f < 0.3f)
        return 1;
    if (f < 0.5f)
        return 2;
    if (f < 0.7f)
        return 3;
    if (f < 0.9f)
        return 4;
    return 5;
}

std::string CDlgHpMpState::ReserveIcon(bool bLife, int nLevel) {
    std::string name = bLife ? "StatusIcon_HPState" : "StatusIcon_MPState";
    if (nLevel > 0)
        name += std::to_string(nLevel);
    return name;
}

void CDlgHpMpState::DoDataExchange() {
    DDX_Control(HPMP_IDC_LIFE, m_btnLife);
    DDX_Control(HPMP_IDC_MANA, m_btnMana);
}

void CDlgHpMpState::MessageMap() {
    PushMsgMap(WM_COMMAND, HPMP_IDC_LIFE, [this] { OnReserveButton(1); });
    PushMsgMap(WM_COMMAND, HPMP_IDC_MANA, [this] { OnReserveButton(2); });
}

int CDlgHpMpState::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_btnLife, m_btnMana);
    m_btnLife.SetBackGroundAni(ReserveIcon(true, 0).c_str());
    m_btnMana.SetBackGroundAni(ReserveIcon(false, 0).c_str());
    return 1;
}

bool CDlgHpMpState::ShowState(bool bAutoHide, unsigned nHeroLevel) {
    if (IsWindowVisible() || nHeroLevel < kFirstLevel)
        return false;
    if (IUiMainDlg* main = UiMainDlg(); main != nullptr && main->IsPkChoosing())
        return false;
    // The window must be up before the icons are updated, because UpdateStateIcons skips the two
    // buttons of a hidden window.
    ShowDialog(5);
    UpdateStateIcons();
    m_bAutoHide = bAutoHide;
    m_dwShown = timeGetTime();
    // Low means under a tenth: with a limit of 5000, a reserve of 499 gets its effect and 500 does
    // not. An auto-hiding window gets both effects whatever the reserves hold.
    const double dLow = HpMpLimit16() * 0.1;
    if (bAutoHide || HpMpReserve(true) < dLow)
        AddFgEffect(HPMP_EFFECT_LIFE);
    if (bAutoHide || HpMpReserve(false) < dLow)
        AddFgEffect(HPMP_EFFECT_MANA);
    return true;
}

void CDlgHpMpState::Process() {
    // The unsigned difference survives a wrap of the millisecond clock: shown at 0xFFFFFF00 and
    // checked at 0x00001300 gives 5120, which is past the 5000 allowed.
    if (IsWindowVisible() && m_bAutoHide && timeGetTime() - m_dwShown > kAutoHideMs)
        ShowDialog(0);
}

void CDlgHpMpState::UpdateStateIcons() {
    ++m_nIconUpdates;
    const std::uint32_t dwLimit = HpMpLimit();
    const std::uint32_t dwLife = HpMpReserve(true);
    const std::uint32_t dwMana = HpMpReserve(false);
    // Hiding here makes the visibility test further down skip the buttons, while the bag and the
    // refill window still get their icons.
    if (dwLife == dwLimit && dwMana == dwLimit && IsWindowVisible())
        ShowDialog(0);
    const int nLife = ReserveLevel(dwLife, HpMpLimit16());
    const int nMana = ReserveLevel(dwMana, HpMpLimit16());
    if (m_pBag != nullptr && m_pBag->IsWindowVisible())
        m_pBag->SetReserveIcons(ReserveIcon(true, nLife).c_str(),
                                ReserveIcon(false, nMana).c_str());
    if (IsWindowVisible()) {
        m_btnLife.SetBackGroundAni(ReserveIcon(true, nLife).c_str());
        // A button shows at level 0 and hides at 1 to 5. With a limit of 500, life 40 and mana 200
        // give levels 0 and 2, so the life button alone stays.
        m_btnLife.ShowWindow(nLife == 0 ? 5 : 0);
        m_btnMana.SetBackGroundAni(ReserveIcon(false, nMana).c_str());
        m_btnMana.ShowWindow(nMana == 0 ? 5 : 0);
    }
    // Kind 0 stands for neither reserve, so the refill window's icon is then left as it is.
    if (m_pSupply != nullptr && m_pSupply->IsWindowVisible() && m_pSupply->GetKind() != 0) {
        const bool bLife = m_pSupply->GetKind() == CDlgBlessSupply::RESERVE_LIFE;
        m_pSupply->Icon().SetBackGroundAni(ReserveIcon(bLife, bLife ? nLife : nMana).c_str());
    }
}

void CDlgHpMpState::OnHidden() {
    m_bAutoHide = false;
    m_dwShown = timeGetTime();
    DeleteFgEffect(HPMP_EFFECT_LIFE);
    DeleteFgEffect(HPMP_EFFECT_MANA);
}

LRESULT CDlgHpMpState::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP) {
        // The halves of lParam are signed: 0xFFFB is -5, a point left of or above the origin, not
        // 65531.
        const POINT at{static_cast<std::int16_t>(LOWORD(lParam)),
                       static_cast<std::int16_t>(HIWORD(lParam))};
        const bool bOnButton = (m_btnLife.IsWindowVisible() && m_btnLife.PtInWindow(at)) ||
                               (m_btnMana.IsWindowVisible() && m_btnMana.PtInWindow(at));
        // A click beside the visible buttons goes on to the main window, so this window does not
        // block the game under it. A left press there also ends an auto-hiding window early.
        if (!bOnButton) {
            PassMouseToMain(static_cast<unsigned>(wParam), msg);
            if (msg == WM_LBUTTONDOWN && m_bAutoHide)
                ShowDialog(0);
        }
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

void CDlgHpMpState::OnReserveButton(int nKind) {
    if (static_cast<unsigned>(g_objHero.GetLevel()) < kFirstLevel) {
        HpMpRedLine(BLESS_TEXT_LEVEL);
        return;
    }
    if (CDlgBlessSupply::Room(nKind) == 0) {
        HpMpRedLine(nKind == 1 ? HPMP_TEXT_LIFE_FULL : HPMP_TEXT_MANA_FULL);
        return;
    }
    if (m_pSupply == nullptr)
        return;
    // A second click on the same button closes the refill window; a click on the other one
    // switches it to that reserve.
    if (m_pSupply->IsWindowVisible() && m_pSupply->GetKind() == nKind)
        m_pSupply->ShowDialog(0);
    else
        m_pSupply->Open(nKind);
}
