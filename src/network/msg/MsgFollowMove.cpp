/*
 * Builds the two forms of the follow-move record over one shared set of common fields. The
 * argument count picks the overload, and each overload refuses the other form's kind before it
 * builds a record.
 */
#include "network/msg/MsgFollowMove.h"

#include "foundation/BaseFunc.h"
#include "time/TimeSource.h"

namespace {

SMsgFollowMove MakeRecord(int nKind, OBJID idRole) {
    auto rec = CNetMsg::NewRecord<SMsgFollowMove>(_MSG_FOLLOWMOVE);
    rec.ucKind = static_cast<std::uint8_t>(nKind);
    rec.idRole = idRole;
    rec.dwTime = timeGetTime();
    return rec;
}

} // namespace

bool CMsgFollowMove::Create(int nKind, OBJID idRole, int nX, int nY) {
    IF_NOT(nKind == FOLLOWMOVE_JUMP) return false;
    SMsgFollowMove rec = MakeRecord(nKind, idRole);
    rec.nX = nX;
    rec.nY = nY;
    return PutRecord(rec);
}

bool CMsgFollowMove::Create(int nKind, OBJID idRole, int nDir) {
    IF_NOT(nKind == FOLLOWMOVE_RUNSTEP) return false;
    // Eight directions fit the three bits that GetDir keeps with its mask of 7.
    IF_NOT(nDir >= 0 && nDir <= 7) return false;
    SMsgFollowMove rec = MakeRecord(nKind, idRole);
    rec.ucDir = static_cast<std::uint8_t>(nDir);
    return PutRecord(rec);
}
