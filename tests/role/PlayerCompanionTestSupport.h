#pragma once
// Player roles of the fake world with their companions and attendant miners,
// connected to the test peer: the role tests drive the roles, the handling
// tests answer their requests from the server's side.
#include "PlayerWorldTestSupport.h"

#include "network/Network.h"
#include "network/msg/MsgMine.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "role/PlayerHeap.h"
#include "support/SentRecords.h"
#include "time/TimeSource.h"

#include <chrono>
#include <thread>

namespace roletest {

constexpr OBJID kOwner = 1000301;
constexpr OBJID kMine = 400301;
constexpr OBJID kMine2 = 400302;
constexpr std::uint32_t kCompanionType = 7;
constexpr int kCompanionLook = 1001;

class PlayerCompanionTest : public PlayerWorldTest {
protected:
    PlayerCompanionTest() {
        RoleDataQuery()->SetRecord(ROLETABLE_COMPANION, kCompanionType,
                                   CRoleRecord().PutU32(4, kCompanionLook));
    }
    ~PlayerCompanionTest() override {
        g_objNetwork.Destroy();
        g_objHero.SetID(0);
    }

    // A role in the fake world's player list.
    void Enter(CPlayer& role, OBJID id, int nKind, int x, int y) {
        Place(role, id, nKind);
        role.SetPos(x, y);
        m_world.players.push_back(&role);
    }
    void Connect(peer::GamePeer& peer) { ASSERT_NO_FATAL_FAILURE(peer::ConnectNetwork(peer)); }
    // Runs network frames until `done` holds (within the wait guard;
    // loopback data is there at once or nearly).
    template <class Pred> static bool FramesUntil(Pred done) {
        return testsupport::NetworkFramesUntil(done);
    }
    // The command the role runs last: the newest queued, else the current.
    static const CCommand& LastCommand(const CPlayer* role) {
        return role->GetCommandQueue().empty() ? role->GetCommand()
                                               : role->GetCommandQueue().back();
    }
    static POINT Cell(const CPlayer* role) {
        return POINT{role->m_Info.GetCellX(), role->m_Info.GetCellY()};
    }
};

} // namespace roletest
