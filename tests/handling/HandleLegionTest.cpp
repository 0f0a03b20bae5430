// Legion records from the server (types 1107 and 1106) on the test peer: the
// hero's legion data, the roles' legion fields, the legion name cache and the
// requests the hero sends back.
#include "RecordDeliverySupport.h"

#include "feature/Phantling.h"
#include "feature/PhantlingTotem.h"
#include "feature/SynData.h"
#include "network/msg/MsgCoach.h"
#include "network/msg/MsgSyndicate.h"
#include "role/PlayerWorld.h"
#include "support/ListRecords.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {

using namespace roletest;
using testsupport::SyndicatePayload;

// Plays the server to the test client: a test builds a payload with SyndicatePayload or Summary,
// hands it to Deliver, and then looks at the hero or role fields, at the window commands Deliver
// returns as pairs, and at the records the client sent back. Those sent records are taken through
// Sent, which starts afresh after a call, so a test drains it before it counts the next step. The
// hero and the player set are globals shared by the tests, so a test sets the ids, ranks and
// levels it depends on first. Many checks come in pairs, one input that must change nothing and
// one that must take effect.
class HandleLegion : public RecordDeliveryTest {
protected:
    // The name cache hangs on the global player set and the legion data on the global hero, so
    // both outlive the fixture and are emptied here for the next test.
    ~HandleLegion() override {
        g_objPlayerSet.ClearSyndicateCache();
        g_objHero.GetSynData().Reset();
    }

    // Builds the record that fills a legion for one role. An idSyn of 0 stands for no legion,
    // while the other fields stay filled, so a test can see whether the client clears them or
    // copies them.
    static SMsgSynInfo Summary(std::uint32_t idRole, std::uint32_t idSyn, std::uint16_t usRank) {
        SMsgSynInfo rec{};
        // Zeroing the whole record first also ends szLeader, because the copy below writes four
        // letters and no terminator.
        rec.idRole = idRole;
        rec.idSyn = idSyn;
        rec.usRank = usRank;
        rec.dwMembers = 12;
        // The funds are split over two 32-bit halves: 1 x 2^32 + 5 = 4294967301, a sum that shows
        // whether the high half is used.
        rec.dwFundsLow = 5;
        rec.dwFundsHigh = 1;
        std::memcpy(rec.szLeader, "Boss", 4);
        std::memset(rec.szName2, 'N', sizeof rec.szName2); // unterminated
        return rec;
    }
    // The types of the records the client sent since the last call.
    std::vector<std::uint16_t> SentTypes() {
        // Calling this also uses up the sent records, so a second call reports what came after the
        // first.
        std::vector<std::uint16_t> types;
        for (const peer::Record& r : Sent())
            types.push_back(r.type);
        return types;
    }
    // For checks where one or more commands will do; tests that need an exact number call
    // CountCommand themselves.
    static bool Has(const std::vector<std::pair<int, int>>& cmds, int nCmd) {
        return CountCommand(cmds, nCmd) > 0;
    }
};

TEST_F(HandleLegion, NameAnswersAreCachedAndLongOnesShownShort) {
    constexpr OBJID kLegion = 41;
    // The returned name does not matter here. Asking for an id that is not cached is what sends
    // the query checked below.
    g_objPlayerSet.GetSyndicateName(kLegion);
    const std::vector<peer::Record> asked = Sent();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].type, _MSG_SYNDICATE);
    EXPECT_EQ(asked[0].size, 32);
    // Offsets count from the start of the record, whose first four bytes are the header: the
    // action is at 4 and the legion id at 8.
    EXPECT_EQ(asked[0].Get<std::uint16_t>(4), 7);
    EXPECT_EQ(asked[0].Get<std::uint32_t>(8), kLegion);

    Deliver(_MSG_SYNDICATE, SyndicatePayload(7, kLegion, {"Ab"}));
    // The pointer is kept across the second answer, so that answer has to change this same entry
    // and not put a new one in its place.
    const SyndicateNameEntry* pEntry = g_objPlayerSet.FindSyndicate(kLegion);
    ASSERT_NE(pEntry, nullptr);
    // The answer goes to szText, the text that is shown; szName stays empty.
    EXPECT_STREQ(pEntry->szName, "");
    EXPECT_STREQ(pEntry->szText, "Ab");
    Deliver(_MSG_SYNDICATE, SyndicatePayload(7, kLegion, {"Abcdefg"}));
    // Seven letters are too long to show, so the text becomes three dots and not a cut name.
    EXPECT_STREQ(pEntry->szText, "...");
}

