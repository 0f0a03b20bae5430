// The login records against the scripted server: the key seed, the account
// server's answers with the move to the game server, the hero's own data and
// the server tick.
#include "foundation/uicmd/UiCommandIds.h"
#include "role/HeroPeerSupport.h"

#include "chatext/ChatExt.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "foundation/EncryptData.h"
#include "foundation/GameStateLink.h"
#include "handling/MessageHandlers.h"
#include "netinfo/NetInfo.h"
#include "network/msg/MsgConnect.h"
#include "peer/PeerConnect.h"
#include "shell/GameState.h"
#include "support/SentRecords.h"
#include "trace/Journal.h"
#include "world/LoginSession.h"
#include "world/TextQueue.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace roletest;
using peer::Bytes;

// Drives the client's login over real sockets: m_peer plays the account server and, where a test
// needs one, a GamePeer plays the game server. Receive sends one record and runs client frames
// until a condition holds; the tests then read the game state, the text queues, the window
// commands and the records that arrived. An accepted answer runs in a fixed order: the account id
// is kept, form A leaves on the old link, that link closes, and another form opens the new one. A
// refusal ends in the back-to-login state with a text queued. State, queues, key, seed, tick and
// texts are global, so the fixture resets them around each test.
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
        // A fatal assertion in a helper leaves the helper but not the test, so the caller still
        // runs its own checks after a failure here.
        ASSERT_TRUE(Receive(type, payload, [&] {
            return GameState() != before || g_objLoginTextQueue.GetCount() > 0;
        }));
    }

    // Fills a 1055 answer that refuses: the first four bytes, where an accepted answer has its
    // account id, stay 0, the code is at 4, and the text follows the sixteen fixed bytes.
    static Bytes RefusalPayload(std::uint32_t code, const char* text = "") {
        Bytes p(16, 0);
        std::memcpy(p.data() + 4, &code, 4);
        // The extra byte copies the terminator along with the text.
        p.insert(p.end(), text, text + std::strlen(text) + 1);
        return p;
    }
};

TEST_F(HandleLogin, SeedOneGivesTheKnownKeyAndLetsTheLoginWindowSend) {
    unsigned char key[LOGIN_KEY_SIZE];
    // The key is made directly first and then through the record, so a failure shows whether the
    // generator or the handler is wrong.
    MakeLoginKey(1, key);
    const unsigned char expected[LOGIN_KEY_SIZE] = {0x29, 0x23, 0xbe, 0x84, 0xe1, 0x6c, 0xd6, 0xae,
                                                    0x52, 0x90, 0x49, 0xf1, 0xf1, 0xbb, 0xe9, 0xeb};
    EXPECT_EQ(std::memcmp(key, expected, sizeof key), 0);

    EXPECT_FALSE(HasLoginSeed());
    // The four payload bytes are the number 1, low byte first, which is the seed used above.
    ASSERT_TRUE(Receive(1059, {1, 0, 0, 0}, [&] { return HasLoginSeed(); }));
    unsigned char used[LOGIN_KEY_SIZE];
    GetLoginKey(used);
    EXPECT_EQ(std::memcmp(used, expected, sizeof used), 0);
    // The window may send a login once it hears this command, so it must come with the seed and
    // come once.
    EXPECT_EQ(CountCommand(Commands(), UICMD_LOGIN_SEED_READY), 1);
}

