#include "network/msg/MsgBrew.h"
#include "network/msg/MsgStringList.h"

#include "foundation/NetStringList.h"

#include <cstdio>
#include <cstring>

namespace {
constexpr std::uint16_t BREW_SIZE_BARE = 20;
// With lines: the fixed part, three reserved bytes and the list.
constexpr std::uint16_t BREW_SIZE_FIXED = 19;
} // namespace

bool CMsgBrew::Create(int nAction, std::uint32_t id) {
    auto rec = NewRecord<SMsgBrewHead>(_MSG_BREW, BREW_SIZE_BARE);
    rec.usAction = static_cast<std::uint16_t>(nAction);
    rec.id = id;
    return PutRecord(rec);
}

bool CMsgBrew::Create(int nAction, std::uint32_t id, std::uint32_t idProduct,
                      const std::vector<std::uint32_t>& values,
                      const std::vector<std::uint32_t>& sources) {
    if (id == 0 || idProduct == 0 || values.size() != sources.size())
        return false;
    Init();
    SMsgBrewHead rec{};
    rec.head.unMsgType = _MSG_BREW;
    rec.usAction = static_cast<std::uint16_t>(nAction);
    rec.id = id;
    rec.dwValue = idProduct;
    CNetStringList list;
    list.Bind(m_bufMsg + sizeof rec, static_cast<std::uint32_t>(MAX_NETMSG_SIZE - BREW_SIZE_FIXED));
    for (std::size_t i = 0; i < values.size(); ++i) {
        char szPair[24];
        std::snprintf(szPair, sizeof szPair, "%u %u", values[i], sources[i]);
        if (!list.Append(szPair)) {
            Init();
            return false;
        }
    }
    rec.head.unMsgSize = static_cast<std::uint16_t>(BREW_SIZE_FIXED + list.GetSize());
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}

int CMsgBrew::GetStringCount() const {
    return CountNetListStrings(GetReader(), BREW_LIST_OFFSET);
}

bool CMsgBrew::GetString(int nIndex, char* out, std::size_t size) const {
    return ReadNetListString(GetReader(), BREW_LIST_OFFSET, nIndex, out, size);
}
