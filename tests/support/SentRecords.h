#pragma once
// What the client has sent the test peer. Header only: the programs that use
// it link the network layer and the peer.
#include "network/Network.h"
#include "peer/GamePeer.h"

#include <vector>

namespace testsupport {

// The records sent since the last read, once the network's frame has run.
inline std::vector<peer::Record> SentRecords(peer::GamePeer& peer) {
    g_objNetwork.ProcessNetMsg();
    return peer.ReadSentRecords();
}

} // namespace testsupport
