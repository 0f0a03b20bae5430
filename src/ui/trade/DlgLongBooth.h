#pragma once
// The owner's window of a long-term booth (dialog 334): the goods the hero
// has up, six to a page with price and currency, the booth number as digit
// pictures, the business name and the rented time left. Goods go up by a
// drop from the bag or the Phantling list (the main dialog asks the price)
// and come back with the take-back buttons. Every request goes through the
// hero's booth; the window never sends one itself.
#include "ui/base/MyYvControls.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/BoothWindow.h"

// Its items show no plus level.
class CDlgLongBooth : public COwnBoothWindow<IDD_CDlgLongBooth, false> {
public:
    enum : unsigned {
        IDC_TITLE = 3893,
        IDC_SETTLE = 1292,
        IDC_BUSINESS = 1863,
        IDC_RENTED_TEXT = IDC_TIMED_TEXT,
        IDC_CLOSE2 = 1287,
    };
    void Refresh() override;
    void OnPageUp();
    void OnPageDown();
    // Slot k counts from 1.
    void OnTakeBack(int k);
    void OnBusiness();

    YV_DIALOG_HOOKS();

private:
    CMyYvStatic m_staTitle;
    CMyYvButton m_btnBusiness;
    CMyYvButton m_btnClose2;
};
