/*
 * Builds the observe request and reads list entries out of an answer, with each index checked
 * against the clamped count.
 */
#include "network/msg/MsgObserve.h"
#include "network/msg/MsgRecordRead.h"

#include "foundation/BaseFunc.h"

bool CMsgObserve::Create(int nAction, std::uint32_t idRole, std::uint32_t dwValue) {
    // A larger action would be cut to another one: 258 would go out as 2.
    IF_NOT(nAction >= 0 && nAction <= 0xFF) return false;
    auto rec = NewRecord<SMsgObserve>(_MSG_OBSERVE);
    rec.idRole = idRole;
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    rec.dwValue = dwValue;
    return PutRecord(rec);
}

int CMsgObserve::GetEntryCount() const {
    return CountNetEntries(GetReader(),
                           GetReader().Get<std::uint16_t>(offsetof(SMsgObserve, usAmount)),
                           OBSERVE_LIST_OFFSET, sizeof(SMsgObserveEntry));
}

bool CMsgObserve::GetEntry(int nIndex, SMsgObserveEntry& out) const {
    const auto at =
        NetEntryAt(nIndex, GetEntryCount(), OBSERVE_LIST_OFFSET, sizeof(SMsgObserveEntry));
    // An index outside the count yields no offset and leaves out untouched.
    return at && ReadNetNamedEntry(GetReader(), *at, out);
}
