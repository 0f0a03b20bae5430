// Family records from the server (type 1312) on the test peer: the hero's
// family data, its member order and other roles' family ids.
#include "RecordDeliverySupport.h"

#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/FamilyData.h"
#include "feature/FriendList.h"
#include "feature/Guide.h"
#include "feature/TeacherData.h"
#include "network/msg/MsgCoach.h"
#include "network/msg/MsgFamily.h"
#include "network/msg/MsgFriend.h"
#include "network/msg/MsgName.h"
#include "network/msg/MsgTeacher.h"
#include "role/Command.h"
#include "support/ListRecords.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace roletest;
using testsupport::FamilyHead;
using testsupport::FamilyPayload;
using testsupport::TeacherPayload;

// Delivers family, friend, teacher and coach records to the hero through the test peer and checks
// what they leave behind: the hero's stored data, the commands posted, the chat lines and cards,
// and the records sent back. Deliver() hands one record over and returns the commands it posted,
// while Sent() takes the records sent since the last call, so a bare Sent() drops older ones
// before a step that counts. The hero, the chat list and the text table are shared by the whole
// program, so both fixtures empty what they touch. Within a test each step builds on the state the
// steps before it left.
class HandleFamily : public RecordDeliveryTest {
protected:
    // The hero outlives the fixture, so a family left behind would show up in the next test.
    ~HandleFamily() override { g_objHero.ResetFamily(); }

    // A member list answer claiming `claimed` entries and holding these.
    static peer::Bytes Members(std::uint16_t claimed,
                               std::initializer_list<std::pair<std::string, int>> members) {
        // The claimed count travels apart from the entries, which lets a test announce more
        // members than the record carries.
        std::vector<SMsgFamilyMember> entries;
        for (const auto& [name, online] : members) {
            SMsgFamilyMember& m = entries.emplace_back();
            // At most the field's own size is copied and no terminator is added, so a name of 32
            // bytes fills the field to its last byte.
            std::memcpy(m.szName, name.data(), std::min(name.size(), sizeof m.szName));
            m.idRole = 7;
            m.usValue = 10;
            m.ucFlag = static_cast<std::uint8_t>(online);
        }
        return testsupport::FamilyEntries(4, claimed, entries);
    }
};