TEST_F(HandleLegion, MemberListsAreReplacedAddedUpdatedAndRemoved) {
    CSynData& syn = g_objHero.GetSynData();
    // Action 13 brings a whole list, one member a line: a name and at least six numbers, with the
    // member id as an optional eighth field. Ann has an id, Bob has none.
    auto cmds =
        Deliver(_MSG_SYNDICATE,
                SyndicatePayload(13, 0,
                                 {"Ann 610 40 1 7 100 3 501", "Bob 0 20 0 8 50 2",
                                  "Short 1 2 3 4 5", std::string(40, 'x') + " 1 2 3 4 5 6 7"}));
    EXPECT_EQ(CountCommand(cmds, 1071), 1);
    ASSERT_EQ(syn.GetMemberAmount(), 3); // the six-field line is ignored
    EXPECT_STREQ(syn.GetMember(0)->szName, "Ann");
    EXPECT_EQ(syn.GetMember(0)->id, 501u);
    // The number is the fifth field of the line, kept as text.
    EXPECT_STREQ(syn.GetMember(0)->szNumber, "7");
    // A name of 40 letters does not fit, and the member is kept under the word "overflow" instead
    // of a cut name.
    EXPECT_STREQ(syn.GetMember(2)->szName, "overflow");

    // Action 18 updates members by name. Nobody is not in the list and is not added, which the
    // count of 2 after Ann's removal confirms.
    cmds =
        Deliver(_MSG_SYNDICATE, SyndicatePayload(18, 0, {"Bob 611 21 1 9 60", "Nobody 1 1 1 1 1"}));
    EXPECT_TRUE(Has(cmds, 1071) && Has(cmds, 1093));
    EXPECT_EQ(syn.GetMember(1)->nLevel, 21);
    // The update line has six fields and the marker is the seventh, so the 2 from Bob's first line
    // stays.
    EXPECT_EQ(syn.GetMember(1)->dwMarker, 2u); // kept

    // Action 69 finds its member by id, 501 for Ann, and takes the new status from the record's
    // value.
    Deliver(_MSG_SYNDICATE, SyndicatePayload(69, 501, {}, 1));
    EXPECT_EQ(syn.GetMember(0)->nStatus, 1);
    // Action 17 removes by name and the later members move up, so Bob goes from index 1 to index
    // 0.
    Deliver(_MSG_SYNDICATE, SyndicatePayload(17, 0, {"Ann"}));
    ASSERT_EQ(syn.GetMemberAmount(), 2);
    EXPECT_STREQ(syn.GetMember(0)->szName, "Bob");

    // A list without lines is still a list: it empties the members and the window is told once.
    cmds = Deliver(_MSG_SYNDICATE, SyndicatePayload(13, 0));
    EXPECT_EQ(syn.GetMemberAmount(), 0);
    EXPECT_EQ(CountCommand(cmds, 1071), 1);

    // A new connection starts without the last one's members.
    Deliver(_MSG_SYNDICATE, SyndicatePayload(16, 0, {"Cid 1 2 3 4 5 6"}));
    ASSERT_EQ(syn.GetMemberAmount(), 1);
    // The reference syn stays good over the reset, since the hero empties its legion data in
    // place.
    g_objHero.Reset();
    EXPECT_EQ(syn.GetMemberAmount(), 0);
}

