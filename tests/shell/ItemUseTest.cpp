// Bag items and skill icons used from the windows: the refusals by where
// the hero is, the cursor use that waits for a target, and the items that
// do nothing.
#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/Booth.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Shop.h"
#include "role/Hero.h"
#include "role/MagicSet.h"
#include "role/Player.h"
#include "roledata/RoleData.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "shell/WorldClick.h"
#include "support/BoothStand.h"
#include "support/PlaceholderTexts.h"
#include "support/SmallFieldStage.h"
#include "support/TestSupport.h"
#include "ui/base/MyYvItemGrid.h"
#include "ui/items/DlgHeroBag.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

class ItemUse : public ::testing::Test {
protected:
    ItemUse() {
        InstallGameHooks();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        QueryDefaultBattle()->SetActive(false);
        m_pDlg = std::make_unique<COrlentDlg>();
        EXPECT_TRUE(m_pDlg->Create(nullptr));
        m_pDlg->EnterGame();
        GameStateMachine().SetGameState(GAMESTATE_IN_GAME);
        g_objHero.SetID(1000777);
        g_objHero.SetStatus(0, 0);
        g_objChatMsgList.Clear();
        testsupport::PlaceholderTexts({10445u, 10446u, 150052u, 250213u, 160403u});
    }
    ~ItemUse() override {
        m_pDlg.reset();
        g_objHero.GetBooth().Close();
        g_objHero.SetCursorItem(0);
        g_objHero.GetMagicSet().Clear();
        g_objHero.Reset();
        g_objHero.SetID(0);
        g_objChatMsgList.Clear();
        QueryDefaultBattle()->SetActive(false);
        RoleDataQuery()->Clear();
        GameDataSetQuery()->Clear();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        RemoveGameHooks();
    }
    // The bag's first item, of the type.
    static void PutInBag(std::uint32_t idType) {
        while (g_objHero.GetItemAmount() > 0)
            g_objHero.TakeBagItem(g_objHero.GetItemByIndex(0)->GetID());
        g_objHero.AddBagItem(std::make_unique<CItem>(55001, idType));
    }
    static std::string LastLine() { return testshell::LastChatAtChannel(); }

    testsupport::TempCwd m_cwd;
    std::unique_ptr<COrlentDlg> m_pDlg;
};

TEST_F(ItemUse, ShopGoodsNeedTheShopOfTheClickedNpcOpen) {
    GameDataSetQuery()->SetStr(100083, "No shop is open");
    m_pDlg->BuyShopItem(1000001);
    EXPECT_EQ(LastLine(), "No shop is open @2005");
    EXPECT_EQ(g_objChatMsgList.GetLast()->colour, CHAT_COLOUR_RED);

    // Clicking a shop NPC opens its shop: the goods go to its amount window.
    g_objChatMsgList.Clear();
    auto npc = std::make_unique<CPlayer>();
    npc->m_Info.id = 300;
    npc->SetRoleKind(1);
    RoleDataExQuery()->SetRecord(ROLETABLE_SHOP, 300, CRoleRecord(ShopLayout::TYPES));
    m_pDlg->ClickWorld(0, POINT{100, 100}, npc.get());
    ASSERT_TRUE(m_pDlg->m_dlgGameInterface.m_CDlgShopSell.IsWindowVisible());
    EXPECT_TRUE(g_objHero.GetShop().IsOpen());
    m_pDlg->BuyShopItem(1000001);
    EXPECT_EQ(LastLine(), "(none)");
    EXPECT_EQ(g_objHero.GetShop().GetShopId(), 300u);

    // Its window closed, the shop is closed too.
    m_pDlg->m_dlgGameInterface.m_CDlgShopSell.ShowDialog(0);
    m_pDlg->BuyShopItem(1000001);
    EXPECT_EQ(LastLine(), "No shop is open @2005");
    EXPECT_FALSE(g_objHero.GetShop().IsOpen());
}

