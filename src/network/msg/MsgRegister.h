#pragma once
// The character registration request (type 1001): the new character's name,
// look, vocation and element, its companion Phantling's type and name, and
// the account id the login answer gave.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)
struct SMsgRegister {
    SNetMsgHeader header;
    char szText1[16];
    char szName[32];
    char szText2[16];
    std::int32_t nLook;
    std::uint8_t ucVocation;
    std::uint8_t ucElement;
    std::uint16_t usValue3;
    std::int32_t nAccountId;
    std::int32_t nPhantlingType;
    char szPhantlingName[32];
};
#pragma pack(pop)
static_assert(sizeof(SMsgRegister) == 116);
static_assert(offsetof(SMsgRegister, szText1) == 4);
static_assert(offsetof(SMsgRegister, szName) == 20);
static_assert(offsetof(SMsgRegister, szText2) == 52);
static_assert(offsetof(SMsgRegister, nLook) == 68);
static_assert(offsetof(SMsgRegister, ucVocation) == 72);
static_assert(offsetof(SMsgRegister, ucElement) == 73);
static_assert(offsetof(SMsgRegister, usValue3) == 74);
static_assert(offsetof(SMsgRegister, nAccountId) == 76);
static_assert(offsetof(SMsgRegister, nPhantlingType) == 80);
static_assert(offsetof(SMsgRegister, szPhantlingName) == 84);

class CMsgRegister : public CNetMsg {
public:
    CMsgRegister() = default;

    using CNetMsg::Create;
    // Builds the record; false (nothing built) when a text is null or does
    // not fit its field with its terminator (16, 32, 16, 32 bytes).
    bool Create(const char* pszText1, const char* pszName, const char* pszText2,
                const char* pszPhantlingName, std::int32_t nLook, std::uint8_t ucVocation,
                std::uint8_t ucElement, std::uint16_t usValue3, std::int32_t nAccountId,
                std::int32_t nPhantlingType);
};
