// The item windows at their NPCs as the player uses them: giving an item,
// the goods offer beside the weapon composition, composing a weapon, the two
// herbal furnaces and the VIP services with their lucky box. Clicks go
// through the program's dispatch; requests reach the test peer.
#include "CommandRowFixtures.h"

#include "feature/CardManager.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "network/msg/MsgFurnace.h"
#include "roledata/RoleData.h"
#include "shell/ProgramPath.h"
#include "support/PlaceholderTexts.h"
#include "support/TestRoleData.h"
#include "support/TestSupport.h"
#include "ui/base/DragManager.h"
#include "ui/items/DlgAmountInput.h"
#include "ui/items/DlgHerbFurnace.h"
#include "ui/items/DlgHerbFurnaceEx.h"
#include "ui/items/DlgItemGive.h"
#include "ui/items/DlgLuckyBox.h"
#include "ui/items/DlgRequestAsk.h"
#include "ui/items/DlgVipService.h"
#include "ui/items/DlgWeaponCompose.h"
#include "ui/trade/DlgGoodsOffer.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

namespace itemcraft {

using namespace testshell;

class ItemCraft : private testshell::ShippedLayouts, public FeatureAnswerRows {
protected:
    ItemCraft() {
        testsupport::PlaceholderTexts({150050u, 250174u, 251362u, 205014u, 251351u, 205007u,
                                       205006u, 190019u, 201125u, 201126u, 200414u, 205015u,
                                       190028u});
        GameDataSetQuery()->SetStr(205014, "gain %u plus %d");
        Sent();
    }
    ~ItemCraft() override {
        for (unsigned id : {346u, 494u, 522u, 532u, 534u, 535u, 394u, 451u, 342u, 288u, 161u})
            Show(id, false);
        g_objHero.ClearItems();
        g_objHero.SetVipLevel(0);
        m_pDlg->GetDragManager()->Reset();
    }

    // At VIP level 4 the service's depot button opens the warehouse window
    // and the keeper's warehouse: his money, then the items.
    void OpenVipDepotAtLevel4(CDlgVipService& vip) {
        g_objHero.SetVipLevel(4);
        Sent();
        Press(vip, VIPSERVICE_IDC_VIP_DEPOT);
        EXPECT_TRUE(Win(450).IsWindowVisible());
        const auto asked = Sent();
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[0].Get<std::uint32_t>(4), 11101u);
    }
    static void Press(const CYvDialog& dlg, unsigned nCtrl, UINT nDown = WM_LBUTTONDOWN,
                      UINT nUp = WM_LBUTTONUP) {
        testshell::PressCornerOf(dlg, nCtrl, nDown, nUp);
    }
    static void Type(const CYvDialog& dlg, unsigned nCtrl, const std::string& text) {
        Press(dlg, nCtrl);
        for (char c : text)
            YvGuiMgrQuery()->DispatchMessage(WM_CHAR, static_cast<WPARAM>(c), 0);
    }
    static CItem& Bag(std::uint32_t id, std::uint32_t idType, int nAmount = 1) {
        auto p = std::make_unique<CItem>(id, idType);
        p->m_nAmount = nAmount;
        p->m_usDurability = 100;
        CItem& ref = *p;
        EXPECT_TRUE(g_objHero.AddBagItem(std::move(p)));
        return ref;
    }
    static int BagIndex(std::uint32_t id) {
        for (int i = 0; i < g_objHero.GetItemAmount(); ++i)
            if (g_objHero.GetItemByIndex(i)->GetID() == id)
                return i;
        return -1;
    }
    // The player picks the bag item up and clicks the control.
    void DragOnto(const CYvDialog& dlg, unsigned nCtrl, std::uint32_t idItem) {
        const CItem* p = g_objHero.FindBagItem(idItem);
        ASSERT_NE(p, nullptr);
        SDragInfo info{GRIDKIND_HERO_BAG, static_cast<int>(idItem),       GRIDCONTENT_ITEM,
                       BagIndex(idItem),  static_cast<int>(p->GetType()), 0};
        m_pDlg->GetDragManager()->StartDrag(1, &info);
        Press(dlg, nCtrl);
    }
    static std::string LastLine() { return AnswerRowsLastLine().first; }
    static int LastCard() {
        CCardManager* pCards = g_objHero.GetCardManager();
        const int n = pCards != nullptr ? pCards->GetCardAmount() : 0;
        return n > 0 ? pCards->GetCard(n - 1)->GetType() : 0;
    }
    void Frame(std::uint32_t dwAdvance, CMyYvDialog& dlg) {
        m_clock.Advance(dwAdvance);
        dlg.Show();
    }
};

