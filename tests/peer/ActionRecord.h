#pragma once
// The general role action (1010) as the server sends it: the role, its action
// and data word, a cell and a direction. The demo server and the tests that
// play the server build it here.
#include "peer/GamePeer.h"

#include <cstdint>

namespace peer {

inline Bytes ActionPayload(std::uint32_t idUser, int action, std::uint32_t data = 0, int x = 0,
                           int y = 0, int dir = 0) {
    Bytes p(32, 0);
    Put<std::uint32_t>(p, 4, idUser);
    Put<std::uint32_t>(p, 12, data);
    Put<std::uint16_t>(p, 16, static_cast<std::uint16_t>(x));
    Put<std::uint16_t>(p, 18, static_cast<std::uint16_t>(y));
    Put<std::uint16_t>(p, 20, static_cast<std::uint16_t>(dir));
    Put<std::uint16_t>(p, 28, static_cast<std::uint16_t>(action));
    return p;
}

} // namespace peer
