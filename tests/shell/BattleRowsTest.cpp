// The command rows of the battle windows: the grave button and the souls that fly to it.
#include "CommandRowFixtures.h"

#include "feature/CardManager.h"

#include <gtest/gtest.h>

namespace {

using namespace testshell;

TEST_F(BattleStageRows, TheGraveButtonIsPlacedOnceAndSoulsFlyExceptForTheLast) {
    SetBattleMapFactory(&CreateNewTessary);
    CBattle* pBattle = QueryDefaultBattle();
    pBattle->SetHeroCamp(1);
    AddStageFighter(4000101, 2, 1, 1);
    AddStageFighter(4000102, 2, 2, 2);
    AddStageFighter(1000201, 1, 2, 3);
    CBattleGrave* pGrave = g_objHero.GetBattleGrave();
    ASSERT_NE(pGrave, nullptr);
    Buttons().MoveButton(MAINBTN_GRAVE, 0, 0, 48, 40);

    m_pDlg->DispatchCommand(1760, 4000101);
    ASSERT_TRUE(Buttons().IsButtonShown(MAINBTN_GRAVE));
    const RECT rc = Buttons().GetButtonRect(MAINBTN_GRAVE);
    EXPECT_EQ(rc.left, 1024 - 48);
    EXPECT_EQ(rc.top, 654);
    EXPECT_EQ(rc.right - rc.left, 48);
    EXPECT_EQ(rc.bottom - rc.top, 40);
    EXPECT_TRUE(m_pDlg->m_bGraveBusy);
    EXPECT_EQ(m_pDlg->GetSoulFlyAmount(), 1u);

    // The second does not move it again nor reset the count.
    m_pDlg->m_nGraveCount = 2;
    Buttons().MoveButton(MAINBTN_GRAVE, 900, 600, 48, 40);
    m_pDlg->DispatchCommand(1761, 4000102);
    EXPECT_EQ(Buttons().GetButtonRect(MAINBTN_GRAVE).left, 900);
    EXPECT_EQ(m_pDlg->GetGraveCount(), 2);
    m_pDlg->DispatchCommand(1835, 1000201); // recorded without a soul
    m_pDlg->DispatchCommand(1763, 1000999); // not in the battle
    EXPECT_EQ(m_pDlg->GetSoulFlyAmount(), 2u);
    using Entry = CBattleGrave::SEntry;
    ASSERT_EQ(pGrave->GetLeftAmount(), 1);
    ASSERT_EQ(pGrave->GetRightAmount(), 2);
    EXPECT_EQ(pGrave->GetLeft(0).id, 4000101u);
    EXPECT_EQ(pGrave->GetLeft(0).nKind, GRAVE_KIND_PHANTLING);
    ASSERT_NE(pGrave->GetLeft(0).pPhantling, nullptr);
    EXPECT_EQ(pGrave->GetRight(0).id, 4000102u);
    EXPECT_EQ(pGrave->GetRight(0).nValue, 1);
    EXPECT_EQ(pGrave->GetRight(1), (Entry{GRAVE_KIND_ROLE, 1000201, nullptr, 1}));
    EXPECT_EQ(pGrave->GetRight(2), Entry{});
    // The fallen player not in view stands in the player set now, so the
    // grave's window shows it and its pick names it (UI 1769).
    const CPlayer* pFallen = g_objPlayerSet.GetPlayer(1000201, TRUE);
    ASSERT_NE(pFallen, nullptr);
    EXPECT_EQ(pFallen->GetID(), 1000201u);
    EXPECT_EQ(g_objPlayerSet.GetPlayer(1000999, TRUE), nullptr);

    // Removing entries counts down; at 0 the button goes.
    m_pDlg->DispatchCommand(1762, 4000102);
    EXPECT_EQ(m_pDlg->GetGraveCount(), 1);
    EXPECT_TRUE(Buttons().GraveButton().TestEffect("soul01"));
    EXPECT_TRUE(Buttons().IsButtonShown(MAINBTN_GRAVE));
    m_pDlg->DispatchCommand(1765, 1000201);
    EXPECT_EQ(m_pDlg->GetGraveCount(), 0);
    EXPECT_FALSE(Buttons().IsButtonShown(MAINBTN_GRAVE));
    EXPECT_EQ(pGrave->GetLeftAmount(), 1);
    EXPECT_EQ(pGrave->GetRightAmount(), 0);
    EXPECT_TRUE(pGrave->IsListed(4000101));
    // A further removal keeps the count at 0.
    m_pDlg->DispatchCommand(1765, 4242);
    EXPECT_EQ(m_pDlg->GetGraveCount(), 0);
    pGrave->Reset();
    g_objPlayerSet.DelPlayer(1000201, TRUE);
}

TEST_F(BattleStageRows, ACardLeavingTheAreaFliesIntoThePileButton) {
    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_NE(pCards, nullptr);
    pCards->Clear();
    CCard* pCard = pCards->AddCard(10001);
    ASSERT_NE(pCard, nullptr);
    EXPECT_FALSE(pCard->IsMoving());
    m_pDlg->DispatchCommand(1752, static_cast<int>(pCard->GetSerial()) + 1); // no such card
    EXPECT_FALSE(pCard->IsMoving());
    m_pDlg->DispatchCommand(1752, static_cast<int>(pCard->GetSerial()));
    ASSERT_TRUE(pCard->IsMoving());
    const RECT rc = Buttons().GetButtonRect(MAINBTN_SMALL_CARD);
    EXPECT_EQ(pCard->GetPathFrom(), (POINT{rc.left, rc.top}));
    pCards->Clear();
}

TEST(MainButtonsGrave, TheSoulFollowsTheCount) {
    CDlgMainButtons buttons;
    struct GraveSoulCase {
        int nCount;
        const char* pszSoul;
    };
    for (const GraveSoulCase& c :
         {GraveSoulCase{0, "soul01"}, GraveSoulCase{2, "soul01"}, GraveSoulCase{3, "soul02"},
          GraveSoulCase{5, "soul02"}, GraveSoulCase{6, "soul03"}, GraveSoulCase{1, "soul01"}}) {
        buttons.UpdateGraveEffect(c.nCount);
        for (const char* name : {"soul01", "soul02", "soul03"})
            EXPECT_EQ(buttons.GraveButton().TestEffect(name), std::string(name) == c.pszSoul)
                << c.nCount << " " << name;
    }
    // Every control starts hidden; ids the layer lacks do nothing.
    EXPECT_FALSE(buttons.IsButtonShown(MAINBTN_ADVICE));
    buttons.ShowButton(4242, true);
    EXPECT_FALSE(buttons.IsButtonShown(4242));
}

} // namespace
