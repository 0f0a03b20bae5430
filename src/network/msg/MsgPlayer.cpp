/*
 * Reads the name and the bounded list of team ids from a received player record.
 */
#include "network/msg/MsgPlayer.h"
#include "network/msg/MsgRecordRead.h"

#include "network/msg/MsgStringList.h"

#include <algorithm>

void CMsgPlayer::GetName(char* out, std::size_t size) const {
    ReadNetListString(GetReader(), PLAYER_LIST_OFFSET, 0, out, size);
}

int CMsgPlayer::GetTeamIdAmount() const {
    const CNetRecordReader reader = GetReader();
    int n = std::min<int>(Get<std::uint8_t>(PlayerInfo::TEAM_COUNT), PLAYER_MAX_TEAM_IDS);
    // Drops ids until the rest fit: a count of 5 in a record ending at 132 leaves 3.
    while (n > 0 && !reader.Has(PlayerInfo::TEAM_IDS, static_cast<std::size_t>(n) * 4))
        --n;
    return n;
}

std::uint32_t CMsgPlayer::GetTeamId(int nIndex) const {
    const auto at = NetEntryAt(nIndex, GetTeamIdAmount(), PlayerInfo::TEAM_IDS, 4);
    return at ? Get<std::uint32_t>(*at) : 0;
}
