/*
 * Builds interaction records in two forms that differ in how the last four bytes are given: one
 * 32-bit word or two 16-bit values. MakeRecord fills the fields both share and stamps the build
 * time.
 */
#include "network/msg/MsgInteract.h"

#include "time/TimeSource.h"

namespace {

SMsgInteract MakeRecord(int nType, OBJID idSender, OBJID idTarget, int nPosX, int nPosY) {
    auto rec = CNetMsg::NewRecord<SMsgInteract>(_MSG_INTERACT);
    rec.dwTime = timeGetTime();
    rec.idSender = idSender;
    rec.idTarget = idTarget;
    rec.usPosX = static_cast<std::uint16_t>(nPosX);
    rec.usPosY = static_cast<std::uint16_t>(nPosY);
    rec.usType = static_cast<std::uint16_t>(nType);
    return rec;
}

} // namespace

bool CMsgInteract::Create(int nType, OBJID idSender, OBJID idTarget, int nPosX, int nPosY,
                          std::uint32_t dwData) {
    // Runs before the id check, so a refused call has gone through Init too.
    Init();
    if (idSender == 0 || idTarget == 0)
        return false;
    SMsgInteract rec = MakeRecord(nType, idSender, idTarget, nPosX, nPosY);
    // 0x00020005 is stored as usData 5 and usSecond 2, which GetData reads back as one
    // little-endian word.
    rec.usData = static_cast<std::uint16_t>(dwData & 0xffff);
    rec.usSecond = static_cast<std::uint16_t>(dwData >> 16);
    return PutRecord(rec);
}

bool CMsgInteract::Create(int nType, OBJID idSender, OBJID idTarget, int nPosX, int nPosY,
                          int nData, int nSecond) {
    Init();
    // Unlike the data word form, this one accepts a target id of 0.
    if (idSender == 0)
        return false;
    SMsgInteract rec = MakeRecord(nType, idSender, idTarget, nPosX, nPosY);
    rec.usData = static_cast<std::uint16_t>(nData);
    rec.usSecond = static_cast<std::uint16_t>(nSecond);
    return PutRecord(rec);
}
