// The battle's records from the server: the battle record (1040), the command
// echo (1041), fighter entries (1048), fighter attributes (1049) and the
// battle text action (1044).
#include "foundation/uicmd/UiCommandIds.h"
#include "role/HeroPeerSupport.h"

#include "battle/Battle.h"
#include "battle/BattleActionInfo.h"
#include "battle/Fighter.h"
#include "feature/CardManager.h"
#include "feature/Phantling.h"
#include "network/msg/MsgBattle.h"
#include "network/msg/MsgBattleAction.h"
#include "network/msg/MsgFighterInfo.h"
#include "ui/battle/BattleUI.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace roletest;
using peer::Bytes;

// Plays the server's side of a battle against the client and checks what the client's battle, hero
// and UI commands make of it. The static builders lay out record payloads byte by byte, and
// Deliver sends one and runs the network until a marker sent behind it has come through. After
// that, state is read from the shared default battle and g_objHero, posted commands from
// Commands() and the client's replies from Sent(). Fighter records need a battle opened first, by
// OpenBattle or a reconnection. The battle and the UI are global, so the fixture ends and resets
// them around each test.
constexpr OBJID kOther = 1000930;
constexpr OBJID kMonster = 4000001;

// Base for the tests that need the default battle and a connected peer. Its helpers come in two
// kinds: static builders that return payload bytes without a header, and Deliver, which sends them
// and waits.
class HandleBattle : public HeroPeerTest {
protected:
    // The battle and the battle UI outlive a single test, so both are brought to a known state
    // here. A battle left open by an earlier test would otherwise accept fighters that the tests
    // expect to be refused.
    HandleBattle() {
        m_pBattle = QueryDefaultBattle();
        m_pBattle->End();
        m_pBattle->SetHeroId(kHeroId);
        CBattleUI::Instance().Reset();
    }
    // Repeats the clean-up after the test, also when an ASSERT has cut its body short, so that
    // other suites in the same process do not find an open battle.
    ~HandleBattle() override {
        m_pBattle->End();
        CBattleUI::Instance().Reset();
    }

