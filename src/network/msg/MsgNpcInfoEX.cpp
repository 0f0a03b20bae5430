/*
 * Reads the name as the first string of the list.
 */
#include "network/msg/MsgNpcInfoEX.h"

#include "network/msg/MsgStringList.h"

void CMsgNpcInfoEX::GetName(char* out, std::size_t size) const {
    ReadNetListString(GetReader(), NPCINFOEX_LIST_OFFSET, 0, out, size);
}
