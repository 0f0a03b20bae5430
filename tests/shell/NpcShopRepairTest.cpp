// The NPC shop's repair in the running main dialog: the shop opened by the
// server turns its NPC to the hero, its repair button arms the repair, a
// press on a bag item or a worn item sends the repair to the shop's NPC and
// the server's answer mends the item; the refusals on the chat's hint line.
// Checked on the test peer, the chat and the sound journal.
#include "CommandRowFixtures.h"

#include "feature/ItemTypeLayout.h"
#include "network/msg/MsgItem.h"
#include "sound/Sound.h"
#include "support/SentRecords.h"
#include "support/TestRoleData.h"
#include "ui/base/DragManager.h"
#include "ui/items/DlgEquipment.h"
#include "ui/items/DlgHeroBag.h"
#include "ui/trade/DlgShopSell.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace shoprepair {

using namespace testshell;

constexpr OBJID kMender = 2301;
constexpr OBJID kBagBlade = 9001;
constexpr OBJID kWornCap = 7001;
constexpr std::uint32_t kBlade = 500100; // type position 4
constexpr std::uint32_t kCap = 110103;   // type position 1, quality digit 3
constexpr int kRoleKindShop = 1;

class NpcShopRepair : private testshell::ShippedLayouts, public FeatureAnswerRows {
protected:
    NpcShopRepair() {
        for (std::uint32_t type : {kBlade, kCap}) {
            CRoleRecord r(400);
            r.PutText(ItemTypeLayout::NAME, type == kBlade ? "Blade" : "Cap",
                      ItemTypeLayout::NAME_SIZE);
            RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, type, r);
        }
        CRoleRecord shop(ShopLayout::TYPES + 4);
        shop.PutU32(ShopLayout::AMOUNT, 1);
        shop.PutU32(ShopLayout::TYPES, kBlade);
        RoleDataExQuery()->SetRecord(ROLETABLE_SHOP, kMender, shop);
        GameDataSetQuery()->SetStr(160314, "gone");
        GameDataSetQuery()->SetStr(160315, "%s costs %s");
        GameDataSetQuery()->SetStr(200785, "%s is broken");
        // The server's answers reach the hero.
        RegisterMessageHandlers();
        m_pMender = AnswerRowsAddRole(kMender);
        m_pMender->SetRoleKind(kRoleKindShop);
        g_objHero.SetMoney(1000);
        g_objHero.SetLevel(30);
        plat::sound::Reset();
        Sent();
    }
    ~NpcShopRepair() override {
        Gi().m_CDlgEquipment.ShowDialog(0);
        Gi().m_CDlgShopSell.ShowDialog(0);
        Gi().m_CDlgHeroBag.ShowDialog(0);
        m_pDlg->m_dragMgr.Reset();
        m_pDlg->SetRepairMode(false, 0);
        plat::sound::Reset();
    }
    // A worn-out item of 100 (blade, price 120) or 60 (cap, price 60).
    static std::unique_ptr<CItem> Worn(OBJID id, std::uint32_t type, std::uint16_t usDurability) {
        auto p = std::make_unique<CItem>();
        EXPECT_TRUE(p->Create(id, type));
        p->m_usMaxDurability = type == kBlade ? 100 : 60;
        p->m_dwPrice = type == kBlade ? 120 : 60;
        p->m_usDurability = usDurability;
        return p;
    }
    static POINT Centre(const CYvBaseWindow& w) { return testshell::CentrePoint(w); }
    static POINT BagCell(int nIndex) {
        return testshell::BagCellCentre(g_pGameInterface->m_CDlgHeroBag.ItemGrid(), nIndex);
    }
    static void Press(POINT pt) {
        const LPARAM at = MAKELPARAM(pt.x, pt.y);
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
        while (plat::window::PumpMessages() > 0) {
        }
    }
    // The shop the server opens for the mender, and its repair button.
    void OpenShopAndArmRepair() {
        m_pDlg->DispatchCommand(1155, static_cast<int>(kMender));
        while (plat::window::PumpMessages() > 0) {
        }
        ASSERT_TRUE(Gi().m_CDlgShopSell.IsWindowVisible());
        ASSERT_TRUE(Gi().m_CDlgHeroBag.IsWindowVisible());
        Gi().m_CDlgShopSell.BringWindowToTop();
        Press(Centre(*Gi().m_CDlgShopSell.GetCtrl(SHOPSELL_IDC_REPAIR)));
        Gi().m_CDlgHeroBag.BringWindowToTop();
    }
    std::vector<peer::Record> Repairs() {
        std::vector<peer::Record> out;
        for (peer::Record& r : Sent())
            if (r.type == 1009 && r.Get<std::uint16_t>(24) == ITEMACT_REPAIR)
                out.push_back(std::move(r));
        return out;
    }
    static void ExpectRepair(const peer::Record& r, OBJID idItem) {
        EXPECT_EQ(r.type, 1009);
        EXPECT_EQ(r.Get<std::uint32_t>(4), idItem);
        EXPECT_EQ(r.Get<std::uint32_t>(8), 0u);
        EXPECT_EQ(r.Get<std::uint32_t>(12), kMender);
        EXPECT_EQ(r.Get<std::uint32_t>(16), 0u);
        EXPECT_EQ(r.Get<std::uint16_t>(24), ITEMACT_REPAIR);
    }
    // The server's answer: the item's durability (1009 action 25).
    void Answer(OBJID idItem, std::uint16_t usDurability) {
        peer::Bytes p(28, 0);
        peer::Put<std::uint32_t>(p, 0, idItem);
        peer::Put<std::uint32_t>(p, 12, usDurability);
        peer::Put<std::uint16_t>(p, 20, ITEMACT_SET_DURABILITY);
        ASSERT_TRUE(m_peer.SendRecord(1009, p));
        EXPECT_TRUE(testsupport::NetworkFramesUntil(
            [&] { return g_objHero.FindItem(idItem)->m_usDurability == usDurability; }));
        while (plat::window::PumpMessages() > 0) {
        }
    }
    static std::string LastText() { return testshell::LastChatAtChannel(""); }

    CPlayer* m_pMender = nullptr;
};

