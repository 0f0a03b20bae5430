/*
 * Checks how g_objHero's battle power is put together: level, worn equipment, the best Phantlings,
 * and the other power from nobility, appointments and the legion. The getters give the single
 * parts, CalcBattlePower the total, and the Fill methods the per-slot lists for the windows.
 * CalcBattlePower also remembers its total and posts a UI command when the next one differs, so
 * tests drain Commands() before the change they check. Fight power questions to the server are
 * limited by time, so m_clock is advanced before a repeat. The hero starts at level 50, which is
 * the 50 in the sums.
 */
#include "HeroPowerTestSupport.h"

#include "feature/Item.h"
#include "feature/Nobility.h"
#include "feature/Phantling.h"
#include "feature/PhantlingAppoint.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgFightPower.h"
#include "roledata/RoleData.h"

#include <vector>

namespace {

using namespace roletest;

TEST_F(HeroPowerTest, ABareHeroIsWorthItsLevelAndChangesAreAnnouncedAsOldMinusNew) {
    EXPECT_EQ(g_objHero.CalcBattlePower(), 50);
    EXPECT_EQ(g_objHero.GetEquipPower(), 0);
    EXPECT_EQ(g_objHero.GetOtherPower(), 0);
    EXPECT_EQ(g_objHero.GetPhantlingPower(), 0);
    EXPECT_EQ(CountCommand(Commands(), UICMD_BATTLE_POWER_EFFECT), 0) << "the first total";

    g_objHero.SetLevel(120);
    EXPECT_EQ(g_objHero.CalcBattlePower(), 120);
    // Drops the announcement of the step from 50 to 120, so only the one from 120 to 150 is
    // counted below.
    Commands();
    g_objHero.SetLevel(150);
    EXPECT_EQ(g_objHero.CalcBattlePower(), 150);
    auto cmds = Commands();
    ASSERT_EQ(CountCommand(cmds, UICMD_BATTLE_POWER_EFFECT), 1);
    for (const auto& c : cmds) {
        if (c.first == UICMD_BATTLE_POWER_EFFECT) {
            // Old minus new: 120 - 150 = -30, so a gain is negative. The later drop from 150 to
            // 140 gives 10.
            EXPECT_EQ(c.second, -30);
        }
    }
    EXPECT_EQ(g_objHero.CalcBattlePower(), 150);
    EXPECT_EQ(CountCommand(Commands(), UICMD_BATTLE_POWER_EFFECT), 0) << "no change";
    g_objHero.SetLevel(140);
    g_objHero.CalcBattlePower();
    cmds = Commands();
    ASSERT_EQ(CountCommand(cmds, UICMD_BATTLE_POWER_EFFECT), 1);
    EXPECT_EQ(cmds.back().second, 10);
}

TEST_F(HeroPowerTest, QualityFollowsTheTypesLastDigitOutsideTheExcludedRanges) {
    const struct {
        std::uint32_t type;
        int quality;
    } cases[] = {{123451, 3}, {123452, 5},  {123453, 8}, {123454, 15}, {123455, 0},
                 {123450, 0}, {699991, 3},  {700000, 0}, {750001, 0},  {800000, 0},
                 {800001, 3}, {999994, 15}, {1000001, 0}};
    for (const auto& c : cases) {
        g_objHero.SetEquipment(1, Item(1, c.type));
        EXPECT_EQ(g_objHero.GetEquipQualityPower(), c.quality) << c.type;
    }
}

TEST_F(HeroPowerTest, GemBytesCountAsSocketsGradesAndValues) {
    const struct {
        std::uint8_t a, b;
        int sockets, grade, value;
    } cases[] = {{0, 0, 0, 0, 0}, {255, 0, 1, 0, 0}, {1, 2, 2, 0, 4},  {3, 255, 2, 1, 5},
                 {6, 9, 2, 2, 0}, {4, 254, 2, 0, 0}, {3, 3, 2, 2, 10}, {0, 2, 1, 0, 3}};
    for (const auto& c : cases) {
        g_objHero.SetEquipment(2, Item(2, 100, c.a, c.b));
        const int n = c.a * 1000 + c.b;
        EXPECT_EQ(g_objHero.GetEquipSocketPower(), c.sockets) << n;
        EXPECT_EQ(g_objHero.GetEquipGemGradePower(), c.grade) << n;
        EXPECT_EQ(g_objHero.GetEquipGemPower(), c.value) << n;
    }
}

TEST_F(HeroPowerTest, WornOutItemsAddNothingButAreListed) {
    // The last argument 0 makes the item worn out. The power getter skips it, but the lists below
    // still show its real scores.
    g_objHero.SetEquipment(3, Item(3, 123454, 1, 3, 5, 0));
    KnownUpgrade(123454, 200);
    EXPECT_EQ(g_objHero.GetEquipPower(), 0);
    EXPECT_EQ(g_objHero.CalcBattlePower(), 50);

    CHero::ScoreList list;
    g_objHero.FillQualityList(list);
    EXPECT_EQ(list[3], (std::vector<int>{3, 15}));
    g_objHero.FillAdditionList(list);
    // The entry holds 0 for a main slot or 1 for a sub-slot, then the item id and the plus. The
    // quality and up-to-date lists have no such leading number.
    EXPECT_EQ(list[3], (std::vector<int>{0, 3, 5}));
    g_objHero.FillGemList(list);
    // Two gems, 1 and 3, are worth 1 + 5 = 6.
    EXPECT_EQ(list[3], (std::vector<int>{0, 3, 2, 6}));
    g_objHero.FillUpToDateList(list);
    EXPECT_EQ(list[3], (std::vector<int>{3, 1}));
}

TEST_F(HeroPowerTest, TheInactiveWeaponCountsForItsRankOnly) {
    // An extra info value of 3 lies in the range that gives rank 5. That rank is added to the
    // total apart from GetEquipPower, which stays 0 here.
    g_objHero.SetItemExtInfo(5, 3);
    g_objHero.SetEquipment(5, Item(5, 123454, 1, 1, 4));
    EXPECT_EQ(g_objHero.GetEquipPower(), 0);
    EXPECT_EQ(g_objHero.GetEquipRankPower(), 5);
    EXPECT_EQ(g_objHero.CalcBattlePower(), 55);
    g_objHero.SetActiveWeaponPos(5);
    // The next type needs level 10, which the hero has, so no up-to-date point joins the sum.
    KnownUpgrade(123454, 10);
    // Quality 15, plus 4, two sockets, gem value 2, rank 5.
    EXPECT_EQ(g_objHero.CalcBattlePower(), 50 + 15 + 4 + 2 + 2 + 5);
}

TEST_F(HeroPowerTest, AnItemInTwoSubSlotsAddsItsPlusOnceAndItsGemsTwice) {
    // The mask sets bits 0 and 2, so item 9 sits in sub-slots 0 and 2. Sockets and gems count per
    // slot: gems 2 and 3 are worth 3 + 5 = 8, twice 16. The plus of 6 counts once.
    g_objHero.SetSubSlotItems(0b0101, Item(9, 100, 2, 3, 6));
    EXPECT_EQ(g_objHero.GetEquipAdditionPower(), 6);
    EXPECT_EQ(g_objHero.GetEquipSocketPower(), 4);
    EXPECT_EQ(g_objHero.GetEquipGemGradePower(), 2);
    EXPECT_EQ(g_objHero.GetEquipGemPower(), 16);
    EXPECT_EQ(g_objHero.GetEquipQualityPower(), 0) << "sub-slots have no quality";
    EXPECT_EQ(g_objHero.GetEquipUpToDatePower(), 0) << "nor an up-to-date score";

    int nGems = 0;
    EXPECT_EQ(g_objHero.CountEquipGemPower(&nGems), 16);
    EXPECT_EQ(nGems, 4);

    CHero::ScoreList list;
    g_objHero.FillSocketList(list);
    EXPECT_EQ(list.size(), 2u);
    // Sub-slots are keyed from 100 in steps of 100, so index 0 becomes 100 and index 2 becomes
    // 300.
    EXPECT_EQ(list[100], (std::vector<int>{1, 9, 2, 2}));
    EXPECT_EQ(list[300], (std::vector<int>{1, 9, 2, 2}));
    g_objHero.FillGemGradeList(list);
    EXPECT_EQ(list[100], (std::vector<int>{1, 9, 1, 1}));
}

TEST_F(HeroPowerTest, UpToDateAsksForTheNextTypesRequiredLevel) {
    g_objHero.SetEquipment(6, Item(6, 123451));
    EXPECT_EQ(g_objHero.GetEquipUpToDatePower(), 1) << "no better type";
    KnownUpgrade(123451, 51);
    // The point is lost only when the hero could already wear the better type: 51 is above level
    // 50 and keeps it, 50 does not.
    EXPECT_EQ(g_objHero.GetEquipUpToDatePower(), 1) << "above the hero's level";
    KnownUpgrade(123451, 50);
    EXPECT_EQ(g_objHero.GetEquipUpToDatePower(), 0);
}

TEST_F(HeroPowerTest, ItemRanksComeFromTheExtraInfoValueOrTheRating) {
    const struct {
        std::uint32_t value;
        std::uint32_t rating;
        // Values 1 to 5 give rank 5 and 6 to 100 rank 4. With 0 or more than 100 the rating
        // decides: from 5000 rank 3, from 1000 rank 2, from 200 rank 1, below that 0.
        int rank;
    } cases[] = {{1, 0, 5},    {5, 0, 5},    {6, 0, 4},     {100, 0, 4}, {101, 5000, 3},
                 {0, 4999, 2}, {0, 1000, 2}, {200, 999, 1}, {0, 200, 1}, {0, 199, 0}};
    OBJID id = 100;
    for (const auto& c : cases) {
        // A fresh id per case keeps the value stored for one item from deciding the rank of the
        // next.
        auto item = Item(++id, 100);
        item->m_dwRating = c.rating;
        g_objHero.SetItemExtInfo(id, c.value);
        g_objHero.SetEquipment(7, std::move(item));
        EXPECT_EQ(g_objHero.GetEquipRankPower(), c.rank) << c.value << " " << c.rating;
    }
}

TEST_F(HeroPowerTest, TheRankRefreshAsksForBagEquipmentThenWornItemsOnceASecond) {
    auto potion = Item(21, 100);
    auto sword = Item(22, 100);
    sword->m_bEquipment = 1;
    g_objHero.AddBagItem(std::move(potion));
    g_objHero.AddBagItem(std::move(sword));
    g_objHero.SetEquipment(8, Item(23, 100, 0, 0, 0, 0));
    g_objHero.SetSubSlotItem(1, Item(24, 100));
    Sent(); // what wearing the item asked at once
    g_objHero.RequestItemRanks();
    // The second call falls within the same second and adds nothing. The potion, not marked as
    // equipment, and the sub-slot item 24 are not asked for, while the worn-out item 23 is.
    g_objHero.RequestItemRanks();
    auto sent = SentOf(_MSG_FIGHTPOWER);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 22u);
    EXPECT_EQ(sent[1].Get<std::uint32_t>(8), 23u);
    // The refresh has its own limit: it was not held back by the question that wearing item 23 had
    // just sent, only by the previous refresh.
    m_clock.Advance(1000);
    g_objHero.RequestItemRanks();
    EXPECT_EQ(SentOf(_MSG_FIGHTPOWER).size(), 2u);
}

