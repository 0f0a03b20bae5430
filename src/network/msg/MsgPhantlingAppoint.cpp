/*
 * Builds the appointment requests directly in the message buffer and reads the entries of an
 * answer.
 */
#include "network/msg/MsgPhantlingAppoint.h"
#include "network/msg/MsgRecordRead.h"

#include <cstring>

bool CMsgPhantlingAppoint::CreatePage(int nAction, int nPage) {
    Init();
    const std::uint16_t size = APPOINT_REQUEST_SIZE;
    const std::uint16_t type = _MSG_PHANTLINGAPPOINT;
    // No record struct is used here, so size and type are written by hand.
    std::memcpy(m_bufMsg, &size, sizeof size);
    std::memcpy(m_bufMsg + 2, &type, sizeof type);
    m_bufMsg[4] = static_cast<char>(nAction);
    m_bufMsg[5] = static_cast<char>(nPage);
    return true;
}

bool CMsgPhantlingAppoint::CreatePosition(int nAction, std::uint32_t dwValue, int nPosition,
                                          int nPage) {
    // This has to come first, as it runs Init and writes the header that the value and position
    // are added to.
    CreatePage(nAction, nPage);
    const auto usPosition = static_cast<std::uint16_t>(nPosition);
    std::memcpy(m_bufMsg + 12, &dwValue, sizeof dwValue);
    std::memcpy(m_bufMsg + 16, &usPosition, sizeof usPosition);
    return true;
}

int CMsgPhantlingAppoint::GetEntryCount() const {
    return CountNetEntries(GetReader(), GetReader().Get<std::uint16_t>(8), APPOINT_FIXED,
                           APPOINT_ENTRY);
}

bool CMsgPhantlingAppoint::GetEntry(int nIndex, SAppointEntry& out) const {
    // The base is 0 because the offsets below already include the 20 fixed bytes: entry 1 gives
    // 52, and its first value is read at 52 + 20 = 72.
    const auto entry = NetEntryAt(nIndex, GetEntryCount(), 0, APPOINT_ENTRY);
    if (!entry)
        return false;
    const CNetRecordReader reader = GetReader();
    const std::size_t at = *entry;
    out = SAppointEntry{};
    out.dwValue20 = reader.Get<std::uint32_t>(at + 20);
    out.dwValue24 = reader.Get<std::uint32_t>(at + 24);
    out.usValue28 = reader.Get<std::uint16_t>(at + 28);
    out.dwValue32 = reader.Get<std::uint32_t>(at + 32);
    out.usValue36 = reader.Get<std::uint16_t>(at + 36);
    out.usValue38 = reader.Get<std::uint16_t>(at + 38);
    // The text may fill all 32 bytes; the 33rd byte of szName leaves room for the terminator.
    reader.ReadString(at + 40, 32, out.szName, sizeof out.szName);
    return true;
}
