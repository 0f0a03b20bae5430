#include "network/msg/MsgTitle.h"

#include <cstring>

bool CMsgTitle::Create(std::uint32_t idRole, std::uint32_t dwTitle, std::uint16_t usAction) {
    Init();
    if (idRole == 0)
        return false;
    SMsgTitle rec{};
    rec.head.unMsgSize = sizeof rec;
    rec.head.unMsgType = _MSG_TITLE;
    rec.idRole = idRole;
    rec.dwTitle = dwTitle;
    rec.usAction = usAction;
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}
