// The two Phantling lists of a battle: the summon list (which nothing in
// the game opens; the hero bar's summon button has no action), and the
// deployed list that the battle UI shows for two seconds after the reward
// tally, with its marks.
#include "InGameDlgFixture.h"

#include "battle/Battle.h"
#include "battle/Fighter.h"
#include "feature/Phantling.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "ui/battle/BattleUI.h"
#include "ui/battle/DlgBattleCmdHero.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/phantling/DlgDeployedPets.h"
#include "ui/phantling/DlgPetSummon.h"
#include "ui/phantling/DlgPhantlingHost.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr OBJID kListsHero = 1000555;

class PetBattleLists : public testshell::InGameDlg {
protected:
    PetBattleLists() : InGameDlg(kListsHero, 700000, true) {
        CBattleUI::Instance().Reset();
        CBattle* pBattle = QueryDefaultBattle();
        pBattle->Reset();
        pBattle->SetHeroId(kListsHero);
        pBattle->SetHeroCamp(1);
        pBattle->SetActive(true);
        GameDataSetQuery()->SetStr(160400, "Level %u");
    }
    ~PetBattleLists() override {
        for (unsigned id : {CDlgPetSummon::IDD, CDlgDeployedPets::IDD})
            Gi().GetWindow(id)->ShowDialog(0);
        CBattleUI::Instance().Reset();
        QueryDefaultBattle()->Reset();
        QueryDefaultBattle()->SetActive(false);
        g_objHero.ClearPhantlings();
    }
    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }

    // An own Phantling; a line-up code other than 0 places it there.
    CPhantling* Own(std::uint32_t id, const std::string& name, int nLineup = 0,
                    std::uint32_t dwScore = 0) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = id;
        p->m_idOwner = kListsHero;
        p->m_nLevel = 30;
        p->m_nLoyalty = 70;
        p->m_nBaseScore = dwScore;
        p->m_usPosition = static_cast<std::uint16_t>(nLineup);
        p->SetName(name.c_str());
        CPhantling* pRaw = p.get();
        g_objHero.AddPhantling(std::move(p));
        if (nLineup != 0)
            m_pDlg->DispatchCommand(1250, static_cast<int>(id));
        return pRaw;
    }
    static void Fights(OBJID id) {
        FighterRecord rec{};
        rec.nType = FIGHTER_PHANTLING;
        rec.id = id;
        rec.nCamp = 1;
        rec.usPlace = 2;
        rec.nLife = rec.nMaxLife = 100;
        rec.idOwner = kListsHero;
        ASSERT_NE(QueryDefaultBattle()->AddFighter(&rec), nullptr);
    }
    static void ClickAt(POINT pt) {
        const LPARAM at =
            MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y));
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
    }
    static void Click(const CYvDialog& dlg, unsigned nCtrlId) {
        RECT rc{};
        dlg.GetCtrl(nCtrlId)->GetWindowRect(rc);
        ClickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    }
    // The hero's battle bar's summon button, as its click reaches the bar.
    void PressBarSummon() {
        Gi().m_CDlgBattleCmdHero.SendMessageA(
            WM_COMMAND, MAKEWPARAM(static_cast<std::uint16_t>(HEROBAR_IDC_SUMMON), BN_CLICKED), 0);
    }
    std::vector<std::uint32_t> SummonRows() { return Gi().m_CDlgPetSummon.GetRowIds(); }
};

TEST_F(PetBattleLists, TheSummonListShowsSixAPageWithoutTheFightingOnes) {
    for (std::uint32_t i = 0; i < 7; ++i)
        Own(100 + i, "P" + std::to_string(i))->SetLife(40 + i);
    Fights(101);
    CDlgPetSummon& summon = Gi().m_CDlgPetSummon;
    // The bar's button opens nothing; the list is shown as a window.
    PressBarSummon();
    ASSERT_FALSE(summon.IsWindowVisible());
    summon.ShowDialog(5);
    ASSERT_TRUE(summon.IsWindowVisible());
    EXPECT_EQ(SummonRows(), (std::vector<std::uint32_t>{100, 102, 103, 104, 105}));
    const CPhantling* p0 = g_objHero.GetPhantling(100);
    const struct {
        unsigned nCtrl;
        std::string text;
    } details[] = {
        {CDlgPetSummon::IDC_NAME, "P0"},
        {CDlgPetSummon::IDC_LEVEL, "30"},
        {CDlgPetSummon::IDC_LOYALTY, "70"},
        {CDlgPetSummon::IDC_LIFE, "40/" + std::to_string(p0->GetMaxLife())},
        {CDlgPetSummon::IDC_MANA, "0/0"},
    };
    for (const auto& d : details)
        EXPECT_EQ(summon.GetCtrl(d.nCtrl)->GetWindowText(), d.text) << d.nCtrl;
    // A click on the third row shows its Phantling.
    RECT rcList{}, rcRow{};
    summon.GetList().GetWindowRect(rcList);
    ASSERT_TRUE(summon.GetList().GetItemRect(2, rcRow));
    ClickAt(POINT{rcList.left + (rcRow.left + rcRow.right) / 2,
                  rcList.top + (rcRow.top + rcRow.bottom) / 2});
    EXPECT_EQ(summon.GetCtrl(CDlgPetSummon::IDC_NAME)->GetWindowText(), "P3");
    EXPECT_EQ(summon.GetCtrl(CDlgPetSummon::IDC_LIFE)->GetWindowText(),
              "43/" + std::to_string(p0->GetMaxLife()));

    // The seventh is on the next page, and there is no page after it.
    Click(summon, CDlgPetSummon::IDC_PAGE_DOWN);
    EXPECT_EQ(SummonRows(), (std::vector<std::uint32_t>{106}));
    Click(summon, CDlgPetSummon::IDC_PAGE_DOWN);
    EXPECT_EQ(summon.GetPage(), 1);
    Click(summon, CDlgPetSummon::IDC_PAGE_UP);
    EXPECT_EQ(summon.GetPage(), 0);
    // Summon hands the Phantling over and closes; the next show starts at
    // the first page.
    Click(summon, CDlgPetSummon::IDC_SUMMON);
    EXPECT_FALSE(summon.IsWindowVisible());
    summon.ShowDialog(5);
    EXPECT_EQ(summon.GetPage(), 0);
    // The bar's button leaves a shown list as it is.
    PressBarSummon();
    EXPECT_TRUE(summon.IsWindowVisible());
}

