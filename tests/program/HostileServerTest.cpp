// The built client against servers that misbehave: a map entry before the
// login's answer, silence, floods of roles, a link lost in battle, and a
// battle without the battle-field library. Each case ends by the client going
// on or going back to the login screen (and then ending its run); none waits
// for more than the usual guards.
#include "peer/ActionRecord.h"
#include "peer/DemoServer.h"
#include "peer/GamePeer.h"
#include "support/SpawnedProgram.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using peer::Bytes;
using peer::GamePeer;
using testsupport::ReadFile;
using testsupport::RepoDir;

::testing::AssertionResult LinesInOrder(const std::string& text,
                                        const std::vector<std::string>& lines) {
    const std::string missing = testsupport::FirstMissingInOrder(text, lines);
    if (missing.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no \"" << missing << "\" in its place in:\n" << text;
}

// The most "roles in view" the trace ever told.
int MostRolesInView(const std::string& trace) {
    int most = 0;
    const std::string key = "roles in view ";
    for (std::size_t at = trace.find(key); at != std::string::npos;
         at = trace.find(key, at + key.size()))
        most = std::max(most, std::atoi(trace.c_str() + at + key.size()));
    return most;
}

// The debug log of the run (one file a day).
std::string DebugLog() {
    std::string all;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("debug", ec))
        all += ReadFile(entry.path());
    return all;
}

// A string list of one name, as the role records end.
Bytes WithName(Bytes fixed, const std::string& name) {
    fixed.push_back(1);
    fixed.push_back(static_cast<std::uint8_t>(name.size()));
    fixed.insert(fixed.end(), name.begin(), name.end());
    return fixed;
}

Bytes MapEntryPayload() {
    return peer::ActionPayload(0, 74); // action 74 at offset 32 of the record
}

// A login from the command line against one scripted account server, with a
// short answer wait so a silent server is given up soon.
class AccountServerCase : public ::testing::Test {
protected:
    AccountServerCase() {
        m_cwd.Write("server.dat", "[Header]\nGroupAmount=1\nGroup1=Local\n[Group1]\n"
                                  "ServerAmount=1\nServer1=Demo\nServerName1=Demo\n"
                                  "Ip1=127.0.0.1\nPort1=" +
                                      std::to_string(m_server.Port()) + "\n");
    }
    void Settings(int nAnswerWaitMs) {
        m_cwd.Write("ini/GameSetup.Ini", "[LoginServer]\nLoginDelay=0\nAnswerWait=" +
                                             std::to_string(nAnswerWaitMs) + "\n");
    }
    testsupport::TempCwd m_cwd;
    GamePeer m_server;
};

TEST_F(AccountServerCase, AMapEntryBeforeTheAnswerIsNoLoginAndSilenceEndsTheWait) {
    struct Case {
        const char* name;
        bool bSeed;
        bool bMapEntry;
        bool bClose;
        const char* text; // the login text the client ends with
    };
    const Case cases[] = {
        {"entry, then the close", true, true, true, "The connection to the server was lost."},
        {"entry, then silence", true, true, false,
         "The server did not answer the login. Please try again later."},
        {"silence from the start", false, false, false,
         "The server did not answer the login. Please try again later."},
    };
    Settings(1500);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::SpawnedProgram client(BRISEL_PROGRAM, {"vornstart", "Acc", "pw", "Demo"});
        ASSERT_TRUE(m_server.Accept()) << client.Out();
        if (c.bSeed) {
            ASSERT_TRUE(m_server.SendRecord(1059, Bytes{1, 0, 0, 0}));
        }
        if (c.bMapEntry) {
            ASSERT_TRUE(m_server.SendRecord(1010, MapEntryPayload()));
        }
        if (c.bClose) {
            ASSERT_TRUE(client.WaitForOutput("received 1010 36\n"));
            m_server.Close();
        }
        // A login from the command line that ends before the game: exit 1.
        EXPECT_EQ(client.Wait(), 1) << client.How();
        const std::string out = client.Out();
        EXPECT_EQ(out.find("state 1010"), std::string::npos) << out;
        EXPECT_TRUE(LinesInOrder(
            out, {"state 1003", "state 1100", "state 1000", std::string("login text: ") + c.text}));
        m_server.Close();
    }
    EXPECT_NE(DebugLog().find("Map entry before the login was answered: dropped."),
              std::string::npos);
}

