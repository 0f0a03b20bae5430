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

class CDlgBoothSettle;

class CDlgLongBooth : public CMainWindow<334, 130> {
public:
    static constexpr int SLOTS = CBoothPart::SLOTS;
    enum : unsigned {
        IDC_TITLE = 3893,
        IDC_PAGE_UP = CBoothPart::OWN_PAGE_UP,
        IDC_PAGE_DOWN = CBoothPart::OWN_PAGE_DOWN,
        IDC_PAGE = CBoothPart::IDC_PAGE,
        IDC_PAGES = CBoothPart::IDC_PAGES,
        IDC_HAWK = 1291,
        IDC_SETTLE = 1292,
        IDC_BUSINESS = 1863,
        IDC_REMOTE = 3195,
        IDC_IDLE_TEXT = 3196,
        IDC_RENTED_TEXT = 3197,
        IDC_TIME_LEFT = 3198,
        IDC_NUMBER = CBoothPart::IDC_NUMBER,
        IDC_CLOSE = 1286,
        IDC_CLOSE2 = 1287,
        IDC_HELP = 1667,
    };
    static constexpr CBoothPart::SlotIds kPictureIds = CBoothPart::kOwnPictureIds;
    static constexpr CBoothPart::SlotIds kPriceIds = CBoothPart::kOwnPriceIds;
    static constexpr CBoothPart::SlotIds kCurrencyIds = CBoothPart::kOwnCurrencyIds;
    static constexpr CBoothPart::SlotIds kTakeBackIds = CBoothPart::kOwnTakeBackIds;
    // Drag sources the goods may come from: the hero bag and the Phantling
    // list.
    static constexpr int DRAG_SOURCE_BAG = boothslots::DRAG_SOURCE_BAG;
    static constexpr int DRAG_SOURCE_PHANTLINGS = boothslots::DRAG_SOURCE_PHANTLINGS;

    // The settlement report the settle button shows or hides.
    void SetSettleWindow(CDlgBoothSettle* pSettle) { m_pSettle = pSettle; }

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

    // The goods just dropped: a bag index (bag drag) or a Phantling id
    // (Phantling drag); the price question's answer takes them from here.
    int GetPendingGoods() const { return m_nPendingGoods; }
    void SetPendingGoods(int n) { m_nPendingGoods = n; }
    int GetPageStart() const { return m_goods.GetPageStart(); }
    // The booth entry index under the mouse, -1 when hidden or none.
    int GetHoverEntry() const;

    void PreSetParam() override;
    void DoDataExchange() override;
    void MessageMap() override;
    int OnInitDialog() override;
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void ShowRentedControls();

    // Its items show no plus level.
    CBoothPart m_goods{CBoothPart::OwnBooth(false)};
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
    int m_nPendingGoods = 0;
    CDlgBoothSettle* m_pSettle = nullptr; // not owned
};