    // Payload of a battle record. dwRound goes to offset 12 and also carries the value of a
    // notice; dwValue at offset 16 carries the camp of a set-up or the number of a round notice.
    // The non-zero default idDoc keeps the missing-document log line out of the other tests.
    static Bytes Battle(int nSubType, OBJID id, int nType, std::uint32_t dwRound = 0,
                        std::uint32_t dwValue = 0, std::uint32_t idDoc = 9001) {
        Bytes p(40, 0);
        p[0] = static_cast<std::uint8_t>(nSubType);
        peer::Put<std::uint32_t>(p, 4, id);
        p[8] = static_cast<std::uint8_t>(nType);
        peer::Put<std::uint32_t>(p, 12, dwRound);
        peer::Put<std::uint32_t>(p, 16, dwValue);
        peer::Put<std::uint32_t>(p, 20, idDoc);
        // The word packs formation and level as formation * 100 + level, so 304 gives 3 and 4. The
        // camp 2 word comes before the camp 1 word.
        peer::Put<std::uint32_t>(p, 28, 304); // camp 2: formation 3, level 4
        peer::Put<std::uint32_t>(p, 32, 502); // camp 1: formation 5, level 2
        return p;
    }
    // Sends a record and runs frames until the client has handled it: a
    // battle notice (sub-type 17) sent after it posts UI command 5001 with a
    // marker value. The other commands stay for Commands().
    void Deliver(std::uint16_t type, const Bytes& payload) {
        // Incremented before use, so the first marker is 1 and a notice value of 0 can never be
        // mistaken for a marker. A fresh number per call also keeps an old marker from ending a
        // later wait early.
        const int nMarker = ++m_nMarker;
        // An ASSERT that fails in this helper returns from Deliver alone; the calling test goes on
        // and its later checks may fail as a consequence.
        ASSERT_TRUE(m_peer.SendRecord(type, payload));
        ASSERT_TRUE(m_peer.SendRecord(_MSG_BATTLE, Battle(BATTLE_NOTICE, 0, 0, nMarker)));
        // Commands are gathered over several polls, because Commands() hands over what has arrived
        // so far and the marker may come in a later round than the commands before it.
        std::vector<std::pair<int, int>> seen;
        const std::pair<int, int> marker{5001, nMarker};
        ASSERT_TRUE(testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            for (const auto& c : Commands())
                seen.push_back(c);
            return std::find(seen.begin(), seen.end(), marker) != seen.end();
        }));
        // The marker is taken out and the rest put back, so a test sees just what its records
        // caused. Commands that the test has not yet fetched are picked up by the next Deliver and
        // kept, so they add up over several calls.
        seen.erase(std::remove(seen.begin(), seen.end(), marker), seen.end());
        m_commands = std::move(seen);
    }
    // Payload of a fighter record: a 16-bit count, two bytes left at 0, then the entries from
    // offset 4. A negative nCount writes the true number; any other value is written as given,
    // which lets a test announce 0 or 40 entries while sending one.
    static Bytes Fighters(const std::vector<SFighterEntry>& entries, int nCount = -1) {
        Bytes p(4 + entries.size() * sizeof(SFighterEntry), 0);
        peer::Put<std::uint16_t>(p, 0,
                                 static_cast<std::uint16_t>(nCount < 0 ? entries.size() : nCount));
        for (std::size_t i = 0; i < entries.size(); ++i)
            std::memcpy(p.data() + 4 + i * sizeof(SFighterEntry), &entries[i], sizeof entries[i]);
        return p;
    }
    // One fighter as the server describes it. The type and the id together find the fighter again
    // later, as in GetFighterInfo(32, kMonster). The cell fields stay 0 unless a test sets them.
    static SFighterEntry Entry(OBJID id, int nType, int nCamp, int nPlace, int nLife,
                               const char* pszName) {
        SFighterEntry e{};
        e.id = id;
        e.dwType = static_cast<std::uint32_t>(nType);
        e.dwLook = 1201;
        e.ucCamp = static_cast<std::uint8_t>(nCamp);
        // The place is sent with its camp in the hundreds: camp 2, place 1 becomes 201.
        e.usPlace = static_cast<std::uint16_t>(nCamp * 100 + nPlace);
        e.dwLife = static_cast<std::uint32_t>(nLife);
        e.dwMaxLife = 500;
        // Cuts a name that is too long and still terminates it, so the field cannot overflow.
        std::snprintf(e.szName, sizeof e.szName, "%s", pszName);
        return e;
    }
    // The hero's entry, as the server opens every battle before its fighters.
    void OpenBattle() { Deliver(_MSG_BATTLE, Battle(BATTLE_ENTER, kHeroId, 1)); }
    // Types of the records the client has sent, in order, for tests that do not look at the
    // contents.
    std::vector<std::uint16_t> SentTypes() {
        std::vector<std::uint16_t> types;
        for (const auto& r : Sent())
            types.push_back(r.type);
        return types;
    }

    CBattle* m_pBattle = nullptr;
    // Last marker value used by Deliver; it grows through the whole test.
    int m_nMarker = 0;
};

TEST_F(HandleBattle, EntryOfAnotherPlayerMarksOnlyThatPlayer) {
    CTestPlayer* pOther = AddRole(kOther, 0, 4, 4, "Other");
    // A round other than 0 is set first, since a wrongly run reset would put it back to 0 and show
    // up below.
    m_pBattle->SetRound(3);
    Deliver(_MSG_BATTLE, Battle(BATTLE_ENTER, kOther, 1));
    EXPECT_TRUE(pOther->IsInBattle());
    EXPECT_EQ(pOther->GetBattleMark(), 1);
    EXPECT_FALSE(g_objHero.IsInBattle());
    EXPECT_EQ(g_objHero.GetBattleMark(), 0);
    EXPECT_EQ(m_pBattle->GetRound(), 3); // no reset
    EXPECT_FALSE(g_objHero.IsEnteringBattle());
    // Leaving clears that player's flag only.
    Deliver(_MSG_BATTLE, Battle(BATTLE_LEAVE, kOther, 1));
    EXPECT_FALSE(pOther->IsInBattle());
    // The leave command belongs to the hero's own leaving; another player's leave must not post
    // it.
    EXPECT_EQ(CountCommand(Commands(), UICMD_BATTLE_LEAVE), 0);
}

