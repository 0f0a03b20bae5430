#pragma once
// The friend records: the friend action record (type 1019, 84 bytes, both
// ways) and the friend detail answer (type 2033, from the server). What a
// received one does is in handling/HandleRelation.cpp.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr std::size_t FRIEND_NAME_SIZE = 32;
constexpr std::size_t FRIEND_TEXT_SIZE = 32;

#pragma pack(push, 1)
struct SMsgFriend {
    SNetMsgHeader head;
    std::uint8_t ucAction;
    std::uint8_t ucReserved[3];
    std::uint32_t idRole;
    std::uint32_t dwValue; // the friend's look
    std::uint8_t ucFlag;   // online
    std::uint8_t ucKind;   // action 10: the request's kind
    char szName[FRIEND_NAME_SIZE];
    char szText[FRIEND_TEXT_SIZE];
    std::uint8_t ucReserved2[2];
};
struct SMsgFriendInfo {
    SNetMsgHeader head;
    std::uint8_t ucKind;
    std::uint8_t ucReserved[3];
    std::uint32_t idRole;
    std::uint8_t ucType;
    std::uint8_t ucReserved2[3];
    std::uint32_t dwValue;
    std::uint32_t dwValue2;
    char szName[32];
    char szText[32];
};
#pragma pack(pop)
static_assert(sizeof(SMsgFriend) == 84);
static_assert(offsetof(SMsgFriend, idRole) == 8);
static_assert(offsetof(SMsgFriend, dwValue) == 12);
static_assert(offsetof(SMsgFriend, ucFlag) == 16);
static_assert(offsetof(SMsgFriend, ucKind) == 17);
static_assert(offsetof(SMsgFriend, szName) == 18);
static_assert(offsetof(SMsgFriend, szText) == 50);
static_assert(sizeof(SMsgFriendInfo) == 88);
static_assert(offsetof(SMsgFriendInfo, ucType) == 12);
static_assert(offsetof(SMsgFriendInfo, dwValue) == 16);
static_assert(offsetof(SMsgFriendInfo, szName) == 24);
static_assert(offsetof(SMsgFriendInfo, szText) == 56);

class CMsgFriend : public CNetMsg {
public:
    using CNetMsg::Create;
    // The name (null or empty: none) is cut to 31 bytes at a whole
    // character.
    bool Create(int nAction, std::uint32_t idRole, const char* pszName);

    // The fixed fields; the two texts bounded and terminated.
    SMsgFriend GetRecord() const;
};

class CMsgFriendInfo : public CNetMsg {
public:
    using CNetMsg::Create;
    SMsgFriendInfo GetRecord() const;
};
