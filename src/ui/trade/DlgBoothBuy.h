#pragma once
// Another player's stall as the hero looks at it (dialog 234): the viewed
// stall's goods six to a page with a buy button each and the stall number as
// digit pictures. It is one of the deal windows: showing it hides the one
// shown before. Purchases go through the viewed stall, which checks bag and
// purse; goods priced in emoney ask first.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/ItemWindow.h"
#include "ui/trade/BoothSlots.h"
#include "ui/trade/BoothWindow.h"

#include <array>
#include <cstdint>

class CDlgBoothBuy : public CViewedBoothWindow<234> {
public:
    enum : unsigned {
        IDC_CLOSE = 1605,
        IDC_CLOSE2 = 1606,
        IDC_HELP = 1667,
    };

    ~CDlgBoothBuy() override;

    void Refresh() override;
    void OnPageUp();
    void OnPageDown();
    // Slot k counts from 1.
    void OnBuy(int k);
    void OnClose();

    void PreSetParam() override;
    void DoDataExchange() override;
    void MessageMap() override;
    int OnInitDialog() override;
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    CMyYvButton m_btnClose;
    CMyYvButton m_btnClose2;
    CMyYvButton m_btnHelp;
};