// Any item handed to a slot has its extended figures asked, slot 11 too,
// which keeps nothing; the active weapon slot tells the windows (UI 1019).
TEST_F(HeroPowerTest, WearingAsksTheItemsFiguresAndTheActiveWeaponTellsTheWindows) {
    Commands();
    g_objHero.SetEquipment(11, Item(31, 100));
    EXPECT_EQ(g_objHero.GetEquipment(11), nullptr);
    auto sent = SentOf(_MSG_FIGHTPOWER);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 31u);

    // Without this step the question for item 33 would fall into the same second as the one for 31
    // and be dropped, as happens to item 32 below.
    m_clock.Advance(1000);
    g_objHero.SetEquipment(5, Item(33, 410020)); // the other weapon slot
    EXPECT_EQ(CountCommand(Commands(), UICMD_EQUIP_CHANGED), 0);
    g_objHero.SetEquipment(4, Item(32, 410010));
    EXPECT_EQ(CountCommand(Commands(), UICMD_EQUIP_CHANGED), 1);
    EXPECT_EQ(g_objHero.GetEquipment(4)->GetID(), 32u);
    sent = SentOf(_MSG_FIGHTPOWER);
    ASSERT_EQ(sent.size(), 1u) << "one question a second";
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 33u);
}

TEST_F(HeroPowerTest, TheThreeBestPhantlingsAddTheirScoresDroppingFractionsStepByStep) {
    AddPhantling(1, 150);
    AddPhantling(2, 160);
    AddPhantling(3, 170);
    AddPhantling(4, 100);
    // The best three are chosen here, not when a Phantling is added. Scores are hundredths, so 170
    // counts as 1.7, and number 4 with 1.0 is left out.
    g_objHero.UpdateTopPets();
    OBJID a = 0, b = 0, c = 0;
    EXPECT_EQ(g_objHero.GetTopPets(&a, &b, &c), 3);
    EXPECT_EQ(std::vector<OBJID>({a, b, c}), (std::vector<OBJID>{3, 2, 1}));
    // Cutting at each step gives 1, then 2, then 3; adding first and cutting once would give 4.
    EXPECT_EQ(g_objHero.GetPhantlingPower(), 3) << "trunc(trunc(trunc(1.7) + 1.6) + 1.5)";
    float x = 0, y = 0, z = 0;
    EXPECT_EQ(g_objHero.GetTopPetScores(&x, &y, &z), 3);
    EXPECT_FLOAT_EQ(x, 1.7f);
    EXPECT_EQ(g_objHero.CalcBattlePower(), 53);
}

