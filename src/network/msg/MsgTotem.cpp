/*
 * Reads the entries of two totem records, both of which start them at TOTEM_FIXED. The received
 * count goes through CountNetEntries, and NetEntryAt turns an index into an offset.
 */
#include "network/msg/MsgTotem.h"
#include "network/msg/MsgRecordRead.h"

int CMsgTotem::GetEntryCount() const {
    return CountNetEntries(GetReader(), GetReader().Get<std::uint16_t>(14), TOTEM_FIXED,
                           TOTEM_ENTRY);
}

bool CMsgTotem::GetEntry(int nIndex, STotemEntry& out) const {
    const auto at = NetEntryAt(nIndex, GetEntryCount(), TOTEM_FIXED, TOTEM_ENTRY);
    if (!at)
        return false;
    const CNetRecordReader reader = GetReader();
    out = STotemEntry{};
    // The values lie at 0, 4 and 8 within the entry, followed by the 16-bit value at 12 and the
    // name at 14.
    for (int i = 0; i < 3; ++i)
        out.dwValue[i] = reader.Get<std::uint32_t>(*at + 4u * i);
    out.usValue = reader.Get<std::uint16_t>(*at + 12);
    reader.ReadString(*at + 14, TOTEM_NAME_SIZE, out.szName, sizeof out.szName);
    return true;
}

int CMsgTotemInfo::GetRecordCount() const {
    return CountNetEntries(GetReader(), GetReader().Get<std::uint16_t>(12), TOTEM_FIXED,
                           TOTEMINFO_RECORD);
}

bool CMsgTotemInfo::GetRecord(int nIndex, std::array<std::uint8_t, TOTEMINFO_RECORD>& out) const {
    const auto at = NetEntryAt(nIndex, GetRecordCount(), TOTEM_FIXED, TOTEMINFO_RECORD);
    // Hands out the record's raw bytes without interpreting them.
    return at && GetReader().ReadBytes(*at, out.data(), out.size());
}
