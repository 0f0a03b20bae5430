#pragma once
// The hero's auctions: what the auction window shows and asks for.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CPhantling;

struct SAuctionListing {
    std::uint32_t id = 0;
    std::uint32_t dwWord24 = 0;
    std::uint32_t dwWord28 = 0;
    std::uint64_t u64Price = 0;
    std::uint64_t u64MinBid = 0;
    std::uint32_t dwValue = 0; // the listing time or value
    std::string strName;
    std::string strBidder;
};

struct SAuctionRecord {
    std::uint32_t id = 0;
    std::uint32_t dwWord24 = 0;
    std::uint32_t dwWord28 = 0;
    std::string strName;
    std::string strName2;
};

class CAuction {
public:
    CAuction();
    ~CAuction();
    CAuction(const CAuction&) = delete;
    CAuction& operator=(const CAuction&) = delete;

    // Back to the state of a new connection.
    void Reset();

    // The next minimum bid: the larger of the price x 1.03 and the price +
    // 10000.
    static std::uint64_t NextMinBid(std::uint64_t u64Price);

    // Phantlings and items up for auction; the auction owns the Phantlings.
    void AddPhantling(std::unique_ptr<CPhantling> pPhantling);
    CPhantling* FindPhantling(std::uint32_t id) const;
    bool DelPhantling(std::uint32_t id);
    int GetPhantlingAmount() const { return static_cast<int>(m_vecPhantling.size()); }
    void AddItem(std::uint32_t idItem) { m_vecItem.push_back(idItem); }
    bool DelItem(std::uint32_t idItem);
    const std::vector<std::uint32_t>& GetItems() const { return m_vecItem; }

    // The listing shown, and one waiting to be shown.
    SAuctionListing& GetListing() { return m_listing; }
    SAuctionListing& GetPendingListing() { return m_pending; }
    // Clears the listing slot (and the pending one for the same listing).
    void ClearListing();
    std::vector<SAuctionRecord>& GetRecords() { return m_vecRecord; }
    void SetStateWords(int a, int b) {
        m_nState[0] = a;
        m_nState[1] = b;
    }
    int GetStateWord(int nIndex) const { return nIndex == 0 || nIndex == 1 ? m_nState[nIndex] : 0; }
    void SetValue(std::uint32_t dw) { m_dwValue = dw; }
    std::uint32_t GetValue() const { return m_dwValue; }
    void SetIncome(std::uint64_t u64) { m_u64Income = u64; }
    std::uint64_t GetIncome() const { return m_u64Income; }
    void SetCryText(const std::string& str) { m_strCry = str; }
    const std::string& GetCryText() const { return m_strCry; }
    void SetListingTime(std::uint32_t dw) { m_dwListingTime = dw; }
    std::uint32_t GetListingTime() const { return m_dwListingTime; }

private:
    std::vector<std::unique_ptr<CPhantling>> m_vecPhantling;
    std::vector<std::uint32_t> m_vecItem;
    SAuctionListing m_listing;
    SAuctionListing m_pending;
    std::vector<SAuctionRecord> m_vecRecord;
    int m_nState[2] = {};
    std::uint32_t m_dwValue = 0;
    std::uint64_t m_u64Income = 0;
    std::string m_strCry;
    std::uint32_t m_dwListingTime = 0;
};
