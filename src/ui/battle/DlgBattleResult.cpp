#include "ui/battle/DlgBattleResult.h"

#include "dataset/GameDataSet.h"
#include "feature/CaptureCage.h"
#include "feature/Item.h"
#include "feature/ItemTypeLayout.h"
#include "feature/Phantling.h"
#include "foundation/SafeFormat.h"
#include "gfx/CMyBitmap.h"
#include "gfx/MyPicture.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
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
// The five lines of won items and Phantlings.
constexpr unsigned kFirstLineId = 3702;
constexpr std::uint32_t TEXT_WON_ENTRY = 160321;
constexpr std::uint32_t TEXT_WON_SEPARATOR = 160322;
// The kind a won Phantling was caught as, by its digit.
constexpr std::pair<std::uint32_t, std::uint32_t> kKindTexts[] = {
    {1, 160330}, {2, 160331}, {4, 160332}, {8, 160333}};
constexpr int kLineSlack = 20;
constexpr int kLineWidth = 261;

const char* Text(std::uint32_t id) {
    const char* psz = GameDataSetQuery()->GetStr(id);
    return psz != nullptr ? psz : "";
}

std::string ItemTypeName(std::uint32_t idType) {
    IRoleData* pEx = RoleDataExQuery();
    const CRoleRecord* pType = pEx ? pEx->GetRecord(ROLETABLE_ITEM_TYPE, idType) : nullptr;
    return pType != nullptr ? pType->Text(ItemTypeLayout::NAME, ItemTypeLayout::NAME_SIZE) : "";
}

std::string Entry(const std::string& strName, int nCount) {
    char sz[256] = "";
    SafeFormat(sz, Text(TEXT_WON_ENTRY), strName.c_str(), nCount);
    return sz;
}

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

std::vector<std::string> CDlgBattleResult::JoinLines(const std::vector<std::string>& entries,
                                                     const std::string& strSeparator,
                                                     int nFontWidth) {
    std::vector<std::string> lines;
    std::string line;
    bool bOpen = false;
    for (const std::string& entry : entries) {
        if (bOpen) {
            const std::string joined = line + strSeparator + entry;
            // Characters as the text's bytes, as the font measures them.
            const long long nChars = static_cast<long long>(joined.size());
            if ((nChars - kLineSlack) * nFontWidth < kLineWidth) {
                line = joined;
                continue;
            }
            lines.push_back(line);
            if (static_cast<int>(lines.size()) >= kItemLines)
                return lines;
        }
        line = entry;
        bOpen = true;
    }
    if (bOpen)
        lines.push_back(line);
    return lines;
}

void CDlgBattleResult::DoDataExchange() {
    for (int i = 0; i < kItemLines; ++i)
        DDX_Control(kFirstLineId + static_cast<unsigned>(i), m_staLines[i]);
}

int CDlgBattleResult::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    for (CMyYvStatic& line : m_staLines)
        AddCtrl(&line, true);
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
    FillWon();
    WriteLines();
}

void CDlgBattleResult::FillWon() {
    const CHero::SBattleResult& result = g_objHero.GetBattleResult();
    m_mapItems.clear();
    m_mapPhantlings.clear();
    for (std::uint32_t id : result.vecItem) {
        const CItem* pItem = g_objHero.FindItem(id);
        if (pItem == nullptr)
            continue;
        const std::uint32_t idType =
            pItem->IsEquipment() ? pItem->GetType() / 10 * 10 : pItem->GetType();
        ++m_mapItems[idType];
    }
    const CCaptureCage& cage = g_objHero.GetCaptureCage();
    for (std::uint32_t id : result.vecId) {
        std::uint32_t idType = 0, dwKind = 0;
        std::uint32_t dwValue = 0, dwValue2 = 0;
        if (cage.GetEntryValues(id, dwValue, dwValue2)) {
            idType = dwValue;
            dwKind = dwValue2 % 10;
        } else if (const CPhantling* p = g_objHero.GetPhantling(id)) {
            idType = p->GetType();
        } else {
            continue;
        }
        ++m_mapPhantlings[idType * 10 + dwKind];
    }
}

void CDlgBattleResult::WriteLines() {
    std::vector<std::string> entries;
    for (const auto& [idType, nCount] : m_mapItems)
        entries.push_back(Entry(ItemTypeName(idType), nCount));
    for (const auto& [key, nCount] : m_mapPhantlings) {
        const char* pszName = GetPhantlingTypeName(key / 10);
        std::string strName = pszName != nullptr ? pszName : "";
        for (const auto& [dwDigit, idText] : kKindTexts)
            if (key % 10 == dwDigit) {
                char sz[256] = "";
                SafeFormat(sz, "%s%s", strName.c_str(), Text(idText));
                strName = sz;
            }
        entries.push_back(Entry(strName, nCount));
    }
    CMySize font{0, 0};
    CMyBitmap::GetFontSize(font);
    m_vecLines = JoinLines(entries, Text(TEXT_WON_SEPARATOR), font.cx);
    for (int i = 0; i < kItemLines; ++i)
        m_staLines[i].SetWindowTextA(i < static_cast<int>(m_vecLines.size())
                                         ? m_vecLines[static_cast<std::size_t>(i)].c_str()
                                         : "");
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
