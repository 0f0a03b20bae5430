#pragma once
// The classic auction house as the server reports it: the lot being cried
// with its price and bidder, the bidding stages of its cry, the list of lots,
// the hero's own sale, the income to collect and the won goods waiting to be
// taken out. One belongs to the hero for its whole life; the hero empties it
// for every connection.
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

class CItem;
class CPhantling;
class CServerTime;
class COtherItem;
class COtherPet;

// One lot of the auction's list.
struct AuctionRecord {
    std::uint32_t idLot = 0;
    std::uint32_t idObject = 0;
    std::uint32_t dwKind = 0;
    std::string strName;
    std::string strName2; // the seller
};

// The hero's own lot as the server reports it.
struct SAuctionOwnSale {
    std::uint32_t idLot = 0;
    std::uint32_t idObject = 0;
    std::uint32_t dwKind = 0;
    std::uint64_t u64Price = 0;
    std::uint32_t dwQueue = 0;
};

enum : std::uint32_t { AUCTION_KIND_ITEM = 1, AUCTION_KIND_PHANTLING = 2 };

class CAuction {
public:
    CAuction();
    ~CAuction();
    CAuction(const CAuction&) = delete;
    CAuction& operator=(const CAuction&) = delete;

    // Back to the state of a new connection (the lot kind and the own
    // sale's kind stay).
    void Reset();

    // The next minimum bid: the larger of the price x 1.03 and the price +
    // 10000.
    static std::uint64_t NextMinBid(std::uint64_t u64Price);

    // The lot started at this time (its local time of day); the cry starts
    // over.
    void SetLotTime(std::time_t t);
    bool HasLotTime() const { return m_bLotTime; }
    int GetStage() const { return m_nStage; }
    // Every frame in game: moves the cry through its stages by the server's
    // time of day and words it; the lot's name comes from the caches of
    // other players' goods (an unknown object is cried with no name).
    void UpdateCryText(const CServerTime* pTime, const COtherItem* pItems, const COtherPet* pPets);

    // The lot cried now.
    void SetLot(std::uint32_t idLot, std::uint32_t idObject, std::uint32_t dwKind,
                std::uint64_t u64Price, const std::string& strBidder);
    std::uint32_t GetLotId() const { return m_idLot; }
    std::uint32_t GetLotObjectId() const { return m_idLotObject; }
    std::uint32_t GetLotKind() const { return m_dwLotKind; }
    const std::string& GetBidder() const { return m_strBidder; }
    std::uint64_t GetPrice() const { return m_u64Price; }
    std::uint64_t GetMinBid() const { return m_u64MinBid; }
    // The lot ended: no current lot, and no own sale when it was the hero's.
    void EndLot();

    SAuctionOwnSale& GetOwnSale() { return m_ownSale; }
    const SAuctionOwnSale& GetOwnSale() const { return m_ownSale; }

    // The list of lots.
    void ClearRecords() { m_vecRecord.clear(); }
    void AddRecord(AuctionRecord record);
    int GetRecordAmount() const { return static_cast<int>(m_vecRecord.size()); }
    // Out of range: 0 or "".
    std::uint32_t GetRecordId(int nIndex) const;
    std::uint32_t GetRecordValue(int nIndex) const;
    const char* GetRecordName(int nIndex) const;
    const char* GetRecordName2(int nIndex) const;

    void SetIncome(std::uint64_t u64) { m_u64Income = u64; }
    std::uint64_t GetIncome() const { return m_u64Income; }

    // Won or returned goods to take out; the auction owns them until taken.
    void AddItem(std::unique_ptr<CItem> pItem);
    void AddPhantling(std::unique_ptr<CPhantling> pPhantling);
    int GetItemAmount() const { return static_cast<int>(m_vecItem.size()); }
    int GetPhantlingAmount() const { return static_cast<int>(m_vecPhantling.size()); }
    // Null out of range.
    CItem* GetItem(int nIndex) const;
    CPhantling* GetPhantling(int nIndex) const;
    // The first good of that id leaves the auction to the caller; null when
    // there is none.
    std::unique_ptr<CItem> TakeItem(std::uint32_t idItem);
    std::unique_ptr<CPhantling> TakePhantling(std::uint32_t idPhantling);
    void ClearItems();
    void ClearPhantlings();

    void SetCryText(const std::string& str) { m_strCry = str; }
    const std::string& GetCryText() const { return m_strCry; }

private:
    bool m_bLotTime = false;
    int m_nLotHour = 0;
    int m_nLotMinute = 0;
    int m_nLotSecond = 0;
    int m_nStage = 0;
    std::uint32_t m_idLot = 0;
    std::uint32_t m_idLotObject = 0;
    std::uint32_t m_dwLotKind = 0;
    std::string m_strBidder;
    std::uint64_t m_u64Price = 0;
    std::uint64_t m_u64MinBid = 0;
    SAuctionOwnSale m_ownSale;
    std::vector<AuctionRecord> m_vecRecord;
    std::uint64_t m_u64Income = 0;
    std::vector<std::unique_ptr<CItem>> m_vecItem;
    std::vector<std::unique_ptr<CPhantling>> m_vecPhantling;
    std::string m_strCry;
};
