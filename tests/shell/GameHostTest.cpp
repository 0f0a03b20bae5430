// The shell's answers to the shared windows: the status icon bar's commands
// run on the hero's flower record, and the message box, tips and grids read
// the hero's own lists.
#include "dataset/GameDataSet.h"
#include "feature/AccountGuard.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/FlowerRank.h"
#include "feature/FriendList.h"
#include "feature/Guide.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "feature/ServerTime.h"
#include "feature/Shop.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "sound/Sound.h"
#include "support/TestSupport.h"
#include "trace/Journal.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/GridLink.h"
#include "ui/base/ItemTipBuilder.h"
#include "ui/base/MyYvGrid.h"
#include "ui/base/PhantlingTip.h"
#include "ui/base/StatusIcon.h"
#include "ui/base/TipWnd.h"
#include "ui/main/DlgStatusIconBar.h"
#include "world/GamePlayerSet.h"
#include "world/RoleDataFile.h"
#include "world/TextQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class GameHost : public ::testing::Test {
protected:
    GameHost() { InstallGameHooks(); }
    ~GameHost() override {
        dlg.reset();
        g_objHero.Reset();
        g_objHero.SetFlowerEffect(nullptr); // which the reset keeps
        YvGuiMgrQuery()->Reset();
        // A frame without a link goes back to the login screen with the
        // lost link's text queued, which the next login would read; neither
        // may reach the next test.
        g_objNetwork.Destroy();
        g_objLoginTextQueue.Clear();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        RemoveGameHooks();
    }
    void SetUp() override {
        g_objHero.Reset();
        dlg = std::make_unique<COrlentDlg>();
        ASSERT_TRUE(dlg->Create(nullptr));
        dlg->EnterGame();
    }

    testsupport::TempCwd cwd;
    testsupport::ManualClock clock{200000};
    std::unique_ptr<COrlentDlg> dlg;
};

TEST_F(GameHost, FlowerArrivalPlaysOnTheHerosFlowerRecord) {
    g_objHero.SetSex(2);
    // Without a girl flower icon in the bar the command does nothing.
    g_objHero.SetFlowerCounts("0 0 0 0 3 1 0 0");
    g_objHero.SetLastFlower(999, 1);
    dlg->DispatchCommand(UICMD_FLOWER_RANK_STATE, 0);
    EXPECT_EQ(g_objHero.GetFlowerEffect(), nullptr);
    dlg->DispatchCommand(UICMD_STATUS_ICON_UPDATE, 0);
    ASSERT_TRUE(dlg->StatusIconBar().HasIcon(2));
    // Nor while a flower place is still asked; once all four are known it
    // plays, ranked or not.
    dlg->DispatchCommand(UICMD_FLOWER_RANK_STATE, 0);
    EXPECT_EQ(g_objHero.GetFlowerEffect(), nullptr);
    for (int i = 0; i < CFlowerRank::RANKING_AMOUNT; ++i)
        g_objHero.GetFlowerRank().SetPlace(i, "");
    dlg->DispatchCommand(UICMD_FLOWER_RANK_STATE, 0);
    ASSERT_NE(g_objHero.GetFlowerEffect(), nullptr);
    EXPECT_STREQ(g_objHero.GetFlowerEffect(), "flower-white");
}

TEST_F(GameHost, IconCommandsFillTheBar) {
    g_objHero.SetSyndicateRank(1000);
    dlg->DispatchCommand(UICMD_STATUS_ICON_ADD, 42);
    dlg->DispatchCommand(UICMD_COACH_ICON_FAC_CHANCE, 0);
    dlg->DispatchCommand(UICMD_STATUS_ICONS_REFRESH, 0);
    CDlgStatusIconBar& bar = dlg->StatusIconBar();
    EXPECT_TRUE(bar.HasIcon(3));
    EXPECT_TRUE(bar.HasIcon(7));
    EXPECT_TRUE(bar.HasIcon(4));
    // The frame's update drops what the hero's state no longer holds: no
    // timed item 42, no blessing, no coach value.
    dlg->RunGameFrame();
    EXPECT_FALSE(bar.HasIcon(3));
    EXPECT_FALSE(bar.HasIcon(4));
    EXPECT_FALSE(bar.HasIcon(7));
    EXPECT_TRUE(bar.HasIcon(5));
}