TEST_F(AccountServerCase, AWaitingClientEndsWhenAsked) {
    Settings(600000);
    testsupport::SpawnedProgram client(BRISEL_PROGRAM, {"vornstart", "Acc", "pw", "Demo"});
    ASSERT_TRUE(m_server.Accept());
    ASSERT_TRUE(client.WaitForOutput("state 1003\n"));
    EXPECT_EQ(client.Stop(SIGTERM), 0) << client.Err();
    EXPECT_NE(client.Out().find("quit end loop\n"), std::string::npos);
}

// The demo login into the map, then what the test scripts on the game
// server's connection.
class DemoVisit : public ::testing::Test {
protected:
    DemoVisit() {
        fs::copy(RepoDir() / "data" / "demo" / "run", m_cwd.Path(), fs::copy_options::recursive);
        std::string error;
        EXPECT_TRUE(peer::LoadDemoWorld((RepoDir() / "data" / "demo" / "world.ini").string(),
                                        m_world, error))
            << error;
        // No player commands the battle: its second round is played after a
        // second.
        m_world.commandSeconds = 1;
    }
    void WriteServerList(std::uint16_t port) {
        std::string list = ReadFile(RepoDir() / "data" / "demo" / "server.dat.in");
        list.replace(list.find("@PORT@"), 6, std::to_string(port));
        m_cwd.Write("server.dat", list);
    }
    // Runs the client (the program given, or the built one) to its end
    // against the server; its exit code.
    int Visit(peer::DemoServer& server, const std::string& program = BRISEL_PROGRAM) {
        EXPECT_TRUE(server.IsListening());
        WriteServerList(server.AccountPort());
        auto run = std::async(std::launch::async, [&] { return server.Run(nullptr); });
        const int code = testsupport::RunProgram(
            program.c_str(), {"vornstart", m_world.account, m_world.password, "Demo"});
        EXPECT_EQ(run.get(), peer::DemoResult::EnteredMap);
        return code;
    }
    std::string Trace() { return ReadFile(m_cwd.Path() / "stdout.txt"); }
    std::string Err() { return ReadFile(m_cwd.Path() / "stderr.txt"); }

    testsupport::TempCwd m_cwd;
    peer::DemoWorld m_world;
};

TEST_F(DemoVisit, FloodsOfRolesAreHeldAtTheCapAndTheGameGoesOn) {
    constexpr int kRecords = 1600;
    constexpr int kCap = 1000;
    struct Flood {
        std::uint16_t type;
        std::function<Bytes(std::uint32_t)> record; // the payload for one new id
    };
    const Flood floods[] = {
        {2075,
         [](std::uint32_t id) {
             Bytes p(54, 0);
             peer::Put<std::uint32_t>(p, 0, id);
             peer::Put<std::uint32_t>(p, 4, 1001);
             peer::Put<std::uint16_t>(p, 50, 2); // cell (2, 3)
             peer::Put<std::uint16_t>(p, 52, 3);
             return WithName(p, "Copy");
         }},
        {1109,
         [](std::uint32_t id) {
             Bytes p(22, 0);
             peer::Put<std::uint32_t>(p, 0, id % 999999 + 1);
             peer::Put<std::uint16_t>(p, 12, 2);
             peer::Put<std::uint16_t>(p, 14, 3);
             peer::Put<std::uint16_t>(p, 18, 1);
             return WithName(p, "Npc");
         }},
        {1014,
         [](std::uint32_t id) {
             Bytes p(154, 0);
             peer::Put<std::uint32_t>(p, 0, id);
             peer::Put<std::uint32_t>(p, 4, 1001);
             peer::Put<std::uint16_t>(p, 86, 10);
             peer::Put<std::uint16_t>(p, 92, 2);
             peer::Put<std::uint16_t>(p, 94, 3);
             return WithName(p, "Crowd");
         }},
    };
    for (const Flood& flood : floods) {
        SCOPED_TRACE(flood.type);
        peer::DemoServer server(m_world);
        server.SetInGameScript([&](GamePeer& game) {
            Bytes all;
            for (int i = 0; i < kRecords; ++i) {
                const Bytes rec =
                    peer::MakeRecord(flood.type, flood.record(2000000 + static_cast<unsigned>(i)));
                all.insert(all.end(), rec.begin(), rec.end());
            }
            game.SendPlain(all);
            // The client read them all when its answer to a tick comes back.
            game.SendRecord(1012, Bytes(28, 0));
            while (std::optional<peer::Record> rec = game.ReadRecord())
                if (rec->type == 1012)
                    break;
        });
        // In game when the link closed: back to the login screen, exit 0.
        EXPECT_EQ(Visit(server), 0) << Err();
        const std::string out = Trace();
        EXPECT_TRUE(LinesInOrder(out, {"state 1010", "sent 1012 32", "state 1100"}));
        const int most = MostRolesInView(out);
        EXPECT_LE(most, kCap);
        EXPECT_GE(most, kCap - 10); // the demo's own roles may have gone out of sight
        EXPECT_EQ(testsupport::CountOf(DebugLog(), "the most it keeps"), 1u);
        fs::remove_all("debug");
    }
}

