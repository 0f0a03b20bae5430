#pragma once
// The new auction's current listing page (dialog 536): its bid closes when
// the listing ends.
#include "ui/main/ItemWindow.h"

class CDlgAuctionCurrent : public CMainWindow<536, 541> {
public:
    // The listing ended: no more bids from this page until it refreshes.
    void CloseBid() { m_bBidClosed = true; }
    void Refresh() override {
        m_bBidClosed = false;
        CMainWindow::Refresh();
    }
    bool IsBidClosed() const { return m_bBidClosed; }

private:
    bool m_bBidClosed = false;
};