TEST_F(GameHost, BoxTipsAndGridsReadTheHerosLists) {
    auto pet = std::make_unique<CPhantling>();
    pet->m_id = 77;
    pet->m_nLevel = 31;
    pet->SetName("Pip");
    g_objHero.AddPhantling(std::move(pet));
    g_objHero.GetFriendList().AddFriend(1000555, "Ann");
    auto item = std::make_unique<CItem>(9001, 410301);
    item->m_dwAddition = 30000;
    g_objHero.AddBagItem(std::move(item));

    IMsgBoxHost* box = MsgBoxHost();
    const SMsgBoxPhantling found = box->GetPhantling(77);
    EXPECT_TRUE(found.bFound);
    EXPECT_EQ(found.strName, "Pip");
    EXPECT_EQ(found.nLevel, 31);
    EXPECT_FALSE(box->GetPhantling(78).bFound);
    EXPECT_TRUE(box->IsFriend(1000555));
    EXPECT_FALSE(box->IsFriend(1000556));
    EXPECT_EQ(box->GetBagItemType(9001), 410301u);
    EXPECT_EQ(box->GetBagItemType(9002), 0u);

    ASSERT_NE(GridLink(), nullptr);
    SGridItemView view;
    ASSERT_TRUE(GridLink()->GetCellItem(GRIDKIND_HERO_BAG, 0, 0, view));
    EXPECT_EQ(view.dwAddition, 30000u);
    EXPECT_FALSE(GridLink()->GetCellItem(GRIDKIND_HERO_BAG, 1, 1, view));

    ASSERT_NE(TipHost(), nullptr);
    EXPECT_TRUE(TipHost()->IsDialogShown(312));
    EXPECT_FALSE(TipHost()->IsDialogShown(288));
}

TEST_F(GameHost, TimedItemIconsLastAsLongAsTheHerosTimer) {
    g_objHero.SetDblExpEnd(42, 3600);
    dlg->DispatchCommand(UICMD_STATUS_ICON_ADD, 42);
    CDlgStatusIconBar& bar = dlg->StatusIconBar();
    dlg->RunGameFrame();
    ASSERT_TRUE(bar.HasIcon(3));
    const std::int64_t left = StatusIconHost()->GetTimedItemSeconds(42);
    EXPECT_GT(left, 3500);
    EXPECT_LE(left, 3600);
    EXPECT_EQ(MsgBoxHost()->GetTimedItemSeconds(42), left);
    // The server takes the buff away: its icon goes with the next frame.
    g_objHero.RemoveDblExp(42);
    dlg->RunGameFrame();
    EXPECT_FALSE(bar.HasIcon(3));
    EXPECT_EQ(StatusIconHost()->GetTimedItemSeconds(42), -1);
}

