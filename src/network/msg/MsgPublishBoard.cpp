#include "network/msg/MsgPublishBoard.h"

#include "foundation/NetStringList.h"

#include <algorithm>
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

int CMsgPublishList::GetEntryCount() const {
    const int nCount = GetReader().Get<std::int16_t>(10);
    if (nCount <= 0)
        return 0;
    const std::size_t size = GetReader().Size();
    const std::size_t nFit = size > PUBLISHLIST_ENTRY_OFFSET
                                 ? (size - PUBLISHLIST_ENTRY_OFFSET) / PUBLISHLIST_ENTRY_SIZE
                                 : 0;
    return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(nCount), nFit));
}

bool CMsgPublishList::GetEntry(int nIndex, SPublishListEntry& out) const {
    out = SPublishListEntry{};
    if (nIndex < 0 || nIndex >= GetEntryCount())
        return false;
    const std::size_t at =
        PUBLISHLIST_ENTRY_OFFSET + static_cast<std::size_t>(nIndex) * PUBLISHLIST_ENTRY_SIZE;
    const CNetRecordReader& rd = GetReader();
    out.dwValueA = rd.Get<std::uint32_t>(at + offsetof(SPublishListEntry, dwValueA));
    out.dwValueC = rd.Get<std::uint32_t>(at + offsetof(SPublishListEntry, dwValueC));
    out.dwValueB = rd.Get<std::uint32_t>(at + offsetof(SPublishListEntry, dwValueB));
    out.dwValueD = rd.Get<std::uint32_t>(at + offsetof(SPublishListEntry, dwValueD));
    rd.ReadString(at + offsetof(SPublishListEntry, szText1), sizeof out.szText1, out.szText1,
                  sizeof out.szText1);
    rd.ReadString(at + offsetof(SPublishListEntry, szText2), sizeof out.szText2, out.szText2,
                  sizeof out.szText2);
    return true;
}
