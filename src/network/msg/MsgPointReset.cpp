/*
 * Checks and builds a point reset request, refusing role 0 and actions outside 1 to 8.
 */
#include "network/msg/MsgPointReset.h"

bool CMsgPointReset::Create(std::uint32_t idRole, int nAction, std::uint16_t usFlag,
                            const std::uint16_t* pPoints) {
    if (idRole == 0 || nAction < POINTRESET_HERO_ALLOC || nAction > POINTRESET_PHANTLING_DONE)
        return false;
    auto rec = NewRecord<SMsgPointReset>(_MSG_POINTRESET);
    rec.id = idRole;
    rec.usAction = static_cast<std::uint16_t>(nAction);
    rec.usFlag = usFlag;
    // A non-null array must hold seven values; the seventh is stored between the first and the
    // second.
    if (pPoints != nullptr) {
        rec.usPoint1 = pPoints[0];
        for (int i = 0; i < 5; ++i)
            rec.usPoint2to6[i] = pPoints[1 + i];
        rec.usPoint7 = pPoints[6];
    }
    return PutRecord(rec);
}
