#pragma once
// Opens the client's network to a test peer and has the peer accept it; a
// step that fails fails the test and leaves the rest undone.
#include "network/Network.h"
#include "peer/GamePeer.h"

#include <gtest/gtest.h>

namespace peer {

inline void ConnectNetwork(GamePeer& peer) {
    ASSERT_TRUE(peer.IsListening()) << peer.LastError();
    ASSERT_TRUE(g_objNetwork.Open(GamePeer::kAddress, peer.Port()));
    ASSERT_TRUE(peer.Accept()) << peer.LastError();
}

} // namespace peer
