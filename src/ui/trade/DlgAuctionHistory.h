#pragma once
// The new auction's history page (dialog 539): today's finished auction
// items, paged by the server; the page index it holds is also the page asked
// for again when an auction item ends.
#include "ui/main/ItemWindow.h"

class CDlgAuctionHistory : public CMainWindow<539, 541> {
public:
    int GetPageIndex() const { return m_nPage; }

private:
    int m_nPage = 0;
};