TEST_F(HeroPowerTest, EqualPhantlingsKeepListOrderAndTheBattleGraveCostsTwo) {
    AddPhantling(1, 250);
    AddPhantling(2, 250);
    AddPhantling(3, 150, true); // 1.5 - 2: no candidate
    AddPhantling(4, 450, true); // 4.5 - 2 = 2.5
    g_objHero.UpdateTopPets();
    OBJID a = 0, b = 0, c = 0;
    EXPECT_EQ(g_objHero.GetTopPets(&a, &b, &c), 3);
    // All three stand at 2.5 after the deduction, so list order alone decides.
    EXPECT_EQ(std::vector<OBJID>({a, b, c}), (std::vector<OBJID>{1, 2, 4}));

    // Without any candidate the kept ids stay; a Phantling that left counts 0.
    g_objHero.ClearPhantlings();
    AddPhantling(1, 250);
    AddPhantling(9, 100, true);
    // Number 9 falls to 1.0 - 2 and is no candidate. As number 1 still is, the choice is made anew
    // and the other two ids become 0.
    g_objHero.UpdateTopPets();
    EXPECT_EQ(g_objHero.GetTopPets(&a, &b, &c), 1);
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 0u);
    g_objHero.ClearPhantlings();
    g_objHero.UpdateTopPets();
    EXPECT_EQ(g_objHero.GetTopPets(&a, &b, &c), 1);
    // Starting at -1 shows that the scores are written even where no Phantling is behind them.
    float x = -1, y = -1, z = -1;
    EXPECT_EQ(g_objHero.GetTopPetScores(&x, &y, &z), 1);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(g_objHero.GetPhantlingPower(), 0);
}

