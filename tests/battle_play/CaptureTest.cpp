// The capture parses of action 3.
#include "BattleFixture.h"
#include "PlayTestSupport.h"

#include "battle/BattleCommandSequence.h"
#include "battle/parse/ParseCatch.h"
#include "battle/parse/ParseDispatch.h"
#include "crt/CrtRand.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace playtest;

class CaptureTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        hero = Fighter(1, kHeroId, 1, {0, 240});
        wild = Fighter(4, 81, 2, {0, -240});
        GameDataSetQuery()->SetStr(201598, "It cannot be caught");
        GameDataSetQuery()->SetStr(251450, "Net");
        g_objChatMsgList.Clear();
    }
    static void Capture(BattleActionInfo& a, std::int32_t nValue) {
        Aim(a, 3, 1, kHeroId, 4, 81).AddEntry(Entry(1, kHeroId, 1, nValue));
    }
    int CommandCount() {
        int n = 0;
        for (CSequenceStream* s : battle->GetStreamManager()->m_setStream)
            for (CBattleCommandSequence* q : s->m_setSequence)
                n += static_cast<int>(q->m_setBattleCommandInfo.size());
        return n;
    }
    // Every sequence handed out and every fighter of the streams idle.
    bool Played() {
        for (CSequenceStream* s : battle->GetStreamManager()->m_setStream)
            if (!s->m_setSequence.empty() || !s->IsFightersIdle())
                return false;
        return true;
    }
    CFighter* hero = nullptr;
    CFighter* wild = nullptr;
};

TEST_F(CaptureTest, TheFactoryPicksByTheTarget) {
    BattleActionInfo a;
    Capture(a, 1);
    std::unique_ptr<CParseCatch> alone(CreateCatchParse(&a));
    ASSERT_NE(alone, nullptr);
    EXPECT_STREQ(alone->GetClassName(), "CParseCatchAlone");
    wild->AddStatus(50122401, 3, 0);
    std::unique_ptr<CParseCatch> package(CreateCatchParse(&a));
    ASSERT_NE(package, nullptr);
    EXPECT_STREQ(package->GetClassName(), "CParseCatchPackage");
    a.idTarget = 99;
    EXPECT_EQ(CreateCatchParse(&a), nullptr) << "no target, no object";
    EXPECT_EQ(CreateCatchParse(nullptr), nullptr);
}

TEST_F(CaptureTest, ARefusedEntryOnlyShowsItsLine) {
    BattleActionInfo a;
    Capture(a, 9);
    FindParseRunner(3)(a);
    ASSERT_EQ(g_objChatMsgList.GetAmount(), 1u);
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "It cannot be caught");
    EXPECT_EQ(CommandCount(), 0);
}

TEST_F(CaptureTest, ACaughtCreatureGoesIntoTheNetAndTheHeroIsTold) {
    CParseCatchAlone parse;
    BattleActionInfo a;
    Capture(a, 1);
    parse.Run(a, nullptr);
    EXPECT_EQ(parse.m_idCaught, 81u);
    EXPECT_EQ(parse.m_nCatchResult, 1);
    bool bTold = false;
    for (const BattleCommandInfo& c : Of(71))
        bTold = bTold || (c.nParam1 == 1509 && c.nParam2 == 81);
    EXPECT_TRUE(bTold);
    CFighter* net = battle->GetFighter(8, kHeroId);
    ASSERT_NE(net, nullptr);
    EXPECT_EQ(net->GetMonsterType(), 931u);
    EXPECT_STREQ(net->GetName(), "Net");
    EXPECT_EQ(Of(112).size(), 1u) << "the creature is taken by the net";
    EXPECT_EQ(Of(89).size(), 1u) << "and the net leaves the battle";
    // The weapon and mount come off and back.
    EXPECT_EQ(Of(81).size(), 2u);
    EXPECT_EQ(Of(82).size(), 2u);
}

TEST_F(CaptureTest, AFailedCaptureEndsWithBothBackHome) {
    CParseCatchAlone parse;
    BattleActionInfo a;
    Capture(a, 0);
    parse.Run(a, nullptr);
    EXPECT_EQ(parse.m_idCaught, 0u);
    EXPECT_EQ(parse.m_nCatchResult, 0);
    EXPECT_EQ(battle->GetFighter(8, kHeroId), nullptr) << "no net";
    std::vector<BattleCommandInfo> back = Of(37);
    ASSERT_GE(back.size(), 2u);
    EXPECT_EQ(back[back.size() - 2].posTarget.y, 240);
    EXPECT_EQ(back.back().posTarget.y, -240);
    const std::vector<BattleCommandInfo> faced = Of(70);
    ASSERT_GE(faced.size(), 2u);
    EXPECT_EQ(faced[faced.size() - 2].nParam1, hero->GetHomeDir());
    EXPECT_EQ(faced.back().nParam1, wild->GetHomeDir());
    for (const BattleCommandInfo& c : Of(71))
        EXPECT_NE(c.nParam1, 1509);
}

