/*
 * Builds a step record; direction and run keep only their low byte, so 257 goes out as 1.
 */
#include "network/msg/MsgWalk.h"

bool CMsgWalk::Create(OBJID idRole, int nDir, int nRun) {
    Init();
    if (idRole == 0)
        return false;
    auto rec = NewRecord<SMsgWalk>(_MSG_WALK);
    rec.idRole = idRole;
    rec.ucDir = static_cast<std::uint8_t>(nDir);
    rec.ucRun = static_cast<std::uint8_t>(nRun);
    return PutRecord(rec);
}
