// What a fighter draws over its body on the real battle, read from the
// drawing journal: the life bar, the status icons and the name line.
#include "BattleFixture.h"

#include "dataset/DataPath.h"
#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "gfx/CMyBitmap.h"
#include "gfx/GfxRecorder.h"
#include "roledata/RoleData.h"
#include "roleview/IRoleView.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <fstream>
#include <sstream>

#include <string>
#include <vector>

namespace {

using namespace playtest;

// Draws fighters into the journal and looks for pictures by their section name and for texts by
// their kind. SetUp plants the sizes of the pictures, so the expected widths follow from numbers
// in the tests.
class OverlaysTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battle->SetActive(true);
        GameDataSetQuery()->SetAni("ani/Control.Ani", "Public_LifelineBG", {{56, 12}});
        // The full bar is 52 wide and 8 high; the life bar test counts its widths from these.
        GameDataSetQuery()->SetAni("ani/Control.Ani", "Public_Lifeline", {{52, 8}});
        GameDataSetQuery()->SetAni("ani/SkillStatus.Ani", "5012", {{25, 25}});
        GameDataSetQuery()->SetAni("ani/SkillStatus.Ani", "5013", {{25, 25}});
    }
    // The mouse pick and the data set outlive a single test, so both are put back before the
    // battle itself goes down.
    void TearDown() override {
        SetMousePick(0, 0, -1);
        GameDataSetQuery()->Clear();
        BattleFixture::TearDown();
    }
    // The pictures and texts one overlay pass draws.
    std::vector<plat::gfx::DrawCall> Draw(CFighter* p) {
        // Empties the journal first, so the result holds this pass only. ShowOverlays leaves the
        // names waiting in the battle's strings, and without showing those no text would be
        // recorded.
        plat::gfx::Reset();
        p->ShowOverlays(POINT{0, 0});
        battle->GetStrings().Show(); // the names wait for every body
        return plat::gfx::Journal();
    }
    // Matches any part of the recorded text. "Public_Lifeline" therefore finds the bar and its
    // back alike, and "Public_Lifeline:" with the colon finds the bar alone.
    static std::vector<plat::gfx::DrawCall> Pictures(const std::vector<plat::gfx::DrawCall>& v,
                                                     const std::string& section) {
        std::vector<plat::gfx::DrawCall> out;
        for (const auto& c : v)
            if (c.kind == plat::gfx::DrawKind::Picture && c.text.find(section) != std::string::npos)
                out.push_back(c);
        return out;
    }
    // Shadows are strings of their own, so each line of a name counts twice.
    static std::vector<plat::gfx::DrawCall> Strings(const std::vector<plat::gfx::DrawCall>& v) {
        std::vector<plat::gfx::DrawCall> out;
        for (const auto& c : v)
            if (c.kind == plat::gfx::DrawKind::String)
                out.push_back(c);
        return out;
    }
};

// The width is life * 52 / maximum in whole numbers: 50 of 100 gives 26, and 1 of 100 gives 0, so
// no bar. A maximum below 1 counts as 1, so 10 of 0 gives 520 and 2 of -5 gives 104.
TEST_F(OverlaysTest, TheLifeBarIsLifeTimes52OverTheMaximumWhichIsAtLeast1) {
    const struct {
        int nMax, nLife, nWidth; // 0: no bar, only its back
    } cases[] = {{0, 10, 520}, {100, 50, 26}, {100, 100, 52}, {100, 1, 0}, {-5, 2, 104}};
    OBJID id = 10;
    for (const auto& c : cases) {
        CFighter* p = Fighter(FIGHTER_PLAYER, ++id, 1);
        p->SetMaxLife(c.nMax);
        // The fighter keeps its life below a positive maximum; other paths
        // leave it above one that is not.
        p->CBattleRole::SetLife(c.nLife);
        const auto v = Draw(p);
        // The back is drawn in every case, also when the bar itself has no width.
        EXPECT_EQ(Pictures(v, "Public_LifelineBG").size(), 1u) << c.nMax << " " << c.nLife;
        const auto bar = Pictures(v, "Public_Lifeline:");
        if (c.nWidth == 0) {
            EXPECT_TRUE(bar.empty()) << c.nLife;
            continue;
        }
        ASSERT_EQ(bar.size(), 1u) << c.nMax << " " << c.nLife;
        EXPECT_EQ(bar[0].x2, c.nWidth);
        EXPECT_EQ(bar[0].y2, 8);
        // The source is cut to the same width, so the bar is shortened and not squeezed.
        EXPECT_EQ(bar[0].src.r, c.nWidth);
    }
}

