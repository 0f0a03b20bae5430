// The command rows of the items: item links, warehouses, furnaces, alchemy, upgrade and improvement
// replies, proficiency questions, gems, material shops and cards.
#include "CommandRowFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace testshell;

TEST_F(BattleStageRows, ItemLinksShowCachedRecordsAndDropTheirKeys) {
    COtherItem* pItems = g_objHero.GetOtherItem();
    COtherPet* pPets = g_objHero.GetOtherPet();
    ASSERT_NE(pItems, nullptr);
    ASSERT_NE(pPets, nullptr);
    pItems->GetRecord(501).assign(8, 1);
    auto pPet = std::make_unique<CPhantling>();
    pPet->m_id = 601;
    pPets->AddPhantling(std::move(pPet), 1);
    // Item 501 has arrived (a known type); its entry is as new as can be.
    pItems->AddItem(std::make_shared<CItem>(501, 1000001), 0xffffffffU);
    CDlgItemTip& tip = m_pDlg->m_dlgGameInterface.m_CDlgItemTip;
    using Shown = CDlgItemTip::EShown;
    struct ItemLinkCase {
        int nCmd;
        std::uint32_t first;
        std::uint32_t second;
        std::uint32_t idAwaited; // what an earlier link asked for
        Shown shown;
        std::uint32_t idShown;
    };
    for (const ItemLinkCase& c : {
             ItemLinkCase{1710, 7, 502, 502, Shown::None, 0}, // not cached
             ItemLinkCase{1710, 7, 501, 0, Shown::None, 0},   // not asked for
             ItemLinkCase{1710, 7, 501, 777, Shown::None, 0}, // a later link asked another
             ItemLinkCase{1710, 7, 501, 501, Shown::Item, 501},
             ItemLinkCase{1711, 501, 0, 0, Shown::Item, 501}, // {item id, time}
             ItemLinkCase{1706, 1, 601, 0, Shown::Phantling, 601},
             ItemLinkCase{1706, 0, 501, 0, Shown::Item, 501},
             ItemLinkCase{1706, 1, 501, 0, Shown::None, 0}, // no Phantling 501
         }) {
        SCOPED_TRACE(testing::Message() << c.nCmd << " " << c.second << " " << c.idAwaited);
        tip.ShowDialog(0);
        tip.SetItemId(c.idAwaited);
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
        EXPECT_EQ(tip.GetItemId(), c.nCmd == 1711 ? c.first : c.idAwaited);
        // The pair went with the command, found or not.
        std::uint32_t a = 0, b = 0;
        EXPECT_FALSE(TakeUiCmdPair(key, a, b));
    }
    // A made-up key shows nothing.
    tip.ShowDialog(0);
    m_pDlg->DispatchCommand(1710, 123456);
    EXPECT_FALSE(tip.IsWindowVisible());
    pItems->Clear();
    pPets->Clear();
}

