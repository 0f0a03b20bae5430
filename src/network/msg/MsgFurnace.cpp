#include "network/msg/MsgFurnace.h"
#include "network/msg/MsgStringList.h"

#include "foundation/NetStringList.h"

#include <cstring>

bool CMsgFurnace::Create(int nAction, std::uint32_t dwValue,
                         const std::vector<std::string>& strings) {
    Init();
    SMsgFurnaceHead rec{};
    rec.head.unMsgType = _MSG_FURNACE;
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    rec.dwValue = dwValue;
    CNetStringList list;
    list.Bind(m_bufMsg + sizeof rec, static_cast<std::uint32_t>(MAX_NETMSG_SIZE - sizeof rec));
    for (const std::string& text : strings)
        if (!list.Append(text.c_str())) {
            Init();
            return false;
        }
    rec.head.unMsgSize =
        static_cast<std::uint16_t>(sizeof rec + static_cast<std::size_t>(list.GetSize()));
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}

int CMsgFurnace::GetStringCount() const {
    return CountNetListStrings(GetReader(), FURNACE_LIST_OFFSET);
}

bool CMsgFurnace::GetString(int nIndex, char* out, std::size_t size) const {
    return ReadNetListString(GetReader(), FURNACE_LIST_OFFSET, nIndex, out, size);
}