TEST_F(HandleLogin, EachRefusalCodeQueuesItsTextAndGoesBackToTheLoginScreen) {
    // Pairs of server code and text id. The last row uses a code far from the others and still has
    // its own text.
    const struct {
        std::uint32_t code;
        std::uint32_t text;
    } cases[] = {{1, 100401},  {6, 100407},  {7, 100408},  {10, 100400}, {11, 100402},
                 {12, 100403}, {20, 100406}, {21, 100405}, {22, 100404}, {23, 100420},
                 {30, 100421}, {31, 100422}, {999, 100409}};
    // Each text spells out its own id, so a code mapped to the wrong row shows up in the compared
    // string.
    for (const auto& c : cases)
        GameDataSetQuery()->SetStr(c.text, "text " + std::to_string(c.text));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The round before ended in the back-to-login state. Without going back to the login state
        // the next change could not be seen.
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        g_objLoginTextQueue.Clear();
        // This old line must be gone afterwards: the count of 1 below leaves room for the new text
        // alone.
        g_objLoginTextQueue.AddText("stale");
        ReceiveAnswer(1055, RefusalPayload(c.code, "server text"));
        EXPECT_EQ(GameState(), GAMESTATE_BACK_TO_LOGIN);
        ASSERT_EQ(g_objLoginTextQueue.GetCount(), 1);
        EXPECT_EQ(std::string(g_objLoginTextQueue.GetNextText()), "text " + std::to_string(c.text));
    }
    // An unknown code shows the server's own text, never as a format.
    GameStateMachine().SetGameState(GAMESTATE_LOGIN);
    g_objLoginTextQueue.Clear();
    // Code 2 is not in the table. The text holds format marks on purpose: passed on as a format it
    // would read arguments that do not exist, so it must come out letter for letter.
    ReceiveAnswer(1055, RefusalPayload(2, "Closed for %s%n maintenance"));
    EXPECT_EQ(GameState(), GAMESTATE_BACK_TO_LOGIN);
    EXPECT_STREQ(g_objLoginTextQueue.GetNextText(), "Closed for %s%n maintenance");
}

TEST_F(HandleLogin, AnAcceptedAnswerMovesTheLinkToTheGameServerItNames) {
    peer::GamePeer game;
    ASSERT_TRUE(game.IsListening()) << game.LastError();
    // The fixed part holds the account at 0, the check value at 4 and the port at 8; the address
    // follows from 16 on.
    Bytes payload(16, 0);
    const std::uint32_t account = 4711, check = 0xC0FFEE;
    std::memcpy(payload.data(), &account, 4);
    std::memcpy(payload.data() + 4, &check, 4);
    // The listening peer tells its port, and the client has to take it from the record.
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
    // No res.dat is written in this test, so form A carries 0 and the word ERROR; the 5816 test
    // below writes one and gets its number and name.
    EXPECT_EQ(formA.Get<std::uint32_t>(8), 0u);
    EXPECT_STREQ(reinterpret_cast<const char*>(formA.bytes.data() + 12), "ERROR");
    // The account server must see its link close, not just see a second one opened.
    EXPECT_TRUE(m_peer.WaitForClientClose());

    // Form C on the game server's, then the send direction is re-keyed. The
    // next record leaves before the server reads anything, so both reach it
    // in one read: the new key still starts right behind form C.
    CMsgAction after;
    // 77 is the id that is looked for at offset 8 once the game server has read this record.
    ASSERT_TRUE(after.Create(77, 1, 2, 3, 81, 5));
    ASSERT_TRUE(after.Send());
    // One client frame, run before the server accepts, so that form C and the record behind it are
    // both on their way.
    g_objNetwork.ProcessNetMsg();
    ASSERT_TRUE(game.Accept()) << game.LastError();
    peer::Record formC;
    ASSERT_TRUE(game.ExpectRecord(1052, &formC)) << game.LastError();
    EXPECT_EQ(formC.size, 28);
    EXPECT_EQ(formC.Get<std::uint32_t>(4), account);
    // The game server gets the account and check value back unchanged, which ties this link to the
    // answer of the account server.
    EXPECT_EQ(formC.Get<std::uint32_t>(8), check);
    EXPECT_EQ(formC.Get<std::uint16_t>(12), 172);
    // The server side must change its key exactly here: sooner, form C would not decode; later,
    // the record behind it would not. Both sides derive the value from the account and the check.
    game.RekeyReceive(ConnectRekeyValue(account, check));
    peer::Record next;
    // That this record decodes shows that the client changed its key right after form C, with no
    // byte between them under the wrong key.
    ASSERT_TRUE(game.ExpectRecord(1010, &next)) << game.LastError();
    EXPECT_EQ(next.Get<std::uint32_t>(8), 77u);
}