TEST_F(BattleStageRows, TheItemPopupShowsTheLastLinksItemInsideTheScreen) {
    COtherItem* pItems = g_objHero.GetOtherItem();
    ASSERT_NE(pItems, nullptr);
    CDlgItemTip& tip = m_pDlg->m_dlgGameInterface.m_CDlgItemTip;
    auto link = [&](std::uint32_t id) {
        const int key = testshell::PostedPairKey(1711, id, 0);
        m_pDlg->DispatchCommand(UICMD_SHOW_ITEM_LINK, key);
    };
    auto reply = [&](std::uint32_t id) {
        pItems->AddItem(std::make_shared<CItem>(id, 1000001), 0xffffffffU);
        m_pDlg->DispatchCommand(UICMD_ITEM_INFO_SHOW,
                                testshell::PostedPairKey(1710, 0xffffffffU, id));
    };
    // Links to A then B before either reply: A's reply is ignored.
    link(801);
    link(802);
    EXPECT_FALSE(tip.IsWindowVisible()) << "nothing known yet";
    reply(801);
    EXPECT_FALSE(tip.IsWindowVisible());
    reply(802);
    ASSERT_TRUE(tip.IsWindowVisible());
    EXPECT_EQ(tip.GetShownItem()->GetID(), 802U);
    // Drawn where it stands, its close button at its own top right.
    RECT before{};
    tip.GetWindowRect(before);
    tip.MoveWindow(200, 150, before.right - before.left, before.bottom - before.top, true);
    tip.Show();
    RECT rc{};
    RECT close{};
    tip.GetWindowRect(rc);
    ASSERT_NE(tip.GetCtrl(ITEMTIP_IDC_CLOSE), nullptr);
    tip.GetCtrl(ITEMTIP_IDC_CLOSE)->GetWindowRect(close);
    EXPECT_EQ(rc.left, 200);
    EXPECT_EQ(close.right, rc.right);
    EXPECT_EQ(close.top, rc.top);
    EXPECT_EQ(close.left, rc.right - 28);
    EXPECT_EQ(close.bottom, rc.top + 25);
    // A link to a type the tables do not know leaves the shown item alone.
    EXPECT_FALSE(tip.ShowItemType(99999999, 0, 0, 0));
    ASSERT_NE(tip.GetShownItem(), nullptr);
    EXPECT_EQ(tip.GetShownItem()->GetID(), 802U);
    // The cache dropping it (a later record takes its place, announced with
    // UI 1706) hides the popup; dropping another item does not.
    pItems->AddItem(std::make_shared<CItem>(801, 1000001), 0xffffffffU);
    EXPECT_TRUE(tip.IsWindowVisible());
    pItems->AddItem(std::make_shared<CItem>(802, 1000001), 0xffffffffU);
    EXPECT_FALSE(tip.IsWindowVisible());
    EXPECT_EQ(tip.GetShownItem(), nullptr);
    // An unknown type shows nothing.
    EXPECT_FALSE(tip.ShowItemType(99999999, 0, 0, 0));
    EXPECT_FALSE(tip.IsWindowVisible());
    pItems->Clear();

    const int sw = 1024;
    const int sh = 738;
    const struct {
        int x, y;
        POINT at;
    } places[] = {
        {sw - 100, 10, POINT{sw - 300, 10}},
        {-20, -5, POINT{0, 0}},
        {100, sh - 50, POINT{100, sh - 200}},
        {100, 100, POINT{100, 100}},
    };
    for (const auto& c : places) {
        const POINT at = CDlgItemTip::Place(c.x, c.y, 300, 200, sw, sh);
        EXPECT_EQ(at.x, c.at.x) << c.x;
        EXPECT_EQ(at.y, c.at.y) << c.y;
    }
}

TEST_F(FeatureAnswerRows, TheFurnacesTakeTheirAnswers) {
    CDlgHerbFurnace& small = Gi().m_CDlgHerbFurnace;
    CDlgHerbFurnaceEx& large = Gi().m_CDlgHerbFurnaceEx;
    for (std::uint32_t nLevel = 0; nLevel < 10; ++nLevel) {
        CRoleRecord level(FurnaceLevelLayout::RECORD_SIZE);
        level.PutU32(FurnaceLevelLayout::LEVEL, nLevel).PutU32(FurnaceLevelLayout::CAPACITY, 50);
        RoleDataExQuery()->SetRecord(ROLETABLE_FURNACE_LEVEL, nLevel, level);
    }
    // The argument packs the level with the points in tens.
    struct AnswerFurnaceCase {
        int nArg;
        int nPoints;
        int nLevel;
    };
    for (const AnswerFurnaceCase& c : {AnswerFurnaceCase{57, 5, 7}, AnswerFurnaceCase{0, 0, 0},
                                       AnswerFurnaceCase{9, 0, 9}, AnswerFurnaceCase{130, 13, 0}}) {
        m_pDlg->DispatchCommand(8000, c.nArg);
        EXPECT_EQ(std::make_pair(large.GetPoints(), large.GetLevel()),
                  std::make_pair(c.nPoints, c.nLevel))
            << c.nArg;
    }
    // A result of value 0 is the NPC furnace's, another the own furnace's.
    g_objHero.SetFurnaceTexts({"1 2", "3 4"});
    m_pDlg->DispatchCommand(8001, 0);
    EXPECT_EQ(small.GetResults().size(), 2u);
    EXPECT_TRUE(large.GetResults().empty());
    m_pDlg->DispatchCommand(8001, 4);
    ASSERT_EQ(large.GetResults().size(), 2u);
    EXPECT_EQ(large.GetResults()[0], std::make_pair(3u, 4u));
    m_pDlg->DispatchCommand(8002, 0);
    EXPECT_EQ(large.GetLevel(), 1);
    EXPECT_EQ(large.GetState(), 4);
}