TEST_F(ItemUse, ABagExtensionIsRefusedWhileTheBoothIsOpenOrWhileTrading) {
    // A booth is open only on a booth map: the small field's map is one.
    testsupport::EnterSmallFieldStage();
    struct LeaveStage {
        ~LeaveStage() { testsupport::LeaveSmallFieldStage(); }
    } leave;
    PutInBag(1100006);
    testsupport::OpenHeroBoothAt(9, 0);
    m_pDlg->UseBagItem(0, 4, 0);
    EXPECT_EQ(LastLine(), "text 10445 @2017");
    EXPECT_EQ(m_pDlg->GetExtraBagPage(), -1);

    g_objHero.GetBooth().Close();
    g_objChatMsgList.Clear();
    m_pDlg->m_dlgGameInterface.m_CDlgTrade.ShowDialog(5);
    m_pDlg->UseBagItem(0, 4, 0);
    EXPECT_EQ(LastLine(), "text 10446 @2017");
    EXPECT_EQ(m_pDlg->GetExtraBagPage(), -1);

    m_pDlg->m_dlgGameInterface.m_CDlgTrade.ShowDialog(0);
    g_objChatMsgList.Clear();
    m_pDlg->UseBagItem(0, 4, 0);
    EXPECT_EQ(LastLine(), "(none)");
    EXPECT_EQ(m_pDlg->GetExtraBagPage(), 2); // type 1,100,006: page 6 / 3

    // A second box while the bar is open is refused, and the members'
    // warehouse shown beside the bar stays open.
    CMyYvDialog* pDepot2 = m_pDlg->m_dlgGameInterface.GetWindow(IDD_CDlgDepot2);
    ASSERT_NE(pDepot2, nullptr);
    pDepot2->ShowDialog(5);
    ASSERT_TRUE(m_pDlg->m_dlgGameInterface.m_CDlgMagicBag.IsWindowVisible());
    m_pDlg->UseBagItem(0, 4, 0);
    EXPECT_EQ(LastLine(), "text 10446 @2017");
    EXPECT_TRUE(pDepot2->IsWindowVisible());
    pDepot2->ShowDialog(0);
}

TEST_F(ItemUse, AnExpBallWaitsOnTheCursorAndASecondOneIsIgnored) {
    PutInBag(8003030);
    m_pDlg->UseBagItem(0, 4, 0);
    EXPECT_EQ(g_objHero.GetCursorItem(), 55001u);
    EXPECT_EQ(m_pDlg->GetMouseMode(), MOUSE_MODE_EAT_ITEM);
    EXPECT_TRUE(m_pDlg->m_dlgGameInterface.GetWindow(363)->IsWindowVisible());
    CMyYvItemGrid& grid = m_pDlg->m_dlgGameInterface.m_CDlgHeroBag.ItemGrid();
    EXPECT_TRUE(grid.IsPutIn(55001)) << "the bag marks the item that waits on the cursor";

    m_pDlg->SetMouseMode(MOUSE_MODE_NORMAL);
    m_pDlg->UseExpBall(55002);
    EXPECT_EQ(g_objHero.GetCursorItem(), 55001u);
    EXPECT_EQ(m_pDlg->GetMouseMode(), MOUSE_MODE_NORMAL);

    // Ending the mode takes the item off the cursor.
    m_pDlg->SetMouseMode(MOUSE_MODE_EAT_ITEM);
    m_pDlg->ResetMouseMode();
    EXPECT_EQ(g_objHero.GetCursorItem(), 0u);
    EXPECT_FALSE(grid.IsPutIn(55001));

    // A hero in the special region may not use it.
    g_objHero.SetStatus(ROLESTATUS_SPECIAL_REGION, 0);
    m_pDlg->UseItemOnPhantling(55003);
    EXPECT_EQ(g_objHero.GetCursorItem(), 0u);
    EXPECT_EQ(LastLine(), "text 160403 @2005");
}

