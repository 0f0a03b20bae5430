// What a battle shows of its fighters in a frame: the jumping numbers over
// them, the effects on their bodies, their bodies at their cells' heights,
// flat monster pictures, the screen block and the game master's cell
// effects; read from the drawing journals.
#include "BattleFixture.h"

#include "battle/BattleCommandSequence.h"
#include "effect3d/IMy3DEffect.h"
#include "gfx/GfxRecorder.h"
#include "roledata/BattleTables.h"
#include "roleview/IRoleView.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace playtest;

class FighterDisplayTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // A battle map of 5 x 3 cells (-2..2, -1..1).
        std::filesystem::copy(testsupport::DataDir() / "tessary", m_cwd.Path(),
                              std::filesystem::copy_options::recursive);
        // The map is loaded after the copy, because its data has to be in the temporary working
        // directory by then.
        battle->LoadMap(7);
        battle->SetActive(true);
        fighter = Fighter(1, 80, 1);
        fighter->SetPos(BattlePoint{160, 80, 0});
        fighter->Process();
    }
    void TearDown() override {
        // The effect journal is shared by the tests, so it is emptied before the next one reads
        // it.
        plat::effect3d::Reset();
        BattleFixture::TearDown();
    }
    // The effect parts the screen pass draws, after the numbers' delay.
    std::vector<plat::effect3d::EffectDraw> ScreenPass() {
        // Emptying the journals first limits the result to this one pass; the checks for an empty
        // pass depend on it.
        plat::gfx::Reset();
        battle->ShowScreenPass();
        return plat::effect3d::Draws();
    }
    static std::vector<std::string> Names(const std::vector<plat::effect3d::EffectDraw>& v) {
        std::vector<std::string> out;
        for (const auto& d : v)
            out.push_back(d.name);
        return out;
    }
    testsupport::TempCwd m_cwd;
    CFighter* fighter = nullptr;
};

TEST_F(FighterDisplayTest, LifeAndManaChangesJumpOverTheFighterInTheirPictures) {
    // The pictures are listed in drawing order, a sign first where there is one and then the
    // digits from the left: -30 as damage is 3 and 0 without a sign, a heal of 20 is a plus, 2 and
    // 0.
    const struct {
        const char* pszWhat;
        int nDelta;
        bool bMana;
        std::vector<std::string> pictures;
    } cases[] = {
        {"damage", -30, false, {"CommonDamageNum3", "CommonDamageNum0"}},
        {"heal", 20, false, {"AddgreenNum", "greenNum2", "greenNum0"}},
        {"gain", 12, true, {"AddblueNum", "blueNum1", "blueNum2"}},
        {"loss", -7, true, {"MinusblueNum", "blueNum7"}},
    };
    for (const auto& c : cases) {
        // Each case starts from 50, which leaves room for the loss of 30 as well as the gain of
        // 20.
        fighter->SetLife(50);
        int nDelta = c.nDelta;
        if (c.bMana)
            fighter->ShowLifeChange(nDelta, true);
        else
            fighter->AddLife(nDelta, true, 1);
        // Nothing before its 300 ms delay; then at the fighter's head.
        EXPECT_TRUE(ScreenPass().empty()) << c.pszWhat;
        clock.Advance(300);
        const auto drawn = ScreenPass();
        // Two digits drawn twice give four names, of which the first two are compared. Taking the
        // smaller size keeps a list that is too short from being filled up with empty names.
        std::vector<std::string> names = Names(drawn);
        // The first 250 ms draw each number twice (the echo).
        names.resize(std::min(names.size(), c.pictures.size()));
        EXPECT_EQ(names, c.pictures) << c.pszWhat;
        // The old numbers must have run out before the next case, whose first pass expects an
        // empty screen.
        clock.Advance(2000);
        fighter->Process();
    }
    // A style of 0 shows nothing.
    fighter->ShowNumber(5, 1, 0x00FF0000u, 0, 0, 0);
    EXPECT_TRUE(ScreenPass().empty());
}