TEST_F(HandleBattle, TheHerosEntryResetsTheBattleAndTellsTheServer) {
    // The round and the report flag get values that differ from those after a reset, so the checks
    // below prove that the entry really cleared them.
    m_pBattle->SetRound(3);
    m_pBattle->SetEndReportFlag(true);
    // Fetches and drops whatever the client sent while connecting, so that the count of one below
    // covers the entry alone.
    Sent();
    Deliver(_MSG_BATTLE, Battle(BATTLE_ENTER, kHeroId, 1));
    EXPECT_EQ(m_pBattle->GetRound(), 0);
    EXPECT_FALSE(m_pBattle->GetEndReportFlag());
    EXPECT_EQ(m_pBattle->GetWatchMode(), 0);
    EXPECT_TRUE(g_objHero.IsEnteringBattle());
    EXPECT_EQ(g_objHero.GetBattleMark(), 1);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, _MSG_ACTION);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(32), 235);
    // A battle without its battle-map document is still set up.
    Deliver(_MSG_BATTLE, Battle(BATTLE_ENTER, kHeroId, 1, 0, 0, 0));
    // The first entry carried document 9001 and logged nothing; the second, with 0, accounts for
    // the single line.
    EXPECT_EQ(LogLinesWith("ASSERT(m_pInfo->idTessaryDoc)").size(), 1u);
}

// The Phantlings that joined the last battle are marked as joined no more
// once the hero enters a new one; another player's entry leaves them.
TEST_F(HandleBattle, TheHerosEntryForgetsWhichPhantlingsJoinedTheLastBattle) {
    // Both Phantlings start as joined, and the hero takes ownership through the move. They are
    // therefore looked up again by id below instead of through p.
    for (OBJID id : {701u, 702u}) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = id;
        p->m_bJoinedBattle = 1;
        g_objHero.AddPhantling(std::move(p));
    }
    Deliver(_MSG_BATTLE, Battle(BATTLE_ENTER, kOther, 1));
    EXPECT_EQ(g_objHero.GetPhantling(701)->m_bJoinedBattle, 1);
    Deliver(_MSG_BATTLE, Battle(BATTLE_ENTER, kHeroId, 1));
    EXPECT_EQ(g_objHero.GetPhantling(701)->m_bJoinedBattle, 0);
    EXPECT_EQ(g_objHero.GetPhantling(702)->m_bJoinedBattle, 0);
    // g_objHero is global, so the Phantlings added here are removed again before other tests use
    // it.
    g_objHero.ClearPhantlings();
}

// Runs each set-up sub-type from the same starting point and compares five results. All cases send
// round 6 and both formation words, so a formation of 0 afterwards means the sub-type ignored
// them.
TEST_F(HandleBattle, SetUpVariantsSetWatchModeFormationsCampAndReportFlag) {
    struct Case {
        int nSubType;
        std::uint32_t dwCamp;
        int nWatch;
        int nCampAfter;
        int nFormation1;
        bool bReport;
    };
    // Without a team: the watch (5) ends in mode 1; 13 sets no formations;
    // a camp of 0 keeps the hero's camp as the reset left it.
    const Case cases[] = {
        {BATTLE_WATCH, 2, 1, 2, 5, false},          {BATTLE_RECONNECT_FIGHT, 0, 0, 0, 5, true},
        {BATTLE_RECONNECT_WATCH, 0, 1, 0, 5, true}, {BATTLE_RECONNECT_PLAIN, 0, 2, 0, 0, true},
        {BATTLE_RECONNECT_PLAIN, 2, 2, 2, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nSubType);
        m_pBattle->End();
        // Camp 1 is set before the record, so the 0 expected for a record with camp 0 shows that
        // the reset cleared it and that the record's 0 was not needed for that.
        m_pBattle->SetHeroCamp(1);
        Deliver(_MSG_BATTLE, Battle(c.nSubType, kHeroId, 1, 6, c.dwCamp));
        EXPECT_EQ(m_pBattle->GetWatchMode(), c.nWatch);
        EXPECT_EQ(m_pBattle->GetRound(), 6);
        EXPECT_EQ(m_pBattle->GetCampFormation(1), c.nFormation1);
        // Camp 2 follows camp 1: either both formations are taken from the record, 5 and 3, or
        // both stay 0.
        EXPECT_EQ(m_pBattle->GetCampFormation(2), c.nFormation1 ? 3 : 0);
        EXPECT_EQ(m_pBattle->GetEndReportFlag(), c.bReport);
        EXPECT_EQ(m_pBattle->GetHeroCamp(), c.nCampAfter);
    }
}