// The section is searched without a colon here, so an empty result means that the back is missing
// as well.
TEST_F(OverlaysTest, NoLifeBarWithoutItsFlagOrWithFlagAOrForAPhantlingOffTheLineUp) {
    CFighter* plain = Fighter(FIGHTER_PLAYER, 20, 1);
    plain->SetLifeBar(0);
    EXPECT_TRUE(Pictures(Draw(plain), "Public_Lifeline").empty());
    CFighter* flagged = Fighter(FIGHTER_PLAYER, 21, 1);
    flagged->SetFlagA(1);
    EXPECT_TRUE(Pictures(Draw(flagged), "Public_Lifeline").empty());
    CFighter* reserve = Fighter(FIGHTER_PHANTLING, 22, 1);
    EXPECT_TRUE(Pictures(Draw(reserve), "Public_Lifeline").empty());
    // The same fighter gets its bar once it has a place in the line-up, which shows that the
    // missing index alone had kept it away.
    reserve->SetPosIndex(2, FALSE);
    EXPECT_FALSE(Pictures(Draw(reserve), "Public_Lifeline").empty());
}

TEST_F(OverlaysTest, IconsAgedASecondGoUndrawnAndYoungOnesDrawOnce) {
    CFighter* p = Fighter(FIGHTER_PLAYER, 30, 1);
    // The icon's section is the status id divided by 100: 501200 finds 5012 and 501300 finds 5013,
    // the two planted in SetUp.
    p->AddStatus(501200, 2, 0);
    p->AddStatus(501300, 2, 0);
    ASSERT_EQ(p->GetBuffIcons().size(), 2u);
    auto v = Draw(p);
    EXPECT_EQ(Pictures(v, "SkillStatus.Ani:5012").size(), 1u);
    EXPECT_EQ(Pictures(v, "SkillStatus.Ani:5013").size(), 1u);
    EXPECT_TRUE(p->GetBuffIcons()[0].bPlayed);

    // The limit is exactly 1000 ms: at 999 both icons are still drawn, one millisecond later
    // neither is.
    clock.Advance(999);
    EXPECT_EQ(Pictures(Draw(p), "SkillStatus").size(), 2u);
    clock.Advance(1);
    // The old icons leave the list during the drawing pass itself, so this call has to come before
    // the check of the list.
    v = Draw(p);
    EXPECT_TRUE(Pictures(v, "SkillStatus").empty());
    EXPECT_TRUE(p->GetBuffIcons().empty()) << "the list is emptied without drawing";
}

TEST_F(OverlaysTest, ABusyFighterShowsNoIcons) {
    CFighter* p = Fighter(FIGHTER_PLAYER, 31, 1);
    p->AddStatus(501200, 2, 0);
    // State 2 is what makes the fighter busy; the status was added before, so there is an icon to
    // hold back.
    p->SetState(2);
    ASSERT_TRUE(p->IsBusy());
    EXPECT_TRUE(Pictures(Draw(p), "SkillStatus").empty());
}

