#include "network/msg/MsgBattleInvite.h"

#include "role/Hero.h"
#include "role/HeroBattle.h"

#include <cstring>

bool CMsgBattleInvite::Create(int nKind, std::uint32_t dwValue, std::uint32_t idSender,
                              std::uint32_t idOther) {
    Init();
    SMsgBattleInvite rec{};
    rec.head.unMsgSize = sizeof rec;
    rec.head.unMsgType = _MSG_BATTLEINVITE;
    rec.ucKind = static_cast<std::uint8_t>(nKind);
    rec.dwValue = dwValue;
    rec.idSender = idSender;
    rec.idOther = idOther;
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}

void CMsgBattleInvite::Process(void*) {
    SMsgBattleInvite rec{};
    if (!GetReader().ReadLayout(rec))
        return;
    if (rec.ucKind == BATTLEINVITE_CHALLENGE)
        g_objHero.GetHeroBattle().OnInvite(static_cast<int>(rec.dwValue), rec.idOther);
}

NETMSG_REGISTER(CMsgBattleInvite, _MSG_BATTLEINVITE, sizeof(SMsgBattleInvite))
