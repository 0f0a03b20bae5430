// What the world and battle frames show besides the scene: a game master's
// line of the frame's figures, the hint of a region where other players are
// hidden, and the hero's experience line once the hero's figures came.
#include "InGameDlgFixture.h"

#include "foundation/uicmd/UiCommandIds.h"

#include "feature/RegionMusic.h"
#include "gfx/GfxRecorder.h"
#include "roledata/RoleData.h"
#include "sound/Sound.h"
#include "trace/Journal.h"
#include "ui/login/LoginLinks.h"
#include "ui/main/DlgGameInterface.h"
#include "world/RoleDataFile.h"
#include "world/WorldScene.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr OBJID kLinesHero = 1000654;

class FrameLines : public testshell::InGameDlg {
protected:
    FrameLines() : InGameDlg(kLinesHero, 300000) {
        SetCurrentServerName("East");
        g_objHero.SetRegionHint(false, false);
        g_objWorldScene.SetShowExp(0);
    }
    ~FrameLines() override {
        SetCurrentServerName("");
        g_objHero.SetName("");
        g_objHero.SetRegionHint(false, false);
        g_objWorldScene.SetShowExp(0);
        plat::clock::ClearWallTime();
    }
    // The strings drawn, each as "text@x,y#colour".
    static std::vector<std::string> Drawn() {
        std::vector<std::string> out;
        for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::String))
            out.push_back(c.text + "@" + std::to_string(c.x1) + "," + std::to_string(c.y1));
        return out;
    }
    static bool HasLine(const std::vector<std::string>& drawn, const std::string& part,
                        const std::string& at) {
        return std::any_of(drawn.begin(), drawn.end(), [&](const std::string& s) {
            return s.find(part) != std::string::npos && s.size() >= at.size() &&
                   s.compare(s.size() - at.size(), at.size(), at) == 0;
        });
    }

    plat::ScopedRecording m_recording{true};
};

