/*
 * Reads the notice's source text, the first string of its list.
 */
#include "network/msg/MsgStringNotice.h"

#include "network/msg/MsgStringList.h"

bool CMsgStringNotice::GetSource(char* out, std::size_t size) const {
    return ReadNetListString(GetReader(), STRINGNOTICE_LIST_OFFSET, 0, out, size);
}
