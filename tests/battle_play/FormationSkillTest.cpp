// The formation, appear and status skills.
#include "BattleFixture.h"
#include "PlayTestSupport.h"

#include "battle/BattleCommandSequence.h"
#include "battle/parse/ParseActions.h"
#include "battle/parse/ParseSkill.h"
#include "dataset/GameDataSet.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace playtest;

// The records the skills of these tests read: magic 127 of level 1 with type 1245, the formations
// 2 and 3, and the two chat texts. Tests queue entries on a record, run it with RunSkill and read
// the queued commands back by number through Of.
class FormationSkillTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        CRoleRecord m;
        // The zero goes into the last four bytes of the layout, so the record spans its full size
        // before the type is set.
        m.PutU32(MagicLayout::SIZE - 4, 0).PutU32(MagicLayout::TYPE, 1245);
        RoleDataQuery()->SetRecord(ParseLayout::TABLE_MAGIC, RoleKey(127, 1), m);
        CRoleRecord f;
        // Two names of 64 bytes each, the first at 0 and the second at 64. Both formations share
        // the record, so an effect's name does not tell them apart; the tests go by the formation
        // number in the command instead.
        f.PutText(0, "formation_in", 64).PutText(64, "formation_on", 64);
        RoleDataExQuery()->SetRecord(ParseLayout::TABLE_FORMATION, 2, f);
        RoleDataExQuery()->SetRecord(ParseLayout::TABLE_FORMATION, 3, f);
        GameDataSetQuery()->SetStr(251207, "The formation holds");
        GameDataSetQuery()->SetStr(251205, "The formation failed");
    }
    // Starts a cast of magic 127, level 1, at fighter 81 of type 4; only the actor and the success
    // flag vary. The caller adds the entries before RunSkill, and may overwrite the magic and the
    // target afterwards, as the dimmed field test does.
    void Skill(BattleActionInfo& a, OBJID idActor, std::uint8_t bSuccess) {
        Cast(a, 127, 1, idActor, 4, 81, bSuccess);
    }
};

// Runs in battle state 4, where a successful change queues command 72 for both camps. State 1, in
// the next test, queues none.
TEST_F(FormationSkillTest, TheFourCasesOfAFormationMagic) {
    Fighter(1, kHeroId, 1);
    Fighter(1, 20, 1);
    Fighter(4, 81, 2);
    battle->SetState(4);
    struct Case {
        const char* what;
        OBJID idActor;
        std::uint8_t bSuccess;
        std::vector<BattleTargetEntry> entries;
        const char* pszText; // the chat text shown, null: none
        int nReforms;        // command 72
    };
    // In an entry of effect 300 the id is the camp, and the last number gives the formation: 200
    // stands for formation 2 and 300 for formation 3. A failed cast and a value of 3 each have a
    // text of their own, shown only when the hero is the actor. Both leave the formations
    // unreformed.
    const Case cases[] = {
        {"502 path only", kHeroId, 1, {Entry(0, 1, 300, 0, 200), Entry(4, 81, 502)}, nullptr, 0},
        {"failed, hero", kHeroId, 0, {Entry(0, 1, 300, 1, 200)}, "The formation failed", 0},
        {"failed, other", 20, 0, {Entry(0, 1, 300, 1, 200)}, nullptr, 0},
        {"value 3, hero", kHeroId, 1, {Entry(0, 1, 300, 3, 200)}, "The formation holds", 0},
        {"value 3, other", 20, 1, {Entry(0, 1, 300, 3, 200)}, nullptr, 0},
        {"success", 20, 1, {Entry(0, 1, 300, 0, 200), Entry(0, 2, 300, 0, 300)}, nullptr, 2},
    };
    for (const Case& c : cases) {
        // Drops what the row before queued, so the counts of commands 67 and 72 below belong to
        // this row alone.
        battle->ResetPlayback();
        BattleActionInfo a;
        Skill(a, c.idActor, c.bSuccess);
        for (const BattleTargetEntry& e : c.entries)
            a.AddEntry(e);
        RunSkill(a);
        const std::vector<BattleCommandInfo> texts = Of(67);
        if (c.pszText == nullptr) {
            EXPECT_TRUE(texts.empty()) << c.what;
        } else {
            // Stops the test here when no text came, since the next line reads the first element.
            ASSERT_EQ(texts.size(), 1u) << c.what;
            EXPECT_EQ(texts[0].strName, c.pszText) << c.what;
        }
        EXPECT_EQ(Of(72).size(), static_cast<std::size_t>(c.nReforms)) << c.what;
    }
    // A successful change shows the new formation's effects, the old one's
    // goes: 72 with camp 2 and formation 3 is the second.
    const std::vector<BattleCommandInfo> reforms = Of(72);
    // The playback is not reset after the loop, so these commands are those of the last row. The
    // success row has to stay last in the table.
    ASSERT_EQ(reforms.size(), 2u);
    EXPECT_EQ(reforms[1].nParam2, 2);
    EXPECT_EQ(reforms[1].nParam1, 3);
}

