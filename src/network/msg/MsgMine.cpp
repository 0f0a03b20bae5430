/*
 * Builds a gathering request and tells whether a received record is complete.
 */
#include "network/msg/MsgMine.h"

bool CMsgMine::Create(std::uint8_t ucAction, std::uint32_t idGatherer, std::uint32_t idTarget,
                      std::uint32_t dwValue) {
    Init();
    if (idGatherer == 0 || idTarget == 0)
        return false;
    auto rec = NewRecord<SMsgMine>(_MSG_MINE);
    rec.ucAction = ucAction;
    rec.idGatherer = idGatherer;
    rec.idTarget = idTarget;
    rec.dwValue = dwValue;
    return PutRecord(rec);
}

// Since the getters give 0 for a field outside the record, this check tells a sent 0 from a short
// record.
bool CMsgMine::HasFixedPart() const {
    return GetReader().Has(0, sizeof(SMsgMine));
}
