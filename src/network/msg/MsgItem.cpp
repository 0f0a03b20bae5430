/*
 * Builds item requests; the longer form reuses the common one and then changes two fields in
 * place.
 */
#include "network/msg/MsgItem.h"

#include "network/NetworkHost.h"
#include "time/TimeSource.h"

bool CMsgItem::Create(OBJID id, std::uint32_t dwData, int nAction) {
    auto rec = NewRecord<SMsgItem>(_MSG_ITEM);
    rec.id = id;
    rec.dwValue8 = 1;
    rec.dwValue12 = NetworkHost().GetHeroId();
    rec.dwData = dwData;
    rec.usAction = static_cast<std::uint16_t>(nAction);
    rec.dwCheck = timeGetTime();
    return PutRecord(rec);
}

bool CMsgItem::Create(OBJID id, std::uint32_t dwValue8, std::uint32_t dwValue12,
                      std::uint32_t dwData, int nAction) {
    if (!Create(id, dwData, nAction))
        return false;
    // Replaces the 1 and the hero's id that the common form stored; the action, data and build
    // time stay.
    return ChangeRecord<SMsgItem>([&](SMsgItem& rec) {
        rec.dwValue8 = dwValue8;
        rec.dwValue12 = dwValue12;
    });
}