TEST_F(OverlaysTest, AMonsterShowsNoNameOutsideCamp3EvenUnderTheMouse) {
    // With all names switched on, the result would not depend on the mouse or the camp.
    battle->SetShowAllNames(false);
    const struct {
        int nType, nCamp;
        bool bName;
    } cases[] = {{FIGHTER_MONSTER, 1, false},
                 {FIGHTER_MONSTER, 2, false},
                 {FIGHTER_MONSTER, 3, true},
                 {FIGHTER_PLAYER, 1, true}};
    OBJID id = 40;
    for (const auto& c : cases) {
        CFighter* p = Fighter(c.nType, ++id, c.nCamp);
        p->SetName("Rook");
        p->SetActive(1);
        // A box this large holds the mouse wherever the figure is drawn, so the row tests the name
        // rule and not the picking.
        plat::roleview::SetHitBox(p->GetView(), -100000, -100000, 100000, 100000);
        SetMousePick(10, 10, 1);
        // The fighter under the mouse is looked up in Process. The two asserts after it make sure
        // that a missing name is not just a missed pick.
        battle->Process();
        ASSERT_NE(battle->GetMouseFighterInfo(), nullptr) << c.nType << " " << c.nCamp;
        ASSERT_EQ(battle->GetMouseFighterInfo()->GetID(), id);
        EXPECT_EQ(p->CanShowName(), c.bName) << c.nType << " " << c.nCamp;
        EXPECT_EQ(Strings(Draw(p)).empty(), !c.bName) << c.nType << " " << c.nCamp;
        // The box is emptied and the fighter removed, so the next row cannot pick this one.
        plat::roleview::SetHitBox(p->GetView(), 0, 0, -1, -1);
        battle->DelFighter(c.nType, id);
    }
    // Away from the mouse, nobody's name shows but the hero's.
    CFighter* other = Fighter(FIGHTER_PLAYER, 49, 1);
    SetMousePick(0, 0, 0);
    battle->Process();
    EXPECT_FALSE(other->CanShowName());
    // The hero's name shows although the mouse is not on it.
    CFighter* hero = Fighter(FIGHTER_PLAYER, kHeroId, 1);
    EXPECT_TRUE(hero->CanShowName());
}

TEST_F(OverlaysTest, AWildPhantlingsNameTakesItsLevelColour) {
    // The colour changes between 10 and 9, between 2 and 1, and between -2 and -3, so each limit
    // is tested from both sides: black from 10 up, red down to 2, white down to -2 and green
    // below.
    const struct {
        int nDiff;
        DWORD dwColour;
    } cases[] = {{10, 0x000000}, {9, 0xFF0000},  {2, 0xFF0000},  {1, 0xFFFFFF},
                 {-2, 0xFFFFFF}, {-3, 0x00FF00}, {-30, 0x00FF00}};
    // The difference is the fighter's value B less this 40: a value B of 50 gives 10 and black,
    // one of 37 gives -3 and green.
    battle->SetSavedSetting(40);
    GameDataSetQuery()->SetStr(150132, "*");
    OBJID id = 60;
    for (const auto& c : cases) {
        EXPECT_EQ(CFighter::LevelColour(c.nDiff), c.dwColour) << c.nDiff;
        CFighter* p = Fighter(FIGHTER_WILD, ++id, 2);
        p->SetName("Fox");
        p->SetValueB(40 + c.nDiff);
        // With 1 here the name gets the suffix from string 150132, set to "*" above. That makes
        // four strings: two shadows, the name and the suffix.
        p->SetValueC(1);
        const auto s = Strings(Draw(p));
        // Shadows first, then the name and its grade suffix in the colour.
        ASSERT_EQ(s.size(), 4u) << c.nDiff;
        EXPECT_EQ(s[2].text, "Fox");
        // The mask drops the top byte, so only the colour itself is compared.
        EXPECT_EQ(s[2].colour & 0xFFFFFF, c.dwColour) << c.nDiff;
        EXPECT_EQ(s[3].text, "*");
        EXPECT_EQ(s[3].colour & 0xFFFFFF, c.dwColour) << c.nDiff;
    }
}

TEST_F(OverlaysTest, TheHerosOwnNameIsBlueAndAFocusDimmingHidesEveryOverlay) {
    CFighter* hero = Fighter(FIGHTER_PLAYER, kHeroId, 1);
    hero->SetName("Me");
    auto s = Strings(Draw(hero));
    // One line of name: its shadow first, then the text.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].colour & 0xFFFFFF, 0x000000u) << "the shadow";
    EXPECT_EQ(s[1].colour & 0xFFFFFF, 0x0000FFu);
    battle->SetFocusDim(true);
    EXPECT_TRUE(Draw(hero).empty());
    // Being among the focus ids brings the overlays back while the field is still dimmed.
    battle->AddFocusId(kHeroId);
    EXPECT_FALSE(Draw(hero).empty());
}

