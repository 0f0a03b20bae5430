/*
 * Builds a title record for a nonzero role id, setting the role, title and action.
 */
#include "network/msg/MsgTitle.h"

bool CMsgTitle::Create(std::uint32_t idRole, std::uint32_t dwTitle, std::uint16_t usAction) {
    Init();
    if (idRole == 0)
        return false;
    auto rec = NewRecord<SMsgTitle>(_MSG_TITLE);
    rec.idRole = idRole;
    rec.dwTitle = dwTitle;
    rec.usAction = usAction;
    return PutRecord(rec);
}
