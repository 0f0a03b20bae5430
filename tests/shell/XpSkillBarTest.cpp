// The XP skill bar in the running main dialog: the modes the main dialog's
// commands and the hero's open booth put it in, and what a press on its
// special buttons sends to the test peer.
#include "PeerWindowsFixture.h"
#include "support/BoothStand.h"

#include "dataset/GameDataSet.h"
#include "feature/Booth.h"
#include "gfx/CMyBitmap.h"
#include "gfx/GfxRecorder.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "role/Role.h"
#include "ui/battle/DlgXpSkillBar.h"
#include "ui/main/DlgGameInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace xp_skill_bar {

constexpr OBJID kHero = 1000555;
// The tests see this command from both ends: pulling the stakes must post it with 0, and a test
// hands it to the main dialog itself with 2.
constexpr int kUiCloseBooth = 43;
// The argument tells the presses apart: 0 after the stakes are pulled, the skill's own number from
// a plain button.
constexpr int kUiXpSkill = 39;

class XpSkillBar : public testshell::PeerLinkedDlg {
protected:
    // Every case is judged from the same start: bar hidden, no booth mode, no special flag. A flag
    // left set would change the width and the pictures the tests compare.
    XpSkillBar() : PeerLinkedDlg(kHero, 700000, true) {
        Bar().ShowDialog(0);
        Bar().SetStallMode(false);
        for (int i = 0; i < CDlgXpSkillBar::kSpecialFlags; ++i)
            Bar().SetSpecialFlag(i, false);
    }
    // The hero is a global that outlives the fixture, so an open booth or a set status would carry
    // over into the next test.
    ~XpSkillBar() override {
        g_objHero.GetBooth().Close();
        g_objHero.SetStatus(0, 0);
    }

public:
    CDlgXpSkillBar& Bar() { return m_pDlg->m_dlgGameInterface.m_CDlgXpSkillBar; }
    COrlentDlg& Dlg() { return *m_pDlg; }
    // The booth is opened first and the interface drawn once after it; only then is the bar
    // expected in booth mode. A failed ASSERT leaves only this helper, and the calling test runs
    // on. Public, like the two accessors above, because the mode table's lambdas call it from
    // outside the class.
    void OpenBooth() {
        testsupport::OpenHeroBoothAt(9001, 0);
        m_pDlg->m_dlgGameInterface.Show();
        ASSERT_TRUE(Bar().IsStallMode());
    }

protected:
    RECT BarRect() {
        RECT rc{};
        Bar().GetWindowRect(rc);
        return rc;
    }
    // Presses and releases at the middle of the control's current rectangle, so the click goes
    // through the window manager's own dispatch and follows the bar when its width changes.
    void Click(unsigned id) {
        RECT rc{};
        Bar().GetCtrl(id)->GetWindowRect(rc);
        const LPARAM at = MAKELPARAM(static_cast<std::uint16_t>((rc.left + rc.right) / 2),
                                     static_cast<std::uint16_t>((rc.top + rc.bottom) / 2));
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
    }
    // The actions of the action records the peer received.
    std::vector<std::pair<int, std::uint32_t>> SentActions() {
        // The network has to run before the peer is read, or a record still waiting to go out
        // would be missed.
        g_objNetwork.ProcessNetMsg();
        std::vector<std::pair<int, std::uint32_t>> out;
        for (peer::Record& r : m_peer.ReadSentRecords())
            if (r.type == 1010)
                out.emplace_back(r.Get<std::uint16_t>(32), r.Get<std::uint32_t>(16));
        return out;
    }
    // Both numbers must match: a posted (39, 104) does not count as (39, 0). Order and repeats are
    // ignored.
    static bool Has(const std::vector<std::pair<int, int>>& posted, int nCmd, int nArg) {
        for (const auto& p : posted)
            if (p.first == nCmd && p.second == nArg)
                return true;
        return false;
    }
};

// Each way into a mode: where the bar lands and which skill pictures its two
// special buttons carry.
struct ModeCase {
    const char* pszName;
    void (*enter)(XpSkillBar&);
    bool bShown;
    // Pixels, and also the bar's distance from the right screen edge: 118 with both buttons
    // showing, 68 with one. Not compared when the bar is hidden.
    int nWidth;
    const char* xp1;
    // Compared even while the second button is hidden, so it may name a picture left from an
    // earlier mode.
    const char* xp2;
    bool bBooth;
};

class XpSkillBarModes : public XpSkillBar, public ::testing::WithParamInterface<ModeCase> {};

void Cmd(XpSkillBar& t, std::uint32_t nCmd) {
    t.Dlg().DispatchCommand(nCmd, 0);
}