TEST_F(FrameLines, AGameMastersFrameShowsItsFiguresInTheDataSetsLanguage) {
    // Sunday 10:05 on the server's clock, eight hours ahead of universal time.
    plat::clock::SetWallTime(1704621900 + 28800);
    struct Case {
        const char* pszName;
        const char* pszLanguage;
        bool bBattle;
        std::string part; // in the line
        std::string at;   // where it is drawn
    };
    const Case cases[] = {
        {"[QX]Keeper", "english", false, "[East] (001,001) Ping: ", "@350,80"},
        {"[QX]Keeper", "English", false, "; Time: 10:05, Sunday", "@350,80"},
        {"[QX]Keeper", "chinese", false, "[East] (001,001) [001,001], Fps:", "@350,80"},
        {"[QX]Keeper", "chinese", true, "[East] (001,001) ping=", "@350,2"},
        {"[QX]Keeper", "chinese", true, "[East] (001,001) ping=", "@350,3"},
        {"[QX]Keeper", "english", true, "; Time: 10:05, Sunday", "@350,2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszLanguage) + (c.bBattle ? " battle " : " world ") + c.part);
        g_objHero.SetName(c.pszName);
        GameDataSetQuery()->SetLanguageName(c.pszLanguage);
        plat::gfx::Reset();
        if (c.bBattle)
            m_pDlg->ShowBattleFrame(false);
        else
            m_pDlg->ShowWorldFrame(false);
        EXPECT_TRUE(HasLine(Drawn(), c.part, c.at));
        // A failed scene draws nothing of it, and a player no line at all.
        plat::gfx::Reset();
        if (c.bBattle)
            m_pDlg->ShowBattleFrame(true);
        else
            m_pDlg->ShowWorldFrame(true);
        EXPECT_FALSE(HasLine(Drawn(), c.part, c.at));
        g_objHero.SetName("Keeper");
        plat::gfx::Reset();
        if (c.bBattle)
            m_pDlg->ShowBattleFrame(false);
        else
            m_pDlg->ShowWorldFrame(false);
        EXPECT_FALSE(HasLine(Drawn(), "[East]", c.at));
    }
    GameDataSetQuery()->SetLanguageName("");
}

// Region 101 of the test field (cells 0 to 3) hides other players: the
// first time the hero stands in it "hidechar" shows, once per character;
// leaving takes it away.
TEST_F(FrameLines, TheHiddenPlayersRegionShowsItsHintOncePerCharacter) {
    struct Step {
        POINT cell;
        bool bEffect;
        bool bShown;
    };
    const Step steps[] = {
        {{1, 1}, true, true},  // in: the hint, both flags set
        {{5, 5}, false, true}, // out: taken away
        {{2, 2}, false, true}, // in again: shown before, not again
        {{5, 5}, false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.cell.x * 10 + s.cell.y);
        g_objHero.SetPos(s.cell.x, s.cell.y);
        m_pDlg->ShowWorldFrame(false);
        EXPECT_EQ(m_pDlg->m_effectSet.HasEffect("hidechar"), s.bEffect);
        EXPECT_EQ(g_objHero.IsRegionHintShown(), s.bShown);
    }
    EXPECT_TRUE(g_objHero.IsRegionHintActive());
    // A character whose settings say it saw the hint gets none.
    g_objHero.SetRegionHint(true, false);
    g_objHero.SetPos(1, 1);
    m_pDlg->ShowWorldFrame(false);
    EXPECT_FALSE(m_pDlg->m_effectSet.HasEffect("hidechar"));
}

// The hero's figures (UI 1043) switch the experience line on; the gain the
// attribute message announced shows beside it for two seconds.
TEST_F(FrameLines, TheHerosFiguresShowTheExperienceLine) {
    GameDataSetQuery()->SetStr(100135, "exp %.2f%%");
    g_objHero.SetLevel(10);
    g_objHero.SetExp(250);
    CRoleRecord level;
    level.PutU64(RoleDataLayout::LEVEL_EXP, 1000);
    RoleDataQuery()->SetRecord(ROLETABLE_LEVEL_EXP, 10, level);
    g_objWorldScene.SetExpGain(123);
    g_objWorldScene.Show();
    const std::vector<std::string> before = plat::gfx::Strings();
    EXPECT_EQ(std::find(before.begin(), before.end(), "exp 25.00%"), before.end());
    m_pDlg->DispatchCommand(UICMD_STATUS_HEAD_CHANGED, 0);
    ASSERT_TRUE(g_objWorldScene.IsShowExp());
    plat::gfx::Reset();
    g_objWorldScene.Show();
    const std::vector<std::string> drawn = Drawn();
    const std::string y = std::to_string(CMyBitmap::GetScreenHeight() - 100);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "exp 25.00%@180," + y), drawn.end());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "+123@300," + y), drawn.end());
    m_clock.Advance(2000);
    plat::gfx::Reset();
    g_objWorldScene.Show();
    const std::vector<std::string> later = Drawn();
    EXPECT_EQ(std::find(later.begin(), later.end(), "+123@300," + y), later.end());
    RoleDataQuery()->Clear();
    GameDataSetQuery()->SetStr(100135, "");
}

// Each frame plays the music of the hero's map region while the settings
// have music on, and keeps it silent while they have it off.
TEST_F(FrameLines, TheRegionsMusicFollowsTheMusicSwitch) {
    plat::sound::Reset();
    // The map the hero stands on (not whatever an earlier test left).
    const int idMapBefore = QueryDefaultGamemap()->GetMapId();
    const int idMap = 1001;
    QueryDefaultGamemap()->SetMapId(idMap);
    m_cwd.Write("music.txt",
                "musicregion 1 " + std::to_string(idMap) + " 0 0 10 10 20 first.ogg 60\n");
    ASSERT_EQ(LoadRoleDataFile("music.txt"), 1);
    CDlgSystemSettings& settings = m_pDlg->m_dlgGameInterface.m_CDlgSystemSettings;
    CRegionMusic& music = g_objHero.GetRegionMusic();
    settings.SetMusicOn(true);
    m_pDlg->RunGameFrame();
    EXPECT_EQ(music.GetRegion(), 1u);
    EXPECT_EQ(plat::sound::GetMusicTrack(), "first.ogg");
    settings.SetMusicOn(false);
    music.SetVolume(55);
    m_pDlg->RunGameFrame();
    EXPECT_EQ(music.GetVolume(), 0);
    music.Stop();
    settings.SetMusicOn(true);
    RoleDataQuery()->Clear();
    plat::sound::Reset();
    QueryDefaultGamemap()->SetMapId(idMapBefore);
}

} // namespace
