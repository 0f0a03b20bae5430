// The action record from the server: the map entry and its request chain,
// window requests, synchronisation and unknown roles.
#include "role/HeroPeerSupport.h"

#include "dataset/GameDataSet.h"
#include "feature/AccountGuard.h"
#include "feature/Booth.h"
#include "feature/ChatMsgList.h"
#include "foundation/GameStateLink.h"
#include "gamemap/IGamemap.h"
#include "network/msg/MsgAction.h"
#include "peer/ActionRecord.h"
#include "roledata/RoleData.h"
#include "shell/GameState.h"
#include "sound/Sound.h"
#include "support/TestRoleData.h"
#include "trace/Journal.h"
#include "ui/battle/BattleUI.h"
#include "world/LoginSession.h"

#include <climits>
#include <functional>
#include <vector>

namespace {

using namespace roletest;
using peer::Bytes;

// Plays the game server towards the client: it sends action records (type 1010), runs the network
// frame by frame, and checks the records the client sends back, the commands it posts and the
// state it keeps. Answers sends one record and gathers the replies, and Actions turns them into a
// list of numbers that is easy to compare. Where a record should bring no reply, a second record
// with a known reply follows it; records run in order, so that reply proves the first one has been
// handled. The login flag and the game state are global and are reset after each test.
class HandleAction : public HeroPeerTest {
protected:
    // The game server took the login: a map entry is the answer the client asked for.
    HandleAction() { SetLoginAnswered(true); }
    // Both values outlive the fixture, so a later test would otherwise start as if logged in or
    // already in the game.
    ~HandleAction() override {
        SetLoginAnswered(false);
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
    }

    // Sends the action and returns what the client sent back within the
    // frames that ran it (waits for at least `nAnswers` records).
    std::vector<peer::Record> Answers(const Bytes& payload, std::size_t nAnswers) {
        // Filled over as many frames as it takes, in the order the client sent the records.
        std::vector<peer::Record> got;
        // EXPECT is used because ASSERT needs a function that returns void. On a timeout the test
        // is marked failed and the records gathered so far are still returned.
        EXPECT_TRUE(m_peer.SendRecord(1010, payload));
        EXPECT_TRUE(testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            for (auto& r : m_peer.ReadSentRecords())
                got.push_back(std::move(r));
            // At least, not exactly: surplus records read in the same frame stay in the list, so a
            // comparison with the expected list also catches an answer too many.
            return got.size() >= nAnswers;
        }));
        return got;
    }
    // Puts action records and other types into one list without a clash: a 1010 record gives the
    // action at offset 32, any other its negated type, so record 1204 becomes -1204.
    static std::vector<int> Actions(const std::vector<peer::Record>& recs) {
        std::vector<int> out;
        for (const auto& r : recs)
            out.push_back(r.type == 1010 ? r.Get<std::uint16_t>(32) : -r.type);
        return out;
    }
};

TEST_F(HandleAction, AMapEntryBeforeTheLoginWasAnsweredIsDropped) {
    // Takes back what the fixture's constructor set, so that the entry comes before the login was
    // answered.
    SetLoginAnswered(false);
    GameStateMachine().SetGameState(GAMESTATE_ACCOUNT_ANSWER);
    ASSERT_TRUE(m_peer.SendRecord(1010, peer::ActionPayload(kHeroId, 74, 1001, 7, 9, 3)));
    // The next record's answer shows the entry was read first and dropped.
    // (75 also asks for the Phantlings' growth: record 1204.)
    EXPECT_EQ(Actions(Answers(peer::ActionPayload(kHeroId, 75), 2)), (std::vector<int>{76, -1204}));
    // A handled entry would have moved the state to GAMESTATE_IN_GAME, marked the entry as sent
    // and posted 1060; the three checks rule out each of these.
    EXPECT_EQ(GameState(), GAMESTATE_ACCOUNT_ANSWER);
    EXPECT_FALSE(g_objHero.IsEnterMapSent());
    EXPECT_EQ(CountCommand(Commands(), 1060), 0);
}

