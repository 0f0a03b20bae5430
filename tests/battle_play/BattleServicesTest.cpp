// The battle's services for the parse classes: notices, look-ups, links,
// gatherings, the hero's line-up and the line-up changes as they arrive.
#include "BattleFixture.h"
#include "PlayTestSupport.h"

#include "battle/BattleActionInfo.h"
#include "battle/BattleCommandSequence.h"
#include "battle/parse/Parse.h"
#include "effect3d/IMy3DEffect.h"
#include "role/Hero.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

using namespace playtest;

class BattleServicesTest : public BattleFixture {
protected:
    // g_objHero is global and outlives the test, so line-up entries added here would otherwise be
    // met by the next test.
    void TearDown() override {
        g_objHero.ClearPendingList();
        BattleFixture::TearDown();
    }
    // The pointers lead into the sequence itself: it has to outlive them and must not be changed
    // while they are in use.
    std::vector<const BattleCommandInfo*> Commands(CBattleCommandSequence& s) {
        std::vector<const BattleCommandInfo*> v;
        for (const BattleCommandInfo& c : s.m_setBattleCommandInfo)
            v.push_back(&c);
        return v;
    }
    std::vector<int> DefaultStreamCodes() { return Codes(Queued()); }
};

TEST_F(BattleServicesTest, NoticesGoOncePerActionWhenUniqueAndNeverForIdZero) {
    battle->AddNotice(10034, TRUE);
    battle->AddNotice(10034, TRUE);
    // The first call posts the notice and the second is dropped as a repeat. This one is not
    // unique and goes out although the id was shown already, which makes two messages; id 0 makes
    // none.
    battle->AddNotice(10034, FALSE);
    battle->AddNotice(0, FALSE);
    const auto v = TakeSent();
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[0], std::make_pair(1506, 10034));
    EXPECT_EQ(v[1], std::make_pair(1506, 10034));
    EXPECT_EQ(battle->GetPostedCards().size(), 2u);
    // A new action forgets what was shown.
    battle->ResetPostedCards();
    // Without the reset this unique notice would be dropped, as the second call above was.
    battle->AddNotice(10034, TRUE);
    EXPECT_EQ(TakeSent().size(), 1u);
}

TEST_F(BattleServicesTest, NameTablesAndSkillParts) {
    struct Herb {
        int id;
        const char* name;
    };
    // Each of the first five ids gets a herb name of its own, and id 0, which belongs to no herb,
    // falls back to the first.
    for (const Herb h : {Herb{1099, "caoyao_1"}, Herb{1299, "caoyao_2"}, Herb{1599, "caoyao_3"},
                         Herb{1799, "caoyao_4"}, Herb{1999, "caoyao_5"}, Herb{0, "caoyao_1"}})
        EXPECT_STREQ(CBattle::GetHerbEffectName(h.id), h.name) << h.id;
    EXPECT_STREQ(CBattle::GetMaterialName(1), "HumanSkin");
    EXPECT_STREQ(CBattle::GetMaterialName(10), "Crystal");
    // Names exist for 1 to 10; the values just outside on both sides give the default.
    EXPECT_STREQ(CBattle::GetMaterialName(0), "default");
    EXPECT_STREQ(CBattle::GetMaterialName(11), "default");
    // The base part drops the last two digits, 123456789 to 1234567, and the level part is the
    // last two digits of that, 67. A number of eight digits, even the largest, gives 0 for both.
    EXPECT_EQ(CBattle::GetSkillLevelPart(123456789), 67);
    EXPECT_EQ(CBattle::GetSkillBasePart(123456789), 1234567);
    EXPECT_EQ(CBattle::GetSkillLevelPart(99999999), 0);
    EXPECT_EQ(CBattle::GetSkillBasePart(99999999), 0);
}

TEST_F(BattleServicesTest, SplitValueShares) {
    struct Case {
        int v, n, i, want;
    };
    // The shares add up to the whole, with the remainder handed out one by one from the front: 10
    // in 3 is 4, 3, 3 and 2 in 3 is 1, 1, 0. The sign is kept. An index past the last share, or
    // zero shares, gives 0.
    for (const Case c : {Case{10, 3, 0, 4}, Case{10, 3, 1, 3}, Case{-10, 3, 0, -4},
                         Case{2, 3, 1, 1}, Case{2, 3, 2, 0}, Case{5, 3, 3, 0}, Case{-2, 3, 0, -1},
                         Case{7, 1, 0, 7}, Case{7, 0, 0, 0}})
        EXPECT_EQ(CBattle::SplitValue(c.v, c.n, c.i), c.want) << c.v << "/" << c.n << "@" << c.i;
}

TEST_F(BattleServicesTest, AFighterKeepsItsFirstLinkAndAStoneOneCountsAsUnlinked) {
    CFighter* a = Fighter(1, 11, 1);
    CFighter* b = Fighter(4, 21, 2);
    CFighter* c = Fighter(1, 12, 1);
    const CBattle::LinkRecord* pFirst = battle->AddLinkOf(a, b, 5, 6);
    ASSERT_NE(pFirst, nullptr);
    // b is already the second fighter of a link, so the call hands back the old record and drops c
    // along with the values 7 and 8.
    EXPECT_EQ(battle->AddLinkOf(c, b, 7, 8), pFirst);
    EXPECT_EQ(battle->GetLinkCount(), 1u);
    // Links are looked up by the id and type of the second fighter; the first one found here is
    // still a.
    EXPECT_EQ(battle->FindLink(21, 4)->idFirst, 11u);
    EXPECT_EQ(battle->FindLink(0, 4), nullptr);
    // A record that lacks either end is refused, and the count below shows that nothing was
    // stored.
    CBattle::LinkRecord noFirst;
    noFirst.idSecond = 22;
    noFirst.nSecondType = 4;
    EXPECT_EQ(battle->AddLink(noFirst), nullptr);
    CBattle::LinkRecord noSecond;
    noSecond.idFirst = 11;
    noSecond.nFirstType = 1;
    EXPECT_EQ(battle->AddLink(noSecond), nullptr);
    EXPECT_EQ(battle->GetLinkCount(), 1u);
    EXPECT_TRUE(battle->IsLinked(b));
    b->AddStatus(30002700, 2, 0); // statuses carry a level in their last two digits
    EXPECT_FALSE(battle->IsLinked(b));
    // The status was put on b alone, yet the link no longer counts for a either.
    EXPECT_FALSE(battle->IsLinked(a));
}

