// Levels (type 1128), titles (1130, 1205), point resets (1127), the bless
// state (2062), the five elements (2066) and timed flags (1153) through the
// network into the hero.
#include "RecordDeliverySupport.h"

#include "feature/CardManager.h"
#include "feature/HeroBless.h"
#include "feature/ItemTypeLayout.h"
#include "feature/Phantling.h"
#include "feature/PointReset.h"
#include "feature/TaskTrack.h"
#include "network/msg/MsgDoubleExp.h"
#include "network/msg/MsgFiveElements.h"
#include "network/msg/MsgHeroProperties.h"
#include "network/msg/MsgHeroState.h"
#include "network/msg/MsgLevelUp.h"
#include "network/msg/MsgPointReset.h"
#include "network/msg/MsgTitle.h"
#include "roledata/RoleData.h"

namespace {

using namespace roletest;

// Sends the hero's state records through the test peer and checks both what the hero keeps and
// which UI commands are posted. A typical test fills a record, delivers it, reads the hero, then
// changes a field and delivers again, so later steps build on the state left by earlier ones.
// Where commands are counted rather than compared as a list, others may be posted beside them. The
// hero, the bless state and the role data tables are global; the fixture resets the bless state
// and the cards, and tests that fill a table empty it at their end.
class HandleHeroState : public RecordDeliveryTest {
protected:
    HandleHeroState() {
        g_objHeroBless.Reset();
        if (CCardManager* p = g_objHero.GetCardManager())
            p->Clear();
    }
    ~HandleHeroState() override { g_objHeroBless.Reset(); }

    // The kind decides what the id names: a role for LEVELUP_ROLE, a Phantling for the two
    // Phantling kinds.
    static SMsgLevelUp Level(OBJID id, int kind, int level) {
        SMsgLevelUp rec{};
        rec.id = id;
        rec.usKind = static_cast<std::uint16_t>(kind);
        rec.usLevel = static_cast<std::uint16_t>(level);
        return rec;
    }
};

TEST_F(HandleHeroState, TheHeroCrossingLevelSixtyPostsTheReserveStateOnce) {
    struct Case {
        std::uint32_t from;
        int to;
        int hpmp;
    };
    // 59 to 61 jumps over 60 and must still count as crossing it. From 60 the limit is already
    // reached, and 58 to 59 stays below it, so neither posts 1330.
    for (const Case& c : {Case{59, 61, 1}, Case{60, 61, 0}, Case{58, 59, 0}}) {
        SCOPED_TRACE(c.from);
        g_objHero.SetLevel(c.from);
        const auto cmds = Deliver(_MSG_LEVELUP, Level(kHeroId, LEVELUP_ROLE, c.to));
        EXPECT_EQ(g_objHero.GetLevel(), static_cast<std::uint32_t>(c.to));
        EXPECT_EQ(CountCommand(cmds, 1330), c.hpmp);
        // The record's own, and the hero's level-up effect's.
        EXPECT_EQ(CountCommand(cmds, 1026), 2);
        EXPECT_EQ(CountCommand(cmds, 1093), 1);
    }
    // A role out of view changes nothing; one in view takes its level.
    auto cmds = Deliver(_MSG_LEVELUP, Level(1000700, LEVELUP_ROLE, 30));
    EXPECT_TRUE(cmds.empty());
    CTestPlayer* pRole = AddRole(1000700, 1, 3, 3, "Other");
    // The same record as before; only the role's presence makes the difference now. The new level
    // passes no reserve limit check, as that belongs to the hero alone.
    cmds = Deliver(_MSG_LEVELUP, Level(1000700, LEVELUP_ROLE, 30));
    EXPECT_EQ(pRole->GetLevel(), 30u);
    EXPECT_EQ(CountCommand(cmds, 1330), 0);

    // Phantlings: the level, and the notice only for one the hero holds.
    AddPhantling(501, 0);
    // This kind sets the level from the record, while the notice kind below carries level 0 and
    // only posts its commands.
    cmds = Deliver(_MSG_LEVELUP, Level(501, LEVELUP_PHANTLING, 12));
    EXPECT_EQ(g_objHero.GetPhantling(501)->m_nLevel, 12u);
    EXPECT_EQ(CountCommand(cmds, 1510), 1);
    EXPECT_EQ(CountCommand(cmds, 1094), 1);
    cmds = Deliver(_MSG_LEVELUP, Level(502, LEVELUP_PHANTLING_NOTICE, 0));
    EXPECT_TRUE(cmds.empty());
    cmds = Deliver(_MSG_LEVELUP, Level(501, LEVELUP_PHANTLING_NOTICE, 0));
    EXPECT_EQ(CountCommand(cmds, 4013), 1);
    EXPECT_EQ(CountCommand(cmds, 4014), 1);
    EXPECT_EQ(CountCommand(cmds, 1359), 1);
}

// A new level asks the task states again, with the catalogue's tasks the
// new level reaches.
TEST_F(HandleHeroState, TheHerosNewLevelAsksTheTaskStatesForIt) {
    CRoleRecord rec(TaskLayout::PARTS);
    rec.PutU32(TaskLayout::ID, 77);
    rec.PutU16(TaskLayout::MIN_LEVEL, 20);
    rec.PutU16(TaskLayout::MAX_LEVEL, 30);
    RoleDataExQuery()->SetRecord(ROLETABLE_TASK, 77, rec);
    // One level below the task's minimum of 20, so the delivery below is what brings the task
    // within reach. The minimum itself counts as reached.
    g_objHero.SetLevel(19);
    // Takes out what has been sent so far, so that the count below covers only the level record's
    // own request.
    Sent();
    Deliver(_MSG_LEVELUP, Level(kHeroId, LEVELUP_ROLE, 20));
    const std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 1134);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(4), 4);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 77u);
    // Another role's level asks nothing.
    AddRole(1000700, 1, 3, 3, "Other");
    Deliver(_MSG_LEVELUP, Level(1000700, LEVELUP_ROLE, 20));
    EXPECT_TRUE(Sent().empty());
    // The table and the task tracker outlive the test, and a task left here could add requests to
    // later ones.
    RoleDataExQuery()->Clear();
    g_objHero.GetTaskTrack().Reset();
}

