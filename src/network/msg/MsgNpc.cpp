#include "network/msg/MsgNpc.h"

#include "role/Hero.h"
#include "world/GamePlayerSet.h"

#include <cstring>

namespace {

// Preview values that put an object on the map rather than a role in view.
bool IsMapObjectKind(int nValue) {
    return nValue == 25 || nValue == 26 || nValue == 102 || nValue == 103;
}
} // namespace

bool CMsgNpc::Create(int nEvent, std::uint32_t id, std::uint32_t dwData, int nValue) {
    Init();
    SMsgNpc rec{};
    rec.head.unMsgSize = sizeof(SMsgNpc);
    rec.head.unMsgType = _MSG_NPC;
    rec.id = id;
    rec.dwData = dwData;
    rec.usEvent = static_cast<std::uint16_t>(nEvent);
    rec.usValue = static_cast<std::uint16_t>(nValue);
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}

bool CMsgNpc::Create(int nEvent, std::uint32_t id, int x, int y, int nValue) {
    const std::uint32_t dwCell = static_cast<std::uint16_t>(x) |
                                 (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16);
    return Create(nEvent, id, dwCell, nValue);
}

void CMsgNpc::Process(void*) {
    const CNetRecordReader reader = GetReader();
    const auto id = reader.Get<std::uint32_t>(offsetof(SMsgNpc, id));
    const auto dwData = reader.Get<std::uint32_t>(offsetof(SMsgNpc, dwData));
    const int nEvent = reader.Get<std::uint16_t>(offsetof(SMsgNpc, usEvent));
    const int nValue = reader.Get<std::uint16_t>(offsetof(SMsgNpc, usValue));
    switch (nEvent) {
    case NPCEVENT_DELETE:
    case NPCEVENT_DELETE2:
        g_objPlayerSet.DelPlayer(id, 1);
        break;
    case NPCEVENT_PLACE_PREVIEW:
        g_objHero.SetPlacementPreview(static_cast<int>(dwData), IsMapObjectKind(nValue) ? 1 : 0);
        break;
    default:
        break;
    }
}

NETMSG_REGISTER(CMsgNpc, _MSG_NPC, sizeof(SMsgNpc))