TEST_F(BattleServicesTest, PointsBetweenAndFacingAngles) {
    CFighter* a = Fighter(1, 11, 1);
    CFighter* b = Fighter(4, 21, 2);
    a->SetPos(BattlePoint{0, 0, 0});
    b->SetPos(BattlePoint{100, 50, 0});
    POINT p{-1, -1};
    EXPECT_TRUE(battle->GetPointBetween(a, b, 0.5f, &p));
    EXPECT_EQ(p, (POINT{50, 25}));
    // The whole way is refused, so a caller that wants the end point has to take the target's own
    // position.
    EXPECT_FALSE(battle->GetPointBetween(a, b, 1.0f, &p));
    EXPECT_FALSE(battle->GetPointBetween(a, nullptr, 0.5f, &p));
    // Camp 1 stands on side 1 here; without aim only the base angle.
    const double dBase = battle->GetFacingAngle(a, b, FALSE);
    // The target lies 100 across and 50 down, a slope of 0.5, so aiming adds atan(0.5), about
    // 0.464, to the base angle.
    EXPECT_NEAR(battle->GetFacingAngle(a, b, TRUE) - dBase, std::atan(0.5), 1e-6);
    b->SetPos(BattlePoint{0, 50, 0});
    // With no distance across there is no slope to divide by; the turn is then a quarter circle,
    // signed by the side on which the target lies.
    EXPECT_NEAR(battle->GetFacingAngle(a, b, TRUE) - dBase, 1.5707963, 1e-6);
    b->SetPos(BattlePoint{0, -50, 0});
    EXPECT_NEAR(battle->GetFacingAngle(a, b, TRUE) - dBase, -1.5707963, 1e-6);
    b->SetPos(BattlePoint{70, 0, 0});
    // On a level line aiming adds nothing at all, so the two angles can be compared exactly.
    EXPECT_EQ(battle->GetFacingAngle(a, b, TRUE), dBase);
    EXPECT_EQ(battle->GetFacingAngle(nullptr, b, TRUE), 0.0);
}

TEST_F(BattleServicesTest, StoneDeathAppendsItsThreeCommandsAtOneDelay) {
    CFighter* f = Fighter(4, 21, 2);
    CBattleCommandSequence s;
    battle->AddStoneDieSequence(&s, f, 250);
    const auto v = Commands(s);
    // The order counts as well as the number: the checks below go by position in the sequence.
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0]->nCommand, 44);
    EXPECT_EQ(v[0]->strName, "stone_die");
    EXPECT_EQ(v[0]->nParam2, 0);
    EXPECT_EQ(v[1]->nCommand, 85);
    EXPECT_EQ(v[1]->nParam2, 0);
    EXPECT_EQ(v[2]->nCommand, 80);
    // View values 38 and 39 return to a plain display's 0 and 4.
    EXPECT_EQ(v[2]->nParam1, 0);
    EXPECT_EQ(v[2]->nParam2, 4);
    EXPECT_EQ(v[2]->strName, "default");
    for (const BattleCommandInfo* c : v) {
        EXPECT_EQ(c->nDelay, 250);
        EXPECT_EQ(c->idFighter, 21u);
    }
}

TEST_F(BattleServicesTest, GatheringEntriesAreNumberedAndFoundBySecondFighter) {
    CFighter* a = Fighter(1, 11, 1);
    CFighter* m1 = Fighter(4, 21, 2);
    CFighter* m2 = Fighter(4, 22, 2);
    // One of the four fighters is missing, so the entry is refused. It uses up no number either:
    // the next entry, for m1, still gets index 0.
    EXPECT_EQ(battle->AddGatherEntry(a, m1, a, nullptr, 1, 2, 3), nullptr);
    ASSERT_NE(battle->AddGatherEntry(a, m1, a, a, 1, 2, 3), nullptr);
    ASSERT_NE(battle->AddGatherEntry(a, m2, a, a, 4, 5, 6), nullptr);
    EXPECT_EQ(battle->GetGatherEntry(1)->idSecond, 22u);
    EXPECT_EQ(battle->FindGatherEntryOfFighter(m1)->nIndex, 0);
    // a stands in these entries as the first, third and fourth fighter, and none of that is
    // searched.
    EXPECT_EQ(battle->FindGatherEntryOfFighter(a), nullptr);
    EXPECT_EQ(battle->GetGatherEntry(2), nullptr);
    battle->ClearGatherEntries();
    EXPECT_TRUE(battle->GetGatherEntries().empty());
    // Clearing the entries leaves the mark at 0 as well, so the next action's gatherings are timed
    // from the start again.
    EXPECT_EQ(battle->GetGatherMark(), 0);
}

