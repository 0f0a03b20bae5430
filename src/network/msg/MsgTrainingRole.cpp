/*
 * Builds the request for a role's look and reads the name from the answer.
 */
#include "network/msg/MsgTrainingRole.h"
#include "network/msg/MsgStringList.h"

bool CMsgTrainingRole::Create(std::uint32_t idRole) {
    Init();
    if (idRole == 0)
        return false;
    // One byte more than the 51-byte struct, for the empty list.
    auto rec = NewRecord<SMsgTrainingRole>(_MSG_TRAININGROLE, TRAININGROLE_REQUEST_SIZE);
    rec.idRole = idRole;
    return PutRecord(rec);
}

bool CMsgTrainingRole::GetName(char* out, std::size_t size) const {
    return ReadNetListString(GetReader(), TRAININGROLE_LIST_OFFSET, 0, out, size);
}
