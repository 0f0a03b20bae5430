// The mouse modes that pick a player or an object in the world, from the
// picks' start to their end: the coach search's marks and which players can
// be picked while it runs, the PK choice's kind of fight on the next player
// clicked, the coach refusals, the flower gift, the map object of mode 15,
// the walk that leaves a gathering, the viewed player, and the right click
// that ends a pick.
#include "PeerWindowsFixture.h"
#include "feature/Guide.h"
#include "feature/Phantling.h"
#include "gamemap/IGamemap.h"
#include "network/Network.h"
#include "network/msg/MsgTypes.h"
#include "peer/GamePeer.h"
#include "role/HeroBattle.h"
#include "shell/WorldClick.h"
#include "ui/base/StatusIcon.h"
#include "ui/main/DlgFuncMenu.h"
#include "ui/main/DlgGameInterface.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace worldpickstest {

// The sent records are checked for these ids, and AddPlayer picks a name by id: kPupil becomes
// "Pupil", and every other id, not just kElder, becomes "Elder".
constexpr OBJID kHeroId = 1000777;
constexpr OBJID kPupil = 1000501;
constexpr OBJID kElder = 1000502;

// The tests share global state (the hero, the player set, the chat list), so each puts in place
// what it needs before it acts. Sent() hands over the records sent since its last call; a bare
// Sent() before a click therefore drops older ones, and the next call shows what the click alone
// sent.
class WorldPicks : public testshell::PeerLinkedDlg {
protected:
    WorldPicks() : PeerLinkedDlg(kHeroId, 500000) {
        // Each text carries its own id and one %s for a name, so an expected line proves both
        // which text was chosen and whom it named: 251225 with Elder reads "text 251225 Elder".
        for (std::uint32_t id : {251183u, 251225u, 251185u, 250376u, 200521u, 201027u})
            GameDataSetQuery()->SetStr(id, "text " + std::to_string(id) + " %s");
    }
    // The hero outlives the test, and a challenge mode left on it would turn a later test's PK
    // click into a request.
    ~WorldPicks() override { g_objHero.GetHeroBattle().SetChallengeMode(0); }
    static POINT CellPoint(int x, int y) { return testshell::CellScreenPoint(x, y); }
    // The role is handed to g_objPlayerSet and is not deleted here; don't use the returned pointer
    // after DelAllPlayer. The default cell (4, 4) is the one most clicks aim at with CellPoint(4,
    // 4), so a test that moves the player has to move its click too.
    static testshell::CTestRole* AddPlayer(OBJID id, std::uint32_t nLevel, int x = 4, int y = 4) {
        auto* pRole = new testshell::CTestRole;
        EXPECT_TRUE(pRole->CreateAt(1001, 1, id, nullptr));
        pRole->SetRoleKind(11);
        pRole->SetName(id == kPupil ? "Pupil" : "Elder");
        pRole->SetLevel(nLevel);
        pRole->SetPos(x, y);
        pRole->SetSyncPos(x, y);
        EXPECT_TRUE(g_objPlayerSet.AddPlayer(pRole));
        return pRole;
    }
    CDlgStatusIconBar& Bar() { return m_pDlg->m_dlgGameInterface.m_CDlgStatusIconBar; }
    static std::string LastLine() { return testshell::LastChatAtChannel(); }
};

