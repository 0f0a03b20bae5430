// The map light of the in-game frame: the cycle's colour through its six
// rows, the game master's colour under the test modes, the clock's timed
// sounds once each, and the sounds muted while another program is in front.
#include "shell/MapLight.h"
#include "battle/Battle.h"
#include "battle/BattleClockWarp.h"
#include "battle/BattleMapSource.h"
#include "feature/GameClock.h"
#include "gamemap/IGamemap.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "roledata/BattleTables.h"
#include "roledata/RoleData.h"
#include "shell/GameHooks.h"
#include "shell/MainDlg.h"
#include "sound/Sound.h"
#include "support/TestSupport.h"
#include "tessary/ITessary.h"
#include "trace/Journal.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMap = 1207;
constexpr std::uint32_t kDay = 0x00FFFFFF;
constexpr std::uint32_t kDusk = 0x00FF8000;
constexpr std::uint32_t kNight = 0x00000040;
constexpr std::uint32_t kDawn = 0x00808080;

TEST(MapLightColour, TheSixRowsInTheirOrder) {
    const SMapLightColours colours{kNight, kDawn, kDay, kDusk};
    constexpr std::uint32_t base = 4000000000u; // the program clock wraps in the night
    constexpr std::uint32_t n = base + 600000;
    const struct {
        std::uint32_t end; // the night's end
        std::uint32_t t;
        std::uint32_t colour;
        bool steady;
    } cases[] = {
        {n + 600000, n - 1, 0xFFFFFFFF, true},
        {n + 600000, n + 45000, 0xFFFFBF7F, false}, // halfway day to dusk
        {n + 600000, n + 90000, 0xFFFF8000, false},
        {n + 600000, n + 135000, 0xFF7F4020, false}, // halfway dusk to night
        {n + 600000, n + 180000, 0xFF000040, true},
        {n + 600000, n + 600000, 0xFF000040, false}, // night to dawn begins
        {n + 600000, n + 645000, 0xFF404060, false},
        {n + 600000, n + 735000, 0xFFBFBFBF, false}, // halfway dawn to day
        {n + 600000, n + 780000, 0xFFFFFFFF, true},
        // A night shorter than three minutes: the dusk rows come first.
        {n + 100000, n + 165000, 0xFF2A1535, false},
        {n + 100000, n + 185000, 0xFF78787C, false},
    };
    for (const auto& c : cases) {
        bool steady = !c.steady;
        EXPECT_EQ(MapLightColour(colours, base, n, c.end, c.t, steady), c.colour)
            << "t = N + " << static_cast<int>(c.t - n);
        EXPECT_EQ(steady, c.steady) << "t = N + " << static_cast<int>(c.t - n);
    }
}

class MapLight : public ::testing::Test {
protected:
    MapLight() { InstallGameHooks(); }
    ~MapLight() override {
        dlg.reset();
        g_objHero.Reset();
        g_objHero.GetGameClock().Reset();
        RoleDataQuery()->Clear();
        plat::sound::Reset();
        YvGuiMgrQuery()->Reset();
        RemoveGameHooks();
    }
    void SetUp() override {
        g_objHero.Reset();
        g_objHero.GetGameClock().Reset();
        plat::sound::Reset();
        QueryDefaultGamemap()->SetMapId(kMap);
        QueryDefaultGamemap()->SetAmbientColor(0xFF123456);
        dlg = std::make_unique<COrlentDlg>();
        ASSERT_TRUE(dlg->Create(nullptr));
        // What the start-up asked of the sound manager is not these tests'.
        plat::sound::Reset();
    }
    void PutRecord(bool bCycle) {
        CRoleRecord rec;
        rec.PutU32(MapLightLayout::CYCLE, bCycle ? 1 : 0)
            .PutText(MapLightLayout::DUSK_SOUND, "sound/dusk.wav", MapLightLayout::SOUND_SIZE)
            .PutText(MapLightLayout::CLOCK_SOUND, "sound/clock.wav", MapLightLayout::SOUND_SIZE)
            .PutU32(MapLightLayout::NIGHT, kNight)
            .PutU32(MapLightLayout::DAWN, kDawn)
            .PutU32(MapLightLayout::DAY, kDay)
            .PutU32(MapLightLayout::DUSK, kDusk);
        RoleDataQuery()->SetRecord(ROLETABLE_MAP_LIGHT, kMap, rec);
    }
    // The clock as message 2063 leaves it: nightfall and the night's end in
    // seconds from now, nothing elapsed.
    void SetClock(std::uint16_t toNight, std::uint16_t toDawn) {
        const std::uint8_t calendar[4] = {1, 2, 3, 4};
        g_objHero.GetGameClock().Set(calendar, toNight, toDawn, 0, timeGetTime());
    }
    std::uint32_t Ambient() { return QueryDefaultGamemap()->GetAmbientColor(); }
    std::size_t Played(const char* file) { return plat::sound::Calls(file).size(); }