TEST_F(HandleLogin, AFailedMoveToTheGameServerGoesBackWithText100100) {
    GameDataSetQuery()->SetStr(100100, "no game server");
    Bytes payload(16, 0);
    // A nonzero account makes this an accepted answer, so the failure comes from the connection
    // and not from a refusal.
    const std::uint32_t account = 1, port = 9;
    std::memcpy(payload.data(), &account, 4);
    std::memcpy(payload.data() + 8, &port, 4);
    // The text cannot be read as an address, so the move fails without anything needing to listen.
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
    // The eight zero bytes are the account and check fields of a 1052 answer. With no account the
    // text behind them is read as a refusal.
    Bytes payload(8, 0);
    payload.insert(payload.end(), both.begin(), both.end());
    payload.push_back(0);
    ReceiveAnswer(1052, payload);
    EXPECT_EQ(GameState(), GAMESTATE_BACK_TO_LOGIN);
    // In the text the ban phrase comes first, yet the other one is reported: the order of the
    // client's list decides, not the position in the text.
    EXPECT_STREQ(g_objLoginTextQueue.GetNextText(), "Refused: wrong account or password");

    // No phrase: text 10439, then the format with an empty text.
    g_objLoginTextQueue.Clear();
    GameStateMachine().SetGameState(GAMESTATE_LOGIN);
    ReceiveAnswer(1052, Bytes{0, 0, 0, 0, 0, 0, 0, 0, 'n', 'o', 0});
    // Two lines are queued in this case, and they are taken in the order in which they were added.
    EXPECT_STREQ(g_objLoginTextQueue.GetNextText(), "refused");
    EXPECT_STREQ(g_objLoginTextQueue.GetNextText(), "Refused: ");
}

TEST_F(HandleLogin, AnAccepted1052ConnectsToPort5816WithFormB) {
    // A 1052 answer has no port field, so the client goes to a fixed one and the test server must
    // listen on exactly that.
    peer::GamePeer game(5816);
    // Another program may hold the fixed port; the test is then skipped, since that says nothing
    // about the client.
    if (!game.IsListening())
        GTEST_SKIP() << "port 5816 is taken on this machine";
    GameDataSetQuery()->SetLanguageName("English");
    // Written before the answer arrives, because the client reads the number while it builds its
    // forms.
    m_cwd.Write("res.dat", "4242\n");
    // Here the fixed part has eight bytes, the account and the check value, and the address
    // follows at once.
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
    // The first two letters of the language name set above are sent as two single bytes at 14 and
    // 15.
    EXPECT_EQ(formB.Get<char>(14), 'E');
    EXPECT_EQ(formB.Get<char>(15), 'n');
    const auto adapter = plat::netinfo::FirstAdapterAddress();
    // Compared with the address this machine reports, since the six bytes differ from one computer
    // to the next.
    EXPECT_EQ(std::memcmp(formB.bytes.data() + 16, adapter.data(), 6), 0);
    // The number from res.dat travels twice, in form A to the account server and here to the game
    // server.
    EXPECT_EQ(formB.Get<std::uint32_t>(24), 4242u);
}

