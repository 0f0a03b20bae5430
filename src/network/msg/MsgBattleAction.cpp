/*
 * Writes the text action straight into the message buffer and reads back its first string, and
 * counts the entries of a group record.
 */
#include "network/msg/MsgBattleAction.h"
#include "network/msg/MsgRecordRead.h"

#include "foundation/NetStringList.h"
#include "network/msg/MsgStringList.h"

#include <cstring>

bool CMsgBattleActionText::Create(std::uint32_t dwParam, const char* pszText) {
    Init();
    CNetStringList list;
    list.Bind(m_bufMsg + BATTLEACTIONTEXT_LIST,
              static_cast<std::uint32_t>(MAX_NETMSG_SIZE - BATTLEACTIONTEXT_LIST));
    // The list writes directly into the buffer, so a refused text needs a second Init to drop what
    // was begun.
    if (!list.Append(pszText)) {
        Init();
        return false;
    }
    // The size is known only after the append: 12 plus the bytes the list takes.
    const auto nSize = static_cast<std::uint16_t>(BATTLEACTIONTEXT_LIST + list.GetSize());
    const std::uint16_t nType = _MSG_BATTLEACTIONTEXT;
    std::memcpy(m_bufMsg, &nSize, sizeof nSize);
    std::memcpy(m_bufMsg + 2, &nType, sizeof nType);
    std::memcpy(m_bufMsg + BATTLEACTIONTEXT_PARAM, &dwParam, sizeof dwParam);
    return true;
}

void CMsgBattleActionText::GetText(char* out, std::size_t size) const {
    ReadNetListString(GetReader(), BATTLEACTIONTEXT_LIST, 0, out, size);
}

int CMsgBattleEntryList::GetCount() const {
    const CNetRecordReader reader = GetReader();
    return CountNetEntries(reader, reader.Get<std::uint16_t>(BATTLEGROUP_COUNT),
                           BATTLEGROUP_ENTRIES, BATTLEGROUP_ENTRY_SIZE);
}
