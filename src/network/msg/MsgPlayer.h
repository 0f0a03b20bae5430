#pragma once
// Another player in view (type 1014): look, mounts, status words, legion,
// equipment, cell, the team it leads and, in the string list at 158, its
// name. Received only (handling/HandlePlayer.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr std::size_t PLAYER_LIST_OFFSET = 158;
constexpr std::size_t PLAYER_NAME_SIZE = 32;
// The team member ids at 120 end where the title record at 140 begins.
constexpr int PLAYER_MAX_TEAM_IDS = 5;
constexpr std::size_t PLAYER_TITLE_RECORD_SIZE = 18;

namespace PlayerInfo {
constexpr std::size_t ID = 4;                // uint32
constexpr std::size_t LOOK = 8;              // uint32, packed look
constexpr std::size_t COMPANION = 12;        // uint32
constexpr std::size_t EXTRA_COMPANION1 = 16; // uint32
constexpr std::size_t EXTRA_COMPANION2 = 20; // uint32
constexpr std::size_t RIDE_TYPE = 24;        // uint32
constexpr std::size_t RIDE_FLAG = 28;        // uint32
constexpr std::size_t STATUS0 = 32;          // uint32
constexpr std::size_t STATUS1 = 36;          // uint32
constexpr std::size_t SYN_ID = 40;           // uint32
constexpr std::size_t SYN_RANK = 44;         // uint16
constexpr std::size_t FAMILY_ID = 48;        // uint32
constexpr std::size_t VALUE52 = 52;          // uint8
constexpr std::size_t NOBILITY = 53;         // uint8
constexpr std::size_t ARMOR = 64;            // uint32
constexpr std::size_t DRESS = 76;            // uint32
constexpr std::size_t RWEAPON = 80;          // uint32
constexpr std::size_t LIFE = 88;             // uint16
constexpr std::size_t LEVEL = 90;            // uint16
constexpr std::size_t VALUE92 = 92;          // uint16
constexpr std::size_t VALUE94 = 94;          // uint16
constexpr std::size_t CELL_X = 96;           // uint16
constexpr std::size_t CELL_Y = 98;           // uint16
constexpr std::size_t HAIR = 100;            // uint16, packed hair
constexpr std::size_t TITLE = 102;           // uint8
constexpr std::size_t DIR = 103;             // uint8
constexpr std::size_t PROFESSION = 104;      // uint8
constexpr std::size_t VALUE106 = 106;        // uint16
constexpr std::size_t VALUE108 = 108;        // uint16
constexpr std::size_t FLAG113 = 110;         // uint8
constexpr std::size_t FLAG114 = 111;         // uint8
constexpr std::size_t TEAM_COUNT = 112;      // uint8, also the value of code 115
constexpr std::size_t VALUE114 = 114;        // uint16
constexpr std::size_t COMPANION_LEVEL = 116; // uint16
constexpr std::size_t TEAM_IDS = 120;        // n x uint32
constexpr std::size_t TITLE_RECORD = 140;    // 18 bytes
} // namespace PlayerInfo

class CMsgPlayer : public CNetMsg {
public:
    std::uint32_t GetId() const { return Get<std::uint32_t>(PlayerInfo::ID); }
    void GetName(char* out, std::size_t size) const;
    // The team member ids the record holds: the count at 112, at most the
    // five ids that fit before the title record, and only those inside the
    // record's size.
    int GetTeamIdAmount() const;
    std::uint32_t GetTeamId(int nIndex) const;
};
