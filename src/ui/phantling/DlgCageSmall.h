#pragma once
// The small capture cage (dialog 472): stands beside the battle and lists the
// Phantlings caught in it, five to a page, with how full the cage is; its
// fill icon opens the large cage. A slot's "use" takes the Phantling out of
// the cage; a click on a rare catch offers it for transformation.
#include "ui/main/MainWindowIds.h"
#include "ui/phantling/CageSlots.h"

#include <array>
#include <cstdint>

class CDlgPhantlingHost;

// The resource's picture and button pairs are eight; those past the fifth
// are only ever hidden.
class CDlgCageSmall : public CCageWindow<IDD_CDlgCageSmall, 8, 5> {
public:
    enum : unsigned {
        IDC_TITLE = 3514,
        IDC_HELP = 3515,
        IDC_CLOSE = 3516,
        IDC_CAPACITY = 3517,
        IDC_PREV = 3534,
        IDC_NEXT = 3535,
        IDC_PAGE = 3536,
        IDC_MORE = 3537,
        IDC_FILL = 3538,
        IDC_DECORATION = 1504,
    };
    static constexpr std::array<unsigned, PAIRS> kPictureIds{3518, 3520, 3522, 3524,
                                                             3526, 3528, 3530, 3532};
    static constexpr std::array<unsigned, PAIRS> kUseIds{3519, 3521, 3523, 3525,
                                                         3527, 3529, 3531, 3533};
    static constexpr std::array<unsigned, SLOTS> kFrameIds{3870, 3871, 3872, 3873, 3874};
    // Which button opened the large cage.
    enum : int { OPENER_NONE = 0, OPENER_FILL = 1, OPENER_MORE = 2 };

    // The windows it opens (the game interface owns them).
    void SetWindows(CMyYvDialog* pLarge, CDlgPhantlingHost* pHost) {
        m_pLarge = pLarge;
        m_pHost = pHost;
    }

    void Refresh() override;
    void ToggleLargeCage(int nOpener);
    // Slot k counts from 1.
    void UseRecord(int k);
    void ViewRecord(int k);
    int GetOpener() const { return m_nOpener; }
    // How many slots of the page show a catch.
    int GetShownSlots() const;

    YV_DIALOG_HOOKS();
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnShown() override;
    void OnHidden() override;

    void ClearSlots();
    void RefreshFillIcon();
    void UpdateToggleButtons();
    void ShowFlyTip();
    // The catches listed; a new page is drawn at once.
    int EntryAmount() const override;
    void OnPageTurned() override;

    CMyYvImage m_imgDecoration;
    CMyYvStatic m_staCapacity;
    CMyYvButton m_btnMore;
    CMyYvButton m_btnFill;
    std::array<CMyYvImage, SLOTS> m_imgFrames;
    int m_nOpener = OPENER_NONE;
    CMyYvDialog* m_pLarge = nullptr;      // not owned
    CDlgPhantlingHost* m_pHost = nullptr; // not owned
};