// The same two entries as in the success row above, but in state 1: camp 1 goes from 0 to
// formation 2, while camp 2 keeps 0 although its entry asks for 3.
TEST_F(FormationSkillTest, AnEndingBattleSetsOnlyTheFirstCampsFormation) {
    Fighter(1, 20, 1);
    Fighter(4, 81, 2);
    battle->SetState(1);
    // Both camps start from a known 0, so the 2 and the 0 checked at the end can only be this
    // cast's doing.
    battle->SetCampFormation(1, 0);
    battle->SetCampFormation(2, 0);
    BattleActionInfo a;
    Skill(a, 20, 1);
    a.AddEntry(Entry(0, 1, 300, 0, 200));
    a.AddEntry(Entry(0, 2, 300, 0, 300));
    RunSkill(a);
    EXPECT_EQ(battle->GetCampFormationRecord().GetFormation(1), 2);
    EXPECT_EQ(battle->GetCampFormationRecord().GetFormation(2), 0);
    EXPECT_TRUE(Of(72).empty());
    const std::vector<BattleCommandInfo> shown = Of(42);
    ASSERT_EQ(shown.size(), 1u) << "the new formation's first effect";
    EXPECT_EQ(shown[0].strName, "formation_in");
    EXPECT_EQ(shown[0].nDelay, 20);
}

// Builds on the formation fixture because the dimmed field test also runs magic 127, whose record
// is planted there.
class AppearStatusTest : public FormationSkillTest {
protected:
    // Plants a level 1 record with a hit delay of 300, the number the tests look for in the wait
    // commands. A second call with the same id puts a new record in place of the first, which is
    // how the end wait is switched off halfway through a test.
    void Magic(std::uint32_t id, int nType, int nEndWait = 0) {
        CRoleRecord m;
        m.PutU32(MagicLayout::SIZE - 4, 0)
            .PutU32(MagicLayout::TYPE, static_cast<std::uint32_t>(nType));
        m.PutU32(MagicLayout::HIT_FLAG, 1).PutU32(MagicLayout::HIT_DELAY, 300);
        m.PutU32(MagicLayout::END_WAIT, static_cast<std::uint32_t>(nEndWait));
        RoleDataQuery()->SetRecord(ParseLayout::TABLE_MAGIC, RoleKey(id, 1), m);
    }
};

// Entry 401 counts only for the hero's camp: 90 gets command 24 with 2, and 91 of camp 2 gets
// nothing. Entry 402 acts on 81 of camp 2 all the same, with 1.
TEST_F(AppearStatusTest, OnlyTheHerosCampAppearsAndACompanionBringsItsEffects) {
    Magic(128, 1255);
    {
        // The companion's mark, read by the program's loader.
        testsupport::TempCwd cwd;
        cwd.Write("marks.txt", "companionmark 700 1 come_field 0 come_mark\n");
        ASSERT_EQ(LoadRoleDataFile((cwd.Path() / "marks.txt").string()), 1);
    }
    Fighter(1, kHeroId, 1);
    CFighter* ally = Fighter(32, 90, 1, {40, 120});
    // The type has to be the 700 of the mark loaded above, or the two effects would not be found.
    ally->SetMonsterType(700);
    // Moved off the point it was created at, so the 44 and 128 checked below show that the effect
    // uses the current position and not {40, 120}.
    ally->SetPos(BattlePoint{44, 128});
    Fighter(32, 91, 2);
    Fighter(4, 81, 2);
    BattleActionInfo a;
    HeroMagic(a, 128, 0, 0); // an appear magic names no target
    a.AddEntry(Entry(32, 90, 401));
    a.AddEntry(Entry(32, 91, 401)); // the other camp: nothing
    a.AddEntry(Entry(4, 81, 402));
    RunSkill(a);
    const std::vector<BattleCommandInfo> act = Of(24);
    ASSERT_EQ(act.size(), 2u);
    EXPECT_EQ(act[0].idFighter, 90u);
    EXPECT_EQ(act[0].nParam2, 2);
    EXPECT_EQ(act[1].idFighter, 81u);
    EXPECT_EQ(act[1].nParam2, 1);
    const std::vector<BattleCommandInfo> fx = Of(40);
    ASSERT_EQ(fx.size(), 2u);
    EXPECT_EQ(fx[0].strName, "come_field");
    EXPECT_EQ(fx[1].strName, "come_mark");
    EXPECT_EQ(fx[0].posTarget.x, 44);
    EXPECT_EQ(fx[0].posTarget.y, 128);
}