TEST_F(WorldPicks, TheCoachSearchsMarksDecideWhichPlayersCanBePicked) {
    // With the hero at level 80, the level 40 player is a possible pupil and the level 70 one is
    // not. Both are selectable before the search, so the later refusal of the Elder comes from the
    // search alone.
    g_objHero.SetLevel(80);
    g_objHero.GetGuide()->SetValue(100);
    CPlayer* pPupil = AddPlayer(kPupil, 40);
    CPlayer* pElder = AddPlayer(kElder, 70, 5, 5);
    EXPECT_TRUE(pPupil->CanBeSelected());
    EXPECT_TRUE(pElder->CanBeSelected());

    // The coach icon's press starts the search; the bar marks every 200 ms.
    Bar().AddCoachChanceIcon();
    ASSERT_TRUE(Bar().HasIcon(6));
    Bar().FindIcon(6)->OnLButtonDown();
    Bar().UpdateIcons();
    // The fixture's clock stands still until it is advanced. A full 200 ms has to pass before the
    // update that is expected to mark the players.
    m_clock.Advance(200);
    Bar().UpdateIcons();
    EXPECT_TRUE(g_objHero.IsCoachSearchOn());
    // Rule 1 goes with the foot effect and leaves the player selectable, rule 0 goes without the
    // effect and blocks selection, and 255 is what both players read once the search has ended.
    EXPECT_EQ(pPupil->GetSelectRule(), 1);
    EXPECT_EQ(pElder->GetSelectRule(), 0);
    EXPECT_TRUE(pPupil->TestEffect("Coach_foot"));
    EXPECT_FALSE(pElder->TestEffect("Coach_foot"));
    // While it runs only a possible pupil can be picked.
    EXPECT_TRUE(pPupil->CanBeSelected());
    EXPECT_FALSE(pElder->CanBeSelected());

    // A right click ends the pick: the marks go and every player is back.
    m_pDlg->SetMouseMode(MOUSE_MODE_COACH_INVITE);
    m_pDlg->OnRButtonDown(0, POINT{10, 10});
    EXPECT_FALSE(g_objHero.IsCoachSearchOn());
    EXPECT_EQ(pPupil->GetSelectRule(), 255);
    EXPECT_EQ(pElder->GetSelectRule(), 255);
    EXPECT_FALSE(pPupil->TestEffect("Coach_foot"));
    EXPECT_TRUE(pElder->CanBeSelected());
    EXPECT_EQ(m_pDlg->GetMouseMode(), MOUSE_MODE_NORMAL);

    // A click of mode 28 ends the search too, whatever it finds.
    Bar().FindIcon(6)->OnLButtonDown();
    m_clock.Advance(200);
    Bar().UpdateIcons();
    ASSERT_TRUE(g_objHero.IsCoachSearchOn());
    m_pDlg->SetMouseMode(MOUSE_MODE_COACH_INVITE);
    // The click lands on the Elder, who is no possible pupil, to show that even a fruitless click
    // ends the search. The cast is sound because AddPlayer created the object as a CTestRole.
    m_pDlg->ClickPlayer(0, CellPoint(5, 5), static_cast<testshell::CTestRole*>(pElder));
    EXPECT_FALSE(g_objHero.IsCoachSearchOn());
    EXPECT_FALSE(pPupil->TestEffect("Coach_foot"));
}

TEST_F(WorldPicks, ThePkChoicesKindOfFightChallengesTheNextPlayerClicked) {
    struct Case {
        int nMode;
        bool bLine; // 5 and 6 tell the challenge first
    };
    const Case cases[] = {{3, false}, {4, false}, {5, true}, {6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nMode);
        // Every pass adds a player with the same id, so the one from the pass before has to go
        // first.
        g_objPlayerSet.DelAllPlayer(0);
        testshell::CTestRole* pTarget = AddPlayer(kElder, 70);
        // The PK choice keeps the mode and asks the main dialog for the pick.
        m_pDlg->m_dlgGameInterface.m_CDlgPkChoice.ChooseMode(c.nMode);
        // The choice reaches the main dialog as a posted message. Until the queue is drained the
        // mouse mode has not changed and the check below would fail.
        while (plat::window::PumpMessages() > 0) {
        }
        // Cleared after the pumping, so that "(none)" for modes 3 and 4 means that the click
        // itself wrote no line.
        g_objChatMsgList.Clear();
        EXPECT_EQ(m_pDlg->GetMouseMode(), MOUSE_MODE_PK_TARGET);
        EXPECT_EQ(g_objHero.GetHeroBattle().GetChallengeMode(), c.nMode);
        Sent();
        m_pDlg->SetHoverKind(HOVER_PLAYER);
        m_pDlg->ClickPlayer(0, CellPoint(4, 4), pTarget);
        const std::vector<peer::Record> sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].type, 1158);
        // The challenge is 20 bytes long: the action at offset 4, the kind of fight at 8, the hero
        // at 12 and the target at 16. For mode 5 the value at 8 is 5.
        EXPECT_EQ(sent[0].size, 20);
        EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 1);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(8), static_cast<std::uint32_t>(c.nMode));
        EXPECT_EQ(sent[0].Get<std::uint32_t>(12), kHeroId);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(16), kElder);
        EXPECT_EQ(LastLine(), c.bLine ? "text 251225 Elder @2005" : "(none)");
        EXPECT_EQ(m_pDlg->GetMouseMode(), MOUSE_MODE_AFTER_ACTION);
    }
    // A pick ended by the right button forgets the kind: the next pick
    // without a choice sends nothing.
    m_pDlg->m_dlgGameInterface.m_CDlgPkChoice.ChooseMode(5);
    while (plat::window::PumpMessages() > 0) {
    }
    m_pDlg->OnRButtonDown(0, POINT{10, 10});
    EXPECT_EQ(g_objHero.GetHeroBattle().GetChallengeMode(), 0);
    // The mode is set directly, past the PK choice, so the kind of fight stays at 0. The Elder of
    // the loop's last pass is still in the set, because the loop clears it only at the start of a
    // pass.
    m_pDlg->SetMouseMode(MOUSE_MODE_PK_TARGET);
    m_pDlg->SetHoverKind(HOVER_PLAYER);
    Sent();
    m_pDlg->ClickPlayer(0, CellPoint(4, 4),
                        static_cast<testshell::CTestRole*>(g_objPlayerSet.GetPlayer(kElder, 0)));
    EXPECT_TRUE(Sent().empty());
}

