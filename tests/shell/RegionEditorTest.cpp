// The map region editor on real files in a temporary folder: clicks add and
// select by mode, the fields go back into the selected region, the boxes keep
// one shape, and a saved map reads back as it was edited.
#include "shell/RegionEditor.h"
#include "InGameDlgFixture.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "gamemap/IGamemap.h"
#include "gfx/GfxRecorder.h"
#include "support/TestSupport.h"
#include "ui/main/MainWindows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kEditMap = 1001;

class RegionEditorTest : public ::testing::Test {
protected:
    testsupport::TempCwd cwd;
    CRegionEditor editor{(cwd.Path() / "regions").string()};
};

TEST_F(RegionEditorTest, ClicksAddAndSelectByMode) {
    cwd.Write("regions/1001.txt", "100 100 1 40 20 0 5 6\n");
    EXPECT_EQ(editor.GetMode(), CRegionEditor::MODE_IDLE);

    // Add, then two clicks: one region; the second click finds add mode over.
    editor.PressAdd();
    ASSERT_TRUE(editor.AddRegionAt(kEditMap, POINT{300, 400}));
    EXPECT_EQ(editor.GetMode(), CRegionEditor::MODE_IDLE);
    EXPECT_EQ(editor.Regions(kEditMap).size(), 2u);
    EXPECT_EQ(editor.GetSelectedIndex(), 1);
    EXPECT_EQ(editor.Fields().radius, "50");
    EXPECT_TRUE(editor.Fields().bCircle);
    EXPECT_EQ(editor.Fields().x, "300");

    // Select on empty ground keeps select mode and the selection.
    editor.PressSelect();
    EXPECT_FALSE(editor.SelectRegionAt(kEditMap, POINT{5000, 5000}));
    EXPECT_EQ(editor.GetMode(), CRegionEditor::MODE_SELECT);
    EXPECT_EQ(editor.GetSelectedIndex(), 1);
    // The rectangle of the file: its right edge is outside.
    EXPECT_FALSE(editor.SelectRegionAt(kEditMap, POINT{120, 100}));
    ASSERT_TRUE(editor.SelectRegionAt(kEditMap, POINT{119, 109}));
    EXPECT_EQ(editor.GetMode(), CRegionEditor::MODE_IDLE);
    EXPECT_EQ(editor.GetSelectedMap(), kEditMap);
    EXPECT_EQ(editor.GetSelectedIndex(), 0);
    const SRegionEditFields& f = editor.Fields();
    EXPECT_TRUE(f.bRect && f.bVertical && !f.bHorizontal && !f.bCircle);
    EXPECT_EQ(f.width + "x" + f.height, "40x20");
    EXPECT_EQ(f.offsetX + "," + f.offsetY, "5,6");

    // Showing the window again forgets the selection.
    editor.OnShown();
    EXPECT_EQ(editor.GetSelectedIndex(), -1);
    EXPECT_EQ(editor.GetSelectedMap(), 0);
}