// ---- giving ----

TEST_F(ItemCraft, TheGiveWindowHoldsTheAmountToTheStack) {
    Bag(7001, 1050000, 10).m_ucCount = 20;
    Bag(7002, 1100020).m_ucCount = 0;
    m_pDlg->DispatchCommand(UICMD_ITEM_GIVE_OPEN, 1);
    CDlgItemGive& give = Gi().m_CDlgItemGive;
    ASSERT_TRUE(give.IsWindowVisible());
    EXPECT_EQ(give.ItemGrid().GetSlotData(0), 7001);

    RECT rc{};
    give.ItemGrid().GetWindowRect(rc);
    const LPARAM cell =
        MAKELPARAM(static_cast<std::uint16_t>(rc.left + 4), static_cast<std::uint16_t>(rc.top + 4));
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, cell);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, cell);
    EXPECT_EQ(give.GetSelected(), 7001u);
    EXPECT_EQ(give.AmountEdit().GetWindowText(), "1");
    // The typed 25 stands for a stack of 10: the edit and the amount say 10.
    Type(give, ITEMGIVE_IDC_AMOUNT, "25");
    EXPECT_EQ(give.AmountEdit().GetWindowText(), "10");
    EXPECT_EQ(give.GetAmount(), 10);

    // An item that does not stack gives one, whatever is typed.
    give.Select(7002);
    Type(give, ITEMGIVE_IDC_AMOUNT, "7");
    EXPECT_EQ(give.AmountEdit().GetWindowText(), "1");
    EXPECT_EQ(give.GetAmount(), 1);

    // The item left the bag before the give: text 150050, nothing chosen.
    g_objHero.ClearItems();
    Press(give, ITEMGIVE_IDC_GIVE);
    EXPECT_EQ(LastLine(), "text 150050");
    EXPECT_EQ(give.GetSelected(), 0u);
    EXPECT_TRUE(Sent().empty());
}

// ---- the goods offer and the composition ----

TEST_F(ItemCraft, WindowCodeFortySevenShowsTheCompositionWithItsGoods) {
    m_pDlg->DispatchCommand(UICMD_WINDOW_LAYOUT, 47);
    EXPECT_TRUE(Win(494).IsWindowVisible());
    EXPECT_TRUE(Win(288).IsWindowVisible());
    CDlgGoodsOffer& offer = Gi().m_CDlgGoodsOffer;
    ASSERT_TRUE(offer.IsWindowVisible());
    for (int i = 0; i < CDlgGoodsOffer::ROWS; ++i) {
        EXPECT_EQ(offer.Picture(i).GetPlusLevel(), i + 1);
        EXPECT_EQ(CDlgGoodsOffer::RowType(i), 2010030u + static_cast<std::uint32_t>(i));
    }
    // The second row's buy button and a right release over its picture both
    // ask the amount of 2010031.
    CDlgAmountInput& input = Gi().m_CDlgAmountInput;
    Press(offer, GOODSOFFER_IDC_BUY0 + 1);
    EXPECT_TRUE(input.IsWindowVisible());
    EXPECT_EQ(input.GetType(), 2010031u);
    input.ShowDialog(0);
    Press(offer, GOODSOFFER_IDC_PICTURE0 + 1, WM_RBUTTONDOWN, WM_RBUTTONUP);
    EXPECT_TRUE(input.IsWindowVisible());
    EXPECT_EQ(input.GetType(), 2010031u);
    input.ShowDialog(0);
    // A full bag says so instead.
    for (std::uint32_t id = 9000; id < 9040; ++id)
        Bag(id, 1050000);
    offer.BuyRow(0);
    EXPECT_FALSE(input.IsWindowVisible());
    EXPECT_EQ(LastLine(), "text 250174");
    // Hiding the composition takes the offer with it.
    Show(494, false);
    EXPECT_FALSE(offer.IsWindowVisible());
}