const ModeCase kModes[] = {
    {"SpecialRegion", [](XpSkillBar& t) { Cmd(t, 1053); }, true, 118, "XpSkillType0",
     "XpSkillType5", false},
    {"Action118", [](XpSkillBar& t) { Cmd(t, 1075); }, true, 68, "XpSkillType3", "", false},
    {"Action118EndsOutsideABooth",
     [](XpSkillBar& t) {
         // Command 1075 raises action 118 and 1076 ends it. With no booth to stay for, the bar
         // hides, but the first button's picture name remains.
         Cmd(t, 1075);
         Cmd(t, 1076);
     },
     false, 68, "XpSkillType3", "", false},
    {"Booth", [](XpSkillBar& t) { t.OpenBooth(); }, true, 68, "", "", true},
    {"BoothThenAction118",
     [](XpSkillBar& t) {
         t.OpenBooth();
         Cmd(t, 1075);
     },
     true, 118, "XpSkillType2", "XpSkillType3", true},
    {"BoothWithAction118Pending",
     [](XpSkillBar& t) {
         // The same two states as the case before, in the other order. Opening a booth sets no
         // picture, as the plain booth case shows, so the first button keeps the XpSkillType3 that
         // 1075 gave it instead of getting XpSkillType2.
         Cmd(t, 1075);
         t.OpenBooth();
     },
     true, 118, "XpSkillType3", "XpSkillType3", true},
    {"Action118EndsInABooth",
     [](XpSkillBar& t) {
         // The booth keeps the bar up after action 118 ends. It narrows from 118 to 68, and the
         // now hidden second button still names its picture.
         t.OpenBooth();
         Cmd(t, 1075);
         Cmd(t, 1076);
     },
     true, 68, "XpSkillType2", "XpSkillType3", true},
};

TEST_P(XpSkillBarModes, PlaceTheBarAndItsSkillPictures) {
    const ModeCase& c = GetParam();
    c.enter(*this);
    EXPECT_EQ(Bar().IsWindowVisible(), c.bShown);
    EXPECT_EQ(Bar().IsStallMode(), c.bBooth);
    EXPECT_EQ(Bar().GetSkillType(0), c.xp1);
    EXPECT_EQ(Bar().GetSkillType(1), c.xp2);
    EXPECT_FALSE(Bar().GetCtrl(CDlgXpSkillBar::IDC_UP)->IsWindowVisible());
    EXPECT_FALSE(Bar().GetCtrl(CDlgXpSkillBar::IDC_DOWN)->IsWindowVisible());
    // A hidden bar has no place worth checking; the pictures and the mode above hold for it too.
    if (!c.bShown)
        return;
    const RECT rc = BarRect();
    // Left edge at screen width less 118 or 68, with that same width, puts the right edge exactly
    // on the screen's.
    EXPECT_EQ(rc.left, CMyBitmap::GetScreenWidth() - c.nWidth);
    EXPECT_EQ(rc.right - rc.left, c.nWidth);
    EXPECT_EQ(rc.top, CMyBitmap::GetScreenHeight() - 152);
    EXPECT_EQ(rc.bottom - rc.top, 50);
    EXPECT_EQ(Bar().GetCtrl(CDlgXpSkillBar::IDC_XP1 + 1)->IsWindowVisible(), c.nWidth == 118);
}

