#include "ui/main/DlgEquipView.h"

#include "role/Dummy.h"
#include "role/Hero.h"
#include "world/GamePlayerSet.h"

void CDlgEquipView::ShowTargetPlayer() {
    if (!IsWindowVisible())
        ShowDialog(5);
    const OBJID idPlayer = g_objHero.GetDummy(0).GetPlayerId();
    CPlayer* pPlayer =
        idPlayer != g_objHero.GetID() ? g_objPlayerSet.GetPlayer(idPlayer, 0) : nullptr;
    SetRoleId(pPlayer != nullptr ? pPlayer->GetID() : 0);
    RefreshEquipPictures();
}