class WeaponCompose : public ItemCraft {
protected:
    static constexpr std::uint32_t kSword = 410010;
    WeaponCompose() {
        // Plus levels 0 to 15 exist for the sword; gains by plus level.
        for (std::uint32_t n = 0; n <= 15; ++n)
            RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_ADDITION, RoleKey(kSword / 10 * 10, n),
                                         CRoleRecord(48));
        CRoleRecord gain(4);
        gain.PutU32(ComposeGainLayout::GAIN, 10000);
        for (std::uint32_t n = 0; n <= 15; ++n)
            RoleDataExQuery()->SetRecord(ROLETABLE_COMPOSE_GAIN, RoleKey(n, 0), gain);
        CRoleRecord none(4);
        RoleDataExQuery()->SetRecord(ROLETABLE_COMPOSE_GAIN, RoleKey(3, 0), none);
        m_pDlg->DispatchCommand(UICMD_WINDOW_LAYOUT, 47);
    }
    CDlgWeaponCompose& Compose() { return Gi().m_CDlgWeaponCompose; }
    CItem& Weapon(std::uint32_t id, int nPlus, std::uint32_t nMax) {
        CItem& w = Bag(id, kSword);
        w.m_dwAddition = static_cast<std::uint32_t>(nPlus) * 10000;
        w.m_dwMaxPlus = nMax;
        return w;
    }
    // A weapon and a material put in by drag, composed, and answered.
    void ComposeAndSucceed(std::uint32_t idWeapon, std::uint32_t idMaterial) {
        DragOnto(Compose(), COMPOSE_IDC_WEAPON, idWeapon);
        DragOnto(Compose(), COMPOSE_IDC_MATERIAL, idMaterial);
        ASSERT_EQ(Compose().GetMaterial(), idMaterial);
        AnswerRowsAddRole(CDlgWeaponCompose::NPC_ID);
        Press(Compose(), COMPOSE_IDC_COMPOSE);
        g_objPlayerSet.DelAllPlayer(FALSE);
        // The server added a level: the weapon moved on.
        g_objHero.FindBagItem(idWeapon)->m_dwAddition += 10000;
        m_pDlg->DispatchCommand(UICMD_WEAPON_COMPOSE_EFFECT, 0);
        Frame(0, Compose());
        // The result waits for the effect to play out on the clock.
        Frame(1499, Compose());
        EXPECT_TRUE(Compose().TestFgEffect("itemaddition001"));
        Frame(1, Compose());
        EXPECT_FALSE(Compose().TestFgEffect("itemaddition001"));
    }
};

TEST_F(WeaponCompose, ComposeSendsTheUpgradeAndTheCombatPowerRequest) {
    Weapon(7101, 4, 15);
    Bag(7102, CDlgWeaponCompose::UNIVERSAL_MATERIAL);
    DragOnto(Compose(), COMPOSE_IDC_WEAPON, 7101);
    EXPECT_EQ(Compose().GetWeapon(), 7101u);
    EXPECT_TRUE(Gi().m_CDlgHeroBag.ItemGrid().IsPutIn(7101));
    // The universal material fits any composable weapon.
    DragOnto(Compose(), COMPOSE_IDC_MATERIAL, 7102);
    EXPECT_EQ(Compose().GetMaterial(), 7102u);
    EXPECT_TRUE(Compose().ComposeButton().IsWindowEnabled());
    AnswerRowsAddRole(CDlgWeaponCompose::NPC_ID);
    Press(Compose(), COMPOSE_IDC_COMPOSE);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].type, 1028);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 5);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 7101u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 7102u);
    EXPECT_EQ(sent[1].type, 1317);
    EXPECT_EQ(sent[1].Get<std::uint8_t>(4), 4);
    EXPECT_FALSE(Compose().CancelButton().IsWindowEnabled());
    g_objPlayerSet.DelAllPlayer(FALSE);
}