TEST_F(HandleFamily, MemberListsPutOnlineMembersFirstAndStayInsideTheRecord) {
    // A reference to the hero's own data, so every check below sees the state after the latest
    // record.
    const CFamilyData& family = g_objHero.GetFamilyData();
    // The count claims more entries than the record holds.
    auto cmds = Deliver(_MSG_FAMILY, Members(200, {{"A", 0}, {"B", 1}, {"C", 0}, {"D", 1}}));
    EXPECT_EQ(CountCommand(cmds, 1264), 1);
    ASSERT_EQ(family.GetMemberAmount(), 4);
    // Sorting by online state keeps the arrival order inside each group: A0 B1 C0 D1 becomes B, D
    // and then A, C.
    const char* order[] = {"B", "D", "A", "C"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(family.GetMember(i)->szName, order[i]) << i;

    // An unterminated 32-byte name is cut to 31 bytes.
    Deliver(_MSG_FAMILY, Members(1, {{std::string(32, 'n'), 1}}));
    // One member instead of five: action 4 replaces the list and doesn't add to it.
    ASSERT_EQ(family.GetMemberAmount(), 1);
    EXPECT_EQ(std::string(family.GetMember(0)->szName), std::string(31, 'n'));

    // Action 5 takes the fourth number as the online flag, not the third.
    Deliver(_MSG_FAMILY, FamilyPayload(5, 0, {"Eve 3 100 1 0"}));
    // Action 5 adds to the list. In "Eve 3 100 1 0" the second number, 100, is the position and
    // the last one, 0, leaves Eve offline although the third is 1.
    ASSERT_EQ(family.GetMemberAmount(), 2);
    EXPECT_EQ(family.GetMember(1)->ucOnline, 0);
    EXPECT_EQ(family.GetMember(1)->usPosition, 100);
    // A name with only three numbers is one field short, so the line is dropped without a command.
    cmds = Deliver(_MSG_FAMILY, FamilyPayload(5, 0, {"Short 1 2 3"}));
    EXPECT_TRUE(cmds.empty());
    EXPECT_EQ(family.GetMemberAmount(), 2);

    // Updating the hero's own line also tells the hero's window.
    g_objHero.GetFamilyData().AddMember("Hero", 1, 1, 0);
    cmds = Deliver(_MSG_FAMILY, FamilyPayload(7, 0, {"Hero 9 10 0 1"}));
    EXPECT_EQ(CountCommand(cmds, 1093), 1);
    EXPECT_STREQ(family.GetMember(1)->szName, "Hero"); // now online: before Eve
    // Action 6 removes by name, taking the list from three members back to two.
    Deliver(_MSG_FAMILY, FamilyPayload(6, 0, {"Hero"}));
    EXPECT_EQ(family.GetMemberAmount(), 2);
}

TEST_F(HandleFamily, InformationWithoutAFamilyResetsEverythingAsLeavingDoes) {
    // Not const here, because the loop below fills the family by hand before each reset.
    CFamilyData& family = g_objHero.GetFamilyData();
    auto cmds =
        Deliver(_MSG_FAMILY, FamilyPayload(1, 5, {"5 Oaks Elder 1 2 -3 300 100 4 513 5 6 7 8"}));
    // One information record refreshes two windows, each with a command of its own.
    EXPECT_TRUE(CountCommand(cmds, 1261) == 1 && CountCommand(cmds, 1262) == 1);
    EXPECT_EQ(family.GetInfo().idFamily, 5u);
    EXPECT_STREQ(family.GetInfo().szLeader, "Elder");
    EXPECT_EQ(family.GetInfo().ucValue7, 44); // 300 keeps its low byte
    // The tenth field is 513 = 2 * 256 + 1, so its low byte is 1. The numbers in the member names
    // count the fields of the line from 1.
    EXPECT_EQ(family.GetInfo().ucValue10, 1);
    EXPECT_EQ(family.GetInfo().dwValue14, 8u);
    // The hero itself belongs to the family now (the hero sheet's row).
    EXPECT_EQ(g_objHero.GetFamilyId(), 5u);
    // Thirteen fields change nothing.
    Deliver(_MSG_FAMILY, FamilyPayload(1, 5, {"6 Pines Elder 1 2 3 4 5 6 7 8 9 10"}));
    // The refused line names family 6, so an id still at 5 shows that nothing of it was taken
    // over, not even its first field.
    EXPECT_EQ(family.GetInfo().idFamily, 5u);
    EXPECT_EQ(g_objHero.GetFamilyId(), 5u);

    // An information record without a line and action 22 must end in the same state. Each round
    // fills the family again, since the round before emptied it.
    for (int nAction : {1, 22}) {
        // The hero's own family id is kept apart from the family data, so the reset has to clear
        // both.
        g_objHero.SetFamilyId(5);
        family.AddMember("M", 1, 1, 1);
        family.AddAlly(3, "Friends");
        family.SetInvite("a", "b");
        cmds = Deliver(_MSG_FAMILY, FamilyPayload(nAction, 0));
        EXPECT_EQ(CountCommand(cmds, 1276), 1) << nAction;
        EXPECT_EQ(family.GetInfo().idFamily, 0u) << nAction;
        EXPECT_EQ(g_objHero.GetFamilyId(), 0u) << nAction;
        EXPECT_EQ(family.GetMemberAmount(), 0) << nAction;
        EXPECT_TRUE(family.GetAllies().empty()) << nAction;
        EXPECT_STREQ(family.GetInviteName(0), "") << nAction;
    }
    // The hero's reset empties it too.
    family.AddEnemy(4, "Foes");
    // The enemy was added after the loop, so only the hero's own reset can have removed it.
    g_objHero.Reset();
    EXPECT_TRUE(g_objHero.GetFamilyData().GetEnemies().empty());
}

TEST_F(HandleFamily, RequestsAndRolesTakeBoundedWords) {
    CFamilyData& family = g_objHero.GetFamilyData();
    // 33 bytes: 30 letters, one two-byte character and an "x". The field keeps 31 bytes, which
    // would split the character, so the cut falls before it and 30 letters stay.
    const std::string longWord = std::string(30, 'w') + "\xB0\xA1" + "x";
    auto cmds = Deliver(_MSG_FAMILY, FamilyPayload(9, 0, {"Inviter " + longWord}));
    EXPECT_EQ(CountCommand(cmds, 1269), 1);
    EXPECT_STREQ(family.GetInviteName(0), "Inviter");
    EXPECT_EQ(std::string(family.GetInviteName(1)), std::string(30, 'w'));
    // Action 17 needs two words and keeps the second one as the name of the request. A line with a
    // single word posts nothing.
    cmds = Deliver(_MSG_FAMILY, FamilyPayload(17, 0, {"First Second"}));
    EXPECT_EQ(CountCommand(cmds, 1273), 1);
    EXPECT_STREQ(family.GetAllyRequestName(0), "Second");
    EXPECT_EQ(CountCommand(Deliver(_MSG_FAMILY, FamilyPayload(17, 0, {"Alone"})), 1273), 0);

    CTestPlayer* pRole = AddRole(1000911, 1, 3, 3, "Kin");
    // The id in the record picks the role. Of "12 258" the first number is the family and the
    // second the rank, cut to its low byte: 258 - 256 = 2.
    Deliver(_MSG_FAMILY, FamilyPayload(2, 1000911, {"12 258"}));
    EXPECT_EQ(pRole->GetFamilyId(), 12u);
    EXPECT_EQ(pRole->GetFamilyRank(), 2);
    // Without a rank the line is refused as a whole, so the family stays 12 and doesn't become 13.
    Deliver(_MSG_FAMILY, FamilyPayload(2, 1000911, {"13"}));
    EXPECT_EQ(pRole->GetFamilyId(), 12u);

    // A detail block that the record does not hold is refused.
    cmds = Deliver(_MSG_FAMILY, FamilyPayload(8, 0, {"short"}));
    EXPECT_EQ(CountCommand(cmds, 1268), 0);
    // The head followed by exactly FAMILY_NOTICE_SIZE bytes is the shortest record that holds the
    // whole block, so it is accepted.
    peer::Bytes detail = FamilyHead(8, 0);
    detail.resize(detail.size() + FAMILY_NOTICE_SIZE, 0x41);
    cmds = Deliver(_MSG_FAMILY, detail);
    EXPECT_EQ(CountCommand(cmds, 1268), 1);
    EXPECT_EQ(family.GetDetail()[51], 0x41);
}

// Friend, friend detail, teacher and coach records on the test peer.
class HandleRelation : public RecordDeliveryTest {
protected:
    // The chat list and the cards are emptied before each test because the tests read the last
    // line and the first card. The texts are set here so that the expected chat lines don't depend
    // on the game's data.
    HandleRelation() {
        g_objChatMsgList.Clear();
        g_objHero.GetCardManager()->Clear();
        IGameDataSet* data = GameDataSetQuery();
        data->SetStr(201044, "%s is online");
        data->SetStr(201045, "%s went away");
        data->SetStr(180032, "coach %u");
        data->SetStr(180033, "coach again %u");
        data->SetStr(251129, "reward %u");
    }
    ~HandleRelation() override {
        g_objChatMsgList.Clear();
        g_objHero.GetCardManager()->Clear();
    }

    // The record starts zeroed, so a name shorter than its field ends in a zero byte. A name as
    // long as the field or longer would be cut to its size and stay unterminated.
    static SMsgFriend Friend(int nAction, std::uint32_t id, const char* pszName = "",
                             std::uint8_t ucOnline = 0, std::uint32_t dwLook = 0) {
        SMsgFriend rec{};
        rec.ucAction = static_cast<std::uint8_t>(nAction);
        rec.idRole = id;
        rec.dwValue = dwLook;
        rec.ucFlag = ucOnline;
        std::memcpy(rec.szName, pszName, std::min(std::strlen(pszName), sizeof rec.szName));
        return rec;
    }
    // What dwValue means depends on the action: in the tests it is a plain value for actions 1 to
    // 3, but the id of the second role for the pairings 4 and 5.
    static SMsgCoach Coach(int nAction, std::uint32_t id, std::uint32_t dwValue,
                           std::uint32_t dwValue2 = 0, std::uint16_t usValue3 = 0) {
        SMsgCoach rec{};
        rec.ucAction = static_cast<std::uint8_t>(nAction);
        rec.id = id;
        rec.dwValue = dwValue;
        rec.dwValue2 = dwValue2;
        rec.usValue3 = usValue3;
        return rec;
    }
    // Gives an empty string when the list holds no line, so a test can compare with "" to say that
    // nothing was told.
    static std::string LastLine() {
        const SChatReport* pLine = g_objChatMsgList.GetLast();
        return pLine ? pLine->text : "";
    }
};

// Walks one friend list through the record's actions: 16 adds at the back of the online or offline
// group, 17 at the front, 13 and 14 switch a friend online and offline, 15 removes and 10 is a
// request. The order of the steps matters, as each expected index follows from the moves before
// it.
TEST_F(HandleRelation, FriendsComeGoAndAreNamedInTheChat) {
    const CFriendList& friends = g_objHero.GetFriendList();
    auto cmds = Deliver(_MSG_FRIEND, Friend(16, 11, "Ann", 0));
    EXPECT_EQ(CountCommand(cmds, 1340), 1);
    Deliver(_MSG_FRIEND, Friend(16, 12, "Bob", 1));
    Deliver(_MSG_FRIEND, Friend(17, 13, "Cid", 0));
    Deliver(_MSG_FRIEND, Friend(16, 12, "Twice", 1)); // known id: not added
    // Online first, each group in its order: Bob, then Cid (front), Ann.
    ASSERT_EQ(friends.GetAmount(), 3);
    const char* order[] = {"Bob", "Cid", "Ann"};
    for (int i = 0; i < 3; ++i)
        EXPECT_STREQ(friends.GetFriendByIndex(i)->szName, order[i]) << i;

    // Coming online moves after the friends already online.
    cmds = Deliver(_MSG_FRIEND, Friend(13, 11, "", 0, 4321));
    EXPECT_TRUE(CountCommand(cmds, 1340) == 1 && CountCommand(cmds, 1341) == 1);
    EXPECT_EQ(LastLine(), "Ann is online");
    EXPECT_STREQ(friends.GetFriendByIndex(1)->szName, "Ann");
    EXPECT_EQ(friends.GetFriend(11)->dwLook, 4321u);
    // Bob leaves the online group and goes to the front of the offline one, which gives Ann, Bob,
    // Cid.
    Deliver(_MSG_FRIEND, Friend(14, 12));
    EXPECT_EQ(LastLine(), "Bob went away");
    EXPECT_STREQ(friends.GetFriendByIndex(1)->szName, "Bob"); // first of the others
    // A stranger: the list is told, no line.
    g_objChatMsgList.Clear();
    // Id 99 isn't in the list, so there is no name to put into a chat line.
    cmds = Deliver(_MSG_FRIEND, Friend(13, 99));
    EXPECT_EQ(CountCommand(cmds, 1340), 1);
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);

    // 11 and 12 from the server change nothing; 15 removes.
    EXPECT_TRUE(Deliver(_MSG_FRIEND, Friend(11, 11)).empty());
    EXPECT_TRUE(Deliver(_MSG_FRIEND, Friend(12, 11)).empty());
    Deliver(_MSG_FRIEND, Friend(15, 11));
    EXPECT_EQ(friends.GetFriend(11), nullptr);

    // A request keeps who asked; an unterminated name is cut whole.
    SMsgFriend ask = Friend(10, 21);
    // Fills the name to its last byte without a terminator. The kept copy ends after 31 letters,
    // leaving room for its own terminator.
    std::memset(ask.szName, 'q', sizeof ask.szName);
    ask.ucKind = 2;
    EXPECT_EQ(CountCommand(Deliver(_MSG_FRIEND, ask), 1342), 1);
    EXPECT_EQ(friends.GetRequest().id, 21u);
    EXPECT_EQ(std::string(friends.GetRequest().szName), std::string(31, 'q'));
    EXPECT_EQ(friends.GetRequest().ucKind, 2);

    // The detail of a listed friend only.
    SMsgFriendInfo info{};
    // Cid is friend 13. The detail takes its first name from the friend list and the second one,
    // "Oaks", from the record.
    info.idRole = 13;
    info.ucType = 3;
    info.dwValue = 70;
    std::memcpy(info.szName, "Oaks", 4);
    std::memset(info.szText, 't', sizeof info.szText);
    EXPECT_EQ(CountCommand(Deliver(_MSG_FRIENDINFO, info), 1341), 1);
    EXPECT_EQ(friends.GetDetail().id, 13u);
    EXPECT_STREQ(friends.GetDetail().szName, "Cid");
    EXPECT_STREQ(friends.GetDetail().szName2, "Oaks");
    EXPECT_EQ(std::string(friends.GetDetail().szText), std::string(31, 't'));
    // Bob, friend 12, is still in the list, so it is the kind of 1 that has this record ignored.
    // The detail of 13 must survive it.
    info.ucKind = 1;
    info.idRole = 12;
    EXPECT_TRUE(Deliver(_MSG_FRIENDINFO, info).empty());
    EXPECT_EQ(friends.GetDetail().id, 13u);

    // 21 answers with a name record "#"; then the requests, byte for byte.
    Sent();
    Deliver(_MSG_FRIEND, Friend(21, 0));
    std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, _MSG_NAME);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(offsetof(SMsgNameHead, ucAction)), 103);

    // Seven calls but six records: the request with an empty name is never sent.
    CFriendList& list = g_objHero.GetFriendList();
    list.AddFriendById(31);
    list.AddFriendByName("Dee");
    list.AddFriendByName("");
    list.AnswerFriendRequest(32, true);
    list.AnswerFriendRequest(33, false);
    list.DelFriend(34);
    list.QueryFriendState(35);
    sent = Sent();
    ASSERT_EQ(sent.size(), 6u);
    // Pairs of action and id in the order of the calls. The request by name carries the id 0, and
    // accepting or refusing differs only by the action, 11 or 12.
    const std::pair<int, std::uint32_t> want[] = {{10, 31}, {10, 0},  {11, 32},
                                                  {12, 33}, {15, 34}, {18, 35}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(sent[i].type, _MSG_FRIEND);
        EXPECT_EQ(sent[i].size, 84) << i;
        EXPECT_EQ(sent[i].Get<std::uint8_t>(4), want[i].first) << i;
        EXPECT_EQ(sent[i].Get<std::uint32_t>(8), want[i].second) << i;
    }
    // The name starts at byte 18 of the whole record, counted from its header like the offsets 4
    // and 8 above.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sent[1].bytes.data()) + 18), "Dee");
}