TEST_F(HandleAction, EnteringTheMapRunsTheRequestChainOneAnswerAtATime) {
    GameStateMachine().SetGameState(GAMESTATE_ACCOUNT_ANSWER);
    // Any id: action 74 is always the hero's.
    auto sent = Answers(peer::ActionPayload(123456, 74, 1001, 7, 9, 3), 1);
    EXPECT_EQ(Actions(sent), std::vector<int>{75});
    // The request carries the hero's own id, although the record that caused it named 123456.
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kHeroId);
    EXPECT_EQ(GameState(), GAMESTATE_IN_GAME);
    EXPECT_TRUE(g_objHero.IsEnterMapSent());
    POINT cell{};
    g_objHero.GetCellPos(&cell);
    EXPECT_EQ(cell.x, 7);
    EXPECT_EQ(cell.y, 9);
    EXPECT_EQ(g_objHero.GetDir(), 3);
    EXPECT_EQ(CountCommand(Commands(), 1060), 1);

    // With the entry the hero's Phantlings' growth is asked for.
    EXPECT_EQ(Actions(Answers(peer::ActionPayload(kHeroId, 75), 2)), (std::vector<int>{76, -1204}));
    EXPECT_EQ(CountCommand(Commands(), 1025), 1);
    // The peer answers each request with the same action number, and that answer makes the client
    // send the next request: 75 brings 76, 76 brings 77, 77 brings 78.
    EXPECT_EQ(Actions(Answers(peer::ActionPayload(kHeroId, 76), 1)), std::vector<int>{77});
    EXPECT_EQ(Actions(Answers(peer::ActionPayload(kHeroId, 77), 1)), std::vector<int>{78});
    // This step sends three records at once, two actions and one record of type 2060, so the wait
    // has to be for 3.
    EXPECT_EQ(Actions(Answers(peer::ActionPayload(kHeroId, 78), 3)),
              (std::vector<int>{97, -2060, 233}));
    // Taken once and kept, because reading the commands also removes them; a second call would no
    // longer find 1294.
    const auto cmds = Commands();
    EXPECT_EQ(CountCommand(cmds, 1217), 1);
    EXPECT_EQ(CountCommand(cmds, 1294), 1);
    EXPECT_EQ(Actions(Answers(peer::ActionPayload(kHeroId, 97), 1)), std::vector<int>{130});
}

TEST_F(HandleAction, WindowRequestsPostTheirCommandWithTheFlag) {
    // 10002 and 20002 post the same command with 1 and 0: the leading digit is the flag and the
    // rest picks the window. 10021 posts 0 in spite of its leading 1, and 10099 hands its 99 on as
    // the argument.
    const struct {
        std::uint32_t data;
        int cmd;
        int arg;
    } cases[] = {
        {10002, 1088, 1}, {20002, 1088, 0}, {10004, 1090, 1}, {10021, 1219, 0}, {10099, 1511, 99}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        ASSERT_TRUE(m_peer.SendRecord(1010, peer::ActionPayload(kHeroId, 126, c.data)));
        // Commands are collected over the frames, as each read takes them away. The size check
        // afterwards catches a second command posted along with the first.
        std::vector<std::pair<int, int>> cmds;
        ASSERT_TRUE(testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            for (const auto& cmd : Commands())
                cmds.push_back(cmd);
            return !cmds.empty();
        }));
        ASSERT_EQ(cmds.size(), 1u);
        EXPECT_EQ(cmds[0], std::make_pair(c.cmd, c.arg));
    }
}

