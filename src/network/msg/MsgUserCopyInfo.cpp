/*
 * Reads the copied user's name, string 0 of the list.
 */
#include "network/msg/MsgUserCopyInfo.h"

#include "network/msg/MsgStringList.h"

void CMsgUserCopyInfo::GetName(char* out, std::size_t size) const {
    ReadNetListString(GetReader(), USERCOPY_LIST_OFFSET, 0, out, size);
}