TEST_F(PetBattleLists, TheTallyShowsTheLineupForTwoSecondsWithItsMarks) {
    Own(200, "Lead", 10, 1250);
    Own(201, "Right", 21, 90);
    CPhantling* pRisen = Own(203, "Scout", 40, 300);
    Own(204, "Second", 50);
    Own(205, "Third", 60);
    CBattleUI& ui = CBattleUI::Instance();
    ui.OnBattleBegin();
    QueryDefaultBattle()->SetActive(true);
    pRisen->m_nLevel = 31;
    // A Phantling that joined during the battle has no start to rise from.
    Own(206, "New", 40);
    pRisen = nullptr;

    m_pDlg->DispatchCommand(1364, 0);
    ui.ProcessResult();
    CDlgDeployedPets& list = Gi().m_CDlgDeployedPets;
    ASSERT_TRUE(list.IsWindowVisible());
    ASSERT_EQ(CDlgDeployedPets::GetSlotAmount(), 31);
    const struct {
        int nSlot;
        std::uint32_t id;
        bool bUpgrade;
    } slots[] = {{0, 200, false}, {1, 201, false},  {2, 0, false}, {3, 0, false},
                 {4, 203, true},  {5, 206, false},  {6, 0, false}, {13, 204, false},
                 {14, 0, false},  {22, 205, false}, {30, 0, false}};
    for (const auto& s : slots) {
        SCOPED_TRACE(s.nSlot);
        EXPECT_EQ(list.GetSlotPhantling(s.nSlot), s.id);
        const CMyYvImage* pFace = list.GetFaceCtrl(s.nSlot);
        ASSERT_NE(pFace, nullptr);
        EXPECT_EQ(pFace->HasPicture(), s.id != 0);
        EXPECT_EQ(pFace->TestFgEffect("Balance_upgrade"), s.bUpgrade);
    }
    for (int i = 0; i < 31; ++i)
        EXPECT_TRUE(list.GetFaceCtrl(i)->TestFgEffect("PetList_star")) << i;
    EXPECT_EQ(list.GetFaceCtrl(31), nullptr);
    // Score 1250: twelve stars.
    std::vector<std::string> stars;
    for (const auto& pic :
         const_cast<CMyYvPicTextCtrl&>(list.GetDetail(0).stars).GetPictureText().GetPictures())
        stars.push_back(pic.strAniName);
    EXPECT_EQ(stars, (std::vector<std::string>{"Main_LevNum1", "Main_LevNum2", "YellowStar"}));
    EXPECT_EQ(list.GetDetail(0).name.GetWindowText(), "Lead");
    EXPECT_EQ(list.GetDetail(0).level.GetWindowText(), "Level 30");
    // Score 90: no whole star.
    EXPECT_EQ(const_cast<CMyYvPicTextCtrl&>(list.GetDetail(1).stars)
                  .GetPictureText()
                  .GetPictures()
                  .front()
                  .strAniName,
              "Main_LevNum0");
    // An empty slot: no stars, no name, no level.
    EXPECT_TRUE(const_cast<CMyYvPicTextCtrl&>(list.GetDetail(2).stars)
                    .GetPictureText()
                    .GetPictures()
                    .empty());
    EXPECT_EQ(list.GetDetail(2).name.GetWindowText(), "");

    m_clock.Advance(BATTLE_RESULT_MS - 1);
    ui.ProcessResult();
    EXPECT_TRUE(list.IsWindowVisible());
    m_clock.Advance(1);
    ui.ProcessResult();
    EXPECT_FALSE(list.IsWindowVisible());
}

} // namespace
