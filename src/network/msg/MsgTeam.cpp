/*
 * Builds team requests and reads the member list and the counters. A member entry is reached
 * through the clamped count, so a count larger than the record holds gives no access past its end.
 */
#include "network/msg/MsgTeam.h"
#include "network/msg/MsgRecordRead.h"

#include "network/NetworkHost.h"

bool CMsgTeam::Create(std::uint32_t idRole, int nAction) {
    auto rec = NewRecord<SMsgTeam>(_MSG_TEAM);
    rec.usAction = static_cast<std::uint16_t>(nAction);
    rec.idRole = idRole;
    return PutRecord(rec);
}

bool CMsgTeam::Create(int nAction, std::uint16_t usValue1, std::uint16_t usValue2) {
    // Has to come first, because ChangeRecord then edits the stored record in place to add the two
    // values.
    Create(NetworkHost().GetHeroId(), nAction);
    return ChangeRecord<SMsgTeam>([&](SMsgTeam& rec) {
        rec.usValue1 = usValue1;
        rec.usValue2 = usValue2;
    });
}

int CMsgTeamMember::GetEntryCount() const {
    const CNetRecordReader reader = GetReader();
    return CountNetEntries(reader, reader.Get<std::uint8_t>(offsetof(SMsgTeamMemberHead, ucAmount)),
                           sizeof(SMsgTeamMemberHead), sizeof(SMsgTeamMemberEntry));
}

bool CMsgTeamMember::GetEntry(int nIndex, SMsgTeamMemberEntry& out) const {
    const auto at = NetEntryAt(nIndex, GetEntryCount(), sizeof(SMsgTeamMemberHead),
                               sizeof(SMsgTeamMemberEntry));
    return at && ReadNetNamedEntry(GetReader(), *at, out);
}

std::int32_t CMsgTeamCounters::GetValue(int nIndex) const {
    if (nIndex < 0 || nIndex >= 3)
        return 0;
    // Index 2 reads at 4 + 2 * 4 = 12, the last value in the 16-byte record.
    return GetReader().Get<std::int32_t>(offsetof(SMsgTeamCounters, nValue) +
                                         nIndex * sizeof(std::int32_t));
}
