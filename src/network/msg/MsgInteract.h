#pragma once
// The interaction record (type 1022): one interaction between two roles. The
// hero's command step sends its attacks (type 2) and skill uses (type 20);
// the server sends attacks, proposals, charges and reflected hits
// (handling/HandleInteract.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

using OBJID = std::uint32_t;

constexpr int INTERACT_ATTACK = 2;
constexpr int INTERACT_COURT = 8;
constexpr int INTERACT_MARRY = 9;
constexpr int INTERACT_SKILL = 20;
constexpr int INTERACT_WEAPON_REFLECT = 23;
constexpr int INTERACT_CHARGE = 24;
constexpr int INTERACT_MAGIC_REFLECT = 26;

#pragma pack(push, 1)
struct SMsgInteract {
    std::uint16_t unMsgSize;
    std::uint16_t unMsgType;
    std::uint32_t dwTime;
    std::uint32_t idSender;
    std::uint32_t idTarget;
    std::uint16_t usPosX;
    std::uint16_t usPosY;
    std::uint16_t usType;
    std::uint16_t usReserved;
    std::uint16_t usData;   // the low half of the data word
    std::uint16_t usSecond; // the high half, or a second value
};
#pragma pack(pop)
static_assert(sizeof(SMsgInteract) == 28);
static_assert(offsetof(SMsgInteract, dwTime) == 4);
static_assert(offsetof(SMsgInteract, idSender) == 8);
static_assert(offsetof(SMsgInteract, idTarget) == 12);
static_assert(offsetof(SMsgInteract, usPosX) == 16);
static_assert(offsetof(SMsgInteract, usPosY) == 18);
static_assert(offsetof(SMsgInteract, usType) == 20);
static_assert(offsetof(SMsgInteract, usData) == 24);
static_assert(offsetof(SMsgInteract, usSecond) == 26);

class CMsgInteract : public CNetMsg {
public:
    using CNetMsg::Create;
    // One interaction with a 32-bit data word. False for a sender or target
    // id of 0.
    bool Create(int nType, OBJID idSender, OBJID idTarget, int nPosX, int nPosY,
                std::uint32_t dwData = 0);
    // One interaction with two 16-bit values (at 24 and 26). False for a
    // sender id of 0.
    bool Create(int nType, OBJID idSender, OBJID idTarget, int nPosX, int nPosY, int nData,
                int nSecond);

    SMsgInteract Fields() const { return ReadFields<SMsgInteract>(); }
    // The 32-bit data word at 24: damage, or a charge word.
    std::uint32_t GetData() const {
        return GetReader().Get<std::uint32_t>(offsetof(SMsgInteract, usData));
    }
};
