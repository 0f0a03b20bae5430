#include "network/msg/MsgName.h"
#include "network/msg/MsgStringList.h"

#include "foundation/NetStringList.h"

#include <cstring>

namespace {
// Size of a request without a text.
constexpr std::uint16_t NAME_SIZE_BARE = 16;
constexpr std::uint16_t NAME_SIZE_FIXED = 15;
} // namespace

bool CMsgName::Create(std::uint8_t ucAction, const char* pszText, std::uint32_t idTarget) {
    Init();
    SMsgNameHead rec{};
    rec.head.unMsgType = _MSG_NAME;
    rec.idTarget = idTarget;
    rec.ucAction = ucAction;
    std::uint16_t size = NAME_SIZE_BARE;
    if (pszText != nullptr) {
        CNetStringList list;
        list.Bind(m_bufMsg + sizeof rec,
                  static_cast<std::uint32_t>(MAX_NETMSG_SIZE - NAME_SIZE_FIXED));
        if (!list.Append(pszText)) {
            Init();
            return false;
        }
        size = static_cast<std::uint16_t>(NAME_SIZE_FIXED + list.GetSize());
    }
    rec.head.unMsgSize = size;
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}

int CMsgName::GetStringCount() const {
    return CountNetListStrings(GetReader(), NAME_LIST_OFFSET);
}

bool CMsgName::GetString(int nIndex, char* out, std::size_t size) const {
    return ReadNetListString(GetReader(), NAME_LIST_OFFSET, nIndex, out, size);
}