TEST_F(DemoVisit, ALinkLostInBattleLeavesNothingBehind) {
    peer::DemoServer server(m_world);
    server.EnableBattle([] { return true; });
    server.Enable(peer::DemoPlay::CloseDuringBattle);
    // The sanitized build fails its exit on any block left unfreed.
    EXPECT_EQ(Visit(server), 0) << Err();
    EXPECT_TRUE(
        LinesInOrder(Trace(), {"battle ui 1103", "battle state 4", "battle ui 1100", "state 1100",
                               "login text: The connection to the server was lost."}));
}

TEST_F(DemoVisit, ABattleWithoutItsLibraryPlaysToItsEnd) {
    // The program beside its data, without the battle-field library.
    fs::create_directory("bare");
    std::error_code ec;
    fs::create_hard_link(BRISEL_PROGRAM, "bare/brisel", ec);
    if (ec)
        fs::copy_file(BRISEL_PROGRAM, "bare/brisel");
    fs::create_directory_symlink(RepoDir() / "data", "bare/data");
    ASSERT_FALSE(fs::exists("bare/libtessary.so"));

    peer::DemoServer server(m_world);
    server.EnableBattle([&] {
        return testsupport::WaitUntil([&] {
            return testsupport::FirstMissingInOrder(Trace(), {"battle ui 1101", "battle state 7"})
                .empty();
        });
    });
    EXPECT_EQ(Visit(server, (m_cwd.Path() / "bare" / "brisel").string()), 0) << Err();
    // The fighters entered and played both rounds (the first without
    // command input), the tally was shown, and the hero came back to the
    // world.
    EXPECT_TRUE(LinesInOrder(Trace(), {"battle ui 1103", "battle state 4", "battle state 5",
                                       "battle ui 1100", "battle state 4", "battle state 5",
                                       "battle state 3", "battle state 4", "battle state 5",
                                       "received 1043 276", "battle ui 1101", "battle state 7",
                                       "state 1100"}));
    EXPECT_NE(DebugLog().find("libtessary.so not loaded"), std::string::npos);
}

// The size of one fighter entry of the fighters record (1048).
constexpr std::size_t kFighterEntry = 124;

// A record written as the hostile server's case files give it: the type in
// decimal, then the payload's bytes in hex.
Bytes CaseRecord(const std::string& text) {
    const auto type = static_cast<std::uint16_t>(std::stoi(text.substr(0, 4)));
    Bytes payload;
    for (std::size_t at = 5; at + 1 < text.size(); at += 2)
        payload.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16)));
    return peer::MakeRecord(type, payload);
}

// After the records the server ticks, and waits for the answer: the client
// has read everything before it.
void TickAndWait(GamePeer& game) {
    game.SendRecord(1012, Bytes(28, 0));
    while (std::optional<peer::Record> rec = game.ReadRecord())
        if (rec->type == 1012)
            break;
}

