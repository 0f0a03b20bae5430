/*
 * Keeps the reported lot, the lists and the goods, and words the line cried for the current lot.
 * SetLot supplies the object, price and bidder, SetLotTime arms the clock, and UpdateCryText then
 * moves the stage forward and rewrites the text on every call until the cry has run out. Goods are
 * held by unique_ptr and leave either through the Take methods or by being cleared.
 */
#include "feature/Auction.h"

#include "dataset/GameDataSet.h"
#include "feature/Item.h"
#include "feature/OtherItem.h"
#include "feature/Phantling.h"
#include "feature/ServerTime.h"
#include "foundation/ListBound.h"
#include "foundation/SafeFormat.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr std::uint32_t TEXT_AUCTION_STAGE_CRY = 251074;
// Seconds after the lot's start at which the cry moves on to stages 2, 3
// and its end.
constexpr int kStageAfter[3] = {7, 14, 20};
constexpr char kMarkOpen[] = "\x01\x02\x03";
constexpr char kMarkClose[] = "\x03\x02\x01";

// Moves the pointer out before erasing its slot, so the erase destroys only an empty pointer and
// the object lives on with the caller.
template <class T>
std::unique_ptr<T> TakeFirst(std::vector<std::unique_ptr<T>>& vec, std::uint32_t id) {
    auto it = std::find_if(vec.begin(), vec.end(),
                           [id](const std::unique_ptr<T>& p) { return p->GetID() == id; });
    if (it == vec.end())
        return nullptr;
    std::unique_ptr<T> p = std::move(*it);
    vec.erase(it);
    return p;
}

} // namespace

CAuction::CAuction() = default;

// Defined here, where CItem and CPhantling are complete types, because the unique_ptr members must
// be able to delete them.
CAuction::~CAuction() = default;

void CAuction::Reset() {
    m_bLotTime = false;
    m_nLotHour = m_nLotMinute = m_nLotSecond = 0;
    m_nStage = 0;
    m_idLot = 0;
    m_idLotObject = 0;
    m_strBidder.clear();
    m_u64Price = 0;
    m_u64MinBid = 0;
    // Saved across the wipe, since a fresh SAuctionOwnSale would set the kind to 0.
    const std::uint32_t dwOwnKind = m_ownSale.dwKind;
    m_ownSale = SAuctionOwnSale{};
    m_ownSale.dwKind = dwOwnKind;
    m_vecRecord.clear();
    m_u64Income = 0;
    ClearItems();
    ClearPhantlings();
    m_strCry.clear();
}

// The flat step wins for low prices and the percentage for high ones: 100000 gives 110000 (against
// 103000), 1000000 gives 1030000 (against 1010000).
std::uint64_t CAuction::NextMinBid(std::uint64_t u64Price) {
    const double raised = static_cast<double>(u64Price) * 1.03;
    // A price near the top of the range cannot rise past it.
    constexpr double kTop = 18446744073709551615.0;
    // Converting a double of 2^64 or more to 64 bits is undefined, so it is caught first; kTop
    // itself rounds to 2^64.
    const std::uint64_t u64Raised = raised >= kTop ? std::numeric_limits<std::uint64_t>::max()
                                                   : static_cast<std::uint64_t>(raised);
    // Tested by subtraction, because the sum itself could wrap round to a small bid.
    const std::uint64_t u64Plus = u64Price > std::numeric_limits<std::uint64_t>::max() - 10000
                                      ? std::numeric_limits<std::uint64_t>::max()
                                      : u64Price + 10000;
    return std::max(u64Raised, u64Plus);
}

void CAuction::SetLotTime(std::time_t t) {
    std::tm tm{};
    // A failed conversion leaves the previous lot time and stage as they were.
    if (localtime_r(&t, &tm) == nullptr)
        return;
    m_bLotTime = true;
    m_nLotHour = tm.tm_hour;
    m_nLotMinute = tm.tm_min;
    m_nLotSecond = tm.tm_sec;
    m_nStage = 0;
}