TEST_F(HandleRelation, AFullListRefusesAddingByTheHerosVipLevel) {
    GameDataSetQuery()->SetStr(201037, "VIP %d keeps %d friends");
    CFriendList& list = g_objHero.GetFriendList();
    // The hero is shared with other tests, so its level is remembered here and put back at the
    // end.
    const int nVipBefore = g_objHero.GetVipLevel();
    // The refusal names the next level that holds more friends: VIP 5 is full at 80 and hears of
    // VIP 6 and 100, VIP 0 is full at 25 and hears of VIP 1 and 30. At VIP 6 with 100 friends
    // there is no line, though the card still comes. One friend below the limit, as with 79 or 99,
    // both requests go out.
    struct Case {
        int nVip;
        int nFriends;
        bool bSent;
        const char* pszLine; // "" for none
    } cases[] = {{5, 79, true, ""},
                 {5, 80, false, "VIP 6 keeps 100 friends"},
                 {0, 25, false, "VIP 1 keeps 30 friends"},
                 {9, 99, true, ""},
                 {6, 100, false, ""}};
    // Each row starts from an empty list, chat and card set, so nothing from the row before can
    // satisfy a check. The last row's state is used after the loop, so the full VIP 6 list has to
    // stay last.
    for (const Case& c : cases) {
        list.Reset();
        g_objChatMsgList.Clear();
        g_objHero.GetCardManager()->Clear();
        // Set before the list is filled, because the level decides how many friends fit.
        g_objHero.SetVipLevel(c.nVip);
        for (int i = 0; i < c.nFriends; ++i)
            ASSERT_TRUE(list.AddFriend(100 + i, 0, 0, "Pal", "", false));
        Sent();
        list.AddFriendById(7);
        list.AddFriendByName("Dee");
        // One request by id and one by name, so a row expects either two records or none: both
        // ways check the same limit.
        EXPECT_EQ(SentOf(_MSG_FRIEND).size(), c.bSent ? 2u : 0u) << c.nVip << " " << c.nFriends;
        EXPECT_EQ(LastLine(), c.pszLine) << c.nVip;
        // The VIP card for each refused request.
        EXPECT_EQ(g_objHero.GetCardManager()->GetCardAmount() > 0, !c.bSent) << c.nVip;
        if (!c.bSent) {
            EXPECT_EQ(g_objHero.GetCardManager()->GetCardType(0), 10057);
        }
    }
    // A full list (VIP 6, 100 friends) takes the server's friends at the
    // back, not at the front.
    Deliver(_MSG_FRIEND, Friend(17, 900, "Front"));
    // The list still holds its 100 friends here. Action 17 is refused by the limit while action 16
    // goes past it, which leaves 101.
    EXPECT_EQ(list.GetFriend(900), nullptr);
    Deliver(_MSG_FRIEND, Friend(16, 901, "Back"));
    EXPECT_NE(list.GetFriend(901), nullptr);
    // Whole names up to 31 bytes are kept and found.
    const char* pszLong = "AVeryLongFriendNameOf31Letters_";
    Deliver(_MSG_FRIEND, Friend(16, 902, pszLong));
    // 31 letters and a terminator just fill a field of 32 bytes, the longest name that can still
    // be found by its full text.
    ASSERT_NE(list.GetFriendByName(pszLong), nullptr);
    EXPECT_EQ(list.GetFriendByName(pszLong)->id, 902u);
    list.Reset();
    g_objHero.SetVipLevel(nVipBefore);
    GameDataSetQuery()->SetStr(201037, "");
}

