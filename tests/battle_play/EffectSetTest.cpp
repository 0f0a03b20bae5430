// Effect sets and effect chains, and the skill parses that play them.
#include "BattleFixture.h"
#include "PlayTestSupport.h"

#include "battle/BattleCommandSequence.h"
#include "battle/parse/EffectSet.h"
#include "battle/parse/ParseActions.h"
#include "battle/parse/ParseSkill.h"
#include "roledata/RoleData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace playtest;
using namespace EffectSetLayout;

constexpr int kFlash = static_cast<int>(0x80ffffffu);

// (command, delay, first parameter, name) of a built command.
using BuiltCmd = std::tuple<int, int, int, std::string>;

class EffectSetTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        actor = Fighter(1, kHeroId, 1, {0, 240});
        target = Fighter(4, 81, 2, {0, -240});
        other = Fighter(4, 82, 2, {80, -240});
    }
    static void Set(int id, std::vector<std::pair<std::size_t, int>> fields,
                    const char* pszView = "") {
        CRoleRecord r;
        r.PutU32(VIEW_NAME + NAME_SIZE - 4, 0);
        for (const auto& f : fields)
            r.PutU32(f.first, static_cast<std::uint32_t>(f.second));
        r.PutText(VIEW_NAME, pszView, NAME_SIZE);
        RoleDataExQuery()->SetRecord(TABLE_SET, static_cast<std::uint32_t>(id), r);
    }
    struct Stage {
        const char* pszName;
        int nDuration, nFlight, nSpeed, idSet;
    };
    // A chain record whose count says nCount stages and that holds `stages`.
    static void Chain(int id, int nCount, const std::vector<Stage>& stages) {
        CRoleRecord r;
        r.PutU32(CHAIN_COUNT, static_cast<std::uint32_t>(nCount));
        for (std::size_t k = 0; k < stages.size(); ++k) {
            const std::size_t at = CHAIN_FIRST + k * STAGE_SIZE;
            r.PutText(at + STAGE_NAME, stages[k].pszName, NAME_SIZE);
            r.PutU32(at + STAGE_DURATION, static_cast<std::uint32_t>(stages[k].nDuration));
            r.PutU32(at + STAGE_FLIGHT, static_cast<std::uint32_t>(stages[k].nFlight));
            r.PutU32(at + STAGE_SPEED, static_cast<std::uint32_t>(stages[k].nSpeed));
            r.PutU32(at + STAGE_SET, static_cast<std::uint32_t>(stages[k].idSet));
        }
        RoleDataExQuery()->SetRecord(TABLE_CHAIN, static_cast<std::uint32_t>(id), r);
    }
    // The level 1 record of a magic of type 1205 with these fields.
    static void Magic(std::uint32_t idMagic,
                      std::initializer_list<std::pair<std::size_t, std::uint32_t>> fields) {
        CRoleRecord m;
        m.PutU32(MagicLayout::SIZE - 4, 0).PutU32(MagicLayout::TYPE, 1205);
        for (const auto& [at, value] : fields)
            m.PutU32(at, value);
        RoleDataQuery()->SetRecord(ParseLayout::TABLE_MAGIC, RoleKey(idMagic, 1), m);
    }
    // A magic with the approach, cast and hit sets 21 to 23 and chain 31 at
    // a hit delay of 300, and the hit and chain flags given.
    static void SetsMagic(std::uint32_t idMagic, std::uint32_t nHitFlag, std::uint32_t nChainFlag) {
        Magic(idMagic, {{MagicLayout::APPROACH_FLAG, 1},
                        {MagicLayout::CAST_FLAG, 1},
                        {MagicLayout::HIT_FLAG, nHitFlag},
                        {MagicLayout::HIT_DELAY, 300},
                        {MagicLayout::APPROACH_EFFECT_SET, 21},
                        {MagicLayout::CAST_EFFECT_SET, 22},
                        {MagicLayout::HIT_EFFECT_SET, 23},
                        {MagicLayout::CHAIN_RECORD, 31},
                        {MagicLayout::CHAIN_FLAG, nChainFlag}});
    }
    static std::vector<BuiltCmd> Cmds(const CBattleCommandSequence& s) {
        std::vector<BuiltCmd> v;
        for (const BattleCommandInfo& c : s.m_setBattleCommandInfo)
            v.emplace_back(c.nCommand, c.nDelay, c.nParam1, c.strName);
        return v;
    }
    CFighter* actor = nullptr;
    CFighter* target = nullptr;
    CFighter* other = nullptr;
};

