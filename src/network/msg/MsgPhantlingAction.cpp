#include "network/msg/MsgPhantlingAction.h"

#include <cstring>

bool CMsgPhantlingAction::Create(std::uint32_t idPhantling, int nAction) {
    Init();
    SMsgPhantlingAction rec{};
    rec.head.unMsgSize = sizeof rec;
    rec.head.unMsgType = _MSG_PHANTLINGACTION;
    rec.idPhantling = idPhantling;
    rec.usAction = static_cast<std::uint16_t>(nAction);
    rec.ucResult = 1;
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}

bool CMsgPhantlingAction::Create(std::uint32_t idPhantling, std::uint32_t idRole, int nAction) {
    Create(idPhantling, nAction);
    std::memcpy(m_bufMsg + offsetof(SMsgPhantlingAction, idRole), &idRole, sizeof idRole);
    return true;
}

SMsgPhantlingAction CMsgPhantlingAction::Info() const {
    SMsgPhantlingAction rec{};
    GetReader().ReadBytes(0, &rec, sizeof rec < GetSize() ? sizeof rec : GetSize());
    return rec;
}