// Runs once at rest and once with a shake of 40, and works out the expected points with the map's
// own projection. An overlay that left out the shake would pass the first round and fail the
// second.
TEST_F(OverlaysTest, NameLinesAndTheLifeBarFollowTheShakeAndTheSecondLineHangsFromTheRole) {
    CFighter* hero = Fighter(FIGHTER_PLAYER, kHeroId, 1);
    hero->SetName("Me");
    hero->GetInfo()->SetSubName("Lord");
    hero->SetPos(BattlePoint{160, 80, 0});
    ITessary* pMap = battle->GetBattleMap();
    CMySize font{0, 0};
    CMyBitmap::GetFontSize(font);
    const int nFont = CMyBitmap::GetFontSize();
    for (int nShake : {0, 40}) {
        pMap->StartShake(nShake == 0 ? 0 : 1, nShake);
        // The clock moves on before the camera is built, and the assert below makes sure that the
        // offset really is the full 40 by then.
        clock.Advance(5000);
        pMap->BuildCamera();
        int dx = 0, dy = 0;
        pMap->GetShakeOffset(160, 80, &dx, &dy);
        ASSERT_EQ(dy, nShake);
        // Processed after the camera, so the fighter is up to date with the shake before it is
        // drawn.
        hero->Process();
        const auto v = Draw(hero);
        // The name line over the shaken point, 40 % of the scale lower and a
        // line higher; the shadow first.
        int sx = 0, sy = 0;
        pMap->WorldToScreen3D(160, 80 + dy, hero->GetShowHeight(), &sx, &sy);
        const auto s = Strings(v);
        // A shadow and a text for each of the two lines, so the name is string 1 and the second
        // line string 3.
        ASSERT_EQ(s.size(), 4u) << nShake;
        // Centred, with each letter counted as half the font size: for a size of 12, "Me" is 12
        // wide and starts 6 to the left of the point.
        EXPECT_EQ(s[1].x1, sx - static_cast<int>(s[1].text.size()) * (nFont / 2) / 2);
        EXPECT_EQ(s[1].y1, sy + hero->GetScale() * 40 / 100 - nFont) << nShake;
        // The second line hangs from the role's screen point, 40 % once.
        int rx = 0, ry = 0;
        pMap->WorldToScreen3D(160, 80 + dy, 0, &rx, &ry);
        EXPECT_EQ(s[3].text, "Lord");
        // The 4 is the number of letters in "Lord". This line takes its width and height from the
        // measured font, where the name line goes by the font size.
        EXPECT_EQ(s[3].x1, rx - 4 * font.cx / 2);
        EXPECT_EQ(s[3].y1, ry + hero->GetScale() * 40 / 100 - 2 * font.cy) << nShake;
        // The life bar's back at the shaken point too.
        POINT body{0, 0};
        hero->GetBodyOffset(&body);
        int bx = 0, by = 0;
        // The bar hangs at the show height plus the body offset, which is scaled in percent.
        pMap->WorldToScreen3D(160, 80 + dy, hero->GetShowHeight() + hero->GetScale() * body.y / 100,
                              &bx, &by);
        const auto back = Pictures(v, "Public_LifelineBG");
        ASSERT_EQ(back.size(), 1u);
        // 26 is half of the bar's 52 and not of the back's 56.
        EXPECT_EQ(back[0].x1, bx - 26);
        EXPECT_EQ(back[0].y1, by) << nShake;
    }
    // Ends the shake, so the map is at rest again.
    pMap->StartShake(0, 0);
}

