#pragma once
// What the client has sent the test peer. Header only: the programs that use
// it link the network layer and the peer.
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "support/TestSupport.h"

#include <cstdint>
#include <vector>

namespace testsupport {

// The records sent since the last read, once the network's frame has run.
inline std::vector<peer::Record> SentRecords(peer::GamePeer& peer) {
    g_objNetwork.ProcessNetMsg();
    return peer.ReadSentRecords();
}

// Those of the records of one type, in their order.
inline std::vector<peer::Record> OfType(std::vector<peer::Record> records, std::uint16_t type) {
    std::erase_if(records, [type](const peer::Record& r) { return r.type != type; });
    return records;
}

// The records of one type sent since the last read; the others are dropped.
inline std::vector<peer::Record> SentRecordsOfType(peer::GamePeer& peer, std::uint16_t type) {
    return OfType(SentRecords(peer), type);
}

// Runs the network's frames until `done` holds, within the wait guard
// (loopback data is there at once or nearly).
template <class Pred> bool NetworkFramesUntil(Pred done) {
    return WaitUntil([&] {
        g_objNetwork.ProcessNetMsg();
        return done();
    });
}

} // namespace testsupport
