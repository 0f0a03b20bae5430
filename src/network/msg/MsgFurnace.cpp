#include "network/msg/MsgFurnace.h"
#include "network/msg/MsgStringList.h"

int CMsgFurnace::GetStringCount() const {
    return CountNetListStrings(GetReader(), FURNACE_LIST_OFFSET);
}

bool CMsgFurnace::GetString(int nIndex, char* out, std::size_t size) const {
    return ReadNetListString(GetReader(), FURNACE_LIST_OFFSET, nIndex, out, size);
}
