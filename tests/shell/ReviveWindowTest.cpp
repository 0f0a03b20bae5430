// The revive window over the test peer: its buttons' 1010 requests and
// refusals, the blessing-account window, and the team's countdown on the
// manual clock with the leader's own request at its end.
#include "CommandRowFixtures.h"

#include "ui/main/DlgRevive.h"

#include <gtest/gtest.h>

namespace {

class ReviveWindow : public testshell::FeatureAnswerRows {
protected:
    ReviveWindow() {
        GameDataSetQuery()->SetStr(REVIVE_TEXT_NOT_LEADER, "only the leader");
        g_objHero.ClearTeam();
    }
    ~ReviveWindow() override {
        g_objHero.SetStatus(0, 1);
        g_objHero.ClearTeam();
    }
    CDlgRevive& Revive() { return Gi().m_CDlgRevive; }
    CDlgBlessAccount& Account() { return Gi().m_CDlgBlessAccount; }
    void Die() {
        g_objHero.SetStatus(ROLESTATUS_SPECIAL_REGION);
        ASSERT_NE(g_objHero.GetRegionEnterTime(), 0U);
    }
    void Team(bool bLeader) {
        const OBJID idHero = g_objHero.GetID();
        g_objHero.AddTeamMember(bLeader ? idHero : idHero + 1);
        g_objHero.AddTeamMember(bLeader ? idHero + 1 : idHero);
    }
    // The revive requests sent: each one's mode.
    std::vector<std::uint32_t> Requests() {
        std::vector<std::uint32_t> modes;
        for (const peer::Record& r : Sent())
            if (r.type == 1010 && r.Get<std::uint16_t>(32) == REVIVE_ACTION) {
                EXPECT_EQ(r.Get<std::uint32_t>(8), g_objHero.GetID());
                modes.push_back(r.Get<std::uint32_t>(16));
            }
        return modes;
    }
    void Click(unsigned nCtrl) { Revive().SendMessageA(WM_COMMAND, MAKEWPARAM(nCtrl, 0), 0); }
};

TEST_F(ReviveWindow, ButtonsSendTheirModesAndTheBlessingDecidesInPlace) {
    Die();
    Revive().ShowDialog(5);
    // Without the blessing: the account window, no request.
    Click(REVIVE_IDC_HERE);
    EXPECT_TRUE(Account().IsWindowVisible());
    EXPECT_TRUE(Requests().empty());
    Account().SendMessageA(WM_COMMAND, MAKEWPARAM(BLESSACCOUNT_IDC_CLOSE, 0), 0);
    EXPECT_FALSE(Account().IsWindowVisible());
    // No page set up: nothing opens.
    EXPECT_FALSE(Account().OnApply());

    g_objHero.SetStatus(0x2, 1); // blessed
    Click(REVIVE_IDC_HERE);
    Click(REVIVE_IDC_POINT);
    EXPECT_EQ(Requests(), (std::vector<std::uint32_t>{REVIVE_HERE, REVIVE_AT_POINT}));
    EXPECT_FALSE(Account().IsWindowVisible());

    // A member who does not lead is told so and sends nothing.
    Team(false);
    Click(REVIVE_IDC_POINT);
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(AnswerRowsLastLine().first, "only the leader");

    // Revived: UI 1327 closes both windows.
    Account().ShowDialog(5);
    m_pDlg->DispatchCommand(UICMD_REVIVE_CLOSE, 0);
    EXPECT_FALSE(Revive().IsWindowVisible());
    EXPECT_FALSE(Account().IsWindowVisible());
}

TEST_F(ReviveWindow, TeamCountdownAndTheLeadersOwnRequest) {
    for (const bool bLeader : {false, true}) {
        SCOPED_TRACE(bLeader ? "leader" : "member");
        g_objHero.ClearTeam();
        g_objHero.SetStatus(0, 0);
        Team(bLeader);
        Die();
        Revive().ShowDialog(5);
        // Before 11 s nothing counts.
        m_clock.Advance(10999);
        Revive().UpdateCountdown();
        EXPECT_NE(Revive().GetShownValue(), 10);
        m_clock.Advance(1);
        Revive().UpdateCountdown();
        EXPECT_EQ(Revive().GetShownValue(), 10);
        EXPECT_TRUE(Revive().Digit1().IsWindowVisible());
        EXPECT_TRUE(Revive().Digit2().IsWindowVisible());
        EXPECT_EQ(Revive().Digit1().GetBackGroundAni(), "diedis_Numone");
        EXPECT_EQ(Revive().Digit2().GetBackGroundAni(), "diedis_Numzero");
        EXPECT_EQ(Revive().Label().GetBackGroundAni(), "diedis_countdown");
        for (int v = 9; v >= 0; --v) {
            m_clock.Advance(1000);
            Revive().UpdateCountdown();
            EXPECT_EQ(Revive().GetShownValue(), v);
            EXPECT_EQ(Revive().Digit1().GetBackGroundAni(), CDlgRevive::DigitPicture(v));
            EXPECT_FALSE(Revive().Digit2().IsWindowVisible());
        }
        EXPECT_TRUE(Requests().empty());
        // From 22 s the leader asks by itself: once, then at most once a
        // second while it stays dead; a member never does.
        m_clock.Advance(1000);
        for (int frame = 0; frame < 5; ++frame)
            Revive().UpdateCountdown();
        m_clock.Advance(999);
        Revive().UpdateCountdown();
        m_clock.Advance(1);
        Revive().UpdateCountdown();
        const std::vector<std::uint32_t> expected =
            bLeader ? std::vector<std::uint32_t>{REVIVE_COUNTDOWN, REVIVE_COUNTDOWN}
                    : std::vector<std::uint32_t>{};
        EXPECT_EQ(Requests(), expected);
        EXPECT_TRUE(AnswerRowsLastLine().first.empty());
    }
    // A second death starts again from ten in two digits.
    g_objHero.SetStatus(0, 0);
    Die();
    m_clock.Advance(11000);
    Revive().UpdateCountdown();
    EXPECT_EQ(Revive().GetShownValue(), 10);
    EXPECT_TRUE(Revive().Digit2().IsWindowVisible());
}

TEST_F(ReviveWindow, NoTeamNoCountdownAndTheWindowFollowsDeath) {
    Die();
    m_clock.Advance(30000);
    Revive().UpdateCountdown();
    EXPECT_EQ(Revive().GetShownValue(), 0);
    EXPECT_TRUE(Requests().empty());
    // The hero's frame asks for the window once it has been dead 11 s.
    m_pDlg->DispatchCommand(UICMD_REVIVE_SHOW, 0);
    EXPECT_TRUE(Revive().IsWindowVisible());
}

} // namespace
