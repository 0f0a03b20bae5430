/*
 * Builds the 36-byte action record in four ways, each handing it to PutRecord and returning that
 * call's answer. The two forms that name a role refuse id 0 and share MakeRecord, which stamps the
 * current time, before adding their own values; the echo starts from a received record instead.
 */
#include "network/msg/MsgAction.h"

#include "time/TimeSource.h"

namespace {

SMsgAction MakeRecord(OBJID idUser, int nPosX, int nPosY, int nDir, int nAction) {
    auto rec = CNetMsg::NewRecord<SMsgAction>(_MSG_ACTION);
    rec.dwTime = timeGetTime();
    rec.idUser = idUser;
    rec.usPosX = static_cast<std::uint16_t>(nPosX);
    rec.usPosY = static_cast<std::uint16_t>(nPosY);
    rec.usDir = static_cast<std::uint16_t>(nDir);
    rec.usAction = static_cast<std::uint16_t>(nAction);
    return rec;
}

} // namespace

bool CMsgAction::Create(OBJID idUser, int nPosX, int nPosY, int nDir, int nAction,
                        std::uint32_t dwData) {
    Init();
    if (idUser == 0)
        return false;
    SMsgAction rec = MakeRecord(idUser, nPosX, nPosY, nDir, nAction);
    rec.dwData = dwData;
    return PutRecord(rec);
}

bool CMsgAction::Create(OBJID idUser, int nPosX, int nPosY, int nDir, int nAction, int nTargetX,
                        int nTargetY, std::uint32_t dwTime, std::uint32_t dwParam2,
                        std::uint32_t dwParam) {
    Init();
    if (idUser == 0)
        return false;
    SMsgAction rec = MakeRecord(idUser, nPosX, nPosY, nDir, nAction);
    if (dwTime != 0)
        rec.dwTime = dwTime;
    // Each coordinate is cut to 16 bits before widening, so a negative x cannot spread ones into
    // the y half. Cell (300, 200) gives 200 * 65536 + 300 = 13107500.
    rec.dwData = static_cast<std::uint32_t>(static_cast<std::uint16_t>(nTargetX)) |
                 static_cast<std::uint32_t>(static_cast<std::uint16_t>(nTargetY)) << 16;
    rec.dwParam2 = dwParam2;
    rec.dwParam = dwParam;
    return PutRecord(rec);
}

bool CMsgAction::Create(int nAction) {
    auto rec = NewRecord<SMsgAction>(_MSG_ACTION);
    rec.dwTime = timeGetTime();
    rec.usAction = static_cast<std::uint16_t>(nAction);
    return PutRecord(rec);
}

bool CMsgAction::CreateEcho(const CMsgAction& received, int nTargetX, int nTargetY) {
    Init();
    SMsgAction rec = received.Info();
    // The size is set anew because the received record may differ in length from this layout, and
    // the socket refuses a size field unequal to the length.
    rec.unMsgSize = sizeof rec;
    rec.unMsgType = _MSG_ACTION;
    rec.dwData = static_cast<std::uint32_t>(static_cast<std::uint16_t>(nTargetX)) |
                 static_cast<std::uint32_t>(static_cast<std::uint16_t>(nTargetY)) << 16;
    return PutRecord(rec);
}