TEST_F(HandleLogin, LoginAnswersOnTheirChannelsReachTheirQueues) {
    CMsgTalk login;
    // The two messages differ in their channel: 2101 leads to the login queue and 2100 to the
    // register queue.
    ASSERT_TRUE(login.Create("SYSTEM", "ALLUSERS", "ANSWER_OK", nullptr, 0, 2101, 0, 0));
    CMsgTalk reg;
    ASSERT_TRUE(reg.Create("SYSTEM", "ALLUSERS", "NEW_ROLE", nullptr, 0, 2100, 0, 0));
    // Both records go into one buffer and leave in one send, so the client has to split them by
    // their sizes.
    Bytes both(login.GetBuf(), login.GetBuf() + login.GetSize());
    both.insert(both.end(), reg.GetBuf(), reg.GetBuf() + reg.GetSize());
    ASSERT_TRUE(m_peer.SendPlain(both));
    // Waiting for the register queue is enough: its record is the second, so the login answer has
    // been handled by then.
    ASSERT_TRUE(testsupport::WaitUntil([] {
        g_objNetwork.ProcessNetMsg();
        return g_objRegisterTextQueue.GetCount() > 0;
    }));
    EXPECT_STREQ(g_objLoginTextQueue.GetNextText(), "ANSWER_OK");
    EXPECT_STREQ(g_objRegisterTextQueue.GetNextText(), "NEW_ROLE");
}

// A hero's own data with every field set, once with a level that asks for
// the coach's level query and once without.
Bytes HeroDataPayload(std::uint8_t ucLevel) {
    using namespace UserInfo;
    // The offset names count from the start of the record, but the payload begins after the
    // four-byte header, hence the 4 taken off here and in the writes below.
    Bytes p(USERINFO_LIST_OFFSET - 4, 0);
    auto put16 = [&p](std::size_t at, std::uint16_t v) { peer::Put<std::uint16_t>(p, at - 4, v); };
    peer::Put<std::uint32_t>(p, ID - 4, 1000123);
    // Look 3, sex 2, face 41, transform 0.
    peer::Put<std::uint32_t>(p, LOOK - 4, 412003);
    // Also packed in decimal: 7 x 1000 + 305, head and hair in one field.
    put16(HAIR, 7305);
    peer::Put<std::uint8_t>(p, PROFESSION - 4, 21);
    put16(VALUE8, 808);
    put16(VALUE9, 909);
    peer::Put<std::uint8_t>(p, TITLE - 4, 3);
    // More than 32 bits can hold, so a cut on the way would show; the same goes for the depot
    // money below, which would shrink to 2.
    peer::Put<std::uint64_t>(p, MONEY - 4, 5000000000ull);
    peer::Put<std::uint64_t>(p, DEPOT_MONEY - 4, 0x100000002ull);
    peer::Put<std::uint64_t>(p, EMONEY - 4, 777);
    peer::Put<std::uint8_t>(p, LEVEL - 4, ucLevel);
    peer::Put<std::uint64_t>(p, EXP - 4, 123456789012ull);
    peer::Put<std::uint64_t>(p, VALUE64 - 4, 0x1122334455ull);
    put16(MAX_LIFE, 500);
    put16(MAX_MANA, 300);
    put16(LIFE, 321);
    put16(MANA, 123);
    // Runs of neighbouring values, 1180 to 1187 and then 360 to 366, so that a field read two
    // bytes off gives a wrong number and not a lucky match.
    for (int i = 0; i < 8; ++i)
        put16(ATTR118 + 2 * static_cast<std::size_t>(i), static_cast<std::uint16_t>(1180 + i));
    for (int i = 0; i < 7; ++i)
        put16(ATTR36 + 2 * static_cast<std::size_t>(i), static_cast<std::uint16_t>(360 + i));
    put16(ATTR43, 43);
    put16(ATTR44, 44);
    put16(ATTR46, 46);
    put16(ATTR47, 47);
    peer::Put<std::uint32_t>(p, MENU_VALUE - 4, 120120);
    put16(VALUE62, 62);
    put16(VALUE63, 63);
    peer::Put<std::uint8_t>(p, VALUE71 - 4, 5);
    put16(VALUE130, 130);
    peer::Put<std::uint32_t>(p, VALUE72 - 4, 72072);
    put16(VALUE136, 136);
    put16(VALUE138, 138);
    // The string list: one string, its length of 5, then the five letters of the name without a
    // terminator.
    p.insert(p.end(), {1, 5, 'A', 'r', 'd', 'e', 'n'});
    return p;
}

