#pragma once
// The combat power evaluation (dialog 467): how one of the hero's own
// Phantlings earns its combat power - level and stars, the score parts,
// the rankings and the other attributes - with ten tip buttons, each of
// which opens its explanation (dialog 468) and marks the label it explains.
// The attribute window's power button gives it the Phantling; the shell's
// Phantling and hero rows refresh it.
#include "ui/base/MyYvControls.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>

class CDlgPhantlingPowerTips;

class CDlgPhantlingPower : public CMainWindow<IDD_CDlgPhantlingPower, 130> {
public:
    static constexpr int TIP_AMOUNT = 10;
    static constexpr int STATIC_AMOUNT = 28;
    static constexpr const char* MARK_EFFECT = "SelectW";

    enum : unsigned {
        IDC_TITLE = 3489,
        IDC_HELP = 3490,
        IDC_CLOSE = 3491,
        IDC_BASIC_SECTION = 3492,
        IDC_LEVEL = 3493,
        IDC_LEVEL_VALUE = 3494,
        IDC_OK = 3496,
        IDC_BASIC_TOTAL = 3497,
        IDC_SCORE_SECTION = 3498,
        IDC_ATTR = 3499,
        IDC_ATTR_VALUE = 3500,
        IDC_BLOODLINE = 3502,
        IDC_BLOODLINE_VALUE = 3503,
        IDC_EXPERIENCE = 3505,
        IDC_EXPERIENCE_VALUE = 3506,
        IDC_CHARACTER = 3508,
        IDC_CHARACTER_VALUE = 3509,
        IDC_TALENT = 3511,
        IDC_TALENT_VALUE = 3512,
        IDC_RANKING_SECTION = 3514,
        IDC_STAR_RANKING = 3515,
        IDC_STAR_RANKING_VALUE = 3516,
        IDC_EXP_RANKING = 3518,
        IDC_EXP_RANKING_VALUE = 3519,
        IDC_OTHER_SECTION = 3521,
        IDC_IMMORTAL = 3522,
        IDC_IMMORTAL_VALUE = 3523,
        IDC_HOUSE = 3525,
        IDC_HOUSE_VALUE = 3526,
        IDC_BONUS_TOTAL = 3528,
        IDC_FINAL = 3529,
    };
    // Tip i + 1: its button and the label it explains.
    static constexpr std::array<unsigned, TIP_AMOUNT> kTipButtonIds{3495, 3501, 3504, 3507, 3510,
                                                                    3513, 3517, 3520, 3524, 3527};
    static constexpr std::array<unsigned, TIP_AMOUNT> kTipLabelIds{
        IDC_LEVEL,  IDC_ATTR,         IDC_BLOODLINE,   IDC_EXPERIENCE, IDC_CHARACTER,
        IDC_TALENT, IDC_STAR_RANKING, IDC_EXP_RANKING, IDC_IMMORTAL,   IDC_HOUSE};

    void SetTipsWindow(CDlgPhantlingPowerTips* pTips) { m_pTips = pTips; }
    // A Phantling id to evaluate; 0 is ignored. Refreshes a shown window.
    void SetPhantling(std::uint32_t idPhantling);
    // The Phantling evaluated (0 after the window hid).
    std::uint32_t GetPhantling() const { return m_idPhantling; }
    // Fills the texts for the Phantling; nothing while hidden, without an
    // id or when the hero has no such Phantling (the texts stay as they
    // were).
    void Refresh() override;
    void OnTipButton(int nIndex);
    void ClearMarks();
    void MarkLabel(unsigned nLabelId);

    YV_DIALOG_HOOKS();
    int Show() override;

private:
    void OnShown() override;
    void OnHidden() override;

    // A tip button keeps the frame the window picks for it each drawing.
    class CTipButton : public CMyYvButton {
    public:
        void AdjustFrame() override {}
    };
    void UpdateTipButtons();

    CDlgPhantlingPowerTips* m_pTips = nullptr; // not owned
    std::array<CMyYvStatic, STATIC_AMOUNT> m_statics;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnOk;
    std::array<CTipButton, TIP_AMOUNT> m_tipButtons;
    std::uint32_t m_idPhantling = 0;
};
