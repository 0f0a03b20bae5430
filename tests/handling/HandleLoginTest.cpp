// The login records against the scripted server: the key seed, the account
// server's answers with the move to the game server, the hero's own data and
// the server tick.
#include "foundation/uicmd/UiCommandIds.h"
#include "role/HeroPeerSupport.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "foundation/EncryptData.h"
#include "foundation/GameStateLink.h"
#include "handling/MessageHandlers.h"
#include "netinfo/NetInfo.h"
#include "network/msg/MsgConnect.h"
#include "shell/GameState.h"
#include "world/LoginSession.h"
#include "world/TextQueue.h"

#include <cstring>
#include <string>

namespace {

using namespace roletest;
using peer::Bytes;

class HandleLogin : public HeroPeerTest {
protected:
    HandleLogin() {
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        g_objLoginTextQueue.Clear();
        g_objRegisterTextQueue.Clear();
    }
    ~HandleLogin() override {
        ResetLoginKey();
        ResetLoginSeed();
        ResetServerTick();
        g_objLoginTextQueue.Clear();
        g_objRegisterTextQueue.Clear();
        GameDataSetQuery()->Clear();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
    }

    // Sends the record and runs frames until the state changes or the
    // login text queue fills.
    void ReceiveAnswer(std::uint16_t type, const Bytes& payload) {
        const int before = GameState();
        ASSERT_TRUE(Receive(type, payload, [&] {
            return GameState() != before || g_objLoginTextQueue.GetCount() > 0;
        }));
    }

    static Bytes RefusalPayload(std::uint32_t code, const char* text = "") {
        Bytes p(16, 0);
        std::memcpy(p.data() + 4, &code, 4);
        p.insert(p.end(), text, text + std::strlen(text) + 1);
        return p;
    }
};

TEST_F(HandleLogin, SeedOneGivesTheKnownKeyAndLetsTheLoginWindowSend) {
    unsigned char key[LOGIN_KEY_SIZE];
    MakeLoginKey(1, key);
    const unsigned char expected[LOGIN_KEY_SIZE] = {0x29, 0x23, 0xbe, 0x84, 0xe1, 0x6c, 0xd6, 0xae,
                                                    0x52, 0x90, 0x49, 0xf1, 0xf1, 0xbb, 0xe9, 0xeb};
    EXPECT_EQ(std::memcmp(key, expected, sizeof key), 0);

    EXPECT_FALSE(HasLoginSeed());
    ASSERT_TRUE(Receive(1059, {1, 0, 0, 0}, [&] { return HasLoginSeed(); }));
    unsigned char used[LOGIN_KEY_SIZE];
    GetLoginKey(used);
    EXPECT_EQ(std::memcmp(used, expected, sizeof used), 0);
    EXPECT_EQ(CountCommand(Commands(), UICMD_LOGIN_SEED_READY), 1);
}

TEST_F(HandleLogin, EachRefusalCodeQueuesItsTextAndGoesBackToTheLoginScreen) {
    const struct {
        std::uint32_t code;
        std::uint32_t text;
    } cases[] = {{1, 100401},  {6, 100407},  {7, 100408},  {10, 100400}, {11, 100402},
                 {12, 100403}, {20, 100406}, {21, 100405}, {22, 100404}, {23, 100420},
                 {30, 100421}, {31, 100422}, {999, 100409}};
    for (const auto& c : cases)
        GameDataSetQuery()->SetStr(c.text, "text " + std::to_string(c.text));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        g_objLoginTextQueue.Clear();
        g_objLoginTextQueue.AddText("stale");
        ReceiveAnswer(1055, RefusalPayload(c.code, "server text"));
        EXPECT_EQ(GameState(), GAMESTATE_BACK_TO_LOGIN);
        ASSERT_EQ(g_objLoginTextQueue.GetCount(), 1);
        EXPECT_EQ(std::string(g_objLoginTextQueue.GetNextText()), "text " + std::to_string(c.text));
    }
    // An unknown code shows the server's own text, never as a format.
    GameStateMachine().SetGameState(GAMESTATE_LOGIN);
    g_objLoginTextQueue.Clear();
    ReceiveAnswer(1055, RefusalPayload(2, "Closed for %s%n maintenance"));
    EXPECT_EQ(GameState(), GAMESTATE_BACK_TO_LOGIN);
    EXPECT_STREQ(g_objLoginTextQueue.GetNextText(), "Closed for %s%n maintenance");
}

