#include "feature/Anagenesis.h"

#include "foundation/ListBound.h"
#include "network/msg/MsgPhantlingCare.h"

#include <cstring>

CAnagenesis::CAnagenesis() = default;

CAnagenesis::~CAnagenesis() = default;

void CAnagenesis::Reset() {
    m_vecRecord.clear();
    m_state = SState{};
}

bool CAnagenesis::AddRecord(const SRecord& record) {
    if (record[0] == 0 || !ListHasRoom(m_vecRecord.size(), "anagenesis records"))
        return false;
    m_vecRecord.push_back(record);
    return true;
}

bool CAnagenesis::SetState(const SState& state) {
    std::uint32_t dwFirst = 0;
    std::memcpy(&dwFirst, state.data(), sizeof dwFirst);
    if (dwFirst == 0)
        return false;
    m_state = state;
    return true;
}

void CAnagenesis::RequestFeed(std::uint32_t idPhantling, std::uint8_t ucKind) {
    constexpr std::uint8_t FEED_KIND_MAX = 2;
    if (idPhantling == 0 || ucKind > FEED_KIND_MAX)
        return;
    CMsgPhantlingFusion msg;
    if (msg.CreateFeed(idPhantling, ucKind))
        msg.Send();
}

bool CAnagenesis::RequestTransform(const std::uint32_t* pIds, int nCount) {
    m_vecRecord.clear();
    if (pIds == nullptr || nCount <= 0)
        return false;
    CMsgPhantlingFusion msg;
    return msg.CreateTransform(pIds, nCount) && msg.Send();
}