TEST_F(OverlaysTest, EveryNameIsDrawnAfterEveryBody) {
    CFighter* hero = Fighter(FIGHTER_PLAYER, kHeroId, 1);
    hero->SetName("Me");
    hero->SetPos(BattlePoint{160, 80, 0});
    CFighter* other = Fighter(FIGHTER_PLAYER, kHeroId + 1, 2);
    other->SetName("Mel");
    other->SetPos(BattlePoint{170, 90, 0});
    // A frame: the field draws its roles one by one, then the battle its
    // own layer.
    plat::gfx::Reset();
    hero->Show();
    other->Show();
    EXPECT_EQ(battle->GetStrings().GetAmount(), 4) << "two names and their shadows wait";
    battle->Show();
    const std::vector<plat::gfx::DrawCall> v = plat::gfx::Journal();
    // Both start at -1, and the asserts below want a real position for each. A journal without
    // bodies or without names therefore fails instead of passing the comparison.
    int nLastBody = -1;
    int nFirstName = -1;
    for (int i = 0; i < static_cast<int>(v.size()); ++i) {
        if (v[i].kind == plat::gfx::DrawKind::Figure)
            nLastBody = i;
        if (v[i].kind == plat::gfx::DrawKind::String && nFirstName < 0)
            nFirstName = i;
    }
    ASSERT_GE(nLastBody, 0);
    ASSERT_GE(nFirstName, 0);
    EXPECT_LT(nLastBody, nFirstName);
    EXPECT_EQ(battle->GetStrings().GetAmount(), 0) << "shown once";
}

// Every status the program ships that shows an icon finds its picture among
// the shipped ones, at the size the icon is drawn, so no status draws nothing.
TEST_F(OverlaysTest, EveryShippedStatusDrawsItsShippedIcon) {
    const auto statuses = testsupport::ShippedRoleData("statuses.txt");
    ASSERT_GT(LoadRoleDataFile(statuses.string()), 0);
    // Swaps the planted pictures for the shipped ones for the length of the test. Clearing the
    // data set matters, because the sizes planted for 5012 and 5013 would otherwise hide a missing
    // file. The destructor puts the folder back and clears the role data even when an assert
    // leaves the test early.
    struct ShippedPictures {
        ShippedPictures() {
            GameDataSetQuery()->Clear();
            plat::data::SetPictureFolder((testsupport::RepoDir() / "data" / "pictures").string());
        }
        ~ShippedPictures() {
            plat::data::SetPictureFolder("data/pictures");
            RoleDataQuery()->Clear();
        }
    } shipped;
    std::ifstream in(statuses);
    OBJID idFighter = 40;
    int nIcons = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream row(line);
        std::string kind;
        std::uint32_t idStatus = 0;
        int nList = 0;
        // Takes the first three columns and passes over blank lines, comments and rows of another
        // kind.
        if (!(row >> kind >> idStatus >> nList) || kind != "status")
            continue;
        SCOPED_TRACE(idStatus);
        // Every status gets a new fighter, so no icon of an earlier row can be counted.
        CFighter* p = Fighter(FIGHTER_PLAYER, ++idFighter, 1);
        p->AddStatus(idStatus, 2, 0);
        const std::string section = std::to_string(idStatus / 100);
        // The closing colon keeps a section from matching a longer one that begins with the same
        // digits.
        const auto icons = Pictures(Draw(p), "SkillStatus.Ani:" + section + ":");
        if (nList == 2) { // a status the panel does not list has no icon either
            EXPECT_TRUE(icons.empty());
            continue;
        }
        ++nIcons;
        ASSERT_EQ(icons.size(), 1u);
        CAni* pAni = GameDataSetQuery()->GetDataAni("ani/SkillStatus.Ani", section.c_str());
        ASSERT_NE(pAni, nullptr);
        CMySize size{};
        ASSERT_TRUE(pAni->GetSize(0, size));
        EXPECT_EQ(size.cx, 25);
        EXPECT_EQ(size.cy, 25);
    }
    // Without a lower limit a file whose statuses all go unlisted would pass with no icon checked.
    EXPECT_GE(nIcons, 4);
    // The status panel's rim over the pointed icon and the grounds of its tip.
    for (const char* pszSection :
         {"SkillStatus_PitchOnRim_Red", "SkillStatus_Benign", "SkillStatus_Badness"})
        EXPECT_NE(GameDataSetQuery()->GetDataAni("ani/control.ani", pszSection), nullptr)
            << pszSection;
}

} // namespace
