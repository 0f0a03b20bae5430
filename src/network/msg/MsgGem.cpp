#include "network/msg/MsgGem.h"

#include <cstring>

bool CMsgGem::Create(std::uint32_t idUser, std::uint32_t idItem, std::uint32_t idGem, int nPos,
                     std::uint16_t usAction) {
    Init();
    SMsgGem rec{};
    rec.head.unMsgSize = sizeof rec;
    rec.head.unMsgType = _MSG_GEM;
    rec.idUser = idUser;
    rec.idItem = idItem;
    rec.idGem = idGem;
    rec.usPos = static_cast<std::uint16_t>(nPos);
    rec.usAction = usAction;
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}