// Three fighters get the same status: 21 has not got it yet, 22 carries it already, and 23 has an
// entry 520 in the same record. Each must be shown differently.
TEST_F(AppearStatusTest, AStatusMagicShowsNewAndCarriedStatusesApart) {
    Magic(300007, 1205, 1);
    CRoleRecord status;
    status.PutU32(0, 1)
        .PutText(ActionLayout::STATUS_NAME, "shield_new", 64)
        .PutText(ActionLayout::STATUS_NAME_CARRIED, "shield_again", 64);
    RoleDataQuery()->SetRecord(ActionLayout::TABLE_STATUS, 30005001, status);
    Fighter(1, kHeroId, 1);
    Fighter(1, 21, 1);
    CFighter* carrier = Fighter(1, 22, 1);
    // Given before the skill runs; this alone makes 22 show the carried name instead of the new
    // one, and go without the tip.
    carrier->AddStatus(30005001, 3, 0);
    Fighter(1, 23, 1);
    BattleActionInfo a;
    HeroMagic(a, 300007, 21, 1);
    a.AddEntry(Entry(1, 21, 50, 1, 30005001));
    a.AddEntry(Entry(1, 22, 50, 1, 30005001));
    a.AddEntry(Entry(1, 23, 520));
    a.AddEntry(Entry(1, 23, 50, 1, 30005001));
    RunSkill(a);
    std::vector<std::string> on21, on22, on23;
    for (const BattleCommandInfo& c : Of(44)) {
        // Skipped before the delay check too, which holds for status shows only. What is neither
        // on 21 nor on 22 lands in on23, so a show on an unexpected fighter fails the check that
        // on23 is empty.
        if (c.strName == "High_FightPower")
            continue; // entry 520's own show
        (c.idFighter == 21 ? on21 : c.idFighter == 22 ? on22 : on23).push_back(c.strName);
        EXPECT_EQ(c.nDelay, 400) << c.strName;
    }
    EXPECT_EQ(on21, (std::vector<std::string>{"shield_new", "bufftip_30005001"}));
    EXPECT_EQ(on22, (std::vector<std::string>{"shield_again"}));
    EXPECT_TRUE(on23.empty()) << "a fighter that showed its power gets no status show";
    EXPECT_EQ(Of(69).size(), 2u);
    // The end wait is set: the base hit delay is waited.
    bool bWaited = false;
    // One match is enough, as command 32 may also be queued for other fighters or with other
    // delays.
    for (const BattleCommandInfo& c : Of(32))
        bWaited = bWaited || (c.idFighter == kHeroId && c.nDelay == 300);
    EXPECT_TRUE(bWaited);
    // Without the end wait, no wait of the hit delay.
    battle->ResetPlayback();
    // The same magic with an end wait of 0; everything else in the record stays as it was.
    Magic(300007, 1205, 0);
    BattleActionInfo b;
    HeroMagic(b, 300007, 0, 0);
    b.AddEntry(Entry(1, 21, 50, 1, 30005001));
    RunSkill(b);
    for (const BattleCommandInfo& c : Of(32))
        EXPECT_NE(c.nDelay, 300);
}

// While the field is dimmed, every fighter a formation, appear or status
// magic reaches stays lit; the others stay dimmed.
TEST_F(AppearStatusTest, TheFightersAMagicReachesStayLitOnADimmedField) {
    // Magic 127 comes from the base fixture's SetUp; only the other two need records here.
    Magic(128, 1255);
    Magic(300007, 1205);
    const struct {
        std::uint32_t idMagic;
        std::vector<BattleTargetEntry> entries;
    } rows[] = {
        {127, {Entry(0, 0, 502), Entry(1, 21, 50, 1, 30005001), Entry(1, 22, 22, -5)}},
        {128, {Entry(1, 21, 401), Entry(1, 22, 402)}},
        {300007, {Entry(1, 21, 50, 1, 30005001), Entry(1, 22, 50, 1, 30005001)}},
    };
    Fighter(1, kHeroId, 1);
    Fighter(1, 21, 1);
    Fighter(1, 22, 2);
    Fighter(1, 23, 1);
    for (const auto& row : rows) {
        battle->ResetPlayback();
        // Each row dims the field afresh. The row before ended with 21 and 22 lit, and light left
        // over from it would let this row pass without its own entries.
        battle->SetFocusDim(false);
        battle->SetFocusDim(true);
        BattleActionInfo a;
        Skill(a, kHeroId, 1);
        // Skill fills in magic 127 and fighter 81, who is not on this field, so the magic and the
        // target are replaced before the run.
        a.idMagic = row.idMagic;
        a.idTarget = 21;
        a.nTargetType = 1;
        for (const BattleTargetEntry& e : row.entries)
            a.AddEntry(e);
        RunSkill(a);
        EXPECT_FALSE(battle->IsDimmed(21)) << row.idMagic;
        EXPECT_FALSE(battle->IsDimmed(22)) << row.idMagic;
        EXPECT_TRUE(battle->IsDimmed(23)) << row.idMagic << ": no entry of its own";
    }
    // With the dimming off even 23, which no entry ever reached, counts as lit.
    battle->SetFocusDim(false);
    EXPECT_FALSE(battle->IsDimmed(23));
}

} // namespace
