/*
 * Builds warehouse requests and reads the item entries of the answers.
 */
#include "network/msg/MsgPackage.h"
#include "network/msg/MsgRecordRead.h"

bool CMsgPackage::Create(int nAction, int nKind, OBJID idDepot, OBJID idItem) {
    // The size is 16 + 24 = 40: the head and one entry, which is not filled here.
    auto head = NewRecord<SMsgPackageHead>(_MSG_PACKAGE,
                                           sizeof(SMsgPackageHead) + sizeof(SMsgPackageEntry));
    head.idDepot = idDepot;
    head.ucAction = static_cast<std::uint8_t>(nAction);
    head.ucKind = static_cast<std::uint8_t>(nKind);
    head.dwData = idItem;
    return PutRecord(head);
}

int CMsgPackage::GetEntryCount() const {
    const CNetRecordReader reader = GetReader();
    // The count is the low half of dwData, the same bytes GetItemId reads as an id, so the action
    // decides which applies.
    return CountNetEntries(reader, reader.Get<std::uint16_t>(offsetof(SMsgPackageHead, dwData)),
                           sizeof(SMsgPackageHead), sizeof(SMsgPackageEntry));
}

bool CMsgPackage::GetEntry(int nIndex, SMsgPackageEntry& out) const {
    const auto at =
        NetEntryAt(nIndex, GetEntryCount(), sizeof(SMsgPackageHead), sizeof(SMsgPackageEntry));
    return at && GetReader().Read(*at, out);
}
