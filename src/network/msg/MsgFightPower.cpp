#include "network/msg/MsgFightPower.h"

#include "foundation/uicmd/UiCommand.h"
#include "role/Hero.h"

#include <cstring>

bool CMsgFightPower::Create(int nAction, std::uint32_t idItem, std::uint32_t dwValue) {
    Init();
    SMsgFightPower rec{};
    rec.head.unMsgSize = sizeof rec;
    rec.head.unMsgType = _MSG_FIGHTPOWER;
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    rec.idItem = idItem;
    rec.dwValue = dwValue;
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}

void CMsgFightPower::Process(void*) {
    SMsgFightPower rec{};
    if (!GetReader().ReadLayout(rec))
        return;
    switch (rec.ucAction) {
    case FIGHTPOWER_ITEM_EXTINFO:
        g_objHero.SetItemExtInfo(rec.idItem, rec.ucExtInfo);
        PostCmdToMainWnd(UICMD_EQUIP_POWER_CHANGED, 0);
        break;
    case FIGHTPOWER_ITEM_CHANGED: {
        PostCmdToMainWnd(UICMD_ALCHEMY_FUSION, 0);
        CMsgFightPower msg;
        if (msg.Create(FIGHTPOWER_ITEM_EXTINFO, rec.idItem, 0))
            msg.Send();
        break;
    }
    default:
        break;
    }
}

NETMSG_REGISTER(CMsgFightPower, _MSG_FIGHTPOWER, sizeof(SMsgFightPower))
