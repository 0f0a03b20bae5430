#include "network/msg/MsgTrainingRole.h"
#include "network/msg/MsgStringList.h"

#include <cstring>

bool CMsgTrainingRole::Create(std::uint32_t idRole) {
    Init();
    if (idRole == 0)
        return false;
    SMsgTrainingRole rec{};
    rec.head.unMsgSize = TRAININGROLE_REQUEST_SIZE;
    rec.head.unMsgType = _MSG_TRAININGROLE;
    rec.idRole = idRole;
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}

bool CMsgTrainingRole::GetName(char* out, std::size_t size) const {
    return ReadNetListString(GetReader(), TRAININGROLE_LIST_OFFSET, 0, out, size);
}
