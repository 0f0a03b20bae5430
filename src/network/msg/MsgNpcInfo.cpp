/*
 * Builds the placement request from a cell and a look, and reads the name out of a received
 * record.
 */
#include "network/msg/MsgNpcInfo.h"

#include "network/msg/MsgStringList.h"

bool CMsgNpcInfo::Create(int x, int y, std::uint32_t dwLook) {
    auto rec = NewRecord<SMsgNpcInfoPlace>(_MSG_NPCINFO);
    rec.usCellX = static_cast<std::uint16_t>(x);
    rec.usCellY = static_cast<std::uint16_t>(y);
    rec.dwLook = dwLook;
    return PutRecord(rec);
}

void CMsgNpcInfo::GetName(char* out, std::size_t size) const {
    // The name is the list's first string.
    ReadNetListString(GetReader(), NPCINFO_LIST_OFFSET, 0, out, size);
}
