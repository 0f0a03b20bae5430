/*
 * Builds action requests and copies a received record into a struct.
 */
#include "network/msg/MsgPhantlingAction.h"

#include <cstring>

bool CMsgPhantlingAction::Create(std::uint32_t idPhantling, int nAction) {
    auto rec = NewRecord<SMsgPhantlingAction>(_MSG_PHANTLINGACTION);
    rec.idPhantling = idPhantling;
    rec.usAction = static_cast<std::uint16_t>(nAction);
    rec.ucResult = 1;
    return PutRecord(rec);
}

bool CMsgPhantlingAction::Create(std::uint32_t idPhantling, std::uint32_t idRole, int nAction) {
    Create(idPhantling, nAction);
    // The short form has no role, so the id is written into the finished buffer.
    std::memcpy(m_bufMsg + offsetof(SMsgPhantlingAction, idRole), &idRole, sizeof idRole);
    return true;
}

SMsgPhantlingAction CMsgPhantlingAction::Info() const {
    SMsgPhantlingAction rec{};
    // A record shorter than 20 bytes is copied only as far as it goes; the rest stays zero.
    GetReader().ReadBytes(0, &rec, sizeof rec < GetSize() ? sizeof rec : GetSize());
    return rec;
}
