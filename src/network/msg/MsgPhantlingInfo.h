#pragma once
// The Phantling records from the server: the full description of one
// Phantling (type 1126) and the smaller records that keep parts of it
// current: growth (1204, both ways), flags (1308), ranking places (1174, both
// ways) and the Phantling window's request (1162, both ways). The observe
// record (1164) is network/msg/MsgObserve.h.
#include "network/NetMsg.h"
#include "network/msg/MsgStringList.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

// Where a described Phantling goes (action of type 1126).
enum : int {
    PHANTLINGINFO_OWN = 1,
    PHANTLINGINFO_TRADE = 2,
    PHANTLINGINFO_OWN_UPDATE = 3,
    PHANTLINGINFO_OBSERVED = 4,
    PHANTLINGINFO_GRAVE = 5,
    PHANTLINGINFO_BOOTH = 6,
    PHANTLINGINFO_OTHER_PET = 7,
    PHANTLINGINFO_BOOTH2 = 8,
    PHANTLINGINFO_CAGE = 9,
};
// State bytes of a description.
constexpr int PHANTLINGSTATE_AUCTION = 61;
constexpr int PHANTLINGSTATE_IGNORE = 202;

constexpr int PHANTLINGGROWTH_ANSWER = 2;
constexpr int PHANTLINGRANK_ONE = 0;
constexpr int PHANTLINGRANK_LIST = 1;

#pragma pack(push, 1)
struct SMsgPhantlingInfo {
    SNetMsgHeader head;
    std::uint16_t usAction;
    std::uint16_t usPad;
    std::uint32_t id;
    std::uint32_t idOwner;
    std::uint32_t idThird;
    std::uint32_t idType;
    std::uint16_t usLife;
    std::uint16_t usValue26;
    std::uint32_t dwValue28;
    std::uint16_t usBaseScore[2];
    std::uint32_t dwLevelLimit;
    std::uint8_t ucReserved40[4];
    std::uint32_t dwValue44;
    std::uint8_t ucLevel;
    std::uint8_t ucReserved49[7];
    std::uint64_t u64Exp;
    std::uint32_t dwInit[8];
    std::uint32_t dwPoints[6];
    std::uint32_t dwReserved120;
    std::uint32_t dwAgilityPoints;
    std::uint32_t dwValue128[4];
    std::uint32_t dwValue144;
    std::uint8_t ucReserved148[6];
    std::uint16_t usSlot[4];
    std::uint8_t ucReserved162[4];
    std::uint16_t usValue166;
    std::uint8_t ucReserved168;
    std::uint8_t ucValue169;
    std::uint16_t usValue170[3];
    std::uint8_t ucSlot2[8];
    std::uint8_t ucState;
    std::uint8_t ucReserved185;
    std::uint16_t usState2;
    std::uint32_t dwScoreSource;
    std::int32_t nValue192;
    std::uint32_t dwBattle[6];
    std::uint32_t dwReserved220;
    std::uint32_t dwBattle2[2];
};

struct SMsgPhantlingGrowth {
    SNetMsgHeader head;
    std::uint16_t usSubType;
    std::uint16_t usPad;
    std::uint32_t id;
    std::uint32_t dwReserved; // the answer's string list starts here
};

struct SMsgPhantlingFlags {
    SNetMsgHeader head;
    std::uint16_t usAmount;
    std::uint16_t usPad;
};

struct SMsgPhantlingRank {
    SNetMsgHeader head;
    std::uint8_t ucKind;
    std::uint8_t ucPad[3];
    std::uint32_t idPhantling;
    std::uint8_t ucAmount;
    std::uint8_t ucPad2[3];
    std::uint8_t ucPlaces[8]; // the first place; a list goes on past the fixed part
};

struct SMsgPhantlingRankPlace {
    std::uint8_t ucList;
    std::uint8_t ucPad[3];
    std::int32_t nPlace;
};

