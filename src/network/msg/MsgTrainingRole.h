#pragma once
// The training-ground role record (type 2087): the hero asks for the look of
// a role by its id; the server answers with the role's look, ranks and name,
// or with a refusal (handling/HandleTrainingRole.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

// The answer's result: the role follows; other values refuse.
constexpr int TRAININGROLE_OK = 0;
// The request: the fixed part and an empty string list.
constexpr std::uint16_t TRAININGROLE_REQUEST_SIZE = 52;

#pragma pack(push, 1)
struct SMsgTrainingRole {
    SNetMsgHeader head;
    std::uint32_t idRole;
    std::uint32_t dwLook; // look = this mod 1000; face and sex above
    std::uint32_t idSyndicate;
    std::uint32_t idFamily;
    std::uint8_t ucNobility;
    std::uint8_t ucPad[3];
    std::uint32_t dwValue24;
    std::uint32_t dwArmor;
    std::uint32_t dwDress;
    std::uint32_t dwRWeapon;
    std::uint8_t ucPad2[2];
    std::uint16_t usLevel;
    std::uint16_t usHair;
    std::uint8_t ucPad3;
    std::uint8_t ucProfession;
    std::uint16_t usValue48;
    std::uint8_t ucResult;
};
#pragma pack(pop)
static_assert(sizeof(SMsgTrainingRole) == 51);
static_assert(offsetof(SMsgTrainingRole, idRole) == 4);
static_assert(offsetof(SMsgTrainingRole, dwLook) == 8);
static_assert(offsetof(SMsgTrainingRole, idSyndicate) == 12);
static_assert(offsetof(SMsgTrainingRole, idFamily) == 16);
static_assert(offsetof(SMsgTrainingRole, ucNobility) == 20);
static_assert(offsetof(SMsgTrainingRole, dwValue24) == 24);
static_assert(offsetof(SMsgTrainingRole, dwArmor) == 28);
static_assert(offsetof(SMsgTrainingRole, dwDress) == 32);
static_assert(offsetof(SMsgTrainingRole, dwRWeapon) == 36);
static_assert(offsetof(SMsgTrainingRole, usLevel) == 42);
static_assert(offsetof(SMsgTrainingRole, usHair) == 44);
static_assert(offsetof(SMsgTrainingRole, ucProfession) == 47);
static_assert(offsetof(SMsgTrainingRole, usValue48) == 48);
static_assert(offsetof(SMsgTrainingRole, ucResult) == 50);
// The name's string list follows the fixed part.
constexpr std::size_t TRAININGROLE_LIST_OFFSET = sizeof(SMsgTrainingRole);

class CMsgTrainingRole : public CNetMsg {
public:
    using CNetMsg::Create;
    // The request for a role's look; false (nothing built) for id 0.
    bool Create(std::uint32_t idRole);

    SMsgTrainingRole Fields() const { return ReadFields<SMsgTrainingRole>(); }
    // The role's name into `out` (always terminated); empty and false when
    // the record holds none that fits.
    bool GetName(char* out, std::size_t size) const;
};
