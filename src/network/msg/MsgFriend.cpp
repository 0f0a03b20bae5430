/*
 * Builds the friend request and reads received friend records into plain structs returned by
 * value.
 */
#include "network/msg/MsgFriend.h"

#include "foundation/GlobalFunc.h"

#include <cstddef>

namespace {

// Works for a layout that has szName and szText arrays. The raw copy must come first: done after
// the string reads, it would overwrite the terminated texts.
template <class Layout> Layout ReadTerminated(const CNetRecordReader& rec) {
    Layout out{};
    rec.ReadLayout(out);
    // Terminated without splitting a double-byte character.
    rec.ReadString(offsetof(Layout, szName), sizeof out.szName, out.szName, sizeof out.szName);
    rec.ReadString(offsetof(Layout, szText), sizeof out.szText, out.szText, sizeof out.szText);
    return out;
}

} // namespace

bool CMsgFriend::Create(int nAction, std::uint32_t idRole, const char* pszName) {
    auto rec = NewRecord<SMsgFriend>(_MSG_FRIEND);
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    rec.idRole = idRole;
    // The copy limit of 31 leaves the field's last byte for the terminator.
    if (pszName != nullptr && pszName[0] != '\0')
        CopyDbcsText(rec.szName, pszName, static_cast<int>(sizeof rec.szName - 1));
    return PutRecord(rec);
}

SMsgFriend CMsgFriend::GetRecord() const {
    return ReadTerminated<SMsgFriend>(GetReader());
}

SMsgFriendInfo CMsgFriendInfo::GetRecord() const {
    return ReadTerminated<SMsgFriendInfo>(GetReader());
}
