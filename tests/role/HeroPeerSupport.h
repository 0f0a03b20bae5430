#pragma once
// A fixture for the hero's requests and the server's answers: g_objHero,
// freshly reset with an id, connected to the test peer on loopback; the UI
// commands posted to the main dialog are collected; roles added to the
// player set are removed after the test.
#include "PlayerWorldTestSupport.h"

#include "battle/Battle.h"
#include "foundation/uicmd/UiCommand.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "role/Hero.h"
#include "support/CommandWindow.h"
#include "support/SentRecords.h"
#include "support/TestSupport.h"
#include "time/TimeSource.h"
#include "window/Window.h"
#include "world/GamePlayerSet.h"

#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace roletest {

class HeroPeerTest : public RoleTest {
protected:
    static constexpr OBJID kHeroId = 1000777;

    HeroPeerTest() {
        ResetBattle();
        m_hWnd = testsupport::OpenCommandWindow(m_commands);
        g_objHero.Reset();
        g_objHero.SetID(kHeroId);
        g_objHero.SetName("Hero");
        g_objHero.SetPos(2, 2);
        peer::ConnectNetwork(m_peer);
        Commands();
    }
    ~HeroPeerTest() override {
        g_objNetwork.Destroy();
        g_objPlayerSet.DelAllPlayer(0);
        g_objHero.Reset();
        g_objHero.SetID(0);
        testsupport::CloseCommandWindow(m_hWnd);
        ResetBattle();
    }

    static void ResetBattle() {
        CBattle* pBattle = QueryDefaultBattle();
        pBattle->SetActive(false);
        pBattle->SetWatchMode(0);
        // Neither the battle's reset nor its end clears the report flag.
        pBattle->SetEndReportFlag(false);
        pBattle->SetMap(nullptr);
    }

    // The UI commands posted since the last call.
    std::vector<std::pair<int, int>> Commands() {
        plat::window::PumpMessages();
        return std::exchange(m_commands, {});
    }
    // How many of the commands carry this id.
    static int CountCommand(const std::vector<std::pair<int, int>>& cmds, int nCmd) {
        int n = 0;
        for (const auto& c : cmds)
            n += c.first == nCmd ? 1 : 0;
        return n;
    }

    // The records the hero sent this frame, in order.
    std::vector<peer::Record> Sent() { return testsupport::SentRecords(m_peer); }
    // Those of them of one type.
    std::vector<peer::Record> SentOf(std::uint16_t type) {
        return testsupport::OfType(Sent(), type);
    }
    // Sends a record from the server and runs network frames until `done`
    // holds (within the wait guard).
    bool Receive(std::uint16_t type, const peer::Bytes& payload,
                 const std::function<bool()>& done) {
        if (!m_peer.SendRecord(type, payload))
            return false;
        return testsupport::NetworkFramesUntil(done);
    }

    // A role of the private heap in the player set.
    static CTestPlayer* AddRole(OBJID id, int nKind, int x, int y, const char* pszName,
                                bool bView = false) {
        auto* role = new CTestPlayer;
        if (bView) {
            EXPECT_TRUE(role->CreateAt(1001, 1, id, nullptr));
        }
        role->m_Info.id = id;
        role->SetRoleKind(nKind);
        role->SetName(pszName);
        role->SetPos(x, y);
        role->SetSyncPos(x, y);
        EXPECT_TRUE(g_objPlayerSet.AddPlayer(role));
        return role;
    }

    peer::GamePeer m_peer;
    HWND m_hWnd = nullptr;
    std::vector<std::pair<int, int>> m_commands;
};

} // namespace roletest