TEST_F(CaptureTest, ARefusalEntryPostsOnlyTheFirstCardOfItsFlags) {
    BattleActionInfo a;
    Capture(a, 0);
    a.AddEntry(Entry(1, kHeroId, 303, 8 | 16));
    CParseCatchAlone parse;
    parse.m_pActor = hero;
    parse.Begin(a);
    EXPECT_EQ(battle->GetPostedCards(), (std::vector<std::uint32_t>{40001}));
}

TEST_F(CaptureTest, TheCheeringPhantlingTurnsAt4500MsOnlyForACatch) {
    CFighter* pet = Fighter(2, 10001, 1, {160, 240});
    for (const int nHeroCamp : {1, 2}) {
        battle->SetHeroCamp(nHeroCamp);
        for (const BOOL bCaught : {TRUE, FALSE}) {
            battle->ResetPlayback();
            CParseCatchWithPhantling parse;
            parse.m_pActor = hero;
            ASSERT_NE(parse.PhantlingCheer(pet, bCaught), nullptr);
            std::vector<int> turns;
            for (const BattleCommandInfo& c : Of(70))
                if (c.nDelay == 4500) {
                    turns.push_back(c.nParam1);
                    EXPECT_GE(c.nParam1, 0);
                    EXPECT_LE(c.nParam1, 7) << "directions run 0 to 7";
                }
            if (!bCaught) {
                EXPECT_TRUE(turns.empty());
                continue;
            }
            ASSERT_EQ(turns.size(), 1u);
            EXPECT_EQ(turns[0], hero->GetSide() == 2 ? 0 : 4) << nHeroCamp;
        }
    }
    CParseCatchWithPhantling parse;
    parse.m_pActor = hero;
    EXPECT_EQ(parse.PhantlingCheer(nullptr, TRUE), nullptr);
}

TEST_F(CaptureTest, APackagedCreatureIsPulledOutOrShownAgain) {
    wild->AddStatus(50122401, 3, 0);
    for (const std::int32_t nValue : {1, 0}) {
        battle->ResetPlayback();
        CParseCatchPackage parse;
        BattleActionInfo a;
        Capture(a, nValue);
        parse.Run(a, nullptr);
        bool bComeRemoved = false;
        for (const BattleCommandInfo& c : Of(45))
            bComeRemoved = bComeRemoved || c.strName == "Package_Come";
        bool bFail = false;
        for (const BattleCommandInfo& c : Of(44))
            bFail = bFail || c.strName == "Package_Fail";
        EXPECT_EQ(bComeRemoved, nValue == 1);
        EXPECT_EQ(bFail, nValue == 0);
    }
}

// A capture's script plays to its end on the battle's own steps and frames,
// caught or not, whatever the target: a monster that its frames keep on its
// cell holds no command of the script for ever.
TEST_F(CaptureTest, ACaptureScriptPlaysToItsEndOnTheBattleSteps) {
    CFighter* monster = Fighter(32, 82, 2, {160, -240});
    const struct {
        CFighter* target;
        std::int32_t nValue;
    } rows[] = {{wild, 1}, {wild, 0}, {monster, 1}, {monster, 0}};
    for (const auto& row : rows) {
        battle->ResetPlayback();
        CParseCatchAlone parse;
        BattleActionInfo a;
        Capture(a, row.nValue);
        a.idTarget = row.target->GetID();
        a.nTargetType = static_cast<std::uint32_t>(row.target->GetType());
        parse.Run(a, nullptr);
        ASSERT_GT(CommandCount(), 0);
        // A bound of game time only guards the loop: a target this far off
        // the field walks for about a minute of game time (near 3000 steps,
        // as the pull points fall), so the guard is ten times that.
        int nSteps = 0;
        for (; nSteps < 30000 && !Played(); ++nSteps) {
            clock.Advance(20);
            battle->Process();
            if (ITessary* pField = battle->GetBattleMap()) {
                pField->BuildCamera();
                pField->Show();
            }
        }
        EXPECT_TRUE(Played()) << "target type " << row.target->GetType() << " capture "
                              << row.nValue << " still playing after " << nSteps << " steps";
    }
}

