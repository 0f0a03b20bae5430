#pragma once
// The Phantling appointment record (type 2077, 76 bytes from the client):
// position holders, position texts and the answers to appointments.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int APPOINTACT_HOLDERS = 1;
constexpr int APPOINTACT_TEXTS = 2;
constexpr int APPOINTACT_APPOINTED = 4;
constexpr int APPOINTACT_5 = 5;
constexpr std::uint16_t APPOINT_REQUEST_SIZE = 76;
constexpr std::size_t APPOINT_FIXED = 20;
constexpr std::size_t APPOINT_ENTRY = 52;

struct SAppointEntry {
    std::uint32_t dwValue20 = 0;
    std::uint32_t dwValue24 = 0;
    std::uint16_t usValue28 = 0;
    std::uint32_t dwValue32 = 0;
    std::uint16_t usValue36 = 0;
    std::uint16_t usValue38 = 0;
    char szName[33] = {};
};

class CMsgPhantlingAppoint : public CNetMsg {
public:
    using CNetMsg::Create;
    bool CreatePage(int nAction, int nPage);
    bool CreatePosition(int nAction, std::uint32_t dwValue, int nPosition, int nPage = 0);
    int GetAction() const { return Get<std::uint8_t>(4); }
    int GetPage() const { return Get<std::uint8_t>(5); }
    int GetPageCount() const { return Get<std::uint16_t>(6); }
    std::uint32_t GetValue() const { return Get<std::uint32_t>(12); }
    int GetPosition() const { return Get<std::uint16_t>(16); }
    // The entry count at 8, clamped to the entries inside the record.
    int GetEntryCount() const;
    bool GetEntry(int nIndex, SAppointEntry& out) const;
};