TEST_F(EffectSetTest, AnEffectSetShakesFlashesAndChangesTheViewByItsRecord) {
    Set(1, {{SHAKE_DELAY, 30}, {SHAKE_DIR, 2}, {SHAKE_AMPLITUDE, 6}});
    Set(2, {{FLASH_DELAY, 40}, {FLASH_DURATION, 150}});
    Set(3, {{VIEW_FIRST, 5}, {VIEW_SECOND, 9}, {VIEW_DELAY, 20}, {VIEW_DURATION, 400}}, "glow");
    Set(4, {{VIEW_FIRST, 5}, {VIEW_DURATION, 400}}); // no view name: no view change
    Set(5, {{SHAKE_DIR, 2}, {FLASH_DELAY, 40}});     // nothing to play
    const struct {
        int idSet;
        CFighter* pFighter;
        std::vector<BuiltCmd> expected;
    } rows[] = {
        {1, target, {BuiltCmd{9, 130, 6, ""}}},
        {2, target, {BuiltCmd{79, 140, kFlash, ""}, BuiltCmd{79, 290, 0, ""}}},
        {3, target, {BuiltCmd{80, 120, 5, "glow"}, BuiltCmd{80, 520, 0, ""}}},
        {4, target, {}},
        {5, target, {}},
        {0, target, {}},
        {99, target, {}}, // no record
        {1, nullptr, {}},
    };
    for (const auto& row : rows) {
        CBattleCommandSequence s;
        PlayEffectSet(&s, row.pFighter, row.idSet, 100);
        EXPECT_EQ(Cmds(s), row.expected) << "set " << row.idSet;
    }
    CBattleCommandSequence s;
    PlayEffectSet(&s, target, 1, 0);
    ASSERT_EQ(s.m_setBattleCommandInfo.size(), 1u);
    EXPECT_EQ(s.m_setBattleCommandInfo[0].nDir, 2);
    EXPECT_EQ(s.m_setBattleCommandInfo[0].idFighter, 81u);
}

// Without a sequence of the caller's the set plays on the default stream:
// the flash comes on at its delay and goes off after its duration.
TEST_F(EffectSetTest, ASetWithoutASequencePlaysOnItsOwnOnTheBattleSteps) {
    Set(2, {{FLASH_DELAY, 40}, {FLASH_DURATION, 150}});
    PlayEffectSet(nullptr, target, 2, 100);
    ASSERT_EQ(Of(79).size(), 2u);
    std::vector<std::pair<int, std::uintptr_t>> changes;
    auto block = [&] { return reinterpret_cast<std::uintptr_t>(battle->GetScreenBlock()); };
    std::uintptr_t last = block();
    for (int t = 0; t <= 400; t += 10) {
        battle->Process();
        if (block() != last) {
            last = block();
            changes.emplace_back(t, last);
        }
        clock.Advance(10);
    }
    const std::vector<std::pair<int, std::uintptr_t>> expected = {{140, 0x80ffffffu}, {290, 0}};
    EXPECT_EQ(changes, expected);
}

