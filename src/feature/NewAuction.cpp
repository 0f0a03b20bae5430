/*
 * Holds the current lot, a page of sold lots and the depot, and works out the lowest next bid.
 * SetLot supplies the currency that SetMinBid reads, so the lot must be set before its price. The
 * indexed getters check their range and give a fallback value instead of failing.
 */
#include "feature/NewAuction.h"

#include <cstdio>

CNewAuction::CNewAuction() = default;

CNewAuction::~CNewAuction() = default;

// With the currency back at NEWAUCTION_CURRENCY_NONE, a price set before the next SetLot takes the
// doubling branch of SetMinBid.
void CNewAuction::Reset() {
    m_dwLotWord = 0;
    m_idLotObject = 0;
    m_strLotName.clear();
    m_u64Price = 0;
    m_u64MinBid = 0;
    m_nExtra = -1;
    m_ucCurrency = NEWAUCTION_CURRENCY_NONE;
    m_dwLotValue = 0;
    m_vecHistory.clear();
    m_nHistoryTotal = 0;
    m_vecDepot.clear();
    m_nDepotCount = 0;
}

// The raise is truncated to a whole number before the floor applies: 100 emoney gives 3, lifted to
// 10, so the next bid is 110. A sum that wraps comes out below the price, which is how overflow is
// noticed and capped at UINT64_MAX.
void CNewAuction::SetMinBid(std::uint64_t u64Price) {
    std::uint64_t u64Raise = static_cast<std::uint64_t>(static_cast<double>(u64Price) * 0.03);
    if (m_ucCurrency == NEWAUCTION_CURRENCY_MONEY) {
        if (u64Raise <= 10000)
            u64Raise = 10000;
    } else if (m_ucCurrency == NEWAUCTION_CURRENCY_EMONEY) {
        if (u64Raise <= 10)
            u64Raise = 10;
    } else {
        u64Raise = u64Price;
    }
    m_u64Price = u64Price;
    // A bid cannot pass the top of the range.
    m_u64MinBid = u64Price + u64Raise < u64Price ? UINT64_MAX : u64Price + u64Raise;
}

std::uint32_t CNewAuction::GetHistoryId(int nIndex) const {
    return nIndex >= 0 && nIndex < GetHistoryAmount() ? m_vecHistory[nIndex].id : 0;
}

// The fallback is 0xff because 0 is a real currency, money; 0xff equals NEWAUCTION_CURRENCY_NONE.
std::uint8_t CNewAuction::GetHistoryFlag(int nIndex) const {
    return nIndex >= 0 && nIndex < GetHistoryAmount() ? m_vecHistory[nIndex].ucFlag : 0xff;
}

std::uint64_t CNewAuction::GetHistoryPrice(int nIndex) const {
    return nIndex >= 0 && nIndex < GetHistoryAmount() ? m_vecHistory[nIndex].u64Price : 0;
}

// The text belongs to the stored entry and is valid only until SetHistory or Reset replaces the
// page.
const char* CNewAuction::GetHistoryTime(int nIndex) const {
    return nIndex >= 0 && nIndex < GetHistoryAmount() ? m_vecHistory[nIndex].strTime.c_str() : "";
}

const char* CNewAuction::GetHistoryName(int nIndex) const {
    return nIndex >= 0 && nIndex < GetHistoryAmount() ? m_vecHistory[nIndex].strName.c_str() : "";
}

std::uint32_t CNewAuction::GetDepotId(int nIndex) const {
    return nIndex >= 0 && nIndex < GetDepotAmount() ? m_vecDepot[nIndex].id : 0;
}

std::uint32_t CNewAuction::GetDepotValue(int nIndex) const {
    return nIndex >= 0 && nIndex < GetDepotAmount() ? m_vecDepot[nIndex].dwValue : 0;
}

std::string CNewAuction::FormatTime(std::uint32_t dwTime) {
    char text[16];
    // The remainder and the zero padding guarantee four digits, so the colon always lands in the
    // middle: 5 gives "0005", then "00:05".
    std::snprintf(text, sizeof text, "%04ld", static_cast<long>(dwTime % 10000));
    std::string out = text;
    out.insert(2, 1, ':');
    return out;
}
