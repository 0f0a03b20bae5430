// The late feature rows of the main dialog's command table: auction pages,
// item links, the card button, the battle grave with its souls, the
// safeguard buttons, the reward stage's mini maps, the team join question,
// the floating buttons, the booth buttons and a refused observation.
#include "InGameDlgFixture.h"

#include "battle/Battle.h"
#include "battle/BattleMapSource.h"
#include "dataset/GameDataSet.h"
#include "feature/BattleGrave.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/OtherItem.h"
#include "feature/Safeguard.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommand.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "role/RideSwordFly.h"
#include "role/TeamMember.h"
#include "tessary/ITessary.h"
#include "ui/main/AwardStage.h"
#include "ui/main/DlgGameInterface.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The fixture's hero carries this id, and the reward stage test puts the same id into the team
// list to prove that the hero gets no mini map.
constexpr OBJID kLateHero = 1000888;

// The tests drive the dialog through DispatchCommand and then read the windows, but much of what
// the commands touch, such as the hero, the default battle and the reward stage, is global and
// outlives a single test.
class LateRowsTest : public testshell::InGameDlg {
protected:
    LateRowsTest() : InGameDlg(kLateHero, 900000) {}
    // Cleaning up here rather than at the end of a test body matters because a failed ASSERT
    // returns from the body early, while the destructor still runs.
    ~LateRowsTest() override {
        QueryDefaultBattle()->Reset();
        SetBattleMapFactory(nullptr);
        g_objHero.DeleteTeamMembers();
        CAwardStage::GetInstance().End();
    }

    CDlgMainButtons& Buttons() { return m_pDlg->m_dlgMainButtons; }
    // The result of GetWindow is dereferenced unchecked, so the id must be one that the game
    // interface knows.
    CMyYvDialog& Window(unsigned nDialogId) {
        return *m_pDlg->m_dlgGameInterface.GetWindow(nDialogId);
    }
    // A fighter of the running battle.
    static void LateFighter(OBJID id, int nType, int nCamp, int x) {
        // Value initialisation zeroes the fields that are not set below.
        FighterRecord rec{};
        rec.nType = nType;
        rec.id = id;
        rec.nCamp = nCamp;
        // Camp 1 stands at x and any other camp at 100 + x, so the grave test's fighters with x 1,
        // 2 and 3 take places 1, 102 and 103 and cannot collide.
        rec.usPlace = static_cast<std::uint16_t>(nCamp == 1 ? x : 100 + x);
        rec.nLife = rec.nMaxLife = 100;
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_NE(QueryDefaultBattle()->AddFighter(&rec), nullptr);
    }
};

TEST_F(LateRowsTest, RefreshRowsAndTheAuctionPages) {
    struct LateRefreshCase {
        std::uint32_t nCmd;
        unsigned nDialogId;
    };
    // Dialog 419 is listed twice, for 1701 and 1704, which is why the loop compares with a count
    // taken just before the command and not with a fixed 1.
    for (const LateRefreshCase& c :
         {LateRefreshCase{1700, 417}, LateRefreshCase{1701, 419}, LateRefreshCase{1703, 416},
          LateRefreshCase{1704, 419}, LateRefreshCase{1715, 429}, LateRefreshCase{1735, 443},
          LateRefreshCase{1767, 459}}) {
        const unsigned nBefore = Window(c.nDialogId).GetRefreshCount();
        m_pDlg->DispatchCommand(c.nCmd, 0);
        EXPECT_EQ(Window(c.nDialogId).GetRefreshCount(), nBefore + 1) << c.nCmd;
    }
    // The pending items refresh only while shown.
    m_pDlg->DispatchCommand(1705, 0);
    // Nothing has refreshed 434 before this point, so an absolute count works here.
    EXPECT_EQ(Window(434).GetRefreshCount(), 0u);
    // In these tests an argument of 5 shows a dialog and 0 hides it.
    Window(434).ShowDialog(5);
    m_pDlg->DispatchCommand(1705, 0);
    EXPECT_EQ(Window(434).GetRefreshCount(), 1u);

    // 1726: the auction window on its bidding page.
    Window(416).ShowDialog(5);
    // 416 was shown just before, so its check below proves that the command hides it; 417 was not
    // shown by this test.
    m_pDlg->DispatchCommand(1726, 0);
    for (unsigned id : {541u, 455u, 415u, 414u})
        EXPECT_TRUE(Window(id).IsWindowVisible()) << id;
    for (unsigned id : {416u, 417u})
        EXPECT_FALSE(Window(id).IsWindowVisible()) << id;
    // 1702 refreshes the bidding and queue pages.
    m_pDlg->DispatchCommand(1702, 0);
    EXPECT_EQ(Window(414).GetRefreshCount(), 1u);
    // One refresh comes from 1703 in the table above and one from 1702, so 1726 must not have
    // added another.
    EXPECT_EQ(Window(416).GetRefreshCount(), 2u);
}

