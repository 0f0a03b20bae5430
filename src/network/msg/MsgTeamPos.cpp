/*
 * Builds the step and jump records of a team and reads their fields back. Both Create forms take a
 * record from MakeRecord, set the fields of their own kind and store it with PutRecord. The member
 * readers share one clamped count.
 */
#include "network/msg/MsgTeamPos.h"
#include "network/msg/MsgRecordRead.h"

#include "network/NetworkHost.h"
#include "time/TimeSource.h"

#include <algorithm>

// Fills what both kinds have in common, the time and the hero's team, and returns it by value;
// nothing is sent or stored until the caller passes it to PutRecord.
SMsgTeamPos CMsgTeamPos::MakeRecord(int nKind) {
    auto rec = NewRecord<SMsgTeamPos>(_MSG_TEAMPOS);
    rec.ucKind = static_cast<std::uint8_t>(nKind);
    rec.dwTime = timeGetTime();
    // The record has room for a full team; the host writes no more.
    const int nAmount = std::clamp(NetworkHost().GetHeroTeam(rec.idMember, TEAMPOS_MAX_MEMBERS), 0,
                                   TEAMPOS_MAX_MEMBERS);
    // After the clamp the count is 0 to 5, so the cast to a byte loses nothing.
    rec.ucMembers = static_cast<std::uint8_t>(nAmount);
    return rec;
}

bool CMsgTeamPos::Create(int nDir, std::uint32_t dwValue) {
    SMsgTeamPos rec = MakeRecord(TEAMPOS_STEP);
    rec.ucDir = static_cast<std::uint8_t>(nDir);
    rec.dwValue = dwValue;
    return PutRecord(rec);
}

bool CMsgTeamPos::Create(int nX, int nY, std::uint32_t idMapDoc) {
    SMsgTeamPos rec = MakeRecord(TEAMPOS_JUMP);
    rec.dwValue = idMapDoc;
    rec.nX = nX;
    rec.nY = nY;
    return PutRecord(rec);
}

int CMsgTeamPos::GetKind() const {
    return GetReader().Get<std::uint8_t>(offsetof(SMsgTeamPos, ucKind));
}

std::uint32_t CMsgTeamPos::GetTime() const {
    return GetReader().Get<std::uint32_t>(offsetof(SMsgTeamPos, dwTime));
}

std::uint32_t CMsgTeamPos::GetValue() const {
    return GetReader().Get<std::uint32_t>(offsetof(SMsgTeamPos, dwValue));
}

int CMsgTeamPos::GetX() const {
    return GetReader().Get<std::int32_t>(offsetof(SMsgTeamPos, nX));
}

int CMsgTeamPos::GetY() const {
    return GetReader().Get<std::int32_t>(offsetof(SMsgTeamPos, nY));
}

int CMsgTeamPos::GetDir() const {
    return GetReader().Get<std::uint8_t>(offsetof(SMsgTeamPos, ucDir));
}

int CMsgTeamPos::GetMemberCount() const {
    // A received count of 9 gives 5, which keeps GetMemberId within the idMember slots.
    return std::min<int>(GetReader().Get<std::uint8_t>(offsetof(SMsgTeamPos, ucMembers)),
                         TEAMPOS_MAX_MEMBERS);
}

std::uint32_t CMsgTeamPos::GetMemberId(int nIndex) const {
    // Index 2 gives 28 + 2 * 4 = 36.
    const auto at = NetEntryAt(nIndex, GetMemberCount(), offsetof(SMsgTeamPos, idMember),
                               sizeof(std::uint32_t));
    return at ? GetReader().Get<std::uint32_t>(*at) : 0;
}
