/*
 * Builds the cage requests and reads the answers, both over one layout whose entries start at 20.
 * A page request is an ordinary request with one byte patched in afterwards.
 */
#include "network/msg/MsgCaptureCage.h"
#include "network/msg/MsgRecordRead.h"

bool CMsgCaptureCage::Create(int nAction, std::uint32_t dwValue) {
    auto rec = NewRecord<SMsgCaptureCage>(_MSG_CAPTURECAGE, CAPTURECAGE_REQUEST_SIZE);
    rec.ucAction = static_cast<std::uint8_t>(nAction);
    rec.dwValue = dwValue;
    return PutRecord(rec);
}

bool CMsgCaptureCage::CreatePage(int nAction, int nPage) {
    Create(nAction, 0);
    // Create has to run first, since this writes into the buffer it built.
    m_bufMsg[offsetof(SMsgCaptureCage, ucPage)] = static_cast<char>(nPage);
    return true;
}

bool CMsgCaptureCage::IsRemoved() const {
    return GetReader().Get<std::uint8_t>(offsetof(SMsgCaptureCage, ucRemoved)) == 1;
}

int CMsgCaptureCage::GetEntryCount() const {
    const CNetRecordReader reader = GetReader();
    return CountNetEntries(reader, reader.Get<std::uint16_t>(offsetof(SMsgCaptureCage, usAmount)),
                           CAPTURECAGE_FIXED, sizeof(SMsgCaptureCageEntry));
}

bool CMsgCaptureCage::GetEntry(int nIndex, SMsgCaptureCageEntry& out) const {
    // A negative index must stop here: -1 would wrap to offset 20 - 16 = 4 and read the head's
    // fields as an entry.
    if (nIndex < 0)
        return false;
    // The pending entry's answer carries one entry without a count.
    const CNetRecordReader reader = GetReader();
    return reader.Read(CAPTURECAGE_FIXED + nIndex * sizeof(SMsgCaptureCageEntry), out);
}