// A local peer plays the server, so the test can read what the client really sends.
TEST_F(LateRowsTest, TheListPageAsksForItsListOnlyWhileShown) {
    peer::GamePeer auctionPeer;
    // The connection has to stand before the commands run, since the request goes out through the
    // global network object.
    ASSERT_TRUE(g_objNetwork.Open(peer::GamePeer::kAddress, auctionPeer.Port()));
    ASSERT_TRUE(auctionPeer.Accept());
    Window(417).ShowDialog(0);
    // The first dispatch meets a hidden page and must send nothing. Both dispatches come before
    // the single read, so a wrong request here would make two records instead of one.
    m_pDlg->DispatchCommand(1702, 0);
    Window(417).ShowDialog(5);
    m_pDlg->DispatchCommand(1702, 0);
    g_objNetwork.ProcessNetMsg();
    const std::vector<peer::Record> sent = auctionPeer.ReadSentRecords();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 1168);
    EXPECT_EQ(sent[0].size, 31);
    // The arguments of Get are offsets into the record: 1 is expected at 4, and zero in the 32-bit
    // fields at 8, 16 and 20.
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 1);
    for (std::size_t at : {8u, 16u, 20u})
        EXPECT_EQ(sent[0].Get<std::uint32_t>(at), 0u) << at;
    // The client side is closed while the local peer still exists, because the network object is
    // global and the peer ends with this scope.
    g_objNetwork.Destroy();
}

