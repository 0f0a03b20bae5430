#pragma once
// A Phantling called out as a role (type 2074): its Phantling type, owner,
// the Phantling it shows, direction, cell and, in the string list at 32, its
// name. Received only (handling/HandleNpcInfo.cpp).
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstddef>
#include <cstdint>

constexpr std::size_t CALLPHANTLING_LIST_OFFSET = 32;

#pragma pack(push, 1)
struct SMsgCallPhantlingInfo {
    SNetMsgHeader head;
    std::uint32_t id;
    std::uint32_t idType; // Phantling type
    std::uint32_t idOwner;
    std::uint32_t idPhantling; // the Phantling the role shows
    std::uint8_t ucDir;
    std::uint8_t ucReserved[7];
    std::uint16_t usCellX;
    std::uint16_t usCellY;
};
#pragma pack(pop)
static_assert(sizeof(SMsgCallPhantlingInfo) == CALLPHANTLING_LIST_OFFSET);
static_assert(offsetof(SMsgCallPhantlingInfo, idType) == 8);
static_assert(offsetof(SMsgCallPhantlingInfo, idPhantling) == 16);
static_assert(offsetof(SMsgCallPhantlingInfo, ucDir) == 20);
static_assert(offsetof(SMsgCallPhantlingInfo, usCellX) == 28);

class CMsgCallPhantlingInfo : public CNetMsg {
public:
    SMsgCallPhantlingInfo Info() const {
        SMsgCallPhantlingInfo rec{};
        GetReader().ReadBytes(0, &rec, sizeof rec);
        return rec;
    }
    // The list's name (16 bytes with the terminator), empty when none.
    void GetName(char* out, std::size_t size) const;
};
