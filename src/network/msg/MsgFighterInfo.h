#pragma once
// The records that keep the client's picture of the fighters current: the
// fighter entries (type 1048, 124 bytes each), the fighter attributes (1049;
// the client asks for them after a capture command), the statuses (1318) and
// the fighter tips (1319). Every count read is cut to the entries the record
// holds.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
// One fighter entry of the fighter record.
struct SFighterEntry {
    std::uint32_t id;
    std::uint32_t dwType;
    std::uint32_t dwLook;
    std::uint16_t usHair;
    std::uint8_t ucValueA;
    std::uint8_t ucLevel;
    std::uint16_t usLookEx;
    std::uint8_t ucGrade;
    std::uint8_t ucCamp;
    std::uint16_t usPlace;
    std::uint16_t usValueB;
    std::uint32_t dwGarment;
    std::uint32_t dwHelmet;
    std::uint32_t dwArmour;
    std::uint32_t dwViewPart;
    std::uint32_t dwLife;
    std::uint32_t dwGauge;
    std::uint32_t dwMaxLife;
    std::uint32_t dwFace;
    std::uint16_t ausEffect[8];
    std::uint8_t ucInactive;
    std::uint8_t ucPad[3];
    std::uint32_t idOwner;
    std::uint32_t dwMount;
    std::uint32_t dwCellX;
    std::uint32_t dwCellY;
    char szName[32];
};

struct SMsgBattleCardRequest {
    SNetMsgHeader head;
    std::uint16_t usSubType;
    std::uint8_t ucPad[2];
    std::uint32_t idFighter;
    std::uint8_t ucType;
    std::uint8_t ucPad2[3];
    std::uint32_t dwCount;
    std::uint32_t dwReserved;
    std::uint32_t dwValue;
};
#pragma pack(pop)
static_assert(sizeof(SFighterEntry) == 124);
static_assert(offsetof(SFighterEntry, usLookEx) == 16);
static_assert(offsetof(SFighterEntry, ucGrade) == 18);
static_assert(offsetof(SFighterEntry, usPlace) == 20);
static_assert(offsetof(SFighterEntry, dwGarment) == 24);
static_assert(offsetof(SFighterEntry, dwLife) == 40);
static_assert(offsetof(SFighterEntry, dwFace) == 52);
static_assert(offsetof(SFighterEntry, ausEffect) == 56);
static_assert(offsetof(SFighterEntry, ucInactive) == 72);
static_assert(offsetof(SFighterEntry, idOwner) == 76);
static_assert(offsetof(SFighterEntry, dwCellX) == 84);
static_assert(offsetof(SFighterEntry, szName) == 92);
static_assert(sizeof(SMsgBattleCardRequest) == 28);
static_assert(offsetof(SMsgBattleCardRequest, idFighter) == 8);
static_assert(offsetof(SMsgBattleCardRequest, dwCount) == 16);
static_assert(offsetof(SMsgBattleCardRequest, dwValue) == 24);

constexpr std::size_t FIGHTERINFO_ENTRIES = 8;
constexpr std::size_t BATTLECARD_PAIRS = 20;
constexpr std::size_t FIGHTERUPDATE_ENTRIES = 8;
constexpr std::size_t FIGHTERUPDATE_ENTRY_SIZE = 20;
constexpr std::size_t FIGHTERSTATE_PAIRS = 20;

class CMsgFighterInfo : public CNetMsg {
public:
    // The entry count, cut to the whole entries the record holds.
    int GetCount() const;
    // Entry i (0 <= i < GetCount()), its name always terminated.
    bool GetEntry(int i, SFighterEntry& out) const;
    // The record from offset 4, for the error line's dump.
    const void* GetBody() const { return m_bufMsg + NETMSG_HEADER_SIZE; }
    std::size_t GetBodySize() const {
        return GetSize() > NETMSG_HEADER_SIZE ? GetSize() - NETMSG_HEADER_SIZE : 0;
    }
};

// One kind and value of the attribute and tip records.
struct SFighterPair {
    std::int32_t nKind;
    std::int32_t nValue;
};

class CMsgBattleCard : public CNetMsg {
public:
    using CNetMsg::Create;
    // The request: sub-type, fighter id and value (sent as 0).
    bool Create(int nSubType, std::uint32_t idFighter, std::uint32_t dwValue);

    int GetSubType() const { return Get<std::uint16_t>(4); }
    std::uint32_t GetFighterId() const { return Get<std::uint32_t>(8); }
    int GetFighterType() const { return Get<std::uint8_t>(12); }
    // The pair count, cut to the pairs the record holds.
    int GetCount() const;
    SFighterPair GetPair(int i) const;
};

class CMsgBattleFighterUpdate : public CNetMsg {
public:
    int GetCount() const;
    // The entries (20 bytes each) and the bytes from their start to the
    // record's end.
    const void* GetEntries() const { return m_bufMsg + FIGHTERUPDATE_ENTRIES; }
    std::size_t GetEntriesSize() const {
        return GetSize() > FIGHTERUPDATE_ENTRIES ? GetSize() - FIGHTERUPDATE_ENTRIES : 0;
    }
};

class CMsgBattleFighterState : public CNetMsg {
public:
    std::uint32_t GetFighterId() const { return Get<std::uint32_t>(4); }
    int GetFighterType() const;
    int GetCount() const;
    SFighterPair GetPair(int i) const;
};