TEST_F(LateRowsTest, ItemLinksShowCachedRecordsAndDropTheirKeys) {
    COtherItem* pItems = g_objHero.GetOtherItem();
    COtherPet* pPets = g_objHero.GetOtherPet();
    ASSERT_NE(pItems, nullptr);
    ASSERT_NE(pPets, nullptr);
    // Asking for a record is enough to create it. The contents are filler that no check reads;
    // what counts is that 501 exists only among the items and 601 only among the pets.
    pItems->GetRecord(501).assign(8, 1);
    pPets->GetRecord(601).assign(8, 2);
    CDlgItemTip& tip = m_pDlg->m_dlgGameInterface.m_CDlgItemTip;
    using Shown = CDlgItemTip::EShown;
    // The first and second words are parked under a key, and the command receives just that key. A
    // shown kind of None means that the tip must stay hidden.
    struct LateLinkCase {
        int nCmd;
        std::uint32_t first;
        std::uint32_t second;
        Shown shown;
        std::uint32_t idShown;
    };
    // For 1706 the first word picks the cache: with 0 the id 501 is found among the items, with 1
    // it is sought among the pets and missed. For 1710 and 1711 the first word is 7 throughout and
    // the second is the item id.
    for (const LateLinkCase& c : {
             LateLinkCase{1710, 7, 502, Shown::None, 0}, // not cached
             LateLinkCase{1710, 7, 501, Shown::Item, 501},
             LateLinkCase{1711, 7, 501, Shown::Item, 501},
             LateLinkCase{1706, 1, 601, Shown::Phantling, 601},
             LateLinkCase{1706, 0, 501, Shown::Item, 501},
             LateLinkCase{1706, 1, 501, Shown::None, 0}, // no Phantling 501
         }) {
        SCOPED_TRACE(c.nCmd);
        // Hiding the tip and clearing its item id keeps the result of the previous case from
        // satisfying this one.
        tip.ShowDialog(0);
        tip.SetItemId(0);
        const int key = testshell::PostedPairKey(c.nCmd, c.first, c.second);
        ASSERT_GE(key, 0);
        const unsigned nBefore = tip.GetRefreshCount();
        m_pDlg->DispatchCommand(static_cast<std::uint32_t>(c.nCmd), key);
        EXPECT_EQ(tip.IsWindowVisible(), c.shown != Shown::None);
        if (c.shown != Shown::None) {
            EXPECT_EQ(tip.GetShownKind(), c.shown);
            EXPECT_EQ(tip.GetShownId(), c.idShown);
            EXPECT_EQ(tip.GetRefreshCount(), nBefore + 1);
        }
        // 1711 is the one command here that also stores the item id in the tip, 501 in its case;
        // after the others it must still be the 0 set above.
        EXPECT_EQ(tip.GetItemId(), c.nCmd == 1711 ? c.second : 0u);
        // The pair went with the command, found or not.
        std::uint32_t a = 0, b = 0;
        EXPECT_FALSE(TakeUiCmdPair(key, a, b));
    }
    // A made-up key shows nothing.
    tip.ShowDialog(0);
    m_pDlg->DispatchCommand(1710, 123456);
    EXPECT_FALSE(tip.IsWindowVisible());
    // The caches hang on the global hero, so they are emptied for the tests that follow.
    pItems->Clear();
    pPets->Clear();
}