TEST_F(BattleServicesTest, LineUpLookUpsStopAtAPhantlingThatCannotFight) {
    Fighter(1, 11, 1);
    CFighter* dead = Fighter(2, 501, 1);
    dead->SetDead(1);
    g_objHero.AddBattlePhantling(LineUp(11, 115, 0, 0));   // no ids: passed over
    g_objHero.AddBattlePhantling(LineUp(99, 115, 600, 0)); // another owner
    g_objHero.AddBattlePhantling(LineUp(11, 115, 0, 502)); // second id
    g_objHero.AddBattlePhantling(LineUp(11, 114, 501, 0)); // dead: stops
    g_objHero.AddBattlePhantling(LineUp(11, 114, 503, 0)); // never reached
    g_objHero.AddBattlePhantling(LineUp(11, 105, 501, 0)); // gatherer: no stop
    CFighter* owner = battle->GetFighter(1, 11);
    // The 115 entries are tried in order: the first has no id, the next belongs to owner 99, the
    // third gives 502 by its second id. No fighter 502 was made here, so the id alone is enough
    // for an answer.
    EXPECT_EQ(battle->GetSupportOf115(owner), 502u);
    EXPECT_EQ(battle->FindSupportId(owner), 502u);
    // Fighter 501 comes first for code 114 and is dead, which ends the search with 0 although 503
    // follows it.
    EXPECT_EQ(battle->GetSupportOf114(11), 0u);
    EXPECT_EQ(battle->FindGuardId(11), 0u);
    // The same dead 501 is still named as gatherer: for code 105 the search does not ask whether
    // it can fight.
    EXPECT_EQ(battle->GetGatherer(11), 501u);
    EXPECT_EQ(battle->GetSupportOf112(11), 0u);
    // A Phantling asks for its owner's support.
    CFighter* pet = Fighter(2, 510, 1);
    pet->SetOwnerId(11);
    EXPECT_EQ(battle->GetSupportOf115(pet), 502u);
}

TEST_F(BattleServicesTest, ASummonedSupportLeavesButALineUpOneGoesHome) {
    CFighter* pet = Fighter(2, 501, 1, {40, 60});
    CBattleCommandSequence s;
    // Notes 501 as summoned under 1, the number that the first ReturnSupport passes too; the
    // second passes 6, under which nothing was noted.
    battle->AddSummoned(501, 1);
    battle->ReturnSupport(&s, pet, 1, 100);
    auto v = Commands(s);
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0]->nCommand, 97);
    EXPECT_EQ(v[1]->nCommand, 44);
    EXPECT_EQ(v[1]->strName, "pet_disappear_tianshi");
    EXPECT_EQ(v[2]->nCommand, 89);
    // The fighter leaves 300 ms after the start at 100, behind the vanishing effect.
    EXPECT_EQ(v[2]->nDelay, 400);
    CBattleCommandSequence home;
    battle->ReturnSupport(&home, pet, 6, 100);
    v = Commands(home);
    ASSERT_EQ(v.size(), 1u);
    // On the way home there is no code 89, the one that ended the summoned fighter's stay. Which
    // of the two codes comes depends on whether the fighter is shown at that moment.
    EXPECT_EQ(v[0]->nCommand, pet->IsShown() ? 94 : 98);
}

TEST_F(BattleServicesTest, FighterTipsOnlyForKinds4And12) {
    Fighter(1, 11, 1);
    // Drops what making the fighter may have sent, so that each case below sees its own message
    // and no other.
    TakeSent();
    struct Case {
        int nKind;
        BOOL bFlag;
        int nCode;
    };
    // Each kind has a pair of codes and the flag picks the second: 4 gives 8 or 9, 12 gives 10 or
    // 11.
    for (const Case c :
         {Case{4, FALSE, 8}, Case{4, TRUE, 9}, Case{12, FALSE, 10}, Case{12, TRUE, 11}}) {
        battle->ShowFighterTip(11, 1, c.nKind, 77, c.bFlag);
        const auto v = TakeSent();
        ASSERT_EQ(v.size(), 1u);
        EXPECT_EQ(v[0].first, 1110);
        EXPECT_EQ(battle->GetFighterNotice().nCode, c.nCode);
        EXPECT_EQ(battle->GetFighterNotice().nValue, 77);
    }
    battle->ShowFighterTip(11, 1, 5, 77, FALSE);
    // The kind is right this time, but there is no fighter 12, so no tip is sent either.
    battle->ShowFighterTip(12, 1, 4, 77, FALSE);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(BattleServicesTest, GroundMarksByPositionIgnoreCaseAndByNameExactly) {
    const POINT at{100, 200}, other{0, 0};
    ASSERT_NE(battle->AddMapEffect(&at, "fire", 1, 0, 0.0), nullptr);
    EXPECT_EQ(battle->AddMapEffect(&at, nullptr, 1, 0, 0.0), nullptr);
    EXPECT_TRUE(battle->FindGroundMark("fire", &at));
    EXPECT_FALSE(battle->FindGroundMark("fire", &other));
    // An empty name matches no mark; it does not stand for all marks at the point.
    battle->DelGroundMarkAt(&at, "");
    // A null point asks for the name anywhere on the ground.
    EXPECT_TRUE(battle->FindGroundMark("fire", nullptr));
    battle->DelGroundMarkAt(&at, "Fire");
    EXPECT_FALSE(battle->FindGroundMark("fire", nullptr));
    battle->AddMapEffect(&at, "RedGrid", 1, 0, 0.0);
    // Deleting by name alone compares the case as well, unlike deleting at a point, so RedGrid
    // survives this call.
    battle->DelGroundMark("redgrid");
    EXPECT_TRUE(battle->FindGroundMark("RedGrid", &at));
    battle->DelGroundMark("RedGrid");
    EXPECT_FALSE(battle->FindGroundMark("RedGrid", &at));
}

TEST_F(BattleServicesTest, TheOwnersSupportShootsForTheRangedActorAndGoesHome) {
    Fighter(1, 80, 1);
    CFighter* shooter = Fighter(1, 81, 1);
    CFighter* pet = Fighter(2, 82, 1, {30, 40});
    pet->SetOwnerId(80);
    Fighter(4, 83, 2);
    g_objHero.AddBattlePhantling(LineUp(80, 115, 82, 0));
    BattleActionInfo a;
    // The entry names the owner 80, not the one who shoots. The support is found through the
    // line-up entry above, which ties 82 to owner 80 under code 115.
    Aim(a, 0, 1, 81, 4, 83).AddEntry(Entry(1, 80, 505));
    BattleTargetEntry shot = Entry(1, 81, 506, -15);
    shot.nParam = 2;
    a.AddEntry(shot);
    battle->ShowPhantlingShot(&a, nullptr);
    const std::vector<int> codes = DefaultStreamCodes();
    ASSERT_FALSE(codes.empty());
    // The support's move comes first, before the arrow is sent.
    EXPECT_EQ(codes.front(), 94);
    // The arrow goes to the actor with the entry's value and parameter.
    const std::vector<BattleCommandInfo> queued = Queued();
    const BattleCommandInfo* pArrow = nullptr;
    for (const BattleCommandInfo& c : queued)
        if (c.nCommand == 50)
            pArrow = &c;
    ASSERT_NE(pArrow, nullptr);
    EXPECT_EQ(pArrow->idTarget, shooter->GetID());
    EXPECT_EQ(pArrow->nLifeChange, -15);
    // The parameter is the state value that the arrow's hit carries.
    BattleCommandInfo fly = *pArrow;
    // The copy is stripped of its delay and due time so that it can be carried out now, without a
    // stream to wait on.
    fly.nDelay = 0;
    fly.dwDueTime = BattleCommandInfo::kNotScheduled;
    ASSERT_TRUE(battle->ExecuteCommand(fly, nullptr));
    ASSERT_FALSE(battle->GetMagicEffects().empty());
    // The effect that the command has just made is the last one in the list.
    const auto& hits = battle->GetMagicEffects().back()->GetHitTargets();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].nValue, -15);
    EXPECT_EQ(hits[0].nState, 2);
    EXPECT_EQ(pArrow->strName, "arrow");
    // Not made for the shot: it goes back to its home, not out of the battle.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 89), 0);
    EXPECT_EQ(codes.back(), pet->IsShown() ? 94 : 98);
}

