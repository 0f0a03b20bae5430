/*
 * Serves both dialog records with the same code: the type, list offset and base size given to the
 * constructor decide how a record is laid out and read.
 */
#include "network/msg/MsgTaskDialog.h"

bool CMsgTaskDialogBase::Create(int nOption, const char* pszText, std::uint32_t dwValue,
                                int nAction) {
    auto rec = NewRecord<SMsgTaskDialogHead>(m_usType);
    rec.dwValue = dwValue;
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    rec.ucOption = static_cast<std::uint8_t>(nOption);
    return PutListRecord(rec, m_nListOffset, m_nBaseSize, [&](CNetStringList& list) {
        // A null text appends nothing yet counts as success, so the record is still built.
        return pszText == nullptr || list.Append(pszText);
    });
}

std::uint32_t CMsgTaskDialogBase::GetReward(int nIndex) const {
    if (m_nListOffset != LUATASK_LIST_OFFSET || nIndex < 0 || nIndex > 1)
        return 0;
    // Index 0 reads at 20 and index 1 at 20 + 4 = 24, just before the list at 28.
    return GetReader().Get<std::uint32_t>(TASKDIALOG_LIST_OFFSET +
                                          static_cast<std::size_t>(nIndex) * 4);
}

int CMsgTaskDialogBase::GetStringCount() const {
    return CountNetListStrings(GetReader(), m_nListOffset);
}

bool CMsgTaskDialogBase::GetString(int nIndex, char* out, std::size_t size) const {
    return ReadNetListString(GetReader(), m_nListOffset, nIndex, out, size);
}