TEST_F(HandleAction, SynchroOnTheHerosOwnCellSendsNothingElseTheHerosCell) {
    g_objHero.SetPos(5, 6);
    // On its own cell nothing goes back: the question about the unknown
    // role of the turn that follows is the only answer.
    ASSERT_TRUE(m_peer.SendRecord(1010, peer::ActionPayload(kHeroId, 138, 5 | 6u << 16)));
    // The cell in the data is packed, x in the low word and y in the high one: 5 | 6 << 16 is
    // 393221. A reply to it would stand before the 102 in this list and fail the comparison.
    auto sent = Answers(peer::ActionPayload(424242, 79), 1);
    ASSERT_EQ(Actions(sent), std::vector<int>{102});
    // 79 of an unknown role asks who it is.
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 424242u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kHeroId);

    // 9, 9 is not where the hero stands, so the client replies with its own cell, x at offset 16
    // and y at 18. The 5, 6 there shows that the hero did not move to the server's cell.
    sent = Answers(peer::ActionPayload(kHeroId, 138, 9 | 9u << 16), 1);
    ASSERT_EQ(Actions(sent), std::vector<int>{138});
    EXPECT_EQ(sent[0].Get<std::uint16_t>(16), 5);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(18), 6);
}

TEST_F(HandleAction, ARoleThatLeavesIsRemovedAndAnUnknownOneChangesNothing) {
    AddRole(500123, 11, 3, 3, "Walker");
    ASSERT_NE(g_objPlayerSet.GetPlayer(500123, 0), nullptr);
    // This leave brings no reply to wait for, so the wait is for the role to vanish from the
    // player set. The check before it makes sure the role was there at all.
    ASSERT_TRUE(Receive(1010, peer::ActionPayload(500123, 132),
                        [] { return g_objPlayerSet.GetPlayer(500123, 0) == nullptr; }));
    const int before = g_objPlayerSet.GetPlayerAmount();
    ASSERT_TRUE(m_peer.SendRecord(1010, peer::ActionPayload(777777, 132)));
    // The turn after it is answered once the leave has run.
    EXPECT_EQ(Actions(Answers(peer::ActionPayload(424242, 79), 1)), std::vector<int>{102});
    // The count is compared because there is no role 777777 to look up: a leave that removed some
    // other role would show here.
    EXPECT_EQ(g_objPlayerSet.GetPlayerAmount(), before);
}

TEST_F(HandleAction, TheServerPlacesTheHeroAndRolesAndPostsItsCommands) {
    // 108: the hero stands where the server says and confirms the cell.
    auto sent = Answers(peer::ActionPayload(kHeroId, 108, 0, 8, 7), 1);
    ASSERT_EQ(Actions(sent), std::vector<int>{138});
    // The confirmation holds the new cell, 8, 7, at the same offsets as the reply to a
    // synchronisation.
    EXPECT_EQ(sent[0].Get<std::uint16_t>(16), 8);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(18), 7);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(28), 0xFFFFFFFFu);
    POINT cell{};
    g_objHero.GetCellPos(&cell);
    EXPECT_EQ(cell.x, 8);
    // The cell last agreed with the server is kept apart from the one the hero stands on, and 108
    // has to move both.
    EXPECT_EQ(g_objHero.GetSyncY(), 7);

    // 129 puts another role on the target cell; 116 posts the command named.
    CTestPlayer* pRole = AddRole(500200, 11, 1, 1, "Runner");
    // The cell 5, 6 comes packed in the data, not in the x and y fields. The role started on 1, 1,
    // so the condition cannot hold before the record has run.
    ASSERT_TRUE(Receive(1010, peer::ActionPayload(500200, 129, 5 | 6u << 16), [&] {
        POINT c{};
        pRole->GetCellPos(&c);
        return c.x == 5 && c.y == 6;
    }));
    ASSERT_TRUE(m_peer.SendRecord(1010, peer::ActionPayload(kHeroId, 116, 1234)));
    std::vector<std::pair<int, int>> cmds;
    ASSERT_TRUE(testsupport::WaitUntil([&] {
        g_objNetwork.ProcessNetMsg();
        for (const auto& c : Commands())
            cmds.push_back(c);
        return !cmds.empty();
    }));
    // The record's data is the command's number, and the argument is 0.
    EXPECT_EQ(cmds[0], std::make_pair(1234, 0));
}