// Action 11 names the dissolved legion by id, and the client compares that id with the hero's own
// before it touches anything.
TEST_F(HandleLegion, ADissolvedLegionTakesTheBillboardOnlyWhenItIsTheHeros) {
    g_objHero.SetSyndicateId(55);
    g_objHero.SetSynBillboard("Hold the gate");
    g_objHero.SetSynBillboardLoaded(1);
    // Legion 56 is not the hero's 55, so the id, the billboard and the window must stay as they
    // were.
    auto cmds = Deliver(_MSG_SYNDICATE, SyndicatePayload(11, 56));
    EXPECT_EQ(g_objHero.GetSyndicateId(), 55u);
    EXPECT_STREQ(g_objHero.GetSynBillboard(), "Hold the gate");
    EXPECT_EQ(CountCommand(cmds, 1044), 0);

    cmds = Deliver(_MSG_SYNDICATE, SyndicatePayload(11, 55));
    // The id, the billboard text and its loaded mark go together; a loaded mark left behind would
    // vouch for a text that is gone.
    EXPECT_EQ(g_objHero.GetSyndicateId(), 0u);
    EXPECT_STREQ(g_objHero.GetSynBillboard(), "");
    EXPECT_EQ(g_objHero.IsSynBillboardLoaded(), 0);
    EXPECT_EQ(CountCommand(cmds, 1044), 1);
    EXPECT_EQ(CountCommand(cmds, 1034), 1);
    EXPECT_EQ(CountCommand(cmds, 1093), 1);
}

TEST_F(HandleLegion, WordsAreCutToTheirFieldsWithoutSplittingACharacter) {
    constexpr OBJID kRole = 1000901;
    CTestPlayer* pRole = AddRole(kRole, 1, 3, 3, "Inviter");
    // An invitation carries the inviter's id but not the legion's. The 77 expected below is read
    // from this role, so the role must be in view.
    pRole->SetSyndicateId(77);
    // 30 ASCII bytes then a double-byte character: 32 bytes do not fit a
    // 32-byte field with its terminator, and the cut falls before the pair.
    const std::string longWord = std::string(30, 'a') + "\xC4\xE3" + "tail";
    // The first word goes to the second name field and the second word to the first, as the two
    // checks below show.
    auto cmds = Deliver(_MSG_SYNDICATE, SyndicatePayload(2, kRole, {"Wolves " + longWord}));
    EXPECT_EQ(CountCommand(cmds, 1033), 1);
    const CSynData& syn = g_objHero.GetSynData();
    EXPECT_EQ(syn.GetInviteSyn(), 77u);
    EXPECT_EQ(syn.GetRequestRole(), kRole);
    // The field has room for 31 bytes and a terminator. Byte 31 would be the first half of the
    // pair, so the cut drops back to 30.
    EXPECT_EQ(std::string(syn.GetInviteName()), std::string(30, 'a'));
    EXPECT_STREQ(syn.GetInviteName2(), "Wolves");

    // One word only, or a role not in view: nothing.
    cmds = Deliver(_MSG_SYNDICATE, SyndicatePayload(2, kRole, {"Lonely"}));
    // The counts of 0 prove that a bad line or an unknown role does not open the invitation window
    // with the data of the earlier one.
    EXPECT_EQ(CountCommand(cmds, 1033), 0);
    cmds = Deliver(_MSG_SYNDICATE, SyndicatePayload(2, 1000902, {"a b"}));
    EXPECT_EQ(CountCommand(cmds, 1033), 0);

    // The member card needs all eighteen fields; its names are bounded too.
    const std::string card = "1 2 3 4 5 6 -7 8 9 10 11 12 " + longWord + " b c d e";
    // This card has seventeen fields: twelve numbers, the long name and four single letters. It is
    // one short, so no command comes.
    cmds = Deliver(_MSG_SYNDICATE, SyndicatePayload(44, 0, {card}));
    EXPECT_EQ(CountCommand(cmds, 1072), 0);
    // The eighteenth field completes the card, and it is the player id checked below.
    cmds = Deliver(_MSG_SYNDICATE, SyndicatePayload(44, 0, {card + " 19"}));
    EXPECT_EQ(CountCommand(cmds, 1072), 1);
    // The seventh field is signed; read as unsigned, the -7 would turn into a huge number.
    EXPECT_EQ(syn.GetMemberCard().i64Pk, -7);
    EXPECT_EQ(std::string(syn.GetMemberCard().szName), std::string(30, 'a'));
    EXPECT_EQ(syn.GetMemberCard().idPlayer, 19u);

    // Another role's legion from a line.
    Deliver(_MSG_SYNDICATE, SyndicatePayload(63, kRole, {"88 " + longWord + " 610"}));
    // The line holds the legion id, a word and the rank. The long word between them must not shift
    // the rank.
    EXPECT_EQ(pRole->GetSyndicateId(), 88u);
    EXPECT_EQ(pRole->GetSyndicateRank(), 610u);
}

