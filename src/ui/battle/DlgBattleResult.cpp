#include "ui/battle/DlgBattleResult.h"

#include "dataset/GameDataSet.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "gfx/MyPicture.h"
#include "role/Hero.h"
#include "time/TimeSource.h"
#include "ui/battle/BattleUI.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace {

constexpr const char* kResultAni = "ani/Control.Ani";
// The gain's digits start here in the window; each picture is this wide.
constexpr int kDigitsLeft = 120;
constexpr int kDigitWidth = 16;
constexpr int kHeroDigitsTop = 40;
constexpr int kMoneyDigitsTop = 120;
constexpr std::uint32_t kBarFillMs = 1000;

std::string Digits(std::uint64_t u64) {
    char sz[32];
    std::snprintf(sz, sizeof sz, "%" PRIu64, u64);
    return sz;
}

std::uint64_t Gain(const CHero::SBattleResult& r, int i) {
    return static_cast<std::uint64_t>(r.dwValue[2 * i]) |
           static_cast<std::uint64_t>(r.dwValue[2 * i + 1]) << 32;
}

} // namespace

std::vector<std::string> CDlgBattleResult::ExpDigitPictures(std::uint64_t u64Gain) {
    const std::string digits = Digits(u64Gain);
    std::vector<std::string> out;
    const std::size_t nLarge = digits.size() > 4 ? digits.size() - 4 : 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        out.push_back(std::string(i < nLarge ? "BattleBalance_Num3-" : "BattleBalance_Num1-") +
                      digits[i]);
    return out;
}

std::vector<std::string> CDlgBattleResult::PlainDigitPictures(std::uint64_t u64Value) {
    std::vector<std::string> out;
    for (char c : Digits(u64Value))
        out.push_back(std::string("BattleBalance_Num2-") + c);
    return out;
}

int CDlgBattleResult::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    SetIgnoreRClose(true);
    return 1;
}

LRESULT CDlgBattleResult::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SHOWWINDOW && wParam != 0) {
        Refresh();
        m_dwShownAt = timeGetTime();
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

void CDlgBattleResult::Refresh() {
    CMyYvDialog::Refresh();
    const CHero::SBattleResult& result = g_objHero.GetBattleResult();
    const CBattleUI& ui = CBattleUI::Instance();
    const SBattleBefore& hero = ui.GetHeroBefore();
    m_u64HeroGain = Gain(result, 0);
    m_u64MoneyGain = Gain(result, 1);
    m_u64PhantlingGain = Gain(result, 2);
    m_bHeroLevelUp = hero.dwLevel < g_objHero.GetLevel();
    m_u64HeroMax = hero.u64NextLevelExp;
    if (m_bHeroLevelUp)
        m_u64HeroTarget = hero.u64NextLevelExp;
    else
        m_u64HeroTarget =
            g_objHero.GetLevel() >= 255
                ? 0
                : static_cast<std::uint64_t>(std::max<std::int64_t>(0, g_objHero.GetExp()));
    const SBattleBefore& deployed = ui.GetDeployedBefore();
    m_bDeployed = deployed.id != 0 && g_objHero.GetPhantling(deployed.id) != nullptr;
    m_nUpgraded = 0;
    for (int i = 0; i < g_objHero.GetPhantlingAmount(); ++i) {
        const CPhantling* p = g_objHero.GetPhantlingByIndex(i);
        SBattleBefore before;
        if (p != nullptr && ui.GetPhantlingBefore(p->GetID(), &before) &&
            before.dwLevel < p->GetLevel())
            ++m_nUpgraded;
    }
    m_mapItems.clear();
    for (std::uint32_t id : result.vecItem) {
        const CItem* pItem = g_objHero.FindItem(id);
        if (pItem == nullptr)
            continue;
        const std::uint32_t idType =
            pItem->IsEquipment() ? pItem->GetType() / 10 * 10 : pItem->GetType();
        ++m_mapItems[idType];
    }
}

double CDlgBattleResult::GetHeroBarShare(std::uint32_t nMs) const {
    const double dFill = std::min(1.0, static_cast<double>(nMs) / kBarFillMs);
    const double dMax = m_u64HeroMax == 0 ? 1.0 : static_cast<double>(m_u64HeroMax);
    return dFill * static_cast<double>(m_u64HeroTarget) / dMax;
}

void CDlgBattleResult::DrawDigits(const std::vector<std::string>& pictures, int x, int y) const {
    for (const std::string& name : pictures) {
        CAni* pAni = GameDataSetQuery()->GetDataAni(kResultAni, name.c_str(), 1);
        if (CMyPicture* pPic = pAni != nullptr ? pAni->GetFrame(0) : nullptr)
            pPic->Show(x, y);
        x += kDigitWidth;
    }
}

int CDlgBattleResult::Show() {
    const int nShown = CMyYvDialog::Show();
    if (!IsWindowVisible())
        return nShown;
    RECT rc{};
    GetWindowRect(rc);
    DrawDigits(ExpDigitPictures(m_u64HeroGain), rc.left + kDigitsLeft, rc.top + kHeroDigitsTop);
    DrawDigits(PlainDigitPictures(m_u64MoneyGain), rc.left + kDigitsLeft, rc.top + kMoneyDigitsTop);
    if (m_bHeroLevelUp)
        if (CAni* pAni = GameDataSetQuery()->GetDataAni(kResultAni, "Balance_upgrade", 1))
            if (CMyPicture* pPic = pAni->GetFrame(0))
                pPic->Show(rc.left + 10, rc.top + 10);
    return nShown;
}