INSTANTIATE_TEST_SUITE_P(Entries, XpSkillBarModes, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(XpSkillBar, TheBoothModeDrawsThePullStakesButtonOnXp1) {
    GameDataSetQuery()->SetAni("ani/Control.Ani", "Booth_PullStakes_Btn", {CMySize{50, 50}});
    OpenBooth();
    RECT xp1{};
    Bar().GetCtrl(CDlgXpSkillBar::IDC_XP1)->GetWindowRect(xp1);
    // Empties the recorder so that only the pictures of the next draw are searched.
    plat::gfx::Reset();
    Bar().Show();
    bool bDrawn = false;
    for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
        bDrawn |= call.text.find("Booth_PullStakes_Btn") != std::string::npos &&
                  call.x1 == xp1.left && call.y1 == xp1.top;
    EXPECT_TRUE(bDrawn);
}

TEST_F(XpSkillBar, PullingTheStakesClosesTheBoothAndComesBackForAction118) {
    OpenBooth();
    m_pDlg->DispatchCommand(1075, 0);
    const auto posted = testshell::CatchPosted([&] { Click(CDlgXpSkillBar::IDC_XP1); });
    EXPECT_FALSE(g_objHero.GetBooth().IsOpen());
    EXPECT_FALSE(Bar().IsStallMode());
    EXPECT_TRUE(Has(posted, kUiCloseBooth, 0));
    EXPECT_TRUE(Has(posted, kUiXpSkill, 0));
    // The pending action 118 keeps its button, alone.
    EXPECT_TRUE(Bar().IsWindowVisible());
    EXPECT_EQ(BarRect().right - BarRect().left, 68);
    EXPECT_EQ(Bar().GetSkillType(0), "XpSkillType3");
    EXPECT_TRUE(SentActions().empty());

    // Its press sends the action and the bar goes.
    Click(CDlgXpSkillBar::IDC_XP1);
    EXPECT_EQ(SentActions(), (std::vector<std::pair<int, std::uint32_t>>{{118, 0}}));
    EXPECT_FALSE(Bar().IsWindowVisible());
    EXPECT_FALSE(Bar().IsSpecialFlag(XPBAR_FLAG_ACTION118));
}

TEST_F(XpSkillBar, Xp2SendsAction118AndKeepsTheBoothButton) {
    OpenBooth();
    m_pDlg->DispatchCommand(1075, 0);
    // In a booth the second button carries action 118, while the first stays with the stakes.
    const auto posted = testshell::CatchPosted([&] { Click(CDlgXpSkillBar::IDC_XP1 + 1); });
    EXPECT_EQ(SentActions(), (std::vector<std::pair<int, std::uint32_t>>{{118, 0}}));
    EXPECT_FALSE(Has(posted, kUiXpSkill, 0));
    EXPECT_TRUE(g_objHero.GetBooth().IsOpen());
    EXPECT_TRUE(Bar().IsWindowVisible());
    EXPECT_EQ(BarRect().right - BarRect().left, 68);
    EXPECT_EQ(Bar().GetSkillType(0), "XpSkillType2");
}

TEST_F(XpSkillBar, TheSpecialRegionButtonsUseTheRegionSkills) {
    // Command 1053 alone raises the region buttons; whether a press sends anything depends on the
    // hero's status, set further down.
    m_pDlg->DispatchCommand(1053, 0);
    // Outside the region the hero refuses and the bar stays.
    auto posted = testshell::CatchPosted([&] { Click(CDlgXpSkillBar::IDC_XP1); });
    EXPECT_TRUE(SentActions().empty());
    EXPECT_TRUE(Bar().IsWindowVisible());
    EXPECT_FALSE(Has(posted, kUiXpSkill, 0));

    g_objHero.SetStatus(ROLESTATUS_SPECIAL_REGION, 0);
    ASSERT_EQ(g_objHero.GetRegionEnterTime(), 0u);
    posted = testshell::CatchPosted([&] { Click(CDlgXpSkillBar::IDC_XP1 + 1); });
    EXPECT_EQ(SentActions().size(), 0u) << "the second skill needs the bless";
    // Set again so the next press does not rest on whatever the refused one left behind.
    g_objHero.SetStatus(ROLESTATUS_SPECIAL_REGION, 0);
    posted = testshell::CatchPosted([&] { Click(CDlgXpSkillBar::IDC_XP1); });
    // The first region button sends action 94, and success, unlike the refusal above, clears the
    // flag and hides the bar.
    EXPECT_EQ(SentActions(), (std::vector<std::pair<int, std::uint32_t>>{{94, 0}}));
    EXPECT_FALSE(Has(posted, kUiXpSkill, 0));
    EXPECT_FALSE(Bar().IsWindowVisible());
    EXPECT_FALSE(Bar().IsSpecialFlag(XPBAR_FLAG_REGION));
}

TEST_F(XpSkillBar, AClosedStallEndsBoothModeButSendsNothingOutsideIt) {
    // Outside booth mode a pending action 118 is not the stall's to send.
    m_pDlg->DispatchCommand(1075, 0);
    m_pDlg->DispatchCommand(kUiCloseBooth, 2);
    EXPECT_TRUE(SentActions().empty());
    EXPECT_TRUE(Bar().IsSpecialFlag(XPBAR_FLAG_ACTION118));

    // Action 118 is withdrawn first; still pending, it would keep the bar visible after the booth
    // closes, as in the stakes test.
    m_pDlg->DispatchCommand(1076, 0);
    OpenBooth();
    m_pDlg->DispatchCommand(kUiCloseBooth, 2);
    EXPECT_FALSE(g_objHero.GetBooth().IsOpen());
    EXPECT_FALSE(Bar().IsStallMode());
    EXPECT_FALSE(Bar().IsWindowVisible());
    EXPECT_TRUE(SentActions().empty());
}

TEST_F(XpSkillBar, PlainButtonsPostTheirSkillFromTheFirstShown) {
    for (int i = 0; i < CDlgXpSkillBar::kSkills; ++i)
        Bar().SetSkill(i, 100 + i);
    Bar().SetFirstShown(4);
    // A button posts the skill at its own index plus the first shown: with 4 first and skills
    // numbered from 100, button 0 posts 104 and button 9 posts 113.
    for (auto [n, nSkill] : {std::pair{0, 104}, {1, 105}, {2, 106}, {9, 113}}) {
        // The copy n = n is there because a structured binding cannot be captured by reference
        // before C++20.
        const auto posted = testshell::CatchPosted([&, n = n] { Bar().OnXpButton(n); });
        EXPECT_TRUE(Has(posted, kUiXpSkill, nSkill)) << n;
    }
    EXPECT_TRUE(SentActions().empty());
    // Hiding the bar hides the tip over it.
    Bar().ShowDialog(5);
    EXPECT_TRUE(Has(testshell::CatchPosted([&] { Bar().ShowDialog(0); }), 6, 0));
}

} // namespace xp_skill_bar
