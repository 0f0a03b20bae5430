#include "network/msg/MsgBattleAction.h"

#include <algorithm>

int CMsgBattleEntryList::GetCount() const {
    const CNetRecordReader reader = GetReader();
    const std::size_t nGiven = reader.Get<std::uint16_t>(BATTLEGROUP_COUNT);
    const std::size_t nFit = reader.Size() > BATTLEGROUP_ENTRIES
                                 ? (reader.Size() - BATTLEGROUP_ENTRIES) / BATTLEGROUP_ENTRY_SIZE
                                 : 0;
    return static_cast<int>(std::min(nGiven, nFit));
}
