#pragma once
// The fighter detail record (type 2071, 32 bytes both ways): the client asks
// for the details of the fighter it focuses, the server answers with eight
// detail values.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SMsgFighterDetail {
    SNetMsgHeader head;
    std::uint8_t ucKind; // the client's request sends 0
    std::uint8_t ucPad[3];
    std::uint32_t idFighter;
    std::uint32_t dwFighterType;
    std::uint16_t ausValue[8];
};
#pragma pack(pop)
static_assert(sizeof(SMsgFighterDetail) == 32);
static_assert(offsetof(SMsgFighterDetail, ucKind) == 4);
static_assert(offsetof(SMsgFighterDetail, idFighter) == 8);
static_assert(offsetof(SMsgFighterDetail, dwFighterType) == 12);
static_assert(offsetof(SMsgFighterDetail, ausValue) == 16);

constexpr int FIGHTERDETAIL_VALUES = 8;

class CMsgFighterDetail : public CNetMsg {
public:
    using CNetMsg::Create;
    // The request for one fighter.
    bool Create(int nKind, std::uint32_t idFighter, std::uint32_t dwFighterType);

    std::uint32_t GetFighterId() const {
        return Get<std::uint32_t>(offsetof(SMsgFighterDetail, idFighter));
    }
    int GetFighterType() const;
    // Detail value i (0 <= i < 8), 0 outside.
    std::uint16_t GetValue(int i) const;
};