    testsupport::TempCwd cwd;
    testsupport::ManualClock clock{500000};
    plat::ScopedRecording recording{true};
    std::unique_ptr<COrlentDlg> dlg;
};

TEST_F(MapLight, TheTestModesComeAfterTheGameMastersColour) {
    PutRecord(true);
    dlg->SetLightOverride(true, 0x00336699);
    dlg->UpdateMapLight();
    EXPECT_EQ(Ambient(), 0xFF336699u);
    const struct {
        int mode;
        std::uint32_t colour;
    } modes[] = {{1, 0xFFFFFFFF}, {2, 0xFF9999FF}};
    for (const auto& m : modes) {
        dlg->CycleLightMode();
        ASSERT_EQ(dlg->GetLightMode(), m.mode);
        dlg->UpdateMapLight();
        EXPECT_EQ(Ambient(), m.colour);
    }
    // Back at the cycle: the clock blends again.
    g_objHero.GetGameClock().SetReblend(false);
    dlg->CycleLightMode();
    EXPECT_EQ(dlg->GetLightMode(), 0);
    EXPECT_TRUE(g_objHero.GetGameClock().IsReblendDue());
    // Without a light record the cycle gives nothing.
    RoleDataQuery()->Clear();
    dlg->SetLightOverride(false, 0);
    dlg->UpdateMapLight();
    EXPECT_EQ(dlg->GetMapColour(), 0u);
}

// The game master's light commands, typed as chat lines.
TEST_F(MapLight, TheGameMastersLinesSetTheColourAndStepTheModes) {
    PutRecord(true);
    g_objHero.SetName("[QX]Keeper");
    const struct {
        const char* line;
        bool bCommand;
        bool bOverride;
        std::uint32_t dwOverride;
        int nMode;
    } cases[] = {
        {"/SetLightColor 336699", true, true, 0xFF336699, 0},
        {"/setlightcolor ff00ff00", true, true, 0xFF00FF00, 0}, // alpha always 0xFF
        {"/SetLightColor", true, false, 0xFF00FF00, 0},         // cleared, colour kept
        {"/Alternating", true, false, 0xFF00FF00, 1},
        {"/ALTERNATING", true, false, 0xFF00FF00, 2},
        {"/Alternating", true, false, 0xFF00FF00, 0},
        {"SetLightColor 123", false, false, 0xFF00FF00, 0}, // no slash: talk
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(dlg->m_dlgGameInterface.m_CDlgChatInput.ParseSlashCommand(c.line), c.bCommand);
        EXPECT_EQ(dlg->m_bLightOverride, c.bOverride);
        EXPECT_EQ(dlg->m_dwLightOverride, c.dwOverride);
        EXPECT_EQ(dlg->GetLightMode(), c.nMode);
    }
    // Clearing the colour blends the cycle again.
    g_objHero.GetGameClock().SetReblend(false);
    ASSERT_TRUE(dlg->m_dlgGameInterface.m_CDlgChatInput.ParseSlashCommand("/SetLightColor"));
    EXPECT_TRUE(g_objHero.GetGameClock().IsReblendDue());
    // Another player's line is no command.
    g_objHero.SetName("Keeper");
    EXPECT_FALSE(dlg->m_dlgGameInterface.m_CDlgChatInput.ParseSlashCommand("/Alternating"));
    EXPECT_EQ(dlg->GetLightMode(), 0);
}