TEST_F(BattleServicesTest, CompanionsOnAStandardPlaceGoHomeOthersWalkOffAndHide) {
    CFighter* home = Fighter(2, 701, 1);
    home->SetFlagB(1);
    // The place index decides: 103 sends the companion home with code 33, while 7 below makes the
    // other one walk off.
    home->SetPosIndex(103, 0);
    CFighter* away = Fighter(2, 702, 1);
    away->SetFlagB(1);
    away->SetPosIndex(7, 0);
    Fighter(2, 703, 1); // not a companion
    battle->DismissCompanions();
    EXPECT_FALSE(battle->GetEndFlag());
    std::vector<std::vector<std::pair<int, OBJID>>> seqs;
    for (const std::vector<BattleCommandInfo>& phase : Phases()) {
        seqs.emplace_back();
        for (const BattleCommandInfo& c : phase)
            seqs.back().emplace_back(c.nCommand, c.idFighter);
    }
    using Seq = std::vector<std::pair<int, OBJID>>;
    // Three phases with one command each. Fighter 702 walks in one and is hidden in the next,
    // since hiding in the same phase would not wait for the walk. 703 lacks the flag and appears
    // in none.
    ASSERT_EQ(seqs.size(), 3u);
    EXPECT_EQ(seqs[0], (Seq{{33, 701}}));
    EXPECT_EQ(seqs[1], (Seq{{6, 702}}));
    EXPECT_EQ(seqs[2], (Seq{{24, 702}}));
}

// ---- Line-up changes as they arrive. ----

class LineUpChangeTest : public BattleServicesTest {
protected:
    // Builds a closed action, as if both its parts had arrived; bEarly ends up in bSuccess. The
    // tests release the pointer into the battle's Prepare calls, which take it over.
    std::unique_ptr<BattleActionInfo> Action(std::uint32_t nAction, std::uint32_t nActorType,
                                             OBJID idActor, std::uint8_t bEarly = 1) {
        auto a = std::make_unique<BattleActionInfo>();
        a->nAction = nAction;
        a->nActorType = nActorType;
        a->idActor = idActor;
        a->bSuccess = bEarly;
        a->bClosed = 1;
        return a;
    }
};

TEST_F(LineUpChangeTest, TheHerosReplacementBringsItsPhantlingInAtOnce) {
    CFighter* hero = Fighter(1, kHeroId, 1);
    hero->SetPosIndex(101, 0);
    CFighter* in = Fighter(2, 601, 1);
    in->SetPosIndex(3, 0);
    in->SetActive(0);
    // Set before the change so that the switch shows: afterwards the incoming fighter has 0 and
    // the outgoing one 1.
    in->SetCommandReady(1);
    CFighter* out = Fighter(2, 602, 1);
    TakeSent();
    auto a = Action(11, 1, kHeroId);
    a->AddEntry(Entry(2, 601, 153, -30));
    a->AddEntry(Entry(2, 601, 3));
    a->AddEntry(Entry(2, 602, 4));
    // The raw pointer is kept only to recognise the action in the queue below; it belongs to the
    // battle from the next call on.
    BattleActionInfo* p = a.release();
    EXPECT_TRUE(battle->PrepareReplace(p));
    EXPECT_TRUE(in->IsActive());
    EXPECT_EQ(in->GetCommandReady(), 0);
    EXPECT_TRUE(in->GetLeaveMark());
    EXPECT_EQ(out->GetCommandReady(), 1);
    // The -30 of entry 153 is applied on arrival, before the action is played.
    EXPECT_EQ(in->GetLife(), 70);
    EXPECT_EQ(battle->GetHeroPhantlingId(), 601u);
    const auto sent = TakeSent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), std::make_pair(1502, 0));
    // Bringing the fighter in at once does not use up the action: it still waits in the queue to
    // be shown.
    ASSERT_EQ(battle->GetActionQueueLength(), 1u);
    EXPECT_EQ(battle->GetActionQueue().front(), p);
}

