// The Phantling host in the running main dialog: the Phantling rows of the
// command bus keep the hero's line-up and the edit line-up by each
// Phantling's own position code, the toolbar toggles the host with its
// inner windows, and an observe opening asks the test peer for the
// observed player's Phantlings and forgets them when it closes.
#include "PhantlingWindowsFixture.h"

#include "battle/Battle.h"
#include "feature/Phantling.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "ui/phantling/DlgPhantlingMain.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using Ids = std::vector<std::uint32_t>;

class PhantlingHost : public testshell::PhantlingWindows {
protected:
    static std::unique_ptr<CPhantling> Make(std::uint32_t id, int nPosition) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = id;
        p->m_usPosition = static_cast<std::uint16_t>(nPosition);
        return p;
    }
    // An own Phantling joins the hero's list, as the info message posts it.
    void Join(std::uint32_t id, int nPosition) { Own(id, nPosition); }
    void Observe(std::uint32_t id, int nPosition) {
        g_objHero.AddObservedPhantling(Make(id, nPosition));
        m_pDlg->DispatchCommand(1310, static_cast<int>(id));
    }
    void ClickToolbar() { OpenFromToolbar(); }
    std::vector<peer::Record> Observes() { return Sent(1164); }
    static std::uint32_t U32(const peer::Record& r, std::size_t at) {
        std::uint32_t v = 0;
        std::memcpy(&v, r.bytes.data() + at, sizeof v);
        return v;
    }
};

TEST_F(PhantlingHost, EachPhantlingTakesThePlaceOfItsOwnPositionCode) {
    Join(11, 10);
    Join(12, 22);
    Join(13, 34);
    Join(14, 100);
    Join(15, 60);
    Join(16, 70); // no place
    EXPECT_EQ(Host().GetLeader(), 11u);
    EXPECT_TRUE(Host().IsLeader(11));
    EXPECT_EQ(Host().GetDeputies()[1], 12u);
    EXPECT_TRUE(Host().IsDeputy(12));
    int nAdvisor = -1;
    EXPECT_TRUE(Host().FindAdvisor(13, &nAdvisor));
    EXPECT_EQ(nAdvisor, 3);
    EXPECT_EQ(Host().GetMountId(), 14u);
    EXPECT_EQ(Host().GetFollowerGroup(2)[0], 15u);
    EXPECT_EQ(Host().GetLineupIds(), (Ids{11, 12, 13, 15}));
    // An id the hero does not hold changes nothing.
    m_pDlg->DispatchCommand(1250, 999);
    EXPECT_EQ(Host().GetLineupIds(), (Ids{11, 12, 13, 15}));

    // Leaving (1251) and released (1252): each place empties by the code,
    // the mount too, so a released mount leaves no id behind.
    for (int id : {11, 12})
        m_pDlg->DispatchCommand(1251, id);
    for (int id : {13, 14})
        m_pDlg->DispatchCommand(1252, id);
    EXPECT_EQ(Host().GetLineupIds(), (Ids{15}));
    EXPECT_EQ(Host().GetMountId(), 0u);
    EXPECT_EQ(g_objHero.GetPhantling(14), nullptr);

    Host().ClearLineup();
    int nIndex = -1;
    EXPECT_FALSE(Host().IsLeader(0));
    EXPECT_FALSE(Host().IsDeputy(0));
    EXPECT_FALSE(Host().IsInFirstGroup(0));
    EXPECT_FALSE(Host().FindAdvisor(0, &nIndex));
    EXPECT_FALSE(Host().IsUnassigned(0));
    EXPECT_TRUE(Host().GetLineupIds().empty());
}

TEST_F(PhantlingHost, AFollowerGroupTakesNineAndClosesTheGapOfOneThatLeaves) {
    for (std::uint32_t id = 21; id <= 30; ++id)
        Join(id, 40);
    EXPECT_EQ(Host().GetFollowerGroup(0),
              (SPhantlingLineup::Group{21, 22, 23, 24, 25, 26, 27, 28, 29}));
    EXPECT_FALSE(Host().IsInFirstGroup(30));
    m_pDlg->DispatchCommand(1251, 23);
    EXPECT_EQ(Host().GetFollowerGroup(0),
              (SPhantlingLineup::Group{21, 22, 24, 25, 26, 27, 28, 29, 0}));
    // The freed place takes the next one that comes.
    m_pDlg->DispatchCommand(1250, 30);
    EXPECT_EQ(Host().GetFollowerGroup(0)[8], 30u);
}

TEST_F(PhantlingHost, OnlyTheFirstGroupIsHeldBackInTheBattlesThatFieldIt) {
    Join(41, 31);
    Join(42, 40);
    Join(43, 50);
    struct {
        bool bActive;
        int nType;
        bool bFirstGroupFree;
    } cases[] = {{false, 3, true}, {true, 0, true}, {true, 3, false}, {true, 5, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nType);
        QueryDefaultBattle()->SetActive(c.bActive);
        QueryDefaultBattle()->SetBattleType(c.nType);
        EXPECT_TRUE(Host().IsUnassigned(41));
        EXPECT_EQ(Host().IsUnassigned(42), c.bFirstGroupFree);
        EXPECT_TRUE(Host().IsUnassigned(43));
    }
}