void CAuction::UpdateCryText(const CServerTime* pTime, const COtherItem* pItems,
                             const COtherPet* pPets) {
    if (!m_bLotTime)
        return;
    int now = 0;
    if (pTime != nullptr)
        now = pTime->GetHour() * 3600 + pTime->GetMinute() * 60 + pTime->GetSecond();
    // Both times are seconds since midnight, without a date. For a lot at 10:00:00 (36000) stage 1
    // begins at 36001, stage 2 at 36008, stage 3 at 36015, and the cry is over at 36021.
    const int lot = m_nLotHour * 3600 + m_nLotMinute * 60 + m_nLotSecond;
    // One test after the other: a lot found late passes several stages in
    // one frame.
    if (m_nStage == 0 && lot < now)
        m_nStage = 1;
    if (m_nStage == 1 && lot + kStageAfter[0] < now)
        m_nStage = 2;
    if (m_nStage == 2 && lot + kStageAfter[1] < now)
        m_nStage = 3;
    if (m_nStage == 3 && lot + kStageAfter[2] < now)
        m_nStage = 4;
    // Dropping the lot time makes later calls return at once, until SetLotTime arms the cry again.
    if (m_nStage < 1 || m_nStage > 3) {
        m_bLotTime = false;
        m_nStage = 0;
        m_strCry.clear();
        return;
    }
    std::string strName = kMarkOpen;
    if (m_dwLotKind == AUCTION_KIND_ITEM && pItems != nullptr) {
        const CItem* pItem = pItems->GetItem(m_idLotObject);
        // The length is bounded by the field, so a name that fills it without a terminator is not
        // read past its end.
        if (pItem != nullptr && pItem->GetType() != 0)
            strName.append(pItem->m_szName, ::strnlen(pItem->m_szName, sizeof pItem->m_szName));
    } else if (m_dwLotKind == AUCTION_KIND_PHANTLING && pPets != nullptr) {
        if (const CPhantling* pPet = pPets->FindPhantling(m_idLotObject))
            strName += pPet->GetShownName();
    }
    strName += kMarkClose;
    IGameDataSet* pData = GameDataSetQuery();
    const char* pszFormat = pData != nullptr ? pData->GetStr(TEXT_AUCTION_STAGE_CRY) : nullptr;
    char line[512];
    // A missing format text gives an empty cry instead of passing null to the formatter.
    SafeFormatN(line, sizeof line, pszFormat != nullptr ? pszFormat : "", strName.c_str(),
                m_strBidder.c_str(), static_cast<unsigned long long>(m_u64Price), m_nStage);
    m_strCry = line;
}

void CAuction::SetLot(std::uint32_t idLot, std::uint32_t idObject, std::uint32_t dwKind,
                      std::uint64_t u64Price, const std::string& strBidder) {
    m_idLot = idLot;
    m_idLotObject = idObject;
    m_dwLotKind = dwKind;
    m_u64Price = u64Price;
    // Derived together with the price so that the two stay in step.
    m_u64MinBid = NextMinBid(u64Price);
    m_strBidder = strBidder;
}

void CAuction::EndLot() {
    // Compared before m_idLot is zeroed below, or the match with the hero's own sale would be
    // lost. The sale's object, price and queue stay as they are.
    if (m_idLot == m_ownSale.idLot) {
        m_ownSale.idLot = 0;
        m_ownSale.dwKind = AUCTION_KIND_ITEM;
    }
    m_idLot = 0;
    m_dwLotKind = AUCTION_KIND_ITEM;
}

void CAuction::AddRecord(AuctionRecord record) {
    if (ListHasRoom(m_vecRecord.size(), "auction lots"))
        m_vecRecord.push_back(std::move(record));
}

// Returns the id of the object on sale, not the id of the lot.
std::uint32_t CAuction::GetRecordId(int nIndex) const {
    return nIndex >= 0 && nIndex < GetRecordAmount() ? m_vecRecord[nIndex].idObject : 0;
}

// The value is the lot's kind, not its price.
std::uint32_t CAuction::GetRecordValue(int nIndex) const {
    return nIndex >= 0 && nIndex < GetRecordAmount() ? m_vecRecord[nIndex].dwKind : 0;
}

const char* CAuction::GetRecordName(int nIndex) const {
    return nIndex >= 0 && nIndex < GetRecordAmount() ? m_vecRecord[nIndex].strName.c_str() : "";
}

const char* CAuction::GetRecordName2(int nIndex) const {
    return nIndex >= 0 && nIndex < GetRecordAmount() ? m_vecRecord[nIndex].strName2.c_str() : "";
}

// Ownership has passed in already, so a good refused for lack of room is destroyed on return.
void CAuction::AddItem(std::unique_ptr<CItem> pItem) {
    if (pItem && ListHasRoom(m_vecItem.size(), "auction items"))
        m_vecItem.push_back(std::move(pItem));
}

void CAuction::AddPhantling(std::unique_ptr<CPhantling> pPhantling) {
    if (pPhantling && ListHasRoom(m_vecPhantling.size(), "auction Phantlings"))
        m_vecPhantling.push_back(std::move(pPhantling));
}

CItem* CAuction::GetItem(int nIndex) const {
    return nIndex >= 0 && nIndex < GetItemAmount() ? m_vecItem[nIndex].get() : nullptr;
}

CPhantling* CAuction::GetPhantling(int nIndex) const {
    return nIndex >= 0 && nIndex < GetPhantlingAmount() ? m_vecPhantling[nIndex].get() : nullptr;
}

std::unique_ptr<CItem> CAuction::TakeItem(std::uint32_t idItem) {
    return TakeFirst(m_vecItem, idItem);
}

std::unique_ptr<CPhantling> CAuction::TakePhantling(std::uint32_t idPhantling) {
    return TakeFirst(m_vecPhantling, idPhantling);
}

void CAuction::ClearItems() {
    m_vecItem.clear();
}

void CAuction::ClearPhantlings() {
    m_vecPhantling.clear();
}
