/*
 * Stores the followed fighter as id and type and looks it up on each query, so no pointer dangles
 * once it leaves.
 */
#include "battle/CameraFollow.h"

#include "battle/Battle.h"
#include "battle/Fighter.h"

void CCameraFollow::GetFollowPos(int* pPos) {
    if (pPos == nullptr)
        return;
    // Zeroed first, so both the early return and the unused middle value give 0.
    pPos[0] = pPos[1] = pPos[2] = 0;
    CBattle* pBattle = PeekDefaultBattle();
    IFighterInfo* pInfo =
        pBattle != nullptr ? pBattle->GetFighterInfo(nFighterType, idFighter) : nullptr;
    if (pInfo == nullptr || pInfo->GetPos() == nullptr)
        return;
    pPos[0] = pInfo->GetPos()->x;
    pPos[2] = pInfo->GetPos()->y;
}

CCameraFollow* GetCameraFollow(IFighterInfo* pInfo) {
    // Lives as long as the program: a camera may still hold it.
    static CCameraFollow s_follow;
    if (pInfo != nullptr) {
        s_follow.idFighter = pInfo->GetID();
        s_follow.nFighterType = pInfo->GetType();
    }
    return &s_follow;
}