TEST_F(HandleLogin, AnAcceptedAnswerMovesTheLinkToTheGameServerItNames) {
    peer::GamePeer game;
    ASSERT_TRUE(game.IsListening()) << game.LastError();
    Bytes payload(16, 0);
    const std::uint32_t account = 4711, check = 0xC0FFEE;
    std::memcpy(payload.data(), &account, 4);
    std::memcpy(payload.data() + 4, &check, 4);
    const std::uint32_t port = game.Port();
    std::memcpy(payload.data() + 8, &port, 4);
    const char address[] = "127.0.0.1";
    payload.insert(payload.end(), address, address + sizeof address);
    ASSERT_TRUE(Receive(1055, payload, [] { return GameState() == GAMESTATE_ACCOUNT_ANSWER; }));
    EXPECT_EQ(GetLoginAccountId(), account);

    // Form A left on the account server's link before it closed.
    peer::Record formA;
    ASSERT_TRUE(m_peer.ExpectRecord(1052, &formA)) << m_peer.LastError();
    EXPECT_EQ(formA.Get<std::uint32_t>(4), account);
    EXPECT_EQ(formA.Get<std::uint32_t>(8), 0u);
    EXPECT_STREQ(reinterpret_cast<const char*>(formA.bytes.data() + 12), "ERROR");
    EXPECT_TRUE(m_peer.WaitForClientClose());

    // Form C on the game server's, then the send direction is re-keyed.
    ASSERT_TRUE(game.Accept()) << game.LastError();
    peer::Record formC;
    ASSERT_TRUE(game.ExpectRecord(1052, &formC)) << game.LastError();
    EXPECT_EQ(formC.size, 28);
    EXPECT_EQ(formC.Get<std::uint32_t>(4), account);
    EXPECT_EQ(formC.Get<std::uint32_t>(8), check);
    EXPECT_EQ(formC.Get<std::uint16_t>(12), 172);
    game.RekeyReceive(ConnectRekeyValue(account, check));
    CMsgAction after;
    ASSERT_TRUE(after.Create(77, 1, 2, 3, 81, 5));
    ASSERT_TRUE(after.Send());
    g_objNetwork.ProcessNetMsg();
    peer::Record next;
    ASSERT_TRUE(game.ExpectRecord(1010, &next)) << game.LastError();
    EXPECT_EQ(next.Get<std::uint32_t>(8), 77u);
}

TEST_F(HandleLogin, AFailedMoveToTheGameServerGoesBackWithText100100) {
    GameDataSetQuery()->SetStr(100100, "no game server");
    Bytes payload(16, 0);
    const std::uint32_t account = 1, port = 9;
    std::memcpy(payload.data(), &account, 4);
    std::memcpy(payload.data() + 8, &port, 4);
    const char address[] = "not an address";
    payload.insert(payload.end(), address, address + sizeof address);
    ReceiveAnswer(1055, payload);
    EXPECT_EQ(GameState(), GAMESTATE_BACK_TO_LOGIN);
    EXPECT_STREQ(g_objLoginTextQueue.GetNextText(), "no game server");
}

TEST_F(HandleLogin, ARefusalTextPicksTheFirstPhraseItHolds) {
    GameDataSetQuery()->SetStr(100099, "Refused: %s");
    GameDataSetQuery()->SetStr(10418, "wrong account or password");
    GameDataSetQuery()->SetStr(10438, "account banned");
    GameDataSetQuery()->SetStr(10439, "refused");
    // 该帐号被封号 then 帐号名或口令错: the earlier phrase of the list wins.
    const std::string both = "\xB8\xC3\xD5\xCA\xBA\xC5\xB1\xBB\xB7\xE2\xBA\xC5 "
                             "\xD5\xCA\xBA\xC5\xC3\xFB\xBB\xF2\xBF\xDA\xC1\xEE\xB4\xED";
    Bytes payload(8, 0);
    payload.insert(payload.end(), both.begin(), both.end());
    payload.push_back(0);
    ReceiveAnswer(1052, payload);
    EXPECT_EQ(GameState(), GAMESTATE_BACK_TO_LOGIN);
    EXPECT_STREQ(g_objLoginTextQueue.GetNextText(), "Refused: wrong account or password");

    // No phrase: text 10439, then the format with an empty text.
    g_objLoginTextQueue.Clear();
    GameStateMachine().SetGameState(GAMESTATE_LOGIN);
    ReceiveAnswer(1052, Bytes{0, 0, 0, 0, 0, 0, 0, 0, 'n', 'o', 0});
    EXPECT_STREQ(g_objLoginTextQueue.GetNextText(), "refused");
    EXPECT_STREQ(g_objLoginTextQueue.GetNextText(), "Refused: ");
}

