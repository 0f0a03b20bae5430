#pragma once
// The object the battle camera follows when a camera command names a
// fighter: it reports that fighter's current place, or the origin once the
// fighter has left the battle. The battle keeps exactly one.
#include "battle/PlaybackTypes.h"
#include "tessary/ITessary.h"

class IFighterInfo;

class CCameraFollow : public ITessaryFollowObj {
public:
    // (x, 0, y) of the followed fighter's world position; (0, 0, 0) without it.
    void GetFollowPos(int* pPos) override;

    OBJID idFighter = 0;
    std::int32_t nFighterType = 0;
};

// The one instance; pointed at the fighter of pInfo when one is given.
CCameraFollow* GetCameraFollow(IFighterInfo* pInfo = nullptr);