// After an ordinary entry the finish sends nothing, while after a watch or a reconnection it sends
// one request for the grave. The begin command is posted in all three cases.
TEST_F(HandleBattle, TheFinishAsksForTheGraveOnlyWhenWatchingOrReconnected) {
    const struct {
        int nSetUp;
        bool bGrave;
    } cases[] = {{BATTLE_ENTER, false}, {BATTLE_RECONNECT_FIGHT, true}, {BATTLE_WATCH, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nSetUp);
        Deliver(_MSG_BATTLE, Battle(c.nSetUp, kHeroId, 1));
        // The set-up itself sends records and posts commands, for example the entry's action to
        // the server. Both lists are emptied so that the counts below belong to the finish.
        Sent();
        Commands();
        Deliver(_MSG_BATTLE, Battle(BATTLE_FINISHED, kHeroId, 1, 0, 1));
        EXPECT_EQ(m_pBattle->GetState(), BATTLESTATE_FIGHTERS_COMPLETE);
        const auto types = SentTypes();
        EXPECT_EQ(types.size(), c.bGrave ? 1u : 0u);
        if (!types.empty()) {
            EXPECT_EQ(types[0], _MSG_BATTLEGRAVE);
        }
        EXPECT_EQ(CountCommand(Commands(), UICMD_BATTLE_BEGIN), 1);
    }
}

TEST_F(HandleBattle, RoundSubTypesPostTheirCommands) {
    Deliver(_MSG_BATTLE, Battle(BATTLE_ROUND_NOTICE, kHeroId, 1, 0, 30));
    Deliver(_MSG_BATTLE, Battle(BATTLE_ROUND_SHOWN, kHeroId, 1));
    Deliver(_MSG_BATTLE, Battle(BATTLE_NEXT_ROUND, kHeroId, 1));
    Deliver(_MSG_BATTLE, Battle(BATTLE_LEAVE, kHeroId, 1));
    Deliver(_MSG_BATTLE, Battle(BATTLE_ROUND_NUMBER, kHeroId, 1, 9));
    const auto cmds = Commands();
    // Keeps just the battle's own range of commands, in posting order, so that others posted
    // alongside do not disturb the comparison. The round number record adds none to it; its effect
    // is seen in GetRound().
    std::vector<std::pair<int, int>> battle;
    for (const auto& c : cmds)
        if (c.first >= 1098 && c.first <= 1103)
            battle.push_back(c);
    EXPECT_EQ(battle, (std::vector<std::pair<int, int>>{{UICMD_BATTLE_ROUND_NOTICE, 30},
                                                        {UICMD_BATTLE_ROUND_SHOWN, 0},
                                                        {UICMD_BATTLE_NEXT_ROUND, 0},
                                                        {UICMD_BATTLE_LEAVE, 0}}));
    EXPECT_EQ(m_pBattle->GetRound(), 9);
}

TEST_F(HandleBattle, RoundsAndNoticeValuesOutsideWhatTheBattleCountsAreRefused) {
    struct Case {
        int nSubType;
        std::uint32_t dwRound;
        bool bKept;
    };
    // The limit is the highest int: 0x7FFFFFFF is kept, 0x80000000 would turn negative and is
    // refused. Values are tried on the round record and on the set-ups, since these differ in what
    // remains after a refusal.
    const Case cases[] = {
        {BATTLE_ROUND_NUMBER, 0x7FFFFFFFu, true},     {BATTLE_ROUND_NUMBER, 0x80000000u, false},
        {BATTLE_ROUND_NUMBER, 0xFFFFFFFFu, false},    {BATTLE_WATCH, 0x80000000u, false},
        {BATTLE_RECONNECT_FIGHT, 0xFFFFFFF0u, false}, {BATTLE_RECONNECT_WATCH, 300, true},
        {BATTLE_RECONNECT_PLAIN, 0x80000001u, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nSubType);
        // Starts each case at round 7, which separates a kept round (7) from one that was reset
        // (0).
        Deliver(_MSG_BATTLE, Battle(BATTLE_ROUND_NUMBER, kHeroId, 1, 7));
        // Earlier cases have already logged refusals, so the check below counts the growth: one
        // line more for a refused round, none for a kept one.
        const std::size_t nLogged = LogLinesWith("refused (outside 0 to 2147483647)").size();
        Deliver(_MSG_BATTLE, Battle(c.nSubType, kHeroId, 1, c.dwRound));
        // A set-up starts the battle anew at round 0 and keeps no round it
        // cannot count; the round record alone keeps the one there was.
        const int nElse = c.nSubType == BATTLE_ROUND_NUMBER ? 7 : 0;
        EXPECT_EQ(m_pBattle->GetRound(), c.bKept ? static_cast<int>(c.dwRound) : nElse);
        EXPECT_EQ(LogLinesWith("refused (outside 0 to 2147483647)").size(),
                  nLogged + (c.bKept ? 0 : 1));
    }
    // The battle counts no round past the last it holds.
    Deliver(_MSG_BATTLE, Battle(BATTLE_ROUND_NUMBER, kHeroId, 1, 0x7FFFFFFFu));
    // Counting on from 2147483647 would overflow an int, so the battle has to stay at its last
    // round.
    m_pBattle->NextRound();
    EXPECT_EQ(m_pBattle->GetRound(), CBattle::ROUND_MAX);

    // A notice value is a skill id or a skill's word; others post nothing.
    const struct {
        // Accepted values run from 0 to 99999999; 100000000 is the first one above. 0xFCBEFB32 and
        // 0x80000000 are negative once read as int, the first being the -54592718 in the log line
        // below.
        std::uint32_t dwValue;
        bool bPosted;
    } notices[] = {{0xFCBEFB32u, false}, {100000000u, false}, {0x80000000u, false},
                   {99999999u, true},    {810004u, true},     {0u, true}};
    for (const auto& n : notices) {
        SCOPED_TRACE(n.dwValue);
        Deliver(_MSG_BATTLE, Battle(BATTLE_NOTICE, kHeroId, 1, n.dwValue));
        const std::pair<int, int> posted{UICMD_BATTLE_NOTICE_VALUE, static_cast<int>(n.dwValue)};
        // Reads m_commands directly, which leaves the list in place. Notices from earlier passes
        // are still in it, so the count of 1 relies on the values in the table being different.
        EXPECT_EQ(std::count(m_commands.begin(), m_commands.end(), posted), n.bPosted ? 1 : 0);
    }
    EXPECT_EQ(LogLinesWith("CMsgBattle: notice value of sub-type 17 -54592718 refused").size(), 1u);
}