TEST_F(GameHost, TipsReadTheShopRepairsAndWeaponProficiency) {
    ITipHost* tips = TipHost();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->GetShopId(), 0);
    RoleDataExQuery()->SetRecord(ROLETABLE_SHOP, 3003, CRoleRecord(ShopLayout::TYPES));
    g_objHero.GetShop().Open(3003);
    EXPECT_EQ(tips->GetShopId(), 3003);
    // Repair costs show while the shop's repair button has armed the
    // repair, not merely while the shop is open.
    EXPECT_FALSE(tips->IsRepairMode());
    ASSERT_NE(g_pGameInterface->GetWindow(152), nullptr);
    g_pGameInterface->GetWindow(152)->ShowDialog(5);
    EXPECT_FALSE(tips->IsRepairMode());
    dlg->DispatchCommand(UICMD_SET_SHOP_NPC, 3003);
    EXPECT_TRUE(tips->IsRepairMode());
    CItem sword(9101, 410301);
    sword.m_bEquipment = 1;
    sword.m_dwPrice = 1000;
    sword.m_usMaxDurability = 100;
    sword.m_usDurability = 75;
    EXPECT_EQ(tips->GetRepairCost(sword), 250);
    sword.m_usDurability = 0;
    EXPECT_EQ(tips->GetRepairCost(sword), 2000);
    CItem herb(9102, 1000000);
    EXPECT_EQ(tips->GetRepairCost(herb), -1);
    int nLevel = 0;
    EXPECT_FALSE(tips->GetWeaponSkillLevel(410, nLevel));
    g_objHero.UpdateWeaponSkill(SWeaponSkill{410, 6, 0});
    ASSERT_TRUE(tips->GetWeaponSkillLevel(410, nLevel));
    EXPECT_EQ(nLevel, 6);
    g_objHero.RemoveWeaponSkill(410);
    g_objHero.GetShop().Close();
}

TEST_F(GameHost, TheBoxAnswersTheHerosTradeRequesterAndItsWindowsQuestions) {
    IMsgBoxHost* box = MsgBoxHost();
    EXPECT_EQ(box->GetTradeRequester(), 0u);
    auto* pRole = new CPlayer;
    ASSERT_TRUE(pRole->CreateAt(1001, 1, 1000444, nullptr));
    ASSERT_TRUE(g_objPlayerSet.AddPlayer(pRole));
    g_objHero.OnTradeRequest(1000444);
    EXPECT_EQ(box->GetTradeRequester(), 1000444u);
    g_objPlayerSet.DelAllPlayer(FALSE);
    // A window's question: the window that asked keeps the answer.
    box->AnswerWindow(445, 142, true, 7);
    const CMyYvDialog* pAsked = g_pGameInterface->GetWindow(445);
    ASSERT_NE(pAsked, nullptr);
    EXPECT_EQ(pAsked->GetBoxAnswerCount(), 1u);
    EXPECT_EQ(pAsked->GetBoxAnswer().nKind, 142);
    EXPECT_TRUE(pAsked->GetBoxAnswer().bOk);
    EXPECT_EQ(pAsked->GetBoxAnswer().nParam, 7);
    // The battle's questions wait for a running battle.
    box->AnswerWindow(292, 151, true, 0);
    EXPECT_EQ(g_pGameInterface->GetWindow(292)->GetBoxAnswerCount(), 0u);
    // A blocked name joins the chat's filter once and the filter window shows.
    g_objChatMsgList.ClearNameFilter();
    box->AddNameFilter("Bo");
    box->AddNameFilter("Bo");
    ASSERT_EQ(g_objChatMsgList.GetNameFilterAmount(), 1);
    EXPECT_STREQ(g_objChatMsgList.GetNameFilter(0), "Bo");
    EXPECT_TRUE(g_pGameInterface->GetWindow(239)->IsWindowVisible());
    g_objChatMsgList.ClearNameFilter();
}

TEST_F(GameHost, TheBoxsSoundsPlayByIdAtTheSoundSliderVolume) {
    plat::sound::Reset();
    const bool bWas = plat::SetRecording(plat::JournalKind::Sound, true);
    RoleDataQuery()->SetRecord(ROLETABLE_SOUND, 50005,
                               CRoleRecord().PutText(0, "sound/ok.wav", SOUND_FILE_SIZE));
    dlg->GetCharacterSettings().Values().nSoundVolume = 60;
    MsgBoxHost()->PlayEffectSound(50005);
    MsgBoxHost()->PlayEffectSound(50006); // no such sound: nothing
    const auto calls = plat::sound::Calls("sound/ok.wav");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].volume, 60);
    EXPECT_EQ(plat::sound::Calls().size(), 1u);
    plat::SetRecording(plat::JournalKind::Sound, bWas);
    plat::sound::Reset();
    RoleDataQuery()->Clear();
}

