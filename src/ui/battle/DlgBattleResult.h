#pragma once
// The battle result window (dialog 479): the finished battle summed up in
// stacked sections, from the hero's battle result record and the values the
// battle controller kept at the battle's begin: the hero's experience and
// level, the deployed Phantling's, how many Phantlings gained a level, the
// souls, the money and the items won. Shown for two seconds by the battle
// controller.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CDlgBattleResult : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 479;
    static constexpr unsigned OWNER = 130;

    CDlgBattleResult() : CMyYvDialog(IDD) {}

    void DoDataExchange() override;
    int OnInitDialog() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int Show() override;
    int OnCloseWindow(int nReason) override { return nReason == 1 ? 0 : 1; }
    // Reads every section again from the hero and the battle's snapshots.
    void Refresh() override;

    // The pictures of "ani/Control.Ani" an experience gain is drawn with:
    // its last four characters small ("BattleBalance_Num1-%c"), any earlier
    // ones large ("BattleBalance_Num3-%c").
    static std::vector<std::string> ExpDigitPictures(std::uint64_t u64Gain);
    // A count or an amount of money: "BattleBalance_Num2-%c" each.
    static std::vector<std::string> PlainDigitPictures(std::uint64_t u64Value);

    // The won items' and Phantlings' entries written on the window's five
    // lines: joined with the separator while the line, less 20 characters,
    // stays under 261 pixels in the font's width; what a sixth line would
    // hold is dropped.
    static constexpr int kItemLines = 5;
    static std::vector<std::string> JoinLines(const std::vector<std::string>& entries,
                                              const std::string& strSeparator, int nFontWidth);
    const std::vector<std::string>& GetItemLines() const { return m_vecLines; }
    const std::map<std::uint32_t, int>& GetWonPhantlings() const { return m_mapPhantlings; }

    std::uint64_t GetHeroGain() const { return m_u64HeroGain; }
    std::uint64_t GetMoneyGain() const { return m_u64MoneyGain; }
    bool IsHeroLevelUp() const { return m_bHeroLevelUp; }
    int GetUpgradedCount() const { return m_nUpgraded; }
    bool HasDeployed() const { return m_bDeployed; }
    // The bar's share shown after nMs of the window being up (0 to 1).
    double GetHeroBarShare(std::uint32_t nMs) const;
    const std::map<std::uint32_t, int>& GetWonItems() const { return m_mapItems; }

private:
    void FillWon();
    void WriteLines();
    void DrawDigits(const std::vector<std::string>& pictures, int x, int y) const;

    std::uint64_t m_u64HeroGain = 0;
    std::uint64_t m_u64MoneyGain = 0;
    std::uint64_t m_u64PhantlingGain = 0;
    bool m_bHeroLevelUp = false;
    bool m_bDeployed = false;
    int m_nUpgraded = 0;
    std::uint64_t m_u64HeroTarget = 0;
    std::uint64_t m_u64HeroMax = 0;
    std::map<std::uint32_t, int> m_mapItems;
    // Won Phantlings by type x 10 + their kind digit.
    std::map<std::uint32_t, int> m_mapPhantlings;
    std::vector<std::string> m_vecLines;
    CMyYvStatic m_staLines[kItemLines];
    std::uint32_t m_dwShownAt = 0;
};
