#pragma once
// The hero's own data (type 1006), sent by the game server once the login is
// taken: id, look, values, money, level and, in the string list at 141, the
// hero's name. Received only (handling/HandleLogin.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr std::size_t USERINFO_LIST_OFFSET = 141;
// The hero's name buffer (31 bytes and the terminator).
constexpr std::size_t USERINFO_NAME_SIZE = 32;

// Offsets of the record's fields (little-endian).
namespace UserInfo {
constexpr std::size_t ID = 4;           // uint32
constexpr std::size_t LOOK = 8;         // uint32, packed look
constexpr std::size_t HAIR = 12;        // uint16, packed hair
constexpr std::size_t PROFESSION = 14;  // uint8
constexpr std::size_t VALUE8 = 16;      // uint16
constexpr std::size_t VALUE9 = 18;      // uint16
constexpr std::size_t TITLE = 20;       // uint8
constexpr std::size_t MONEY = 24;       // uint64
constexpr std::size_t DEPOT_MONEY = 32; // uint64
constexpr std::size_t EMONEY = 40;      // uint64
constexpr std::size_t LEVEL = 48;       // uint8
constexpr std::size_t EXP = 56;         // uint64
constexpr std::size_t VALUE64 = 64;     // uint64
constexpr std::size_t MAX_LIFE = 72;    // uint16
constexpr std::size_t MAX_MANA = 74;    // uint16
constexpr std::size_t LIFE = 76;        // uint16
constexpr std::size_t MANA = 78;        // uint16
constexpr std::size_t ATTR118 = 80;     // 8 x uint16: codes 118 to 125
constexpr std::size_t ATTR36 = 96;      // 7 x uint16: codes 36 to 42
constexpr std::size_t ATTR43 = 110;     // uint16
constexpr std::size_t ATTR44 = 114;     // uint16
constexpr std::size_t ATTR46 = 116;     // uint16
constexpr std::size_t ATTR47 = 118;     // uint16
constexpr std::size_t MENU_VALUE = 120; // uint32 (UI command 1355)
constexpr std::size_t VALUE62 = 124;    // uint16
constexpr std::size_t VALUE63 = 126;    // uint16
constexpr std::size_t VALUE71 = 128;    // uint8
constexpr std::size_t VALUE130 = 130;   // uint16
constexpr std::size_t VALUE72 = 132;    // uint32
constexpr std::size_t VALUE136 = 136;   // uint16
constexpr std::size_t VALUE138 = 138;   // uint16
} // namespace UserInfo

class CMsgUserInfo : public CNetMsg {
public:
    std::uint32_t GetId() const { return Get<std::uint32_t>(UserInfo::ID); }
    // The hero's name (string 0 of the list), empty when missing or too long.
    void GetName(char* out, std::size_t size) const;
};