TEST_F(HeroPowerTest, NobilityAppointmentsAndTheLegionAddToTheOtherPower) {
    const int ranks[][2] = {{0, 0}, {1, 2}, {2, 4}, {3, 6}, {4, 8}, {5, 10}, {6, 12}, {7, 0}};
    for (const auto& r : ranks) {
        g_objHero.GetNobility().SetHeroRank(r[0]);
        EXPECT_EQ(g_objHero.GetNobilityPower(), r[1]) << r[0];
    }
    g_objHero.GetNobility().SetHeroRank(2);

    CPhantlingAppoint& appoint = g_objHero.GetPhantlingAppoint();
    // The civil posts' holders as the server lists them.
    const struct {
        std::uint16_t usPosition;
        std::uint32_t idType, dwScore;
    } holders[] = {{8, 5001, 1234}, {7, 5002, 100}, {1, 5003, 100}};
    for (const auto& h : holders) {
        CPhantlingAppoint::SListEntry listed;
        // Given a different number from dwValue24, so the bonus text is found only if the right
        // field goes into its key.
        listed.dwValue20 = h.idType + 100;
        listed.dwValue24 = h.idType;
        listed.usValue28 = h.usPosition;
        listed.dwValue32 = h.dwScore;
        listed.usValue36 = APPOINT_STATE_LISTED;
        appoint.AddHolder(listed);
    }
    auto text = [](const char* key, const char* value) {
        RoleDataExQuery()->SetRecordByName(ROLETABLE_APPOINT_TEXT, key,
                                           CRoleRecord().PutText(0, value, 64));
    };
    // The key is position, type and score divided by 100 without remainder: 1234 gives 12, 100
    // gives 1.
    text("8_5001_12", "7");
    text("7_5002_1", "3,4");
    text("1_5003_1", "9");
    EXPECT_EQ(g_objHero.GetAppointBonus(8), 7);
    EXPECT_EQ(g_objHero.GetAppointBonus(7), 0) << "two numbers";
    EXPECT_EQ(g_objHero.GetAppointBonus(6), 0) << "vacant";
    EXPECT_EQ(g_objHero.GetAppointBonus(1), 9);
    EXPECT_EQ(g_objHero.GetAppointPower(), 7) << "positions 8, 7 and 6 only";

    g_objHero.SetSynPowerBonus(11);
    // Appointments 7, legion 11 and nobility rank 2 worth 4 make 22. The 9 of position 1 stays
    // out.
    EXPECT_EQ(g_objHero.GetOtherPower(), 7 + 11 + 4);
    EXPECT_EQ(g_objHero.CalcBattlePower(), 50 + 22);

    // A new connection forgets all of it.
    g_objHero.Reset();
    g_objHero.SetID(kHeroId);
    g_objHero.SetLevel(50);
    EXPECT_EQ(g_objHero.CalcBattlePower(), 50);
    EXPECT_EQ(CountCommand(Commands(), UICMD_BATTLE_POWER_EFFECT), 0);
}

