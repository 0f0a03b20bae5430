/*
 * Builds a role-link request between two nonzero ids.
 */
#include "network/msg/MsgRoleLink.h"

bool CMsgRoleLink::Create(std::uint32_t idCarrier, std::uint32_t idRole, std::uint16_t usKind) {
    // Clearing first means a refused call leaves no earlier record behind.
    Init();
    if (idCarrier == 0 || idRole == 0)
        return false;
    auto msg = NewRecord<SMsgRoleLink>(_MSG_ROLELINK);
    msg.idCarrier = idCarrier;
    msg.idRole = idRole;
    msg.usKind = usKind;
    return PutRecord(msg);
}