// The fighter-cell switch works only while a battle is shown.
TEST_F(MapLight, TheGameMastersFighterCellSwitchNeedsABattle) {
    g_objHero.SetName("[QX]Keeper");
    CBattle* pBattle = QueryDefaultBattle();
    pBattle->SetActive(false);
    EXPECT_TRUE(dlg->m_dlgGameInterface.m_CDlgChatInput.ParseSlashCommand("/FighterCellShow 1"));
    EXPECT_FALSE(IsFighterCellShown());
    pBattle->SetActive(true);
    EXPECT_TRUE(dlg->m_dlgGameInterface.m_CDlgChatInput.ParseSlashCommand("/fightercellshow 2"));
    EXPECT_TRUE(IsFighterCellShown());
    EXPECT_TRUE(dlg->m_dlgGameInterface.m_CDlgChatInput.ParseSlashCommand("/FighterCellShow"));
    EXPECT_TRUE(IsFighterCellShown()) << "without its number the switch stays";
    EXPECT_TRUE(dlg->m_dlgGameInterface.m_CDlgChatInput.ParseSlashCommand("/FighterCellShow 0"));
    EXPECT_FALSE(IsFighterCellShown());
    pBattle->SetActive(false);
}

// The game master's cell effects raise the battle field's cells while a
// battle is shown.
TEST_F(MapLight, TheGameMastersCellEffectsRaiseTheBattleFieldsCells) {
    using namespace BattleTableLayout;
    g_objHero.SetName("[QX]Keeper");
    RoleDataExQuery()->SetRecord(BattleTableLayout::TABLE_CELL_EFFECT, 0,
                                 CRoleRecord(CELL_EFFECT_NAME + TABLE_NAME_SIZE)
                                     .PutU32(CELL_EFFECT_X, 2)
                                     .PutU32(CELL_EFFECT_Y, 1)
                                     .PutU32(CELL_EFFECT_HEIGHT, 25)
                                     .PutText(CELL_EFFECT_NAME, "rise", TABLE_NAME_SIZE));
    // A battle map of 5 x 3 cells (-2..2, -1..1) in the working folder.
    std::filesystem::copy(testsupport::DataDir() / "tessary", cwd.Path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    // A battle made with its battle map.
    SetBattleMapFactory(&CreateNewTessary);
    if (CBattle* pOld = PeekDefaultBattle(); pOld != nullptr && pOld->GetBattleMap() == nullptr)
        pOld->Release();
    CBattle* pBattle = QueryDefaultBattle();
    pBattle->LoadMap(7);
    ITessary* pMap = pBattle->GetBattleMap();
    SetBattleMapFactory(nullptr);
    ASSERT_NE(pMap, nullptr);
    pMap->SetCellHeight(2, 1, 0.0f, 0, FALSE);
    for (const bool bActive : {false, true}) {
        pBattle->SetActive(bActive);
        EXPECT_TRUE(dlg->m_dlgGameInterface.m_CDlgChatInput.ParseSlashCommand("/CellEffect"));
        EXPECT_FLOAT_EQ(pMap->GetCellHeight(2, 1), bActive ? 25.0f : 0.0f);
    }
    pMap->SetCellHeight(2, 1, 0.0f, 0, FALSE);
    pBattle->SetActive(false);
    RoleDataExQuery()->Clear();
}

// While a battle is shown the light goes to the battle field: the shipped
// demo battle map's light (a dim day) darkens it and lights its two
// torches (the shipped torch line); the plain white light of the test mode
// puts them out. The world map keeps its own light meanwhile.
TEST_F(MapLight, TheLightReachesTheBattleFieldShownAndLightsItsTorches) {
    ASSERT_GT(LoadRoleDataFile((testsupport::RepoDir() / "data" / "roledata.txt").string()), 0);
    std::filesystem::copy(testsupport::RepoDir() / "data" / "demo" / "run", cwd.Path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    SetBattleMapFactory(&CreateNewTessary);
    if (CBattle* pOld = PeekDefaultBattle(); pOld != nullptr && pOld->GetBattleMap() == nullptr)
        pOld->Release();
    CBattle* pBattle = QueryDefaultBattle();
    SetBattleMapFactory(nullptr);
    ITessary* pMap = pBattle->GetBattleMap();
    ASSERT_NE(pMap, nullptr);
    struct Daylight {
        CBattle* pBattle;
        ~Daylight() {
            pBattle->SetActive(false);
            pBattle->ReleaseTorches();
            if (ITessary* p = pBattle->GetBattleMap())
                p->SetColor(0xFFFFFFFF);
        }
    } daylight{pBattle};
    pBattle->LoadMap(9001);
    pBattle->SetActive(true);

    g_objHero.GetGameClock().SetReblend(true);
    dlg->UpdateMapLight();
    EXPECT_EQ(pMap->GetColor(), 0xFF9090A8u) << "the shipped day of map 9001";
    EXPECT_EQ(Ambient(), 0xFF123456u) << "the world map keeps its light";
    pBattle->Process();
    EXPECT_NE(pBattle->GetTorch(0), nullptr);
    EXPECT_NE(pBattle->GetTorch(1), nullptr);

    dlg->CycleLightMode();
    dlg->UpdateMapLight();
    EXPECT_EQ(pMap->GetColor(), 0xFFFFFFFFu);
    pBattle->Process();
    EXPECT_EQ(pBattle->GetTorch(0), nullptr);
    EXPECT_EQ(pBattle->GetTorch(1), nullptr);
}

TEST_F(MapLight, TheCycleBlendsUntilASteadyPhase) {
    PutRecord(true);
    SetClock(600, 1200);
    clock.Advance(600000 + 45000);
    dlg->UpdateMapLight();
    EXPECT_EQ(Ambient(), 0xFFFFBF7Fu);
    EXPECT_TRUE(g_objHero.GetGameClock().IsReblendDue());
    clock.Advance(135000); // N + 180000: night, and the blending stops
    dlg->UpdateMapLight();
    EXPECT_EQ(Ambient(), 0xFF000040u);
    EXPECT_FALSE(g_objHero.GetGameClock().IsReblendDue());
    QueryDefaultGamemap()->SetAmbientColor(0xFF123456);
    dlg->UpdateMapLight();
    EXPECT_EQ(Ambient(), 0xFF123456u);

    // A map without the cycle keeps its own light.
    PutRecord(false);
    g_objHero.GetGameClock().SetReblend(true);
    dlg->UpdateMapLight();
    EXPECT_EQ(Ambient(), 0xFF123456u);
}

// The demo's square (map 1001) under the demo server's clock (nightfall in
// an hour, the night two hours long): its shipped line turns it to night.
TEST_F(MapLight, TheSquareTurnsToItsShippedNightUnderTheServersClock) {
    ASSERT_GT(LoadRoleDataFile((testsupport::RepoDir() / "data" / "roledata.txt").string()), 0);
    QueryDefaultGamemap()->SetMapId(1001);
    const CRoleRecord* pLine = RoleDataQuery()->GetRecord(ROLETABLE_MAP_LIGHT, 1001);
    ASSERT_NE(pLine, nullptr);
    SetClock(3600, 3600 + 7200);
    dlg->UpdateMapLight();
    EXPECT_EQ(Ambient(), 0xFF000000u | pLine->U32(MapLightLayout::DAY));
    clock.Advance(3600 * 1000 + 180000);
    g_objHero.GetGameClock().SetReblend(true);
    dlg->UpdateMapLight();
    EXPECT_EQ(Ambient(), 0xFF000000u | pLine->U32(MapLightLayout::NIGHT));
    EXPECT_NE(pLine->U32(MapLightLayout::NIGHT), pLine->U32(MapLightLayout::DAY));
}

TEST_F(MapLight, TimedSoundsPlayOnceAndAgainForANewClock) {
    PutRecord(true);
    // The clock unset: each timed sound plays once on the first frame.
    for (int frame = 0; frame < 3; ++frame)
        dlg->UpdateMapLight();
    EXPECT_EQ(Played("sound/dusk.wav"), 1u);
    EXPECT_EQ(Played("sound/clock.wav"), 2u);
    ASSERT_FALSE(plat::sound::Calls().empty());
    EXPECT_EQ(plat::sound::Calls().front().volume, 100);

    // The first clock is only noted; before its moments the latches open.
    plat::sound::Reset();
    SetClock(100, 200);
    dlg->UpdateMapLight();
    EXPECT_TRUE(plat::sound::Calls().empty());
    clock.Advance(160000); // a minute after nightfall
    dlg->UpdateMapLight();
    dlg->UpdateMapLight();
    EXPECT_EQ(Played("sound/dusk.wav"), 1u);
    EXPECT_EQ(Played("sound/clock.wav"), 0u);
    clock.Advance(140000); // five minutes after the base
    dlg->UpdateMapLight();
    EXPECT_EQ(Played("sound/clock.wav"), 1u);

    // A new clock plays the clock sound at once.
    plat::sound::Reset();
    clock.Advance(1000);
    SetClock(100, 200);
    dlg->UpdateMapLight();
    EXPECT_EQ(Played("sound/clock.wav"), 1u);

    // Entering the game opens the latches again: with the clock unset each
    // timed sound plays once on the first frame.
    plat::sound::Reset();
    dlg->ResetMapLight();
    g_objHero.GetGameClock().Reset();
    dlg->UpdateMapLight();
    dlg->UpdateMapLight();
    EXPECT_EQ(Played("sound/dusk.wav"), 1u);
    EXPECT_EQ(Played("sound/clock.wav"), 2u);
}

TEST_F(MapLight, AnotherProgramInFrontMutesAndTheSlidersRestore) {
    auto ops = [] {
        std::vector<std::string> out;
        for (const auto& c : plat::sound::Calls())
            out.push_back(c.op + " " + std::to_string(c.volume));
        plat::sound::Reset();
        return out;
    };
    dlg->GetCharacterSettings().Values().nSoundVolume = 70;
    dlg->GetCharacterSettings().Values().nMusicVolume = 60;
    dlg->UpdateSoundFocus();
    // The region music takes the player's volume too.
    EXPECT_EQ(ops(), (std::vector<std::string>{"effect-volume 70", "music-volume 60",
                                               "music-level 60", "listener 0", "update 0"}));
    dlg->UpdateSoundFocus();
    EXPECT_EQ(ops(), (std::vector<std::string>{"listener 0", "update 0"}));
    dlg->SetFrameState(false, false);
    dlg->UpdateSoundFocus();
    EXPECT_EQ(ops(), (std::vector<std::string>{"effect-volume 0", "music-volume 0", "listener 0",
                                               "update 0"}));
    EXPECT_FALSE(dlg->IsSoundActive());
    // The sliders moved meanwhile: their values come back, not the old ones.
    dlg->GetCharacterSettings().Values().nSoundVolume = 20;
    dlg->SetFrameState(false, true);
    dlg->UpdateSoundFocus();
    EXPECT_EQ(ops(), (std::vector<std::string>{"effect-volume 20", "music-volume 60", "listener 0",
                                               "update 0"}));
}

} // namespace
