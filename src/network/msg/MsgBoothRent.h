#pragma once
// The rented booth record (type 1154, 24 bytes): the business of a rented
// long-term booth (both ways).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SMsgBoothRent {
    SNetMsgHeader head;
    std::uint32_t idBusiness;
    std::uint8_t ucAction;
    std::uint8_t ucFlag;
    std::uint8_t ucReserved[6];
    std::uint32_t dwValue;  // an amount's low half
    std::uint32_t dwValue2; // an amount's high half
};
#pragma pack(pop)
static_assert(sizeof(SMsgBoothRent) == 24);
static_assert(offsetof(SMsgBoothRent, idBusiness) == 4);
static_assert(offsetof(SMsgBoothRent, ucAction) == 8);
static_assert(offsetof(SMsgBoothRent, ucFlag) == 9);
static_assert(offsetof(SMsgBoothRent, dwValue) == 16);
static_assert(offsetof(SMsgBoothRent, dwValue2) == 20);

class CMsgBoothRent : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create(std::uint32_t idBusiness, int nAction, int nFlag, std::uint64_t u64Amount);

    std::uint32_t GetBusinessId() const {
        return Get<std::uint32_t>(offsetof(SMsgBoothRent, idBusiness));
    }
    int GetAction() const { return Get<std::uint8_t>(offsetof(SMsgBoothRent, ucAction)); }
};