// Takes the teacher, the hero's students and a student's own students through their records, then
// checks the requests the hero sends. Later steps rely on who is left in the list.
TEST_F(HandleRelation, TeacherAndStudentsFollowTheirLines) {
    const CTeacherData& data = g_objHero.GetTeacherData();
    // One line of four fields; "#" is no teacher.
    struct Case {
        std::initializer_list<std::string> lines;
        const char* name;
        bool posted;
    };
    // The rows run in order on one teacher: Sage, set by the first, must survive the record with
    // two lines and the one with three fields, until "#" clears the name.
    const Case cases[] = {{{"Sage 5 1 9"}, "Sage", true},
                          {{"Other 5 1 9", "two"}, "Sage", false},
                          {{"Short 5 1"}, "Sage", false},
                          {{"# 0 0 2"}, "", true}};
    for (const Case& c : cases) {
        auto cmds = Deliver(_MSG_TEACHER, TeacherPayload(1, 0, 0, c.lines));
        EXPECT_EQ(CountCommand(cmds, 1317), c.posted ? 1 : 0) << c.name;
        EXPECT_STREQ(data.GetTeacherName(), c.name);
    }
    // The last field of the "#" line. It replaces the 9 that came with Sage, so that record is
    // still read in full although it names no teacher.
    EXPECT_EQ(data.GetTeacherExtra(), 2u);

    // The hero's students, online first; a student's own students apart.
    auto cmds = Deliver(_MSG_TEACHER,
                        TeacherPayload(2, kHeroId, 77, {"Ann 41 0 1", "Bob 42 1 1", "bad line"}));
    EXPECT_EQ(CountCommand(cmds, 1317), 1);
    // The third number of the payload belongs to the list as a whole. The bad line is skipped
    // alone and its two neighbours are kept.
    EXPECT_EQ(data.GetListValue(), 77u);
    ASSERT_EQ(data.GetStudents().size(), 2u);
    EXPECT_STREQ(data.GetStudents()[0].szName, "Bob");
    // The id says whose students these are: 41 is Ann, a student of the hero, so they go to the
    // second list with command 1318. Id 99 is neither the hero nor a student, and its record is
    // ignored.
    cmds = Deliver(_MSG_TEACHER, TeacherPayload(2, 41, 0, {"Kid 51 1 0"}));
    EXPECT_TRUE(CountCommand(cmds, 1318) == 1 && CountCommand(cmds, 1317) == 0);
    ASSERT_EQ(data.GetSubStudents().size(), 1u);
    EXPECT_TRUE(Deliver(_MSG_TEACHER, TeacherPayload(2, 99, 0, {"X 1 1 1"})).empty());

    // Action 10 sets a student online, 11 offline, and 4 removes one. Ann joins Bob online, Bob
    // then drops behind her, and removing Ann leaves only Bob.
    Deliver(_MSG_TEACHER, TeacherPayload(10, 41, 0));
    EXPECT_STREQ(data.GetStudents()[1].szName, "Ann"); // online after Bob
    Deliver(_MSG_TEACHER, TeacherPayload(11, 42, 0));
    EXPECT_STREQ(data.GetStudents()[0].szName, "Ann");
    Deliver(_MSG_TEACHER, TeacherPayload(4, 41, 0));
    ASSERT_EQ(data.GetStudents().size(), 1u);
    cmds = Deliver(_MSG_TEACHER, TeacherPayload(5, 61, 0));
    // Compares the whole list of commands, so the record may post this one and nothing else. The
    // asking role's id is its parameter.
    EXPECT_EQ(cmds, (std::vector<std::pair<int, int>>{{1319, 61}}));
    cmds = Deliver(_MSG_TEACHER, TeacherPayload(8, 62, 0));
    EXPECT_EQ(cmds, (std::vector<std::pair<int, int>>{{1320, 62}}));
    EXPECT_EQ(data.GetRequester(), 62u);

    // The requests, 20 bytes each.
    Sent();
    CTeacherData& teacher = g_objHero.GetTeacherData();
    teacher.QueryTeacher();
    // A name is looked up among the hero's students and sent as an id, 42 for Bob. Nobody isn't
    // found and sends nothing, so six calls make five records.
    teacher.QueryStudentsByName("Bob");
    teacher.QueryStudentsByName("Nobody");
    teacher.AnswerStudentApply(61, true);
    teacher.AnswerStudentInvite(62, false);
    teacher.LeaveTeacher();
    const std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 5u);
    // Action, id and answer of each request. The answer is 1 only for the accepted application.
    const std::uint32_t want[5][3] = {{1, 0, 0}, {2, 42, 0}, {6, 61, 1}, {9, 62, 0}, {7, 0, 0}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(sent[i].type, _MSG_TEACHER);
        EXPECT_EQ(sent[i].size, 20) << i;
        EXPECT_EQ(sent[i].Get<std::uint16_t>(4), want[i][0]) << i;
        EXPECT_EQ(sent[i].Get<std::uint32_t>(8), want[i][1]) << i;
        EXPECT_EQ(sent[i].Get<std::uint32_t>(12), want[i][2]) << i;
    }
    g_objHero.Reset();
    // The reference is still good after the reset, as the hero empties its teacher data in place.
    EXPECT_TRUE(data.GetStudents().empty());
}

