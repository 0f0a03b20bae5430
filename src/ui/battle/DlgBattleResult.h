#pragma once
// The battle result window (dialog 479): the finished battle summed up in
// stacked sections, from the hero's battle result record and the values the
// battle controller kept at the battle's begin: the hero's experience and
// level, the deployed Phantling's, how many Phantlings gained a level, the
// souls, the money and the items won. Shown for two seconds by the battle
// controller; the two experience bars fill over the first second.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

enum : unsigned {
    BATTLERESULT_IDC_HERO_FACE = 3681,
    BATTLERESULT_IDC_HERO_UP = 3689,
    BATTLERESULT_IDC_HERO_BAR = 3688,
    BATTLERESULT_IDC_HERO_EXP = 1959,
    BATTLERESULT_IDC_PET_FACE = 3682,
    BATTLERESULT_IDC_PET_UP = 3691,
    BATTLERESULT_IDC_PET_BAR = 3690,
    BATTLERESULT_IDC_PET_EXP = 1960,
    BATTLERESULT_IDC_RAISED_FACE = 3683,
    BATTLERESULT_IDC_RAISED_UP = 3692,
    BATTLERESULT_IDC_RAISED_COUNT = 3686,
    BATTLERESULT_IDC_SOUL_CAPTION = 3700,
    BATTLERESULT_IDC_SOUL_PICTURE = 3701,
    BATTLERESULT_IDC_SOUL_COUNT = 3707,
    BATTLERESULT_IDC_MONEY_CAPTION = 3684,
    BATTLERESULT_IDC_MONEY = 3687,
    BATTLERESULT_IDC_ITEM_CAPTION = 3685,
    BATTLERESULT_IDC_ITEM_LINE1 = 3702,
};

class CDlgBattleResult : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgBattleResult;
    static constexpr unsigned OWNER = 130;

    // The sections, top to bottom.
    enum ESection {
        SECTION_HERO,
        SECTION_PET,
        SECTION_RAISED,
        SECTION_SOULS,
        SECTION_MONEY,
        SECTION_ITEMS,
        SECTIONS
    };

    CDlgBattleResult() : CMyYvDialog(IDD) {}

    void DoDataExchange() override;
    int OnInitDialog() override;
    int Show() override;
    int OnCloseWindow(int nReason) override { return nReason == 1 ? 0 : 1; }
    // Reads every section again from the hero and the battle's snapshots and
    // stacks the shown ones.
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
    const std::map<std::uint32_t, int>& GetWonItems() const { return m_mapItems; }

    std::uint64_t GetHeroGain() const { return m_u64HeroGain; }
    std::uint64_t GetMoneyGain() const { return m_u64MoneyGain; }
    std::uint64_t GetPhantlingGain() const { return m_u64PhantlingGain; }
    std::uint32_t GetSoulGain() const { return m_dwSoulGain; }
    bool IsHeroLevelUp() const { return m_bHeroLevelUp; }
    bool IsPhantlingLevelUp() const { return m_bPetLevelUp; }
    int GetUpgradedCount() const { return m_nUpgraded; }
    bool HasDeployed() const { return m_bDeployed; }
    bool IsSectionShown(ESection e) const { return m_bShown[static_cast<std::size_t>(e)]; }
    // Where the section stands now, relative to the window (empty when it
    // is not shown).
    RECT GetSectionRect(ESection e) const;
    // The bar's shown value after nMs of the window being up: the target
    // reached in one second.
    static std::uint64_t BarValue(std::uint64_t u64Target, std::uint32_t nMs);
    // The bar's share shown after nMs of the window being up (0 to 1).
    double GetHeroBarShare(std::uint32_t nMs) const;
    double GetPhantlingBarShare(std::uint32_t nMs) const;

private:
    void OnShown() override;

    // One experience bar: its target and its full value.
    struct SBar {
        std::uint64_t u64Target = 0;
        std::uint64_t u64Max = 0;
    };
    // A control of a section with its place in the window as laid out.
    struct SPlaced {
        CYvCtrl* pCtrl = nullptr;
        RECT rcLaidOut{};
    };

    void FillHero();
    void FillPhantling();
    void FillRaised();
    void FillSouls();
    void FillWon();
    void WriteLines();
    void Stack();
    static void AnimateBar(CMyYvProgress& bar, const SBar& values, std::uint32_t nMs);
    // "Expbar_star" at the fill's end while the bar still fills.
    void DrawBarStar(const CMyYvProgress& bar, const SBar& values, std::uint32_t nMs) const;
    void DrawDigits(const std::vector<std::string>& pictures, const CYvCtrl& at) const;
    void DrawMark(const char* pszName, int x, int y) const;
    static double Share(const SBar& bar, std::uint32_t nMs);

    CMyYvImage m_imgHero;
    CMyYvImage m_imgHeroUp;
    CMyYvProgress m_barHero;
    CMyYvStatic m_staHeroExp;
    CMyYvImage m_imgPet;
    CMyYvImage m_imgPetUp;
    CMyYvProgress m_barPet;
    CMyYvStatic m_staPetExp;
    CMyYvImage m_imgRaised;
    CMyYvImage m_imgRaisedUp;
    CMyYvStatic m_staRaised;
    CMyYvStatic m_staSoulCaption;
    CMyYvImage m_imgSoul;
    CMyYvStatic m_staSouls;
    CMyYvStatic m_staMoneyCaption;
    CMyYvStatic m_staMoney;
    CMyYvStatic m_staItemCaption;
    std::array<CMyYvStatic, kItemLines> m_staLines;
    std::array<CMyYvStatic, 13> m_staCaptions;

    std::array<std::vector<SPlaced>, SECTIONS> m_sections;
    std::array<bool, SECTIONS> m_bShown{};
    std::array<RECT, SECTIONS> m_rcSections{};

    std::uint64_t m_u64HeroGain = 0;
    std::uint64_t m_u64MoneyGain = 0;
    std::uint64_t m_u64PhantlingGain = 0;
    std::uint32_t m_dwSoulGain = 0;
    bool m_bHeroLevelUp = false;
    bool m_bPetLevelUp = false;
    bool m_bDeployed = false;
    bool m_bPetDigits = false;
    int m_nUpgraded = 0;
    SBar m_heroBar;
    SBar m_petBar;
    std::map<std::uint32_t, int> m_mapItems;
    // Won Phantlings by type x 10 + their kind digit.
    std::map<std::uint32_t, int> m_mapPhantlings;
    std::vector<std::string> m_vecLines;
    std::uint32_t m_dwShownAt = 0;
};
