#pragma once
// The hero's own stall (dialog 233): the goods the hero has up, six to a
// page with price and currency, the booth number as digit pictures and the
// time left while the stall runs on a timer. Goods go up by a drop from the
// bag or the Phantling list (the main dialog asks the price) and come back
// with the take-back buttons. Every request goes through the hero's stall;
// the window never sends one itself, and closing it keeps the stall open.
#include "ui/base/MyYvControls.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/BoothWindow.h"

#include <array>

class CDlgBooth : public COwnBoothWindow<IDD_CDlgBooth, true> {
public:
    enum : unsigned {
        IDC_SETTLE = 3043,
    };
    // The price change buttons are part of the dialog but never shown.
    static constexpr std::array<unsigned, SLOTS> kChangeIds{1557, 1559, 1118, 1120, 1122, 1124};
    void Refresh() override;
    void OnPageUp();
    void OnPageDown();
    // Slot k counts from 1.
    void OnTakeBack(int k);

    YV_DIALOG_HOOKS();

private:
    std::array<CMyYvButton, SLOTS> m_btnChange;
};