// The roles in view ask the world whether a player is the hero's teacher or
// student: the answers come from the teacher records the server sent.
TEST_F(HandleRelation, TheTeacherAndTheStudentsAreRelatedToTheHero) {
    // The teacher is recognised by name: the line delivered below holds "Sage" but not this role's
    // id.
    CTestPlayer* pSage = AddRole(1000301, 11, 3, 3, "Sage");
    CTestPlayer* pAnn = AddRole(1000302, 11, 3, 4, "Ann");
    CTestPlayer* pStranger = AddRole(1000303, 11, 3, 5, "Stranger");
    struct Case {
        const char* name;
        CTestPlayer* role;
        bool teacher, student;
    };
    // The same three roles are checked in both states. The stranger expects false each time, which
    // shows that the records don't relate everybody in view.
    const auto check = [&](bool bRecords) {
        const Case cases[] = {{"the teacher", pSage, bRecords, false},
                              {"a student", pAnn, false, bRecords},
                              {"a stranger", pStranger, false, false}};
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(c.role->IsHeroTeacher(), c.teacher);
            EXPECT_EQ(c.role->IsHeroStudent(), c.student);
            EXPECT_EQ(c.role->IsHeroRelated(), c.teacher || c.student);
        }
    };
    // Run before any record, so a relation found later must come from the records and not from a
    // state left over.
    check(false);
    Deliver(_MSG_TEACHER, TeacherPayload(1, 0, 0, {"Sage 5 1 9"}));
    Deliver(_MSG_TEACHER, TeacherPayload(2, kHeroId, 0, {"Ann 1000302 1 0"}));
    check(true);
    // The teacher gone and the student expelled: strangers again.
    Deliver(_MSG_TEACHER, TeacherPayload(7, 0, 0));
    // The student is removed by id, while action 7 above needs none, as the hero has just one
    // teacher.
    Deliver(_MSG_TEACHER, TeacherPayload(4, 1000302, 0));
    check(false);
}