TEST_F(GameHost, ThePhantlingCardReadsTheHerosPhantling) {
    GameDataSetQuery()->SetStr(201154, "name %s");
    GameDataSetQuery()->SetStr(201135, "level %d");
    CPhantling pet;
    pet.m_idType = 7001;
    pet.m_nLevel = 31;
    pet.SetName("Pip");
    pet.SetLife(0);
    CTipWnd tip;
    CPhantlingTip::Build(tip, pet, 0, 0, false);
    std::vector<std::string> right;
    for (const STipText& t : tip.GetBoxes().at(0).vecText)
        if (t.nColumn == 1 && !t.bBlank)
            right.push_back(t.strText);
    EXPECT_NE(std::find(right.begin(), right.end(), "name Pip"), right.end());
    EXPECT_NE(std::find(right.begin(), right.end(), "level 31"), right.end());
    // The card's figure is the shell's look preview.
    EXPECT_EQ(tip.GetBoxes().at(0).vecObject.size(), 1u);
    GameDataSetQuery()->Clear();
}

TEST_F(GameHost, MidnightGivesAVipHeroItsHintCardAndMakesHighRolesCoachesAgain) {
    CGuide* pGuide = g_objHero.GetGuide();
    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_TRUE(pGuide && pCards);
    pCards->Clear();
    const struct {
        OBJID id;
        std::uint32_t nLevel;
        std::uint32_t nCoach;
    } roles[] = {{1000901, 70, 100}, {1000902, 69, 0}};
    for (const auto& r : roles) {
        auto* pRole = new CPlayer;
        ASSERT_TRUE(pRole->CreateAt(1001, 1, r.id, nullptr));
        pRole->SetLevel(r.nLevel);
        ASSERT_TRUE(g_objPlayerSet.AddPlayer(pRole));
    }
    // The hint card shows its card type's text, from the shipped cards.
    ASSERT_GT(
        LoadRoleDataFile((testsupport::RepoDir() / "data" / "roledata" / "cards.txt").string()), 0);
    // Without a VIP grade no card comes.
    g_nGuideLevel = 0;
    StatusIconHost()->OnCoachMidnight();
    EXPECT_EQ(pCards->GetCardAmount(), 0);
    for (const auto& r : roles)
        EXPECT_EQ(g_objPlayerSet.GetPlayer(r.id, 0)->GetCoach(), r.nCoach) << r.id;

    g_nGuideLevel = 2;
    StatusIconHost()->OnCoachMidnight();
    ASSERT_EQ(pCards->GetCardAmount(), 1);
    EXPECT_EQ(pCards->GetCardType(0), GUIDE_HINT_CARD_TEXT);
    EXPECT_FALSE(pGuide->IsHintPending());
    g_nGuideLevel = 0;
    pCards->Clear();
    g_objPlayerSet.DelAllPlayer(0);
    RoleDataExQuery()->ClearTable(ROLETABLE_CARD_TYPE);
}

TEST_F(GameHost, TheStatusBarsClockRunsOnFromTheServersTime) {
    CServerTime* pTime = g_objHero.GetServerTime();
    ASSERT_NE(pTime, nullptr);
    pTime->Set(2026, 1, 3, 0, 23, 59, 50);
    int hour = -1;
    int minute = -1;
    StatusIconHost()->GetServerTime(hour, minute);
    EXPECT_EQ(hour, 23);
    EXPECT_EQ(minute, 59);
    // Fifteen seconds on the bar reads midnight, as its coach checks need.
    clock.Advance(15000);
    StatusIconHost()->GetServerTime(hour, minute);
    EXPECT_EQ(hour, 0);
    EXPECT_EQ(minute, 0);
}

} // namespace