TEST_F(WeaponCompose, AMaterialWithoutGainStaysOutAndTheNpcMustBeNear) {
    Weapon(7101, 3, 15);
    Bag(7102, kSword);
    DragOnto(Compose(), COMPOSE_IDC_WEAPON, 7101);
    DragOnto(Compose(), COMPOSE_IDC_MATERIAL, 7102);
    EXPECT_EQ(LastLine(), "text 251362");
    EXPECT_EQ(Compose().GetMaterial(), 0u);
    // With a gain, but no NPC in sight, compose only hides the window.
    g_objHero.FindBagItem(7101)->m_dwAddition = 40000;
    DragOnto(Compose(), COMPOSE_IDC_WEAPON, 7101);
    DragOnto(Compose(), COMPOSE_IDC_MATERIAL, 7102);
    Press(Compose(), COMPOSE_IDC_COMPOSE);
    EXPECT_EQ(LastLine(), "text 205015");
    EXPECT_FALSE(Compose().IsWindowVisible());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(WeaponCompose, TheResultDependsOnThePlusLevelReached) {
    // Plus 11 of 15 becomes 12 at most 15: the next step is offered. The
    // next weapon reaches plus 13, past the step the window leads to.
    Weapon(7101, 10, 15);
    Bag(7102, CDlgWeaponCompose::UNIVERSAL_MATERIAL);
    ComposeAndSucceed(7101, 7102);
    EXPECT_EQ(Compose().WeaponHint(), "gain 10000 plus 11");
    EXPECT_EQ(Compose().MaterialHint(), "text 251351");
    EXPECT_EQ(Compose().GetMaterial(), 0u);

    Show(494, true);
    Weapon(7103, 11, 15);
    Bag(7104, CDlgWeaponCompose::UNIVERSAL_MATERIAL);
    ComposeAndSucceed(7103, 7104);
    EXPECT_EQ(Compose().WeaponHint(), "gain 10000 plus 15\r\ntext 205007");
    EXPECT_EQ(Compose().MaterialHint(), "text 205006");
    EXPECT_EQ(Compose().ProgressText(), "100.0%");
    // Ten seconds later the window is empty again.
    Frame(10000, Compose());
    EXPECT_EQ(Compose().GetWeapon(), 0u);
}

// The shipped role data, loaded before the interface builds its windows, as
// the program's start-up does.
struct ShippedRoleDataFirst {
    ShippedRoleDataFirst() { LoadProgramRoleData(testsupport::RepoDir().string() + "/"); }
};
class ShippedCraft : private ShippedRoleDataFirst, public ItemCraft {};

// The shipped tables: the demo's steel blade (plus 0) takes the demo hero's
// iron blade as its material, for the gain of plus levels 0 and 0.
TEST_F(ShippedCraft, TheDemoBladesComposeWithTheShippedTables) {
    m_pDlg->DispatchCommand(UICMD_WINDOW_LAYOUT, 47);
    CDlgWeaponCompose& compose = Gi().m_CDlgWeaponCompose;
    ASSERT_TRUE(compose.IsWindowVisible());
    // Its goods offer follows it, beside its right edge where there is room.
    compose.MoveWindow(100, 120, 300, 260, true);
    RECT rcOffer{};
    Gi().m_CDlgGoodsOffer.GetWindowRect(rcOffer);
    EXPECT_EQ(rcOffer.left, 400);
    EXPECT_EQ(rcOffer.top, 120);
    CItem& blade = Bag(7201, 410020);
    blade.m_dwMaxPlus = 12;
    Bag(7202, 410001);
    DragOnto(compose, COMPOSE_IDC_WEAPON, 7201);
    ASSERT_EQ(compose.GetWeapon(), 7201u);
    DragOnto(compose, COMPOSE_IDC_MATERIAL, 7202);
    EXPECT_NE(LastLine(), "text 251362");
    EXPECT_EQ(compose.GetMaterial(), 7202u);
    EXPECT_TRUE(compose.ComposeButton().IsWindowEnabled());
}

// The own furnace's state names a level the shipped table has: level 1.
TEST_F(ItemCraft, TheOwnFurnaceTakesItsLevelFromTheShippedTable) {
    m_pDlg->DispatchCommand(UICMD_FURNACE_REFRESH, 51);
    EXPECT_EQ(Gi().m_CDlgHerbFurnaceEx.GetLevel(), -1) << "no table, no level";
    LoadProgramRoleData(testsupport::RepoDir().string() + "/");
    m_pDlg->DispatchCommand(UICMD_FURNACE_REFRESH, 51);
    EXPECT_EQ(Gi().m_CDlgHerbFurnaceEx.GetLevel(), 1);
    EXPECT_EQ(Gi().m_CDlgHerbFurnaceEx.GetPoints(), 5);
}

// ---- the herbal furnaces ----

class HerbFurnace : public ItemCraft {
protected:
    HerbFurnace() {
        // The shipped levels (level 2 takes grades 0 and 1 and holds 8), and
        // the tests' level 9, which holds nothing.
        EXPECT_GT(LoadRoleDataFile(testsupport::ShippedRoleData("crafting.txt").string()), 0);
        EXPECT_EQ(testsupport::LoadTestRoleData("furnace.txt"), 1);
    }
    CDlgHerbFurnaceEx& Own() { return Gi().m_CDlgHerbFurnaceEx; }
    CDlgHerbFurnace& Npc() { return Gi().m_CDlgHerbFurnace; }
};

TEST_F(HerbFurnace, TheFurnaceStateCarriesTheLevelInItsUnits) {
    // 8000 with 57: five points at level 7 (no record: nothing goes in);
    // with 32, three points at level 2.
    m_pDlg->DispatchCommand(UICMD_FURNACE_REFRESH, 57);
    EXPECT_EQ(Own().GetLevel(), -1);
    m_pDlg->DispatchCommand(UICMD_FURNACE_REFRESH, 32);
    EXPECT_EQ(Own().GetLevel(), 2);
    EXPECT_EQ(Own().GetPoints(), 3);
    EXPECT_EQ(Own().FeeText().GetWindowText(), "2");
    m_pDlg->DispatchCommand(UICMD_FURNACE_DONE, 0);
    EXPECT_EQ(Own().GetLevel(), 3);
    EXPECT_EQ(Own().GetState(), 4);
}

TEST_F(HerbFurnace, TheValueCountsEveryThreeOfAGradeAndItsCarry) {
    int anCount[CHerbFurnaceWindow::GRADES] = {3, 2};
    EXPECT_EQ(CHerbFurnaceWindow::SynthesisValue(anCount), 90u);
    int anNone[CHerbFurnaceWindow::GRADES] = {2};
    EXPECT_EQ(CHerbFurnaceWindow::SynthesisValue(anNone), 0u);
}

TEST_F(HerbFurnace, TheOwnFurnaceRefusesAnotherFamilyAndPastItsCapacity) {
    m_pDlg->DispatchCommand(UICMD_FURNACE_REFRESH, 2);
    Bag(7201, 4130010, 5);
    Bag(7202, 4130010, 4);
    Bag(7203, 4130020, 1);
    Bag(7204, 4130022, 1); // grade 2
    Show(532, true);
    Sent();
    DragOnto(Own(), HERBFURNACEEX_IDC_PICTURE, 7201);
    EXPECT_EQ(Own().GetTotal(), 5);
    EXPECT_FALSE(m_pDlg->GetDragManager()->IsDragging());
    DragOnto(Own(), HERBFURNACEEX_IDC_PICTURE, 7202);
    EXPECT_EQ(LastCard(), 30022);
    EXPECT_EQ(Own().GetTotal(), 5);
    Press(Own(), HERBFURNACEEX_IDC_CANCEL);
    DragOnto(Own(), HERBFURNACEEX_IDC_PICTURE, 7203);
    EXPECT_EQ(Own().GetTotal(), 1);
    DragOnto(Own(), HERBFURNACEEX_IDC_PICTURE, 7202);
    EXPECT_EQ(LastCard(), 30020);
    // After cancel the other family goes in; a grade above the level's
    // does not.
    Press(Own(), HERBFURNACEEX_IDC_CANCEL);
    DragOnto(Own(), HERBFURNACEEX_IDC_PICTURE, 7204);
    EXPECT_EQ(LastCard(), 30021);
    DragOnto(Own(), HERBFURNACEEX_IDC_PICTURE, 7202);
    EXPECT_EQ(Own().GetTotal(), 4);
    // A level that holds nothing refuses at once.
    m_pDlg->DispatchCommand(UICMD_FURNACE_REFRESH, 9);
    Press(Own(), HERBFURNACEEX_IDC_CANCEL);
    DragOnto(Own(), HERBFURNACEEX_IDC_PICTURE, 7203);
    EXPECT_EQ(LastCard(), 30022);
    EXPECT_TRUE(Own().IsEmpty());
}

TEST_F(HerbFurnace, TheNpcFurnaceShowsItsFeeAndSendsTheHerbsAfterItsAnimation) {
    AnswerRowsAddRole(CDlgHerbFurnace::NPC_ID);
    m_pDlg->DispatchCommand(UICMD_WINDOW_LAYOUT, 49);
    ASSERT_TRUE(Npc().IsWindowVisible());
    Bag(7301, 4130000, 2);
    Bag(7302, 4130000, 1);
    Bag(7303, 4130009, 1);
    DragOnto(Npc(), HERBFURNACE_IDC_PICTURE, 7301);
    EXPECT_EQ(Npc().FeeText().GetWindowText(), "0");
    DragOnto(Npc(), HERBFURNACE_IDC_PICTURE, 7303);
    EXPECT_EQ(LastCard(), 30021);
    DragOnto(Npc(), HERBFURNACE_IDC_PICTURE, 7302);
    EXPECT_EQ(Npc().FeeText().GetWindowText(), "30");
    g_objHero.SetMoney(29);
    Press(Npc(), HERBFURNACE_IDC_SYNTHESIZE);
    EXPECT_EQ(Npc().GetState(), 0);
    g_objHero.SetMoney(30);
    Press(Npc(), HERBFURNACE_IDC_SYNTHESIZE);
    EXPECT_EQ(Npc().GetState(), 1);
    EXPECT_FALSE(Npc().SynthesizeButton().IsWindowEnabled());
    // The fire burns once the start effect has played out on the clock.
    Frame(999, Npc());
    EXPECT_TRUE(Npc().Picture().TestFgEffect("StartSynthesize"));
    Frame(1, Npc());
    Frame(0, Npc());
    EXPECT_FALSE(Npc().Picture().TestFgEffect("StartSynthesize"));
    EXPECT_TRUE(Npc().Picture().TestFgEffect("Synthesizeing"));
    EXPECT_TRUE(Sent().empty());
    Frame(3000, Npc());
    Frame(0, Npc());
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 2086);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 1);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), CDlgHerbFurnace::NPC_ID);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(12), 2); // two herbs
    EXPECT_TRUE(Npc().IsEmpty());
    // The result comes back: the furnace marks what it made.
    g_objHero.SetFurnaceTexts({std::to_string(kAnswerRowsHero) + " 7302"});
    m_pDlg->DispatchCommand(UICMD_FURNACE_STATE, 0);
    ASSERT_EQ(Npc().GetResults().size(), 1u);
    EXPECT_EQ(Npc().GetResults()[0].second, 7302u);
    // Out of the NPC's sight the window closes.
    g_objPlayerSet.DelAllPlayer(FALSE);
    Frame(0, Npc());
    EXPECT_FALSE(Npc().IsWindowVisible());
    EXPECT_EQ(LastLine(), "text 190028");
}