// The grave keeps its list of entries apart from the dialog's count, and the test moves the two
// independently to show that the button follows the count.
TEST_F(LateRowsTest, TheGraveButtonIsPlacedOnceAndSoulsFlyExceptForTheLast) {
    SetBattleMapFactory(&CreateNewTessary);
    CBattle* pBattle = QueryDefaultBattle();
    // With the hero in camp 1, fighter 4000101 is on his side and the other two are opponents,
    // which matches the second flag of the entries checked below.
    pBattle->SetHeroCamp(1);
    LateFighter(4000101, 2, 1, 1);
    LateFighter(4000102, 2, 2, 2);
    LateFighter(1000201, 1, 2, 3);
    CBattleGrave* pGrave = g_objHero.GetBattleGrave();
    ASSERT_NE(pGrave, nullptr);
    // The button gets its size and a position of 0, 0 first, so the coordinates checked after the
    // command can only come from the command.
    Buttons().MoveButton(MAINBTN_GRAVE, 0, 0, 48, 40);

    m_pDlg->DispatchCommand(1760, 4000101);
    ASSERT_TRUE(Buttons().IsButtonShown(MAINBTN_GRAVE));
    const RECT rc = Buttons().GetButtonRect(MAINBTN_GRAVE);
    // The left edge is 1024 - 48 = 976, so the position depends on the button's own width and its
    // right edge lands on 1024.
    EXPECT_EQ(rc.left, 1024 - 48);
    EXPECT_EQ(rc.top, 654);
    EXPECT_EQ(rc.right - rc.left, 48);
    EXPECT_EQ(rc.bottom - rc.top, 40);
    EXPECT_TRUE(m_pDlg->m_bGraveBusy);
    EXPECT_EQ(m_pDlg->GetSoulFlyAmount(), 1u);

    // The second does not move it again nor reset the count.
    m_pDlg->m_nGraveCount = 2;
    // Moved to 900, the button would jump back to 976 if the second command placed it again.
    Buttons().MoveButton(MAINBTN_GRAVE, 900, 600, 48, 40);
    m_pDlg->DispatchCommand(1761, 4000102);
    EXPECT_EQ(Buttons().GetButtonRect(MAINBTN_GRAVE).left, 900);
    EXPECT_EQ(m_pDlg->GetGraveCount(), 2);
    m_pDlg->DispatchCommand(1835, 1000201); // recorded without a soul
    m_pDlg->DispatchCommand(1763, 1000999); // not in the battle
    // 1760 and 1761 add one flying soul apiece; neither 1835 nor the unknown id adds to that.
    EXPECT_EQ(m_pDlg->GetSoulFlyAmount(), 2u);
    using Entry = CBattleGrave::SEntry;
    // The unknown id 1000999 leaves no entry at all. The first flag is true for the two fighters
    // whose souls fly and false for the one recorded without.
    EXPECT_EQ(pGrave->GetEntries(),
              (std::vector<Entry>{Entry{4000101, true, true, 0}, Entry{4000102, true, false, 1},
                                  Entry{1000201, false, false, 1}}));

    // Removing entries counts down; at 0 the button goes.
    m_pDlg->DispatchCommand(1762, 4000102);
    EXPECT_EQ(m_pDlg->GetGraveCount(), 1);
    EXPECT_TRUE(Buttons().GraveButton().TestEffect("soul01"));
    EXPECT_TRUE(Buttons().IsButtonShown(MAINBTN_GRAVE));
    m_pDlg->DispatchCommand(1765, 1000201);
    // The count started from the 2 set by hand, so two removals bring it to 0 and hide the button
    // although one of the three entries is still in the list.
    EXPECT_EQ(m_pDlg->GetGraveCount(), 0);
    EXPECT_FALSE(Buttons().IsButtonShown(MAINBTN_GRAVE));
    EXPECT_EQ(pGrave->GetEntries(), (std::vector<Entry>{Entry{4000101, true, true, 0}}));
    // A further removal keeps the count at 0.
    m_pDlg->DispatchCommand(1765, 4242);
    EXPECT_EQ(m_pDlg->GetGraveCount(), 0);
    pGrave->Reset();
}

// No main dialog is needed here: the button layer stands alone and is given counts directly.
TEST(MainButtonsGrave, TheSoulFollowsTheCount) {
    CDlgMainButtons buttons;
    struct GraveSoulCase {
        int nCount;
        const char* pszSoul;
    };
    // Counts 0 to 2 belong to soul01, 3 to 5 to soul02, and 6 already gives soul03. The final 1
    // steps down again, so a higher soul must also give way to a lower one.
    for (const GraveSoulCase& c :
         {GraveSoulCase{0, "soul01"}, GraveSoulCase{2, "soul01"}, GraveSoulCase{3, "soul02"},
          GraveSoulCase{5, "soul02"}, GraveSoulCase{6, "soul03"}, GraveSoulCase{1, "soul01"}}) {
        buttons.UpdateGraveEffect(c.nCount);
        // Checking the three names together proves that the old effect is removed when the new one
        // is set.
        for (const char* name : {"soul01", "soul02", "soul03"})
            EXPECT_EQ(buttons.GraveButton().TestEffect(name), std::string(name) == c.pszSoul)
                << c.nCount << " " << name;
    }
    // Every control starts hidden; ids the layer lacks do nothing.
    EXPECT_FALSE(buttons.IsButtonShown(MAINBTN_ADVICE));
    buttons.ShowButton(4242, true);
    EXPECT_FALSE(buttons.IsButtonShown(4242));
}