TEST_F(HandleLegion, BeingNamedLeavesTheLegionOthersBeingNamedDoesNot) {
    g_objHero.SetSyndicateId(9);
    g_objHero.SetSynBillboard("old");
    g_objHero.SetSynBillboardLoaded(1);
    // The second word is the person named. Someone else's name gives no command at all and leaves
    // the hero's legion alone.
    auto cmds = Deliver(_MSG_SYNDICATE, SyndicatePayload(6, 0, {"Chief Someone"}));
    EXPECT_TRUE(cmds.empty());
    EXPECT_EQ(g_objHero.GetSyndicateId(), 9u);

    cmds = Deliver(_MSG_SYNDICATE, SyndicatePayload(6, 0, {"Chief HERO"}));
    EXPECT_TRUE(Has(cmds, 1034) && Has(cmds, 1222) && Has(cmds, 1093));
    // Being named clears the same three things as a dissolved legion: id, billboard and loaded
    // mark.
    EXPECT_EQ(g_objHero.GetSyndicateId(), 0u);
    EXPECT_STREQ(g_objHero.GetSynBillboard(), "");
    EXPECT_EQ(g_objHero.IsSynBillboardLoaded(), 0);
}

TEST_F(HandleLegion, LeaderRankAsksTheCoachOnlyAsTheirLevelRulesSay) {
    g_objHero.SetLevel(70);
    // Action 43 sets a role's rank: the role id is in the record's id and the rank in its value.
    Deliver(_MSG_SYNDICATE, SyndicatePayload(43, kHeroId, {}, 1000));
    EXPECT_EQ(g_objHero.GetSyndicateRank(), 1000u);
    EXPECT_TRUE(SentTypes().empty()); // level 70 is not above 70

    // One level higher crosses the limit, and the same rank record now makes the client send one
    // coach request.
    g_objHero.SetLevel(71);
    Deliver(_MSG_SYNDICATE, SyndicatePayload(43, kHeroId, {}, 1000));
    const std::vector<peer::Record> coach = Sent();
    ASSERT_EQ(coach.size(), 1u);
    EXPECT_EQ(coach[0].type, _MSG_COACH);
    EXPECT_EQ(coach[0].Get<std::uint8_t>(4), 2);
    EXPECT_EQ(coach[0].Get<std::uint32_t>(8), kHeroId);

    // A leader takes no military order.
    Deliver(_MSG_SYNDICATE, SyndicatePayload(67, 0, {"March"}));
    EXPECT_STREQ(g_objHero.GetSynData().GetMilitaryOrder(), "");
    // With rank 100 in place of 1000 the same order gets through, so it was the rank that held
    // back the first one.
    Deliver(_MSG_SYNDICATE, SyndicatePayload(43, kHeroId, {}, 100));
    auto cmds = Deliver(_MSG_SYNDICATE, SyndicatePayload(67, 0, {"March"}));
    EXPECT_EQ(CountCommand(cmds, 1334), 1);
    EXPECT_STREQ(g_objHero.GetSynData().GetMilitaryOrder(), "March");
}

