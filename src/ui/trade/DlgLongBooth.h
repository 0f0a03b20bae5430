#pragma once
// The owner's window of a long-term booth (dialog 334): the goods the hero
// has up, six to a page with price and currency, the booth number as digit
// pictures, the business name and the rented time left. Goods go up by a
// drop from the bag or the Phantling list (the main dialog asks the price)
// and come back with the take-back buttons. Every request goes through the
// hero's booth; the window never sends one itself.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/ItemWindow.h"
#include "ui/trade/BoothSlots.h"
#include "ui/trade/BoothWindow.h"

#include <array>
#include <cstdint>

// Its items show no plus level.
class CDlgLongBooth : public COwnBoothWindow<334, false> {
public:
    enum : unsigned {
        IDC_TITLE = 3893,
        IDC_HAWK = 1291,
        IDC_SETTLE = 1292,
        IDC_BUSINESS = 1863,
        IDC_REMOTE = 3195,
        IDC_IDLE_TEXT = 3196,
        IDC_RENTED_TEXT = 3197,
        IDC_TIME_LEFT = 3198,
        IDC_CLOSE = 1286,
        IDC_CLOSE2 = 1287,
        IDC_HELP = 1667,
    };
    void Refresh() override;
    void OnPageUp();
    void OnPageDown();
    // Slot k counts from 1.
    void OnSlotClick(int k);
    void OnTakeBack(int k);
    void OnBusiness();
    void OnSettle();
    void OnRemoteBrowse();
    void OnClose();

    void PreSetParam() override;
    void DoDataExchange() override;
    void MessageMap() override;
    int OnInitDialog() override;
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowRentedControls();

    CMyYvStatic m_staTitle;
    CMyYvStatic m_staIdleText;
    CMyYvStatic m_staRentedText;
    CMyYvStatic m_staTimeLeft;
    CMyYvButton m_btnHawk;
    CMyYvButton m_btnSettle;
    CMyYvButton m_btnBusiness;
    CMyYvButton m_btnRemote;
    CMyYvButton m_btnClose;
    CMyYvButton m_btnClose2;
    CMyYvButton m_btnHelp;
};