struct SMsgPhantlingQuery {
    SNetMsgHeader head;
    std::uint16_t usSubType;
    std::uint16_t usPad;
    std::uint32_t dwValue;
    std::uint32_t dwValue2;
};
#pragma pack(pop)
static_assert(sizeof(SMsgPhantlingInfo) == 232);
static_assert(offsetof(SMsgPhantlingInfo, id) == 8);
static_assert(offsetof(SMsgPhantlingInfo, idType) == 20);
static_assert(offsetof(SMsgPhantlingInfo, usLife) == 24);
static_assert(offsetof(SMsgPhantlingInfo, dwLevelLimit) == 36);
static_assert(offsetof(SMsgPhantlingInfo, dwValue44) == 44);
static_assert(offsetof(SMsgPhantlingInfo, ucLevel) == 48);
static_assert(offsetof(SMsgPhantlingInfo, u64Exp) == 56);
static_assert(offsetof(SMsgPhantlingInfo, dwInit) == 64);
static_assert(offsetof(SMsgPhantlingInfo, dwPoints) == 96);
static_assert(offsetof(SMsgPhantlingInfo, dwAgilityPoints) == 124);
static_assert(offsetof(SMsgPhantlingInfo, dwValue128) == 128);
static_assert(offsetof(SMsgPhantlingInfo, dwValue144) == 144);
static_assert(offsetof(SMsgPhantlingInfo, usSlot) == 154);
static_assert(offsetof(SMsgPhantlingInfo, usValue166) == 166);
static_assert(offsetof(SMsgPhantlingInfo, ucValue169) == 169);
static_assert(offsetof(SMsgPhantlingInfo, usValue170) == 170);
static_assert(offsetof(SMsgPhantlingInfo, ucSlot2) == 176);
static_assert(offsetof(SMsgPhantlingInfo, ucState) == 184);
static_assert(offsetof(SMsgPhantlingInfo, usState2) == 186);
static_assert(offsetof(SMsgPhantlingInfo, dwScoreSource) == 188);
static_assert(offsetof(SMsgPhantlingInfo, nValue192) == 192);
static_assert(offsetof(SMsgPhantlingInfo, dwBattle) == 196);
static_assert(offsetof(SMsgPhantlingInfo, dwBattle2) == 224);
static_assert(sizeof(SMsgPhantlingGrowth) == 16);
static_assert(offsetof(SMsgPhantlingGrowth, id) == 8);
static_assert(sizeof(SMsgPhantlingFlags) == 8);
static_assert(sizeof(SMsgPhantlingRank) == 24);
static_assert(offsetof(SMsgPhantlingRank, idPhantling) == 8);
static_assert(offsetof(SMsgPhantlingRank, ucAmount) == 12);
static_assert(offsetof(SMsgPhantlingRank, ucPlaces) == 16);
static_assert(sizeof(SMsgPhantlingRankPlace) == 8);
static_assert(sizeof(SMsgPhantlingQuery) == 16);

// The string list of a description: the name, then the second name.
constexpr std::size_t PHANTLINGINFO_STRINGS = sizeof(SMsgPhantlingInfo);
// The growth answer's string list.
constexpr std::size_t PHANTLINGGROWTH_STRINGS = 12;

class CMsgPhantlingInfo : public CNetMsg {
public:
    // The fixed part (the factory made sure it is all there).
    SMsgPhantlingInfo Info() const;
    // String 0 the name, 1 the second name; empty when missing.
    void GetName(int nIndex, char* out, std::size_t outSize) const;
};

class CMsgPhantlingGrowth : public CNetListMsgAt<PHANTLINGGROWTH_STRINGS> {
public:
    using CNetMsg::Create;
    // False for id 0.
    bool Create(int nSubType, std::uint32_t id);
    int GetSubType() const { return Get<std::uint16_t>(offsetof(SMsgPhantlingGrowth, usSubType)); }
};

class CMsgPhantlingFlags : public CNetMsg {
public:
    // The id count, clamped to the ids inside the record.
    int GetAmount() const;
    std::uint32_t GetId(int nIndex) const;
};

class CMsgPhantlingRank : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create(int nKind, std::uint32_t idPhantling);
    int GetKind() const { return Get<std::uint8_t>(offsetof(SMsgPhantlingRank, ucKind)); }
    std::uint32_t GetPhantlingId() const {
        return Get<std::uint32_t>(offsetof(SMsgPhantlingRank, idPhantling));
    }
    // Kind 0: one place; kind 1: the count byte clamped to the places inside
    // the record.
    int GetPlaceCount() const;
    bool GetPlace(int nIndex, SMsgPhantlingRankPlace& out) const;
};

class CMsgPhantlingQuery : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create(int nSubType, std::uint32_t dwValue, std::uint32_t dwValue2);
    int GetSubType() const { return Get<std::uint16_t>(offsetof(SMsgPhantlingQuery, usSubType)); }
};