TEST_F(LateRowsTest, SafeguardButtonsFollowTheGuards) {
    CSafeguard* pGuard = g_objHero.GetSafeguard();
    ASSERT_NE(pGuard, nullptr);
    pGuard->EnterRegion(7);
    // Guard slots count from 0 while the buttons count from 1, so slot 1 belongs to RECALL_2 and
    // PORTRAIT_2, and the empty slot 0 leaves RECALL_1 and PORTRAIT_1 hidden.
    pGuard->SetGuard(1, 4000555);
    // 1781 sets the protect buttons itself but only posts 1780 for the rest, so the test
    // dispatches 1780 by hand before it looks at the recall and portrait buttons.
    EXPECT_EQ(PostedBy(1781, 0), (std::vector<std::pair<int, int>>{{1780, 0}}));
    EXPECT_TRUE(Buttons().IsButtonShown(MAINBTN_PROTECT_1));
    EXPECT_TRUE(Buttons().IsButtonShown(MAINBTN_PROTECT_2));
    m_pDlg->DispatchCommand(1780, 0);
    EXPECT_FALSE(Buttons().IsButtonShown(MAINBTN_RECALL_1));
    EXPECT_FALSE(Buttons().IsButtonShown(MAINBTN_PORTRAIT_1));
    EXPECT_TRUE(Buttons().IsButtonShown(MAINBTN_RECALL_2));
    EXPECT_TRUE(Buttons().IsButtonShown(MAINBTN_PORTRAIT_2));
    EXPECT_EQ(Buttons().GetRefreshCount(), 2u);

    // Out of the region: protect and recall buttons and the line-up go.
    Buttons().ShowButton(MAINBTN_PROGRESS, true);
    Window(471).ShowDialog(5);
    pGuard->Reset();
    // This time 1780 is not dispatched afterwards, so the hiding checked below is the work of 1781
    // alone.
    EXPECT_EQ(PostedBy(1781, 0), (std::vector<std::pair<int, int>>{{1780, 0}}));
    for (unsigned id : {MAINBTN_PROGRESS, MAINBTN_RECALL_2, MAINBTN_PROTECT_1, MAINBTN_PROTECT_2})
        EXPECT_FALSE(Buttons().IsButtonShown(id)) << id;
    EXPECT_FALSE(Window(471).IsWindowVisible());
}

