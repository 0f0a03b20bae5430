/*
 * Sorts fight power records by action: item details and qi values are stored in the hero, the two
 * power values go straight to the window. A changed item only triggers a request for its details,
 * whose answer uses the action that stores them.
 */
#include "foundation/GlobalFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"

void HandleFightPower(const CMsgFightPower& msg) {
    switch (msg.GetAction()) {
    case FIGHTPOWER_ITEM_EXTINFO:
        g_objHero.SetItemExtInfo(msg.GetItemId(), msg.GetExtInfo());
        PostCmdToMainWnd(UICMD_EQUIP_POWER_CHANGED, 0);
        break;
    case FIGHTPOWER_ITEM_CHANGED: {
        PostCmdToMainWnd(UICMD_ALCHEMY_FUSION, 0);
        CMsgFightPower ask;
        if (ask.Create(FIGHTPOWER_ITEM_EXTINFO, msg.GetItemId(), 0))
            ask.Send();
        break;
    }
    case FIGHTPOWER_VALUE_A:
    case FIGHTPOWER_VALUE_B:
        PostCmdToMainWnd(msg.GetAction() == FIGHTPOWER_VALUE_A ? UICMD_HERO_POWER_VALUE_A
                                                               : UICMD_HERO_POWER_VALUE_B,
                         static_cast<int>(msg.GetValue()));
        break;
    case FIGHTPOWER_QI_STATUS:
        // For this action the item id field carries the first qi value and no item.
        g_objHero.SetQiValues(static_cast<int>(msg.GetItemId()), msg.GetExtInfo(),
                              static_cast<int>(msg.GetValue()));
        PostCmdToMainWnd(UICMD_ALCHEMY_REFRESH, 0);
        break;
    default:
        break;
    }
}