TEST_F(LineUpChangeTest, AnotherPlayersReplacementIsOnlyMergedAndQueued) {
    Fighter(1, kHeroId, 1);
    Fighter(1, 12, 1);
    CFighter* in = Fighter(2, 601, 1);
    in->SetPosIndex(3, 0);
    in->SetActive(0);
    CFighter* in2 = Fighter(2, 603, 1);
    // Places 3 and 103 differ by a row of 100 and count as the same place here, which is why the
    // two replacements are merged.
    in2->SetPosIndex(103, 0);
    Fighter(2, 602, 1);
    Fighter(2, 604, 1);
    TakeSent();
    auto first = Action(11, 1, 12);
    first->AddEntry(Entry(2, 601, 3));
    first->AddEntry(Entry(2, 602, 4));
    battle->PrepareReplace(first.release());
    EXPECT_FALSE(in->IsActive());
    EXPECT_TRUE(TakeSent().empty());
    // The second one for the same place takes the first's outgoing Phantling.
    auto second = Action(11, 1, 12);
    second->AddEntry(Entry(2, 603, 3));
    second->AddEntry(Entry(2, 604, 4));
    BattleActionInfo* p = second.release();
    battle->PrepareReplace(p);
    // The second action has taken the first one's place in the queue, so the first must not be
    // touched any more.
    ASSERT_EQ(battle->GetActionQueueLength(), 1u);
    EXPECT_EQ(battle->GetActionQueue().front(), p);
    // The new action came with 604 as the one to leave. That is rewritten to 602, who still stands
    // on the field because the first change was never played.
    EXPECT_EQ(p->FindEntry(4)->idFighter, 602u);
}

TEST_F(LineUpChangeTest, EarlySwitchOffDropsEitherChange) {
    Fighter(1, kHeroId, 1);
    TakeSent();
    // A bSuccess of 0 makes both calls drop the action: nothing is queued and no message is sent.
    battle->PrepareReplace(Action(11, 1, kHeroId, 0).release());
    battle->PrepareTransposition(Action(13, 1, kHeroId, 0).release());
    EXPECT_EQ(battle->GetActionQueueLength(), 0u);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(LineUpChangeTest, ATranspositionTellsTheRowAndQueuesOnlyWhenARowChanges) {
    CFighter* hero = Fighter(1, kHeroId, 1);
    hero->SetPosIndex(2, 0); // row 0
    CFighter* pet = Fighter(2, 601, 1);
    pet->SetOwnerId(kHeroId);
    pet->SetPosIndex(102, 0);
    TakeSent();
    struct Case {
        int nPlace;   // the hero's new place
        bool bQueued; // a row changed
        int nRowSent;
    };
    int nRound = 0;
    // The row is the place divided by 100. Place 2 keeps the hero in row 0, so the row is told but
    // nothing is queued; place 102 moves him to row 1 and queues the action.
    for (const Case c : {Case{2, false, 0}, Case{102, true, 1}}) {
        // Allows the notice again for this pass. Together with the reset of the posted cards below
        // it lets each pass send 10034.
        battle->SetRoundNotice(TRUE);
        auto a = Action(13, 1, kHeroId);
        a->AddEntry(Entry(1, kHeroId, 104, c.nPlace));
        // The Phantling always gets the row that the hero does not take: 102 when he stays on 2,
        // otherwise 2.
        a->AddEntry(Entry(2, 601, 104, c.nPlace == 2 ? 102 : 2));
        battle->PrepareTransposition(a.release());
        const auto sent = TakeSent();
        ASSERT_EQ(sent.size(), 2u) << nRound;
        EXPECT_EQ(sent[0], std::make_pair(1506, 10034));
        EXPECT_EQ(sent[1], std::make_pair(1501, c.nRowSent));
        EXPECT_EQ(battle->GetPhantlingRow(), c.nRowSent);
        EXPECT_EQ(battle->GetActionQueueLength(), c.bQueued ? 1u : 0u) << nRound;
        battle->ResetPostedCards();
        ++nRound;
    }
    // The row changes but has not played yet: both wait for it.
    EXPECT_TRUE(hero->TestEffect("transposition_wait"));
    EXPECT_TRUE(pet->TestEffect("transposition_wait"));
    // Within the same round the notice is not shown again.
    auto again = Action(13, 1, kHeroId);
    again->AddEntry(Entry(1, kHeroId, 104, 102));
    battle->PrepareTransposition(again.release());
    const auto sent = TakeSent();
    // The posted cards were reset at the end of the loop, but the round notice was not set again,
    // and that alone holds the notice back.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, 1501);
    // The older code-13 record of the actor made way for the new one.
    EXPECT_EQ(battle->GetActionQueueLength(), 1u);
}

// ---- Souls, gatherings and pending skills. ----

class SupportSequenceTest : public BattleServicesTest {
protected:
    // The Phantling type a line-up entry's second id names, so that the
    // battle can make its fighter.
    static void PhantlingType(OBJID idType) {
        CRoleRecord r;
        r.PutU32(0, 7).PutU32(4, 1);
        // Line-up entries below name this record by their second id; the battle needs it to make a
        // fighter that is not there yet.
        RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, idType, r);
    }
    // A fallen wild monster.
    CFighter* Fallen(OBJID id) {
        CFighter* m = Fighter(FIGHTER_WILD, id, 2);
        m->SetState(2);
        // The gathering and soul steps want a fallen monster, and state 2 is what makes it count
        // as busy.
        EXPECT_TRUE(m->IsBusy());
        return m;
    }
    // Pairs each code with its delay, in the order of the sequence, so that a whole timeline can
    // be compared at once.
    static std::vector<std::pair<int, int>> CodesAt(CBattleCommandSequence& s) {
        std::vector<std::pair<int, int>> v;
        for (const BattleCommandInfo& c : s.m_setBattleCommandInfo)
            v.emplace_back(c.nCommand, c.nDelay);
        return v;
    }
};