TEST_F(LateRowsTest, TheRewardStageGivesEachOtherMemberAMiniMap) {
    // The hero sits between the two others on purpose: leaving him out must close the gap, so that
    // 1000902 gets map 1 and not map 2.
    for (OBJID id : {1000901u, kLateHero, 1000902u})
        ASSERT_NE(g_objHero.AddTeamMember(id), nullptr);
    // Window 348 starts visible because 1790 must hide it and 1791 must bring it back.
    Window(348).ShowDialog(5);
    m_pDlg->DispatchCommand(1790, 0);
    const CAwardStage& stage = CAwardStage::GetInstance();
    EXPECT_TRUE(stage.IsActive());
    EXPECT_EQ(stage.GetTime(), 2250);
    EXPECT_EQ(stage.GetPickups().size(), 14u);
    EXPECT_FALSE(Window(348).IsWindowVisible());
    auto& maps = m_pDlg->m_dlgGameInterface.m_CDlgStageMiniMap;
    const OBJID members[2] = {1000901, 1000902};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(maps[i].IsWindowVisible());
        EXPECT_EQ(maps[i].GetMember(), members[i]);
        EXPECT_EQ(maps[i].GetPickups(), stage.GetPickups());
        EXPECT_EQ(std::make_pair(maps[i].GetMarkX(), maps[i].GetMarkY()), std::make_pair(22, 98));
    }
    EXPECT_FALSE(maps[2].IsWindowVisible());
    EXPECT_EQ(maps[2].GetMember(), 0u);

    // Marks step by direction, a direction above 7 is refused; positions and
    // taken pickups come packed in two words.
    struct StageStepCase {
        std::uint32_t nCmd;
        int nArg;
        int x;
        int y;
    };
    // The cases build on each other from 22, 98. Direction 0 adds 1 to y, 3 takes 1 from both, 6
    // adds 1 to x, and 8 and -1 change nothing. 1796 then sets x from the low word and y from the
    // high word, giving 40, 60, and direction 7 adds 1 to both.
    for (const StageStepCase& c :
         {StageStepCase{1792, 0, 22, 99}, StageStepCase{1792, 3, 21, 98},
          StageStepCase{1792, 6, 22, 98}, StageStepCase{1792, 8, 22, 98},
          StageStepCase{1792, -1, 22, 98}, StageStepCase{1796, (60 << 16) | 40, 40, 60},
          StageStepCase{1792, 7, 41, 61}}) {
        m_pDlg->DispatchCommand(c.nCmd, c.nArg);
        EXPECT_EQ(std::make_pair(maps[0].GetMarkX(), maps[0].GetMarkY()), std::make_pair(c.x, c.y))
            << c.nCmd << " " << c.nArg;
    }
    // 1793 steps the second map, whose mark is still at its start: direction 5 turns 22, 98 into
    // 23, 97.
    m_pDlg->DispatchCommand(1793, 5);
    EXPECT_EQ(std::make_pair(maps[1].GetMarkX(), maps[1].GetMarkY()), std::make_pair(23, 97));
    m_pDlg->DispatchCommand(1801, (90 << 16) | 1); // nothing there
    // The low word is x and the high word y, so this takes the pickup at 90, 29 from the second
    // map.
    m_pDlg->DispatchCommand(1801, (29 << 16) | 90);
    EXPECT_EQ(maps[1].GetPickups().size(), 13u);
    // The first map still has its 14 pickups, so a map keeps its own list and does not share the
    // stage's.
    EXPECT_EQ(maps[0].GetPickups().size(), 14u);

    // A member who left: his map goes.
    g_objHero.DeleteTeamMembers();
    // 1000902 is now first in the team, yet his map must stay at index 1: a map is tied to its
    // member's id and not to the position in the list.
    ASSERT_NE(g_objHero.AddTeamMember(1000902), nullptr);
    m_pDlg->DispatchCommand(1804, 0);
    EXPECT_FALSE(maps[0].IsWindowVisible());
    EXPECT_TRUE(maps[1].IsWindowVisible());

    m_pDlg->DispatchCommand(1791, 0);
    EXPECT_FALSE(stage.IsActive());
    EXPECT_TRUE(Window(348).IsWindowVisible());
    EXPECT_FALSE(maps[1].IsWindowVisible());
}