TEST_F(HandleBattle, FightersAreTakenOnlyWhileABattleIsOpen) {
    // Before any entry, and again after the battle's end.
    for (int nPass = 0; nPass < 2; ++nPass) {
        SCOPED_TRACE(nPass);
        Deliver(_MSG_FIGHTERINFO, Fighters({Entry(kHeroId, 1, 1, 1, 100, "Hero"),
                                            Entry(kMonster, 32, 2, 1, 100, "Gloom")}));
        // The second pass matters as much as the first: it shows that End() closes the battle for
        // new fighters as well as removing those present.
        EXPECT_EQ(m_pBattle->GetFighterAmount(), 0);
        // (The log may keep a line repeated soon after only once.)
        EXPECT_FALSE(
            LogLinesWith("CMsgFighterInfo: 2 fighter(s) refused, no battle is open").empty());
        OpenBattle();
        Deliver(_MSG_FIGHTERINFO, Fighters({Entry(kHeroId, 1, 1, 1, 100, "Hero"),
                                            Entry(kMonster, 32, 2, 1, 100, "Gloom")}));
        EXPECT_EQ(m_pBattle->GetFighterAmount(), 2);
        m_pBattle->End();
        EXPECT_EQ(m_pBattle->GetFighterAmount(), 0);
    }
    // A reconnection opens the battle as the entry does.
    Deliver(_MSG_BATTLE, Battle(BATTLE_RECONNECT_FIGHT, kHeroId, 1, 3));
    Deliver(_MSG_FIGHTERINFO, Fighters({Entry(kHeroId, 1, 1, 1, 100, "Hero")}));
    EXPECT_EQ(m_pBattle->GetFighterAmount(), 1);
}

TEST_F(HandleBattle, FighterEntriesAddUpdateAndAreClampedToTheRecord) {
    OpenBattle();
    // Count 0 changes nothing.
    Deliver(_MSG_FIGHTERINFO, Fighters({Entry(kMonster, 32, 2, 1, 100, "Gloom")}, 0));
    EXPECT_EQ(m_pBattle->GetFighterAmount(), 0);
    // Two entries of one fighter: the second updates the first.
    Deliver(_MSG_FIGHTERINFO, Fighters({Entry(kMonster, 32, 2, 1, 100, "Gloom"),
                                        Entry(kMonster, 32, 2, 1, 70, "Gloom")}));
    EXPECT_EQ(m_pBattle->GetFighterAmount(), 1);
    IFighterInfo* pInfo = m_pBattle->GetFighterInfo(32, kMonster);
    ASSERT_NE(pInfo, nullptr);
    // The life of the second entry, 70, has replaced the 100 of the first, while the amount stayed
    // at 1.
    EXPECT_EQ(pInfo->GetLife(), 70);
    EXPECT_STREQ(pInfo->GetName(), "Gloom");
    // A count beyond the record reads only the entries it holds.
    Deliver(_MSG_FIGHTERINFO, Fighters({Entry(kMonster + 1, 32, 2, 2, 100, "Murk")}, 40));
    // The record announced 40 entries and held one, so the amount grows from 1 to 2.
    EXPECT_EQ(m_pBattle->GetFighterAmount(), 2);
    // An unknown type is logged with a dump and still added.
    Deliver(_MSG_FIGHTERINFO, Fighters({Entry(kMonster + 2, 8, 2, 3, 100, "Odd")}));
    const auto lines = LogLinesWith("CMsgFighterInfo Error ID=4000003,Type=8,name=[Odd]");
    EXPECT_EQ(lines.size(), 1u);
    EXPECT_EQ(m_pBattle->GetFighterAmount(), 3);
}