TEST_F(HandleLogin, TheHerosDataSetsEveryValueAndSendsTheStartUpQueriesInOrder) {
    plat::chatext::Reset();
    // The old setting is remembered and put back below, because the journal is shared by the whole
    // test program.
    const bool bWasRecording = plat::SetRecording(plat::JournalKind::ChatExt, true);
    // The hero's own team record has to exist before the data arrives, or there would be nothing
    // to update.
    g_objHero.AddTeamMember(1000123);
    ASSERT_TRUE(Receive(1006, HeroDataPayload(75), [] { return g_objHero.GetID() == 1000123; }));
    CHero& h = g_objHero;
    EXPECT_STREQ(h.GetName(), "Arden");
    EXPECT_EQ(h.GetCodeValue(8), 808);
    EXPECT_EQ(h.GetCodeValue(9), 909);
    EXPECT_EQ(h.GetMaxLifeRaw(), 500);
    EXPECT_EQ(h.GetMaxManaRaw(), 300);
    EXPECT_EQ(h.GetLife(), 321);
    EXPECT_EQ(h.GetMana(), 123);
    EXPECT_EQ(h.GetAttr118(), 1180);
    // The eight values run from 118 to 125, so 122 is the fifth, 1180 + 4.
    EXPECT_EQ(h.GetAttr122(), 1184);
    EXPECT_EQ(h.GetAttr125(), 1187);
    EXPECT_EQ(h.GetAttr36(), 360);
    EXPECT_EQ(h.GetAttr42(), 366);
    EXPECT_EQ(h.GetAttr43(), 43);
    EXPECT_EQ(h.GetAttr44(), 44);
    EXPECT_EQ(h.GetAttr46(), 46);
    EXPECT_EQ(h.GetAttr47(), 47);
    EXPECT_EQ(h.GetExp(), 123456789012ll);
    EXPECT_EQ(h.GetTitle(), 3u);
    EXPECT_EQ(h.GetOwnDataValue(64), 0x1122334455ull);
    EXPECT_EQ(h.GetMoney(), 5000000000ull);
    EXPECT_EQ(h.GetDepotMoney(), 0x100000002ull);
    EXPECT_EQ(h.GetEmoney(), 777u);
    EXPECT_EQ(h.GetLookValue(), 3);
    EXPECT_EQ(h.GetSex(), 2);
    EXPECT_EQ(h.GetFace(), 41);
    // 7305 is taken apart again: 7305 / 1000 = 7 for the head and the rest of 305 for the hair.
    EXPECT_EQ(h.m_Info.usHair, 305);
    EXPECT_EQ(h.m_Info.usHead, 7);
    EXPECT_TRUE(h.TestEffect("CircleUp"));
    EXPECT_EQ(h.GetLevel(), 75u);
    EXPECT_EQ(h.GetProfession(), 21u);
    EXPECT_EQ(h.GetCodeValue(62), 62);
    EXPECT_EQ(h.GetCodeValue(63), 63);
    EXPECT_EQ(h.GetActiveWeaponPos(), 5);
    EXPECT_EQ(h.GetOwnDataValue(130), 130u);
    EXPECT_EQ(h.GetCodeValue(72), 72072);
    EXPECT_EQ(h.GetOwnDataValue(120), 120120u);
    EXPECT_EQ(h.GetOwnDataValue(136), 136u);
    EXPECT_EQ(h.GetOwnDataValue(138), 138u);
    // The hero's own team record follows its face, level and profession.
    const CTeamMember* pSelf = h.GetTeamMember(1000123);
    ASSERT_NE(pSelf, nullptr);
    EXPECT_EQ(pSelf->dwLook, 41u);
    EXPECT_EQ(pSelf->dwLevel, 75u);
    EXPECT_EQ(pSelf->dwProfession, 21u);
    // The chat manager knows the hero: its name, and look + face x 10000.
    const auto calls = plat::chatext::Calls();
    // The next checks read entries 0 and 1, so fewer than two calls must stop the test here.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0].op, "hero-name");
    EXPECT_EQ(calls[0].text, "Arden");
    EXPECT_EQ(calls[1].op, "hero-look");
    // 41 x 10000 + 3 = 410003. The sex digit of the packed look is left out, otherwise this would
    // be 412003.
    EXPECT_EQ(calls[1].nFlag, 410003);
    plat::SetRecording(plat::JournalKind::ChatExt, bWasRecording);
    plat::chatext::Reset();

    // The map entry, then the queries in their order.
    const auto sent = Sent();
    std::vector<std::pair<int, int>> got;
    for (const auto& r : sent) {
        // The sub-number sits at a different place and width in each record type, so the type
        // picks how it is read; -1 marks a type that does not belong in the list.
        const int sub = r.type == 1010   ? r.Get<std::uint16_t>(32)
                        : r.type == 1134 ? r.Get<std::uint16_t>(4)
                        : r.type == 1168 ? r.Get<std::uint8_t>(4)
                        : r.type == 1132 ? r.Get<std::uint8_t>(4)
                        : r.type == 2064 ? r.Get<std::uint8_t>(4)
                        : r.type == 1203 ? r.Get<std::uint16_t>(4)
                        : r.type == 1015 ? r.Get<std::uint8_t>(12)
                                         : -1;
        got.emplace_back(r.type, sub);
    }
    const std::vector<std::pair<int, int>> want = {{1010, 74}, {1134, 3}, {1168, 3},
                                                   {1132, 15}, {2064, 7}, {2064, 8},
                                                   {2064, 3},  {1203, 3}, {1015, 6}};
    // Compares the whole list, so a missing, extra or swapped query fails, with both lists
    // printed.
    EXPECT_EQ(got, want);
    ASSERT_EQ(sent.size(), want.size());
    // Type 2064 occurs three times, and this is the third, with sub-number 3.
    EXPECT_EQ(sent[6].Get<std::uint32_t>(8), 1000123u); // the coach's hero id
    EXPECT_EQ(sent[7].Get<std::uint32_t>(8), 1000123u); // the nobility's
    EXPECT_EQ(sent[8].Get<std::uint32_t>(8), 1000123u); // the name's

    const auto cmds = Commands();
    // Each window must hear of the hero once; a second command would mean that it is refreshed
    // twice.
    for (int cmd : {1355, 1202, 1128, 1093, 1043, 1301, 1820, 1850})
        EXPECT_EQ(CountCommand(cmds, cmd), 1) << cmd;
    // Sex 2: no 1811.
    EXPECT_EQ(CountCommand(cmds, 1811), 0);

    // The enter effect plays for 3000 ms.
    plat::clock::SetManual(true);
    // The effect is timed from the hero's creation time, so the clock is set to that moment before
    // it advances.
    plat::clock::Set(g_objHero.GetCreateTime());
    g_objHero.PlayEnterEffect();
    // One millisecond short of 3000 the effect is still on; the next single step reaches the limit
    // and removes it.
    plat::clock::Advance(2999);
    g_objHero.CheckEnterEffect();
    EXPECT_TRUE(g_objHero.IsEnterEffectOn());
    plat::clock::Advance(1);
    g_objHero.CheckEnterEffect();
    EXPECT_FALSE(g_objHero.IsEnterEffectOn());
    EXPECT_FALSE(g_objHero.TestEffect("CircleUp"));
    // Lets the clock run by itself again, since it is shared with other tests.
    plat::clock::SetManual(false);
}

