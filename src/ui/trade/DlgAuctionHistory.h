#pragma once
// The new auction's history page (dialog 539): it keeps the listing id the
// closing asks the server about.
#include "ui/main/ItemWindow.h"

#include <cstdint>

class CDlgAuctionHistory : public CMainWindow<539, 541> {
public:
    void SetListingId(std::uint32_t id) { m_idListing = id; }
    std::uint32_t GetListingId() const { return m_idListing; }

private:
    std::uint32_t m_idListing = 0;
};