TEST_F(DemoVisit, AServersRoundIsCountedNoFurtherThanTheBattleCan) {
    peer::DemoServer server(m_world);
    server.SetInGameScript([&](GamePeer& game) {
        // No battle open: the round number, then the next round.
        game.SendPlain(CaseRecord("1040 0b00000041420f0001000000ffffff7f00000000292300000000000030"
                                  "010000f601000000000000"));
        game.SendPlain(CaseRecord("1040 0300000041420f00010000000000000000000000292300000000000030"
                                  "010000f601000000000000"));
        TickAndWait(game);
        EXPECT_TRUE(testsupport::WaitUntil(
            [&] { return Trace().find("battle ui 1099") != std::string::npos; }));
        // Then a round above the int's range: not kept.
        game.SendPlain(CaseRecord("1040 0b00000041420f000100000000000080000000002923000000000000"
                                  "30010000f601000000000000"));
        TickAndWait(game);
    });
    // The sanitized build ends with 1 on an overflow.
    EXPECT_EQ(Visit(server), 0) << Err();
    const std::string log = DebugLog();
    EXPECT_NE(log.find("the round stays at 2147483647"), std::string::npos) << log;
    EXPECT_NE(log.find("CMsgBattle: round of sub-type 11 2147483648 refused"), std::string::npos)
        << log;
}

TEST_F(DemoVisit, AServersNoticeValueNeverOverflowsTheQuickMagic) {
    peer::DemoServer server(m_world);
    const std::uint32_t idHero = m_world.heroId;
    server.SetInGameScript([&](GamePeer& game) {
        // The battle set up as the server leads one: the entry, the hero
        // and a monster, the fighters complete.
        Bytes enter(40, 0);
        peer::Put<std::uint32_t>(enter, 4, idHero);
        peer::Put<std::uint8_t>(enter, 8, 1);
        peer::Put<std::uint32_t>(enter, 20, m_world.battleMap);
        game.SendRecord(1040, enter);
        Bytes fighters(4 + 2 * kFighterEntry, 0);
        peer::Put<std::uint16_t>(fighters, 0, 2);
        const auto fighter = [&](std::size_t at, std::uint32_t id, std::uint32_t type,
                                 std::uint32_t look, int camp, int place, int cellX, int cellY) {
            peer::Put<std::uint32_t>(fighters, at + 0, id);
            peer::Put<std::uint32_t>(fighters, at + 4, type);
            peer::Put<std::uint32_t>(fighters, at + 8, look);
            peer::Put<std::uint8_t>(fighters, at + 15, 10);
            peer::Put<std::uint8_t>(fighters, at + 19, static_cast<std::uint8_t>(camp));
            peer::Put<std::uint16_t>(fighters, at + 20,
                                     static_cast<std::uint16_t>(camp * 100 + place));
            peer::Put<std::uint32_t>(fighters, at + 40, 300);
            peer::Put<std::uint32_t>(fighters, at + 48, 300);
            peer::Put<std::int32_t>(fighters, at + 84, cellX);
            peer::Put<std::int32_t>(fighters, at + 88, cellY);
        };
        fighter(4, idHero, 1, m_world.heroLook, 1, 1, 0, 0);
        fighter(4 + kFighterEntry, m_world.monsterIds[0], 32, m_world.monsterLook, 2, 1, -4, -1);
        game.SendRecord(1048, fighters);
        Bytes complete(40, 0);
        peer::Put<std::uint8_t>(complete, 0, 10);
        peer::Put<std::uint32_t>(complete, 4, idHero);
        peer::Put<std::uint8_t>(complete, 8, 1);
        peer::Put<std::uint32_t>(complete, 16, 1);
        game.SendRecord(1040, complete);
        // The entry show is played (sub-type 2); the client says when it
        // has (sub-type 2 back).
        Bytes shown(40, 0);
        peer::Put<std::uint8_t>(shown, 0, 2);
        peer::Put<std::uint32_t>(shown, 4, idHero);
        peer::Put<std::uint8_t>(shown, 8, 1);
        game.SendRecord(1040, shown);
        while (std::optional<peer::Record> rec = game.ReadRecord())
            if (rec->type == 1040 && rec->Get<std::uint8_t>(4) == 2)
                break;
        const std::string notice = "1040 0100000041420f0001000000000000001e0000002923000000000000"
                                   "30010000f601000000000000";
        game.SendPlain(CaseRecord(notice));
        game.SendPlain(CaseRecord("1040 0300000041420f000100000000000000000000002923000000000000"
                                  "30010000f601000000000000"));
        game.SendPlain(CaseRecord("1040 1100000041420f000100000032fbbefc000000002923000000000000"
                                  "30010000f601000000000000"));
        game.SendPlain(CaseRecord(notice));
        TickAndWait(game);
        // The hero bar came up again for the second round.
        EXPECT_TRUE(testsupport::WaitUntil(
            [&] { return testsupport::CountOf(Trace(), "battle ui 1098\n") >= 2; }));
    });
    EXPECT_EQ(Visit(server), 0) << Err();
    const std::string log = DebugLog();
    EXPECT_NE(log.find("CMsgBattle: notice value of sub-type 17 -54592718 refused"),
              std::string::npos)
        << log;
}