// One action record, what is set up before it, what the hero, the world or
// the windows hold after it, what the client sent and which UI commands it
// posted.
struct SActionRow {
    const char* name;
    int nAction;
    OBJID idUser; // 0: the hero
    // What it means depends on the action: a map id, a packed cell, a colour, a count. Row 142
    // sends 0x10007 and the face becomes 7, the low word alone.
    std::uint32_t dwData;
    int x, y, dir;
    // A second number beside the data, such as the role 555 whose booth opens in row 113 or the
    // NPC 3030 in row 126.
    std::uint32_t dwParam;
    // Some actions read a value here instead of a time: row 500 takes map 1002 from it, and row
    // 1508 takes the 3 of "lottery03-07", whose 07 is the data.
    std::uint32_t dwTime;
    // May be nullptr, as may check; the loop then skips it.
    std::function<void()> setup;
    std::function<void()> check;
    std::vector<int> sent; // 1010 records by action, others as minus their type
    std::vector<std::pair<int, int>> cmds;
};

// Runs one SActionRow at a time against the hero, the default map and the chat list, which are
// global. The constructor therefore saves or clears what the rows change, and the destructor
// restores or clears it again.
class HandleActionTable : public HandleAction {
protected:
    HandleActionTable() {
        // The 104 rows overwrite the ambient colour of the default map: data 0 gives 0xFFFFFFFF,
        // and 0x00123456 gives 0xFF123456. The old value has to be read before any row runs.
        m_dwAmbient = QueryDefaultGamemap()->GetAmbientColor();
        plat::sound::Reset();
        // SetRecording hands back the previous setting, which the destructor restores. Recording
        // must be on for the sound rows to find their calls.
        m_bSoundWas = plat::SetRecording(plat::JournalKind::Sound, true);
        g_objChatMsgList.Clear();
        g_objHero.InitWeaponSkills();
        CBattleUI::Instance().Reset();
    }
    ~HandleActionTable() override {
        QueryDefaultGamemap()->SetAmbientColor(m_dwAmbient);
        plat::SetRecording(plat::JournalKind::Sound, m_bSoundWas);
        plat::sound::Reset();
        g_objChatMsgList.Clear();
        g_objHero.InitWeaponSkills();
        // A row opens the hero's booth: a later test opens its own.
        g_objHero.GetBooth().Close();
        // The names, effects, sounds and texts loaded by the test sit in global tables and would
        // show up in later tests.
        RoleDataQuery()->Clear();
        GameDataSetQuery()->Clear();
        plat::clock::SetManual(false);
    }

    // Sends the row's record, then a turn of an unknown role: what the
    // client sent before that turn's question is the row's.
    void Run(const SActionRow& row) {
        // An idUser of 0 cannot be sent as it is; it stands for the hero, whose id goes into the
        // record instead.
        Bytes rec = peer::ActionPayload(row.idUser ? row.idUser : kHeroId, row.nAction, row.dwData,
                                        row.x, row.y, row.dir);
        // ActionPayload takes neither the time nor the parameter, so both are written into the
        // finished payload, at offsets counted from the payload's start.
        peer::Put<std::uint32_t>(rec, 0, row.dwTime);
        peer::Put<std::uint32_t>(rec, 8, row.dwParam);
        ASSERT_TRUE(m_peer.SendRecord(1010, rec));
        // Answers returns after the first reply, which may be the row's own and not yet the 102
        // that closes the exchange.
        std::vector<peer::Record> got = Answers(peer::ActionPayload(424242, 79), 1);
        // Reads on until the last record is the 102. For row 78 the list grows to 97, -2060, 233,
        // 102. The type is tested first, since only a 1010 record holds an action at offset 32. On
        // a timeout the ASSERT leaves Run, so the loop cannot go on for ever.
        while (got.empty() || got.back().type != 1010 || got.back().Get<std::uint16_t>(32) != 102) {
            ASSERT_TRUE(testsupport::WaitUntil([&] {
                g_objNetwork.ProcessNetMsg();
                for (auto& r : m_peer.ReadSentRecords())
                    got.push_back(std::move(r));
                return !got.empty() && got.back().type == 1010 &&
                       got.back().Get<std::uint16_t>(32) == 102;
            }));
        }
        // Removes the marker's own question, so that what is left belongs to the row alone.
        got.pop_back();
        EXPECT_EQ(Actions(got), row.sent);
        // The whole list is compared in order, so a row with an empty list also proves that its
        // action posted nothing.
        std::vector<std::pair<int, int>> cmds = Commands();
        EXPECT_EQ(cmds, row.cmds);
    }

