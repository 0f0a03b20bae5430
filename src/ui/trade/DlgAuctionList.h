#pragma once
// The auction list page (dialog 417, a page of the auction window 415): the
// listings of the current, own and upcoming auctions, asked of the server.
#include "ui/base/MyYvDialog.h"

constexpr unsigned DLG_AUCTION_LIST = 417;

class CDlgAuctionList : public CMyYvDialog {
public:
    static constexpr unsigned IDD = DLG_AUCTION_LIST;
    static constexpr unsigned OWNER = 415;

    CDlgAuctionList() : CMyYvDialog(DLG_AUCTION_LIST) {}

    // While the page is shown: the list request (auction operation 1).
    void SendQuery();
};
