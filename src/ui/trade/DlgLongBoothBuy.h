#pragma once
// Another player's long-term booth as the hero looks at it (dialog 335): the
// viewed booth's goods six to a page with a buy button each, the booth
// number as digit pictures, the business title; the business's owner may
// expel. Purchases go through the viewed booth, which checks bag and purse.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/ItemWindow.h"
#include "ui/trade/BoothSlots.h"
#include "ui/trade/BoothWindow.h"

#include <array>
#include <cstdint>

class CDlgLongBoothBuy : public CViewedBoothWindow<335> {
public:
    enum : unsigned {
        IDC_TITLE = 3893,
        IDC_EXPEL = 1862,
        IDC_BUSINESS = 1863,
        IDC_CLOSE = 1605,
        IDC_CLOSE2 = 1606,
        IDC_HELP = 1667,
    };

    void Refresh() override;
    void OnPageUp();
    void OnPageDown();
    // Slot k counts from 1.
    void OnBuy(int k);
    void OnExpel();
    void OnClose();
    ~CDlgLongBoothBuy() override;

    void PreSetParam() override;
    void DoDataExchange() override;
    void MessageMap() override;
    int OnInitDialog() override;
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    CMyYvStatic m_staTitle;
    CMyYvButton m_btnExpel;
    CMyYvButton m_btnBusiness;
    CMyYvButton m_btnClose;
    CMyYvButton m_btnClose2;
    CMyYvButton m_btnHelp;
};
