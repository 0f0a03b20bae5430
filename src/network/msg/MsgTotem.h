#pragma once
// The legion's Phantling totem records from the server: the totem list
// (type 1309) and the totem's records (type 1310). The requests go out as
// legion actions.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>

constexpr std::size_t TOTEM_FIXED = 16;
constexpr std::size_t TOTEM_ENTRY = 24;
constexpr std::size_t TOTEMINFO_RECORD = 16;
constexpr std::size_t TOTEM_NAME_SIZE = 10;

struct STotemEntry {
    std::uint32_t dwValue[3] = {};
    std::uint16_t usValue = 0;
    char szName[TOTEM_NAME_SIZE + 1] = {};
};

class CMsgTotem : public CNetMsg {
public:
    std::uint32_t GetValue() const { return Get<std::uint32_t>(8); }
    // The count clamped to the entries inside the record.
    int GetEntryCount() const;
    bool GetEntry(int nIndex, STotemEntry& out) const;
};

class CMsgTotemInfo : public CNetMsg {
public:
    std::uint32_t GetTotal() const { return Get<std::uint32_t>(4); }
    std::uint32_t GetValue() const { return Get<std::uint32_t>(8); }
    int GetLevelValue() const { return Get<std::uint8_t>(14); }
    int GetRecordCount() const;
    bool GetRecord(int nIndex, std::array<std::uint8_t, TOTEMINFO_RECORD>& out) const;
};
