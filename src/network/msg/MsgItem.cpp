#include "network/msg/MsgItem.h"

#include "network/NetworkHost.h"
#include "time/TimeSource.h"

#include <cstring>

bool CMsgItem::Create(OBJID id, std::uint32_t dwData, int nAction) {
    Init();
    SMsgItem rec{};
    rec.unMsgSize = sizeof rec;
    rec.unMsgType = _MSG_ITEM;
    rec.id = id;
    rec.dwValue8 = 1;
    rec.dwValue12 = NetworkHost().GetHeroId();
    rec.dwData = dwData;
    rec.usAction = static_cast<std::uint16_t>(nAction);
    rec.dwCheck = timeGetTime();
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}

bool CMsgItem::Create(OBJID id, std::uint32_t dwValue8, std::uint32_t dwValue12,
                      std::uint32_t dwData, int nAction) {
    if (!Create(id, dwData, nAction))
        return false;
    SMsgItem rec{};
    std::memcpy(&rec, m_bufMsg, sizeof rec);
    rec.dwValue8 = dwValue8;
    rec.dwValue12 = dwValue12;
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}
