#include "network/msg/MsgSyndicate.h"
#include "network/msg/MsgStringList.h"

#include "foundation/NetStringList.h"

#include <cstring>

namespace {
// A record's size is its fixed part, seven reserved bytes and the list.
constexpr std::uint16_t SYNDICATE_SIZE_FIXED = 31;
} // namespace

bool CMsgSyndicate::Create(std::uint16_t usAction, std::uint32_t id, const char* pszText) {
    Init();
    SMsgSyndicateHead rec{};
    rec.head.unMsgType = _MSG_SYNDICATE;
    rec.usAction = usAction;
    rec.id = id;
    CNetStringList list;
    list.Bind(m_bufMsg + sizeof rec,
              static_cast<std::uint32_t>(MAX_NETMSG_SIZE - SYNDICATE_SIZE_FIXED));
    if (pszText != nullptr && pszText[0] != '\0' && !list.Append(pszText)) {
        Init();
        return false;
    }
    rec.head.unMsgSize = static_cast<std::uint16_t>(SYNDICATE_SIZE_FIXED + list.GetSize());
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}

bool CMsgSyndicate::Create(std::uint16_t usAction, std::uint32_t id) {
    return Create(usAction, id, nullptr);
}

bool CMsgSyndicate::Create(std::uint16_t usAction, std::uint32_t id, std::uint16_t usValue) {
    if (!Create(usAction, id, nullptr))
        return false;
    std::memcpy(m_bufMsg + offsetof(SMsgSyndicateHead, usValue), &usValue, sizeof usValue);
    return true;
}

int CMsgSyndicate::GetStringCount() const {
    return CountNetListStrings(GetReader(), SYNDICATE_LIST_OFFSET);
}

bool CMsgSyndicate::GetString(int nIndex, char* out, std::size_t size) const {
    return ReadNetListString(GetReader(), SYNDICATE_LIST_OFFSET, nIndex, out, size);
}

SMsgSynInfo CMsgSynInfo::GetInfo() const {
    SMsgSynInfo info{};
    GetReader().ReadLayout(info);
    return info;
}

void CMsgSynInfo::GetLeaderName(char* out, std::size_t size) const {
    GetReader().ReadString(offsetof(SMsgSynInfo, szLeader), 32, out, size);
}

void CMsgSynInfo::GetSecondName(char* out, std::size_t size) const {
    GetReader().ReadString(offsetof(SMsgSynInfo, szName2), 32, out, size);
}
