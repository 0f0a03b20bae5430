// The status icon bar: its rows of eight, the mouse on its icons, the icons it
// adds by itself and the midnight request, and the blessing icon.
#include "ui/main/DlgStatusIconBar.h"

#include "UiFixture.h"
#include "dataset/GameDataSet.h"
#include "network/Network.h"
#include "network/msg/MsgCoach.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "support/SentRecords.h"
#include "time/TimeSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Answers the bar's questions from public fields, so a test changes the game's state by assignment
// and sees the result at the next UpdateIcons. What the bar writes back, the blessing state and
// the midnight count, lands in fields too.
class BarHost : public IStatusIconHost {
public:
    // Statuses below 100 have a minute left and the others have no timer, so 10 to 17 and 55 stay
    // while 500 is dropped at an update.
    std::int64_t GetTimedItemSeconds(int nStatus) override { return nStatus < 100 ? 60 : -1; }
    int GetGender() override { return gender; }
    int GetFlowerValue() override { return flowers; }
    // One field feeds both flower answers, so the value and the pending flag cannot disagree in a
    // test.
    bool IsFlowerPending() override { return flowers != 0; }
    std::uint32_t GetSyndicateRank() override { return rank; }
    std::uint32_t GetHeroId() override { return 1000123; }
    int GetHeroLevel() override { return 80; }
    bool IsGuideSet() override { return guide; }
    int GetGuideMinutes() override { return 60; }
    int GetCoachValue() override { return 5; }
    std::string GetHeroRankIcon() override { return rankIcon; }
    void GetServerTime(int& h, int& m) override {
        h = hour;
        m = minute;
    }
    void OnCoachMidnight() override { ++midnights; }
    int GetBlessState() override { return blessState; }
    void SetBlessState(int n) override { blessState = n; }
    std::int64_t GetBlessExpiry() override { return 0; }
    bool IsBlessed() override { return blessed; }

    int gender = 0;
    int flowers = 0;
    std::uint32_t rank = 0;
    bool guide = false;
    std::string rankIcon;
    int hour = 12;
    int minute = 0;
    int midnights = 0;
    int blessState = 1;
    bool blessed = true;
};

class StatusIconBarTest : public uitest::UiTest {
protected:
    // The clock stands at 1000 until a test advances it, which makes the time limits exact. The
    // corner at 100, 50 is the origin for the icon positions and cursor points used below.
    void SetUp() override {
        UiTest::SetUp();
        plat::clock::SetManual(true);
        plat::clock::Set(1000);
        InstallStatusIconHost(&host);
        bar.MoveWindow(100, 50, 10, 10);
        bar.ShowDialog(5);
    }
    void TearDown() override {
        // The icons go while their host is still installed; only then is the host taken out and
        // the clock set running again.
        bar.Clear();
        InstallStatusIconHost(nullptr);
        plat::clock::SetManual(false);
        UiTest::TearDown();
    }
    RECT Rect() const {
        RECT rc{};
        bar.GetWindowRect(rc);
        return rc;
    }
    BarHost host;
    CDlgStatusIconBar bar;
};

TEST_F(StatusIconBarTest, NineIconsMakeTwoRowsAndTheNinthAnswersOnTheSecond) {
    // Eight icons fill the first row, so status 55 opens the second. Icons stand 22 apart: 8 x 22
    // is the width of 176, and one step of 22 plus 20 for the last row is the height of 42. The
    // ninth icon is thus at 50 + 22 = 72.
    for (int i = 0; i < 8; ++i)
        bar.AddBuffIcon(10 + i);
    bar.AddBuffIcon(55);
    const RECT rc = Rect();
    EXPECT_EQ(rc.right - rc.left, 176);
    EXPECT_EQ(rc.bottom - rc.top, 42);
    int x = 0;
    int y = 0;
    ASSERT_TRUE(bar.GetIconPos(8, x, y));
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 72);
    ASSERT_TRUE(bar.GetIconPos(7, x, y));
    EXPECT_EQ(x, 100 + 7 * 22);
    // A right-click on the ninth icon asks about its buff and clears the
    // coach marks; the gap between icons belongs to none.
    Pump();
    // Whatever was posted before the clicks is delivered and thrown away, so the first entry
    // afterwards comes from the first click.
    commands.clear();
    bar.OnRButtonDown(0, POINT{105, 80});
    bar.OnRButtonDown(0, POINT{120, 55});
    EXPECT_EQ(bar.IconAt(POINT{120, 55}), nullptr);
    Pump();
    // Both clicks clear the marks, but only the one on an icon asks about a buff, and that
    // question is sent ahead of the first 1747.
    EXPECT_EQ(CountCommands(1121), 1);
    EXPECT_EQ(commands.front(), std::make_pair(1121, 55));
    EXPECT_EQ(CountCommands(1747), 2);
    // The bar stays up: a right-click belongs to the icons.
    EXPECT_TRUE(bar.IsWindowVisible());
}