// The shop the server opens (UI 1155) turns its NPC to the hero, as a click
// on the NPC does.
TEST_F(NpcShopRepair, TheShopTheServerOpensTurnsItsNpcToTheHero) {
    IRoleView* pView = m_pMender->GetView();
    ASSERT_NE(pView, nullptr);
    pView->SetVariable(21, -1);
    m_pDlg->DispatchCommand(1155, static_cast<int>(kMender));
    ASSERT_TRUE(g_objHero.GetShop().IsOpen());
    POINT hero{};
    g_objHero.GetCellPos(&hero);
    EXPECT_EQ(pView->GetVariable(21), QueryDefaultGamemap()->GetDirection(4, 4, hero.x, hero.y));
}

// The repair button arms the repair for the shop's NPC; a press on a bag
// item then repairs it instead of picking it up, and so does a press on a
// worn item's slot; the server's answers mend both.
TEST_F(NpcShopRepair, TheRepairButtonArmsRepairAndPressesMendBagAndWornItems) {
    g_objHero.AddBagItem(Worn(kBagBlade, kBlade, 30));
    g_objHero.SetEquipment(1, Worn(kWornCap, kCap, 20));
    EXPECT_FALSE(m_pDlg->IsRepairMode());
    OpenShopAndArmRepair();
    ASSERT_TRUE(m_pDlg->IsRepairMode());
    EXPECT_EQ(m_pDlg->GetRepairNpc(), kMender);
    Sent();

    Press(BagCell(0));
    EXPECT_FALSE(m_pDlg->m_dragMgr.IsDragging()) << "nothing is picked up";
    auto sent = Repairs();
    ASSERT_EQ(sent.size(), 1u);
    ExpectRepair(sent[0], kBagBlade);

    Gi().m_CDlgEquipment.ShowDialog(5);
    Gi().m_CDlgEquipment.BringWindowToTop();
    Press(Centre(Gi().m_CDlgEquipment.Slot(0)));
    sent = Repairs();
    ASSERT_EQ(sent.size(), 1u);
    ExpectRepair(sent[0], kWornCap);
    EXPECT_TRUE(m_pDlg->IsRepairMode()) << "the repair stays armed";

    Answer(kBagBlade, 100);
    Answer(kWornCap, 60);
    EXPECT_EQ(g_objHero.FindItem(kBagBlade)->m_usDurability, 100);
    EXPECT_EQ(g_objHero.FindItem(kWornCap)->m_usDurability, 60);
    // Mended, a press sends nothing more.
    Gi().m_CDlgHeroBag.BringWindowToTop();
    Press(BagCell(0));
    EXPECT_TRUE(Repairs().empty());

    // Closing the shop ends the repair: the press picks the item up again.
    Gi().m_CDlgShopSell.ShowDialog(0);
    EXPECT_FALSE(m_pDlg->IsRepairMode());
    Gi().m_CDlgHeroBag.ShowDialog(5);
    Gi().m_CDlgHeroBag.BringWindowToTop();
    const LPARAM at = MAKELPARAM(BagCell(0).x, BagCell(0).y);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
    while (plat::window::PumpMessages() > 0) {
    }
    EXPECT_TRUE(m_pDlg->m_dragMgr.IsDragging());
    g_objHero.TakeEquipment(1);
}

