/*
 * Fills the NPC event record, with the cell form reduced to the data form.
 */
#include "network/msg/MsgNpc.h"

bool CMsgNpc::Create(int nEvent, std::uint32_t id, std::uint32_t dwData, int nValue) {
    auto rec = NewRecord<SMsgNpc>(_MSG_NPC);
    rec.id = id;
    rec.dwData = dwData;
    rec.usEvent = static_cast<std::uint16_t>(nEvent);
    rec.usValue = static_cast<std::uint16_t>(nValue);
    return PutRecord(rec);
}

bool CMsgNpc::Create(int nEvent, std::uint32_t id, int x, int y, int nValue) {
    // Cell 3, 2 gives 0x00020003; the 16-bit cast keeps a negative x out of y's half.
    const std::uint32_t dwCell = static_cast<std::uint16_t>(x) |
                                 (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16);
    return Create(nEvent, id, dwCell, nValue);
}
