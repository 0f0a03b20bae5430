#pragma once
// The classes of the record type list (network/msg/MsgTypes.def), for the
// factory and for code that walks every known type.
#include "network/NetMsg.h"
#include "network/msg/MsgTypes.h"

#include <cstdint>
#include <span>
#include <typeinfo>

struct SKnownNetMsgClass {
    std::uint16_t type;
    std::uint16_t minSize; // the record's fixed part
    ENetMsgKind kind;
    NetMsgCreator create;
    const std::type_info* cls;
    const char* name; // the class's name
};

// Every entry of the type list, sorted by type, each type once.
std::span<const SKnownNetMsgClass> KnownNetMsgClasses();