// The tug of war draws its pull points: whatever they are, a capture of a
// monster kept on a cell of the field ends within seconds of game time.
TEST_F(CaptureTest, AMonsterOnItsCellIsCaughtOrLetGoWhateverThePullPoints) {
    Fighter(32, 82, 2, {2, -3});
    for (const std::uint32_t nSeed : {1u, 7u, 42u, 1000u, 31337u, 4000000000u}) {
        for (const std::int32_t nValue : {1, 0}) {
            CrtSrand(nSeed);
            battle->ResetPlayback();
            CParseCatchAlone parse;
            BattleActionInfo a;
            Capture(a, nValue);
            a.idTarget = 82;
            a.nTargetType = 32;
            parse.Run(a, nullptr);
            ASSERT_GT(CommandCount(), 0);
            int nSteps = 0;
            for (; nSteps < 1000 && !Played(); ++nSteps) {
                clock.Advance(20);
                battle->Process();
                if (ITessary* pField = battle->GetBattleMap()) {
                    pField->BuildCamera();
                    pField->Show();
                }
            }
            EXPECT_TRUE(Played()) << "seed " << nSeed << " capture " << nValue;
        }
    }
}

TEST_F(CaptureTest, TheScriptsFaceTheDirectionOfTheTargetsPlace) {
    // The target's place faces 6.
    wild->SetPosIndex(203, 0);
    Place(2, 203, 0, {0, -3}, 6);
    // The hero's side is shown on the left: the place's direction mirrored.
    const int nPlaceDir = wild->GetFollowId(-1);
    ASSERT_EQ(nPlaceDir, battle->MirrorDirEx(6));
    ASSERT_NE(nPlaceDir, -1);
    const auto Dirs = [this](int nCommand, int nMotion) {
        std::vector<int> v;
        for (const BattleCommandInfo& c : Of(nCommand))
            if (nMotion == 0 || c.nParam2 == nMotion)
                v.push_back(c.nDir);
        return v;
    };
    {
        CParseCatchAlone parse;
        BattleActionInfo a;
        Capture(a, 1);
        parse.Run(a, nullptr);
        EXPECT_EQ(Dirs(26, 820), (std::vector<int>{nPlaceDir})) << "the catcher's pull";
    }
    // A packaged creature: the catcher's motion 431 faces the place turned
    // round; a failed one is set down facing its place.
    wild->AddStatus(50122401, 3, 0);
    hero->SetDir(3);
    const struct {
        std::int32_t nValue;
        int nCommand, nMotion;
        std::vector<int> dirs;
    } cases[] = {{1, 26, 431, {(nPlaceDir + 4) % 8}},
                 {0, 26, 431, {(nPlaceDir + 4) % 8}},
                 {0, 33, 0, {nPlaceDir}}};
    for (const auto& c : cases) {
        battle->ResetPlayback();
        CParseCatchPackage parse;
        BattleActionInfo a;
        Capture(a, c.nValue);
        parse.Run(a, nullptr);
        EXPECT_EQ(Dirs(c.nCommand, c.nMotion), c.dirs) << c.nValue << " " << c.nCommand;
    }
}

// The creature is dragged half a cell beside the catcher's pull points: to
// the lower right, or to the upper left for a catcher whose place faces 6.
TEST_F(CaptureTest, TheCreatureIsPulledHalfACellAsideByTheCatchersPlace) {
    hero->SetPosIndex(104, 0);
    const int nStep = battle->GetBattleMap() != nullptr ? battle->GetCellStepX() : 80;
    ASSERT_NE(nStep, 0);
    const struct {
        int nFollow; // the catcher's place direction as the field shows it
        int nSign;
    } cases[] = {{6, -1}, {2, 1}, {7, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nFollow);
        // The place's direction as the table holds it: mirrored on the side
        // the field shows mirrored.
        for (const int nDir : {c.nFollow, battle->MirrorDirEx(c.nFollow)}) {
            Place(1, 104, 0, {0, 3}, nDir);
            if (hero->GetFollowId(-1) == c.nFollow)
                break;
        }
        ASSERT_EQ(hero->GetFollowId(-1), c.nFollow);
        battle->ResetPlayback();
        CParseCatchAlone parse;
        BattleActionInfo a;
        Capture(a, 0);
        parse.Run(a, nullptr);
        // Four pulls: catcher then creature, creature then catcher, twice.
        std::vector<POINT> catcher, creature;
        for (const BattleCommandInfo& cmd : Of(38))
            (cmd.idFighter == kHeroId ? catcher : creature).push_back(cmd.posTarget);
        ASSERT_EQ(catcher.size(), 4u);
        ASSERT_EQ(creature.size(), 4u);
        const int nAside = c.nSign * nStep / 2;
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(creature[k].x - catcher[k].x, nAside) << k;
            EXPECT_EQ(creature[k].y - catcher[k].y, nAside) << k;
        }
    }
}