// A press in the repair mode asks nothing of an item at full durability;
// a broken one plays sound 60001 with its line; too little money names the
// cost; a mender gone from view ends the repair.
TEST_F(NpcShopRepair, RepairsRefusedByTheItemTheMoneyAndTheMender) {
    // The refusal's sound: its line, through the role data file's reader.
    ASSERT_EQ(testsupport::LoadTestRoleData("sounds.txt"), 3);
    struct Case {
        const char* what;
        std::uint16_t usDurability;
        std::uint64_t u64Money;
        bool bMenderGone;
        bool bSent;
        const char* pszLine;
        bool bSound;
        bool bStillArmed;
    };
    for (const Case& c : {
             Case{"a worn blade", 30, 1000, false, true, "", false, true},
             Case{"exactly the cost (84)", 30, 84, false, true, "", false, true},
             Case{"one short of it", 30, 83, false, false, "Blade costs 84 @2017", false, true},
             Case{"a whole blade", 100, 1000, false, false, "", false, true},
             Case{"a broken blade", 0, 1000, false, false, "Blade is broken @2017", true, true},
             Case{"the mender gone", 30, 1000, true, false, "gone @2017", false, false},
         }) {
        SCOPED_TRACE(c.what);
        g_objHero.AddBagItem(Worn(kBagBlade, kBlade, c.usDurability));
        g_objHero.SetMoney(c.u64Money);
        OpenShopAndArmRepair();
        ASSERT_TRUE(m_pDlg->IsRepairMode());
        if (c.bMenderGone)
            g_objPlayerSet.DelAllPlayer(FALSE);
        g_objChatMsgList.Clear();
        plat::sound::Reset();
        Sent();
        Press(BagCell(0));
        const auto sent = Repairs();
        EXPECT_EQ(sent.size(), c.bSent ? 1u : 0u);
        EXPECT_EQ(LastText(), c.pszLine);
        EXPECT_EQ(plat::sound::Calls("sound/broken.wav").size(), c.bSound ? 1u : 0u);
        EXPECT_EQ(m_pDlg->IsRepairMode(), c.bStillArmed);
        EXPECT_FALSE(m_pDlg->m_dragMgr.IsDragging());
        Gi().m_CDlgShopSell.ShowDialog(0);
        Gi().m_CDlgHeroBag.ShowDialog(0);
        g_objHero.TakeBagItem(kBagBlade);
        if (c.bMenderGone) {
            m_pMender = AnswerRowsAddRole(kMender);
            m_pMender->SetRoleKind(kRoleKindShop);
        }
    }
}

// The bag's cells and the worn slots show an item's own grade: an
// experience crystal by the experience it stores, which its type's grade
// knows nothing of.
TEST_F(NpcShopRepair, CellsAndSlotsShowTheItemsOwnGrade) {
    struct Case {
        std::uint32_t dwStoredExp;
        int nGrade;
    };
    Gi().m_CDlgHeroBag.ShowDialog(5);
    for (const Case& c :
         {Case{100, 0}, Case{300, 1}, Case{1800, 2}, Case{15000, 3}, Case{15001, 4}}) {
        SCOPED_TRACE(c.dwStoredExp);
        auto crystal = std::make_unique<CItem>(8801, ITEMTYPE_EXP_CRYSTAL);
        crystal->m_bValid = 1;
        crystal->m_dwStoredExp = c.dwStoredExp;
        g_objHero.AddBagItem(std::move(crystal));
        Gi().m_CDlgHeroBag.RefreshItems();
        EXPECT_EQ(Gi().m_CDlgHeroBag.ItemGrid().GetQualityAt(0), c.nGrade);
        g_objHero.TakeBagItem(8801);
    }
    // A worn item whose record is not valid shows no grade, whatever its
    // type's quality digit says.
    auto cap = Worn(kWornCap, kCap, 60);
    cap->m_bValid = 0;
    g_objHero.SetEquipment(1, std::move(cap));
    Gi().m_CDlgEquipment.ShowDialog(5);
    EXPECT_EQ(Gi().m_CDlgEquipment.Slot(0).GetQuality(), 0);
    g_objHero.TakeEquipment(1);
}

} // namespace shoprepair
