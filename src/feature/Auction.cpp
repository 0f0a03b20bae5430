#include "feature/Auction.h"

#include "feature/Phantling.h"
#include "foundation/ListBound.h"

#include <algorithm>

CAuction::CAuction() = default;

CAuction::~CAuction() = default;

void CAuction::Reset() {
    m_vecPhantling.clear();
    m_vecItem.clear();
    m_listing = SAuctionListing{};
    m_pending = SAuctionListing{};
    m_vecRecord.clear();
    m_nState[0] = m_nState[1] = 0;
    m_dwValue = 0;
    m_u64Income = 0;
    m_strCry.clear();
    m_dwListingTime = 0;
}

std::uint64_t CAuction::NextMinBid(std::uint64_t u64Price) {
    // In whole units: price x 103 / 100, so 1,000,000 gives 1,030,000 exactly.
    const std::uint64_t u64Raised = u64Price / 100 * 103 + u64Price % 100 * 103 / 100;
    return std::max(u64Raised, u64Price + 10000);
}

void CAuction::AddPhantling(std::unique_ptr<CPhantling> pPhantling) {
    if (pPhantling && ListHasRoom(m_vecPhantling.size(), "auction Phantlings"))
        m_vecPhantling.push_back(std::move(pPhantling));
}

CPhantling* CAuction::FindPhantling(std::uint32_t id) const {
    for (const auto& p : m_vecPhantling)
        if (p->GetID() == id)
            return p.get();
    return nullptr;
}

bool CAuction::DelPhantling(std::uint32_t id) {
    auto it = std::find_if(m_vecPhantling.begin(), m_vecPhantling.end(),
                           [id](const std::unique_ptr<CPhantling>& p) { return p->GetID() == id; });
    if (it == m_vecPhantling.end())
        return false;
    m_vecPhantling.erase(it);
    return true;
}

bool CAuction::DelItem(std::uint32_t idItem) {
    auto it = std::find(m_vecItem.begin(), m_vecItem.end(), idItem);
    if (it == m_vecItem.end())
        return false;
    m_vecItem.erase(it);
    return true;
}

void CAuction::ClearListing() {
    if (m_pending.id == m_listing.id)
        m_pending = SAuctionListing{};
    m_listing = SAuctionListing{};
}
