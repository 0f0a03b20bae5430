#pragma once
// The combat-power window (dialog 463): how the hero's combat power adds up,
// in a basic section (the level), the stars of the three best Phantlings,
// six equipment rows and one line of other bonuses, with the final number
// drawn in digit pictures. Its tip buttons open the tips window (465) and
// mark the label they explain; the equipment rows' detail buttons open the
// per-position list (466) and the other line's button the other bonuses
// (464). Nothing is kept: every refresh reads the hero again.
#include "ui/base/MyYvControls.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/BattlePowerShared.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>

class CDlgBattlePowerDetail;
class CDlgBattlePowerOther;
class CDlgBattlePowerTip;

class CDlgBattlePower : public CMainWindow<IDD_CDlgBattlePower, 130> {
public:
    static constexpr const char* MARK_EFFECT = "SelectW";
    static constexpr const char* GRAVE_PICTURE = "BattlePower_deaths-head";
    // Digit d of the final number is this picture formatted with d.
    static constexpr const char* DIGIT_PICTURE = "Num_FightNum_%d";
    static constexpr int DIGIT_STEP = 16;
    // Where the grave mark stands right of a star row's value.
    static constexpr int GRAVE_MARK_DX = 100;
    static constexpr int EQUIP_ROWS = 6;
    static constexpr int STAR_ROWS = 3;

    enum : unsigned {
        IDC_TITLE = 3465,
        IDC_HELP = 3466,
        IDC_CLOSE = 3467,
        IDC_BASIC_HEADER = 3468,
        IDC_LEVEL = 3435,
        IDC_LEVEL_VALUE = 3437,
        IDC_LEVEL_TIP = 3440,
        IDC_NOBILITY = 3436,
        IDC_NOBILITY_VALUE = 3438,
        IDC_NOBILITY_TIP = 3442,
        IDC_BASIC_TOTAL = 3469,
        IDC_STAR_HEADER = 3481,
        IDC_STAR_SUBHEADER = 3486,
        IDC_STAR_TIP = 3478,
        IDC_EQUIP_HEADER = 3470,
        IDC_OTHER_HEADER = 3471,
        IDC_OTHER = 3457,
        IDC_OTHER_VALUE = 3458,
        IDC_OTHER_DETAIL = 3459,
        IDC_SUM = 3472,
        IDC_FINAL = 3473,
        IDC_OK = 3474,
    };
    // Star row k: label and value.
    static constexpr std::array<unsigned, STAR_ROWS> kStarLabelIds{3479, 3482, 3484};
    static constexpr std::array<unsigned, STAR_ROWS> kStarValueIds{3480, 3483, 3485};
    // Equipment row r: label, value, detail button and tip button.
    static constexpr std::array<unsigned, EQUIP_ROWS> kEquipLabelIds{3439, 3441, 3443,
                                                                     3453, 3460, 3461};
    static constexpr std::array<unsigned, EQUIP_ROWS> kEquipValueIds{3462, 3463, 3464,
                                                                     3475, 3476, 3477};
    static constexpr std::array<unsigned, EQUIP_ROWS> kEquipDetailIds{3444, 3446, 3448,
                                                                      3450, 3452, 3455};
    static constexpr std::array<unsigned, EQUIP_ROWS> kEquipTipIds{3445, 3447, 3449,
                                                                   3451, 3454, 3456};
    // The tip kinds of the level, the first equipment row and the stars.
    static constexpr int TIP_LEVEL = 1;
    static constexpr int TIP_EQUIP_FIRST = 3;
    static constexpr int TIP_STARS = 17;

    void SetWindows(CDlgBattlePowerDetail* pDetail, CDlgBattlePowerOther* pOther,
                    CDlgBattlePowerTip* pTip) {
        m_pDetail = pDetail;
        m_pOther = pOther;
        m_pTip = pTip;
    }

    // Fills the four sections from the hero; nothing while hidden.
    void Refresh() override;
    void MarkLabel(unsigned nLabelId);
    void ClearMarks();
    // The Phantlings the star rows show (0: the row is empty), as the last
    // refresh found them.
    std::uint32_t GetStarPhantling(int nRow) const {
        return nRow >= 0 && nRow < STAR_ROWS ? m_idStar[static_cast<std::size_t>(nRow)] : 0;
    }

    YV_DIALOG_HOOKS();
    int Show() override;

private:
    void OnShown() override;
    void OnHidden() override;

    void FillBasic();
    void FillPhantlingStars();
    void FillEquipment();
    void FillOther();
    void OnTip(int nKind, unsigned nLabelId);
    void OnDetail(int nRow);
    void ToggleOther();
    void UpdateButtonFrames();
    void ShowGraveMarks();
    void ShowFinalDigits();
    void SetText(unsigned nId, const char* pszText);

    CDlgBattlePowerDetail* m_pDetail = nullptr; // not owned
    CDlgBattlePowerOther* m_pOther = nullptr;   // not owned
    CDlgBattlePowerTip* m_pTip = nullptr;       // not owned
    std::array<std::uint32_t, STAR_ROWS> m_idStar{};
    std::array<CMyYvStatic, 33> m_statics;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnOk;
    std::array<battlepower::CFramedButton, 16> m_framed;
};