TEST_F(DemoVisit, FightersWithNoBattleOpenAreRefused) {
    peer::DemoServer server(m_world);
    server.SetInGameScript([&](GamePeer& game) {
        Bytes fighters(4 + kFighterEntry, 0);
        peer::Put<std::uint16_t>(fighters, 0, 1);
        peer::Put<std::uint32_t>(fighters, 4, 2000001);
        peer::Put<std::uint32_t>(fighters, 8, 1);
        peer::Put<std::uint32_t>(fighters, 12, m_world.heroLook);
        peer::Put<std::uint8_t>(fighters, 23, 2);
        peer::Put<std::uint16_t>(fighters, 24, 201);
        peer::Put<std::uint32_t>(fighters, 44, 100);
        peer::Put<std::uint32_t>(fighters, 52, 100);
        game.SendRecord(1048, fighters);
        TickAndWait(game);
    });
    // The sanitized build fails its exit on any block left unfreed.
    EXPECT_EQ(Visit(server), 0) << Err();
    EXPECT_NE(DebugLog().find("CMsgFighterInfo: 1 fighter(s) refused, no battle is open"),
              std::string::npos);
}

// A team jump to a cell far off any map, naming a player copy in view, then
// a step of that copy: the sanitized client would overflow the step and
// every distance to the copy. The jump is refused with a line naming the
// record and the game goes on.
TEST_F(DemoVisit, ATeamJumpOffEveryMapIsRefusedAndTheGameGoesOn) {
    const auto hex = [](const std::string& text) {
        Bytes p;
        for (std::size_t i = 0; i + 1 < text.size(); i += 2)
            p.push_back(static_cast<std::uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)));
        return p;
    };
    peer::DemoServer server(m_world);
    server.SetInGameScript([&](GamePeer& game) {
        game.SendRecord(2075, hex("ffffff7f010000000100000027010000ffffffffc22fffb2df00008000000000"
                                  "00000100590000004dce789f5d95a3f70000010000000101ff"));
        game.SendRecord(2070, hex("01093d0001093d00010000000000008000000100c4a37ceeffff9700000000"
                                  "00ffffff7f01093d0019000000010841252581ff25410a"));
        Bytes step(8, 0);
        peer::Put<std::uint32_t>(step, 0, 0x7FFFFFFF);
        step[4] = 2; // one column left
        game.SendRecord(1005, step);
        // The client read them all, and played its frames, when its answer
        // to a tick comes back.
        game.SendRecord(1012, Bytes(28, 0));
        while (std::optional<peer::Record> rec = game.ReadRecord())
            if (rec->type == 1012)
                break;
    });
    EXPECT_EQ(Visit(server), 0) << Err();
    EXPECT_TRUE(LinesInOrder(Trace(), {"state 1010", "sent 1012 32", "state 1100"}));
    EXPECT_NE(DebugLog().find("team position (2070): cell (-2147483648, 65536) refused"),
              std::string::npos)
        << DebugLog();
}

} // namespace