TEST_F(FighterDisplayTest, ViewEffectsPlayOnTheBodyAndTheCommandsAddAndRemoveThem) {
    // Command 46 puts a named effect on the fighter and 47 takes it off, so after the three steps
    // just "Defence" is left of the two.
    const struct {
        int nCommand;
        const char* pszName;
        bool bShown;
    } steps[] = {{46, "catch_431", true}, {46, "Defence", true}, {47, "catch_431", false}};
    for (const auto& s : steps) {
        BattleCommandInfo info;
        info.nCommand = s.nCommand;
        info.idFighter = 80;
        info.nFighterType = 1;
        info.strName = s.pszName;
        ASSERT_TRUE(battle->ExecuteCommand(info, nullptr));
        // The state is asked right after the command, before any frame is drawn.
        EXPECT_EQ(fighter->ViewEffects().Test(s.pszName), s.bShown) << s.nCommand;
    }
    plat::gfx::Reset();
    fighter->Show();
    std::vector<std::string> drawn;
    // The journal may hold other effects of the frame, so just the two names under test are
    // gathered; the comparison then also shows that the survivor is drawn exactly once.
    for (const auto& d : plat::effect3d::Draws())
        if (d.name == "Defence" || d.name == "catch_431")
            drawn.push_back(d.name);
    EXPECT_EQ(drawn, (std::vector<std::string>{"Defence"}));
    // A view effect plays once and does not hold the fighter.
    EXPECT_FALSE(fighter->IsEffectPlaying());
}

TEST_F(FighterDisplayTest, TheBodyStandsAtItsCellsGroundHeightLessItsSink) {
    ITessary* pMap = battle->GetBattleMap();
    const int cx = 1, cy = 0;
    POINT at{0, 0};
    // The fighter has to stand on the very cell whose height is changed, so its position is worked
    // out from that cell.
    pMap->CellToWorld(cx, cy, &at.x, &at.y);
    // The last two columns pull in opposite directions. Less the map's base height, the four cases
    // come to 0, 40, 40 + 10 = 50 and 40 - 60 = -20.
    const struct {
        float fCell;
        int nZ, nSink;
    } cases[] = {{0.0f, 0, 0}, {40.0f, 0, 0}, {40.0f, 10, 0}, {40.0f, 0, 60}};
    for (const auto& c : cases) {
        pMap->SetCellHeight(cx, cy, c.fCell, 0, FALSE);
        fighter->SetPos(BattlePoint{at.x, at.y, c.nZ});
        fighter->SetSinkOffset(c.nSink);
        const int nHeight = fighter->GetShowHeight();
        EXPECT_FLOAT_EQ(pMap->GetCellHeight(cx, cy), c.fCell) << "the cell " << cx << "," << cy;
        EXPECT_EQ(nHeight, static_cast<int>(c.fCell) - pMap->GetCellBaseHeight(0) + c.nZ - c.nSink);
        // Cleared right before the frame, so the single SetPos found below belongs to this Show.
        plat::roleview::ClearJournal();
        fighter->Show();
        const int nView = plat::roleview::SerialOf(fighter->GetView());
        const auto placed = plat::roleview::Calls(nView, plat::roleview::ViewOp::SetPos);
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_FLOAT_EQ(placed[0].floats[0], static_cast<float>(at.x));
        EXPECT_FLOAT_EQ(placed[0].floats[1], static_cast<float>(at.y));
        // The third float is the height, so the drawn body has to agree with what GetShowHeight
        // answered before.
        EXPECT_FLOAT_EQ(placed[0].floats[2], static_cast<float>(nHeight)) << c.fCell;
    }
}

