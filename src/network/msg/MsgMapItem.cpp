/*
 * Builds a map-item request, resetting the message before the id is checked.
 */
#include "network/msg/MsgMapItem.h"

bool CMsgMapItem::Create(OBJID id, int nKind, int nPosX, int nPosY, int nAction) {
    Init();
    if (id == 0)
        return false;
    auto rec = NewRecord<SMsgMapItem>(_MSG_MAPITEM);
    rec.id = id;
    rec.usPosX = static_cast<std::uint16_t>(nPosX);
    rec.usPosY = static_cast<std::uint16_t>(nPosY);
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    // Kind 256 goes out as 64 and GetKind turns it back; other kinds keep their low 16 bits.
    rec.usKind = static_cast<std::uint16_t>(nKind == MAPITEM_KIND_WIDE ? MAPITEM_KIND_WIRE : nKind);
    return PutRecord(rec);
}
