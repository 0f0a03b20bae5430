#pragma once
// The battle invitation record (type 1158, both ways): a challenge between
// two players. The client sends challenges (kind 1), acceptances (2),
// refusals (3) and watch requests (4); the server passes an incoming
// challenge on with kind 1.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int BATTLEINVITE_CHALLENGE = 1;
constexpr int BATTLEINVITE_ACCEPT = 2;
constexpr int BATTLEINVITE_REFUSE = 3;
constexpr int BATTLEINVITE_WATCH = 4;

#pragma pack(push, 1)
struct SMsgBattleInvite {
    SNetMsgHeader head;
    std::uint8_t ucKind;
    std::uint8_t ucPad[3];
    std::uint32_t dwValue; // the challenge mode
    std::uint32_t idSender;
    std::uint32_t idOther;
};
#pragma pack(pop)
static_assert(sizeof(SMsgBattleInvite) == 20);
static_assert(offsetof(SMsgBattleInvite, ucKind) == 4);
static_assert(offsetof(SMsgBattleInvite, dwValue) == 8);
static_assert(offsetof(SMsgBattleInvite, idSender) == 12);
static_assert(offsetof(SMsgBattleInvite, idOther) == 16);

class CMsgBattleInvite : public CNetMsg {
public:
    using CNetMsg::Create;
    bool Create(int nKind, std::uint32_t dwValue, std::uint32_t idSender, std::uint32_t idOther);

    // The received fields (0 for one outside the record).
    int GetKind() const { return Get<std::uint8_t>(offsetof(SMsgBattleInvite, ucKind)); }
    std::uint32_t GetValue() const {
        return Get<std::uint32_t>(offsetof(SMsgBattleInvite, dwValue));
    }
    std::uint32_t GetSender() const {
        return Get<std::uint32_t>(offsetof(SMsgBattleInvite, idSender));
    }
    std::uint32_t GetOther() const {
        return Get<std::uint32_t>(offsetof(SMsgBattleInvite, idOther));
    }
};