TEST_F(HandleHeroState, OwnedTitlesFollowTheMaskAndShownTitlesTheRole) {
    SMsgTitle rec{};
    rec.idRole = kHeroId;
    rec.usAction = TITLEACT_OWNED;
    // Each set bit is a title whose number is the bit's position: 0x80000002 has bits 1 and 31,
    // which gives titles 1 and 31 in rising order.
    rec.dwTitle = 0x80000002u;
    rec.dwValue = 77;
    auto cmds = Deliver(_MSG_TITLE, rec);
    ASSERT_EQ(g_objHero.GetTitleAmount(), 2);
    EXPECT_EQ(g_objHero.GetTitleByIndex(0), 1u);
    EXPECT_EQ(g_objHero.GetTitleByIndex(1), 31u);
    EXPECT_EQ(g_objHero.GetTitleValue(31), 77u);
    EXPECT_EQ(CountCommand(cmds, 1112), 1);
    // The mask replaces the whole set instead of adding to it, so 0 takes both titles away.
    rec.dwTitle = 0;
    Deliver(_MSG_TITLE, rec);
    EXPECT_EQ(g_objHero.GetTitleAmount(), 0);
    // Another role's owned titles are not the hero's.
    rec.idRole = 1000701;
    rec.dwTitle = 1;
    Deliver(_MSG_TITLE, rec);
    EXPECT_EQ(g_objHero.GetTitleAmount(), 0);

    rec.idRole = kHeroId;
    rec.usAction = TITLEACT_SHOW;
    // For this action the field is the title's number itself, not a mask: 255 means title 255.
    rec.dwTitle = 255;
    cmds = Deliver(_MSG_TITLE, rec);
    EXPECT_EQ(g_objHero.GetTitle(), 255u);
    ASSERT_EQ(CountCommand(cmds, 1122), 1);
    // The battle's fighter of the hero takes the new title: the command
    // names the role whose fighter it updates.
    for (const auto& [nCmd, nArg] : cmds)
        if (nCmd == 1122)
            EXPECT_EQ(static_cast<OBJID>(nArg), kHeroId);

    SMsgHeroProperties props{};
    for (int i = 0; i < HEROPROPERTIES_VALUES; ++i)
        props.usValue[i] = static_cast<std::uint16_t>(i + 1);
    cmds = Deliver(_MSG_HEROPROPERTIES, props);
    // The values were filled with index + 1, so index 8 holds 9.
    EXPECT_EQ(g_objHero.GetTitleBuffer()[8], 9);
    EXPECT_EQ(CountCommand(cmds, 1735), 1);
}

