// Start-up of the game layer and the waiting screen's centred text.
#include "foundation/BaseFunc.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "gfx/GfxRecorder.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "roleview/IRoleView.h"
#include "support/LogLines.h"
#include "support/TestSupport.h"
#include "time/TimeSource.h"
#include "world/GameMain.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Runs GameInit and ShowCenteredText, then reads the outcome back from the graphics recorder, the
// debug log and the globals they change. The default map, the hero, the role data, the screen size
// and the window handle outlive a test, so the constructor and destructor between them reset that
// shared state. Local mode is off at the start: a test that wants the start map must switch it on,
// and put the map file in place, before it calls GameInit.
class GameInitTest : public ::testing::Test {
protected:
    GameInitTest() {
        plat::clock::SetWallTime(1700000000);
        ResetLogRing();
        plat::gfx::Reset();
        DestroyDefaultGamemap();
        RoleDataQuery()->SetLocalMode(false);
        plat::roleview::Reset();
        // This size differs from the 800 x 600 the destructor restores, so a screen size of 1024 x
        // 738 after GameInit must come from these two globals.
        g_nScreenWidth = 1024;
        g_nScreenHeight = 738;
    }
    ~GameInitTest() override {
        // The hero is a global and outlives the map. It leaves the map first, because after
        // DestroyDefaultGamemap the query no longer reaches the map it was registered with.
        QueryDefaultGamemap()->DelMapObj(&g_objHero);
        g_objHero.ReleaseView();
        RoleDataDestroy();
        DestroyDefaultGamemap();
        plat::gfx::Reset();
        g_nScreenWidth = 800;
        g_nScreenHeight = 600;
        g_hGameWnd = nullptr;
        plat::clock::ClearWallTime();
    }

    // Writes the fixture into the temporary working directory, under the relative path that
    // GameInit loads and that kMapAssert quotes. A test that needs the file to be missing leaves
    // this call out.
    void PlaceStartMap() {
        m_cwd.Write("map/map/desert.DMap",
                    testsupport::ReadFile(testsupport::DataDir() / "maps" / "desert.DMap"));
    }
    // Whether a frame of the default map runs the hero (it does once the hero
    // is registered with the map): the hero's view hears from it.
    bool MapRunsHero() {
        // A serial of 0 counts as having no view, so a hero without a view also gives false.
        const int view = plat::roleview::SerialOf(g_objHero.GetView());
        if (view == 0)
            return false;
        // Calls from creating or placing the hero are dropped here, so whatever the journal holds
        // afterwards comes from the one Process call below.
        plat::roleview::ClearJournal();
        QueryDefaultGamemap()->Process();
        return !plat::roleview::Calls(view).empty();
    }
    static std::size_t LogLinesWith(const std::string& part) {
        return testsupport::DebugLogLinesWith(part).size();
    }

    testsupport::TempCwd m_cwd;
    HWND m_wnd = reinterpret_cast<HWND>(0x51);
};

// Both texts stop after " in ", so the match does not depend on what the log line says behind it.
const std::string kMapAssert = "ASSERT(g_objGameMap.LoadDataMap (\"map/map/desert.DMap\")) in ";
const std::string kFontAssert = "ASSERT(CMyBitmap::GameFontCreate()) in ";

TEST_F(GameInitTest, LocalModeLoadsTheStartMapWithItsIdAndStartCell) {
    PlaceStartMap();
    RoleDataQuery()->SetLocalMode(true);
    ASSERT_TRUE(GameInit(m_wnd));
    EXPECT_EQ(g_hGameWnd, m_wnd);
    EXPECT_EQ(CMyBitmap::GetScreenWidth(), 1024);
    EXPECT_EQ(CMyBitmap::GetScreenHeight(), 738);

    IGamemap* map = QueryDefaultGamemap();
    EXPECT_EQ(map->GetMapId(), GAME_LOCAL_MAP_ID);
    EXPECT_EQ(map->GetMapDocId(), 1000);
    // The hero's start cell is open ground inside the map's wall ring.
    EXPECT_EQ(map->GetCellMask(GAME_LOCAL_START_X, GAME_LOCAL_START_Y), 0);
    EXPECT_FALSE(map->IsCellBlocked(GAME_LOCAL_START_X, GAME_LOCAL_START_Y));
    // A masked cell as the counterpart: the zero on the start cell is then not just a map whose
    // masks are zero everywhere.
    EXPECT_NE(map->GetCellMask(509, 649), 0);
    EXPECT_EQ(map->GetGroundHeight(GAME_LOCAL_START_X, GAME_LOCAL_START_Y), 4);

    // The hero has its view (look 2, view kind 1) and stands on the start cell
    // of the map that runs it.
    ASSERT_NE(g_objHero.GetView(), nullptr);
    EXPECT_EQ(plat::roleview::KindOf(g_objHero.GetView()), 1);
    EXPECT_EQ(g_objHero.GetView()->GetVariable(0), 2);
    POINT cell{0, 0};
    g_objHero.GetCellPos(&cell);
    EXPECT_EQ(cell.x, GAME_LOCAL_START_X);
    EXPECT_EQ(cell.y, GAME_LOCAL_START_Y);
    EXPECT_TRUE(MapRunsHero());
    // The counts are unsigned, so a sum of zero means that neither assertion was logged.
    EXPECT_EQ(LogLinesWith(kMapAssert) + LogLinesWith(kFontAssert), 0u);
}

