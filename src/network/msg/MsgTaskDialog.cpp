#include "network/msg/MsgTaskDialog.h"
#include "network/msg/MsgStringList.h"

#include "foundation/NetStringList.h"

#include <cstring>

bool CMsgTaskDialogBase::Create(int nOption, const char* pszText, std::uint32_t dwValue,
                                int nAction) {
    Init();
    SMsgTaskDialogHead rec{};
    rec.head.unMsgType = m_usType;
    rec.dwValue = dwValue;
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    rec.ucOption = static_cast<std::uint8_t>(nOption);

    // The list runs to the end of the record buffer, less the byte the size
    // counts beyond it.
    const std::size_t nTail = m_nBaseSize - m_nListOffset;
    CNetStringList list;
    list.Bind(m_bufMsg + m_nListOffset,
              static_cast<std::uint32_t>(MAX_NETMSG_SIZE - m_nListOffset - nTail));
    if (pszText != nullptr && !list.Append(pszText)) {
        Init();
        return false;
    }
    rec.head.unMsgSize = static_cast<std::uint16_t>(m_nBaseSize + list.GetSize());
    std::memcpy(m_bufMsg, &rec, sizeof rec);
    return true;
}

std::uint32_t CMsgTaskDialogBase::GetReward(int nIndex) const {
    if (m_nListOffset != LUATASK_LIST_OFFSET || nIndex < 0 || nIndex > 1)
        return 0;
    return GetReader().Get<std::uint32_t>(TASKDIALOG_LIST_OFFSET +
                                          static_cast<std::size_t>(nIndex) * 4);
}

int CMsgTaskDialogBase::GetStringCount() const {
    return CountNetListStrings(GetReader(), m_nListOffset);
}

bool CMsgTaskDialogBase::GetString(int nIndex, char* out, std::size_t size) const {
    return ReadNetListString(GetReader(), m_nListOffset, nIndex, out, size);
}