// The NPC's furnace opens beside the bag (and the gathering backpacks when
// the hero has a gatherer), covering neither, as the shipped window layouts
// place them; its Empty button empties it and leaves it open, its X closes
// it.
TEST_F(HerbFurnace, TheNpcFurnaceStandsBesideTheBagsAndItsEmptyKeepsItOpen) {
    ASSERT_GT(LoadRoleDataFile((testsupport::RepoDir() / "data" / "roledata.txt").string()), 0);
    AnswerRowsAddRole(CDlgHerbFurnace::NPC_ID);
    const auto apart = [](const CYvDialog& a, const CYvDialog& b) {
        RECT ra{}, rb{};
        a.GetWindowRect(ra);
        b.GetWindowRect(rb);
        return ra.right <= rb.left || rb.right <= ra.left || ra.bottom <= rb.top ||
               rb.bottom <= ra.top;
    };
    m_pDlg->DispatchCommand(UICMD_WINDOW_LAYOUT, 49);
    ASSERT_TRUE(Npc().IsWindowVisible());
    ASSERT_TRUE(Win(288).IsWindowVisible());
    EXPECT_TRUE(apart(Npc(), Win(288)));

    Bag(7401, 4130000, 2);
    DragOnto(Npc(), HERBFURNACE_IDC_PICTURE, 7401);
    ASSERT_FALSE(Npc().IsEmpty());
    Press(Npc(), HERBFURNACE_IDC_CANCEL);
    EXPECT_TRUE(Npc().IsEmpty());
    EXPECT_TRUE(Npc().IsWindowVisible());
    Press(Npc(), HERBFURNACE_IDC_CLOSE);
    EXPECT_FALSE(Npc().IsWindowVisible());

    // With a herb gatherer the backpacks open too, left of the furnace.
    auto gatherer = std::make_unique<CPhantling>();
    gatherer->m_id = 7402;
    gatherer->m_idType = 201200;
    g_objHero.AddPhantling(std::move(gatherer));
    m_pDlg->DispatchCommand(UICMD_WINDOW_LAYOUT, 49);
    CMyYvDialog& backpacks = Win(519);
    ASSERT_TRUE(backpacks.IsWindowVisible());
    EXPECT_TRUE(apart(Npc(), Win(288)));
    EXPECT_TRUE(apart(Npc(), backpacks));
    EXPECT_TRUE(apart(backpacks, Win(288)));
    backpacks.ShowDialog(0);
    g_objHero.ClearPhantlings();
}

