#pragma once
// The new auction's current-item page (dialog 536, a page of the frame 541):
// the item on sale now with its highest bid, bidder, minimum bid and the
// time left on a clock that runs here between the server's updates, the
// hero's emoney and warehouse money, and the bid in the item's currency.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/AuctionPage.h"
#include "ui/trade/DlgAuctionFrame.h"

#include <cstdint>

class CDlgAuctionCurrent
    : public CAuctionPage<IDD_CDlgAuctionCurrent, IDD_CDlgAuctionFrame, CDlgAuctionFrame> {
public:
    enum : unsigned {
        IDC_TITLE = 4141,
        IDC_ITEM = 4148,
        IDC_PICTURE = 4167,
        IDC_LABEL_PRICE = 4149,
        IDC_LABEL_BIDDER = 4150,
        IDC_LABEL_MIN = 4155,
        IDC_LABEL_BID = 4156,
        IDC_LABEL_DEPOT = 4166,
        IDC_PRICE = 4152,
        IDC_BIDDER = 4153,
        IDC_TIME = 4154,
        IDC_MIN = 4161,
        IDC_CURRENCY_PRICE = 4151,
        IDC_CURRENCY_MIN = 4159,
        IDC_CURRENCY_BID = 4160,
        IDC_EMONEY_PICTURE = 4165,
        IDC_EMONEY = 4157,
        IDC_DEPOT = 4158,
        IDC_BID_EDIT = 4164,
        IDC_BID = 4163,
        IDC_BID_MIN = 4162,
        IDC_TAB_CURRENT = 4144,
        IDC_TAB_UPCOMING = 4145,
        IDC_TAB_HISTORY = 4146,
        IDC_TAB_DEPOT = 4147,
        IDC_CLOSE = 4143,
        IDC_HELP = 4142,
    };

    // Both only while shown: the page emptied with the clock stopped, and
    // the page filled from the hero's new-auction record.
    void Clear();
    void Refresh() override;
    void OnBid();
    void OnBidMinimum();
    // The clock's work of one frame (the page's drawing runs it).
    void RunClock();
    bool IsClockRunning() const { return m_bClock; }
    // The item type whose tip the last frame showed over the picture (0:
    // none).
    std::uint32_t GetTipType() const { return m_idTipType; }

    YV_DIALOG_HOOKS();
    int Show() override;
    int PreTranslateMessage(MSG* pMsg) override;

private:
    void OnShown() override;

    void ShowTime();
    // The bid's checks in the item's currency, then the request.
    void SendBid(std::uint64_t u64Bid);

    std::uint32_t m_dwClockStart = 0;
    bool m_bClock = false;
    int m_nHours = 0;
    int m_nMinutes = 0;
    int m_nSeconds = 0;
    std::uint32_t m_dwClockStep = 1;
    // The item type the picture shows, for its tip.
    std::uint32_t m_idItemType = 0;
    std::uint32_t m_idTipType = 0;

    CMyYvStatic m_staTitle;
    CMyYvImage m_imgItem;
    CMyYvImage m_imgPicture;
    CMyYvStatic m_staLabel[5];
    CMyYvStatic m_staPrice;
    CMyYvStatic m_staBidder;
    CMyYvStatic m_staTime;
    CMyYvStatic m_staMin;
    CMyYvImage m_imgCurrency[3];
    CMyYvImage m_imgEmoney;
    CMyYvStatic m_staEmoney;
    CMyYvStatic m_staDepot;
    CMyYvEdit m_edtBid;
    CMyYvButton m_btnBid;
    CMyYvButton m_btnBidMin;
    newauctiontabs::STabButtons m_tabs;
};
