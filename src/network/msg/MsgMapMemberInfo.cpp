/*
 * Writes the one-entry name request and reads the entries of an answer. The count in the head is
 * only a claim, so GetEntryCount limits it to what the record holds, and GetEntry checks its index
 * against that limited count.
 */
#include "network/msg/MsgMapMemberInfo.h"
#include "network/msg/MsgRecordRead.h"

#include <cstring>

bool CMsgMapMemberInfo::Create(int nKind, std::uint32_t idRole) {
    // The size given covers the head and one entry, 8 + 40 = 48 bytes, although the local record
    // is the head alone.
    auto head = NewRecord<SMsgMapMemberInfoHead>(
        _MSG_MAPMEMBERINFO, sizeof(SMsgMapMemberInfoHead) + sizeof(SMapMemberInfoEntry));
    head.ucKind = static_cast<std::uint8_t>(nKind);
    head.ucCount = 1;
    PutRecord(head);
    // The id lands at offset 8, directly behind the head, where an entry's id field lies.
    std::memcpy(m_bufMsg + sizeof head, &idRole, sizeof idRole);
    return true;
}

int CMsgMapMemberInfo::GetEntryCount() const {
    const CNetRecordReader reader = GetReader();
    return CountNetEntries(reader,
                           reader.Get<std::uint8_t>(offsetof(SMsgMapMemberInfoHead, ucCount)),
                           sizeof(SMsgMapMemberInfoHead), sizeof(SMapMemberInfoEntry));
}

// A head claiming 3 entries in a 48-byte record has room for one, so the result is true.
bool CMsgMapMemberInfo::IsCountCut() const {
    return GetReader().Get<std::uint8_t>(offsetof(SMsgMapMemberInfoHead, ucCount)) >
           GetEntryCount();
}

// A bad index leaves id and pszName untouched; with a good one, id is set even if reading the name
// then fails.
bool CMsgMapMemberInfo::GetEntry(int nIndex, std::uint32_t& id, char* pszName,
                                 std::size_t nSize) const {
    const auto at = NetEntryAt(nIndex, GetEntryCount(), sizeof(SMsgMapMemberInfoHead),
                               sizeof(SMapMemberInfoEntry));
    if (!at)
        return false;
    const CNetRecordReader reader = GetReader();
    id = reader.Get<std::uint32_t>(*at);
    return reader.ReadString(*at + offsetof(SMapMemberInfoEntry, szName), MAPMEMBERINFO_NAME_SIZE,
                             pszName, nSize);
}
