/*
 * Reads the called Phantling's name as string 0 of the list at 32.
 */
#include "network/msg/MsgCallPhantlingInfo.h"

#include "network/msg/MsgStringList.h"

void CMsgCallPhantlingInfo::GetName(char* out, std::size_t size) const {
    ReadNetListString(GetReader(), CALLPHANTLING_LIST_OFFSET, 0, out, size);
}
