// The server's security code and weapon mastery records through the network:
// the UI commands they post, the lock flag and the hero's mastery records.
#include "dataset/GameDataSet.h"
#include "feature/AccountGuard.h"
#include "feature/ChatMsgList.h"
#include "foundation/GameStateLink.h"
#include "foundation/uicmd/UiCommand.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "role/Hero.h"
#include "support/TestSupport.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Sends records from a test peer over a real connection, lets the network object run their
// handlers, and checks the commands posted and the global state left behind. The constructor
// resets the shared globals and opens a window that stores the commands in m_commands, and the
// destructor puts the globals back for the next test. Each test connects the peer first, then
// calls Receive with records and a condition that says when to stop. Nothing clears m_commands
// within a test, so counts and final comparisons cover all commands since the window was created.
class HandleAccountGuard : public ::testing::Test {
protected:
    HandleAccountGuard() {
        RegisterMessageHandlers();
        g_objNetwork.Destroy();
        RequestGameState(GAMESTATE_IN_GAME);
        g_objHero.SetNetworkGuard(true);
        g_objChatMsgList.Clear();
        g_objHero.InitWeaponSkills();
        g_bSecurityCodeSet = false;
        GameDataSetQuery()->SetStr(250351, "code removed");
        m_hWnd = plat::window::CreateWnd([this](HWND, UINT msg, WPARAM w, LPARAM l) {
            // 1358: the chat line store's refresh after the red line.
            if (msg == WM_MAINCMD && w != 1358)
                m_commands.emplace_back(static_cast<int>(w), static_cast<int>(l));
            return LRESULT{0};
        });
        g_hMainDlgWnd = m_hWnd;
    }
    ~HandleAccountGuard() override {
        g_objNetwork.Destroy();
        g_objHero.SetNetworkGuard(false);
        g_hMainDlgWnd = nullptr;
        DestroyWindow(m_hWnd);
        g_objHero.InitWeaponSkills();
        g_bSecurityCodeSet = false;
    }
    // Sends the records, then runs frames until `done` holds.
    template <class Pred> void Receive(const std::vector<peer::Bytes>& recs, Pred done) {
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        for (const peer::Bytes& rec : recs)
            ASSERT_TRUE(m_peer.SendPlain(rec));
        ASSERT_TRUE(testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            // Handlers post their commands, so the queue is emptied in the same frame, before
            // `done` looks at m_commands.
            while (plat::window::PumpMessages() > 0) {
            }
            return done();
        }));
    }
    // Counts the commands stored since the test began, not those of one Receive call.
    auto Commands(std::size_t n) {
        return [this, n] { return m_commands.size() >= n; };
    }
    static peer::Bytes Security(std::uint16_t action, std::uint8_t a = 0, std::uint8_t b = 0,
                                std::uint8_t c = 0) {
        // Offsets count from the start of the whole record, header included, which is why 12
        // payload bytes reach offset 14.
        peer::Bytes rec = peer::MakeRecord(_MSG_SECURITYCODE, peer::Bytes(12, 0));
        peer::Put<std::uint16_t>(rec, 4, action);
        peer::Put<std::uint8_t>(rec, 12, a);
        peer::Put<std::uint8_t>(rec, 13, b);
        peer::Put<std::uint8_t>(rec, 14, c);
        return rec;
    }

    peer::GamePeer m_peer;
    HWND m_hWnd = nullptr;
    std::vector<std::pair<int, int>> m_commands;
};

TEST_F(HandleAccountGuard, SecurityAnswersPostTheirCommandsAndKeepTheLockState) {
    peer::ConnectNetwork(m_peer);
    Receive({Security(2)}, Commands(1));
    EXPECT_TRUE(g_bSecurityCodeSet);
    // The input modes carry the three bytes, lowest first, top byte 0.
    Receive({Security(3, 0x11, 0x22, 0x33), Security(6, 1, 2, 3), Security(7, 0xFF, 0, 0x80),
             Security(15)},
            [] { return !g_bSecurityCodeSet; });
    // Action 15 posts no stored command, so the wait above watched the flag that action 2 had set.
    ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "code removed");
    EXPECT_EQ(g_objChatMsgList.GetLast()->channel, 2005);
    // Too short: dropped, the next record still runs.
    Receive({peer::MakeRecord(_MSG_SECURITYCODE, peer::Bytes(4, 0)), Security(9)}, Commands(5));
    // The first 3 gives 0x11 + (0x22 << 8) + (0x33 << 16) = 0x332211. Action 15 has no entry here,
    // and the short record added none.
    const std::vector<std::pair<int, int>> want = {
        {1220, 0}, {1223, 0x332211}, {1224, 0x030201}, {1225, 0x8000FF}, {1227, 0}};
    EXPECT_EQ(m_commands, want);
}

TEST_F(HandleAccountGuard, WeaponMasteryReplacesTheRecordOfItsType) {
    peer::ConnectNetwork(m_peer);
    auto mastery = [](std::uint8_t kind, std::uint16_t type, std::uint64_t exp,
                      std::uint16_t level) {
        peer::Bytes rec = peer::MakeRecord(_MSG_WEAPONMASTERY, peer::Bytes(19, 0));
        peer::Put<std::uint8_t>(rec, 4, kind);
        peer::Put<std::uint16_t>(rec, 6, type);
        peer::Put<std::uint64_t>(rec, 8, exp);
        peer::Put<std::uint16_t>(rec, 16, level);
        return rec;
    };
    // Kind 4 is not a record kind; the 1 after it shows it was read. The
    // experience takes both words at 8.
    constexpr std::uint64_t kWide = (std::uint64_t{1} << 32) + 250;
    // Kind 1 posts 1023, kind 3 posts 1023 and 4012 with the type, kind 4 posts nothing: 1 + 2 + 0
    // + 1 = 4.
    Receive({mastery(1, 410, 100, 2), mastery(3, 410, kWide, 3), mastery(4, 410, 999, 9),
             mastery(1, 7, 1, 1)},
            Commands(4));
    // Types 410 and 7 remain; the second record of 410 took the place of the first.
    ASSERT_EQ(g_objHero.GetWeaponSkills().size(), 2u);
    const SWeaponSkill* skill = g_objHero.GetWeaponSkill(410);
    ASSERT_NE(skill, nullptr);
    EXPECT_EQ(skill->usLevel, 3);
    EXPECT_EQ(skill->u64Exp, kWide);
    const std::vector<std::pair<int, int>> want = {{1023, 0}, {1023, 0}, {4012, 410}, {1023, 0}};
    EXPECT_EQ(m_commands, want);
}

} // namespace
