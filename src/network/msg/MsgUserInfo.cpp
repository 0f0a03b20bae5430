/*
 * Reads the hero's name from string 0 of the list.
 */
#include "network/msg/MsgUserInfo.h"

#include "network/msg/MsgStringList.h"

void CMsgUserInfo::GetName(char* out, std::size_t size) const {
    ReadNetListString(GetReader(), USERINFO_LIST_OFFSET, 0, out, size);
}