TEST_F(LateRowsTest, QuestionsButtonsAndLines) {
    // The test supplies its own texts, so the expected lines do not depend on shipped game data.
    GameDataSetQuery()->SetStr(251295, "%s asks to join");
    GameDataSetQuery()->SetStr(251364, "composed");
    GameDataSetQuery()->SetStr(251435, "refused");
    // 1810 only for a player in view.
    m_pDlg->DispatchCommand(1810, 1000777);
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsShowingKind(225));
    CPlayer* pRole = HoverRole(1000777, 1);
    pRole->SetName("Ann");
    m_pDlg->DispatchCommand(1810, 1000777);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(225));
    EXPECT_EQ(m_pDlg->m_dlgMsgBox.Text().GetWindowText(), "Ann asks to join");

    // 1820: the advice button always, the game master's only for one.
    m_pDlg->DispatchCommand(1820, 0);
    EXPECT_TRUE(Buttons().IsButtonShown(MAINBTN_ADVICE));
    EXPECT_FALSE(Buttons().IsButtonShown(MAINBTN_COMMAND));
    EXPECT_FALSE(Buttons().IsButtonShown(MAINBTN_UPDATE));
    // The small card button.
    m_pDlg->DispatchCommand(1750, 0);
    EXPECT_TRUE(Buttons().IsButtonShown(MAINBTN_SMALL_CARD));
    EXPECT_EQ(Window(391).GetRefreshCount(), 1u);
    EXPECT_EQ(Window(449).GetRefreshCount(), 1u);
    m_pDlg->DispatchCommand(1751, 0);
    EXPECT_FALSE(Buttons().IsButtonShown(MAINBTN_SMALL_CARD));

    // The booth buttons.
    CDlgGameInterface& ui = m_pDlg->m_dlgGameInterface;
    // 1830 drives button 0 and 1831 button 1; a nonzero argument such as 5 turns the button on and
    // 0 turns it off.
    m_pDlg->DispatchCommand(1830, 5);
    m_pDlg->DispatchCommand(1831, 0);
    EXPECT_TRUE(ui.GetBoothButtonState(0));
    EXPECT_FALSE(ui.GetBoothButtonState(1));
    m_pDlg->DispatchCommand(1830, 0);
    EXPECT_FALSE(ui.GetBoothButtonState(0));

    // Weapon composition done: the line, the bag's marks, the refresh.
    ui.m_CDlgHeroBag.ItemGrid().AddPutInItem(77);
    m_pDlg->DispatchCommand(1841, 0);
    EXPECT_TRUE(ui.m_CDlgHeroBag.ItemGrid().GetPutInItems().empty());
    EXPECT_EQ(Window(494).GetRefreshCount(), 1u);
    ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "composed");

    // A refused observation closes the view only for the player it shows.
    // Status 0x20 keeps the player out of the ordinary focus.
    pRole->SetStatus(0x20, 0);
    g_objPlayerSet.Process();
    m_pDlg->SetMouseMode(16, 1);
    ASSERT_TRUE(m_pDlg->ViewPlayerUnderMouse());
    ASSERT_EQ(m_pDlg->GetEquipViewPlayer(), 1000777u);
    ASSERT_TRUE(m_pDlg->m_dlgEquipView.IsShown());
    // The composition line from above is removed, so an amount of 0 shows that the refusal for the
    // other player writes nothing.
    g_objChatMsgList.Clear();
    // 1000778 is not the player on view, so the window must stay open.
    m_pDlg->DispatchCommand(1860, 1000778);
    EXPECT_TRUE(m_pDlg->m_dlgEquipView.IsShown());
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);
    m_pDlg->DispatchCommand(1860, 1000777);
    EXPECT_FALSE(m_pDlg->m_dlgEquipView.IsShown());
    ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "refused");
    EXPECT_EQ(g_objChatMsgList.GetLast()->channel, 2005);
}