TEST_F(EffectSetTest, AChainFliesEachStageToEveryHitFighterAndPlaysItsSetOnTheTarget) {
    Set(7, {{SHAKE_AMPLITUDE, 4}});
    Chain(11, 2, {{"bolt_a", 200, 3, 40, 0}, {"bolt_b", 100, 4, 50, 7}});
    Chain(12, 1000, {{"bolt_a", 200, 3, 40, 0}}); // counts more stages than it holds
    Chain(13, -2, {{"bolt_a", 200, 3, 40, 0}});
    const int nTravel = battle->GetTravelTime(actor, target);
    BattleActionInfo withHits;
    withHits.AddEntry(Entry(4, 82, 22, -5));
    withHits.AddEntry(Entry(4, 81, 50, 1, 300001));
    withHits.AddEntry(Entry(4, 82, 22, -5)); // one fighter is hit once
    BattleActionInfo bare;
    bare.AddEntry(Entry(1, kHeroId, 106, 1));
    // (command, delay, flight kind or 0, name) and the fighter it flies to.
    using Hit = std::pair<BuiltCmd, OBJID>;
    const std::vector<Hit> twoStages = {
        {BuiltCmd{44, 500, 0, "bolt_a"}, 0},     {BuiltCmd{45, 700, 0, "bolt_a"}, 0},
        {BuiltCmd{50, 700, 3, "bolt_a"}, 81},    {BuiltCmd{50, 700, 3, "bolt_a"}, 82},
        {BuiltCmd{44, 1000, 0, "bolt_b"}, 0},    {BuiltCmd{45, 1100, 0, "bolt_b"}, 0},
        {BuiltCmd{50, 1100, 4, "bolt_b"}, 81},   {BuiltCmd{50, 1100, 4, "bolt_b"}, 82},
        {BuiltCmd{9, nTravel + 1400, 4, ""}, 0},
    };
    const struct {
        const BattleActionInfo* pAction;
        int idChain;
        std::vector<Hit> expected;
    } rows[] = {
        {&withHits, 11, twoStages},
        {&bare,
         12,
         {{BuiltCmd{44, 500, 0, "bolt_a"}, 0},
          {BuiltCmd{45, 700, 0, "bolt_a"}, 0},
          {BuiltCmd{50, 700, 3, "bolt_a"}, 81}}},
        {&bare, 13, {}},
        {&bare, 99, {}},
        {nullptr, 11, {}},
    };
    for (const auto& row : rows) {
        CBattleCommandSequence s;
        AddHitEffectChain(row.pAction, &s, actor, target, row.idChain, 500);
        std::vector<Hit> got;
        for (const BattleCommandInfo& c : s.m_setBattleCommandInfo) {
            const bool bFlight = c.nCommand == 50;
            got.push_back({BuiltCmd{c.nCommand, c.nDelay,
                                    bFlight           ? c.nParam1
                                    : c.nCommand == 9 ? c.nParam1
                                                      : 0,
                                    c.strName},
                           bFlight ? c.idTarget : 0});
            EXPECT_EQ(c.idFighter, c.nCommand == 9 ? 81u : kHeroId);
            if (c.nCommand == 44) {
                EXPECT_NE(c.nParam2, 0) << "the stage's effect stays until removed";
            }
            if (bFlight) {
                EXPECT_EQ(c.nParam2, c.strName == "bolt_a" ? 40 : 50) << "its speed";
            }
        }
        EXPECT_EQ(got, row.expected) << "chain " << row.idChain;
    }
    CBattleCommandSequence s;
    AddHitEffectChain(&withHits, &s, actor, nullptr, 11, 0);
    EXPECT_TRUE(s.m_setBattleCommandInfo.empty()) << "no target, no chain";
}

// A status magic plays its sets on the actor, its chain before the hits, and
// the hit's set and the status's follow-up set on each fighter it reaches;
// with its chain flag the hits wait for the chain's first stage and flight.
TEST_F(EffectSetTest, AStatusMagicPlaysItsSetsAndChainBeforeItsHits) {
    Set(21, {{SHAKE_AMPLITUDE, 1}});
    Set(22, {{SHAKE_AMPLITUDE, 2}});
    Set(23, {{SHAKE_AMPLITUDE, 3}});
    Set(24, {{SHAKE_AMPLITUDE, 4}});
    Chain(31, 1, {{"bolt_a", 200, 3, 40, 0}});
    CRoleRecord status;
    status.PutU32(ActionLayout::STATUS_FOLLOW_UP, 24);
    RoleDataQuery()->SetRecord(ActionLayout::TABLE_STATUS, 30005001, status);
    for (const int nChainFlag : {0, 1}) {
        battle->ResetPlayback();
        SetsMagic(300007, 1, static_cast<std::uint32_t>(nChainFlag));
        BattleActionInfo a;
        HeroMagic(a, 300007, 81, 4);
        a.AddEntry(Entry(4, 81, 50, 1, 30005001));
        RunSkill(a);
        const int w = 300 + (nChainFlag != 0 ? 200 + battle->GetTravelTime(actor, target) : 0);
        std::vector<std::tuple<int, OBJID, int>> shakes; // amplitude, fighter, delay
        for (const BattleCommandInfo& c : Of(9))
            shakes.emplace_back(c.nParam1, c.idFighter, c.nDelay);
        const std::vector<std::tuple<int, OBJID, int>> expected = {
            {1, kHeroId, 0}, {2, kHeroId, 0}, {3, 81, w}, {4, 81, w}};
        EXPECT_EQ(shakes, expected) << "chain flag " << nChainFlag;
        const std::vector<BattleCommandInfo> flights = Of(50);
        ASSERT_EQ(flights.size(), 1u);
        EXPECT_EQ(flights[0].strName, "bolt_a");
        EXPECT_EQ(flights[0].nDelay, 300 + 200) << "the chain starts at the base hit delay";
    }
}

