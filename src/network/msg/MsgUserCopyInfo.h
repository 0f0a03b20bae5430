#pragma once
// A copy of a user shown as a role (type 2075): a reduced player record with
// its name in the string list at 58. Received only (handling/HandlePlayer.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr std::size_t USERCOPY_LIST_OFFSET = 58;

namespace UserCopy {
constexpr std::size_t ID = 4;         // uint32
constexpr std::size_t LOOK = 8;       // uint32, packed look
constexpr std::size_t DIR = 20;       // uint8
constexpr std::size_t RIDE_TYPE = 24; // uint32
constexpr std::size_t STATUS0 = 28;   // uint32
constexpr std::size_t STATUS1 = 32;   // uint32
constexpr std::size_t ARMOR = 36;     // uint32
constexpr std::size_t DRESS = 40;     // uint32
constexpr std::size_t RWEAPON = 44;   // uint32
constexpr std::size_t HAIR = 48;      // uint16, packed hair
constexpr std::size_t FLAG113 = 51;   // uint8, the flag of attribute code 113
constexpr std::size_t FLAG114 = 52;   // uint8, the flag of attribute code 114
constexpr std::size_t VALUE115 = 53;  // uint8, the value of attribute code 115
constexpr std::size_t CELL_X = 54;    // uint16
constexpr std::size_t CELL_Y = 56;    // uint16
} // namespace UserCopy

class CMsgUserCopyInfo : public CNetMsg {
public:
    void GetName(char* out, std::size_t size) const;
};