TEST_F(FeatureAnswerRows, TheAlchemyAnswerAsksTheStatusOnlyWhileTheWindowIsShown) {
    // The fusion's answer (3003) never sends a fusion of its own: a hidden
    // window does nothing, a shown one without its main item asks nothing.
    CDlgQiAlchemy& alchemy = Gi().m_CDlgQiAlchemy;
    Sent();
    m_pDlg->DispatchCommand(3003, 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(alchemy.GetPlayedEffect().empty());

    alchemy.ShowDialog(5);
    m_pDlg->DispatchCommand(3003, 0);
    EXPECT_EQ(alchemy.GetPlayedEffect(), "qialchemy");
    EXPECT_TRUE(Sent().empty());
    alchemy.ShowDialog(0);

    // The two announced combat-power values stay apart.
    m_pDlg->DispatchCommand(3006, 1200);
    m_pDlg->DispatchCommand(3007, -5);
    EXPECT_EQ(g_objHero.GetAnnouncedPower(0), 1200);
    EXPECT_EQ(g_objHero.GetAnnouncedPower(1), -5);
}

TEST_F(FeatureAnswerRows, TheItemCursorNeedsTheItemInTheBag) {
    g_objHero.SetSpecialUseItem(30777);
    m_pDlg->DispatchCommand(4044, 0);
    EXPECT_NE(m_pDlg->GetMouseMode(), 45);
    g_objHero.AddBagItem(std::make_unique<CItem>(30777, 1234560));
    m_pDlg->DispatchCommand(4044, 0);
    EXPECT_EQ(m_pDlg->GetMouseMode(), 45);
    EXPECT_EQ(g_objHero.GetSpecialUseItem(), 30777u);
    m_pDlg->SetMouseMode(1, 1);
}

TEST_F(FeatureAnswerRows, ItemServiceRepliesRefreshTheMoneyAndTheirWindow) {
    struct AnswerServiceCase {
        std::uint32_t nCmd;
        int nArg;
        bool bImprove;
        int nResult;
        int nValue;
    };
    unsigned nMoney = Gi().m_CDlgHeroBag.GetMoneyRefreshCount();
    for (const AnswerServiceCase& c :
         {AnswerServiceCase{4015, 9, true, 1, 0}, AnswerServiceCase{4016, 9, true, 2, 9},
          AnswerServiceCase{4017, 4, false, 1, 0}, AnswerServiceCase{4018, 4, false, 2, 4}}) {
        m_pDlg->DispatchCommand(c.nCmd, c.nArg);
        EXPECT_EQ(Gi().m_CDlgHeroBag.GetMoneyRefreshCount(), ++nMoney) << c.nCmd;
        const int nResult = c.bImprove ? Gi().m_CDlgEquipImprove.GetReplyState()
                                       : Gi().m_CDlgEquipUpgrade.GetReplyState();
        const int nValue =
            c.bImprove ? Gi().m_CDlgEquipImprove.GetValue() : Gi().m_CDlgEquipUpgrade.GetValue();
        EXPECT_EQ(std::make_pair(nResult, nValue), std::make_pair(c.nResult, c.nValue)) << c.nCmd;
    }
    EXPECT_EQ(Gi().m_CDlgEquipUpgrade.GetReplyState(), 2);

    // The upgrade of a backpack the gathering window does not show leaves it
    // alone.
    m_pDlg->DispatchCommand(4046, 70000055);
    EXPECT_FALSE(Gi().m_CDlgGatherBag.TestFgEffect("petbagBg"));
}

TEST_F(FeatureAnswerRows, ProficiencyQuestionsNameTheWeaponKindAndTheBoxSends) {
    GameDataSetQuery()->SetStr(160211, "Raise %s to %.2f?");
    GameDataSetQuery()->SetStr(160217, "%s at %.2f");
    CRoleRecord name(32);
    name.PutText(0, "Sword", 32);
    RoleDataExQuery()->SetRecord(ROLETABLE_WEAPON_NAME, 410, name);
    // Each level takes 600 gained; level 1 stores 100, level 7 2000.
    for (std::uint32_t nLevel : {1u, 2u, 7u})
        RoleDataExQuery()->SetRecord(
            ROLETABLE_WEAPON_LEVEL, nLevel,
            CRoleRecord()
                .PutU64(WeaponLevelLayout::SPAN_STORED, nLevel == 7 ? 2000 : 100 * nLevel)
                .PutU64(WeaponLevelLayout::SPAN_GAINED, 600));
    RoleDataExQuery()->SetRecord(ROLETABLE_WEAPON_LEVEL_TOP, 0, CRoleRecord().PutU32(0, 30));
    CDlgMessageBox& box = m_pDlg->m_dlgMsgBox;
    Sent();

    // An item the bag does not hold asks nothing.
    m_pDlg->DispatchCommand(4010, 30888);
    EXPECT_FALSE(box.IsShowingKind(2003));
    g_objHero.AddBagItem(std::make_unique<CItem>(30888, 8002410));
    m_pDlg->DispatchCommand(4010, 30888);
    ASSERT_TRUE(box.IsShowingKind(2003));
    // Without a record the kind stands at level 1: the item's 600 make
    // level 2.
    EXPECT_EQ(box.Text().GetWindowText(), "Raise Sword to 2.00?");
    box.OnOK();
    std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 1025);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 3);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(6), 410);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 30888u);

    // Half-way through level 1 (50 of 100 stored: 300 gained) a raise of
    // 600 ends half-way through level 2.
    g_objHero.UpdateWeaponSkill(SWeaponSkill{410, 1, 50});
    m_pDlg->DispatchCommand(4011, 410);
    ASSERT_TRUE(box.IsShowingKind(2004));
    EXPECT_EQ(box.Text().GetWindowText(), "Raise Sword to 2.50?");
    box.OnOK();
    sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 2);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(6), 410);

    // The line needs the hero's record of the kind.
    g_objChatMsgList.Clear();
    m_pDlg->DispatchCommand(4012, 411);
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);
    g_objHero.UpdateWeaponSkill(SWeaponSkill{410, 7, 1234});
    m_pDlg->DispatchCommand(4012, 410);
    EXPECT_EQ(AnswerRowsLastLine(), std::make_pair(std::string("Sword at 7.62"), 2017));
}