TEST_F(HandleLegion, TheHerosSummaryFillsItsLegionAndAsksTheName) {
    // Level 70 is chosen on purpose: the summary asks the coach from 70 on, while the rank record
    // above asks only from 71 on.
    g_objHero.SetLevel(70);
    auto cmds = Deliver(_MSG_SYNINFO, Summary(kHeroId, 55, 1000));
    EXPECT_TRUE(Has(cmds, 1034) && Has(cmds, 1071) && Has(cmds, 1093));
    EXPECT_EQ(g_objHero.GetSyndicateId(), 55u);
    EXPECT_EQ(g_objHero.GetSyndicateMemberCount(), 12);
    // Both halves are joined as 64 bits; the low half alone would give 5.
    EXPECT_EQ(g_objHero.GetSyndicateFunds(), (std::int64_t{1} << 32) + 5);
    EXPECT_STREQ(g_objHero.GetSynLeaderName(), "Boss");
    // The source field is full of N without a terminator, so the copy must stop by length: 31
    // letters and its own terminator.
    EXPECT_EQ(std::string(g_objHero.GetSynName2()).size(), 31u);
    ASSERT_NE(g_objPlayerSet.FindSyndicate(55), nullptr);
    EXPECT_EQ(g_objPlayerSet.FindSyndicate(55)->nState, 2);
    // The coach (level 70 or more), the cache's own query and the name query.
    std::vector<peer::Record> sent = Sent();
    // The order matters as well as the number: the coach's request leaves before the two legion
    // queries.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].type, _MSG_COACH);
    EXPECT_EQ(sent[1].type, _MSG_SYNDICATE);
    EXPECT_EQ(sent[2].type, _MSG_SYNDICATE);
    EXPECT_EQ(sent[2].Get<std::uint16_t>(4), 7);
    EXPECT_EQ(sent[2].Get<std::uint32_t>(8), 55u);
    // A member count past an int is held there, never read as negative.
    SMsgSynInfo huge = Summary(kHeroId, 55, 1000);
    // 4294967295 is more than INT_MAX, 2147483647, and a plain cast to int would make it -1.
    huge.dwMembers = 0xFFFFFFFFu;
    Deliver(_MSG_SYNINFO, huge);
    EXPECT_EQ(g_objHero.GetSyndicateMemberCount(), INT_MAX);
    // Throws away what this summary sent, so that the empty check after the next one speaks for
    // that record alone.
    Sent();

    // No legion: the fields are cleared, no query, no cache entry marked.
    const int nCached = g_objPlayerSet.GetSyndicateAmount();
    // The record still carries Boss as its leader. The empty name below therefore shows that the
    // client clears the field when the id is 0.
    Deliver(_MSG_SYNINFO, Summary(kHeroId, 0, 0));
    EXPECT_EQ(g_objHero.GetSyndicateId(), 0u);
    EXPECT_STREQ(g_objHero.GetSynLeaderName(), "");
    EXPECT_TRUE(SentTypes().empty());
    EXPECT_EQ(g_objPlayerSet.GetSyndicateAmount(), nCached);

    // Another role's summary touches only that role.
    CTestPlayer* pRole = AddRole(1000903, 1, 4, 4, "Other");
    cmds = Deliver(_MSG_SYNINFO, Summary(1000903, 66, 20));
    // A summary for another role updates that role's fields but gives the hero's windows nothing
    // to redraw and sends no query.
    EXPECT_TRUE(cmds.empty());
    EXPECT_EQ(pRole->GetSyndicateId(), 66u);
    EXPECT_EQ(pRole->GetSyndicateRank(), 20u);
    EXPECT_TRUE(SentTypes().empty());
}

TEST_F(HandleLegion, AlliesEnemiesAndRequestsFollowTheirLines) {
    const CSynData& syn = g_objHero.GetSynData();
    auto cmds =
        Deliver(_MSG_SYNDICATE, SyndicatePayload(48, 0, {"3 Red 1", "4 Blue", "5 Green 2"}));
    // Three lines come in one record, and the window is told once for the lot.
    EXPECT_EQ(CountCommand(cmds, 1290), 1);
    // An ally line needs an id, a name and a third number. Blue lacks the number and is dropped,
    // leaving Red and Green.
    ASSERT_EQ(syn.GetAllies().size(), 2u);
    // Action 50 removes an ally by the record's id; 3 is Red, so Green moves to the front.
    Deliver(_MSG_SYNDICATE, SyndicatePayload(50, 3));
    ASSERT_EQ(syn.GetAllies().size(), 1u);
    EXPECT_STREQ(syn.GetAllies()[0].szName, "Green");
    Deliver(_MSG_SYNDICATE, SyndicatePayload(52, 0, {"9 Black 0"}));
    ASSERT_EQ(syn.GetEnemies().size(), 1u);

    struct Case {
        int nAction;
        int nCode;
    };
    // Four kinds of request share one path, and the action alone decides the code that is stored,
    // for example 610 for action 31.
    for (const Case c : {Case{31, 610}, Case{33, 611}, Case{35, 510}, Case{37, 511}}) {
        cmds = Deliver(_MSG_SYNDICATE, SyndicatePayload(c.nAction, 0, {"Asker"}));
        EXPECT_EQ(syn.GetRequestCode(), c.nCode);
        EXPECT_STREQ(syn.GetRequestName(), "Asker");
        // The window command carries the action as its second value, so the pair is compared and
        // not the command number alone.
        EXPECT_EQ(std::count(cmds.begin(), cmds.end(), std::make_pair(1216, c.nAction)), 1);
    }
}

