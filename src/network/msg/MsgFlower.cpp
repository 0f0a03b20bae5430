#include "network/msg/MsgFlower.h"
#include "network/msg/MsgStringList.h"

#include <cstring>

bool CMsgFlower::Create(int nAction, std::uint32_t id, const char* pszText) {
    Init();
    SMsgFlowerHead head{};
    head.unMsgType = _MSG_FLOWER;
    head.usAction = static_cast<std::uint16_t>(nAction);
    head.idTarget = id;
    CNetStringList list;
    list.Bind(m_bufMsg + FLOWER_FIXED_SIZE, MAX_NETMSG_SIZE - FLOWER_FIXED_SIZE);
    std::uint16_t nSize = FLOWER_PLAIN_SIZE;
    if (pszText) {
        if (!list.Append(pszText)) {
            Init();
            return false;
        }
        nSize = static_cast<std::uint16_t>(FLOWER_PLAIN_SIZE + list.GetSize());
    }
    head.unMsgSize = nSize;
    std::memcpy(m_bufMsg, &head, sizeof head);
    return true;
}

int CMsgFlower::GetStringCount() const {
    return CountNetListStrings(GetReader(), FLOWER_FIXED_SIZE);
}

bool CMsgFlower::GetString(int nIndex, char* out, std::size_t size) const {
    return ReadNetListString(GetReader(), FLOWER_FIXED_SIZE, nIndex, out, size);
}