// A player already in a battle is watched, not challenged; a ghost in a
// battle is not watched, the pick's challenge goes instead.
TEST_F(WorldPicks, APlayerInABattleIsWatchedUnlessItIsAGhost) {
    struct Case {
        const char* what;
        int nLife;
        int nAction; // the 1158 request: 4 watch, 1 challenge
    };
    const Case cases[] = {{"alive", 50, 4}, {"a ghost", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objPlayerSet.DelAllPlayer(0);
        testshell::CTestRole* pTarget = AddPlayer(kElder, 70);
        pTarget->SetStatus(ROLESTATUS_IN_BATTLE, 0);
        pTarget->SetMaxLife(100);
        pTarget->SetLife(c.nLife);
        // A kind has to be set for the ghost's case: with 0 the click would send nothing at all
        // instead of the challenge. Setting it here also avoids the posted message of the PK
        // choice.
        g_objHero.GetHeroBattle().SetChallengeMode(3);
        m_pDlg->SetMouseMode(MOUSE_MODE_PK_TARGET);
        m_pDlg->SetHoverKind(HOVER_PLAYER);
        Sent();
        m_pDlg->ClickPlayer(0, CellPoint(4, 4), pTarget);
        const std::vector<peer::Record> sent = Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].type, 1158);
        EXPECT_EQ(sent[0].Get<std::uint8_t>(4), c.nAction);
        EXPECT_EQ(m_pDlg->GetMouseMode(), MOUSE_MODE_AFTER_ACTION);
    }
}

TEST_F(WorldPicks, TheCoachPicksRefuseADeadPlayerAndOnlyTheRequestSaysWhy) {
    struct Case {
        int nMode;
        int nLife;
        std::uint16_t type; // sent, 0 none
        const char* line;
    };
    // Mode and life are crossed. With life 0 neither mode sends anything and only the request
    // writes a line; with life 50 both send a 2064 and stay silent.
    const Case cases[] = {
        {MOUSE_MODE_COACH_INVITE, 0, 0, "(none)"},
        {MOUSE_MODE_COACH_REQUEST, 0, 0, "text 251183 Pupil @2005"},
        {MOUSE_MODE_COACH_INVITE, 50, 2064, "(none)"},
        {MOUSE_MODE_COACH_REQUEST, 50, 2064, "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nMode) + " life " + std::to_string(c.nLife));
        g_objPlayerSet.DelAllPlayer(0);
        g_objChatMsgList.Clear();
        // Levels, syndicate and guide values are the same in every pass, so a different outcome
        // can come only from the mode or the pupil's life.
        g_objHero.SetLevel(71);
        g_objHero.SetSyndicateId(7);
        g_objHero.GetGuide()->SetValue(100);
        g_objHero.GetGuide()->m_dwCoachValue = 1;
        testshell::CTestRole* pPupil = AddPlayer(kPupil, 40);
        pPupil->SetSyndicateId(7);
        pPupil->SetMaxLife(100);
        pPupil->SetLife(c.nLife);
        m_pDlg->SetMouseMode(c.nMode);
        Sent();
        m_pDlg->ClickPlayer(0, CellPoint(4, 4), pPupil);
        const std::vector<peer::Record> sent = Sent();
        if (c.type == 0) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].type, c.type);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kPupil);
        }
        EXPECT_EQ(LastLine(), c.line);
    }
}