// Covers coach actions 1, 2 and 3: the value with its chat line and card, the reward, and the
// bucket sent back to the server.
TEST_F(HandleRelation, CoachValuesShowTheirTextOnlyWhenTheyRise) {
    CGuide& guide = *g_objHero.GetGuide();
    const CCardManager& cards = *g_objHero.GetCardManager();
    g_objHero.SetLevel(70);
    // The value to compare with. The first record repeats 500, so it posts its command but brings
    // no line and no card.
    guide.m_dwCoachValue = 500;
    auto cmds = Deliver(_MSG_COACH, Coach(1, kHeroId, 500));
    EXPECT_EQ(CountCommand(cmds, 1740), 1);
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);
    EXPECT_EQ(cards.GetCardAmount(), 0);
    // 750 is above 500. The line shows whole hundreds, 750 / 100 = 7, and the new value is kept
    // for the next comparison.
    cmds = Deliver(_MSG_COACH, Coach(1, kHeroId, 750));
    EXPECT_EQ(LastLine(), "coach 7");
    EXPECT_EQ(cards.GetCardType(0), 80000);
    EXPECT_EQ(guide.m_dwCoachValue, 750u);
    // 900 would be another rise over 750, so only the level can silence these two records: 70 was
    // enough and 69 isn't.
    g_objHero.SetLevel(69);
    EXPECT_TRUE(Deliver(_MSG_COACH, Coach(1, kHeroId, 900)).empty());
    EXPECT_TRUE(Deliver(_MSG_COACH, Coach(11, kHeroId, 900)).empty());

    // Reward: nothing while both are 0.
    guide.m_dwRewardValue = 0;
    EXPECT_TRUE(Deliver(_MSG_COACH, Coach(2, 0, 0)).empty());
    cmds = Deliver(_MSG_COACH, Coach(2, 0, 3));
    EXPECT_TRUE(CountCommand(cmds, 1741) == 1 && CountCommand(cmds, 1034) == 1);

    // The bucket goes back as the first step not below it.
    Sent();
    EXPECT_EQ(CountCommand(Deliver(_MSG_COACH, Coach(3, 0, 250)), 1742), 1);
    const std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 10);
    // 250 lies between the steps 240 and 360, and the higher one is sent.
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 360u);
    // The edges of the 120 steps: 0 already belongs to the first, a value on a step stays there,
    // one more goes to the next, and anything above 600 gives 0.
    const std::pair<std::uint32_t, std::uint32_t> buckets[] = {
        {0, 120}, {120, 120}, {121, 240}, {600, 600}, {601, 0}};
    for (const auto& [value, bucket] : buckets)
        EXPECT_EQ(CGuide::BucketOf(value), bucket) << value;
}

