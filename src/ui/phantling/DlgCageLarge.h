#pragma once
// The large capture cage (dialog 473): the cage's content as the server
// lists it, ten to a page, with its free space; a slot's "use" takes that
// Phantling out. A full or nearly full cage raises a notice card once each
// time the window is shown.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/ItemWindow.h"

#include <array>
#include <cstdint>

class CDlgPhantlingHouse;

class CDlgCageLarge : public CMainWindow<473, 130> {
public:
    static constexpr int SLOTS = 10;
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
    void OnPrevPage();
    void OnNextPage();
    void OnClose();
    void OnTips();
    // Slot k counts from 1.
    void UseEntry(int k);
    int GetPage() const { return m_nPage; }

    void PreSetParam() override;
    void DoDataExchange() override;
    void MessageMap() override;
    int OnInitDialog() override;
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void ClearSlots();
    void RestoreHouseTab();
    void ShowFlyTip();
    int PageAmount() const;

    CMyYvStatic m_staTitle;
    CMyYvStatic m_staSpace;
    CMyYvStatic m_staRemaining;
    CMyYvStatic m_staPage;
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnNext;
    CMyYvButton m_btnTips;
    CMyYvButton m_btnHelp;
    CMyYvButton m_btnClose;
    CMyYvButton m_btnClose2;
    std::array<CMyYvImage, SLOTS> m_imgSlots;
    std::array<CMyYvButton, SLOTS> m_btnUse;
    int m_nPage = 0;
    bool m_bCardShown = false;
    CDlgPhantlingHouse* m_pHouse = nullptr; // not owned
    CMyYvDialog* m_pTips = nullptr;         // not owned
};
