#pragma once
// Another player's stall as the hero looks at it (dialog 234): the viewed
// stall's goods six to a page with a buy button each and the stall number as
// digit pictures. It is one of the deal windows: showing it hides the one
// shown before. Purchases go through the viewed stall, which checks bag and
// purse; goods priced in emoney ask first.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/ItemWindow.h"

#include <array>
#include <cstdint>

class CDlgBoothBuy : public CMainWindow<234, 130> {
public:
    static constexpr int SLOTS = 6;
    enum : unsigned {
        IDC_PAGE_UP = 1603,
        IDC_PAGE_DOWN = 1604,
        IDC_PAGE = 1831,
        IDC_PAGES = 1894,
        IDC_NUMBER = 3194,
        IDC_CLOSE = 1605,
        IDC_CLOSE2 = 1606,
        IDC_HELP = 1667,
    };
    static constexpr std::array<unsigned, SLOTS> kPictureIds{1607, 1608, 1609, 1610, 1611, 1612};
    static constexpr std::array<unsigned, SLOTS> kPriceIds{1322, 1317, 1318, 1319, 1320, 1321};
    static constexpr std::array<unsigned, SLOTS> kCurrencyIds{1457, 1458, 1459, 1460, 1461, 1462};
    static constexpr std::array<unsigned, SLOTS> kBuyIds{1597, 1598, 1599, 1600, 1601, 1602};

    ~CDlgBoothBuy() override;

    void Refresh() override;
    void OnPageUp();
    void OnPageDown();
    // Slot k counts from 1.
    void OnBuy(int k);
    void OnClose();
    int GetPageStart() const { return m_nPageStart; }
    // The viewed stall's entry under the mouse, -1 when hidden or none.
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

    CMyYvStatic m_staPage;
    CMyYvStatic m_staPages;
    CMyYvStatic m_staNumber;
    CMyYvButton m_btnPageUp;
    CMyYvButton m_btnPageDown;
    CMyYvButton m_btnClose;
    CMyYvButton m_btnClose2;
    CMyYvButton m_btnHelp;
    std::array<CMyYvImage, SLOTS> m_imgGoods;
    std::array<CMyYvStatic, SLOTS> m_staPrice;
    std::array<CMyYvStatic, SLOTS> m_staCurrency;
    std::array<CMyYvButton, SLOTS> m_btnBuy;
    int m_nPageStart = 0;
};