TEST_F(StatusIconBarTest, UpdateAddsTheHerosIconsAndDropsExpiredOnes) {
    host.gender = 2;
    bar.AddBuffIcon(500); // its timer has run out
    bar.UpdateIcons();
    EXPECT_TRUE(bar.HasIcon(2));
    EXPECT_TRUE(bar.HasIcon(5));
    EXPECT_FALSE(bar.HasIcon(3));
    // Two is the count of the icons added by the update alone, so the buff with status 500 is
    // gone.
    EXPECT_EQ(bar.GetIconAmount(), 2);
    host.rankIcon = "Noble_Duke";
    bar.UpdateIcons();
    // The cast relies on type 5 being the title icon. A changed rank picture goes into the icon
    // already there, which is why the count stays at two.
    EXPECT_EQ(static_cast<CTitleContributeIcon*>(bar.FindIcon(5))->m_strPicture, "Noble_Duke");
    EXPECT_EQ(bar.GetIconAmount(), 2);
    // A boy gets his flower only with flowers to show, and loses it with them.
    CDlgStatusIconBar boyBar;
    host.gender = 1;
    boyBar.UpdateIcons();
    EXPECT_FALSE(boyBar.HasIcon(1));
    host.flowers = 3;
    boyBar.UpdateIcons();
    EXPECT_TRUE(boyBar.HasIcon(1));
    host.flowers = 0;
    boyBar.UpdateIcons();
    EXPECT_FALSE(boyBar.HasIcon(1));
}

TEST_F(StatusIconBarTest, AnIconsTipIs290WideTheChangedTitlesAsWideAsItsText) {
    // Gender 0 brings neither flower icon, so the title icon stands first, at the bar's corner,
    // where the point 101, 51 hits it.
    host.gender = 0;
    host.rankIcon = "Noble_Duke";
    bar.UpdateIcons();
    ASSERT_NE(bar.FindIcon(5), nullptr);
    std::string text;
    int x = 0;
    int y = 0;
    // Starts at a value that neither case reports, so a width left unwritten would show.
    int nWidth = -1;
    // On the icon: the fixed box.
    ASSERT_TRUE(bar.GetFlyTip(POINT{101, 51}, text, x, y, &nWidth));
    EXPECT_EQ(nWidth, 290);
    // Away from the bar within 5 s of the change: the title's own tip, as
    // wide as its text.
    ASSERT_TRUE(bar.GetFlyTip(POINT{600, 400}, text, x, y, &nWidth));
    EXPECT_EQ(nWidth, 0);
    EXPECT_EQ(x, 100);
    // The title changed at 1000 and the clock now reads 6000: at exactly 5000 ms the tip is
    // already gone.
    plat::clock::Advance(5000);
    EXPECT_FALSE(bar.GetFlyTip(POINT{600, 400}, text, x, y, &nWidth));
}

