#pragma once
// The server's brewing record as the test peer sends it: the head, then its
// list of short texts. Header only: the programs that use it link the peer.
#include "network/msg/MsgBrew.h"
#include "peer/GamePeer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// The payload of a brewing record (the four-byte header left out): its action,
// id and two counts, then each text with its length before it.
inline peer::Bytes BrewPayload(int nAction, std::uint32_t id, std::uint16_t usA, std::uint16_t usB,
                               const std::vector<std::string>& lines) {
    peer::Bytes p(BREW_LIST_OFFSET - 4, 0);
    peer::Put<std::uint16_t>(p, 0, static_cast<std::uint16_t>(nAction));
    peer::Put<std::uint32_t>(p, 4, id);
    peer::Put<std::uint16_t>(p, 8, usA);
    peer::Put<std::uint16_t>(p, 10, usB);
    peer::AppendList(p, lines);
    return p;
}

} // namespace testsupport