TEST_F(FeatureTableRows, TheSecondWarehouseOpensOnceForTheCurrentNpc) {
    CDlgGameInterface& gi = Gi();
    testshell::CTestRole* pNpc = HoverRole(1000801, 3);
    m_pDlg->SetCurrentNpc(1000801);
    gi.m_CDlgDepot2.ShowDialog(0);
    Sent();
    Run(1349, 0);
    EXPECT_TRUE(gi.m_CDlgDepot2.IsWindowVisible());
    auto sent = Sent();
    // Showing it opens the keeper's warehouse; then the row opens the
    // current NPC's.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 11101u);
    EXPECT_EQ(sent[1].Get<std::uint32_t>(4), 11101u);
    sent.erase(sent.begin(), sent.begin() + 2);
    // The NPC's money, then the warehouse's items.
    EXPECT_EQ(sent[0].type, 1009);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 1000801u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(24), 9);
    EXPECT_EQ(sent[1].type, 1102);
    EXPECT_EQ(sent[1].Get<std::uint32_t>(4), 1000801u);
    EXPECT_EQ(sent[1].Get<std::uint8_t>(8), 3);
    EXPECT_EQ(sent[1].Get<std::uint8_t>(9), 10) << "a warehouse NPC";
    EXPECT_EQ(g_objHero.GetDepotNpc(), 1000801u);
    // The small field is a big-warehouse map.
    EXPECT_EQ(g_objHero.GetDepotCapacity(1), 120);

    // Already open: nothing more.
    Run(1349, 0);
    EXPECT_TRUE(Sent().empty());

    // Another kind of NPC keeps its goods in a kind-20 warehouse.
    pNpc->SetRoleKind(2);
    gi.m_CDlgDepot2.ShowDialog(0);
    Run(1349, 0);
    sent = Sent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[3].Get<std::uint8_t>(9), 20);
}

