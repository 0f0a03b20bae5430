#pragma once
// The large capture cage (dialog 473): the cage's content as the server
// lists it, ten to a page, with its free space; a slot's "use" takes that
// Phantling out. A full or nearly full cage raises a notice card once each
// time the window is shown.
#include "ui/main/MainWindowIds.h"
#include "ui/phantling/CageSlots.h"

#include <array>
#include <cstdint>

class CDlgPhantlingHouse;

class CDlgCageLarge : public CCageWindow<IDD_CDlgCageLarge, 10, 10> {
public:
    enum : unsigned {
        IDC_TIPS = 3543,
        IDC_TITLE = 3544,
        IDC_HELP = 3545,
        IDC_CLOSE = 3546,
        IDC_SPACE = 3547,
        IDC_REMAINING = 3538,
        IDC_PREV = 3564,
        IDC_PAGE = 3565,
        IDC_NEXT = 3566,
        IDC_CLOSE2 = 3567,
    };
    static constexpr std::array<unsigned, SLOTS> kPictureIds{3548, 3549, 3550, 3551, 3552,
                                                             3558, 3559, 3560, 3539, 3541};
    static constexpr std::array<unsigned, SLOTS> kUseIds{3553, 3554, 3555, 3556, 3557,
                                                         3561, 3562, 3563, 3540, 3542};
    static constexpr std::uint32_t CARD_CAGE_FULL = 10060;
    static constexpr std::uint32_t CARD_CAGE_FULL_SOON = 10061;

    // The tab bar that gets its tab back on closing, and the cage tips.
    void SetWindows(CDlgPhantlingHouse* pHouse, CMyYvDialog* pTips) {
        m_pHouse = pHouse;
        m_pTips = pTips;
    }

    void Refresh() override;
    void OnClose();
    void OnTips();
    // Slot k counts from 1.
    void UseEntry(int k);

    YV_DIALOG_HOOKS();
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnShown() override;

    void RestoreHouseTab();
    void ShowFlyTip();
    // The entries the cage shows; a new page is asked of the server.
    int EntryAmount() const override;
    void OnPageTurned() override;

    CMyYvStatic m_staSpace;
    CMyYvStatic m_staRemaining;
    CMyYvButton m_btnTips;
    CMyYvButton m_btnClose;
    CMyYvButton m_btnClose2;
    bool m_bCardShown = false;
    CDlgPhantlingHouse* m_pHouse = nullptr; // not owned
    CMyYvDialog* m_pTips = nullptr;         // not owned
};