// Drawing the bar draws the tip of the icon under the cursor, and none with
// the cursor away from the icons.
TEST_F(StatusIconBarTest, TheBarDrawsTheTipOfTheIconUnderTheCursor) {
    GameDataSetQuery()->SetStr(250238, "fading");
    host.blessState = 3;
    bar.AddBlessIcon();
    const auto tipDrawn = [] {
        // Looks through everything recorded since the last Reset, so each Show needs a Reset
        // before it or an earlier tip would be found again.
        for (const auto& call : plat::gfx::Journal())
            if (call.kind == plat::gfx::DrawKind::String && call.text == "fading")
                return true;
        return false;
    };
    YvGuiMgrQuery()->SetCursorPos(POINT{600, 400});
    plat::gfx::Reset();
    bar.Show();
    EXPECT_FALSE(tipDrawn());
    YvGuiMgrQuery()->SetCursorPos(POINT{101, 51});
    plat::gfx::Reset();
    bar.Show();
    EXPECT_TRUE(tipDrawn());
    // The data set is shared by the whole program, so the text must not stay for the next test.
    GameDataSetQuery()->Clear();
}

TEST_F(StatusIconBarTest, CoachIconsComeOncePerKindAndOnlyWhenAllowed) {
    bar.AddFacCoachChanceIcon();
    EXPECT_FALSE(bar.HasIcon(7)); // not the legion leader
    // Rank 1000 passes the leader check; the second call then finds the icon there and adds none.
    host.rank = 1000;
    bar.AddFacCoachChanceIcon();
    bar.AddFacCoachChanceIcon();
    bar.AddCoachExpGraspIcon();
    EXPECT_FALSE(bar.HasIcon(8)); // no guide
    host.guide = true;
    bar.AddCoachExpGraspIcon();
    bar.AddCoachExpGraspIcon();
    bar.AddCoachChanceIcon();
    bar.AddCoachChanceIconEarly();
    // One legion icon, one experience icon and one coach icon: the early variant counts as the
    // same kind as the ordinary one, so it adds nothing.
    EXPECT_EQ(bar.GetIconAmount(), 3);
}

TEST_F(StatusIconBarTest, MidnightRequestGoesOnceAMidnight) {
    // Any connection left open is closed first, so the peer sees this test's records alone.
    g_objNetwork.Destroy();
    peer::GamePeer peer;
    // A fatal failure inside the helper would only return from the helper; the wrapper ends the
    // test as well.
    ASSERT_NO_FATAL_FAILURE(peer::ConnectNetwork(peer));
    host.hour = 0;
    host.minute = 0;
    // Five updates within 0:00 send one request. 0:01 arms it again and the return to 0:00 sends
    // the second, hence two records and two calls of OnCoachMidnight.
    for (int i = 0; i < 5; ++i)
        bar.UpdateIcons();
    host.minute = 1;
    bar.UpdateIcons();
    host.minute = 0;
    bar.UpdateIcons();
    const auto recs = testsupport::SentRecords(peer);
    g_objNetwork.Destroy();
    ASSERT_EQ(recs.size(), 2u);
    for (const auto& r : recs) {
        EXPECT_EQ(r.type, _MSG_COACH);
        EXPECT_EQ(r.Get<std::uint8_t>(4), 11);
        EXPECT_EQ(r.Get<std::uint32_t>(8), 1000123u);
    }
    EXPECT_EQ(host.midnights, 2);
}

TEST_F(StatusIconBarTest, BlessIconStopsCallingOnceLookedAt) {
    GameDataSetQuery()->SetStr(250238, "fading");
    bar.AddBlessIcon();
    CStatusIcon* pBless = bar.FindIcon(4);
    ASSERT_NE(pBless, nullptr);
    // Looking at the icon moves state 1 to 2. State 3 is left alone by the same hover, and it is
    // the state whose tip is read below.
    pBless->OnMouseHover();
    EXPECT_EQ(host.blessState, 2);
    host.blessState = 3;
    pBless->OnMouseHover();
    EXPECT_EQ(host.blessState, 3);
    std::string tip;
    EXPECT_STREQ(pBless->GetTip(tip), "fading");
    // The end of the blessing removes the icon at the next update. pBless points to an icon held
    // by the bar, so it must not be used after that.
    host.blessed = false;
    bar.UpdateIcons();
    EXPECT_FALSE(bar.HasIcon(4));
    GameDataSetQuery()->Clear();
}

} // namespace
