/*
 * Stores what the server reports about Phantling transformations and sends the requests for it.
 * QueryRecords empties the records before asking, AddRecord then stores them one by one, and
 * SetState replaces the single result block.
 */
#include "feature/Anagenesis.h"

#include "foundation/ListBound.h"
#include "network/msg/MsgPhantlingCare.h"

CAnagenesis::CAnagenesis() = default;

CAnagenesis::~CAnagenesis() = default;

void CAnagenesis::Reset() {
    m_vecRecord.clear();
    m_state = SState{};
}

bool CAnagenesis::AddRecord(std::uint32_t idPhantling, std::uint8_t ucWireKind,
                            std::uint32_t dwAmount) {
    if (idPhantling == 0 || !ListHasRoom(m_vecRecord.size(), "anagenesis records"))
        return false;
    // Kinds are stored one higher than on the wire, so wire 0 becomes CRYSTAL_PINK (1). 255 is
    // kept apart because adding one would wrap it to 0.
    const std::uint8_t ucKind =
        ucWireKind == CRYSTAL_NONE ? CRYSTAL_NONE : static_cast<std::uint8_t>(ucWireKind + 1);
    m_vecRecord.push_back(SRecord{idPhantling, ucKind, dwAmount});
    return true;
}

const CAnagenesis::SRecord* CAnagenesis::FindRecord(std::uint32_t idPhantling) const {
    for (const SRecord& r : m_vecRecord)
        if (r.idPhantling == idPhantling)
            return &r;
    return nullptr;
}

bool CAnagenesis::SetState(const SState& state) {
    if (state.idPhantling == 0)
        return false;
    m_state = state;
    return true;
}

bool CAnagenesis::QueryRecords(int nCount, const std::uint32_t* pIds) {
    // The old records go even when the arguments are then refused.
    m_vecRecord.clear();
    if (pIds == nullptr || nCount <= 0)
        return false;
    CMsgPhantlingFusion msg;
    return msg.CreateTransform(pIds, nCount) && msg.Send();
}

bool CAnagenesis::RequestExchange(std::uint8_t ucSource, std::uint8_t ucTarget,
                                  std::uint16_t usCount) {
    if (usCount == 0 || ucSource == 0 || ucTarget == 0)
        return false;
    CMsgPhantlingFusion msg;
    // Reverses the shift in AddRecord: kind 1 goes out as 0. The test above stops 0 from wrapping
    // to 255.
    return msg.CreateExchange(static_cast<std::uint8_t>(ucSource - 1),
                              static_cast<std::uint8_t>(ucTarget - 1), usCount) &&
           msg.Send();
}

bool CAnagenesis::RequestTransform(std::uint32_t idPhantling, std::uint8_t ucItemKind) {
    constexpr std::uint8_t ITEM_KIND_MAX = 2;
    if (idPhantling == 0 || ucItemKind > ITEM_KIND_MAX)
        return false;
    CMsgPhantlingFusion msg;
    return msg.CreateFeed(idPhantling, ucItemKind) && msg.Send();
}
