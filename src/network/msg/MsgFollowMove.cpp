#include "network/msg/MsgFollowMove.h"

#include "foundation/BaseFunc.h"
#include "time/TimeSource.h"

#include <cstring>

namespace {

SMsgFollowMove MakeRecord(int nKind, OBJID idRole) {
    SMsgFollowMove rec{};
    rec.unMsgSize = sizeof(SMsgFollowMove);
    rec.unMsgType = _MSG_FOLLOWMOVE;
    rec.ucKind = static_cast<std::uint8_t>(nKind);
    rec.idRole = idRole;
    rec.dwTime = timeGetTime();
    return rec;
}

} // namespace

bool CMsgFollowMove::Create(int nKind, OBJID idRole, int nX, int nY) {
    IF_NOT(nKind == FOLLOWMOVE_JUMP) return false;
    Init();
    SMsgFollowMove rec = MakeRecord(nKind, idRole);
    rec.nX = nX;
    rec.nY = nY;
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}

bool CMsgFollowMove::Create(int nKind, OBJID idRole, int nDir) {
    IF_NOT(nKind == FOLLOWMOVE_RUNSTEP) return false;
    IF_NOT(nDir >= 0 && nDir <= 7) return false;
    Init();
    SMsgFollowMove rec = MakeRecord(nKind, idRole);
    rec.ucDir = static_cast<std::uint8_t>(nDir);
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}
