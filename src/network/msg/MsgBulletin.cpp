#include "network/msg/MsgBulletin.h"

#include "foundation/NetStringList.h"
#include "network/msg/MsgStringList.h"

#include <cstring>

bool CMsgBulletin::Create(int nPage, int nAction, int nParam, const char* pszText) {
    Init();
    SMsgBulletinHead rec{};
    rec.head.unMsgType = _MSG_BULLETIN;
    rec.usPage = static_cast<std::uint16_t>(nPage);
    rec.usParam = static_cast<std::uint16_t>(nParam);
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    CNetStringList list;
    list.Bind(m_bufMsg + BULLETIN_LIST_OFFSET, BULLETIN_LIST_CAPACITY);
    if (pszText && !list.Append(pszText)) {
        Init();
        return false;
    }
    rec.head.unMsgSize = static_cast<std::uint16_t>(BULLETIN_LIST_OFFSET + list.GetSize());
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}

int CMsgBulletin::GetStringCount() const {
    return CountNetListStrings(GetReader(), BULLETIN_LIST_OFFSET);
}

bool CMsgBulletin::GetString(int nIndex, char* out, std::size_t size) const {
    return ReadNetListString(GetReader(), BULLETIN_LIST_OFFSET, nIndex, out, size);
}