// A normal magic plays its approach and cast sets on the target, its chain
// with the cast, and its hit set on each fighter it hurts, at the hit delay
// that waits for the chain.
TEST_F(EffectSetTest, ANormalMagicPlaysItsSetsOnTheTargetAndWaitsForItsChain) {
    Set(21, {{SHAKE_AMPLITUDE, 1}});
    Set(22, {{SHAKE_AMPLITUDE, 2}});
    Set(23, {{SHAKE_AMPLITUDE, 3}});
    Chain(31, 1, {{"bolt_a", 200, 3, 40, 0}});
    SetsMagic(126, 0, 1);
    BattleActionInfo a;
    HeroMagic(a, 126, 81, 4);
    a.AddEntry(Entry(4, 81, 22, -10));
    a.AddEntry(Entry(4, 82, 22, -10));
    std::unique_ptr<CParseSkill> p(CreateSkillParse(&a));
    ASSERT_NE(p, nullptr);
    EXPECT_STREQ(p->GetClassName(), "CParseSkillNormal");
    p->m_pStream = battle->GetStreamManager()->GetDefaultStream();
    p->Run(a, p->m_pStream);
    const int D = 300 + 200 + battle->GetTravelTime(actor, target);
    std::vector<std::tuple<int, OBJID, int>> shakes; // amplitude, fighter, delay
    for (const BattleCommandInfo& c : Of(9))
        shakes.emplace_back(c.nParam1, c.idFighter, c.nDelay);
    const std::vector<std::tuple<int, OBJID, int>> expected = {
        {1, 81, 0}, {2, 81, 0}, {3, 81, D}, {3, 82, D}};
    EXPECT_EQ(shakes, expected);
    EXPECT_EQ(Of(50).size(), 2u) << "the chain's stage flies to both hurt fighters";
}

// The combo plays the hit's set on every hit fighter, and once more with the
// first blow of a fighter that takes blows.
TEST_F(EffectSetTest, AComboPlaysTheHitSetOnceMoreWithTheFirstBlow) {
    Set(23, {{SHAKE_AMPLITUDE, 3}});
    Magic(501003, {{MagicLayout::HIT_DELAY, 100},
                   {MagicLayout::HIT_COUNT, 2},
                   {MagicLayout::HIT_INTERVAL, 150},
                   {MagicLayout::HIT_EFFECT_SET, 23}});
    for (const bool bPowered : {false, true}) {
        battle->ResetPlayback();
        BattleActionInfo a;
        HeroMagic(a, 501003, 81, 4);
        // A fighter that shows its fighting power takes no blows.
        a.AddEntry(bPowered ? Entry(4, 81, 520) : Entry(4, 81, 22, -40));
        RunSkill(a);
        int nSets = 0;
        for (const BattleCommandInfo& c : Of(9))
            if (c.idFighter == 81u && c.nParam1 == 3) {
                EXPECT_EQ(c.nDelay, 100);
                ++nSets;
            }
        EXPECT_EQ(nSets, bPowered ? 1 : 2) << "powered " << bPowered;
    }
}

// The status magic's end waits its own hit delay, not the flight of its
// chain, and only when the magic asks for an end wait.
TEST_F(EffectSetTest, TheStatusMagicsEndWaitsItsBaseHitDelay) {
    Chain(31, 1, {{"bolt_a", 200, 3, 40, 0}});
    const struct {
        int nEndWait;
        std::vector<int> waits;
    } cases[] = {{1, {300}}, {0, {}}};
    for (const auto& c : cases) {
        battle->ResetPlayback();
        Magic(300007, {{MagicLayout::CAST_FLAG, 1},
                       {MagicLayout::HIT_FLAG, 1},
                       {MagicLayout::HIT_DELAY, 300},
                       {MagicLayout::CHAIN_RECORD, 31},
                       {MagicLayout::CHAIN_FLAG, 1},
                       {MagicLayout::END_WAIT, static_cast<std::uint32_t>(c.nEndWait)}});
        BattleActionInfo a;
        HeroMagic(a, 300007, 81, 4);
        a.AddEntry(Entry(4, 81, 50, 1, 30005001));
        RunSkill(a);
        std::vector<int> waits;
        for (const BattleCommandInfo& w : Of(32))
            if (w.idFighter == kHeroId)
                waits.push_back(w.nDelay);
        EXPECT_EQ(waits, c.waits) << c.nEndWait;
    }
}

} // namespace
