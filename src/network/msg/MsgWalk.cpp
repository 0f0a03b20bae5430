#include "network/msg/MsgWalk.h"

#include <cstring>

bool CMsgWalk::Create(OBJID idRole, int nDir, int nRun) {
    Init();
    if (idRole == 0)
        return false;
    SMsgWalk rec{};
    rec.unMsgSize = sizeof rec;
    rec.unMsgType = _MSG_WALK;
    rec.idRole = idRole;
    rec.ucDir = static_cast<std::uint8_t>(nDir);
    rec.ucRun = static_cast<std::uint8_t>(nRun);
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}
