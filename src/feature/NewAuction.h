#pragma once
// The newer auction house: the lot up now with its next minimum bid in the
// lot's currency, today's history and the depot of won lots.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

enum : std::uint8_t {
    NEWAUCTION_CURRENCY_MONEY = 0,
    NEWAUCTION_CURRENCY_EMONEY = 1,
    NEWAUCTION_CURRENCY_NONE = 255,
};

// One sold lot of today's history.
struct SNewAuctionHistory {
    std::uint32_t id = 0;
    std::uint8_t ucFlag = 0; // the currency it sold in
    std::uint64_t u64Price = 0;
    std::string strTime; // "HH:MM"
    std::string strName;
};

struct SNewAuctionDepot {
    std::uint32_t id = 0;
    std::uint32_t dwValue = 0;
};

class CNewAuction {
public:
    CNewAuction();
    ~CNewAuction();
    CNewAuction(const CNewAuction&) = delete;
    CNewAuction& operator=(const CNewAuction&) = delete;

    // Back to the state of a new connection: no lot, empty lists.
    void Reset();
    // The lot's price and the next minimum bid that follows from it in the
    // lot's currency: 3 %, at least 10000 in money or 10 in emoney; any
    // other currency doubles the price.
    void SetMinBid(std::uint64_t u64Price);

    // The lot up now.
    void SetLot(std::uint32_t idObject, std::uint8_t ucCurrency, std::uint32_t dwValue,
                const std::string& strName) {
        m_idLotObject = idObject;
        m_ucCurrency = ucCurrency;
        m_dwLotValue = dwValue;
        m_strLotName = strName;
    }
    std::uint32_t GetLotObject() const { return m_idLotObject; }
    std::uint8_t GetCurrency() const { return m_ucCurrency; }
    std::uint32_t GetLotValue() const { return m_dwLotValue; }
    const std::string& GetLotName() const { return m_strLotName; }
    std::uint32_t GetLotWord() const { return m_dwLotWord; }
    std::int32_t GetExtra() const { return m_nExtra; }
    std::uint64_t GetPrice() const { return m_u64Price; }
    std::uint64_t GetMinBid() const { return m_u64MinBid; }
    // Whether a lot is up: the server named one or priced one since the
    // last reset.
    bool HasLot() const { return !m_strLotName.empty() || m_u64Price != 0; }

    // One page of today's history, replaced as a whole with the record's
    // byte that tells how many items finished today in all.
    void SetHistory(std::vector<SNewAuctionHistory> vec, int nTotal) {
        m_vecHistory = std::move(vec);
        m_nHistoryTotal = nTotal;
    }
    // The entries of the page that came.
    int GetHistoryAmount() const { return static_cast<int>(m_vecHistory.size()); }
    int GetHistoryTotal() const { return m_nHistoryTotal; }
    // Out of range: 0, 0xff for the flag, "" for the texts.
    std::uint32_t GetHistoryId(int nIndex) const;
    std::uint8_t GetHistoryFlag(int nIndex) const;
    std::uint64_t GetHistoryPrice(int nIndex) const;
    const char* GetHistoryTime(int nIndex) const;
    const char* GetHistoryName(int nIndex) const;

    // The depot, replaced as a whole with the count byte the record gives.
    void SetDepot(std::vector<SNewAuctionDepot> vec, int nCount) {
        m_vecDepot = std::move(vec);
        m_nDepotCount = nCount;
    }
    // The entries that came, and the count the server gave.
    int GetDepotAmount() const { return static_cast<int>(m_vecDepot.size()); }
    int GetDepotCount() const { return m_nDepotCount; }
    std::uint32_t GetDepotId(int nIndex) const;
    std::uint32_t GetDepotValue(int nIndex) const;

    // A time value HHMM as "HH:MM" (905 gives "09:05").
    static std::string FormatTime(std::uint32_t dwTime);

private:
    std::uint32_t m_dwLotWord = 0;
    std::uint32_t m_idLotObject = 0;
    std::string m_strLotName;
    std::uint64_t m_u64Price = 0;
    std::uint64_t m_u64MinBid = 0;
    std::int32_t m_nExtra = -1;
    std::uint8_t m_ucCurrency = NEWAUCTION_CURRENCY_NONE;
    std::uint32_t m_dwLotValue = 0;
    std::vector<SNewAuctionHistory> m_vecHistory;
    int m_nHistoryTotal = 0;
    std::vector<SNewAuctionDepot> m_vecDepot;
    int m_nDepotCount = 0;
};
