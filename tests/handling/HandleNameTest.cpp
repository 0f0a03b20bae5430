// Name records from the server (type 1015): texts keyed by a sub-type and an
// id reach legions, roles, the hero, its Phantlings and the sound player.
#include "role/HeroPeerSupport.h"

#include "chatext/ChatExt.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/FriendList.h"
#include "feature/LeaveWordList.h"
#include "feature/Nobility.h"
#include "feature/Phantling.h"
#include "network/msg/MsgCallPhantlingInfo.h"
#include "network/msg/MsgFamily.h"
#include "network/msg/MsgName.h"
#include "role/Dummy.h"
#include "roledata/RoleData.h"
#include "sound/Sound.h"
#include "support/ListRecords.h"
#include "trace/Journal.h"
#include "world/Firework.h"
#include "world/RoleDataFile.h"
#include "world/WorldScene.h"

#include <climits>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace roletest;
using testsupport::At;
using testsupport::ListPayload;

// Feeds name records through the test peer and checks where their texts end up: in the hero, the
// player set, a role's effects, the chat extension or the sound player. A test builds a record
// with Payload and hands it to Deliver, which sends a marker record after it and runs frames until
// the marker is handled, so the expectations that follow see the finished result. Deliver also
// returns the posted UI commands, which several tests count. Much of the checked state sits in
// global objects, so the constructor and destructor empty what one test could pass on to the next.
class HandleName : public HeroPeerTest {
protected:
    // The sound journal and the chat list start empty because tests count their entries exactly,
    // such as the two chat lines after the friend answers.
    HandleName() {
        plat::sound::Reset();
        g_objChatMsgList.Clear();
        // Planted: the effects the records name need only to be role
        // effects, standing at the foot; no line holds these names.
        for (const char* name : {"aura", "team", "glow"})
            RoleDataQuery()->SetRecordByName(ROLETABLE_ROLE_EFFECT, name, CRoleRecord(12));
    }
    // These objects outlive the fixture. A cached legion, a friend or a Phantling left behind
    // would let a later test find something it did not set up.
    ~HandleName() override {
        g_objChatMsgList.Clear();
        g_objPlayerSet.ClearSyndicateCache();
        g_objHero.GetFriendList().Reset();
        g_objHero.ClearPhantlings();
        g_objHero.ResetFamily();
    }

    // Lays out the record body: the 32-bit value at 0, the id at 4, the sub-type as a single byte
    // at 8 and the texts from NAME_LIST_OFFSET on. What the id field means depends on the
    // sub-type: a role for 10, a cell in two 16-bit halves for 20, a family for 100.
    static peer::Bytes Payload(int sub, std::uint32_t id, const std::vector<std::string>& texts,
                               std::uint32_t value = 0) {
        return ListPayload(NAME_LIST_OFFSET, texts, At(0, value), At(4, id),
                           At<std::uint8_t>(8, sub));
    }
    // Sends the record, then a watch-name record as a marker, and runs frames
    // until the marker is handled. Returns the UI commands posted.
    std::vector<std::pair<int, int>> Deliver(const peer::Bytes& payload) {
        // EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
        // function that returns one. After a failed send the marker is still tried.
        EXPECT_TRUE(m_peer.SendRecord(_MSG_NAME, payload));
        const std::string marker = "mark" + std::to_string(++m_nMarker);
        // This relies on records being handled in the order they were sent: once the marker shows
        // as watch name 1, the record before it is done. The same wait serves records that must
        // change nothing, where there is no result to wait for.
        EXPECT_TRUE(Receive(_MSG_NAME, Payload(15, 0, {marker}),
                            [&] { return marker == g_objHero.GetWatchName(1); }));
        return Commands();
    }

    // Counts up so that successive markers differ. With a fixed text, the name left by the
    // previous Deliver would end the wait before the new record is handled.
    int m_nMarker = 0;
};

