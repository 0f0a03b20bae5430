#include "network/msg/MsgPublishBoard.h"

#include "foundation/NetStringList.h"

#include <cstring>

namespace {
constexpr std::uint16_t PUBLISH_SIZE_FIXED = 15;
} // namespace

bool CMsgPublishBoard::Create(std::uint8_t ucAction, std::uint32_t dwValue, const char* pszText) {
    Init();
    SMsgPublishBoardHead rec{};
    rec.head.unMsgType = _MSG_PUBLISHBOARD;
    rec.ucAction = ucAction;
    rec.dwValue = dwValue;
    std::uint16_t size = PUBLISH_SIZE_FIXED;
    if (pszText != nullptr) {
        CNetStringList list;
        list.Bind(m_bufMsg + sizeof rec,
                  static_cast<std::uint32_t>(MAX_NETMSG_SIZE - PUBLISH_SIZE_FIXED));
        if (!list.Append(pszText)) {
            Init();
            return false;
        }
        size = static_cast<std::uint16_t>(PUBLISH_SIZE_FIXED + list.GetSize());
    }
    rec.head.unMsgSize = size;
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}
