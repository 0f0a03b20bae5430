#pragma once
// Another player's long-term booth as the hero looks at it (dialog 335): the
// viewed booth's goods six to a page with a buy button each, the booth
// number as digit pictures, the business title; the business's owner may
// expel. Purchases go through the viewed booth, which checks bag and purse.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/ItemWindow.h"

#include <array>
#include <cstdint>

class CDlgLongBoothBuy : public CMainWindow<335, 130> {
public:
    static constexpr int SLOTS = 6;
    enum : unsigned {
        IDC_TITLE = 3893,
        IDC_PAGE_UP = 1603,
        IDC_PAGE_DOWN = 1604,
        IDC_PAGE = 1831,
        IDC_PAGES = 1894,
        IDC_EXPEL = 1862,
        IDC_BUSINESS = 1863,
        IDC_NUMBER = 3194,
        IDC_CLOSE = 1605,
        IDC_CLOSE2 = 1606,
        IDC_HELP = 1667,
    };
    static constexpr std::array<unsigned, SLOTS> kPictureIds{1607, 1608, 1609, 1610, 1611, 1612};
    static constexpr std::array<unsigned, SLOTS> kPriceIds{1322, 1317, 1318, 1319, 1320, 1321};
    static constexpr std::array<unsigned, SLOTS> kCurrencyIds{1457, 1458, 1459, 1460, 1461, 1462};
    static constexpr std::array<unsigned, SLOTS> kBuyIds{1597, 1598, 1599, 1600, 1601, 1602};

    void Refresh() override;
    void OnPageUp();
    void OnPageDown();
    // Slot k counts from 1.
    void OnBuy(int k);
    void OnExpel();
    void OnClose();
    ~CDlgLongBoothBuy() override;
    int GetPageStart() const { return m_nPageStart; }
    // The viewed booth's entry under the mouse, -1 when hidden or none.
    int GetHoverEntry() const;

    void PreSetParam() override;
    void DoDataExchange() override;
    void MessageMap() override;
    int OnInitDialog() override;
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void ClearPage();
    void FillPage();

    CMyYvStatic m_staTitle;
    CMyYvStatic m_staPage;
    CMyYvStatic m_staPages;
    CMyYvStatic m_staNumber;
    CMyYvButton m_btnPageUp;
    CMyYvButton m_btnPageDown;
    CMyYvButton m_btnExpel;
    CMyYvButton m_btnBusiness;
    CMyYvButton m_btnClose;
    CMyYvButton m_btnClose2;
    CMyYvButton m_btnHelp;
    std::array<CMyYvImage, SLOTS> m_imgGoods;
    std::array<CMyYvStatic, SLOTS> m_staPrice;
    std::array<CMyYvStatic, SLOTS> m_staCurrency;
    std::array<CMyYvButton, SLOTS> m_btnBuy;
    int m_nPageStart = 0;
};