TEST_F(HandleHeroState, PointResetsStoreCountsAndTheResultInItsOrder) {
    SMsgPointReset rec{};
    rec.id = kHeroId;
    rec.usAction = POINTRESET_HERO_DONE;
    // The record holds points 1 and 7 apart from the run 2 to 6, and the kept result puts them
    // back in order: 12 first, the five of the run next, 14 last.
    rec.usPoint1 = 12;
    rec.usPoint7 = 14;
    const std::uint16_t points[5] = {16, 18, 20, 22, 24};
    for (int i = 0; i < 5; ++i)
        rec.usPoint2to6[i] = points[i];
    rec.usResetCount = 3;
    rec.usResetValue = 9;
    auto cmds = Deliver(_MSG_POINTRESET, rec);
    const SPointResetResult& last = g_objHero.GetPointReset().GetLastResult();
    EXPECT_EQ(last.id, kHeroId);
    const std::uint16_t order[7] = {12, 16, 18, 20, 22, 24, 14};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(last.usPoint[i], order[i]) << i;
    EXPECT_EQ(g_objHero.GetPointReset().GetHeroCount(), 3);
    EXPECT_EQ(g_objHero.GetPointReset().GetHeroValue(), 9);
    EXPECT_EQ(CountCommand(cmds, 4054), 1);
    ASSERT_NE(g_objHero.GetCardManager(), nullptr);
    EXPECT_EQ(g_objHero.GetCardManager()->GetCardType(0), 50017);

    // A Phantling the hero does not hold: the window still hears of it.
    rec.id = 601;
    rec.usAction = POINTRESET_PHANTLING_DONE;
    cmds = Deliver(_MSG_POINTRESET, rec);
    EXPECT_EQ(CountCommand(cmds, 4055), 1);
    // Still only the hero's card from the first delivery: the reset of a Phantling that is not
    // held adds none.
    EXPECT_EQ(g_objHero.GetCardManager()->GetCardAmount(), 1);
    AddPhantling(601, 0);
    // This action only reports a count. It needs the Phantling added above to store it in, and it
    // posts the single command 4053 with the Phantling's id.
    rec.usAction = POINTRESET_PHANTLING_INFO;
    rec.usResetCount = 5;
    cmds = Deliver(_MSG_POINTRESET, rec);
    EXPECT_EQ(g_objHero.GetPhantling(601)->m_nResetCount, 5u);
    // Stops the test here if the list is empty, since the next check reads its first entry.
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0], std::make_pair(4053, 601));
}

TEST_F(HandleHeroState, BlessModesAndTheBlessBit) {
    auto State = [](int sub, std::uint32_t end) {
        SMsgHeroState rec{};
        rec.ucSubType = static_cast<std::uint8_t>(sub);
        rec.dwEndTime = end;
        return rec;
    };
    auto cmds = Deliver(_MSG_HEROSTATE, State(0, 1000));
    EXPECT_TRUE(g_objHero.IsBlessed());
    EXPECT_EQ(g_objHeroBless.dwEndTime, 1000u);
    EXPECT_EQ(CountCommand(cmds, 1201), 1);
    Deliver(_MSG_HEROSTATE, State(1, 2000));
    EXPECT_EQ(g_objHeroBless.nMode, BLESS_MODE_NEW);
    // Sub-type 3 takes the bless bit away but leaves the mode and the end time as sub-type 1 set
    // them: its own 3000 is ignored and 2000 stays.
    Deliver(_MSG_HEROSTATE, State(3, 3000));
    EXPECT_FALSE(g_objHero.IsBlessed());
    EXPECT_EQ(g_objHeroBless.nMode, BLESS_MODE_NEW);
    EXPECT_EQ(g_objHeroBless.dwEndTime, 2000u);
    Deliver(_MSG_HEROSTATE, State(2, 4000));
    EXPECT_EQ(g_objHeroBless.nMode, BLESS_MODE_ENDING);

    SMsgFiveElements elements{};
    // A record of kind 1 must leave the elements untouched. The 7 stays in the record, so the same
    // value arrives once the kind is 0.
    elements.ucKind = 1;
    elements.ucValue[0] = 7;
    cmds = Deliver(_MSG_FIVEELEMENTS, elements);
    EXPECT_EQ(g_objHeroBless.ucElement[0], 0) << "only kind 0 counts";
    elements.ucKind = 0;
    elements.ucValue[4] = 9;
    cmds = Deliver(_MSG_FIVEELEMENTS, elements);
    EXPECT_EQ(g_objHeroBless.ucElement[0], 7);
    EXPECT_EQ(g_objHeroBless.ucElement[4], 9);
    EXPECT_EQ(CountCommand(cmds, 1360), 1);
}

