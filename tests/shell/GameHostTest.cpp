// The shell's answers to the shared windows: the status icon bar's commands
// run on the hero's flower record, and the message box, tips and grids read
// the hero's own lists.
#include "InGameDlgFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/AccountGuard.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/FlowerRank.h"
#include "feature/FriendList.h"
#include "feature/Guide.h"
#include "feature/Item.h"
#include "feature/ItemTypeLayout.h"
#include "feature/OtherItem.h"
#include "feature/Phantling.h"
#include "feature/ServerTime.h"
#include "feature/Shop.h"
#include "feature/SynData.h"
#include "feature/Trade.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "peer/PeerConnect.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "sound/Sound.h"
#include "support/TestRoleData.h"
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

// With no place ranked the ranking window stays as it was, and the icon
// plays its arrival whether the window shows or not.
TEST_F(GameHost, AnUnrankedFlowerAnswerPlaysTheIconAndLeavesTheWindow) {
    g_objHero.SetSex(2);
    g_objHero.SetFlowerCounts("0 0 0 0 3 1 0 0");
    g_objHero.SetLastFlower(999, 1);
    dlg->DispatchCommand(UICMD_STATUS_ICON_UPDATE, 0);
    ASSERT_TRUE(dlg->StatusIconBar().HasIcon(2));
    CMyYvDialog& rank = dlg->m_dlgGameInterface.m_CDlgFlowerRank;
    for (const bool bShown : {true, false}) {
        SCOPED_TRACE(bShown);
        g_objHero.SetFlowerEffect(nullptr);
        rank.ShowDialog(bShown ? 5 : 0);
        for (int i = 0; i < CFlowerRank::RANKING_AMOUNT; ++i)
            g_objHero.GetFlowerRank().SetPlace(i, "");
        ASSERT_EQ(g_objHero.GetFlowerRank().GetState(), 0);
        dlg->DispatchCommand(UICMD_FLOWER_RANK_STATE, 0);
        EXPECT_NE(g_objHero.GetFlowerEffect(), nullptr);
        EXPECT_EQ(rank.IsWindowVisible(), bShown);
    }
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
    EXPECT_EQ(tips->GetShopPriceKind(), 0);
    // The emoney shop's goods are priced in emoney.
    g_objHero.GetShop().Open(SHOP_ID_EMONEY);
    EXPECT_EQ(tips->GetShopPriceKind(), 1);
    g_objHero.GetShop().Open(3003);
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
    g_objPlayerSet.DelAllPlayer(0);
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
    ASSERT_EQ(testsupport::LoadTestRoleData("sounds.txt"), 3); // 50005: "sound/ok.wav"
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

TEST_F(GameHost, TheLivePhantlingCardFillsEveryLine) {
    GameDataSetQuery()->SetStr(160557, "mana %d/%d");
    GameDataSetQuery()->SetStr(160558, "agility %d%s");
    GameDataSetQuery()->SetStr(170073, " (%d)");
    GameDataSetQuery()->SetStr(160676, "no extra");
    GameDataSetQuery()->SetStr(160194, "extra %u");
    GameDataSetQuery()->SetStr(160678, "stars %d");
    GameDataSetQuery()->SetStr(160191, "exp %.1f");
    CPhantling pet;
    pet.m_id = 77;
    pet.m_idType = 7001;
    pet.m_nLevel = 31;
    pet.m_nMana = 12;
    pet.m_anAttr[1] = 40; // maximum mana
    pet.m_anAttr[6] = 20; // agility
    pet.m_nBattleAgilityBonus = -3;
    pet.m_i64Exp = 0;
    // Defences, magic attack and luck as they stand now, above where the
    // Phantling started.
    GameDataSetQuery()->SetStr(160576, "defence %d");
    GameDataSetQuery()->SetStr(160577, "magic attack %d");
    GameDataSetQuery()->SetStr(160578, "magic defence %d");
    GameDataSetQuery()->SetStr(160559, "luck %d");
    const std::uint32_t start[] = {4, 5, 6, 8};
    const std::uint32_t now[] = {44, 55, 66, 88};
    for (std::size_t i = 0; i < 4; ++i) {
        pet.m_anInit[start[i] - 1] = start[i];
        pet.m_anAttr[start[i] - 1] = now[i];
    }
    const auto texts = [&pet] {
        CTipWnd tip;
        CPhantlingTip::Build(tip, pet, 0, 0, false);
        std::vector<std::string> out;
        for (const STipText& t : tip.GetBoxes().at(0).vecText)
            if (!t.bBlank)
                out.push_back(t.strText);
        return out;
    };
    const auto has = [](const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    };
    std::vector<std::string> lines = texts();
    EXPECT_TRUE(has(lines, "mana 12/40")) << "the mana as it is, of its maximum";
    EXPECT_TRUE(has(lines, "agility 17 (-3)")) << "the battle bonus beside the agility";
    EXPECT_TRUE(has(lines, "no extra"));
    EXPECT_TRUE(has(lines, "stars " + std::to_string(pet.GetStars())));
    for (const char* line : {"defence 44", "magic attack 55", "magic defence 66", "luck 88"})
        EXPECT_TRUE(has(lines, line)) << line;
    pet.m_nInfoValue = 5;
    lines = texts();
    EXPECT_TRUE(has(lines, "extra 5"));
    EXPECT_FALSE(has(lines, "no extra"));
    GameDataSetQuery()->Clear();
}

TEST_F(GameHost, AnotherPlayersItemIsReadFromTheItemCache) {
    ASSERT_NE(GridLink(), nullptr);
    SImageItem view;
    EXPECT_FALSE(GridLink()->GetOtherItem(5005, view)) << "not answered yet";
    auto pItem = std::make_shared<CItem>(5005, 410301);
    pItem->m_dwAddition = 30000;
    g_objHero.GetOtherItem()->AddItem(pItem, 1);
    ASSERT_TRUE(GridLink()->GetOtherItem(5005, view));
    EXPECT_EQ(view.idType, 410301u);
    EXPECT_EQ(view.dwAddition, 30000u);
    g_objHero.GetOtherItem()->Clear();
}

TEST_F(GameHost, ATalentCellReadsTheShippedTalentRecord) {
    ASSERT_GT(LoadRoleDataFile((testsupport::RepoDir() / "data" / "roledata.txt").string()), 0);
    ASSERT_NE(GridLink(), nullptr);
    std::string name, desc, extra;
    int nKind = 0;
    // The cell holds the talent's entry: talent 127 at level 1.
    ASSERT_TRUE(GridLink()->GetTalentInfo(12701, name, desc, nKind, extra));
    EXPECT_EQ(name, "Spark");
    EXPECT_EQ(desc, "Throws an ember at one enemy.");
    EXPECT_EQ(nKind, 1);
    EXPECT_FALSE(GridLink()->GetTalentInfo(99901, name, desc, nKind, extra));
    RoleDataQuery()->Clear();
    RoleDataExQuery()->Clear();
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

// The grids' cells show each list's stack amount and plus level: the bag by
// slot for the bag, the item bar, the giving window and the Phantling
// backpack; the second list; the two trade offers by cell (items only); the
// two warehouses.
TEST_F(GameHost, GridCellsReadTheAmountAndPlusLevelOfEveryList) {
    static constexpr std::uint32_t kStacked = 410301;
    CRoleRecord type;
    type.PutU8(ItemTypeLayout::COUNT, 20);
    RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, kStacked, type);
    auto make = [](OBJID id, int nAmount, std::uint32_t dwAddition) {
        auto p = std::make_unique<CItem>(id, kStacked);
        p->m_nAmount = nAmount;
        p->m_dwAddition = dwAddition;
        return p;
    };
    g_objHero.AddBagItem(make(9001, 7, 30000));
    g_objHero.AddItem2(make(9002, 3, 0));
    g_objHero.AddDepotItem(0, make(9003, 11, 10000));
    g_objHero.AddDepotItem(1, make(9004, 12, 20000));
    g_objHero.GetTrade().AddOwnItem(make(9005, 5, 0));
    g_objHero.GetTrade().AddPartnerItem(make(9006, 6, 50000));
    struct Case {
        int nKind;
        int nSlot;
        int nCell;
        bool bFound;
        int nAmount;
        std::uint32_t dwAddition;
    };
    const Case cases[] = {
        {4, 0, 9, true, 7, 30000},   {6, 0, 0, true, 7, 30000}, {34, 0, 3, true, 7, 30000},
        {47, 0, 0, true, 7, 30000},  {5, 0, 0, true, 3, 0},     {10, 0, 0, true, 11, 10000},
        {40, 0, 0, true, 12, 20000}, {9, 5, 0, true, 5, 0},     {8, 5, 0, true, 6, 50000},
        {9, 0, 1, false, 0, 0},      {4, 1, 0, false, 0, 0},    {3, 0, 0, false, 0, 0},
        {46, 0, 0, false, 0, 0},
    };
    ASSERT_NE(GridLink(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nKind);
        SGridItemView view;
        ASSERT_EQ(GridLink()->GetCellItem(c.nKind, c.nSlot, c.nCell, view), c.bFound);
        if (!c.bFound)
            continue;
        EXPECT_EQ(view.nAmount, c.nAmount);
        EXPECT_EQ(view.nAmountLimit, 20);
        EXPECT_EQ(view.dwAddition, c.dwAddition);
    }
    g_objHero.GetTrade().Clear();
    RoleDataExQuery()->Clear();
}

// A Phantling cell names an own or traded Phantling, or else a Phantling
// type (the species hold's grids).
TEST_F(GameHost, PhantlingCellsFindTheirFaceByIdOrByType) {
    testshell::PutTypeFace(1101, 1003);
    testshell::PutFacePortrait(1003, "Face1003");
    auto pet = std::make_unique<CPhantling>();
    pet->m_id = 88;
    pet->m_idType = 1101;
    g_objHero.AddPhantling(std::move(pet));
    for (int id : {88, 1101}) {
        std::string file, section;
        ASSERT_TRUE(GridLink()->GetPhantlingFace(id, file, section)) << id;
        EXPECT_EQ(file, "ani/Face.ani");
        EXPECT_EQ(section, "Face1003");
    }
    std::string file, section;
    EXPECT_FALSE(GridLink()->GetPhantlingFace(1102, file, section));
    RoleDataExQuery()->Clear();
    RoleDataQuery()->Clear();
}

// Kind 4 names the inviter's first name of the kept pair; kind 60 reads the
// crystal entry the experience-ball answer kept with the rule of the
// target's level.
TEST_F(GameHost, TheBoxReadsTheLegionPromptAndTheCrystalEntry) {
    g_objHero.GetSynData().SetInviteNames(1000777, "Second", "First");
    EXPECT_EQ(MsgBoxHost()->GetSynPromptText(), "Second");

    g_objHero.SetLevel(10);
    g_objHero.SetExp(0);
    CRoleRecord level;
    level.PutU64(RoleDataLayout::LEVEL_EXP, 1000).PutU32(RoleDataLayout::LEVEL_EXP2, 1000);
    RoleDataQuery()->SetRecord(ROLETABLE_LEVEL_EXP, 10, level);
    // The crystals' rules: the tests' own lines (none ship), through the role
    // data file's reader.
    ASSERT_EQ(testsupport::LoadTestRoleData("crystals.txt"), 2);
    g_objHero.SetCrystal(2, 6);
    CHero::SExpBallRecord& ball = g_objHero.GetExpBallRecord();
    ball.idCrystal = g_objHero.GetID();
    ball.nCrystalFlag = 1;
    ball.dwCrystalHigh = 31;
    ball.dwCrystalLow = 1;
    SCrystalUse use = MsgBoxHost()->GetCrystalUse();
    EXPECT_TRUE(use.bTargetFound);
    EXPECT_TRUE(use.bRuleFound);
    EXPECT_TRUE(use.bHero);
    EXPECT_EQ(use.nExp, 31);
    EXPECT_EQ(use.nUses, 1);
    EXPECT_EQ(use.nCrystalKind, 2);
    EXPECT_EQ(use.nNeeded, 4);
    EXPECT_EQ(use.nHeld, 6);
    EXPECT_NEAR(use.dHeroLevel, 10.5, 1e-4);
    // A level record without its second requirement leaves the level as it
    // is, never at the top.
    RoleDataQuery()->SetRecord(ROLETABLE_LEVEL_EXP, 10,
                               CRoleRecord().PutU64(RoleDataLayout::LEVEL_EXP, 1000));
    EXPECT_NEAR(MsgBoxHost()->GetCrystalUse().dHeroLevel, 10.0, 1e-4);

    // A Phantling target the hero does not own is not found; one without a
    // rule for its level is found without one.
    ball.nCrystalFlag = 0;
    ball.idCrystal = 77;
    EXPECT_FALSE(MsgBoxHost()->GetCrystalUse().bTargetFound);
    auto pet = std::make_unique<CPhantling>();
    pet->m_id = 77;
    pet->m_nLevel = 40;
    pet->SetName("Pip");
    g_objHero.AddPhantling(std::move(pet));
    use = MsgBoxHost()->GetCrystalUse();
    EXPECT_TRUE(use.bTargetFound);
    EXPECT_FALSE(use.bRuleFound);
    // At level 20 the Phantling's rule line answers.
    g_objHero.GetPhantling(77)->m_nLevel = 20;
    use = MsgBoxHost()->GetCrystalUse();
    EXPECT_TRUE(use.bRuleFound);
    EXPECT_FALSE(use.bHero);
    EXPECT_EQ(use.nCrystalKind, 1);
    EXPECT_EQ(use.nNeeded, 2);
    RoleDataQuery()->Clear();
}

// Kind 4 shows the inviter's prompt name; kind 60 tells the crystal use the
// hero's entry and the level's rule allow, and only a use within its limit
// goes out on OK.
TEST_F(GameHost, TheLegionAndCrystalBoxesShowTheirTextsAndOnlyAllowedUsesGoOut) {
    peer::GamePeer peer;
    ASSERT_NO_FATAL_FAILURE(peer::ConnectNetwork(peer));
    CDlgMessageBox& box = dlg->m_dlgMsgBox;
    GameDataSetQuery()->SetStr(200492, "%s: the legion %s invites you");
    g_objHero.GetSynData().SetInviteNames(1000777, "Second", "First");
    dlg->DispatchCommand(UICMD_SYN_INVITE_ASK, 0);
    ASSERT_TRUE(box.IsShowingKind(4));
    EXPECT_EQ(box.Text().GetWindowText().rfind("Second: the legion ", 0), 0u);
    box.ShowDialog(0);

    GameDataSetQuery()->SetStr(250302, "green");
    GameDataSetQuery()->SetStr(250296, "%s x%d: level %d and %.0f%%");
    GameDataSetQuery()->SetStr(250299, "no more today");
    GameDataSetQuery()->SetStr(250304, "%d %s needed");
    g_objHero.SetLevel(10);
    g_objHero.SetExp(0);
    RoleDataQuery()->SetRecord(ROLETABLE_LEVEL_EXP, 10,
                               CRoleRecord()
                                   .PutU64(RoleDataLayout::LEVEL_EXP, 1000)
                                   .PutU32(RoleDataLayout::LEVEL_EXP2, 1000));
    ASSERT_EQ(testsupport::LoadTestRoleData("crystals.txt"), 2);
    CHero::SExpBallRecord& ball = g_objHero.GetExpBallRecord();
    ball.idCrystal = g_objHero.GetID();
    ball.nCrystalFlag = 1;
    ball.dwCrystalHigh = 31;
    struct Case {
        std::uint32_t dwUses;
        std::uint32_t dwHeld;
        const char* text;
        bool bSent;
    };
    const Case cases[] = {
        {1, 6, "green x4: level 10 and 50%", true},
        {3, 6, "no more today", false}, // kind 2 takes three a day
        {1, 3, "4 green needed", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ball.dwCrystalLow = c.dwUses;
        g_objHero.SetCrystal(2, c.dwHeld);
        dlg->DispatchCommand(UICMD_ASK_KIND60, 0);
        ASSERT_TRUE(box.IsShowingKind(60));
        EXPECT_EQ(box.Text().GetWindowText(), c.text);
        box.OnOK();
        g_objNetwork.ProcessNetMsg();
        const auto sent = peer.ReadSentRecords();
        ASSERT_EQ(sent.size(), c.bSent ? 1u : 0u);
        if (c.bSent) {
            EXPECT_EQ(sent[0].type, 2055);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(4), g_objHero.GetID());
            EXPECT_EQ(sent[0].Get<std::uint16_t>(8), 5);
        }
    }
    RoleDataQuery()->Clear();
    GameDataSetQuery()->Clear();
}

} // namespace