TEST_F(WorldPicks, AFlowerGiftClearsBothOfTheHerosFlowerCounters) {
    // The numbers are all non-zero, so the zeros expected below can't be mere starting values. The
    // check on index 1, which reads the fourth number, proves that the string was taken in.
    g_objHero.SetFlowerCounts("1 2 3 4 5 6 7 8");
    ASSERT_EQ(g_objHero.GetFlowerCount(1), 4);
    testshell::CTestRole* pLady = AddPlayer(kPupil, 40);
    pLady->SetSex(2);
    m_pDlg->SetMouseMode(MOUSE_MODE_FLOWER);
    Sent();
    m_pDlg->ClickPlayer(0, CellPoint(4, 4), pLady);
    ASSERT_EQ(Sent().size(), 1u);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(g_objHero.GetFlowerCount(k), 0) << k;
        EXPECT_EQ(g_objHero.GetFlowerSum(k), 0) << k;
    }
}

TEST_F(WorldPicks, ModeFifteenSendsTheNpcEventForTheMapObjectUnderTheCursor) {
    g_objPlayerSet.DelAllPlayer(0);
    const POINT cell{5, 6};
    // The object goes on the map itself and not into the player set, which was emptied so that no
    // player stands in the click's way.
    QueryDefaultGamemap()->AddMapRole(30, 2, 700123, &cell);
    struct Case {
        const char* what;
        POINT at;
        bool bSent;
    };
    const Case cases[] = {{"on the object", cell, true}, {"beside it", {2, 6}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_pDlg->SetMouseMode(MOUSE_MODE_NPC_EVENT3);
        Sent();
        m_pDlg->OnWorldClick(0, CellPoint(c.at.x, c.at.y));
        const std::vector<peer::Record> sent = Sent();
        std::vector<peer::Record> npc;
        // Only records of type 2031 are counted, so anything else a world click may send, above
        // all the one beside the object, doesn't disturb the result.
        for (const peer::Record& r : sent)
            if (r.type == 2031)
                npc.push_back(r);
        if (c.bSent) {
            ASSERT_EQ(npc.size(), 1u);
            EXPECT_EQ(npc[0].Get<std::uint32_t>(4), 700123u);
            EXPECT_EQ(npc[0].Get<std::uint16_t>(12), 3);
            EXPECT_EQ(m_pDlg->GetMouseMode(), MOUSE_MODE_AFTER_ACTION);
        } else {
            EXPECT_TRUE(npc.empty());
        }
    }
    // The default map is shared with other tests, so the object is taken off again by the id it
    // was added with.
    QueryDefaultGamemap()->DelMapRole(700123);
}

TEST_F(WorldPicks, AWalkClickEndsAGatheringMoreThanFiveCellsAway) {
    struct Case {
        POINT object;
        bool bKept;
    };
    // Measured from the hero at (1, 1): the object at (4, 4) is 3 cells off on each axis and the
    // gathering is kept, while (9, 1) is 8 cells off and it ends.
    const Case cases[] = {{{4, 4}, true}, {{9, 1}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object.x);
        g_objPlayerSet.DelAllPlayer(0);
        auto* pObject = new testshell::CTestRole;
        ASSERT_TRUE(pObject->CreateAt(1001, 1, 700200, nullptr));
        pObject->SetRoleKind(204);
        pObject->SetPos(c.object.x, c.object.y);
        pObject->SetSyncPos(c.object.x, c.object.y);
        ASSERT_TRUE(g_objPlayerSet.AddPlayer(pObject));
        // Set anew in each pass, since the click of the pass before sent the hero towards (2, 1)
        // and the distances count from (1, 1).
        g_objHero.SetPos(1, 1);
        g_objHero.StartAttendWork(700200, 9);
        // Makes sure that the gathering really began; otherwise the 0 expected for the far object
        // would prove nothing.
        ASSERT_EQ(g_objHero.GetAttendTarget(), 700200u);
        m_pDlg->OnLButtonUp(0, POINT{});
        m_pDlg->OnWorldClick(0, CellPoint(2, 1));
        EXPECT_EQ(g_objHero.GetAttendTarget(), c.bKept ? 700200u : 0u);
    }
}

TEST_F(WorldPicks, ViewingAPlayerDropsTheLineupEditedForTheLastOne) {
    CDlgPhantlingHost& host = m_pDlg->m_dlgGameInterface.m_CDlgPhantlingHost;
    for (bool bPress : {false, true}) {
        SCOPED_TRACE(bPress ? "a press beside the view" : "a click on the player");
        auto pObserved = std::make_unique<CPhantling>();
        pObserved->m_id = 7001;
        pObserved->m_usPosition = 10;
        // Ownership moves to the hero here and pObserved is empty afterwards. The phantling is
        // added before the lineup slot names it by its id, 7001.
        g_objHero.AddObservedPhantling(std::move(pObserved));
        host.SetEditLineupSlot(7001);
        ASSERT_EQ(host.GetEditLineup().idLeader, 7001u);
        g_objChatMsgList.Clear();
        testshell::CTestRole* pPlayer = AddPlayer(kElder, 70);
        m_pDlg->SetMouseMode(MOUSE_MODE_VIEW_LOOK);
        if (bPress)
            m_pDlg->ViewPlayer(*pPlayer);
        else
            m_pDlg->ClickPlayer(0, CellPoint(4, 4), pPlayer);
        EXPECT_EQ(host.GetEditLineup().idLeader, 0u);
        EXPECT_EQ(m_pDlg->GetEquipViewPlayer(), kElder);
        EXPECT_EQ(LastLine(), "text 250376 Elder @2005");
        // The next pass adds the same phantling and player ids again, so both are removed here;
        // pPlayer must not be used after this.
        g_objHero.DelObservedPhantling(7001);
        g_objPlayerSet.DelAllPlayer(0);
    }
}

TEST_F(WorldPicks, TheRightButtonEndsAPickAsTheModeAsks) {
    CDlgGameInterface& ui = m_pDlg->m_dlgGameInterface;
    // The friend pick ends with its line and the friend list.
    m_pDlg->SetMouseMode(MOUSE_MODE_FRIEND_PICK);
    // The list is hidden first, so that its being visible afterwards is the right click's doing.
    ui.m_CDlgFriend.ShowDialog(0);
    m_pDlg->OnRButtonDown(0, POINT{10, 10});
    // rfind with position 0 matches only at the very start, so this checks the line's beginning
    // and leaves the rest of it open.
    EXPECT_EQ(LastLine().rfind("text 201027", 0), 0u) << LastLine();
    EXPECT_TRUE(ui.m_CDlgFriend.IsWindowVisible());
    // The PK pick's button goes off.
    auto* pPk = dynamic_cast<CYvButton*>(ui.m_CDlgFuncMenu.GetCtrl(FUNCMENU_PK));
    ASSERT_NE(pPk, nullptr);
    // The button is checked by hand, so that finding it unchecked shows that the right click
    // changed it.
    pPk->SetChecked(true);
    m_pDlg->SetMouseMode(MOUSE_MODE_PK_TARGET);
    m_pDlg->OnRButtonDown(0, POINT{10, 10});
    EXPECT_FALSE(pPk->IsChecked());
    EXPECT_EQ(m_pDlg->GetMouseMode(), MOUSE_MODE_NORMAL);
}

} // namespace worldpickstest