// The own furnace's upgrade: refused with what it lacks, else asked in the
// upgrade box, whose OK sends the upgrade (2086 action 2).
TEST_F(HerbFurnace, TheUpgradeIsAskedInItsBoxWhoseOkSendsIt) {
    GameDataSetQuery()->SetStr(190020, "level %d needs hero %u, %u points, %u ");
    GameDataSetQuery()->SetStr(190024, "%u/%u to %u/%u for %u ");
    GameDataSetQuery()->SetStr(190021, "money");
    // Level 2 upgrades with 10 points for 500 money; level 3 wants hero
    // level 20.
    CRoleRecord level(FurnaceLevelLayout::RECORD_SIZE);
    level.PutU32(FurnaceLevelLayout::LEVEL, 2)
        .PutU32(FurnaceLevelLayout::POINTS, 10)
        .PutU32(FurnaceLevelLayout::GRADE_LIMIT, 3)
        .PutU32(FurnaceLevelLayout::CAPACITY, 50)
        .PutU32(FurnaceLevelLayout::COST_KIND, 1)
        .PutU32(FurnaceLevelLayout::COST_AMOUNT, 500);
    RoleDataExQuery()->SetRecord(ROLETABLE_FURNACE_LEVEL, 2, level);
    level.PutU32(FurnaceLevelLayout::LEVEL, 3)
        .PutU32(FurnaceLevelLayout::HERO_LEVEL, 20)
        .PutU32(FurnaceLevelLayout::GRADE_LIMIT, 4)
        .PutU32(FurnaceLevelLayout::CAPACITY, 80)
        .PutU32(FurnaceLevelLayout::COST_AMOUNT, 900);
    RoleDataExQuery()->SetRecord(ROLETABLE_FURNACE_LEVEL, 3, level);
    g_objHero.SetLevel(20);
    g_objHero.SetMoney(500);
    Show(532, true);
    CDlgRequestAsk& box = Gi().m_CDlgRequestAsk;
    struct Case {
        int nPacked; // points x 10 + level
        std::uint64_t u64Money;
        int nHeroLevel;
    };
    // Points short, money short, hero level short: each refused.
    for (const Case& c : {Case{92, 500, 20}, Case{102, 499, 20}, Case{102, 500, 19}}) {
        m_pDlg->DispatchCommand(UICMD_FURNACE_REFRESH, c.nPacked);
        g_objHero.SetMoney(c.u64Money);
        g_objHero.SetLevel(c.nHeroLevel);
        Press(Own(), HERBFURNACEEX_IDC_UPGRADE);
        EXPECT_EQ(LastLine(), "level 2 needs hero 20, 10 points, 500 money") << c.nPacked;
        EXPECT_FALSE(box.IsWindowVisible()) << c.nPacked;
    }
    g_objHero.SetMoney(500);
    g_objHero.SetLevel(20);
    m_pDlg->DispatchCommand(UICMD_FURNACE_REFRESH, 102);
    Sent();
    Press(Own(), HERBFURNACEEX_IDC_UPGRADE);
    ASSERT_TRUE(box.IsWindowVisible());
    EXPECT_EQ(box.GetText(), "3/50 to 4/80 for 900 money");
    EXPECT_TRUE(Sent().empty());
    Press(box, REQUESTASK_IDC_OK);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 2086);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 2);
    EXPECT_FALSE(box.IsWindowVisible());
    g_objHero.SetMoney(0);
}

