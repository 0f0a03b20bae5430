#pragma once
// The long-term booth browser (dialog 437): asks the server for the booth
// with a typed number or for the next one and shows the browsed booth's
// goods four to a page, each bought at once; on the hero's own open booth
// the buttons take the goods back instead.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>

class CDlgLongBoothList : public CMainWindow<IDD_CDlgLongBoothList, 130> {
public:
    static constexpr int SLOTS = 4;
    enum : unsigned {
        IDC_TITLE = 1481,
        IDC_NUMBER_EDIT = 1879,
        IDC_VIEW = 1620,
        IDC_VIEW_NEXT = 3213,
        IDC_NOTE = 3200,
        IDC_PREV = 1602,
        IDC_NEXT = 1603,
        IDC_PAGE = 1831,
        IDC_NUMBER = 3194,
    };
    static constexpr std::array<unsigned, SLOTS> kPictureIds{3141, 3142, 3143, 3144};
    static constexpr std::array<unsigned, SLOTS> kPriceIds{3214, 1792, 1793, 1794};
    static constexpr std::array<unsigned, SLOTS> kCurrencyIds{3201, 3203, 3205, 3207};
    static constexpr std::array<unsigned, SLOTS> kBuyIds{3202, 3204, 3206, 3208};
    // Page requests go to the server at most this often; presses in between
    // redraw from what is at hand.
    static constexpr std::uint32_t PAGE_REQUEST_GAP_MS = 5000;

    void Refresh() override;
    void OnView();
    void OnViewNext();
    void OnPrevPage();
    void OnNextPage();
    // Slot k counts from 1.
    void OnSlot(int k);
    int GetShownPage() const { return m_nShownPage; }
    int GetPageCount() const { return m_nPageCount; }
    // The browsed entry under the mouse, -1 when hidden or none.
    int GetHoverEntry() const;

    void PreSetParam() override;
    YV_DIALOG_HOOKS();
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Nothing is pasted into the number edit: Ctrl+V and the right button
    // aimed at it are swallowed.
    int PreTranslateMessage(MSG* pMsg) override;

private:
    void OnShown() override;

    void ClearWindow();
    void HideSlot(std::size_t slot);
    void RequestPage();
    bool IsOwnBooth() const;

    CMyYvStatic m_staTitle;
    CMyYvEdit m_edtNumber;
    CMyYvButton m_btnView;
    CMyYvButton m_btnViewNext;
    CMyYvStatic m_staNote;
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnNext;
    CMyYvStatic m_staPage;
    CMyYvStatic m_staNumber;
    std::array<CMyYvImage, SLOTS> m_imgGoods;
    std::array<CMyYvStatic, SLOTS> m_staPrice;
    std::array<CMyYvStatic, SLOTS> m_staCurrency;
    std::array<CMyYvButton, SLOTS> m_btnBuy;
    int m_nRequestedPage = 0;
    int m_nShownPage = 0;
    int m_nPageCount = 1;
    std::uint32_t m_dwLastPageRequest = 0;
    bool m_bPageRequested = false;
};
