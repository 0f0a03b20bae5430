#include "network/msg/MsgTrainingGround.h"
#include "network/msg/MsgStringList.h"

int CMsgTrainingGround::GetStringCount() const {
    return CountNetListStrings(GetReader(), TRAININGGROUND_LIST_OFFSET);
}

bool CMsgTrainingGround::GetString(int nIndex, char* out, std::size_t size) const {
    return ReadNetListString(GetReader(), TRAININGGROUND_LIST_OFFSET, nIndex, out, size);
}