TEST_F(CaptureTest, APhantlingBroughtInOnlyForTheCaptureLeavesAfterIt) {
    // The hero's line-up Phantling 501 (type 7100) is not on the field: the
    // capture's entry 507 brings it in, and it leaves 300 ms after the end.
    g_objHero.AddBattlePhantling(LineUp(kHeroId, 1, 501, 7100));
    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, 7100,
                                 CRoleRecord().PutU32(0, 7).PutU32(4, 1));
    // Phantling 502 stood on the field already: it goes back to its place.
    CFighter* standing = Fighter(2, 502, 1, {160, 240});
    for (const OBJID id : {501u, 502u}) {
        battle->ResetPlayback();
        CParseCatchAlone parse;
        BattleActionInfo a;
        Aim(a, 3, 1, kHeroId, 4, 81).AddEntry(Entry(2, id, 507, 0));
        parse.Run(a, nullptr);
        CFighter* catcher = battle->GetFighter(2, id);
        ASSERT_NE(catcher, nullptr) << id;
        bool bGone = false;
        for (const BattleCommandInfo& c : Of(44))
            bGone = bGone || (c.idFighter == id && c.strName == "pet_disappear_tianshi");
        std::vector<int> removed;
        for (const BattleCommandInfo& c : Of(89))
            if (c.idFighter == id)
                removed.push_back(c.nDelay);
        EXPECT_EQ(bGone, id == 501) << id;
        EXPECT_EQ(removed, id == 501 ? std::vector<int>{300} : std::vector<int>{}) << id;
    }
    EXPECT_TRUE(battle->IsSummoned(501, 3));
    EXPECT_FALSE(battle->IsSummoned(502, 3));
    (void)standing;
    g_objHero.ClearPendingList();
}

TEST_F(CaptureTest, APhantlingCatcherTellsTheHeroItsCaptureCard) {
    // The demo's wild Phantling Wisp (item 1102) is the target; Phantling 502
    // catches it for the hero. With the battle's attribute record for the
    // catcher the hero gets the capture card naming the creature; the
    // cheering second look-up of the Phantling capture stays quiet.
    LoadShippedBattleData();
    wild->SetMonsterId(1102);
    Fighter(2, 502, 1, {160, 240})->SetOwnerId(kHeroId);
    const int pairs[] = {5, 40};
    for (const bool bAttr : {false, true}) {
        battle->ResetPlayback();
        if (bAttr)
            battle->UpdateFighterAttribs(502, 1, pairs, 0);
        BattleActionInfo a;
        Aim(a, 3, 1, kHeroId, 4, 81).AddEntry(Entry(2, 502, 507, 0));
        std::unique_ptr<CParseCatch> parse(CreateCatchParse(&a));
        ASSERT_NE(parse, nullptr);
        parse->Run(a, nullptr);
        std::vector<BattleCommandInfo> cards;
        for (const BattleCommandInfo& c : Of(96))
            if (c.bFlag)
                cards.push_back(c);
        if (!bAttr) {
            EXPECT_TRUE(cards.empty());
            continue;
        }
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(cards[0].nParam1, 30003);
        EXPECT_EQ(cards[0].nParam2, 502);
        EXPECT_EQ(cards[0].strName, "Wisp");
        EXPECT_EQ(cards[0].nDelay, 10);
    }
}

TEST_F(CaptureTest, AnEntryNamingAPlayerCatcherUsesThatPlayer) {
    // A teammate standing on the field catches for the hero: the battle
    // makes no Phantling of the teammate's id, and the teammate runs in.
    CFighter* mate = Fighter(1, 7, 1, {160, 240});
    BattleActionInfo a;
    Aim(a, 3, 1, kHeroId, 4, 81).AddEntry(Entry(1, 7, 507, 1));
    std::unique_ptr<CParseCatch> parse(CreateCatchParse(&a));
    ASSERT_NE(parse, nullptr);
    parse->Run(a, nullptr);
    EXPECT_EQ(battle->GetFighter(2, 7), nullptr);
    bool bRan = false;
    for (const BattleCommandInfo& c : Of(37))
        bRan = bRan || (c.idFighter == mate->GetID() && c.nFighterType == 1);
    EXPECT_TRUE(bRan);
}

} // namespace
