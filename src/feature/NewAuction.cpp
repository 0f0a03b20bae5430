#include "feature/NewAuction.h"

#include "feature/Auction.h"

#include <cstdio>

CNewAuction::CNewAuction() = default;

CNewAuction::~CNewAuction() = default;

void CNewAuction::Reset() {
    m_listing = SNewAuctionListing{};
    m_vecLine.clear();
    m_vecDepot.clear();
    m_nDepotByte = 0;
}

void CNewAuction::SetMinBid(std::uint64_t u64Price) {
    m_listing.u64Price = u64Price;
    m_listing.u64MinBid = CAuction::NextMinBid(u64Price);
}

std::string CNewAuction::FormatTime(std::uint32_t dwTime) {
    char text[16];
    std::snprintf(text, sizeof text, "%04ld", static_cast<long>(dwTime % 1000000));
    std::string out = text;
    out.insert(2, 1, ':');
    return out;
}