TEST_F(SupportSequenceTest, ThreeGatheringsOfOneActionStartAt1500MsSteps) {
    PhantlingType(7001);
    CFighter* owner = Fighter(FIGHTER_PLAYER, 11, 1);
    g_objHero.AddBattlePhantling(LineUp(11, 105, 501, 7001));
    CBattleCommandSequence seq;
    // All three calls get the same delay of 100. The battle itself spaces them, by counting the
    // gatherings already begun in its mark.
    for (OBJID id = 31; id <= 33; ++id) {
        CFighter* m = Fallen(id);
        ASSERT_NE(battle->AddGatherEntry(owner, m, owner, owner, 1099, 0, 0), nullptr);
        battle->GatherResult(&seq, m, 100);
    }
    std::vector<int> starts;
    for (const BattleCommandInfo& c : seq.m_setBattleCommandInfo)
        if (c.nCommand == 102)
            starts.push_back(c.nDelay);
    // Start number k, counted from 1, is 100 + 1500 * k: 1600, 3100, 4600.
    EXPECT_EQ(starts, (std::vector<int>{1600, 3100, 4600}));
    EXPECT_EQ(battle->GetGatherMark(), 3);
    CFighter* g = battle->GetFighter(FIGHTER_PHANTLING, 501);
    ASSERT_NE(g, nullptr) << "the missing gatherer is made for its owner";
    EXPECT_EQ(g->GetLook(), 501);
    // The entry was added with the owner as third fighter; the gatherer that was made has taken
    // that place.
    EXPECT_EQ(battle->GetGatherEntries()[0].idThird, 501u);
    EXPECT_EQ(battle->GetGatherEntries()[0].strText, "caoyao_1");
    // The first gathering: herb at d, the gatherer's show 1500 ms later, its
    // text step when it has gone.
    const auto first = CodesAt(seq);
    ASSERT_GE(first.size(), 7u);
    EXPECT_EQ(first[0], std::make_pair(101, 100));
    EXPECT_EQ(first[1], std::make_pair(102, 1600));
    EXPECT_EQ(first[2], std::make_pair(26, 1700));
    EXPECT_EQ(first[3], std::make_pair(44, 2050));
    EXPECT_EQ(first[4], std::make_pair(44, 2500));
    // The gatherer is gone at 2950, 1350 ms after its start at 1600, and so 150 ms before the next
    // gathering starts at 3100.
    EXPECT_EQ(first[5], std::make_pair(98, 2950));
    EXPECT_EQ(first[6], std::make_pair(105, 2950));
}

TEST_F(SupportSequenceTest, AGatheringWithoutAGathererOrOfALivingMonsterShowsLess) {
    CFighter* owner = Fighter(FIGHTER_PLAYER, 11, 1);
    CFighter* m = Fallen(31);
    CFighter* alive = Fighter(FIGHTER_WILD, 32, 2);
    battle->AddGatherEntry(owner, m, owner, owner, 1999, 0, 0);
    battle->AddGatherEntry(owner, alive, owner, owner, 1999, 0, 0);
    CBattleCommandSequence seq;
    // The entry exists, but its monster has not fallen, so nothing is added to the sequence.
    battle->GatherResult(&seq, alive, 0);
    EXPECT_TRUE(seq.m_setBattleCommandInfo.empty());
    battle->GatherResult(&seq, m, 0);
    // No line-up entry gives a gatherer, so the herb is followed directly by the text step 1000 ms
    // later, and the mark stays at 0.
    EXPECT_EQ(CodesAt(seq), (std::vector<std::pair<int, int>>{{101, 0}, {105, 1000}}));
    EXPECT_EQ(seq.m_setBattleCommandInfo.front().strName, "caoyao_5");
    EXPECT_EQ(battle->GetGatherMark(), 0);
}

TEST_F(SupportSequenceTest, SoulTakersShowUpBesideTheirOwnersAndTheSoulFliesToThem) {
    PhantlingType(7001);
    CFighter* owner = Fighter(FIGHTER_PLAYER, 11, 1);
    owner->SetPos(BattlePoint{400, 300, 0});
    // There is no fighter 601 yet; it has to be made from type 7001. 602 and 603 exist already and
    // need no type.
    g_objHero.AddBattlePhantling(LineUp(11, 113, 601, 7001));
    CFighter* shown = Fighter(FIGHTER_PHANTLING, 602, 1);
    g_objHero.AddBattlePhantling(LineUp(11, 113, 602, 0));
    CFighter* dead = Fighter(FIGHTER_PHANTLING, 603, 1);
    dead->SetDead(1);
    g_objHero.AddBattlePhantling(LineUp(11, 113, 603, 0));
    CFighter* m = Fallen(31);
    CBattleCommandSequence seq;
    battle->SoulArrows(nullptr, &seq, m, 200);
    std::vector<const BattleCommandInfo*> souls;
    for (const BattleCommandInfo& c : seq.m_setBattleCommandInfo) {
        EXPECT_EQ(c.nDelay, 200);
        if (c.nCommand == 99)
            souls.push_back(&c);
    }
    ASSERT_EQ(souls.size(), 2u) << "the dead taker gets none";
    EXPECT_EQ(souls[0]->strName, "arrow_soul");
    EXPECT_EQ(souls[0]->idFighter, 31u);
    EXPECT_EQ(souls[0]->idTarget, 601u);
    EXPECT_EQ(souls[0]->nParam2, 600);
    // The way the link ends depends on where the taker came from: 601 was made for this soul and
    // is removed, while 602 was there before and goes home.
    EXPECT_EQ(souls[0]->nParam1, CBattle::MOVING_LINK_REMOVE) << "made for the soul: removed";
    EXPECT_EQ(souls[1]->idTarget, 602u);
    EXPECT_EQ(souls[1]->nParam1, CBattle::MOVING_LINK_HOME);
    (void)shown;

    // The soul flies from the monster to the taker and removes it there.
    battle->SetActive(true);
    // Works on a copy without the delay, so the sequence keeps its own command as it was.
    BattleCommandInfo shot = *souls[0];
    shot.nDelay = 0;
    ASSERT_TRUE(battle->ExecuteCommand(shot, &seq));
    ASSERT_EQ(battle->GetMovingEffects().size(), 1u);
    EXPECT_EQ(battle->GetMovingEffects()[0].nSpeed, 600);
    // Besides the speed, the flight has to remember whom to remove when it arrives.
    EXPECT_EQ(battle->GetMovingEffects()[0].link.idRemove, 601u);

    // A monster of the third class leaves no soul.
    CFighter* third = Fallen(32);
    third->SetMonsterId(300001);
    CBattleCommandSequence none;
    battle->SoulArrows(nullptr, &none, third, 0);
    EXPECT_TRUE(none.m_setBattleCommandInfo.empty());
}

