/*
 * Sorts role ids into kinds by number range, and starts, clears and ends the info record.
 * Construction leaves pPath null, so Reset must run before the path is used.
 */
#include "role/RoleInfo.h"

#include "time/TimeSource.h"

#include <algorithm>
#include <iterator>

int GetRoleKindById(OBJID id) {
    if (id >= 400001 && id <= 499999)
        return 1;
    if (id >= 500001 && id <= 599999)
        return 2;
    if (id >= 1 && id <= 99999)
        return 3;
    if (id >= 100001 && id <= 199999)
        return 4;
    if (id >= 700001 && id <= 799999)
        return 5;
    // No upper bound here, so the two fixed ids above the players also give 6.
    if (id >= PLAYER_ID_FIRST)
        return 6;
    // Ids between the ranges end here, such as 0, 400000 or 600000.
    return 0;
}

SRoleInfo::SRoleInfo() {
    // A new role may take its first command at once.
    dwLastCommand = timeGetTime() - 3000;
}

// pPath's deleter calls Release on the path instead of deleting it.
SRoleInfo::~SRoleInfo() = default;

void SRoleInfo::Reset() {
    const int keepMountOverride = nMountOverride;
    const OBJID keepOwner = idOwner;
    const DWORD keepLastCommand = dwLastCommand;

    id = 0;
    nLook = 0;
    usHair = 0;
    usHead = 0;
    nTransform = 0;
    nArmor = 0;
    nRWeapon = 0;
    nLWeapon = 0;
    nMount = 0;
    nArmet = 0;
    nExtraPart = 0;
    nDress = 0;
    std::fill(std::begin(szName), std::end(szName), '\0');
    nBaseSize = 0;
    nDir = 0;
    nScale = 0;
    posWorld = posScreen = posMoveFrom = posMoveTo = POINT{0, 0};
    nAction = 0;
    nFrame = 0;
    nFrameAmount = 0;
    dwActionBegin = 0;
    dwFrameInterval = 0;
    cmdProc = CCommand{};
    posTarget = POINT{0, 0};
    nLift = 0;
    nLiftTarget = 0;
    // Counts as a store, so a SCellRead taken before the reset is read again.
    SetCell(0, 0);

    nMountOverride = keepMountOverride;
    idOwner = keepOwner;
    dwLastCommand = keepLastCommand;

    if (!pPath)
        pPath.reset(PathCreateNew());
    else
        pPath->Clear();
}