TEST_F(FeatureRowsTest, CommandsPassedOnAndCardsAdded) {
    using Posted = std::vector<std::pair<int, int>>;
    struct FeaturePostCase {
        std::uint32_t nCmd;
        Posted posted;
    };
    for (const FeaturePostCase& c :
         {FeaturePostCase{1227, {}}, FeaturePostCase{1228, {{65, 3}}},
          FeaturePostCase{4024, {{1094, 0}}}, FeaturePostCase{4027, {{1094, 0}}},
          FeaturePostCase{4051, {{72, 0}}}})
        EXPECT_EQ(PostedBy(c.nCmd, 0), c.posted) << c.nCmd;

    // The follow question goes with 4051; another question stays.
    SMsgBoxParam param;
    param.nKind = 39;
    m_pDlg->m_dlgMsgBox.ShowMsgBox(param);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(39));
    PostedBy(4051, 0);
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsShowingKind(39));
    param.nKind = 102;
    m_pDlg->m_dlgMsgBox.ShowMsgBox(param);
    PostedBy(4051, 0);
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(102));

    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_NE(pCards, nullptr);
    pCards->Clear();
    m_pDlg->DispatchCommand(4058, 0);
    m_pDlg->DispatchCommand(4058, 7);
    ASSERT_EQ(pCards->GetCardAmount(), 2);
    EXPECT_EQ(pCards->GetCardType(0), 50014);
    EXPECT_EQ(pCards->GetCardType(1), 50014);
}

TEST_F(ShopTradeRows, RefreshRowsReachTheirWindows) {
    CDlgGameInterface& gi = m_pDlg->m_dlgGameInterface;
    gi.m_CDlgHeroBag.ShowDialog(5);
    gi.m_CDlgItemBar.ShowDialog(0);
    gi.m_CDlgMagicBag.ShowDialog(0);
    const auto counts = [&] {
        return std::vector<unsigned>{
            gi.m_CDlgHeroBag.GetRefreshCount(), gi.m_CDlgItemBar.GetRefreshCount(),
            gi.m_CDlgMagicBag.GetRefreshCount(), gi.m_CDlgDepot.GetRefreshCount(),
            gi.m_CDlgDepot2.GetRefreshCount()};
    };
    struct Case {
        std::uint32_t nCmd;
        std::vector<unsigned> delta; // bag, item bar, magic bag, depot, depot2
    };
    const Case cases[] = {
        {1003, {1, 0, 0, 0, 0}}, {1004, {0, 0, 0, 0, 0}}, {1009, {0, 0, 0, 0, 0}},
        {1008, {0, 0, 0, 0, 0}}, {1010, {0, 0, 0, 0, 0}}, {1012, {0, 0, 0, 0, 0}},
        {1015, {0, 0, 0, 1, 0}}, {1016, {0, 0, 0, 1, 1}}, {1350, {0, 0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCmd);
        const std::vector<unsigned> before = counts();
        m_pDlg->DispatchCommand(c.nCmd, 0);
        const std::vector<unsigned> after = counts();
        for (std::size_t i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i] - before[i], c.delta[i]) << "window " << i;
    }

    // The magic bag bar only while it is shown.
    gi.m_CDlgMagicBag.ShowDialog(5);
    for (std::uint32_t nCmd : {1015u, 1350u}) {
        const unsigned n = gi.m_CDlgMagicBag.GetRefreshCount();
        m_pDlg->DispatchCommand(nCmd, 0);
        EXPECT_EQ(gi.m_CDlgMagicBag.GetRefreshCount(), n + 1) << nCmd;
    }

    // 1349 opens the second warehouse once.
    m_pDlg->DispatchCommand(1349, 0);
    EXPECT_TRUE(gi.m_CDlgDepot2.IsWindowVisible());
}

