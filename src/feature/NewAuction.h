#pragma once
// The new auction house: the listing shown with its next minimum bid, the
// list of listings, and the depot of won lots.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct SNewAuctionListing {
    std::uint32_t dwValue36 = 0;
    std::uint32_t dwValue44 = 0;
    std::uint32_t dwValue16 = 0;
    std::uint64_t u64Price = 0;
    std::uint64_t u64MinBid = 0;
    std::string strName;
};

struct SNewAuctionLine {
    std::uint32_t dwValue36 = 0;
    std::uint32_t dwValue48 = 0;
    std::uint32_t dwValue52 = 0;
    std::string strTime; // "HH:MM"
    std::string strName;
};

class CNewAuction {
public:
    CNewAuction();
    ~CNewAuction();
    CNewAuction(const CNewAuction&) = delete;
    CNewAuction& operator=(const CNewAuction&) = delete;

    // Back to the state of a new connection.
    void Reset();
    // The price and the next minimum bid that follows from it.
    void SetMinBid(std::uint64_t u64Price);
    SNewAuctionListing& GetListing() { return m_listing; }
    // Whether a listing is up: the server named one or priced one since the
    // last reset.
    bool HasListing() const { return !m_listing.strName.empty() || m_listing.u64Price != 0; }
    std::vector<SNewAuctionLine>& GetLines() { return m_vecLine; }
    std::vector<std::pair<std::uint32_t, std::uint32_t>>& GetDepot() { return m_vecDepot; }
    void SetDepotByte(int n) { m_nDepotByte = n; }
    int GetDepotByte() const { return m_nDepotByte; }
    // A time value HHMM as "HH:MM" (905 gives "09:05").
    static std::string FormatTime(std::uint32_t dwTime);

private:
    SNewAuctionListing m_listing;
    std::vector<SNewAuctionLine> m_vecLine;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_vecDepot;
    int m_nDepotByte = 0;
};