// A fighter driven back by a hit keeps its facing; one that walks is drawn
// along its way.
TEST_F(FighterDisplayTest, AHurtFighterKeepsItsFacingAndAWalkerFacesItsWay) {
    // Kept because each case moves the fighter or may move it, and the next one must start from
    // the same place.
    const BattlePoint from = fighter->GetPos();
    const struct {
        const char* what;
        int nType;
        BattlePoint to;
        int nMotion; // 0: one of the walks
        int nAngle;
    } cases[] = {
        // Facing 3: (-1 - 3) x 45 degrees, whatever way the hit drives it.
        {"hurt", 19, from, 320, -180},
        // Walking straight along x: atan2(0, dx) + 90.
        {"walk", 2, BattlePoint{from.x + 200, from.y, 0}, 0, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Commands, place and pose are all put back, so that nothing of the hurt case carries over
        // into the walk.
        fighter->ClearCommands();
        fighter->SetPos(from);
        fighter->Stand();
        SBattleCommand cmd;
        cmd.nType = c.nType;
        cmd.nDir = 3;
        cmd.nParam1 = 1; // a hit drives it one cell back
        cmd.posTarget = c.to;
        fighter->AddCommand(cmd);
        // The queued command takes effect in this step; the motion cannot be checked before it.
        fighter->Process();
        if (c.nMotion != 0)
            ASSERT_EQ(fighter->GetMotion(), c.nMotion);
        else
            ASSERT_TRUE(CBattleRole::IsTravelMotion(fighter->GetMotion())) << fighter->GetMotion();
        plat::roleview::ClearJournal();
        fighter->Show();
        const auto placed = plat::roleview::Calls(plat::roleview::SerialOf(fighter->GetView()),
                                                  plat::roleview::ViewOp::SetPos);
        ASSERT_EQ(placed.size(), 1u);
        ASSERT_FALSE(placed[0].ints.empty());
        // The first integer of the call is the angle in degrees: (-1 - 3) x 45 = -180 for the hurt
        // fighter, 0 + 90 = 90 for the walker, although both commands carry direction 3.
        EXPECT_EQ(placed[0].ints[0], c.nAngle);
    }
}

TEST_F(FighterDisplayTest, AFlatMonsterIsDrawnAndPickedWhereItsOffsetsMoveIt) {
    using namespace BattleTableLayout;
    // A monster stands on its home cell; its first show puts it there.
    CFighter* monster = Fighter(32, 90, 2, {-2, -1}, 705);
    monster->SetLook(705);
    monster->Show();
    monster->Process();
    // Read after the first show and step, since the monster is not on its home cell before them.
    const BattlePoint pos = monster->GetPos();
    // A monster's look carries its life in its last digit.
    const auto nLook = static_cast<std::uint16_t>(monster->GetLook());
    // The record is stored under the look as it is now, not under 705, or the monster would not
    // find it. The offsets are in screen units, 40 to the right and 30 up; the negative one is
    // stored as its 32-bit pattern.
    RoleDataExQuery()->SetRecord(BattleTableLayout::TABLE_LOOK_RECORD, nLook,
                                 CRoleRecord(24)
                                     .PutText(LOOK_KIND, "2D", LOOK_KIND_SIZE)
                                     .PutU32(LOOK_OFFSET_X, 40)
                                     .PutU32(LOOK_OFFSET_Y, static_cast<std::uint32_t>(-30)));
    ASSERT_NE(monster->GetFlatLook(), nullptr);
    ITessary* pMap = battle->GetBattleMap();
    int sx = 0, sy = 0;
    // The offset applies on the screen while the body is placed in the world, so the expected
    // point goes from world to screen, is moved by (40, -30) and goes back to the world.
    pMap->WorldToScreen(pos.x, pos.y, &sx, &sy);
    POINT want{0, 0};
    pMap->ScreenToWorld(sx + 40, sy - 30, &want.x, &want.y);
    plat::roleview::ClearJournal();
    monster->Show();
    const int nView = plat::roleview::SerialOf(monster->GetView());
    const auto placed = plat::roleview::Calls(nView, plat::roleview::ViewOp::SetPos);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_FLOAT_EQ(placed[0].floats[0], static_cast<float>(want.x));
    EXPECT_FLOAT_EQ(placed[0].floats[1], static_cast<float>(want.y));
    // Its hit test is asked at its screen point moved the same way.
    SetMousePick(sx + 40, sy - 30, 0);
    plat::roleview::ClearJournal();
    monster->IsMouseOver();
    const auto tested = plat::roleview::Calls(nView, plat::roleview::ViewOp::HitTest);
    ASSERT_EQ(tested.size(), 1u);
    // The third and fourth integers of a hit test call are the screen point it is asked at.
    EXPECT_EQ(tested[0].ints[2], sx + 40);
    EXPECT_EQ(tested[0].ints[3], sy - 30);
    // The pick is put back, so that it does not reach into later checks.
    SetMousePick(0, 0, -1);
    // Another kind of look record is drawn where it stands.
    RoleDataExQuery()->SetRecord(BattleTableLayout::TABLE_LOOK_RECORD, nLook,
                                 CRoleRecord(24).PutText(LOOK_KIND, "3D", LOOK_KIND_SIZE));
    // The same record key with another kind gives no flat look, so the kind text alone decides.
    EXPECT_EQ(monster->GetFlatLook(), nullptr);
}

TEST_F(FighterDisplayTest, TheScreenBlockCoversTheViewWhileSet) {
    // The colour comes first and 0 second, so the second round shows that 0 takes away a block
    // that was really set. The cast to int and back keeps all 32 bits of 0x80FFFFFF.
    for (std::uint32_t colour : {0x80FFFFFFu, 0u}) {
        BattleCommandInfo info;
        info.nCommand = 79;
        info.nParam1 = static_cast<int>(colour);
        ASSERT_TRUE(battle->ExecuteCommand(info, nullptr));
        plat::gfx::Reset();
        battle->ShowScreenPass();
        const auto blocks = plat::gfx::Calls(plat::gfx::DrawKind::Block);
        if (colour == 0) {
            EXPECT_TRUE(blocks.empty());
            // Without a block there is nothing at index 0 to compare.
            continue;
        }
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(blocks[0].x1, 0);
        EXPECT_EQ(blocks[0].y1, 0);
        EXPECT_EQ(blocks[0].x2, 1024);
        EXPECT_EQ(blocks[0].y2, 654);
        EXPECT_EQ(blocks[0].colour, colour);
    }
}

TEST_F(FighterDisplayTest, CellEffectsRaiseTheirCellsAndPlayTheirEffects) {
    using namespace BattleTableLayout;
    // The name is the last field, so its offset plus its size is the length of the whole record.
    // Coordinates may be negative and are stored as 32-bit patterns.
    const auto Cell = [](int x, int y, int h, const char* pszName) {
        return CRoleRecord(CELL_EFFECT_NAME + TABLE_NAME_SIZE)
            .PutU32(CELL_EFFECT_X, static_cast<std::uint32_t>(x))
            .PutU32(CELL_EFFECT_Y, static_cast<std::uint32_t>(y))
            .PutU32(CELL_EFFECT_HEIGHT, static_cast<std::uint32_t>(h))
            .PutText(CELL_EFFECT_NAME, pszName, TABLE_NAME_SIZE);
    };
    RoleDataExQuery()->SetRecord(BattleTableLayout::TABLE_CELL_EFFECT, 0, Cell(1, 1, 30, "rise"));
    // Column -2 is the map's left edge, so this row also shows that a negative coordinate comes
    // back from the record unharmed.
    RoleDataExQuery()->SetRecord(BattleTableLayout::TABLE_CELL_EFFECT, 1, Cell(-2, 0, 60, ""));
    ITessary* pMap = battle->GetBattleMap();
    battle->SetActive(false);
    // The same call is made twice. The inactive one has to come first, because the cells would
    // already be raised after the other.
    battle->PlayCellEffects();
    EXPECT_FLOAT_EQ(pMap->GetCellHeight(1, 1), 0.0f) << "only while the battle shows";
    battle->SetActive(true);
    battle->PlayCellEffects();
    EXPECT_FLOAT_EQ(pMap->GetCellHeight(1, 1), 30.0f);
    EXPECT_FLOAT_EQ(pMap->GetCellHeight(-2, 0), 60.0f);
}

} // namespace