    bool m_bSoundWas = false;
    DWORD m_dwAmbient = 0;
};

TEST_F(HandleActionTable, EveryCodeActsOnTheHeroTheWorldOrTheWindows) {
    // The %s is filled with a role's name in row 247, which turns it into "asked Smith".
    GameDataSetQuery()->SetStr(250075, "asked %s");
    GameDataSetQuery()->SetStr(180010, "hint 180010");
    // Sound 77's line, through the role data file's reader.
    ASSERT_EQ(testsupport::LoadTestRoleData("sounds.txt"), 3);
    // Stored under the name that addOther gives its role; row 131 finds the effect and the sound
    // through that name, not through the role's id.
    RoleDataQuery()->SetRecordByName(
        ROLETABLE_NPC, "Smith",
        CRoleRecord()
            .PutText(NpcNameLayout::EFFECT, "shine", NpcNameLayout::EFFECT_SIZE)
            .PutText(NpcNameLayout::SOUND, "sound/anvil.wav", NpcNameLayout::SOUND_SIZE));
    // The role the rows act on comes into view after the map rows (a map
    // entry takes every role out of view).
    const OBJID idOther = 1000500;
    // Stays null until the setup of row 81 has run. The lambdas hold it by reference, so the
    // checks see the role although they are built before it exists.
    CTestPlayer* pOther = nullptr;
    // The command the role was given last: queued behind the one it runs,
    // or the one it runs.
    auto otherCmd = [&pOther] {
        // Needs the role to be in view. A new command may start at once or wait behind a running
        // one, so the back of the queue is preferred and the running command is used only when the
        // queue is empty.
        const auto& queue = pOther->GetCommandQueue();
        return queue.empty() ? pOther->GetCommand() : queue.back();
    };
    auto addOther = [&pOther] { pOther = AddRole(idOther, 11, 3, 3, "Smith", true); };

    // The order matters, as the rows share one hero and one world. The map rows come before 81
    // adds the other role, and the rows from 99 on rely on that role. The knock-out count is
    // started, used and then stopped. Row 132 removes the role and has to stay last, because no
    // role is left for a row after it to act on.
    const std::vector<SActionRow> rows = {
        {"74 enters the map and starts the ping timer",
         74,
         424242,
         1001,
         7,
         9,
         3,
         0,
         0,
         nullptr,
         [] {
             EXPECT_EQ(GameState(), GAMESTATE_IN_GAME);
             EXPECT_TRUE(g_objHero.GetItemTickTimer().IsRunning());
             EXPECT_EQ(g_objHero.GetSyncX(), 7);
         },
         {75},
         {{1060, 0}, {1781, 0}, {4009, 0}}},
        {"75 asks for the Phantlings' growth",
         75,
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         nullptr,
         nullptr,
         {76, -1204},
         {{1025, 0}}},
        {"78 marks the data requested",
         78,
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         nullptr,
         [] { EXPECT_TRUE(g_objHero.IsDataRequested()); },
         {97, -2060, 233},
         {{1217, 0}, {1294, 0}}},
        {"86 changes the map",
         86,
         0,
         1001,
         6,
         7,
         2,
         0,
         0,
         nullptr,
         [] {
             // The change of map ends with the three commands of an entry, 1060, 1781 and 4009,
             // after 1781 and 1124 of its own. The client answers with 235, not with the 75 that
             // starts the request chain.
             EXPECT_EQ(GameState(), GAMESTATE_IN_GAME);
             POINT cell{};
             g_objHero.GetCellPos(&cell);
             EXPECT_EQ(cell.x, 6);
             EXPECT_EQ(cell.y, 7);
             EXPECT_EQ(g_objHero.GetDir(), 2);
         },
         {235},
         {{1781, 0}, {1124, 0}, {1060, 0}, {1781, 0}, {4009, 0}}},
        {"81 gives another role the pose",
         81,
         idOther,
         200 | 15u << 16,
         0,
         0,
         4,
         0,
         0,
         addOther,
         [&] {
             // The pose is the low word of the data, 200; the 15 in the high word is not checked.
             // The direction comes from the record's own field.
             EXPECT_EQ(otherCmd().iType, _COMMAND_EMOTE);
             EXPECT_EQ(otherCmd().nAction, 200);
             EXPECT_EQ(otherCmd().nDir, 4);
         },
         {},
         {}},
        {"99 mines",
         99,
         idOther,
         150,
         0,
         0,
         0,
         0,
         0,
         nullptr,
         [&] {
             // The command holds action 60 although the data is 150, so the pose is not copied
             // from the record.
             EXPECT_EQ(otherCmd().iType, _COMMAND_ACTION);
             EXPECT_EQ(otherCmd().nAction, 60);
         },
         {},
         {}},
        {"100 starts the echo countdown",
         100,
         0,
         4242,
         0,
         0,
         0,
         0,
         0,
         nullptr,
         [] {
             EXPECT_EQ(g_objHero.GetCountdownValue(), 4242u);
             EXPECT_TRUE(g_objHero.GetCountdownTimer().IsRunning());
         },
         {},
         {}},
        {"101 marks the team leader",
         101,
         0,
         0,
         11,
         12,
         0,
         0,
         0,
         nullptr,
         [] {
             // The mark is read from the x and y fields; the data is 0 in this row.
             EXPECT_EQ(g_objHero.GetLeaderMark().x, 11);
             EXPECT_EQ(g_objHero.GetLeaderMark().y, 12);
         },
         {},
         {}},
        {"104 of 0 lights the map white",
         104,
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         nullptr,
         [] { EXPECT_EQ(QueryDefaultGamemap()->GetAmbientColor(), 0xFFFFFFFFu); },
         {},
         {}},
        {"104 forces the colour's alpha",
         104,
         0,
         0x00123456,
         0,
         0,
         0,
         0,
         0,
         nullptr,
         [] { EXPECT_EQ(QueryDefaultGamemap()->GetAmbientColor(), 0xFF123456u); },
         {},
         {}},
        {"106 keeps the second mark",
         106,
         0,
         0,
         13,
         14,
         0,
         0,
         0,
         nullptr,
         [] { EXPECT_EQ(g_objHero.GetSecondMark().y, 14); },
         {},
         {}},
        {"110 drops a weapon proficiency",
         110,
         0,
         5,
         0,
         0,
         0,
         0,
         0,
         [] {
             // Two proficiencies are set up so that the check can tell dropping type 5 from
             // dropping them all.
             g_objHero.UpdateWeaponSkill(SWeaponSkill{5, 3, 0});
             g_objHero.UpdateWeaponSkill(SWeaponSkill{6, 1, 0});
         },
         [] {
             EXPECT_EQ(g_objHero.GetWeaponSkill(5), nullptr);
             EXPECT_NE(g_objHero.GetWeaponSkill(6), nullptr);
         },
         {},
         {}},
        {"113 opens the hero's booth without a request",
         113,
         0,
         0,
         0,
         0,
         0,
         555,
         0,
         [] { AddRole(555, 0, 3, 3, "Stall"); },
         [] {
             // The booth is found through the parameter, 555, the role that the setup put into
             // view. It stays open for the rows that follow.
             EXPECT_TRUE(g_objHero.GetBooth().IsOpen());
             EXPECT_EQ(g_objHero.GetBooth().GetId(), 555u);
         },
         {},
         {}},
        {"124 plays a known sound",
         124,
         0,
         77,
         0,
         0,
         0,
         0,
         0,
         nullptr,
         [] { EXPECT_EQ(plat::sound::Calls("sound/chime.wav").size(), 1u); },
         {},
         {}},
        {"126 kind 4 keeps the window's NPC",
         126,
         0,
         10004,
         0,
         0,
         0,
         3030,
         0,
         nullptr,
         [] { EXPECT_EQ(g_objHero.GetWindowNpc(), 3030u); },
         {},
         {{1090, 1}}},
        {"126 kind 7 keeps the give target",
         126,
         idOther,
         7,
         0,
         0,
         0,
         0,
         0,
         nullptr,
         [&] { EXPECT_EQ(g_objHero.GetGiveTarget(), idOther); },
         {},
         {{1134, 0}}},
        {"131 shows the role's named effect and sound",
         131,
         idOther,
         0,
         0,
         0,
         0,
         0,
         0,
         nullptr,
         [&] {
             // Calls are filtered by file, so the chime of row 124 is not counted here.
             EXPECT_EQ(otherCmd().nAction, 315);
             EXPECT_TRUE(pOther->TestEffect("shine"));
             EXPECT_EQ(plat::sound::Calls("sound/anvil.wav").size(), 1u);
         },
         {},
         {}},
        {"133 moves the hero's synchronised cell",
         133,
         0,
         20 | 21u << 16,
         0,
         0,
         0,
         0,
         0,
         nullptr,
         [] {
             // 20 | 21 << 16 unpacks to x 20 and y 21. No reply goes out for this, unlike for 108.
             EXPECT_EQ(g_objHero.GetSyncX(), 20);
             EXPECT_EQ(g_objHero.GetSyncY(), 21);
         },
         {},
         {}},
        {"133 makes another role jump",
         133,
         idOther,
         4 | 5u << 16,
         0,
         0,
         0,
         0,
         0,
         [] { g_objHero.SetSyncPos(3, 3); },
         [&] {
             // The hero's row before this one left his synchronised cell at 20, 21; the setup
             // brings it back to 3, 3, close to the target 4, 5.
             EXPECT_EQ(pOther->GetSyncX(), 4);
             EXPECT_EQ(pOther->GetSyncY(), 5);
         },
         {},
         {}},
        {"142 changes the hero's face",
         142,
         0,
         0x10007,
         0,
         0,
         0,
         0,
         0,
         nullptr,
         [] { EXPECT_EQ(g_objHero.GetFace(), 7); },
         {},
         {{1043, 0}}},
        {"143 makes another role fly",
         143,
         idOther,
         8 | 9u << 16,
         0,
         0,
         0,
         0,
         0,
         nullptr,
         [&] {
             // The target cell travels inside the command, unpacked from the data.
             EXPECT_EQ(otherCmd().iType, _COMMAND_FLY);
             EXPECT_EQ(otherCmd().posCell.x, 8);
         },
         {},
         {}},
        {"230 keeps the away-training value",
         230,
         0,
         600,
         0,
         0,
         0,
         0,
         0,
         nullptr,
         [] { EXPECT_EQ(g_objHero.GetAwayTrainingValue(), 600u); },
         {},
         {{1092, 0}}},
        {"231 keeps the away-training cell",
         231,
         0,
         700,
         15,
         16,
         0,
         0,
         0,
         nullptr,
         [] {
             // Works like 230 but adds a cell, and command 1092 carries 3 instead of 0 to tell the
             // two apart.
             EXPECT_EQ(g_objHero.GetAwayTrainingValue(), 700u);
             EXPECT_EQ(g_objHero.GetAwayTrainingCell().x, 15);
         },
         {},
         {{1092, 3}}},
        {"235 places the hero without a team",
         235,
         0,
         0,
         9,
         10,
         0,
         0,
         0,
         nullptr,
         [] {
             // 235 is also the action the client itself sent after the map change in row 86;
             // coming from the server it places the hero and brings no reply.
             POINT cell{};
             g_objHero.GetCellPos(&cell);
             EXPECT_EQ(cell.x, 9);
             EXPECT_EQ(cell.y, 10);
         },
         {},
         {}},
        {"237 and 238 keep the plain values",
         238,
         0,
         38,
         0,
         0,
         0,
         0,
         0,
         nullptr,
         [] { EXPECT_EQ(g_objHero.GetPlainValue(1), 38); },
         {},
         {}},
        {"247 names who asked the hero",
         247,
         0,
         0,
         0,
         0,
         0,
         idOther,
         0,
         nullptr,
         [] {
             // The parameter is the id of the role that asks, and its name is looked up, so
             // "Smith" must still be in view. A failed ASSERT here leaves only the check.
             ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
             EXPECT_EQ(g_objChatMsgList.GetLast()->text, "asked Smith");
         },
         {},
         {{1371, 0}}},
        {"250 shows hint 180010",
         250,
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         nullptr,
         [] { EXPECT_EQ(g_objChatMsgList.GetLast()->text, "hint 180010"); },
         {},
         {{1371, 0}}},
        {"500 sends the auto-run to a destination",
         500,
         0,
         30 | 31u << 16,
         0,
         0,
         0,
         0,
         1002,
         nullptr,
         [] {
             // The map is taken from the time field and the cell from the packed data, 30 | 31 <<
             // 16. The place is -1, as the record names a cell.
             EXPECT_EQ(g_objHero.GetSeekMap(), 1002);
             EXPECT_EQ(g_objHero.GetSeekPlace(), -1);
             EXPECT_EQ(g_objHero.GetSeekCell().y, 31);
         },
         {},
         {{1117, 0}}},
        {"1000 starts the knock-out count",
         1000,
         0,
         1,
         0,
         0,
         0,
         0,
         0,
         nullptr,
         [] { EXPECT_TRUE(g_objHero.IsKoMode()); },
         {},
         {}},
        {"1001 counts from the hero's base",
         1001,
         0,
         4,
         0,
         0,
         0,
         0,
         0,
         [] { g_objHero.SetKoCount(10); },
         [] { EXPECT_EQ(g_objHero.GetKoCountT(), 14); },
         {},
         {}},
        {"1001 past an int is held there",
         1001,
         0,
         0x7FFFFFFF,
         0,
         0,
         0,
         0,
         0,
         [] { g_objHero.SetKoCount(10); },
         [] { EXPECT_EQ(g_objHero.GetKoCountT(), INT_MAX); },
         {},
         {}},
        {"1000 of 0 stops it",
         1000,
         0,
         0,
         0,
         0,
         0,
         0,
         0,
         nullptr,
         [] { EXPECT_FALSE(g_objHero.IsKoMode()); },
         {},
         {}},
        {"1508 plays the lottery effect",
         1508,
         idOther,
         7,
         0,
         0,
         0,
         0,
         3,
         nullptr,
         [&] { EXPECT_TRUE(pOther->TestEffect("lottery03-07")); },
         {},
         {}},
        {"132 takes a role out of view",
         132,
         idOther,
         0,
         0,
         0,
         0,
         0,
         0,
         nullptr,
         [&] { EXPECT_EQ(g_objPlayerSet.GetPlayer(idOther, 0), nullptr); },
         {},
         {}},
    };
    for (const SActionRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Runs before the record is sent. With the knock-out base set to 10, data 4 gives 14, and
        // data 0x7FFFFFFF is held at INT_MAX because the sum would not fit an int.
        if (row.setup)
            row.setup();
        // Called only to empty the list, so that commands left by the setup or an earlier row are
        // not counted as this row's.
        Commands();
        Run(row);
        // Run returns once the marker has been answered, so the record's effects are in place by
        // now.
        if (row.check)
            row.check();
    }
}

} // namespace
