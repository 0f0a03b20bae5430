#include "network/msg/MsgPackage.h"

bool CMsgPackage::Create(int nAction, int nKind, OBJID idDepot, OBJID idItem) {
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
    const std::size_t nFits =
        reader.Size() < sizeof(SMsgPackageHead)
            ? 0
            : (reader.Size() - sizeof(SMsgPackageHead)) / sizeof(SMsgPackageEntry);
    const std::size_t nSaid = reader.Get<std::uint16_t>(offsetof(SMsgPackageHead, dwData));
    return static_cast<int>(nSaid < nFits ? nSaid : nFits);
}

bool CMsgPackage::GetEntry(int nIndex, SMsgPackageEntry& out) const {
    if (nIndex < 0 || nIndex >= GetEntryCount())
        return false;
    return GetReader().Read(sizeof(SMsgPackageHead) + nIndex * sizeof(SMsgPackageEntry), out);
}
