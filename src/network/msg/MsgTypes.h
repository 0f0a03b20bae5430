#pragma once
// The type constants of every record the client knows, one per type, made
// from the type list (network/msg/MsgTypes.def). A record's class header
// includes this; code that only needs a type's number includes it alone.
#include <cstdint>

// Whether the factory builds a record's class for records from the server.
enum class ENetMsgKind { Received, SendOnly };

#define NETMSG_RECORD(Class, Name, Type, MinSize, Kind) inline constexpr std::uint16_t Name = Type;
#include "network/msg/MsgTypes.def"