TEST_F(HandleLogin, BelowLevel70TheCoachLevelQueryStaysAndNobilityIsThrottled) {
    ASSERT_TRUE(Receive(1006, HeroDataPayload(42), [] { return g_objHero.GetID() == 1000123; }));
    std::vector<int> types;
    // The three 2064 queries differ only by sub-number, so that is added in: 20640 + 8 = 20648. At
    // level 42 the entry 20647, present at level 75, must be missing.
    for (const auto& r : Sent())
        types.push_back(r.type == 2064 ? 20640 + r.Get<std::uint8_t>(4) : r.type);
    EXPECT_EQ(types, (std::vector<int>{1010, 1134, 1168, 1132, 20648, 20643, 1203, 1015}));
    // A second hero's data within 5 s asks everything again but the
    // nobility record.
    ASSERT_TRUE(m_peer.SendRecord(1006, HeroDataPayload(42)));
    std::vector<int> again;
    // Sent hands out records once, so they are gathered over the frames until 1015, the last query
    // of the row, has come.
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        for (const auto& r : Sent())
            again.push_back(r.type);
        return !again.empty() && again.back() == 1015;
    }));
    // The first data asked for the nobility record a moment ago, so within the five seconds no
    // 1203 may follow.
    EXPECT_EQ(std::count(again.begin(), again.end(), 1203), 0);
}