TEST_F(HandleBattle, AFighterOffTheFieldIsRefusedAndTheBattleGoesOn) {
    // The hero's entry on the mirrored camp, then one record of the hero,
    // a monster whose home cell is int's lowest and a sound monster, padded
    // to 500 bytes as a hostile server sent it.
    Deliver(_MSG_BATTLE, Battle(BATTLE_ENTER, kHeroId, 1));
    SFighterEntry far = Entry(kMonster, 32, 2, 1, 100, "Far");
    // The lowest int cannot be mirrored: 2 * centre minus -2147483648 does not fit in an int for a
    // centre of 0 or more. The entry must be refused before that sum is used.
    far.dwCellX = far.dwCellY = 0x80000000u;
    SFighterEntry near = Entry(kMonster + 1, 32, 2, 2, 100, "Near");
    near.dwCellX = 3;
    near.dwCellY = 0xFFFFFFFEu; // -2
    Bytes fighters = Fighters({Entry(kHeroId, 1, 1, 1, 100, "Hero"), far, near});
    // Fills the record up to 500 bytes including its header. The count still says 3, so the zeros
    // behind the third entry are not read as further fighters.
    fighters.resize(500 - NETMSG_HEADER_SIZE, 0);
    Deliver(_MSG_FIGHTERINFO, fighters);

    EXPECT_EQ(m_pBattle->GetHeroCamp(), 1);
    // Refusing one entry must not drop the record: the hero before it and the sound monster after
    // it are both taken.
    EXPECT_EQ(m_pBattle->GetFighterInfo(32, kMonster), nullptr);
    EXPECT_EQ(LogLinesWith("fighter 4000001 refused, its cell (-2147483648, -2147483648)").size(),
              1u);
    ASSERT_NE(m_pBattle->GetFighterInfo(1, kHeroId), nullptr);
    CFighter* pNear = m_pBattle->GetFighter(32, kMonster + 1);
    ASSERT_NE(pNear, nullptr);
    const POINT centre = *m_pBattle->GetCentreCell();
    // The cell is reflected through the centre: x = 3 becomes 2 * centre.x - 3, and y = -2 becomes
    // 2 * centre.y + 2.
    EXPECT_EQ(*pNear->GetHomeCell(), (POINT{2 * centre.x - 3, 2 * centre.y + 2}));
    // The battle plays on: its next records still work, the refused entry
    // again changes nothing.
    Deliver(_MSG_FIGHTERINFO, fighters);
    Deliver(_MSG_BATTLE, Battle(BATTLE_FINISHED, kHeroId, 1, 0, 1));
    Deliver(_MSG_BATTLE, Battle(BATTLE_ROUND_NUMBER, kHeroId, 1, 2));
    EXPECT_EQ(m_pBattle->GetRound(), 2);
    // Sending the same record again updates the hero and the near monster and refuses the far one,
    // so the amount stays at 2.
    EXPECT_EQ(m_pBattle->GetFighterAmount(), 2);
    // No value is checked here; the frames have to run through without a crash after the refused
    // entry.
    for (int i = 0; i < 5; ++i)
        m_pBattle->Process();
}