TEST_F(HandleName, AFamilyNameIsAskedAgainOnlyAfterAnotherWasAsked) {
    // Takes away what was sent during the set-up, so that the list read below holds just the
    // requests of this test.
    Sent();
    // An unknown name asks the server, unless that same id was the last asked.
    for (std::uint32_t id : {7u, 7u, 8u, 7u})
        EXPECT_EQ(g_objHero.GetFamilyName(id), nullptr);
    std::vector<std::uint32_t> asked;
    // Picks the family requests with 3 in the 16-bit field at 4 and reads the id at 8. Four
    // lookups give three requests: the second 7 repeats the last id asked and is held back, while
    // the final 7 goes out because 8 came between.
    for (const peer::Record& r : Sent())
        if (r.type == _MSG_FAMILY && r.Get<std::uint16_t>(4) == 3)
            asked.push_back(r.Get<std::uint32_t>(8));
    EXPECT_EQ(asked, (std::vector<std::uint32_t>{7, 8, 7}));
    // The answer is kept: no more asking.
    Deliver(Payload(100, 7, {"Oaks"}));
    EXPECT_STREQ(g_objHero.GetFamilyName(7), "Oaks");
    // The three requests were already taken by the loop above, so a record here could only come
    // from the delivery or the lookup after it.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(HandleName, LegionNamesCutALongSecondNameAndSetTheState) {
    constexpr OBJID kLegion = 88;
    g_objPlayerSet.GetSyndicateName(kLegion); // asked once: now cached
    // Sub-type 21 leaves state 0 and 22 leaves state 1. A second name of six characters is kept;
    // at seven the whole text becomes three dots, not a shortened name.
    Deliver(Payload(21, kLegion, {"Wolves", "abcdef"}));
    const SyndicateNameEntry* pEntry = g_objPlayerSet.FindSyndicate(kLegion);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_STREQ(pEntry->szName, "Wolves");
    EXPECT_STREQ(pEntry->szText, "abcdef");
    EXPECT_EQ(pEntry->nState, 0);
    // The entry is not looked up again: the checks below read through the same pointer, so the
    // second record must update the cached entry in place.
    Deliver(Payload(22, kLegion, {"Wolves", "abcdefg"}));
    EXPECT_STREQ(pEntry->szText, "...");
    EXPECT_EQ(pEntry->nState, 1);
}

