#pragma once
// The item-info record (type 1008): one full item record for the hero's bag,
// equipment or second item list (handling/HandleItemInfo.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgStringList.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int ITEMINFO_HERO = 1;
constexpr int ITEMINFO_TRADE = 2;
constexpr int ITEMINFO_UPDATE = 3;
constexpr int ITEMINFO_EQUIP_VIEW = 4;
constexpr int ITEMINFO_BOOTH = 6;
constexpr int ITEMINFO_CACHE = 7;
constexpr int ITEMINFO_LONG_BOOTH = 8;
// Kind 1 positions that are not equipment.
constexpr int ITEMINFO_POS_BAG = 0;
constexpr int ITEMINFO_POS_LIST2 = 10;
constexpr int ITEMINFO_POS_AUCTION = 11;
constexpr int ITEMINFO_POS_NONE = 196;

#pragma pack(push, 1)
struct SMsgItemInfo {
    std::uint16_t unMsgSize;
    std::uint16_t unMsgType;
    std::uint32_t id;
    std::uint32_t idType;
    std::uint16_t usDurability;
    std::uint16_t usMaxDurability;
    std::uint8_t ucKind;
    std::uint8_t ucValid;
    std::uint8_t ucPosition;
    std::uint8_t ucGem1;
    std::uint8_t ucGem2;
    std::uint8_t ucGrade;
    std::uint8_t ucPlus;
    std::uint8_t ucPad;
    std::uint32_t dwAdditionRemainder;
    std::uint8_t ucByteValue;
    std::uint8_t ucPad2[3];
    std::uint32_t dwPoint;
    std::uint8_t ucValue16;
    std::uint8_t ucPad3[3];
    std::uint32_t dwStoredExp;
    std::uint16_t usInscription[4];
};
#pragma pack(pop)
static_assert(sizeof(SMsgItemInfo) == 52);
static_assert(offsetof(SMsgItemInfo, usDurability) == 12);
static_assert(offsetof(SMsgItemInfo, ucKind) == 16);
static_assert(offsetof(SMsgItemInfo, ucPlus) == 22);
static_assert(offsetof(SMsgItemInfo, dwAdditionRemainder) == 24);
static_assert(offsetof(SMsgItemInfo, ucByteValue) == 28);
static_assert(offsetof(SMsgItemInfo, dwPoint) == 32);
static_assert(offsetof(SMsgItemInfo, dwStoredExp) == 40);
static_assert(offsetof(SMsgItemInfo, usInscription) == 44);

class CMsgItemInfo : public CNetMsg {
public:
    using CNetMsg::Create;

    std::uint32_t GetId() const { return Get<std::uint32_t>(offsetof(SMsgItemInfo, id)); }
    std::uint32_t GetType() const { return Get<std::uint32_t>(offsetof(SMsgItemInfo, idType)); }
    std::uint16_t GetDurability() const {
        return Get<std::uint16_t>(offsetof(SMsgItemInfo, usDurability));
    }
    std::uint16_t GetMaxDurability() const {
        return Get<std::uint16_t>(offsetof(SMsgItemInfo, usMaxDurability));
    }
    int GetKind() const { return Get<std::uint8_t>(offsetof(SMsgItemInfo, ucKind)); }
    // The item's own valid flag (not the record's check, CNetMsg::IsValid).
    bool IsItemValid() const { return Get<std::uint8_t>(offsetof(SMsgItemInfo, ucValid)) != 0; }
    int GetPosition() const { return Get<std::uint8_t>(offsetof(SMsgItemInfo, ucPosition)); }
    std::uint8_t GetGem(int nSlot) const {
        return Get<std::uint8_t>(nSlot == 0 ? offsetof(SMsgItemInfo, ucGem1)
                                            : offsetof(SMsgItemInfo, ucGem2));
    }
    // Plus level x 10,000 + the remainder.
    std::uint32_t GetAddition() const {
        return Get<std::uint8_t>(offsetof(SMsgItemInfo, ucPlus)) * 10000u +
               Get<std::uint32_t>(offsetof(SMsgItemInfo, dwAdditionRemainder));
    }
    // The pieces of a stack (0 for an item that does not stack).
    int GetAmount() const { return Get<std::uint8_t>(offsetof(SMsgItemInfo, ucByteValue)); }
    std::uint32_t GetStoredExp() const {
        return Get<std::uint32_t>(offsetof(SMsgItemInfo, dwStoredExp));
    }
    std::uint32_t GetPoint() const { return Get<std::uint32_t>(offsetof(SMsgItemInfo, dwPoint)); }
    int GetGrade() const { return Get<std::uint8_t>(offsetof(SMsgItemInfo, ucGrade)); }
    // The 16-bit value the record carries widened from its byte.
    std::uint16_t GetValue16() const {
        return Get<std::uint8_t>(offsetof(SMsgItemInfo, ucValue16));
    }
    // Inscription n (0 to 3); 0 for none or another index.
    std::uint16_t GetInscription(int n) const {
        return n >= 0 && n < 4 ? Get<std::uint16_t>(offsetof(SMsgItemInfo, usInscription) +
                                                    2 * static_cast<std::size_t>(n))
                               : 0;
    }
    // The first (0) and second (1) text of the list; false and empty when the
    // list holds no such text that fits `size`.
    bool GetText(int nIndex, char* out, std::size_t size) const {
        return ReadNetListString(GetReader(), sizeof(SMsgItemInfo), nIndex, out, size);
    }
    int GetTextCount() const { return CountNetListStrings(GetReader(), sizeof(SMsgItemInfo)); }

private:
};