// A pairing record names role A in its id and role B in dwValue. The same action is tried with the
// hero as neither and as A, and action 5 with the hero as B, since commands and answers depend on
// the hero's part.
TEST_F(HandleRelation, APairingDismountsBothAndTellsOnlyItsOwnRoles) {
    CTestPlayer* pA = AddRole(1000921, 1, 3, 3, "Coach");
    CTestPlayer* pB = AddRole(1000922, 1, 4, 4, "Pupil");
    pA->SetMount(7);
    // Less than the 100 that a pairing takes, so the result must stop at 0 and not wrap around
    // below it.
    pB->SetCoach(60);
    pB->m_Info.nLook = 0x12345;
    CGuide& guide = *g_objHero.GetGuide();

    // Neither role is the hero: both dismount, B loses 100, both pose.
    auto cmds = Deliver(_MSG_COACH, Coach(4, 1000921, 1000922, 5, 9));
    EXPECT_TRUE(cmds.empty());
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(pA->GetMount(), 0);
    EXPECT_EQ(pB->GetCoach(), 0u);
    // Both queues must hold something before back() is called on them, as back() on an empty queue
    // is undefined.
    ASSERT_FALSE(pA->GetCommandQueue().empty());
    ASSERT_FALSE(pB->GetCommandQueue().empty());
    EXPECT_EQ(pB->GetCommandQueue().back().iType, _COMMAND_EMOTE);
    EXPECT_EQ(pB->GetCommandQueue().back().nAction, 481);
    EXPECT_EQ(pA->GetCommandQueue().back().nAction, 482);
    EXPECT_EQ(pA->GetCommandQueue().back().nDir, 2);
    // The pair is kept in the reverse order of the record: B first, then A.
    EXPECT_EQ(guide.m_idPair[0], 1000922u);
    EXPECT_EQ(guide.m_idPair[1], 1000921u);

    // The hero as B: the greeting value of A, the card and B's look.
    pA->m_Info.nLook = 0x10203;
    cmds = Deliver(_MSG_COACH, Coach(5, 1000921, kHeroId, 5, 9));
    EXPECT_EQ(std::count(cmds.begin(), cmds.end(),
                         std::make_pair(7150, static_cast<int>(g_objHero.GetLookValue() & 0xFFFF))),
              1);
    EXPECT_EQ(guide.GetValue(1000921u), 0x0203);
    EXPECT_EQ(g_objHero.GetCardManager()->GetCardType(0), 10001);
    // The greeting reply clears it and says so with its value.
    cmds = Deliver(_MSG_COACH, Coach(9, 1000921, 2));
    // The command still carries the stored value, 0x0203 + 20 = 535, while the guide holds 0
    // afterwards. So the value has to be read before it is cleared.
    EXPECT_EQ(std::count(cmds.begin(), cmds.end(), std::make_pair(7151, 0x0203 + 20)), 1);
    EXPECT_EQ(guide.GetValue(1000921u), 0);
    EXPECT_EQ(pA->GetCommandQueue().back().nAction, 483);
    EXPECT_EQ(pA->GetCommandQueue().back().nParam2, 1);

    // The hero as A answers with action 6 and the value 120.
    Sent();
    cmds = Deliver(_MSG_COACH, Coach(4, kHeroId, 1000922, 77, 9));
    EXPECT_EQ(CountCommand(cmds, 1746), 1);
    // The pair value is the record's second value, 77, not the 9 behind it.
    EXPECT_EQ(guide.m_dwPairValue, 77u);
    // (The hero's own pose goes out as an action record of its own.)
    const std::vector<peer::Record> sent = SentOf(_MSG_COACH);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 6);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 120u);
    // A role not in view ends it.
    EXPECT_TRUE(Deliver(_MSG_COACH, Coach(4, kHeroId, 1000999)).empty());
}

} // namespace