// The tip is built from several texts, and short made-up ones show in the result which of them
// were picked and how they were joined.
TEST_F(LateRowsTest, TheFlyButtonTellsWhyAndWhatTheFlightGives) {
    // The five names become g0 to g4, numbered from 200578.
    for (std::uint32_t id = 200578; id <= 200582; ++id)
        GameDataSetQuery()->SetStr(id, ("g" + std::to_string(id - 200578)).c_str());
    const std::pair<std::uint32_t, const char*> texts[] = {
        {251380, "v%d"},       {251381, "w%d"},      {251382, "top"},   {251383, "ready %s %s"},
        {251384, "wait %d"},   {251385, "up %s %s"}, {251386, "down"},  {251387, "region"},
        {251388, "no weapon"}, {251389, "battle"},   {251393, "mount"}, {251397, "in region"}};
    for (const auto& [id, text] : texts)
        GameDataSetQuery()->SetStr(id, text);
    CDlgSkillShortcut& bar = m_pDlg->m_dlgGameInterface.m_CDlgSkillShortcut;
    g_objHero.SetProfession(11);
    // Hidden bar: nothing.
    bar.ShowDialog(0);
    m_pDlg->DispatchCommand(1850, 0);
    EXPECT_FALSE(bar.IsFlyButtonShown());
    bar.ShowDialog(5);
    // Without a weapon the button is shown but grey, and the tip gives the reason.
    m_pDlg->DispatchCommand(1850, 0);
    EXPECT_TRUE(bar.IsFlyButtonShown());
    EXPECT_EQ(bar.GetFlyPicture(), "fly_Grey");
    EXPECT_EQ(bar.GetFlyTip(), "no weapon");

    // The test keeps its own pointer to the equipped weapon, so changing the type below changes
    // what the hero holds without equipping it again.
    auto weapon = std::make_shared<CItem>(7001, 410003);
    g_objHero.SetEquipment(4, weapon);
    g_objHero.SetActiveWeaponPos(4);
    struct FlyCase {
        std::uint32_t idType;
        const char* tip;
    };
    // The tip joins the weapon's name and its flight time through the "ready" text. 410001 gives
    // g1 and v30, 410003 switches to the w text with w5, and 410004 has the plain "top" without a
    // number.
    for (const FlyCase& c : {FlyCase{410001, "ready g1 v30"}, FlyCase{410002, "ready g2 w1"},
                             FlyCase{410003, "ready g3 w5"}, FlyCase{410004, "ready g4 top"},
                             FlyCase{410007, "ready g0 v10"}}) {
        weapon->m_idType = c.idType;
        m_pDlg->DispatchCommand(1850, 0);
        EXPECT_EQ(bar.GetFlyPicture(), "Main-fly_Btn") << c.idType;
        EXPECT_EQ(bar.GetFlyTip(), c.tip);
        EXPECT_TRUE(bar.IsFlyButtonEnabled());
    }
    // Riding: the flight's time, or the end of it.
    CRideSwordFly* pFly = g_objHero.GetRideSwordFly();
    ASSERT_NE(pFly, nullptr);
    weapon->m_idType = 410001;
    // The reply's 40 must win over the 30 that this weapon type gives on the ground, hence v40 in
    // the tip.
    pFly->OnReply(1, 40);
    m_pDlg->DispatchCommand(1850, 0);
    EXPECT_EQ(bar.GetFlyPicture(), "Main-drop_Btn");
    EXPECT_EQ(bar.GetFlyTip(), "up g1 v40");
    // Landed: the cool-down, then a running battle.
    pFly->OnReply(2, 0);
    m_pDlg->DispatchCommand(1850, 0);
    EXPECT_EQ(bar.GetFlyPicture(), "fly_Grey");
    // The number after the prefix is left open because it is the time still to wait.
    EXPECT_EQ(bar.GetFlyTip().rfind("wait ", 0), 0u) << bar.GetFlyTip();
    // The cool-down is cleared so that it cannot hide the battle as the reason given.
    pFly->Reset();
    QueryDefaultBattle()->SetActive(true);
    m_pDlg->DispatchCommand(1850, 0);
    EXPECT_EQ(bar.GetFlyTip(), "battle");
    EXPECT_FALSE(bar.IsFlyButtonEnabled());
    QueryDefaultBattle()->SetActive(false);
    // The qualified call runs CRole's own version even if the hero's class overrides SetStatus.
    // The battle was ended first, which leaves this status to explain the tip.
    g_objHero.CRole::SetStatus(0x400, 0);
    m_pDlg->DispatchCommand(1850, 0);
    EXPECT_EQ(bar.GetFlyTip(), "region");
    g_objHero.CRole::SetStatus(0, 0);

    // Another profession hides the button, even riding.
    pFly->OnReply(1, 40);
    g_objHero.SetProfession(21);
    m_pDlg->DispatchCommand(1850, 0);
    EXPECT_FALSE(bar.IsFlyButtonShown());
    // Flight, weapon and profession belong to the global hero and are put back by hand, since the
    // fixture's destructor does not touch them.
    pFly->Reset();
    g_objHero.SetEquipment(4, nullptr);
    g_objHero.SetProfession(0);
}

} // namespace