TEST_F(SocialRows, TheGemComesOutOfItsSlotOnlyWhenItIsClearWhich) {
    GameDataSetQuery()->SetStr(200891, "%s holds no gem");
    GameDataSetQuery()->SetStr(200893, "the gem left %s");
    auto owned = std::make_unique<CItem>(50000321, 130005);
    CItem* item = owned.get();
    std::snprintf(item->m_szName, sizeof item->m_szName, "Helm");
    g_objHero.AddBagItem(std::move(owned));
    CDlgGemInlay& inlay = Ui().m_CDlgGemInlay;
    inlay.SetItem(50000321);

    struct Case {
        std::uint8_t gem1, gem2;
        int nSelected;
        std::uint32_t idGem; // the gem type taken out; 0: nothing sent
        std::uint16_t usSlot;
        std::string line;
    };
    const Case cases[] = {
        {255, 255, 0, 0, 0, "Helm holds no gem"},
        {5, 9, 0, 0, 0, ""}, // two gems and no slot chosen
        {5, 9, 2, 8001009, 2, "the gem left Helm"},
        {255, 7, 0, 8001007, 2, "the gem left Helm"},
        {4, 0, 2, 8001004, 1, "the gem left Helm"},
    };
    for (const Case& c : cases) {
        g_objChatMsgList.Clear();
        item->m_ucGem[0] = c.gem1;
        item->m_ucGem[1] = c.gem2;
        inlay.SetItem(50000321);
        inlay.SelectSlot(c.nSelected);
        m_pDlg->DispatchCommand(171, 0);
        g_objNetwork.ProcessNetMsg();
        const auto sent = m_peer.ReadSentRecords();
        EXPECT_EQ(LastLine(), c.line) << c.idGem;
        if (c.idGem == 0) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u) << c.idGem;
        EXPECT_EQ(sent[0].type, 1027);
        EXPECT_EQ(sent[0].size, 20);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(4), kHeroId);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 50000321u);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(12), c.idGem);
        EXPECT_EQ(sent[0].Get<std::uint16_t>(16), c.usSlot);
        EXPECT_EQ(sent[0].Get<std::uint16_t>(18), 1);
        EXPECT_EQ(inlay.GetItem(), 0u) << "the window empties after a take-out";
    }
    // An item that left the bag: nothing at all.
    item->m_ucGem[0] = 5;
    inlay.SetItem(50000999);
    EXPECT_TRUE(Run(171).empty());
}

TEST_F(SocialRows, MaterialShopsOfferWhatTheEquipmentTakes) {
    // Equipment type 130005 takes the second and fourth upgrade material and
    // the first improvement material.
    CRoleRecord record;
    record.PutU32(4, 1).PutU32(24, 1).PutU32(32, 7);
    RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_MATERIAL, 130005, record);
    CDlgUpgradeShop& upgrade = Ui().m_CDlgUpgradeShop;
    CDlgImproveShop& improve = Ui().m_CDlgImproveShop;
    using Goods = std::vector<std::uint32_t>;
    struct Case {
        std::uint32_t nCmd;
        int nType;
        bool bShown;
        Goods goods;
    };
    const Case cases[] = {
        {177, 130005, true, {8003011, 8003013}},
        {178, 130005, true, {8003000}},
        {177, 0, true, {8003010, 8003011, 8003012, 8003013}},
        {178, 0, false, {}},
        {177, 130006, true, {}}, // no material record
    };
    for (const Case& c : cases) {
        CMyYvDialog& shop = c.nCmd == 177 ? static_cast<CMyYvDialog&>(upgrade) : improve;
        shop.ShowDialog(c.bShown ? 5 : 0);
        const unsigned before = shop.GetRefreshCount();
        Run(c.nCmd, c.nType);
        EXPECT_EQ(c.nCmd == 177 ? upgrade.GetGoods() : improve.GetGoods(), c.goods)
            << c.nCmd << " " << c.nType;
        EXPECT_EQ(shop.GetRefreshCount(), before + 1);
    }
}

} // namespace