TEST_F(HandleLegion, OfficerPositionsAreReplacedByEachList) {
    const CSynData& syn = g_objHero.GetSynData();
    auto cmds =
        Deliver(_MSG_SYNDICATE,
                SyndicatePayload(58, 0, {"610 5000 1 2", "611 3000 3", "880 900 0 7", "x 1 2 3"}));
    EXPECT_EQ(CountCommand(cmds, 1296), 1);
    // Of the four lines, 611 has three fields and x is not a number, so 610 and 880 remain.
    ASSERT_EQ(syn.GetOfficerRecordAmount(), 2); // short and non-numeric lines add nothing
    ASSERT_NE(syn.FindOfficerRecord(610), nullptr);
    EXPECT_EQ(syn.FindOfficerRecord(610)->dwCost, 5000u);
    EXPECT_EQ(syn.FindOfficerRecord(880)->dwValue4, 7u);
    EXPECT_EQ(syn.FindOfficerRecord(611), nullptr);

    // The next list replaces the last; an empty one still tells the window.
    Deliver(_MSG_SYNDICATE, SyndicatePayload(58, 0, {"990 1 1 1"}));
    // A position missing from the new list must be gone, so the lists are not merged.
    EXPECT_EQ(syn.FindOfficerRecord(610), nullptr);
    EXPECT_NE(syn.FindOfficerRecord(990), nullptr);
    cmds = Deliver(_MSG_SYNDICATE, SyndicatePayload(58, 0));
    EXPECT_EQ(CountCommand(cmds, 1296), 1);
    EXPECT_EQ(syn.GetOfficerRecordAmount(), 0);
}

