#pragma once
// The item record (type 1009): one operation on an item of the hero by an
// action code. The hero's ten-second ping (action 27) travels in it too.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

using OBJID = std::uint32_t;

constexpr int ITEMACT_PING = 27;
// The actions the server sends back (what each does: handling/HandleItem.cpp).
constexpr int ITEMACT_DROP = 3;
constexpr int ITEMACT_USE = 4;
constexpr int ITEMACT_EQUIP = 5;
constexpr int ITEMACT_UNEQUIP = 6;
constexpr int ITEMACT_MERGE = 8;
constexpr int ITEMACT_DEPOT_MONEY = 9;
constexpr int ITEMACT_DEPOT_MONEY_IN = 10;
constexpr int ITEMACT_DEPOT_MONEY_OUT = 11;
constexpr int ITEMACT_DURABILITY = 17;
constexpr int ITEMACT_EQUIP_GONE = 18;
constexpr int ITEMACT_BOOTH_ADD = 22;
constexpr int ITEMACT_BOOTH_DEL = 23;
constexpr int ITEMACT_BOOTH_VIEW_DEL = 24;
constexpr int ITEMACT_SET_DURABILITY = 25;
constexpr int ITEMACT_MARRY_EFFECT = 26;
constexpr int ITEMACT_KO_COUNT = 28;
constexpr int ITEMACT_BOOTH_ADD2 = 29;
constexpr int ITEMACT_TO_LIST2 = 50;
// The hero's weapon in hand: the slot in the data.
constexpr int ITEMACT_WEAPON_SLOT = 61;
constexpr int ITEMACT_FROM_LIST2 = 51;
constexpr int ITEMACT_REFRESH = 52;
constexpr int ITEMACT_REPAIR = 58;
constexpr int ITEMACT_MODIFY = 59;
constexpr int ITEMACT_WEAPON_SET = 61;

#pragma pack(push, 1)
struct SMsgItem {
    std::uint16_t unMsgSize;
    std::uint16_t unMsgType;
    std::uint32_t id;
    std::uint32_t dwValue8;
    std::uint32_t dwValue12;
    std::uint32_t dwData;
    std::uint32_t dwDataHigh;
    std::uint16_t usAction;
    std::uint16_t usReserved;
    std::uint32_t dwCheck;
};
#pragma pack(pop)
static_assert(sizeof(SMsgItem) == 32);
static_assert(offsetof(SMsgItem, id) == 4);
static_assert(offsetof(SMsgItem, dwValue8) == 8);
static_assert(offsetof(SMsgItem, dwValue12) == 12);
static_assert(offsetof(SMsgItem, dwData) == 16);
static_assert(offsetof(SMsgItem, usAction) == 24);
static_assert(offsetof(SMsgItem, dwCheck) == 28);

class CMsgItem : public CNetMsg {
public:
    using CNetMsg::Create;
    // The common request form: the id, 1, the hero's id, the data and the
    // action. The check value at 28 is the time the record was built (the
    // server answers a ping with it).
    bool Create(OBJID id, std::uint32_t dwData, int nAction);
    // The form with all three values given: the id, the values at 8 and 12,
    // the data and the action.
    bool Create(OBJID id, std::uint32_t dwValue8, std::uint32_t dwValue12, std::uint32_t dwData,
                int nAction);

    // The received record's fields (the record is at least its fixed part).
    OBJID GetItemId() const { return Get<std::uint32_t>(offsetof(SMsgItem, id)); }
    std::uint32_t GetValue8() const { return Get<std::uint32_t>(offsetof(SMsgItem, dwValue8)); }
    std::uint32_t GetValue12() const { return Get<std::uint32_t>(offsetof(SMsgItem, dwValue12)); }
    std::uint32_t GetData() const { return Get<std::uint32_t>(offsetof(SMsgItem, dwData)); }
    std::uint32_t GetDataHigh() const { return Get<std::uint32_t>(offsetof(SMsgItem, dwDataHigh)); }
    // The low half of the data (a durability, a cell's x).
    std::uint16_t GetDataLow16() const { return Get<std::uint16_t>(offsetof(SMsgItem, dwData)); }
    int GetAction() const { return Get<std::uint16_t>(offsetof(SMsgItem, usAction)); }
    std::uint32_t GetCheck() const { return Get<std::uint32_t>(offsetof(SMsgItem, dwCheck)); }
};