// The ball and the crystal each wait in their own mode and set the windows
// out by their own layout: the hero's (12) or a Phantling's (13).
TEST_F(ItemUse, AnItemOnTheCursorSetsTheWindowsOutByItsLayout) {
    IRoleData* data = RoleDataExQuery();
    for (const auto& [nLayout, x] : {std::pair{12, 111}, std::pair{13, 222}}) {
        data->SetRecord(ROLETABLE_WINDOW_LAYOUT_COUNT, static_cast<std::uint64_t>(nLayout),
                        CRoleRecord().PutU32(0, 1));
        data->SetRecord(
            ROLETABLE_WINDOW_LAYOUT, RoleKey(static_cast<std::uint32_t>(nLayout), 0),
            CRoleRecord().PutU32(0, 363).PutU32(4, static_cast<std::uint32_t>(x)).PutU32(8, 40));
    }
    struct Case {
        const char* what;
        std::uint32_t idType;
        int nMode;
        int x; // where layout 12 or 13 puts the Phantling host
    };
    const Case cases[] = {
        {"the experience ball", 8003030, MOUSE_MODE_EAT_ITEM, 111},
        {"an experience crystal", ITEMTYPE_EXP_CRYSTAL, MOUSE_MODE_FEED_ITEM, 222},
    };
    CMyYvDialog* pHost = m_pDlg->m_dlgGameInterface.GetWindow(363);
    ASSERT_NE(pHost, nullptr);
    CMyYvItemGrid& grid = m_pDlg->m_dlgGameInterface.m_CDlgHeroBag.ItemGrid();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pHost->ShowDialog(0);
        pHost->MoveWindow(5, 5, 100, 100, true);
        PutInBag(c.idType);
        m_pDlg->UseBagItem(0, 4, 0);
        EXPECT_EQ(g_objHero.GetCursorItem(), 55001u);
        EXPECT_TRUE(grid.IsPutIn(55001));
        EXPECT_EQ(m_pDlg->GetMouseMode(), c.nMode);
        EXPECT_TRUE(pHost->IsWindowVisible());
        RECT rc{};
        pHost->GetWindowRect(rc);
        EXPECT_EQ(rc.left, c.x);
        EXPECT_EQ(rc.top, 40);
        m_pDlg->ResetMouseMode();
    }
    data->Clear();
}

TEST_F(ItemUse, ItemsOfTheUnusableRangeDoNothing) {
    for (std::uint32_t idType : {4130000u, 4135555u, 4139999u}) {
        SCOPED_TRACE(idType);
        PutInBag(idType);
        m_pDlg->UseBagItem(0, 4, 0);
        EXPECT_EQ(LastLine(), "(none)");
        EXPECT_EQ(g_objHero.GetCursorItem(), 0u);
        EXPECT_EQ(m_pDlg->GetMouseMode(), MOUSE_MODE_NORMAL);
    }
}

TEST_F(ItemUse, SkillIconsAnswerByKindInBattleAndInTheWorld) {
    struct Case {
        int idSkill;
        int nType;   // the record's type code: its thousands digit is the kind
        int nTarget; // the target mode: 2 picks a fighter of the hero's side
        bool bBattle;
        const char* line;
        int nPending;
    };
    // In battle the battle's command input takes the skill (it picks nothing
    // outside its command stage); in the world only target mode 2 waits for
    // a target on the cursor.
    const Case cases[] = {
        {1101, 1002, 2, true, "(none)", 0},     {1102, 2002, 2, true, "text 150052 @2017", 0},
        {1103, 3002, 2, true, "(none)", 0},     {1104, 1002, 2, false, "text 250213 @2017", 0},
        {1105, 2002, 2, false, "(none)", 1105}, {1106, 3002, 2, false, "(none)", 1106},
        {1107, 2002, 0, false, "(none)", 0},    {1108, 3002, 1, false, "(none)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.idSkill);
        m_pDlg.reset();
        m_pDlg = std::make_unique<COrlentDlg>();
        ASSERT_TRUE(m_pDlg->Create(nullptr));
        g_objChatMsgList.Clear();
        CRoleRecord record;
        record.PutU32(MAGICTYPE_ID, static_cast<std::uint32_t>(c.idSkill));
        record.PutU32(MAGICTYPE_LEVEL, 1);
        record.PutU32(MAGICTYPE_TYPE, static_cast<std::uint32_t>(c.nType));
        record.PutU32(MAGICTYPE_TARGET_TYPE, static_cast<std::uint32_t>(c.nTarget));
        RoleDataQuery()->SetRecord(ROLETABLE_MAGIC_TYPE,
                                   RoleKey(static_cast<std::uint32_t>(c.idSkill), 1), record);
        ASSERT_NE(g_objHero.GetMagicSet().AddMagic(c.idSkill, 1, 0), nullptr);
        QueryDefaultBattle()->SetActive(c.bBattle);
        EXPECT_TRUE(m_pDlg->UseSkillIcon(c.idSkill));
        EXPECT_EQ(LastLine(), c.line);
        EXPECT_EQ(m_pDlg->GetPendingSkill(), c.nPending);
        EXPECT_EQ(m_pDlg->GetMouseMode(),
                  c.nPending != 0 ? MOUSE_MODE_PICK_SKILL_TARGET : MOUSE_MODE_NORMAL);
    }
    EXPECT_FALSE(m_pDlg->UseSkillIcon(9999)); // not the hero's
}

} // namespace
