/*
 * Builds tracked-task requests for one id or several, and reads the entries of received ones. Both
 * builders store the head with PutRecord and then copy the ids into the buffer behind it. The
 * readers do not look at the action, so the caller must pick GetRecord or GetFlag to suit it.
 */
#include "network/msg/MsgTaskTrack.h"
#include "network/msg/MsgRecordRead.h"

#include <cstring>

namespace {
// A request's size: the fixed part, one task record's room, then the ids.
constexpr std::size_t TASKTRACK_REQUEST_SIZE = 28;
} // namespace

bool CMsgTaskTrack::Create(int nAction, std::uint32_t id) {
    // The size covers the 8-byte head and 20 bytes of entry room, of which the id fills the first
    // four.
    auto rec = NewRecord<SMsgTaskTrackHead>(_MSG_TASKTRACK, TASKTRACK_REQUEST_SIZE);
    rec.usAction = static_cast<std::uint16_t>(nAction);
    rec.usCount = 1;
    PutRecord(rec);
    std::memcpy(m_bufMsg + TASKTRACK_ENTRY_OFFSET, &id, sizeof id);
    return true;
}

bool CMsgTaskTrack::Create(int nAction, const std::vector<std::uint32_t>& ids) {
    const std::size_t size = TASKTRACK_REQUEST_SIZE + TASKTRACK_FLAG_SIZE * ids.size();
    // Tested before the size and count are narrowed to 16 bits. Three ids give 28 + 8 * 3 = 52
    // bytes, with the entries ending at 32.
    if (ids.empty() || size > MAX_NETMSG_SIZE)
        return false;
    auto rec = NewRecord<SMsgTaskTrackHead>(_MSG_TASKTRACK, static_cast<std::uint16_t>(size));
    rec.usAction = static_cast<std::uint16_t>(nAction);
    rec.usCount = static_cast<std::uint16_t>(ids.size());
    PutRecord(rec);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Value initialisation keeps the flag and the reserved bytes at 0.
        SMsgTaskTrackFlag entry{};
        entry.idTask = ids[i];
        std::memcpy(m_bufMsg + TASKTRACK_ENTRY_OFFSET + i * TASKTRACK_FLAG_SIZE, &entry,
                    sizeof entry);
    }
    return true;
}

int CMsgTaskTrack::GetEntryCount(std::size_t entrySize) const {
    const CNetRecordReader rec = GetReader();
    return CountNetEntries(rec, rec.Get<std::uint8_t>(6), TASKTRACK_ENTRY_OFFSET, entrySize);
}

bool CMsgTaskTrack::GetRecord(int nIndex, TaskRecord& out) const {
    const auto at = NetEntryAt(nIndex, GetEntryCount(TASKTRACK_RECORD_SIZE), TASKTRACK_ENTRY_OFFSET,
                               TASKTRACK_RECORD_SIZE);
    // The offset is tested first, so an index outside the entries leaves out untouched.
    return at && GetReader().ReadBytes(*at, out.data(), out.size());
}

bool CMsgTaskTrack::GetFlag(int nIndex, SMsgTaskTrackFlag& out) const {
    const auto at = NetEntryAt(nIndex, GetEntryCount(TASKTRACK_FLAG_SIZE), TASKTRACK_ENTRY_OFFSET,
                               TASKTRACK_FLAG_SIZE);
    return at && GetReader().Read(*at, out);
}