TEST_F(PhantlingHost, ObservedPhantlingsFillTheEditLineupWithoutAMount) {
    Join(51, 10);
    Observe(61, 10);
    Observe(62, 21);
    Observe(63, 40);
    Observe(64, 100);
    Observe(65, 40);
    const SPhantlingLineup& edit = Host().GetEditLineup();
    EXPECT_EQ(edit.idLeader, 61u);
    EXPECT_EQ(edit.deputies[0], 62u);
    EXPECT_EQ(edit.groups[0][0], 63u);
    EXPECT_EQ(edit.groups[0][1], 65u);
    EXPECT_EQ(Host().GetLeader(), 51u);
    EXPECT_EQ(Host().GetMountId(), 0u);
    // The training ground's role in the equipment view drops it.
    Host().ClearEditLineup();
    EXPECT_EQ(Host().GetEditLineup().idLeader, 0u);
    // So do the game windows coming back, at entry and after a battle.
    Observe(66, 10);
    ASSERT_EQ(Host().GetEditLineup().idLeader, 66u);
    m_pDlg->ShowGameWindows();
    EXPECT_EQ(Host().GetEditLineup().idLeader, 0u);
}

TEST_F(PhantlingHost, TheToolbarTogglesTheHostWithItsInnerWindows) {
    Join(71, 10);
    ClickToolbar();
    ASSERT_TRUE(Host().IsWindowVisible());
    EXPECT_TRUE(Gi().m_CDlgPhantlingMain.IsWindowVisible());
    EXPECT_EQ(Gi().m_CDlgPhantlingMain.GetMode(), 0);
    EXPECT_TRUE(Gi().GetWindow(378)->IsWindowVisible());
    EXPECT_FALSE(Gi().GetWindow(364)->IsWindowVisible());
    EXPECT_EQ(Host().GetShownLineup().idLeader, 71u);
    EXPECT_TRUE(Observes().empty());
    // Phantling, list and cage changes reach the host and its inner windows
    // while shown, and leave a hidden host alone.
    CMyYvDialog& attribute = *Gi().GetWindow(364);
    const unsigned nHost = Host().GetRefreshCount();
    const unsigned nMain = Gi().m_CDlgPhantlingMain.GetRefreshCount();
    const unsigned nAttribute = attribute.GetRefreshCount();
    for (int nCmd : {1094, 1095, 1361})
        m_pDlg->DispatchCommand(nCmd, 0);
    EXPECT_EQ(Host().GetRefreshCount(), nHost + 3);
    EXPECT_GE(Gi().m_CDlgPhantlingMain.GetRefreshCount(), nMain + 3);
    EXPECT_GE(attribute.GetRefreshCount(), nAttribute + 3);
    ClickToolbar();
    EXPECT_FALSE(Host().IsWindowVisible());
    EXPECT_FALSE(Gi().m_CDlgPhantlingMain.IsWindowVisible());
    EXPECT_FALSE(Gi().GetWindow(378)->IsWindowVisible());
    m_pDlg->DispatchCommand(1094, 0);
    EXPECT_EQ(Host().GetRefreshCount(), nHost + 3);

    // A pick opening keeps the tab bar away.
    Host().OpenMode(2);
    EXPECT_FALSE(Gi().GetWindow(378)->IsWindowVisible());
    EXPECT_EQ(Gi().m_CDlgPhantlingMain.GetMode(), 1);
    Host().ShowDialog(0);
    EXPECT_EQ(Host().GetMode(), 0);
}

TEST_F(PhantlingHost, AnObserveOpeningAsksForThePlayersPhantlingsAndForgetsThemOnClose) {
    Join(81, 10);
    Host().SetObserveFlags(true, true, false);
    Host().SetObservedRole(4242);
    Host().OpenMode(0);
    const std::vector<peer::Record> sent = Observes();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size, 64u);
    EXPECT_EQ(U32(sent[0], 4), 4242u);
    EXPECT_EQ(sent[0].bytes[8], 0u);
    // The answer's Phantlings fill the shown (edit) line-up.
    Observe(91, 10);
    EXPECT_EQ(Host().GetShownLineup().idLeader, 91u);
    EXPECT_EQ(g_objHero.GetObservedPhantlingAmount(), 1);

    Host().ShowDialog(0);
    EXPECT_EQ(g_objHero.GetObservedPhantlingAmount(), 0);
    EXPECT_EQ(Host().GetEditLineup().idLeader, 0u);
    EXPECT_FALSE(Host().IsObserveMode());
    // The next opening from the toolbar shows the own line-up again.
    ClickToolbar();
    EXPECT_EQ(Host().GetShownLineup().idLeader, 81u);
    EXPECT_TRUE(Observes().empty());
}

TEST_F(PhantlingHost, AnObservedPhantlingShownAloneLeadsTheEditLineup) {
    Join(81, 10);
    Host().SetObserveFlags(true, true, false);
    Host().OpenMode(0);
    g_objHero.AddObservedPhantling(Make(93, 40));
    Host().ClearEditLineup();
    Host().ShowObservedPhantling(nullptr);
    EXPECT_EQ(Host().GetEditLineup().idLeader, 0u);

    Host().ShowObservedPhantling(g_objHero.GetObservedPhantling(93));
    EXPECT_EQ(Host().GetShownLineup().idLeader, 93u);
    EXPECT_EQ(Host().GetSelectedPhantling(), 93u);
    // The own line-up is left as it was.
    EXPECT_EQ(Host().GetLeader(), 81u);
}

} // namespace
