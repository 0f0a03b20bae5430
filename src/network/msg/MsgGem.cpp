/*
 * Fills and stores the gem request; the slot is narrowed to 16 bits without a range check here.
 */
#include "network/msg/MsgGem.h"

bool CMsgGem::Create(std::uint32_t idUser, std::uint32_t idItem, std::uint32_t idGem, int nPos,
                     std::uint16_t usAction) {
    auto rec = NewRecord<SMsgGem>(_MSG_GEM);
    rec.idUser = idUser;
    rec.idItem = idItem;
    rec.idGem = idGem;
    rec.usPos = static_cast<std::uint16_t>(nPos);
    rec.usAction = usAction;
    return PutRecord(rec);
}
