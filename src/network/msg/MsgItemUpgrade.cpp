/*
 * Packs an item request; the whole action value is written, although GetAction reads back only its
 * low byte.
 */
#include "network/msg/MsgItemUpgrade.h"

bool CMsgItemUpgrade::Create(int nAction, std::uint32_t idItem, std::uint32_t idItem2) {
    auto rec = NewRecord<SMsgItemUpgrade>(_MSG_ITEMUPGRADE);
    rec.dwAction = static_cast<std::uint32_t>(nAction);
    rec.idItem = idItem;
    rec.idItem2 = idItem2;
    return PutRecord(rec);
}
