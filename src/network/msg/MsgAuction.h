#pragma once
// The auction records: operations (type 1168), listings (1169), income
// (1170), the new auction (1175), the business records of rented booths
// (1155, 1156) and the query of another role's item or Phantling (1165).
#include "network/NetMsg.h"
#include "network/msg/MsgStringList.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr std::size_t AUCTIONOPT_STRINGS = 26;
constexpr std::uint16_t AUCTIONOPT_REQUEST_SIZE = 31;
constexpr std::size_t AUCTION_FIXED = 16;
constexpr std::size_t AUCTION_BLOCK = 136;
constexpr std::uint16_t AUCTIONINCOME_REQUEST_SIZE = 15;
constexpr std::size_t AUCTIONINCOME_FIXED = 8;
constexpr std::uint16_t NEWAUCTION_REQUEST_SIZE = 87;
constexpr std::size_t NEWAUCTION_FIXED = 32;
constexpr std::size_t NEWAUCTION_ENTRY = 56;
constexpr std::size_t BUSINESSINFO_STRINGS = 58;
constexpr std::size_t BOOTHBUSINESS_SIZE = 24;
constexpr std::size_t QUERYOTHER_SIZE = 12;
constexpr std::size_t AUCTION_NAME_SIZE = 32;

// The requests' fixed parts; each request's size counts zero bytes beyond
// its layout.
#pragma pack(push, 1)
struct SAuctionOptRequest {
    SNetMsgHeader head;
    std::uint8_t ucAction;
    std::uint8_t ucReserved[3];
    std::uint32_t idListing;
    std::uint32_t dwReserved;
    std::uint32_t dwValue;
    std::uint32_t dwValue2;
};
struct SAuctionIncomeRequest {
    SNetMsgHeader head;
    std::uint16_t usAction;
};
struct SNewAuctionRequest {
    SNetMsgHeader head;
    std::uint8_t ucAction;
    std::uint8_t ucReserved[7];
    std::uint32_t dwValue;
    std::uint32_t dwReserved[2];
    std::uint32_t dwValue2;
    std::uint32_t dwValue3;
};
struct SQueryOtherRequest {
    SNetMsgHeader head;
    std::uint16_t usKind;
    std::uint16_t usReserved;
    std::uint32_t id;
};
#pragma pack(pop)
static_assert(sizeof(SAuctionOptRequest) <= AUCTIONOPT_REQUEST_SIZE);
static_assert(offsetof(SAuctionOptRequest, idListing) == 8);
static_assert(offsetof(SAuctionOptRequest, dwValue) == 16);
static_assert(offsetof(SAuctionOptRequest, dwValue2) == 20);
static_assert(sizeof(SAuctionIncomeRequest) <= AUCTIONINCOME_REQUEST_SIZE);
static_assert(offsetof(SAuctionIncomeRequest, usAction) == 4);
static_assert(sizeof(SNewAuctionRequest) <= NEWAUCTION_REQUEST_SIZE);
static_assert(offsetof(SNewAuctionRequest, dwValue) == 12);
static_assert(offsetof(SNewAuctionRequest, dwValue2) == 24);
static_assert(offsetof(SNewAuctionRequest, dwValue3) == 28);
static_assert(sizeof(SQueryOtherRequest) == QUERYOTHER_SIZE);
static_assert(offsetof(SQueryOtherRequest, id) == 8);

// A listing block of the listing record (type 1169).
struct SAuctionBlock {
    std::uint32_t id = 0;
    std::uint32_t dwValue = 0; // time or value
    std::uint32_t dwWord24 = 0;
    std::uint32_t dwWord28 = 0;
    std::uint64_t u64Price = 0;
    std::uint64_t u64Price2 = 0;
    char szName[AUCTION_NAME_SIZE] = {};
    char szName2[AUCTION_NAME_SIZE] = {};
    char szBidder[AUCTION_NAME_SIZE] = {};
};

// An entry of the new auction's lists (type 1175).
// History entries use every field; depot entries the id and the value.
struct SNewAuctionEntry {
    std::uint32_t dwTime = 0; // HHMM
    std::uint32_t id = 0;
    std::uint32_t dwValue = 0;
    std::uint8_t ucFlag = 0;
    std::uint64_t u64Price = 0;
    char szName[AUCTION_NAME_SIZE] = {};
};

class CMsgAuctionOpt : public CNetListMsgAt<AUCTIONOPT_STRINGS> {
public:
    using CNetMsg::Create;
    bool Create(int nAction, std::uint32_t idListing, std::uint32_t dwValue,
                std::uint32_t dwValue2);
    int GetAction() const { return Get<std::uint8_t>(4); }
    std::uint32_t GetListingId() const { return Get<std::uint32_t>(8); }
    std::uint32_t GetValue(int nIndex) const; // 0: at 16, 1: at 20
    std::uint16_t GetAnswer() const { return Get<std::uint16_t>(24); }
};

class CMsgAuction : public CNetMsg {
public:
    int GetAction() const { return Get<std::uint16_t>(4); }
    std::uint16_t GetWord8() const { return Get<std::uint16_t>(8); }
    // The count (negatives 0), clamped to the blocks inside the record.
    int GetCount() const;
    bool GetBlock(int nIndex, SAuctionBlock& out) const;
};

class CMsgAuctionIncome : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create(int nAction);
    int GetAction() const { return Get<std::uint16_t>(4); }
    std::uint64_t GetAmount() const { return Get<std::uint64_t>(8); }
};

class CMsgNewAuction : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create(int nAction, std::uint32_t dwValue, std::uint32_t dwValue2, std::uint32_t dwValue3);
    int GetAction() const { return Get<std::uint8_t>(4); }
    int GetCountByte() const { return Get<std::uint8_t>(12); }
    int GetByte13() const { return Get<std::uint8_t>(13); }
    std::uint32_t GetU32(std::size_t offset) const { return Get<std::uint32_t>(offset); }
    std::uint64_t GetPrice() const { return Get<std::uint64_t>(48); }
    // The current lot's currency (0 money, 1 emoney, 255 none).
    std::uint8_t GetCurrency() const { return Get<std::uint8_t>(44); }
    void GetName(char* out, std::size_t outSize) const;
    // The count byte clamped to the entries inside the record.
    int GetEntryCount() const;
    bool GetEntry(int nIndex, SNewAuctionEntry& out) const;
};

// A booth business: id at 4, value 12, give-up value 16, funds 24 (64 bits),
// amount 32 (64), owner id 40, amount 2 at 48 (64), kind at 56, then the
// string list whose first string is the business name.
class CMsgBusinessInfo : public CNetMsg {
public:
    std::uint32_t GetU32(std::size_t offset) const { return Get<std::uint32_t>(offset); }
    std::uint64_t GetU64(std::size_t offset) const { return Get<std::uint64_t>(offset); }
    std::uint16_t GetWord() const { return Get<std::uint16_t>(56); }
    void GetText(char* out, std::size_t outSize) const;
};

// An investment's figures: business id at 4, deposit at 8, income at 16.
class CMsgBoothBusiness : public CNetMsg {
public:
    std::uint32_t GetU32(std::size_t offset) const { return Get<std::uint32_t>(offset); }
    std::uint64_t GetU64(std::size_t offset) const { return Get<std::uint64_t>(offset); }
};

class CMsgQueryOther : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create(int nKind, std::uint32_t id);
};
