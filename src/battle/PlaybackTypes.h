#pragma once
// The small words the playback code is written in.
#include "gamemap/GamemapTypes.h" // POINT, BOOL

#include <cstdint>

using OBJID = std::uint32_t;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
