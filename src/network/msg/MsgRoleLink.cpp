#include "network/msg/MsgRoleLink.h"

#include <cstring>

bool CMsgRoleLink::Create(std::uint32_t idCarrier, std::uint32_t idRole, std::uint16_t usKind) {
    Init();
    if (idCarrier == 0 || idRole == 0)
        return false;
    SMsgRoleLink msg{};
    msg.head.unMsgSize = sizeof msg;
    msg.head.unMsgType = _MSG_ROLELINK;
    msg.idCarrier = idCarrier;
    msg.idRole = idRole;
    msg.usKind = usKind;
    std::memcpy(m_bufMsg, &msg, sizeof msg);
    return true;
}