TEST_F(HandleLogin, AnAccepted1052ConnectsToPort5816WithFormB) {
    peer::GamePeer game(5816);
    if (!game.IsListening())
        GTEST_SKIP() << "port 5816 is taken on this machine";
    GameDataSetQuery()->SetLanguageName("English");
    m_cwd.Write("res.dat", "4242\n");
    Bytes payload(8, 0);
    const std::uint32_t account = 99, check = 0x1234;
    std::memcpy(payload.data(), &account, 4);
    std::memcpy(payload.data() + 4, &check, 4);
    const char address[] = "127.0.0.1";
    payload.insert(payload.end(), address, address + sizeof address);
    ASSERT_TRUE(Receive(1052, payload, [] { return GameState() == GAMESTATE_ACCOUNT_ANSWER; }));
    peer::Record formA;
    ASSERT_TRUE(m_peer.ExpectRecord(1052, &formA)) << m_peer.LastError();
    EXPECT_EQ(formA.Get<std::uint32_t>(8), 4242u);
    EXPECT_STREQ(reinterpret_cast<const char*>(formA.bytes.data() + 12), "res.dat");

    ASSERT_TRUE(game.Accept()) << game.LastError();
    peer::Record formB;
    ASSERT_TRUE(game.ExpectRecord(1052, &formB)) << game.LastError();
    EXPECT_EQ(formB.Get<std::uint32_t>(8), check);
    EXPECT_EQ(formB.Get<std::uint16_t>(12), 100);
    EXPECT_EQ(formB.Get<char>(14), 'E');
    EXPECT_EQ(formB.Get<char>(15), 'n');
    const auto adapter = plat::netinfo::FirstAdapterAddress();
    EXPECT_EQ(std::memcmp(formB.bytes.data() + 16, adapter.data(), 6), 0);
    EXPECT_EQ(formB.Get<std::uint32_t>(24), 4242u);
}

TEST_F(HandleLogin, LoginAnswersOnTheirChannelsReachTheirQueues) {
    CMsgTalk login;
    ASSERT_TRUE(login.Create("SYSTEM", "ALLUSERS", "ANSWER_OK", nullptr, 0, 2101, 0, 0));
    CMsgTalk reg;
    ASSERT_TRUE(reg.Create("SYSTEM", "ALLUSERS", "NEW_ROLE", nullptr, 0, 2100, 0, 0));
    Bytes both(login.GetBuf(), login.GetBuf() + login.GetSize());
    both.insert(both.end(), reg.GetBuf(), reg.GetBuf() + reg.GetSize());
    ASSERT_TRUE(m_peer.SendPlain(both));
    ASSERT_TRUE(testsupport::WaitUntil([] {
        g_objNetwork.ProcessNetMsg();
        return g_objRegisterTextQueue.GetCount() > 0;
    }));
    EXPECT_STREQ(g_objLoginTextQueue.GetNextText(), "ANSWER_OK");
    EXPECT_STREQ(g_objRegisterTextQueue.GetNextText(), "NEW_ROLE");
}

TEST_F(HandleLogin, TheHerosDataSetsTheHeroAndAsksToEnterTheMap) {
    Bytes payload(USERINFO_LIST_OFFSET - 4, 0);
    peer::Put<std::uint32_t>(payload, UserInfo::ID - 4, 1000123);
    peer::Put<std::uint32_t>(payload, UserInfo::LOOK - 4, 11003);
    peer::Put<std::uint8_t>(payload, UserInfo::LEVEL - 4, 42);
    peer::Put<std::uint16_t>(payload, UserInfo::MAX_LIFE - 4, 500);
    peer::Put<std::uint16_t>(payload, UserInfo::LIFE - 4, 321);
    payload.insert(payload.end(), {1, 5, 'A', 'r', 'd', 'e', 'n'});
    ASSERT_TRUE(Receive(1006, payload, [] { return g_objHero.GetID() == 1000123; }));
    EXPECT_STREQ(g_objHero.GetName(), "Arden");
    EXPECT_EQ(g_objHero.GetLevel(), 42u);
    EXPECT_EQ(g_objHero.GetLife(), 321);
    EXPECT_EQ(g_objHero.GetSex(), 1);
    EXPECT_NE(g_objNetwork.GetStampTable(), nullptr);
    const auto sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].type, 1010);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 1000123u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(32), 74);
    const auto cmds = Commands();
    for (int cmd : {1355, 1128, 1093, 1043, 1301, 1811, 1820, 1850})
        EXPECT_EQ(CountCommand(cmds, cmd), 1) << cmd;
}

TEST_F(HandleLogin, TicksMoreThan13SecondsApartShowTheLateLine) {
    GameDataSetQuery()->SetStr(100115, "server tick late");
    plat::clock::Set(1000);
    g_objChatMsgList.Clear();
    int answers = 0;
    auto tick = [&](DWORD advance) {
        plat::clock::Advance(advance);
        ASSERT_TRUE(m_peer.SendRecord(1012, Bytes(28, 0)));
        ASSERT_TRUE(testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            return m_peer.ReadSentRecords().size() == 1;
        }));
        ++answers;
    };
    tick(0);
    tick(13000);
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);
    tick(13001);
    ASSERT_EQ(g_objChatMsgList.GetAmount(), 1u);
    EXPECT_EQ(answers, 3);
}

} // namespace
