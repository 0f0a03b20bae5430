#pragma once
// The auction's bidding page (dialog 414, a page of the auction window 415):
// the item or Phantling being auctioned, its highest bid and bidder, the
// minimum next bid, the hero's warehouse money and the bid. It reads the
// hero's auction record and bids with auction operation 9.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/DlgAuction.h"

#include <cstdint>

class CDlgItemTip;

class CDlgAuctionBid : public CAuctionTabPage<IDD_CDlgAuctionBid> {
public:
    enum : unsigned {
        IDC_ITEM = 1811,
        IDC_LABEL_PRICE = 3123,
        IDC_PRICE = 3124,
        IDC_LABEL_BIDDER = 3125,
        IDC_BIDDER = 3126,
        IDC_LABEL_MIN = 3127,
        IDC_MIN = 3128,
        IDC_LABEL_DEPOT = 3129,
        IDC_DEPOT = 3130,
        IDC_LABEL_BID = 3131,
        IDC_BID_EDIT = 2934,
        IDC_BID = 1959,
        IDC_ATTRIBUTES = 3181,
        IDC_RANKING = 3182,
    };

    void SetWindows(CDlgAuction* pFrame, const CDlgItemTip* pItemTip) {
        m_pFrame = pFrame;
        m_pItemTip = pItemTip;
    }
    // Refills the page from the hero's auction record.
    void Refresh() override;
    void OnBid();
    // The picture: the item's detail popup, through the other-item cache.
    void OnItemClicked();
    // The auctioned Phantling, for viewing.
    void OnAttributes();
    std::uint32_t GetPhantlingTick() const { return m_dwPhantlingTick; }
    // The item type whose tip the last frame showed over the picture (0:
    // none).
    std::uint32_t GetTipType() const { return m_idTipType; }

    YV_DIALOG_HOOKS();
    int Show() override;
    int PreTranslateMessage(MSG* pMsg) override;

private:
    void OnShown() override;

    // An item on auction: its stack amount over the picture, and its type's
    // tip while the cursor is on the picture.
    void ShowItemExtras();

    const CDlgItemTip* m_pItemTip = nullptr;
    std::uint32_t m_dwPhantlingTick = 0;
    std::uint32_t m_idTipType = 0;

    CMyYvImage m_imgItem;
    CMyYvStatic m_staLabel[5];
    CMyYvStatic m_staPrice;
    CMyYvStatic m_staBidder;
    CMyYvStatic m_staMin;
    CMyYvStatic m_staDepot;
    CMyYvEdit m_edtBid;
    CMyYvButton m_btnBid;
    auctiontabs::SPageTabs m_tabs;
    CMyYvButton m_btnAttributes;
    CMyYvButton m_btnRanking;
};