TEST_F(HandleBattle, TheLookOfAFighterChangesOnlyWhileTheBattleIsShown) {
    OpenBattle();
    Deliver(_MSG_FIGHTERINFO, Fighters({Entry(kMonster, 32, 2, 1, 100, "Gloom")}));
    CFighter* pFighter = m_pBattle->GetFighter(32, kMonster);
    ASSERT_NE(pFighter, nullptr);
    // One attribute for the monster, as a kind and value pair from offset 16. The 1 at offset 12
    // goes with that single pair, and the id at 4 and the type at 8 name the fighter.
    auto card = [&](int nKind, int nValue) {
        Bytes p(16 + 8, 0);
        peer::Put<std::uint16_t>(p, 0, 2);
        peer::Put<std::uint32_t>(p, 4, kMonster);
        p[8] = 32;
        peer::Put<std::uint32_t>(p, 12, 1);
        peer::Put<std::uint32_t>(p, 16, static_cast<std::uint32_t>(nKind));
        peer::Put<std::uint32_t>(p, 20, static_cast<std::uint32_t>(nValue));
        return p;
    };
    const int nBefore = pFighter->GetLookEx();
    Deliver(_MSG_BATTLECARD, card(161, 0x10077));
    EXPECT_EQ(pFighter->GetLookEx(), nBefore);
    m_pBattle->SetActive(true);
    Deliver(_MSG_BATTLECARD, card(161, 0x10077));
    // The same record takes effect once the battle is active. Of 0x10077 the look keeps 0x77; the
    // bit above the low 16 is dropped.
    EXPECT_EQ(pFighter->GetLookEx(), 0x77);
}

TEST_F(HandleBattle, AnEchoMarksItsFighterAndARefusedDefaultAddsACard) {
    OpenBattle();
    Deliver(_MSG_FIGHTERINFO, Fighters({Entry(kHeroId, 1, 1, 1, 100, "Hero")}));
    IFighterInfo* pHero = m_pBattle->GetFighterInfo(1, kHeroId);
    ASSERT_NE(pHero, nullptr);
    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_NE(pCards, nullptr);
    const int nCards = pCards->GetCardAmount();
    // Builds the echo with the client's own command message and cuts off the 4 header bytes,
    // because SendRecord is given the type separately.
    auto echo = [&](int nCode, std::uint32_t dwValue2) {
        CMsgBattleCommand msg;
        msg.Create(nCode, 1, kHeroId, 1, 0, 0, 0, dwValue2, 1);
        return Bytes(msg.GetBuf() + 4, msg.GetBuf() + msg.GetSize());
    };
    // Cleared first, so that the 1 at the end can come only from an echo handled here.
    pHero->SetCommandReady(0);
    Deliver(_MSG_BATTLECOMMAND, echo(BATTLECMD_DEFAULT_HERO, 1));
    EXPECT_EQ(pCards->GetCardAmount(), nCards);
    Deliver(_MSG_BATTLECOMMAND, echo(BATTLECMD_DEFAULT_PHANTLING, 0));
    ASSERT_EQ(pCards->GetCardAmount(), nCards + 1);
    // Cards count from 0, so the old amount is the index of the card just added at the end.
    EXPECT_EQ(pCards->GetCardType(nCards), 30005);
    // Neither default echo leaves the hero marked as ready; the plain command sent next does.
    EXPECT_EQ(pHero->GetCommandReady(), 0);
    Deliver(_MSG_BATTLECOMMAND, echo(1, 0));
    EXPECT_EQ(pHero->GetCommandReady(), 1);
}

// Checks the message alone, with no peer or battle. The round field is one byte: 256 goes out as 0
// and 257 as 1. With a cell target, x takes the place of the target id, y has a field of its own,
// and the type of -1 tells the two forms apart.
TEST(BattleCommandRecord, TheRoundGoesOutAsItsLowByteAndACellTargetAsMinusOne) {
    CMsgBattleCommand msg;
    ASSERT_TRUE(msg.Create(1, 256, 7, 1, 9, 32, 0, 0, 1));
    EXPECT_EQ(msg.GetSize(), 44);
    EXPECT_EQ(msg.Get().ucRound, 0);
    EXPECT_EQ(msg.Get().idTarget, 9u);
    ASSERT_TRUE(msg.CreateAtCell(99, 257, 7, 1, 4, 5, 500011, 2, 1));
    EXPECT_EQ(msg.Get().ucRound, 1);
    EXPECT_EQ(msg.Get().idTarget, 4u);
    EXPECT_EQ(msg.Get().dwCellY, 5u);
    EXPECT_EQ(static_cast<std::int32_t>(msg.Get().dwTargetType), -1);
}

} // namespace