TEST_F(HandleHeroState, ATimedFlagAlreadyHeldOnlyMovesItsEnd) {
    SMsgDoubleExp rec{};
    rec.usAction = DOUBLEEXP_SET;
    rec.dwKind = 3;
    rec.dwSeconds = 100;
    auto cmds = Deliver(_MSG_DOUBLEEXP, rec);
    EXPECT_TRUE(g_objHero.HasDblExp(3));
    EXPECT_EQ(CountCommand(cmds, 1120), 1);
    // The flag is still held, so no second 1120 is posted. A remaining time above the first 100
    // seconds shows that the end did move.
    rec.dwSeconds = 5000;
    cmds = Deliver(_MSG_DOUBLEEXP, rec);
    EXPECT_EQ(CountCommand(cmds, 1120), 0);
    EXPECT_GT(g_objHero.GetDblExpRemain(3), 100);
    rec.usAction = DOUBLEEXP_CLEAR;
    Deliver(_MSG_DOUBLEEXP, rec);
    EXPECT_FALSE(g_objHero.HasDblExp(3));
}

// Double experience shows the effect the double-experience item's record
// names beside "EXPDiploid", and clearing it stops both; without a record
// only "EXPDiploid" plays.
TEST_F(HandleHeroState, DoubleExperienceShowsTheItemsEffectAndItsOwn) {
    namespace IL = ItemTypeLayout;
    struct Case {
        const char* name;
        const char* itemEffect; // null: no record
    };
    for (const Case& c :
         {Case{"with the item's record", "dblexp_aura"}, Case{"without a record", nullptr}}) {
        SCOPED_TRACE(c.name);
        // Empties the table before each case, so the second one really runs without the record the
        // first one stored.
        RoleDataExQuery()->ClearTable(ROLETABLE_ITEM_TYPE_INFO);
        if (c.itemEffect != nullptr)
            RoleDataExQuery()->SetRecord(
                ROLETABLE_ITEM_TYPE_INFO, 2010015,
                CRoleRecord(IL::USE_SOUND)
                    .PutText(IL::USE_EFFECT, c.itemEffect, IL::USE_EFFECT_SIZE));
        SMsgDoubleExp rec{};
        rec.usAction = DOUBLEEXP_SET;
        rec.dwKind = 1;
        rec.dwSeconds = 600;
        Deliver(_MSG_DOUBLEEXP, rec);
        EXPECT_TRUE(g_objHero.TestEffect("EXPDiploid"));
        // The second case has no item effect to test, and a null name must not reach the check.
        if (c.itemEffect != nullptr) {
            EXPECT_TRUE(g_objHero.TestEffect(c.itemEffect));
        }
        rec.usAction = DOUBLEEXP_CLEAR;
        Deliver(_MSG_DOUBLEEXP, rec);
        EXPECT_FALSE(g_objHero.TestEffect("EXPDiploid"));
        // Uses the literal name because the case's own pointer is null in the second round; there
        // it also shows that no effect is left over from the first.
        EXPECT_FALSE(g_objHero.TestEffect("dblexp_aura"));
    }
    RoleDataExQuery()->ClearTable(ROLETABLE_ITEM_TYPE_INFO);
}

} // namespace
