// The PK choice window in the running main dialog: each button's checks in
// their order, told in red, and a chosen mode that starts the pick of the
// other party.
#include "InGameDlgFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "gamemap/IGamemap.h"
#include "role/Hero.h"
#include "support/PlaceholderTexts.h"
#include "ui/battle/DlgPkChoice.h"
#include "ui/main/DlgGameInterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace pk_choice {

// The test also adds this id to the team: alone it makes the hero the leader, after another member
// it does not.
constexpr OBJID kHero = 1000555;

class PkChoice : public testshell::InGameDlg {
protected:
    PkChoice() : InGameDlg(kHero, 700000, true) {
        // A text shows as "text" and its id, so the line a press leaves names the check that
        // answered.
        testsupport::PlaceholderTexts(
            {150115u, 150118u, 150120u, 150121u, 150123u, 150130u, 150131u, 201722u});
    }
    // The hero is global, so a team left by the last case would reach later tests.
    ~PkChoice() override { g_objHero.ClearTeam(); }

    CDlgPkChoice& Choice() { return m_pDlg->m_dlgGameInterface.m_CDlgPkChoice; }
    // The red line the press left, or "" for none.
    std::string Press(unsigned id) {
        // Without this, a press that says nothing would return the previous case's line.
        g_objChatMsgList.ClearHintText();
        // A chosen mode hides the window, so it is shown anew before each press.
        Choice().ShowDialog(5);
        RECT rc{};
        Choice().GetCtrl(id)->GetWindowRect(rc);
        const LPARAM at = MAKELPARAM(static_cast<std::uint16_t>((rc.left + rc.right) / 2),
                                     static_cast<std::uint16_t>((rc.top + rc.bottom) / 2));
        m_posted = testshell::CatchPosted([&] {
            YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
            YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
        });
        return g_objChatMsgList.GetHintText();
    }
    // Command and parameter pairs posted during the last Press, which replaces them each time.
    std::vector<std::pair<int, int>> m_posted;
};

TEST_F(PkChoice, EachButtonChecksInOrderAndAChosenModeStartsThePick) {
    ASSERT_EQ(QueryDefaultGamemap()->GetMapType() & 1, 0) << "the test map allows no PK";
    enum class Team { Alone, Member, Leader };
    // Levels 70 and 71 sit on either side of the team PK limit: 70 is refused with 150121, 71 gets
    // past it to 150130.
    const struct {
        unsigned id;
        Team team;
        int nLevel;
        const char* line;
        int nMode; // 0: none chosen
    } cases[] = {
        {CDlgPkChoice::IDC_TEAM_PK, Team::Alone, 80, "text 150120", 0},
        {CDlgPkChoice::IDC_TEAM_PK, Team::Member, 80, "text 150120", 0},
        {CDlgPkChoice::IDC_TEAM_PK, Team::Leader, 70, "text 150121", 0},
        {CDlgPkChoice::IDC_TEAM_PK, Team::Leader, 71, "text 150130", 0},
        {CDlgPkChoice::IDC_DUEL, Team::Member, 10, "text 150115", 0},
        {CDlgPkChoice::IDC_DUEL, Team::Alone, 10, "text 201722", 5},
        {CDlgPkChoice::IDC_TEAM_DUEL, Team::Alone, 10, "text 150118", 0},
        {CDlgPkChoice::IDC_TEAM_DUEL, Team::Leader, 10, "text 201722", 6},
        {CDlgPkChoice::IDC_SOLO_PK, Team::Leader, 80, "text 150123", 0},
        {CDlgPkChoice::IDC_SOLO_PK, Team::Alone, 70, "text 150121", 0},
        {CDlgPkChoice::IDC_SOLO_PK, Team::Alone, 90, "text 150130", 0},
        {CDlgPkChoice::IDC_WATCH, Team::Member, 1, "text 201722", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " level " + std::to_string(c.nLevel));
        g_objHero.ClearTeam();
        if (c.team != Team::Alone) {
            // The order of adding decides the role: 777 first leaves the hero a plain member.
            if (c.team == Team::Member)
                g_objHero.AddTeamMember(777);
            g_objHero.AddTeamMember(kHero);
        }
        g_objHero.SetLevel(c.nLevel);
        // A refused press must keep the mode an earlier row chose: the duel sets 5, and the
        // refused team duel after it still expects 5.
        const int nBefore = Choice().GetMode();
        EXPECT_EQ(Press(c.id), c.line);
        // Exactly one pick command counts, so a choice that posted it twice would fail; other
        // posted commands are ignored.
        const bool bPick = std::count(m_posted.begin(), m_posted.end(), std::make_pair(23, 0)) == 1;
        EXPECT_EQ(bPick, c.nMode != 0);
        EXPECT_EQ(Choice().IsWindowVisible(), c.nMode == 0);
        EXPECT_EQ(Choice().GetMode(), c.nMode != 0 ? c.nMode : nBefore);
    }
}

} // namespace pk_choice