TEST_F(HandleLegion, TotemAnswersMarkOnlyTheHerosOwnPhantlings) {
    // The hero takes ownership of both objects. The ids 601 and 602 count as its own from here on,
    // and 999 stays foreign.
    for (std::uint32_t id : {601u, 602u}) {
        auto pPhantling = std::make_unique<CPhantling>();
        pPhantling->m_id = id;
        g_objHero.AddPhantling(std::move(pPhantling));
    }
    CPhantlingTotem& totem = g_objHero.GetPhantlingTotem();
    // This reference is valid while the hero holds the object, that is until ClearPhantlings at
    // the end.
    CPhantling& first = *g_objHero.GetPhantling(601);

    // A registration needs the hero's Phantling and both numbers.
    struct Case {
        std::uint32_t id;
        const char* line;
        bool marked;
    };
    // The two refused cases come first, because the mark set by the accepted one would stay and
    // hide a wrong result.
    for (const Case c : {Case{999, "1 2", false}, Case{601, "1", false}, Case{601, "3 4", true}}) {
        auto cmds = Deliver(_MSG_SYNDICATE, SyndicatePayload(25, c.id, {c.line}));
        EXPECT_EQ(Has(cmds, 1211), c.marked) << c.line;
        EXPECT_EQ(first.m_bTotemMark != 0, c.marked) << c.line;
    }
    EXPECT_EQ(totem.GetRegistration().idPhantling, 601u);
    // The line "3 4" fills both values, so index 1 holds the 4.
    EXPECT_EQ(totem.GetRegistration().dwValue[1], 4u);

    // Ending it: only for an own Phantling, with its id.
    for (int nAction : {23, 28}) {
        // Registers again in each round, since the round before ended with the mark cleared and
        // there would be nothing left to end.
        Deliver(_MSG_SYNDICATE, SyndicatePayload(25, 601, {"3 4"}));
        EXPECT_TRUE(Deliver(_MSG_SYNDICATE, SyndicatePayload(nAction, 999)).empty()) << nAction;
        auto cmds = Deliver(_MSG_SYNDICATE, SyndicatePayload(nAction, 601));
        // The command carries the id from the record, which tells the window which registration
        // has ended.
        EXPECT_EQ(std::count(cmds.begin(), cmds.end(), std::make_pair(1213, 601)), 1) << nAction;
        EXPECT_EQ(first.m_bTotemMark, 0u) << nAction;
    }

    // The text keeps its last non-empty line; 1212 comes either way.
    EXPECT_TRUE(Has(Deliver(_MSG_SYNDICATE, SyndicatePayload(26, 0, {"Guard the hall"})), 1212));
    EXPECT_TRUE(Has(Deliver(_MSG_SYNDICATE, SyndicatePayload(26, 0)), 1212));
    // The record without a line did not wipe the text, although its command came.
    EXPECT_STREQ(totem.GetText(), "Guard the hall");
    auto cmds = Deliver(_MSG_SYNDICATE, SyndicatePayload(29, 77));
    EXPECT_EQ(std::count(cmds.begin(), cmds.end(), std::make_pair(1214, 77)), 1);
    Deliver(_MSG_SYNDICATE, SyndicatePayload(46, 0, {}, 1000)); // out of range
    // 1000 is refused and the old value stays; 999 is taken just below, so the limit lies between
    // the two.
    EXPECT_EQ(totem.GetLevelValue(), 0);
    Deliver(_MSG_SYNDICATE, SyndicatePayload(46, 0, {}, 999));
    EXPECT_EQ(totem.GetLevelValue(), 999);

    // Opening a record marks it when it is known.
    CPhantlingTotem::SRecord record{};
    // The first slot of a record is its id, the value FindRecord and the opening action look for.
    record[0] = 44;
    totem.AddRecord(record);
    EXPECT_TRUE(Deliver(_MSG_SYNDICATE, SyndicatePayload(30, 45)).empty());
    EXPECT_TRUE(Has(Deliver(_MSG_SYNDICATE, SyndicatePayload(30, 44)), 1208));
    EXPECT_EQ(totem.FindRecord(44)->at(CPhantlingTotem::RECORD_FLAG), 1);

    // Leaving, by action or by a summary without a legion, clears every mark.
    for (const bool bSummary : {false, true}) {
        g_objHero.SetSyndicateId(9);
        // Both marks are set by hand in each round, so that each way of leaving has something to
        // clear.
        for (int i = 0; i < 2; ++i)
            g_objHero.GetPhantlingByIndex(i)->m_bTotemMark = 1;
        if (bSummary)
            Deliver(_MSG_SYNINFO, Summary(kHeroId, 0, 0));
        else
            Deliver(_MSG_SYNDICATE, SyndicatePayload(5, 0));
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(g_objHero.GetPhantlingByIndex(i)->m_bTotemMark, 0u) << bSummary;
    }
    // Drops what the steps above sent, so that the five requests below are counted alone.
    Sent();

    // The requests: action, id and value as the windows ask.
    totem.QueryList(3);
    totem.QueryPage(8, 2);
    totem.Register(601);
    totem.CancelRegister(602);
    totem.QueryDetail(44);
    const std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 5u);
    // A row holds the action, the id and the value, read back at 4, 8 and 16. A request that has
    // no use for the id or the value leaves it 0.
    const std::uint32_t want[5][3] = {
        {19, 0, 3}, {20, 8, 2}, {21, 601, 0}, {22, 602, 0}, {30, 44, 0}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(sent[i].size, 32) << i;
        EXPECT_EQ(sent[i].Get<std::uint16_t>(4), want[i][0]) << i;
        EXPECT_EQ(sent[i].Get<std::uint32_t>(8), want[i][1]) << i;
        EXPECT_EQ(sent[i].Get<std::uint16_t>(16), want[i][2]) << i;
    }
    // Record 44, added above, is gone by the time the queries have been made.
    EXPECT_TRUE(totem.GetRecords().empty());
    // The objects are destroyed here, so the reference taken above must not be used after this
    // line.
    g_objHero.ClearPhantlings();
    totem.Reset();
}