namespace {

using namespace roletest;
using peer::Bytes;

// Reuses the whole fixture under a second suite name. The class is visible here because unnamed
// namespaces in one source file are the same namespace.
class HandleBattleText : public HandleBattle {};

// Tests the message by itself first, then through the client. No battle is opened, so a text
// action is queued even when fighters would be refused. Deliver runs the network but not the
// battle's Process(), and the entries are still in the queue when checked.
TEST_F(HandleBattleText, ATextActionRoundTripsAndQueuesForItsTurn) {
    // The record as the server builds it, read back.
    CMsgBattleActionText built;
    ASSERT_TRUE(built.Create(1004, "the wind turns"));
    CMsgBattleActionText read;
    ASSERT_TRUE(read.Create(built.GetBuf(), built.GetSize()));
    EXPECT_EQ(read.GetParam(), 1004u);
    char szText[BATTLEACTIONTEXT_TEXT_SIZE] = {};
    read.GetText(szText, sizeof szText);
    EXPECT_STREQ(szText, "the wind turns");
    const Bytes payload(built.GetBuf() + 4, built.GetBuf() + built.GetSize());
    // 299 characters and a terminator: a text too long for the record makes Create fail instead of
    // being cut.
    char szLong[300];
    std::memset(szLong, 'a', sizeof szLong - 1);
    szLong[sizeof szLong - 1] = '\0';
    CMsgBattleActionText tooLong;
    EXPECT_FALSE(tooLong.Create(0, szLong));

    // Sent by the server: a text record joins the queue with its code and
    // text; one without strings hands an empty text.
    const std::size_t nBefore = m_pBattle->GetActionQueueLength();
    Deliver(_MSG_BATTLEACTIONTEXT, payload);
    ASSERT_EQ(m_pBattle->GetActionQueueLength(), nBefore + 1);
    const BattleActionInfo* pText = m_pBattle->GetActionQueue().back();
    EXPECT_EQ(pText->bText, 1u);
    EXPECT_EQ(pText->nTextParam, 1004u);
    EXPECT_EQ(pText->strText, "the wind turns");
    // Just the code at offset 4 and no strings after it. The record is still queued, with an empty
    // text.
    Bytes bare(8, 0);
    peer::Put<std::uint32_t>(bare, 4, 1002);
    Deliver(_MSG_BATTLEACTIONTEXT, bare);
    ASSERT_EQ(m_pBattle->GetActionQueueLength(), nBefore + 2);
    EXPECT_EQ(m_pBattle->GetActionQueue().back()->nTextParam, 1002u);
    EXPECT_TRUE(m_pBattle->GetActionQueue().back()->strText.empty());
}

// Both fighters get the same attributes, and the type given when they joined decides: type 4
// yields a capture card, type 32 none.
TEST_F(HandleBattleText, TheAttributesOfAWildPhantlingAddItsCaptureCard) {
    OpenBattle();
    Deliver(_MSG_FIGHTERINFO, Fighters({Entry(kMonster, 4, 2, 1, 100, "Wisp"),
                                        Entry(kMonster + 1, 32, 2, 2, 100, "Gloom")}));
    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_NE(pCards, nullptr);
    // Emptied so that the amounts below start from 0 and the capture card gets index 0.
    pCards->Clear();
    // Capture attributes for one fighter: 2 at offset 12 and 16 bytes of values from offset 16.
    // The 35 comes back as dwRate and the 60 as nFinal. Byte 8, the type in the look record above,
    // stays 0 here, and the fighter is still found.
    auto rates = [](OBJID id) {
        Bytes p(16 + 16, 0);
        peer::Put<std::uint16_t>(p, 0, 1);
        peer::Put<std::uint32_t>(p, 4, id);
        peer::Put<std::uint32_t>(p, 12, 2);
        peer::Put<std::uint32_t>(p, 16, 5);
        peer::Put<std::uint32_t>(p, 20, 35);
        peer::Put<std::uint32_t>(p, 24, 12);
        peer::Put<std::uint32_t>(p, 28, 60);
        return p;
    };
    Deliver(_MSG_BATTLECARD, rates(kMonster + 1)); // a monster: no card
    EXPECT_EQ(pCards->GetCardAmount(), 0);
    Deliver(_MSG_BATTLECARD, rates(kMonster));
    ASSERT_EQ(pCards->GetCardAmount(), 1);
    EXPECT_EQ(pCards->GetCardType(0), CARD_TYPE_CAPTURE);
    ASSERT_NE(pCards->GetCaptureRate(0), nullptr);
    EXPECT_EQ(pCards->GetCaptureRate(0)->dwRate, 35u);
    EXPECT_EQ(pCards->GetCaptureRate(0)->nFinal, 60);
    pCards->Clear();
}

} // namespace