TEST_F(HandleLogin, AnAnswerWithoutAUsablePortClosesTheLinkAndGoesBack) {
    GameDataSetQuery()->SetStr(100100, "no game server");
    // 0 is no port, and 65536 is one past the largest, 65535; cut to 16 bits it would turn into 0.
    for (const std::uint32_t port : {0u, 65536u}) {
        SCOPED_TRACE(port);
        // The first round ends with the link closed, so the second has to connect again before it
        // can receive an answer.
        if (g_objNetwork.GetSocket() == nullptr) {
            ASSERT_NO_FATAL_FAILURE(peer::ConnectNetwork(m_peer));
        }
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        g_objLoginTextQueue.Clear();
        Bytes payload(16, 0);
        const std::uint32_t account = 4711;
        // The account is set and the address is good, so the port is the one thing wrong with this
        // answer.
        std::memcpy(payload.data(), &account, 4);
        std::memcpy(payload.data() + 8, &port, 4);
        const char address[] = "127.0.0.1";
        payload.insert(payload.end(), address, address + sizeof address);
        ReceiveAnswer(1055, payload);
        EXPECT_EQ(GameState(), GAMESTATE_BACK_TO_LOGIN);
        EXPECT_STREQ(g_objLoginTextQueue.GetNextText(), "no game server");
        // Form A left, then the link closed.
        EXPECT_TRUE(m_peer.ExpectRecord(1052)) << m_peer.LastError();
        EXPECT_TRUE(m_peer.WaitForClientClose());
        // The client's socket must be gone too, or a later login would find a link that leads
        // nowhere.
        EXPECT_EQ(g_objNetwork.GetSocket(), nullptr);
    }
}

TEST_F(HandleLogin, TicksMoreThan13SecondsApartShowTheLateLine) {
    GameDataSetQuery()->SetStr(100115, "server tick late");
    plat::clock::Set(1000);
    g_objChatMsgList.Clear();
    int answers = 0;
    // One tick from the server: moves the clock on, sends the record and runs frames until the
    // client's single answer is back, so that the next tick cannot overtake it.
    auto tick = [&](DWORD advance) {
        plat::clock::Advance(advance);
        ASSERT_TRUE(m_peer.SendRecord(1012, Bytes(28, 0)));
        ASSERT_TRUE(
            testsupport::NetworkFramesUntil([&] { return m_peer.ReadSentRecords().size() == 1; }));
        // A failed assertion leaves just this function, so the number counted here and checked at
        // the end shows that all three ticks ran through.
        ++answers;
    };
    // The first tick has none before it to compare with; it sets the time from which the next gap
    // is measured.
    tick(0);
    // Exactly 13000 ms is still in time, so the chat list stays empty.
    tick(13000);
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);
    // The gap is measured from the tick before, 13001 ms, and not from the first one; one
    // millisecond over the limit gives one line.
    tick(13001);
    ASSERT_EQ(g_objChatMsgList.GetAmount(), 1u);
    EXPECT_EQ(answers, 3);
}

} // namespace