TEST_F(HeroPowerTest, DetailListsWalkTheWindowsSlotOrderWithTheActiveWeapon) {
    // With slot 5 active the weapon in slot 4 appears in no list, although its type would score 3.
    g_objHero.SetActiveWeaponPos(5);
    g_objHero.SetEquipment(4, Item(40, 123451));
    g_objHero.SetEquipment(5, Item(50, 123452, 0, 0, 2));
    g_objHero.SetEquipment(9, Item(90, 123453)); // not in the window's list
    g_objHero.SetEquipment(1, Item(10, 123450)); // last digit 0: no quality line
    g_objHero.SetSubSlotItem(3, Item(300, 5, 0, 0, 1));
    CHero::ScoreList list;
    g_objHero.FillQualityList(list);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_EQ(list[5], (std::vector<int>{50, 5}));
    g_objHero.FillAdditionList(list);
    // Each fill starts from an empty list. Slot 1 comes back here with a plus of 0, so an item
    // needs no score to be listed.
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list[5], (std::vector<int>{0, 50, 2}));
    EXPECT_EQ(list[1], (std::vector<int>{0, 10, 0}));
    // Sub-slot 3 has the key 400 and the leading 1.
    EXPECT_EQ(list[400], (std::vector<int>{1, 300, 1}));
    g_objHero.FillGemList(list);
    // None of the items has a gem, and the lines of the fill before are gone.
    EXPECT_TRUE(list.empty());
}

} // namespace