// Sub-type 30: the player's card reaches the chat extension only when the
// second text gives all seven fields; a long word stays whole in its field.
TEST_F(HandleName, APlayerCardNeedsAllSevenFieldsAndKeepsEachWordWhole) {
    // The former setting is kept and put back at the end, since the journal switch is not part of
    // this fixture.
    const bool bWas = plat::SetRecording(plat::JournalKind::ChatExt, true);
    // The rank is not in the record. The card takes it from the hero's own data, which is why 4 is
    // expected in nHeroNobility for both shown cards.
    g_objHero.GetNobility().SetHeroRank(4);
    const std::string long200(200, 'w');
    // GBK bytes of a two-character legion name.
    const std::string gbk = "\xC0\xC7\xC8\xBA";
    struct Case {
        const char* what;
        std::initializer_list<std::string> texts;
        bool bShown;
        std::uint32_t dwValue1;
        int nValue2, nValue3;
        std::string text[3];
        std::uint32_t dwValue7;
    };
    // The second text reads as three numbers, three words and a number. The long word makes a line
    // of 6 + 200 + 6 = 212 characters, which is still read in full; the last case has 12 + 243 =
    // 255 and is refused, although it has seven fields.
    const Case cases[] = {
        {"seven fields",
         {"Ann", "7 -3 12 " + gbk + " Bard x 99"},
         true,
         7,
         -3,
         12,
         {gbk, "Bard", "x"},
         99},
        {"a long word",
         {"Ann", "1 2 3 " + long200 + " b c 4"},
         true,
         1,
         2,
         3,
         {long200, "b", "c"},
         4},
        {"six fields", {"Ann", "7 -3 12 a b c"}, false, 0, 0, 0, {}, 0},
        {"a word for a number", {"Ann", "7 x 12 a b c 9"}, false, 0, 0, 0, {}, 0},
        {"no second text", {"Ann"}, false, 0, 0, 0, {}, 0},
        {"a line too long for its buffer",
         {"Ann", "1 2 3 a b c " + std::string(243, '4')},
         false,
         0,
         0,
         0,
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plat::chatext::Reset();
        Deliver(Payload(30, 0, c.texts));
        const auto calls = plat::chatext::Calls();
        // An ASSERT, because calls[0] is read below and must exist. For the refused lines the
        // count of 0 is the whole check.
        ASSERT_EQ(calls.size(), c.bShown ? 1u : 0u);
        if (!c.bShown)
            continue;
        const SChatPlayerCard& card = calls[0].card;
        EXPECT_EQ(calls[0].op, "card");
        EXPECT_EQ(card.strName, "Ann");
        EXPECT_EQ(card.dwValue1, c.dwValue1);
        EXPECT_EQ(card.nValue2, c.nValue2);
        EXPECT_EQ(card.nValue3, c.nValue3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(card.strText[i], c.text[i]) << i;
        EXPECT_EQ(card.nHeroNobility, 4);
        EXPECT_EQ(card.dwValue7, c.dwValue7);
    }
    plat::chatext::Reset();
    plat::SetRecording(plat::JournalKind::ChatExt, bWas);
}

TEST_F(HandleName, RoleEffectsTakeTheSecondTextAfterATargetWord) {
    constexpr OBJID kRole = 1000901;
    CTestPlayer* pRole = AddRole(kRole, 1, 3, 3, "Lit", true);
    struct Case {
        std::initializer_list<std::string> texts;
        const char* played; // null: none
    };
    // A target word such as team is not an effect to play: alone or with an empty second text it
    // gives nothing, although a record named team is planted. A first text that is no such word is
    // the effect itself, as with glow. The scrflash and firework texts must not land among the
    // role's effects at all.
    const Case cases[] = {
        {{"team"}, nullptr}, {{"team", ""}, nullptr}, {{"team", "aura"}, "aura"},
        {{"glow"}, "glow"},  {{"scrflash"}, nullptr}, {{"firework 12"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.texts.begin());
        // Without this, the aura played by the third case would still be found in the fourth.
        pRole->ClearEffects();
        Deliver(Payload(10, kRole, c.texts));
        // Each planted name is tested, so an effect played in addition to the right one also
        // fails. The null check comes first because a std::string must not be built from a null
        // pointer.
        for (const char* name : {"aura", "team", "glow"})
            EXPECT_EQ(pRole->TestEffect(name) != 0, c.played && std::string(c.played) == name)
                << name;
    }
    Deliver(Payload(24, kRole, {"glow"}));
    EXPECT_FALSE(pRole->TestEffect("glow"));
}

TEST_F(HandleName, ScreenEffectsGoToTheRolesScreenSetAndFireworksShowTheirText) {
    constexpr OBJID kRole = 1000902;
    CTestPlayer* pRole = AddRole(kRole, 1, 3, 3, "Lit", true);
    // The same sub-type 10 as for role effects; the name decides which of the role's two sets
    // receives it. Sub-type 24 then takes it out of that set again.
    Deliver(Payload(10, kRole, {"scrflash"}));
    EXPECT_TRUE(pRole->TestScreenEffect("scrflash"));
    EXPECT_FALSE(pRole->TestEffect("scrflash"));
    Deliver(Payload(24, kRole, {"scrflash"}));
    EXPECT_FALSE(pRole->TestScreenEffect("scrflash"));

    // "12" and "ab" are two-byte pieces, "c" before a double-byte
    // character stands alone, then the double-byte character itself.
    CFireworkManager* pBig = g_objWorldScene.GetBigText();
    ASSERT_NE(pBig, nullptr);
    pBig->Clear();
    Deliver(Payload(10, kRole, {"firework 12abc\xC4\xE3"}));
    EXPECT_EQ(pBig->GetTextAmount(), 4);
    pBig->Clear();
    EXPECT_FALSE(pRole->TestEffect("firework"));
}

TEST_F(HandleName, SoundsPlayInsideTheSoundFolderOnly) {
    struct Case {
        const char* name;
        const char* played; // null: refused
        bool bStopsMusic;   // not a wave file: the music stops first
    };
    // The sound folder is put in front unless the name already starts with it, so ding.wav and
    // sound/Bell.wav both end up directly under SOUND. Backslashes become slashes and letters
    // upper case. Names that climb out with two dots, start at the root or carry a drive letter
    // are refused, even when they begin with sound/.
    const Case cases[] = {
        {"ding.wav", "SOUND/DING.WAV", false},
        {"sound/Bell.wav", "SOUND/BELL.WAV", false},
        {"music\\theme.mp3", "SOUND/MUSIC/THEME.MP3", true},
        {"../secret.wav", nullptr, false},
        {"sound/../../x.wav", nullptr, false},
        {"/etc/passwd", nullptr, false},
        {"c:x.wav", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::sound::Reset();
        Deliver(Payload(20, 0, {c.name, "1"}));
        const auto calls = plat::sound::Calls();
        if (!c.played) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        // For a file that is not a wave, the stop must come before the play, hence two calls with
        // the stop at index 0 and the play read from the back.
        ASSERT_EQ(calls.size(), c.bStopsMusic ? 2u : 1u);
        if (c.bStopsMusic)
            EXPECT_EQ(calls[0].op, "stop-music");
        EXPECT_EQ(calls.back().op, "play");
        EXPECT_EQ(calls.back().file, c.played);
        EXPECT_EQ(calls.back().param, 0) << "the repeat value is the number minus 1";
    }
    // A number past an int's range is held at its edge, then less one.
    const std::pair<const char*, int> repeats[] = {
        {"-2147483648", INT_MIN}, {"99999999999", INT_MAX - 1}, {"x", -1}};
    // The lowest int stays as it is, since taking one off would overflow. The eleven-digit number
    // is held at INT_MAX and becomes INT_MAX - 1, and a text that is no number counts as 0 and
    // gives -1.
    for (const auto& [text, nRepeat] : repeats) {
        plat::sound::Reset();
        Deliver(Payload(20, 0, {"ding.wav", text}));
        ASSERT_EQ(plat::sound::Calls().size(), 1u) << text;
        EXPECT_EQ(plat::sound::Calls().back().param, nRepeat) << text;
    }
    // Without the second text nothing plays; with a cell it plays there.
    plat::sound::Reset();
    Deliver(Payload(20, 0, {"ding.wav"}));
    EXPECT_TRUE(plat::sound::Calls().empty());
    // The id packs the cell: 5 in the low 16 bits and 6 in the high ones, 393221 in all. An id of
    // 0, as in the calls above, means no cell and plays without a position.
    Deliver(Payload(20, 5 | (6u << 16), {"ding.wav", "3"}));
    const auto calls = plat::sound::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].op, "play3d");
    // Unlike the plain play, the sound at a cell keeps the letter case of its name.
    EXPECT_EQ(calls[0].file, "sound/ding.wav");
    EXPECT_EQ(calls[0].range, 2000);
}

TEST_F(HandleName, HeroNamesPhantlingsAndAnswers) {
    // Sub-type 8 fills watch name 0, while the marker of Deliver writes watch name 1, so the two
    // do not overwrite each other.
    Deliver(Payload(8, 0, {"Watched"}));
    EXPECT_STREQ(g_objHero.GetWatchName(0), "Watched");

    // With id 0 the name belongs to no Phantling of the hero: command 4022 is posted and 1095 is
    // not. Once Phantling 700 is there, a record with its id renames it and posts 1095.
    auto cmds = Deliver(Payload(29, 0, {"Fluffy"}));
    EXPECT_EQ(CountCommand(cmds, 4022), 1);
    EXPECT_EQ(CountCommand(cmds, 1095), 0);
    // The id is set before the move, because the hero takes ownership and the local pointer is
    // null afterwards.
    auto pPhantling = std::make_unique<CPhantling>();
    pPhantling->m_id = 700;
    g_objHero.AddPhantling(std::move(pPhantling));
    cmds = Deliver(Payload(29, 700, {"Fluffy"}));
    EXPECT_EQ(CountCommand(cmds, 1095), 1);
    EXPECT_STREQ(g_objHero.GetPhantling(700)->GetName(), "Fluffy");

    Deliver(Payload(6, kHeroId, {"Spouse"}));
    EXPECT_STREQ(g_objHero.GetMateName(), "Spouse");

    cmds = Deliver(Payload(31, 44, {"Writer", "the words"}));
    EXPECT_STREQ(g_objHero.GetLeaveWordList().GetCurrentName(), "Writer");
    EXPECT_STREQ(g_objHero.GetLeaveWordList().GetCurrentText(), "the words");
    EXPECT_EQ(CountCommand(cmds, 1345), 1);

    GameDataSetQuery()->SetStr(201101, "a friend");
    GameDataSetQuery()->SetStr(201102, "not a friend");
    ASSERT_TRUE(g_objHero.GetFriendList().AddFriend(5, "Pal"));
    // The answer depends on the name being in the friend list: Pal posts 1348 and adds the text
    // 201101, Nobody posts no 1348 and adds 201102.
    cmds = Deliver(Payload(104, 0, {"Pal"}));
    EXPECT_EQ(CountCommand(cmds, 1348), 1);
    cmds = Deliver(Payload(104, 0, {"Nobody"}));
    EXPECT_EQ(CountCommand(cmds, 1348), 0);
    // Exactly two lines also shows that the earlier records of this test wrote nothing to the chat
    // list.
    ASSERT_EQ(g_objChatMsgList.GetAmount(), 2u);
    EXPECT_EQ(g_objChatMsgList.GetLine(0)->text, "a friend");
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "not a friend");
    EXPECT_EQ(g_objChatMsgList.GetLast()->channel, 2017);
    GameDataSetQuery()->SetStr(201101, "");
    GameDataSetQuery()->SetStr(201102, "");
}

TEST_F(HandleName, ViewMateCompanionsCentreEffectFamilyAndPrefixNames) {
    auto cmds = Deliver(Payload(16, 0, {"Spouse"}));
    EXPECT_STREQ(g_objHero.GetDummy(0).GetMateName(), "Spouse");
    EXPECT_EQ(CountCommand(cmds, 1074), 1);

    // A role without a companion: nothing; with one, its name and Phantling.
    CTestPlayer* pRole = AddRole(1000960, 1, 3, 3, "Owner");
    // The value 4711 travels in the first field of the record and is the Phantling the companion
    // shows; the id names the owner, not the companion.
    cmds = Deliver(Payload(26, 1000960, {"Buddy"}, 4711));
    EXPECT_EQ(CountCommand(cmds, 1217), 0);
    // A companion type whose record gives look 1001.
    RoleDataQuery()->SetRecord(ROLETABLE_COMPANION, 77, CRoleRecord().PutU32(4, 1001));
    ASSERT_NE(pRole->SetCompanion(77), 0);
    cmds = Deliver(Payload(26, 1000960, {"Buddy"}, 4711));
    ASSERT_NE(pRole->GetCompanion(), nullptr);
    EXPECT_STREQ(pRole->GetCompanion()->GetName(), "Buddy");
    EXPECT_EQ(pRole->GetCompanion()->GetShownPhantlingId(), 4711u);
    EXPECT_EQ(CountCommand(cmds, 1217), 1);
    pRole->SetCompanion(0);

    struct Case {
        std::initializer_list<std::string> texts;
        const char* effect;
    };
    // The target words work as for role effects: with a second text that text is the effect, alone
    // they give none. The order matters, as the second case must also clear the stars left by the
    // first.
    for (const Case& c : {Case{{"screen", "stars"}, "stars"}, Case{{"targetscreen"}, ""},
                          Case{{"petals"}, "petals"}}) {
        Deliver(Payload(32, 0, c.texts));
        // EXPECT_STREQ treats a null pointer and an empty text as different, so null is turned
        // into an empty text before comparing.
        const char* pszEffect = g_objHero.GetFlowerEffect(); // null for none
        EXPECT_STREQ(pszEffect ? pszEffect : "", c.effect);
    }

    cmds = Deliver(Payload(100, 55, {"Clan"}));
    EXPECT_STREQ(g_objHero.GetFamilyName(55), "Clan");
    EXPECT_EQ(CountCommand(cmds, 1275), 1);
    // Family 0 stands for no family: the name is not stored, yet the command is still posted.
    cmds = Deliver(Payload(100, 0, {"Nobody"}));
    EXPECT_EQ(g_objHero.GetFamilyName(0), nullptr);
    EXPECT_EQ(CountCommand(cmds, 1275), 1);

    // A prefix is stored even when it was never asked for.
    Deliver(Payload(105, 0x10007, {"Sir"}));
    char szPrefix[32] = {};
    EXPECT_TRUE(g_objHero.GetRoleName(7, szPrefix, sizeof szPrefix));
    EXPECT_STREQ(szPrefix, "Sir");
}

// The role that shows a Phantling is found by the Phantling's id: the
// hero's own companion first, then in the player set's order a called
// Phantling (its appearance record keeps the id) or another role's
// companion (its name record keeps it).
TEST_F(HandleName, ARoleShowingAPhantlingIsFoundByItsId) {
    RoleDataQuery()->SetRecord(ROLETABLE_COMPANION, 77, CRoleRecord().PutU32(4, 1001));
    RoleDataQuery()->SetRecord(ROLETABLE_PHANTLING_LOOK, 8888,
                               CRoleRecord(8).PutU32(PHANTLINGTYPE_LOOK, 1001));
    CTestPlayer* pOwner = AddRole(1000961, 1, 3, 3, "Owner");
    ASSERT_NE(pOwner->SetCompanion(77), 0);
    Deliver(Payload(26, 1000961, {"Buddy"}, 4711));
    // A called Phantling (type 2074) showing Phantling 900.
    peer::Bytes called(CALLPHANTLING_LIST_OFFSET - 4, 0);
    peer::Put<std::uint32_t>(called, 0, 710002);
    peer::Put<std::uint32_t>(called, 4, 8888);
    peer::Put<std::uint32_t>(called, 8, 1000961);
    peer::Put<std::uint32_t>(called, 12, 900);
    // The list is one text: the count 1, its length 3 and the three letters.
    called.insert(called.end(), {1, 3, 'P', 'i', 'p'});
    ASSERT_TRUE(Receive(_MSG_CALLPHANTLINGINFO, called,
                        [] { return g_objPlayerSet.GetPlayer(710002, 0) != nullptr; }));
    CPlayer* pCalled = g_objPlayerSet.GetPlayer(710002, 0);

    struct Case {
        const char* name;
        std::uint32_t key;
        CPlayer* found;
    };
    const Case cases[] = {{"a called Phantling", 900, pCalled},
                          {"another role's companion", 4711, pOwner->GetCompanion()},
                          {"no role shows it", 901, nullptr},
                          {"no key", 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(g_objHero.FindCompanionByKey(c.key), c.found);
    }
    // The hero's own companion answers first.
    ASSERT_TRUE(g_objHero.CreateAt(1001, 1, kHeroId, nullptr));
    ASSERT_NE(g_objHero.SetCompanion(77), 0);
    // Both the hero's companion and the owner's now carry 4711, so the lookup has two candidates
    // and the result shows which one wins.
    Deliver(Payload(26, kHeroId, {"Mine"}, 4711));
    ASSERT_NE(g_objHero.GetCompanion(), nullptr);
    EXPECT_EQ(g_objHero.FindCompanionByKey(4711), g_objHero.GetCompanion());
    // The fixture's destructor neither takes off companions nor clears role data, so the test does
    // both. The constructor plants the effect records anew for the next test.
    g_objHero.SetCompanion(0);
    pOwner->SetCompanion(0);
    RoleDataQuery()->Clear();
}

} // namespace
