#pragma once
// Phantling care records: the backpack (type 2083, 24 bytes from the
// client), transformation (type 1311) and refining (type 1503). The action
// (1129), experience ball (2055) and capture cage (2068) records have their
// own headers.
#include "network/NetMsg.h"
#include "network/msg/MsgStringList.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

// Backpack answers.
constexpr int PHANTLINGBAG_LIST = 0;
constexpr int PHANTLINGBAG_ADDED = 4;
constexpr int PHANTLINGBAG_REMOVED = 5;
constexpr int PHANTLINGBAG_UPGRADED = 6;
// An answer with more codes than this is ignored.
constexpr int PHANTLINGBAG_MAX_CODES = 20;

constexpr int FUSION_LIST = 0;
constexpr int FUSION_EXCHANGE = 1;
constexpr int FUSION_FEED = 2;
constexpr int FUSION_MAX_IDS = 9;

#pragma pack(push, 1)
struct SMsgPhantlingBag {
    SNetMsgHeader head;
    std::uint8_t ucAction;
    std::uint8_t ucPad[3];
    std::uint32_t idPhantling;
    std::uint32_t dwValue;
    std::uint8_t ucLevel;
    std::uint8_t ucCounter;
    std::uint8_t ucCodes;
    std::uint8_t ucPad2;
    std::uint32_t dwCode0; // the first code (a request's second value)
};

struct SMsgPhantlingFusion {
    SNetMsgHeader head;
    std::uint16_t usAction;
    std::uint16_t usPad;
    std::uint32_t dwZero;
    std::uint32_t dwCount; // action 0: the count n
};

struct SMsgFusionRecord {
    std::uint32_t dwValue[3];
};

struct SMsgPhantlingRefine {
    SNetMsgHeader head;
    std::uint8_t ucAction;
    std::uint8_t ucPad[3];
    std::uint32_t idPhantling;
    std::uint32_t dwValue;
    std::uint8_t ucTail[3]; // the request is 19 bytes; answers carry a string list here
};
#pragma pack(pop)
static_assert(sizeof(SMsgPhantlingBag) == 24);
static_assert(offsetof(SMsgPhantlingBag, idPhantling) == 8);
static_assert(offsetof(SMsgPhantlingBag, ucLevel) == 16);
static_assert(offsetof(SMsgPhantlingBag, ucCodes) == 18);
static_assert(offsetof(SMsgPhantlingBag, dwCode0) == 20);
static_assert(sizeof(SMsgPhantlingFusion) == 16);
static_assert(sizeof(SMsgFusionRecord) == 12);
static_assert(sizeof(SMsgPhantlingRefine) == 19);

// Where the fixed parts end.
constexpr std::size_t PHANTLINGBAG_FIXED = offsetof(SMsgPhantlingBag, dwCode0);
constexpr std::size_t FUSION_FIXED = 12;
constexpr std::size_t FUSION_RECORDS = 16;
constexpr std::size_t FUSION_STATE_SIZE = 20;
constexpr std::size_t REFINE_STRINGS = 16;

class CMsgPhantlingBag : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create(int nAction, std::uint32_t idPhantling);
    bool Create(int nAction, std::uint32_t idPhantling, std::uint32_t dwValue,
                std::uint32_t dwValue2);
    int GetAction() const { return Get<std::uint8_t>(offsetof(SMsgPhantlingBag, ucAction)); }
    std::uint32_t GetPhantlingId() const {
        return Get<std::uint32_t>(offsetof(SMsgPhantlingBag, idPhantling));
    }
    int GetLevel() const { return Get<std::uint8_t>(offsetof(SMsgPhantlingBag, ucLevel)); }
    int GetCounter() const { return Get<std::uint8_t>(offsetof(SMsgPhantlingBag, ucCounter)); }
    // The count byte as sent (an answer above 20 is ignored), and the codes
    // that lie inside the record.
    int GetCodeCountSaid() const { return Get<std::uint8_t>(offsetof(SMsgPhantlingBag, ucCodes)); }
    int GetCodeCount() const;
    std::uint32_t GetCode(int nIndex) const;
};

class CMsgPhantlingFusion : public CNetMsg {
public:
    using CNetMsg::Create;
    // Action 0: n (1 to 9) Phantling ids; 0 for none or too many.
    bool CreateTransform(const std::uint32_t* pIds, int nCount);
    // Action 1: two bytes and a word that is not 0.
    bool CreateExchange(std::uint8_t a, std::uint8_t b, std::uint16_t c);
    // Action 2: a word that is not 0 and a byte.
    bool CreateFeed(std::uint32_t a, std::uint8_t b);
    int GetAction() const { return Get<std::uint16_t>(offsetof(SMsgPhantlingFusion, usAction)); }
    // Action 0 answer: n as sent, and record nIndex (false outside the
    // record).
    std::uint32_t GetCount() const {
        return Get<std::uint32_t>(offsetof(SMsgPhantlingFusion, dwCount));
    }
    bool GetRecord(int nIndex, SMsgFusionRecord& out) const;
    // Action 2 answer: the 20-byte state block.
    bool GetState(std::uint8_t (&out)[FUSION_STATE_SIZE]) const;
};

class CMsgPhantlingRefine : public CNetListMsgAt<REFINE_STRINGS> {
public:
    using CNetMsg::Create;
    bool Create(int nAction, std::uint32_t idPhantling, std::uint32_t dwValue);
    int GetAction() const { return Get<std::uint8_t>(offsetof(SMsgPhantlingRefine, ucAction)); }
    std::uint32_t GetPhantlingId() const {
        return Get<std::uint32_t>(offsetof(SMsgPhantlingRefine, idPhantling));
    }
};
