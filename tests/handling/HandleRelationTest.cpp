// Family records from the server (type 1312) on the test peer: the hero's
// family data, its member order and other roles' family ids.
#include "RecordDeliverySupport.h"

#include "feature/FamilyData.h"
#include "network/msg/MsgFamily.h"

#include <initializer_list>
#include <string>

namespace {

using namespace roletest;

class HandleFamily : public RecordDeliveryTest {
protected:
    ~HandleFamily() override { g_objHero.ResetFamily(); }

    static peer::Bytes Lines(int nAction, std::uint32_t id,
                             std::initializer_list<std::string> lines = {}) {
        peer::Bytes p = Head(nAction, id);
        p.push_back(static_cast<std::uint8_t>(lines.size()));
        for (const std::string& t : lines) {
            p.push_back(static_cast<std::uint8_t>(t.size()));
            p.insert(p.end(), t.begin(), t.end());
        }
        return p;
    }
    static peer::Bytes Head(int nAction, std::uint32_t id) {
        peer::Bytes p(FAMILY_LIST_OFFSET - 4, 0);
        peer::Put<std::uint16_t>(p, 0, static_cast<std::uint16_t>(nAction));
        peer::Put<std::uint32_t>(p, 4, id);
        return p;
    }
    // A member list answer claiming `claimed` entries and holding these.
    static peer::Bytes Members(std::uint16_t claimed,
                               std::initializer_list<std::pair<std::string, int>> members) {
        peer::Bytes p = Head(4, 0);
        p.resize(FAMILY_ENTRY_OFFSET - 4, 0);
        peer::Put<std::uint16_t>(p, FAMILY_LIST_OFFSET - 4, claimed);
        for (const auto& [name, online] : members) {
            SMsgFamilyMember m{};
            std::memcpy(m.szName, name.data(), std::min(name.size(), sizeof m.szName));
            m.idRole = 7;
            m.usValue = 10;
            m.ucFlag = static_cast<std::uint8_t>(online);
            const auto* b = reinterpret_cast<const std::uint8_t*>(&m);
            p.insert(p.end(), b, b + sizeof m);
        }
        return p;
    }
};

TEST_F(HandleFamily, MemberListsPutOnlineMembersFirstAndStayInsideTheRecord) {
    const CFamilyData& family = g_objHero.GetFamilyData();
    // The count claims more entries than the record holds.
    auto cmds = Deliver(_MSG_FAMILY, Members(200, {{"A", 0}, {"B", 1}, {"C", 0}, {"D", 1}}));
    EXPECT_EQ(CountCommand(cmds, 1264), 1);
    ASSERT_EQ(family.GetMemberAmount(), 4);
    const char* order[] = {"B", "D", "A", "C"};
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(family.GetMember(i)->szName, order[i]) << i;

    // An unterminated 32-byte name is cut to 31 bytes.
    Deliver(_MSG_FAMILY, Members(1, {{std::string(32, 'n'), 1}}));
    ASSERT_EQ(family.GetMemberAmount(), 1);
    EXPECT_EQ(std::string(family.GetMember(0)->szName), std::string(31, 'n'));

    // Action 5 takes the fourth number as the online flag, not the third.
    Deliver(_MSG_FAMILY, Lines(5, 0, {"Eve 3 100 1 0"}));
    ASSERT_EQ(family.GetMemberAmount(), 2);
    EXPECT_EQ(family.GetMember(1)->ucOnline, 0);
    EXPECT_EQ(family.GetMember(1)->usPosition, 100);
    cmds = Deliver(_MSG_FAMILY, Lines(5, 0, {"Short 1 2 3"}));
    EXPECT_TRUE(cmds.empty());
    EXPECT_EQ(family.GetMemberAmount(), 2);

    // Updating the hero's own line also tells the hero's window.
    g_objHero.GetFamilyData().AddMember("Hero", 1, 1, 0);
    cmds = Deliver(_MSG_FAMILY, Lines(7, 0, {"Hero 9 10 0 1"}));
    EXPECT_EQ(CountCommand(cmds, 1093), 1);
    EXPECT_STREQ(family.GetMember(1)->szName, "Hero"); // now online: before Eve
    Deliver(_MSG_FAMILY, Lines(6, 0, {"Hero"}));
    EXPECT_EQ(family.GetMemberAmount(), 2);
}

TEST_F(HandleFamily, InformationWithoutAFamilyResetsEverythingAsLeavingDoes) {
    CFamilyData& family = g_objHero.GetFamilyData();
    auto cmds = Deliver(_MSG_FAMILY, Lines(1, 5, {"5 Oaks Elder 1 2 -3 300 100 4 513 5 6 7 8"}));
    EXPECT_TRUE(CountCommand(cmds, 1261) == 1 && CountCommand(cmds, 1262) == 1);
    EXPECT_EQ(family.GetInfo().idFamily, 5u);
    EXPECT_STREQ(family.GetInfo().szLeader, "Elder");
    EXPECT_EQ(family.GetInfo().ucValue7, 44); // 300 keeps its low byte
    EXPECT_EQ(family.GetInfo().ucValue10, 1);
    EXPECT_EQ(family.GetInfo().dwValue14, 8u);
    // Thirteen fields change nothing.
    Deliver(_MSG_FAMILY, Lines(1, 5, {"6 Pines Elder 1 2 3 4 5 6 7 8 9 10"}));
    EXPECT_EQ(family.GetInfo().idFamily, 5u);

    for (int nAction : {1, 22}) {
        family.AddMember("M", 1, 1, 1);
        family.AddAlly(3, "Friends");
        family.SetInvite("a", "b");
        cmds = Deliver(_MSG_FAMILY, Lines(nAction, 0));
        EXPECT_EQ(CountCommand(cmds, 1276), 1) << nAction;
        EXPECT_EQ(family.GetInfo().idFamily, 0u) << nAction;
        EXPECT_EQ(family.GetMemberAmount(), 0) << nAction;
        EXPECT_TRUE(family.GetAllies().empty()) << nAction;
        EXPECT_STREQ(family.GetInviteName(0), "") << nAction;
    }
    // The hero's reset empties it too.
    family.AddEnemy(4, "Foes");
    g_objHero.Reset();
    EXPECT_TRUE(g_objHero.GetFamilyData().GetEnemies().empty());
}

TEST_F(HandleFamily, RequestsAndRolesTakeBoundedWords) {
    CFamilyData& family = g_objHero.GetFamilyData();
    const std::string longWord = std::string(30, 'w') + "\xB0\xA1" + "x";
    auto cmds = Deliver(_MSG_FAMILY, Lines(9, 0, {"Inviter " + longWord}));
    EXPECT_EQ(CountCommand(cmds, 1269), 1);
    EXPECT_STREQ(family.GetInviteName(0), "Inviter");
    EXPECT_EQ(std::string(family.GetInviteName(1)), std::string(30, 'w'));
    cmds = Deliver(_MSG_FAMILY, Lines(17, 0, {"First Second"}));
    EXPECT_EQ(CountCommand(cmds, 1273), 1);
    EXPECT_STREQ(family.GetAllyRequestName(0), "Second");
    EXPECT_EQ(CountCommand(Deliver(_MSG_FAMILY, Lines(17, 0, {"Alone"})), 1273), 0);

    CTestPlayer* pRole = AddRole(1000911, 1, 3, 3, "Kin");
    Deliver(_MSG_FAMILY, Lines(2, 1000911, {"12 258"}));
    EXPECT_EQ(pRole->GetFamilyId(), 12u);
    EXPECT_EQ(pRole->GetFamilyRank(), 2);
    Deliver(_MSG_FAMILY, Lines(2, 1000911, {"13"}));
    EXPECT_EQ(pRole->GetFamilyId(), 12u);

    // A detail block that the record does not hold is refused.
    cmds = Deliver(_MSG_FAMILY, Lines(8, 0, {"short"}));
    EXPECT_EQ(CountCommand(cmds, 1268), 0);
    peer::Bytes detail = Head(8, 0);
    detail.resize(detail.size() + FAMILY_NOTICE_SIZE, 0x41);
    cmds = Deliver(_MSG_FAMILY, detail);
    EXPECT_EQ(CountCommand(cmds, 1268), 1);
    EXPECT_EQ(family.GetDetail()[51], 0x41);
}

} // namespace