// ---- the VIP services ----

TEST_F(ItemCraft, TheVipServicesFollowTheVipLevel) {
    CDlgVipService& vip = Gi().m_CDlgVipService;
    vip.ShowDialog(5);
    ASSERT_NO_FATAL_FAILURE(OpenVipDepotAtLevel4(vip));
    Press(vip, VIPSERVICE_IDC_LOTTERY);
    EXPECT_EQ(LastLine(), "text 201125");
    CDlgLuckyBox& box = Gi().m_CDlgLuckyBox;
    EXPECT_FALSE(box.IsWindowVisible());

    g_objHero.SetVipLevel(5);
    Press(vip, VIPSERVICE_IDC_LOTTERY);
    ASSERT_TRUE(box.IsWindowVisible());
    box.BringWindowToTop();
    box.OnDraw();
    EXPECT_EQ(LastLine(), "text 201126");
    EXPECT_TRUE(Sent().empty());
    Press(box, LUCKYBOX_IDC_BOX3);
    EXPECT_TRUE(box.Box(3).TestFgEffect("Sbackout"));
    Press(box, LUCKYBOX_IDC_DRAW);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 2031);
    EXPECT_EQ(sent[0].size, 16);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 9206u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(12), 0);
    Press(vip, VIPSERVICE_IDC_LOTTERY);
    EXPECT_FALSE(box.IsWindowVisible());
    EXPECT_EQ(box.GetChosen(), 0);
}