TEST_F(RegionEditorTest, ApplyWritesTheFieldsOverTheSelection) {
    struct Case {
        const char* what;
        SRegionEditFields fields;
        SViewRegion expected;
    } cases[] = {
        {"a circle stores height 0",
         {"10", "20", "30", "99", "77", "1", "2", true, false, false, false},
         {10, 20, 0, 30, 0, 0, 1, 2, 0}},
        {"a horizontal rectangle",
         {"-5", "6", "", "80", "60", "0", "-9", false, true, false, true},
         {-5, 6, 2, 80, 60, 0, 0, -9, 0}},
        {"an empty height is 0, junk after the digits ignored",
         {"7px", "8", "", "40", "", "", "", false, true, true, false},
         {7, 8, 1, 40, 0, 0, 0, 0, 0}},
        {"values a file could not hold are kept inside it",
         {"99999999999", "-99999999999", "", "-50", "12", "3", "4", false, true, true, false},
         {VIEW_REGION_VALUE_MAX, -VIEW_REGION_VALUE_MAX, 1, 0, 12, 0, 3, 4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CRegionEditor ed{(cwd.Path() / "apply").string()};
        ASSERT_TRUE(ed.AddRegionAt(kEditMap, POINT{1, 1}));
        ed.Fields() = c.fields;
        ed.Apply();
        const SViewRegion& r = ed.Regions(kEditMap).at(0);
        const std::vector<int> got{r.x,     r.y,     r.kind,    r.size1,
                                   r.size2, r.fixed, r.offsetX, r.offsetY};
        const std::vector<int> want{c.expected.x,       c.expected.y,      c.expected.kind,
                                    c.expected.size1,   c.expected.size2,  c.expected.fixed,
                                    c.expected.offsetX, c.expected.offsetY};
        EXPECT_EQ(got, want);
    }
    // A stale selection changes nothing.
    CRegionEditor ed{(cwd.Path() / "stale").string()};
    ASSERT_TRUE(ed.AddRegionAt(kEditMap, POINT{1, 1}));
    ASSERT_TRUE(ed.AddRegionAt(kEditMap, POINT{2, 2}));
    ed.Regions(kEditMap).pop_back();
    ed.Fields().x = "555";
    ed.Apply();
    EXPECT_EQ(ed.Regions(kEditMap).at(0).x, 1);
}

TEST_F(RegionEditorTest, BoxesKeepOneShapeAndFillEmptySizes) {
    SRegionEditFields& f = editor.Fields();
    f.radius = "25";
    editor.CheckRect();
    EXPECT_TRUE(f.bRect && f.bVertical && !f.bHorizontal && !f.bCircle);
    EXPECT_EQ(f.width + "x" + f.height, "25x25");
    editor.CheckHorizontal();
    EXPECT_TRUE(f.bRect && f.bHorizontal && !f.bVertical && !f.bCircle);
    editor.CheckRect(); // a fall-off box is checked already: kept
    EXPECT_TRUE(f.bHorizontal && !f.bVertical);
    editor.CheckVertical();
    EXPECT_TRUE(f.bRect && f.bVertical && !f.bHorizontal);

    // The circle takes the larger of width and height, the width when equal.
    const struct {
        const char* width;
        const char* height;
        const char* radius;
    } sizes[] = {{"30", "70", "70"}, {"90", "70", "90"}, {"040", "40", "040"}};
    for (const auto& s : sizes) {
        f.radius.clear();
        f.width = s.width;
        f.height = s.height;
        editor.CheckCircle();
        EXPECT_TRUE(f.bCircle && !f.bRect && !f.bVertical && !f.bHorizontal);
        EXPECT_EQ(f.radius, s.radius) << s.width << " " << s.height;
    }
}

TEST_F(RegionEditorTest, SavedMapsReadBackAndDeleteClearsTheSelection) {
    cwd.Write("regions/1001.txt", "# old\n1 2 0 30 0 1 400 500\nnot a region\n");
    ASSERT_EQ(editor.Regions(kEditMap).size(), 1u);
    ASSERT_TRUE(editor.AddRegionAt(kEditMap, POINT{60, 70}));
    ASSERT_TRUE(editor.AddRegionAt(2002, POINT{-8, 9}));
    ASSERT_TRUE(editor.SelectRegionAt(kEditMap, POINT{1, 2}));
    EXPECT_TRUE(editor.Delete());
    EXPECT_EQ(editor.GetSelectedIndex(), -1);
    EXPECT_EQ(editor.GetSelectedMap(), 0);
    EXPECT_FALSE(editor.Delete()); // nothing selected any more
    ASSERT_TRUE(editor.Save());

    const std::vector<SViewRegion> map1 = LoadViewRegions(editor.FileOf(kEditMap));
    ASSERT_EQ(map1.size(), 1u);
    EXPECT_EQ(map1[0].x, 60);
    EXPECT_EQ(map1[0].size1, 50);
    const std::vector<SViewRegion> map2 = LoadViewRegions(editor.FileOf(2002));
    ASSERT_EQ(map2.size(), 1u);
    EXPECT_EQ(map2[0].x, -8);
    // Only the map files remain: the temporary files were renamed.
    int nFiles = 0;
    for (const auto& e : std::filesystem::directory_iterator(cwd.Path() / "regions")) {
        EXPECT_EQ(e.path().extension(), ".txt") << e.path();
        ++nFiles;
    }
    EXPECT_EQ(nFiles, 2);

    // A folder that cannot take the file: Save says so and the old file stays.
    cwd.Write("blocked", "a file where the folder should be");
    CRegionEditor blocked{(cwd.Path() / "blocked").string()};
    ASSERT_TRUE(blocked.AddRegionAt(kEditMap, POINT{1, 1}));
    EXPECT_FALSE(blocked.Save());
}

// A save killed mid-way left its temporary file: the next run's first read
// of the map's regions (entering the map) removes it; a temporary file of a
// client still running stays.
TEST_F(RegionEditorTest, TheTemporaryFileOfAKilledSaveGoesAtTheNextRead) {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    const std::string gone = "regions/1001.txt.tmp" + std::to_string(pid);
    const std::string running = "regions/1001.txt.tmp" + std::to_string(::getppid());
    cwd.Write("regions/1001.txt", "1 2 0 30 0 1 400 500\n");
    cwd.Write(gone, "1 2 0 3");
    cwd.Write(running, "5 6 0 30 0 1 400 500\n");
    EXPECT_EQ(LoadViewRegions(editor.FileOf(kEditMap)).size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(cwd.Path() / gone));
    EXPECT_TRUE(std::filesystem::exists(cwd.Path() / running));
    // The editor's save goes through the same atomic save.
    ASSERT_TRUE(editor.AddRegionAt(kEditMap, POINT{60, 70}));
    ASSERT_TRUE(editor.Save());
    EXPECT_EQ(LoadViewRegions(editor.FileOf(kEditMap)).size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(cwd.Path() / running));
}

TEST_F(RegionEditorTest, AMapHoldsNoMoreRegionsThanItsFileMayCarry) {
    for (std::size_t i = 0; i < VIEW_REGIONS_MAX; ++i)
        ASSERT_TRUE(editor.AddRegionAt(kEditMap, POINT{static_cast<int>(i), 0}));
    EXPECT_FALSE(editor.AddRegionAt(kEditMap, POINT{1, 1}));
    EXPECT_EQ(editor.Regions(kEditMap).size(), VIEW_REGIONS_MAX);
    EXPECT_FALSE(editor.AddRegionAt(0, POINT{1, 1})); // no map
    ASSERT_TRUE(editor.Save());
    EXPECT_EQ(LoadViewRegions(editor.FileOf(kEditMap)).size(), VIEW_REGIONS_MAX);
}

TEST_F(RegionEditorTest, ClicksAndSaveTellThePlayer) {
    GameDataSetQuery()->SetStr(160170, "no region there");
    GameDataSetQuery()->SetStr(160171, "regions saved");
    GameDataSetQuery()->SetStr(160172, "regions not saved");
    g_objChatMsgList.Clear();
    const auto lastLine = [] {
        const std::size_t n = g_objChatMsgList.GetAmount();
        if (n == 0)
            return std::string("none");
        const SChatReport* line = g_objChatMsgList.GetLine(n - 1);
        return line->text + "@" + std::to_string(line->channel);
    };
    editor.ClickAt(kEditMap, POINT{10, 10}); // idle: nothing
    EXPECT_TRUE(editor.Regions(kEditMap).empty());
    editor.PressAdd();
    editor.ClickAt(kEditMap, POINT{10, 10});
    editor.ClickAt(kEditMap, POINT{400, 400}); // add mode is over
    EXPECT_EQ(editor.Regions(kEditMap).size(), 1u);
    EXPECT_EQ(lastLine(), "none");
    editor.PressSelect();
    editor.ClickAt(kEditMap, POINT{400, 400});
    EXPECT_EQ(lastLine(), "no region there@2017");
    EXPECT_EQ(editor.GetMode(), CRegionEditor::MODE_SELECT);
    editor.ClickAt(kEditMap, POINT{12, 12});
    EXPECT_EQ(editor.GetMode(), CRegionEditor::MODE_IDLE);
    editor.SaveAndTell();
    EXPECT_EQ(lastLine(), "regions saved@2017");
    cwd.Write("blocked", "a file where the folder should be");
    CRegionEditor blocked{(cwd.Path() / "blocked").string()};
    blocked.PressAdd();
    blocked.ClickAt(kEditMap, POINT{1, 1});
    blocked.SaveAndTell();
    EXPECT_EQ(lastLine(), "regions not saved@2017");
    g_objChatMsgList.Clear();
    GameDataSetQuery()->Clear();
}

TEST_F(RegionEditorTest, RegionsAreOutlinedInTheirColours) {
    cwd.Write("regions/1001.txt", "0 0 0 100 0 0 0 0\n"      // circle, 10 degree steps
                                  "500 500 2 40 20 1 0 0\n"  // fixed rectangle
                                  "900 900 0 0 0 0 0 0\n"    // radius 0: nothing
                                  "50 50 0 2000 0 0 0 0\n"); // steps of 1 degree
    ASSERT_TRUE(editor.SelectRegionAt(kEditMap, POINT{510, 505}));
    const auto shift = [](POINT p) { return POINT{p.x + 1000, p.y + 2000}; };
    plat::gfx::Reset();
    editor.DrawRegions(kEditMap, shift);
    const auto rects = plat::gfx::Calls(plat::gfx::DrawKind::Rect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(std::vector<int>({rects[0].x1, rects[0].y1, rects[0].x2, rects[0].y2}),
              std::vector<int>({1480, 2490, 1520, 2510}));
    EXPECT_EQ(rects[0].colour, 0xffff00ffu); // the selection before the fixed colour
    const auto lines = plat::gfx::Calls(plat::gfx::DrawKind::Line);
    // 360 + 2 steps: 37 lines of 10 degrees, then 361 of 1 degree.
    ASSERT_EQ(lines.size(), 37u + 361u);
    EXPECT_EQ(std::vector<int>({lines[0].x1, lines[0].y1}), std::vector<int>({1000, 2100}));
    EXPECT_EQ(lines[0].colour, 0xffffff00u);
    for (std::size_t i = 1; i < 37; ++i)
        ASSERT_EQ(lines[i].x1 * 100000 + lines[i].y1, lines[i - 1].x2 * 100000 + lines[i - 1].y2);

    // Without a selection the fixed rectangle takes its own colour.
    editor.OnShown();
    plat::gfx::Reset();
    editor.DrawRegions(kEditMap, shift);
    EXPECT_EQ(plat::gfx::Calls(plat::gfx::DrawKind::Rect).at(0).colour, 0xff0000ffu);
    plat::gfx::Reset();
}

// The editor inside the main dialog: the game master's command shows and
// hides dialog 482, its controls drive the editor, a world click adds or
// selects by mode, the world frame outlines the regions only while the
// editor is on, and the camera follows the edited list.
class RegionEditWiring : public testshell::InGameDlg {
protected:
    RegionEditWiring() : InGameDlg(1000482, 500000) {
        m_pDlg->m_strRegionEditFolder = (m_cwd.Path() / "edit").string();
        g_objHero.SetName("[QX]Keeper");
        m_idOldMap = QueryDefaultGamemap()->GetMapId();
        QueryDefaultGamemap()->SetMapId(kEditMap);
    }
    ~RegionEditWiring() override { QueryDefaultGamemap()->SetMapId(m_idOldMap); }
    int m_idOldMap = 0;
    CRegionEditDlg& Wnd() { return m_pDlg->m_dlgGameInterface.m_CRegionEditDlg; }
    void Click(unsigned nCtrlId) {
        Wnd().SendMessageA(WM_COMMAND, MAKEWPARAM(static_cast<std::uint16_t>(nCtrlId), BN_CLICKED),
                           0);
    }
    static POINT ScreenOf(POINT world) {
        POINT s{};
        QueryDefaultGamemap()->WorldToScreen(world.x, world.y, &s.x, &s.y);
        return s;
    }
    static POINT WorldOf(POINT screen) {
        POINT w{};
        QueryDefaultGamemap()->ScreenToWorld(screen.x, screen.y, &w.x, &w.y);
        return w;
    }
};

TEST_F(RegionEditWiring, TheCommandShowsTheEditorAndItsControlsDriveIt) {
    // Only the game master's line is a command.
    g_objHero.SetName("Keeper");
    EXPECT_FALSE(m_pDlg->m_dlgGameInterface.m_CDlgChatInput.ParseSlashCommand("/ChangeViewRegion"));
    EXPECT_FALSE(Wnd().IsWindowVisible());
    g_objHero.SetName("[QX]Keeper");
    ASSERT_TRUE(m_pDlg->m_dlgGameInterface.m_CDlgChatInput.ParseSlashCommand("/changeviewregion"));
    ASSERT_TRUE(Wnd().IsWindowVisible());
    CRegionEditor& editor = m_pDlg->RegionEditor();
    EXPECT_TRUE(editor.IsEditing());
    EXPECT_EQ(editor.GetMode(), CRegionEditor::MODE_IDLE);

    // Add, then two world clicks: one region, at the first click's world
    // point, shown in the controls.
    const int idMap = QueryDefaultGamemap()->GetMapId();
    Click(REGION_EDIT_ADD);
    EXPECT_EQ(editor.GetMode(), CRegionEditor::MODE_ADD);
    const POINT at{300, 200};
    m_pDlg->OnWorldLButtonDown(0, at);
    m_pDlg->OnWorldLButtonDown(0, POINT{500, 400});
    ASSERT_EQ(editor.Regions(idMap).size(), 1u);
    const POINT world = WorldOf(at);
    EXPECT_EQ(Wnd().GetFieldText(REGION_EDIT_X), std::to_string(world.x));
    EXPECT_EQ(Wnd().GetFieldText(REGION_EDIT_Y), std::to_string(world.y));
    EXPECT_EQ(Wnd().GetFieldText(REGION_EDIT_RADIUS), "50");
    EXPECT_TRUE(Wnd().IsBoxChecked(REGION_EDIT_CIRCLE));

    // A box click keeps one shape; Apply writes the fields over the
    // selection (an empty height reads 0).
    Click(REGION_EDIT_VERTICAL);
    EXPECT_FALSE(Wnd().IsBoxChecked(REGION_EDIT_CIRCLE));
    EXPECT_TRUE(Wnd().IsBoxChecked(REGION_EDIT_RECT));
    EXPECT_EQ(Wnd().GetFieldText(REGION_EDIT_WIDTH), "50");
    Wnd().SetFieldText(REGION_EDIT_WIDTH, "80");
    Wnd().SetFieldText(REGION_EDIT_HEIGHT, "");
    Wnd().SetFieldText(REGION_EDIT_OFFSET_X, "120");
    Wnd().SetBoxChecked(REGION_EDIT_HORIZONTAL, true);
    Wnd().SetBoxChecked(REGION_EDIT_VERTICAL, false);
    Click(REGION_EDIT_APPLY);
    const SViewRegion& r = editor.Regions(idMap).at(0);
    EXPECT_EQ(r.kind, 2);
    EXPECT_EQ(r.size1, 80);
    EXPECT_EQ(r.size2, 0);
    EXPECT_EQ(r.offsetX, 120);
    EXPECT_EQ(Wnd().GetFieldText(REGION_EDIT_HEIGHT), "0");

    // Select on empty ground keeps select mode and says so; on the region
    // it selects.
    GameDataSetQuery()->SetStr(160170, "no region there");
    Click(REGION_EDIT_SELECT);
    m_pDlg->OnWorldLButtonDown(0, ScreenOf(POINT{world.x + 5000, world.y}));
    EXPECT_EQ(editor.GetMode(), CRegionEditor::MODE_SELECT);
    ASSERT_GT(g_objChatMsgList.GetAmount(), 0u);
    EXPECT_EQ(g_objChatMsgList.GetLine(g_objChatMsgList.GetAmount() - 1)->text, "no region there");

    // Save writes the map's file into the editor's folder.
    Click(REGION_EDIT_SAVE);
    EXPECT_EQ(LoadViewRegions(editor.FileOf(idMap)).size(), 1u);

    // Delete empties the list after a selection.
    m_pDlg->OnWorldLButtonDown(0, at);
    EXPECT_EQ(editor.GetSelectedIndex(), 0);
    Click(REGION_EDIT_DELETE);
    EXPECT_TRUE(editor.Regions(idMap).empty());
    EXPECT_EQ(editor.GetSelectedMap(), 0);

    // The command again hides the window and switches the editor off,
    // keeping its state.
    Click(REGION_EDIT_ADD);
    ASSERT_TRUE(m_pDlg->m_dlgGameInterface.m_CDlgChatInput.ParseSlashCommand("/ChangeViewRegion"));
    EXPECT_FALSE(Wnd().IsWindowVisible());
    EXPECT_FALSE(editor.IsEditing());
    EXPECT_EQ(editor.GetMode(), CRegionEditor::MODE_ADD);
    // Shown again: idle, nothing selected.
    ASSERT_TRUE(m_pDlg->m_dlgGameInterface.m_CDlgChatInput.ParseSlashCommand("/ChangeViewRegion"));
    EXPECT_EQ(editor.GetMode(), CRegionEditor::MODE_IDLE);
}

TEST_F(RegionEditWiring, TheFrameOutlinesOnlyWhileEditingAndTheCameraFollowsTheEdits) {
    IGamemap* pMap = QueryDefaultGamemap();
    const int idMap = pMap->GetMapId();
    std::filesystem::create_directories(m_cwd.Path() / "edit");
    m_cwd.Write("edit/" + std::to_string(idMap) + ".txt", "0 0 1 40 20 0 0 0\n");

    const auto outlined = [&] {
        plat::gfx::Reset();
        m_pDlg->DrawRegionEditor();
        const std::size_t n = plat::gfx::Calls(plat::gfx::DrawKind::Rect).size();
        plat::gfx::Reset();
        return n;
    };
    EXPECT_EQ(outlined(), 0u) << "no editor yet";
    m_pDlg->ToggleRegionEditor();
    EXPECT_EQ(outlined(), 1u);
    m_pDlg->ToggleRegionEditor();
    EXPECT_EQ(outlined(), 0u) << "switched off";

    // A fixed region added by the editor pins the camera at once.
    CRegionEditor& editor = m_pDlg->RegionEditor();
    POINT hero{};
    g_objHero.GetWorldPos(&hero);
    editor.Regions(idMap).push_back(SViewRegion{hero.x, hero.y, 0, 100, 0, 1, 77, 88, 0});
    const POINT focus = m_pDlg->ApplyViewRegion(pMap, hero);
    EXPECT_EQ(focus.x, 77);
    EXPECT_EQ(focus.y, 88);
}

} // namespace