TEST_F(SupportSequenceTest, APendingSkillPlaysOnAStreamOfItsOwnOnlyWhenTheNextActionCarriesIt) {
    CFighter* p = Fighter(FIGHTER_PHANTLING, 70, 1);
    p->SetPendingSkillValue(5);
    // The value is pending, but a queued action has to carry it too; each refusal leaves the value
    // in place for the next try.
    EXPECT_EQ(battle->ApplyPendingSkillValue(70, -10), nullptr) << "no action queued";
    auto* a = new BattleActionInfo;
    a->AddEntry(Entry(2, 70, 522, 0, 62101600));
    battle->QueueAction(a, 0, TRUE);
    EXPECT_EQ(battle->ApplyPendingSkillValue(70, -10), nullptr) << "no entry 109";
    // The action is already queued, and the entry is added to it there; that works because the
    // queue holds this same object.
    a->AddEntry(Entry(2, 70, 109, 40));
    CSequenceStream* pDefault = battle->GetStreamManager()->GetDefaultStream();
    const std::size_t nStreams = battle->GetStreamManager()->GetStreamAmount();
    CBattleCommandSequence* s = battle->ApplyPendingSkillValue(70, -10);
    ASSERT_NE(s, nullptr);
    // One stream more, with the default one unchanged below: the skill runs beside the queued
    // commands instead of behind them.
    EXPECT_EQ(battle->GetStreamManager()->GetStreamAmount(), nStreams + 1);
    EXPECT_EQ(battle->GetStreamManager()->GetDefaultStream(), pDefault);
    std::vector<int> codes;
    for (const BattleCommandInfo& c : s->m_setBattleCommandInfo)
        codes.push_back(c.nCommand);
    EXPECT_EQ(codes, (std::vector<int>{68, 26, 44, 68}));
    EXPECT_EQ(s->m_setBattleCommandInfo[0].nParam2, -10);
    // The name is made from the parameter of entry 522 plus one: 62101600 becomes 62101601.
    EXPECT_EQ(s->m_setBattleCommandInfo[2].strName, "Phl_Skill_62101601_Start");
    EXPECT_EQ(s->m_setBattleCommandInfo[3].nParam2, 40);
    EXPECT_EQ(p->GetPendingSkillValue(),
              0); // Without a default stream one is made first: the skill's is never it.
    battle->GetStreamManager()->Clear();
    p->SetPendingSkillValue(5);
    ASSERT_NE(battle->ApplyPendingSkillValue(70, -10), nullptr);
    // Two streams after the clear: an empty default one made first and the skill's own behind it.
    EXPECT_EQ(battle->GetStreamManager()->GetStreamAmount(), 2u);
    EXPECT_TRUE(battle->GetStreamManager()->GetDefaultStream()->m_setSequence.empty());
}

TEST_F(SupportSequenceTest, SummonByEntryMakesTheNamedPhantlingUnlessBusy) {
    PhantlingType(7001);
    CFighter* owner = Fighter(FIGHTER_PLAYER, 11, 1);
    CFighter* m = Fallen(31);
    g_objHero.AddBattlePhantling(LineUp(11, 100, 801, 7001));
    g_objHero.AddBattlePhantling(LineUp(11, 7, 802, 7001));
    // The hero's entry carries no id, so the Phantling comes from the line-up entry of code 100,
    // which is 801.
    const BattleTargetEntry hero = Entry(1, 0, 1);
    const BattleTargetEntry named = Entry(2, 802, 507);
    const BattleTargetEntry other = Entry(2, 802, 508);
    CFighter* a = battle->SummonByEntry(&hero, owner, m, TRUE);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetID(), 801u);
    EXPECT_TRUE(battle->IsSummoned(801, 3));
    CFighter* b = battle->SummonByEntry(&named, owner, m, TRUE);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetID(), 802u);
    // Same fighter as in the entry before, but effect 508 instead of 507, and nobody is summoned.
    EXPECT_EQ(battle->SummonByEntry(&other, owner, m, TRUE), nullptr);
    EXPECT_EQ(battle->SummonByEntry(&named, nullptr, m, TRUE), nullptr);
    b->SetState(2);
    EXPECT_EQ(battle->SummonByEntry(&named, owner, m, TRUE), nullptr) << "busy";
}

} // namespace