// Below VIP level 4 the VIP warehouse is a walk: the place of that name on
// the hero's map is asked in box 146, whose OK sets the walk off (UI 1117).
TEST_F(ItemCraft, BelowLevelFourTheVipWarehouseIsAWalk) {
    GameDataSetQuery()->SetStr(201120, "walk there?");
    GameDataSetQuery()->SetStr(201122, "VIP_Keeper");
    GameDataSetQuery()->SetStr(201121, "no keeper here");
    CDlgVipService& vip = Gi().m_CDlgVipService;
    vip.ShowDialog(5);
    g_objHero.SetVipLevel(3);
    Press(vip, VIPSERVICE_IDC_VIP_DEPOT);
    EXPECT_EQ(LastLine(), "no keeper here");
    const int idMap = QueryDefaultGamemap()->GetMapId();
    CRoleRecord place(PlaceLayout::PLACE_RECORD_SIZE);
    place.PutU32(PlaceLayout::PLACE_MAP, static_cast<std::uint32_t>(idMap + 1))
        .PutText(PlaceLayout::PLACE_NAME, "VIP_Keeper", PlaceLayout::PLACE_NAME_SIZE);
    RoleDataQuery()->SetRecord(ROLETABLE_PLACE, 1, place); // another map's
    place.PutU32(PlaceLayout::PLACE_MAP, static_cast<std::uint32_t>(idMap))
        .PutU32(PlaceLayout::PLACE_X, 7)
        .PutU32(PlaceLayout::PLACE_Y, 9);
    RoleDataQuery()->SetRecord(ROLETABLE_PLACE, 2, place);
    Press(vip, VIPSERVICE_IDC_VIP_DEPOT);
    CDlgMessageBox& box = m_pDlg->m_dlgMsgBox;
    ASSERT_TRUE(box.IsShowingKind(146));
    EXPECT_EQ(box.Text().GetWindowText(), "walk there?");
    EXPECT_FALSE(Win(450).IsWindowVisible());
    const auto posted = CatchPosted([&] { box.OnOK(); });
    EXPECT_NE(std::find(posted.begin(), posted.end(), std::make_pair(1117, 0)), posted.end());
    // At level 4 the warehouse opens at once.
    ASSERT_NO_FATAL_FAILURE(OpenVipDepotAtLevel4(vip));
    Show(450, false);
}

// The remote warehouse opens the warehouse of NPC 914 with the bag beside.
TEST_F(ItemCraft, TheRemoteWarehouseOpensNpc914sWarehouse) {
    CDlgVipService& vip = Gi().m_CDlgVipService;
    vip.ShowDialog(5);
    Show(288, false);
    Sent();
    Press(vip, VIPSERVICE_IDC_DEPOT);
    ASSERT_TRUE(Win(161).IsWindowVisible());
    EXPECT_TRUE(Win(288).IsWindowVisible());
    EXPECT_EQ(g_objHero.GetDepotNpc(), 914u);
    const auto sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().Get<std::uint32_t>(4), 914u);
    // Pressed again while it is open, it closes.
    Press(vip, VIPSERVICE_IDC_DEPOT);
    EXPECT_FALSE(Win(161).IsWindowVisible());
}

TEST_F(ItemCraft, NoRemoteWarehouseOnAMapThatForbidsIt) {
    std::ifstream in(testsupport::DataDir() / "maps" / "small.DMap", std::ios::binary);
    std::string map((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = map.find("type 0x10\n");
    ASSERT_NE(at, std::string::npos);
    map.replace(at, 10, "type 0x10010\n");
    std::ofstream("flagged.DMap", std::ios::binary) << map;
    ASSERT_TRUE(QueryDefaultGamemap()->LoadDataMap("flagged.DMap"));
    CDlgVipService& vip = Gi().m_CDlgVipService;
    vip.ShowDialog(5);
    Show(161, true);
    Press(vip, VIPSERVICE_IDC_DEPOT);
    EXPECT_EQ(LastLine(), "text 200414");
    EXPECT_TRUE(Win(161).IsWindowVisible());
    testsupport::EnterSmallFieldStage();
}

} // namespace itemcraft