// PlaceStartMap is left out on purpose, so the map load fails, and the font fails too. GameInit
// still returns true, and the map gets its id although its start cell stays masked.
TEST_F(GameInitTest, AMissingStartMapOrFontIsLoggedAndStartUpGoesOn) {
    RoleDataQuery()->SetLocalMode(true);
    plat::gfx::SetFontAvailable(false);
    ASSERT_TRUE(GameInit(m_wnd));
    EXPECT_EQ(LogLinesWith(kMapAssert), 1u);
    EXPECT_EQ(LogLinesWith(kFontAssert), 1u);
    EXPECT_EQ(QueryDefaultGamemap()->GetMapId(), GAME_LOCAL_MAP_ID);
    EXPECT_NE(QueryDefaultGamemap()->GetCellMask(GAME_LOCAL_START_X, GAME_LOCAL_START_Y), 0);
}

TEST_F(GameInitTest, OutsideLocalModeNoMapIsLoadedAndNoDeviceMeansFailure) {
    // The map file is there, so the missing map below is due to the mode and not to a failed load.
    PlaceStartMap();
    ASSERT_TRUE(GameInit(m_wnd));
    EXPECT_NE(QueryDefaultGamemap()->GetMapId(), GAME_LOCAL_MAP_ID);
    EXPECT_NE(QueryDefaultGamemap()->GetCellMask(GAME_LOCAL_START_X, GAME_LOCAL_START_Y), 0);
    // MapRunsHero also gives false without a view. Checking the view first makes the next line
    // mean that the hero has a view but is not run by the map.
    ASSERT_NE(g_objHero.GetView(), nullptr);
    EXPECT_FALSE(MapRunsHero());

    // The second start has local mode and the map file but no device. It must fail before the map
    // is given the local id.
    plat::gfx::SetDeviceAvailable(false);
    RoleDataQuery()->SetLocalMode(true);
    EXPECT_FALSE(GameInit(m_wnd));
    EXPECT_NE(QueryDefaultGamemap()->GetMapId(), GAME_LOCAL_MAP_ID);
}

TEST_F(GameInitTest, TheCentredTextIsWhiteOnBlackAndPresentedAtOnce) {
    plat::gfx::SetScreenSize(800, 600);
    const int font = CMyBitmap::GetFontSize();
    ShowCenteredText("Connecting...");
    const auto frame = plat::gfx::LastFrame();
    // Fatal, because the lines below index both entries.
    ASSERT_EQ(frame.size(), 2u);
    EXPECT_EQ(frame[0].kind, plat::gfx::DrawKind::Clear);
    EXPECT_EQ(frame[0].colour, 0xff000000u);
    EXPECT_EQ(frame[1].kind, plat::gfx::DrawKind::String);
    EXPECT_EQ(frame[1].text, "Connecting...");
    EXPECT_EQ(frame[1].colour, 0xffffffu);
    // The text is 13 characters long and each counts as half the font size, halved as an integer.
    // With a font size of 12, x would be (800 - 13 * 6) / 2 = 361 and y (600 - 12) / 2 = 294.
    EXPECT_EQ(frame[1].x1, (800 - 13 * (font / 2)) / 2);
    EXPECT_EQ(frame[1].y1, (600 - font) / 2);
    EXPECT_EQ(plat::gfx::PresentCount(), 1);

    // A null text is ignored: no second frame is presented.
    ShowCenteredText(nullptr);
    EXPECT_EQ(plat::gfx::PresentCount(), 1);
    // A text wider than the screen starts left of it.
    ShowCenteredText(std::string(200, 'w').c_str());
    // The start is not clamped to 0. With a font size of 12 it would be (800 - 200 * 6) / 2 =
    // -200.
    EXPECT_EQ(plat::gfx::LastFrame()[1].x1, (800 - 200 * (font / 2)) / 2);
}

} // namespace