namespace {

using namespace playtest;

class BattlePlacesTest : public BattleFixture {};

TEST_F(BattlePlacesTest, ANewFormationWalksEachFighterOfTheCampToItsNewPlace) {
    CFighter* a = Fighter(1, 11, 2);
    a->SetPosIndex(201, 0);
    CFighter* b = Fighter(2, 12, 2);
    b->SetPosIndex(202, 0);
    CFighter* other = Fighter(1, 13, 1);
    // Puts place 201 of camp 2 in formation 5 on cell (3, -4) with direction 6. Place 202 is left
    // out on purpose of the check on b.
    Place(2, 201, 5, {3, -4}, 6);
    // Fighter b has no place in formation 5: it stays.
    BattleCommandInfo reform = Cmd(72);
    reform.nParam2 = 2;
    reform.nParam1 = 5;
    EXPECT_TRUE(battle->ExecuteCommand(reform, nullptr));
    EXPECT_EQ(battle->GetCampFormation(2), 5);
    ASSERT_EQ(a->GetQueuedCommands(), 2u);
    POINT to{0, 0};
    battle->GetBattleMap()->CellToWorld(3, -4, &to.x, &to.y);
    const SBattleCommand& walk = a->GetCommandQueue()[0];
    EXPECT_EQ(walk.nType, 3);
    EXPECT_EQ(walk.posTarget.x, to.x);
    EXPECT_EQ(walk.posTarget.y, to.y);
    EXPECT_EQ(walk.nDir, 6);
    // The second command follows the walk in the fighter's own queue, so it waits until he has
    // arrived.
    EXPECT_EQ(a->GetCommandQueue()[1].nType, 33);
    EXPECT_EQ(a->GetCommandQueue()[1].nParam1, 1);
    EXPECT_EQ(b->GetQueuedCommands(), 0u);
    EXPECT_EQ(other->GetQueuedCommands(), 0u);
    // Played, the fighter stands on its new place.
    for (int i = 0; i < 500 && a->GetQueuedCommands() + (a->GetCommandType() != 1) > 0; ++i) {
        clock.Advance(20);
        a->Process();
    }
    EXPECT_EQ(a->GetPos().x, to.x);
    EXPECT_EQ(a->GetPos().y, to.y);
    // Camps 0 and 4 are none.
    for (int nCamp : {0, 4}) {
        BattleCommandInfo none = Cmd(72);
        none.nParam2 = nCamp;
        none.nParam1 = 5;
        battle->ExecuteCommand(none, nullptr);
        // A camp number outside the valid ones is passed over, and asking for its formation gives
        // 0, not the 5 just sent.
        EXPECT_EQ(battle->GetCampFormation(nCamp), 0);
    }
}

TEST_F(BattlePlacesTest, ABlowFacesTheDirectionOfItsTargetsPlace) {
    CFighter* p = Fighter(1, 11, 2);
    p->SetPosIndex(201, 0);
    Place(2, 201, 0, {1, 1}, 7);
    CFighter* m = Fighter(32, 14, 2);
    // The place's direction 7 wins over the 3 passed in. The fighter of type 32 gets its 3 back,
    // and so does one whose place, 209, is unknown.
    EXPECT_EQ(p->GetFollowId(3), 7);
    EXPECT_EQ(m->GetFollowId(3), 3) << "a monster faces as it is told";
    CFighter* unplaced = Fighter(4, 15, 2);
    unplaced->SetPosIndex(209, 0);
    EXPECT_EQ(unplaced->GetFollowId(2), 2);
}

TEST_F(BattlePlacesTest, APointPartOfTheWayAndTheMarkedCells) {
    struct Case {
        POINT from, to;
        int xLow, xHigh, y;
    };
    const Case cases[] = {
        {{0, 0}, {100, 0}, 40, 80, 0}, {{5, 5}, {5, 5}, 5, 5, 5}, {{3, 3}, {7, 3}, 4, 6, 3}};
    for (const Case& c : cases) {
        // The share varies from call to call, so each case is drawn 20 times.
        for (int i = 0; i < 20; ++i) {
            POINT out{-1, -1};
            battle->GetPointPartWay(&c.from, &c.to, &out);
            EXPECT_GE(out.x, c.xLow);
            EXPECT_LE(out.x, c.xHigh);
            EXPECT_EQ(out.y, c.y);
        }
    }
    CRoleRecord mark;
    // The negative cell number is stored as its unsigned pattern and has to be read back as
    // signed, or the point would lie far off the map.
    mark.PutU32(0, 2).PutU32(4, static_cast<std::uint32_t>(-3));
    RoleDataQuery()->SetRecord(141, 2, mark);
    POINT want{0, 0};
    battle->GetBattleMap()->CellToWorld(2, -3, &want.x, &want.y);
    POINT got{-1, -1};
    EXPECT_TRUE(battle->GetMarkWorldPos(2, &got));
    EXPECT_EQ(got, want);
    POINT untouched{-1, -1};
    EXPECT_FALSE(battle->GetMarkWorldPos(9, &untouched));
    // A mark without a record must leave the caller's point as it was.
    EXPECT_EQ(untouched, (POINT{-1, -1}));
}

TEST_F(BattlePlacesTest, AnActionsLinksAndGatheringsEndWithIt) {
    CFighter* actor = Fighter(32, 11, 2);
    CFighter* a = Fighter(4, 21, 2);
    CFighter* b = Fighter(1, 31, 1);
    // The link step of a 450/451 pair: the entry's fighter is thrown away
    // from the actor when struck.
    battle->AddFighterLink(actor, a, a, b, 1, 2, 0);
    const CBattle::LinkRecord* pLink = battle->FindLink(21, 4);
    ASSERT_NE(pLink, nullptr);
    EXPECT_EQ(pLink->idFirst, 11u);
    // The last arguments arrive crosswise: of the 1 and 2 passed above, the 2 becomes nValue and
    // the 1 nValue2.
    EXPECT_EQ(pLink->nValue, 2);
    EXPECT_EQ(pLink->nValue2, 1);
    EXPECT_TRUE(battle->IsLinked(a));
    battle->AddGatherEntry(actor, a, b, b, 1, 0, 0);
    // Finish of the action: one sequence empties the gatherings, one the
    // links.
    CParse parse;
    parse.Finish(nullptr, 0, nullptr);
    std::vector<int> codes;
    for (const BattleCommandInfo& c : All())
        codes.push_back(c.nCommand);
    // Finish clears nothing itself but queues one command for each list. The links and gatherings
    // go when the streams are played below, so steps still ahead in the queue can use them.
    EXPECT_EQ(codes, (std::vector<int>{103, 116}));
    for (int i = 0; i < 10; ++i)
        battle->GetStreamManager()->Process();
    EXPECT_FALSE(battle->IsLinked(a));
    EXPECT_TRUE(battle->GetGatherEntries().empty());
}

} // namespace
