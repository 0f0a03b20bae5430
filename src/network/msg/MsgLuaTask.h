#pragma once
// The script dialog record (type 3001); built like the task dialog record
// (network/msg/MsgTaskDialog.h) with its string list at offset 28.
#include "network/msg/MsgTaskDialog.h"

class CMsgLuaTask : public CMsgTaskDialogBase {
public:
    CMsgLuaTask() : CMsgTaskDialogBase(_MSG_LUATASK, LUATASK_LIST_OFFSET, LUATASK_BASE_SIZE) {}
};
