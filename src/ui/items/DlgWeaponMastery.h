#pragma once
// The weapon proficiency window (dialog 485): the hero's proficiency with
// each weapon kind its profession may use, seven kinds a page, each with the
// weapon's picture, a line with name, level and percentage, and a bar that
// fills in small steps up to the hero's value. A row's raise button asks the
// main dialog to confirm a raise (UI 4011).
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <vector>

enum : unsigned {
    WEAPONMASTERY_IDC_PICTURE = 3649, // rows 1-7: 3649-3655
    WEAPONMASTERY_IDC_TEXT = 3656,    // 3656-3662
    WEAPONMASTERY_IDC_BAR = 3663,     // 3663-3669
    WEAPONMASTERY_IDC_RAISE = 3670,   // 3670-3676
    WEAPONMASTERY_IDC_PREV = 3677,
    WEAPONMASTERY_IDC_NEXT = 3678,
    WEAPONMASTERY_IDC_PAGE = 3679,
    WEAPONMASTERY_IDC_HELP = 3680,
    WEAPONMASTERY_IDC_CLOSE = 3681,
};

class CDlgWeaponMastery : public CItemWindow<IDD_CDlgWeaponMastery, 130> {
public:
    static constexpr int ROWS = 7;

    struct SRow {
        std::uint16_t usKind = 0; // 0: an empty row
        std::uint16_t usLevel = 0;
        std::uint64_t u64Exp = 0;
        std::uint16_t usTargetLevel = 0;
        std::uint32_t dwFull = 0; // 1 while the level-completed effect plays
    };

    YV_DIALOG_HOOKS();
    int Show() override;
    // UI 1023: the rows take their target levels from the hero's records.
    void Refresh() override;

    // The raise button of row r.
    void OnRaise(int nRow);
    // Turns to the page (clamped to the pages there are).
    void ShowPage(int nPage);

    int GetPage() const { return m_nPage; }
    int GetPageCount() const { return m_nPageCount; }
    const SRow& Row(int nRow) const { return m_rows[nRow]; }
    const CMyYvStatic& RowText(int nRow) const { return m_staText[nRow]; }
    const CMyYvImage& RowBar(int nRow) const { return m_imgBar[nRow]; }
    const CMyYvImage& RowPicture(int nRow) const { return m_imgPicture[nRow]; }
    const CMyYvButton& RaiseButton(int nRow) const { return m_btnRaise[nRow]; }
    const CMyYvStatic& PageText() const { return m_staPage; }
    const CMyYvButton& PrevButton() const { return m_btnPrev; }
    const CMyYvButton& NextButton() const { return m_btnNext; }

private:
    void OnShown() override;

    void Fill();
    void DrawRows();
    void DrawRow(int nRow);
    void Animate();
    void ShowFlyTip();
    // The weapon item whose picture stands for the kind at that level.
    static std::uint32_t PictureType(int nKind, int nLevel);
    // The percentage of the level a shown experience stands for.
    static double Percent(int nLevel, std::uint64_t u64Exp);

    SRow m_rows[ROWS];
    std::vector<int> m_vecKinds; // the usable kinds, in the role data's order
    int m_nPage = 0;
    int m_nPageCount = 1;
    std::uint32_t m_dwNextStep = 0;

    CMyYvImage m_imgPicture[ROWS];
    CMyYvStatic m_staText[ROWS];
    CMyYvImage m_imgBar[ROWS];
    CMyYvButton m_btnRaise[ROWS];
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnNext;
    CMyYvStatic m_staPage;
    CMyYvButton m_btnHelp;
    uibase::CWindowFrame m_frame;
};