// The hero's registered Phantlings (action 66) come with a 64-bit value:
// the record's id as its low half and the value at 16 as its high half; the
// next answer replaces both.
TEST_F(HandleLegion, TheTotemListKeepsItsIdAndValueAsOneValue) {
    const CPhantlingTotem& totem = g_objHero.GetPhantlingTotem();
    auto cmds = Deliver(_MSG_SYNDICATE,
                        SyndicatePayload(66, 0x89ABCDEFu, {"Pip 1250 30 601", "short 1"}, 0x1234));
    EXPECT_TRUE(Has(cmds, 1309));
    // 0x1234 is shifted up by 32 bits and 0x89ABCDEF fills the lower half. The top bit of that
    // half is set, so widening it as a signed number would spoil the upper half.
    EXPECT_EQ(totem.GetDetailValue(), 0x00001234'89ABCDEFull);
    // The line "short 1" has too few fields and adds nothing.
    ASSERT_EQ(totem.GetDetailAmount(), 1);
    // 1250 gives 12 stars: the value counts hundredths and the rest of 50 is dropped.
    EXPECT_EQ(totem.GetDetail(0)->dwStars, 12u);
    cmds = Deliver(_MSG_SYNDICATE, SyndicatePayload(66, 7));
    EXPECT_TRUE(Has(cmds, 1309));
    // The new id is 7 with no value, so an upper half left from the first answer would show here.
    EXPECT_EQ(totem.GetDetailValue(), 7u);
    EXPECT_EQ(totem.GetDetailAmount(), 0);
    g_objHero.Reset();
    // The reset clears the hero, so its id is put back before the shared hero is used further.
    g_objHero.SetID(kHeroId);
    EXPECT_EQ(totem.GetDetailValue(), 0u);
}

// The legion line over a player's head is green for an ally and red for an
// enemy: the world the roles ask answers from the allied and enemy lists the
// server sent the hero's legion.
TEST_F(HandleLegion, TheWorldAnswersTheHerosAlliesAndEnemies) {
    Deliver(_MSG_SYNDICATE, SyndicatePayload(48, 0, {"21 Oaks 1"}));
    Deliver(_MSG_SYNDICATE, SyndicatePayload(51, 0, {"22 Pines 1"}));
    struct Case {
        const char* name;
        OBJID idSyn;
        bool ally;
        bool enemy;
    };
    // The last row matters for players without a legion: id 0 must match neither list.
    const Case cases[] = {{"ally", 21, true, false},
                          {"enemy", 22, false, true},
                          {"another legion", 23, false, false},
                          {"no legion", 0, false, false}};
    IPlayerWorld& world = PlayerWorld();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(world.IsAllySyndicate(c.idSyn), c.ally);
        EXPECT_EQ(world.IsEnemySyndicate(c.idSyn), c.enemy);
    }
}

// The legion's word is the bonus the hero's combat power counts.
TEST_F(HandleLegion, TheLegionWordCountsInTheCombatPower) {
    // Starts from a bonus of 0, so that the power measured next is a base without any legion
    // share.
    g_objHero.SetSynPowerBonus(0);
    const int nWithout = g_objHero.CalcBattlePower();
    Deliver(_MSG_SYNDICATE, SyndicatePayload(68, 0, {}, 37));
    EXPECT_EQ(g_objHero.GetSynData().GetWord(), 37);
    EXPECT_EQ(g_objHero.GetSynPowerBonus(), 37);
    // Compares with the base and not with a fixed number, so the test holds whatever else the
    // hero's power counts.
    EXPECT_EQ(g_objHero.CalcBattlePower(), nWithout + 37);
    // The bonus sits on the global hero and would raise the power in later tests.
    g_objHero.SetSynPowerBonus(0);
}

} // namespace
