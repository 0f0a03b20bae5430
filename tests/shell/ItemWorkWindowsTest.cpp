// The windows that work on one bag item at an NPC, in the running main
// dialog: gem inlay, equipment upgrade and improve with their material
// shops, qi alchemy, item modification, refining and exchange. Items come
// in by dragging bag cells onto the windows' slots; the requests are read on
// the test peer, the refusals on the chat's red lines.
#include "CommandRowFixtures.h"

#include "feature/ItemTypeLayout.h"
#include "gfx/GfxRecorder.h"
#include "trace/Journal.h"
#include "ui/base/DragManager.h"
#include "ui/base/ItemTypes.h"
#include "ui/items/DlgEquipImprove.h"
#include "ui/items/DlgEquipUpgrade.h"
#include "ui/items/DlgExchangeAsk.h"
#include "ui/items/DlgGemInlay.h"
#include "ui/items/DlgHeroBag.h"
#include "ui/items/DlgImproveShop.h"
#include "ui/items/DlgItemModify.h"
#include "ui/items/DlgQiAlchemy.h"
#include "ui/items/DlgRefine.h"
#include "ui/items/DlgUpgradeShop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace itemwork {

using namespace testshell;
namespace IL = ItemTypeLayout;

// Type positions by the digits of the id: 11xxxx a helmet (1), 12xxxx a
// necklace (2), 20xxxx a coat (9), 5xxxxx a blade (4), 9xxxxx a treasure.
constexpr std::uint32_t kHelm = 110000;
constexpr std::uint32_t kNecklace = 120000;
constexpr std::uint32_t kCoat = 200003;
constexpr std::uint32_t kBlade = 500000;
constexpr std::uint32_t kBlade3 = 500003;
constexpr std::uint32_t kBlade4 = 500004;
constexpr std::uint32_t kBracelet = 130003;
constexpr std::uint32_t kTreasure = 900001;
constexpr std::uint32_t kGem = 8001003;
// The shipped honed blade: quality 3, a weapon.
constexpr std::uint32_t kHonedBlade = 410013;

class ItemWorkWindows : private testshell::ShippedLayouts, public FeatureAnswerRows {
protected:
    ItemWorkWindows() {
        Bag().ShowDialog(5);
        Sent();
    }
    ~ItemWorkWindows() override {
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        m_pDlg->m_dragMgr.Reset();
        g_objPlayerSet.DelAllPlayer(FALSE);
        g_objHero.SetMoney(0);
    }
    CDlgHeroBag& Bag() { return Gi().m_CDlgHeroBag; }
    // An item type with its name; the gem bytes of equipment, or a gem's
    // mask in the first.
    static void AddType(std::uint32_t type, const char* name, std::uint8_t level = 1,
                        std::uint8_t gem1 = 0, std::uint8_t gem2 = 0, std::uint32_t price = 0) {
        CRoleRecord r(400);
        r.PutText(IL::NAME, name, IL::NAME_SIZE);
        r.PutU8(IL::REQ_LEVEL, level);
        r.PutU16(IL::MAX_DURABILITY, 100);
        r.PutU8(IL::GEM1, gem1);
        r.PutU8(IL::GEM2, gem2);
        r.PutU32(IL::PRICE, price);
        RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, type, r);
    }
    // A bag item of a known type at full durability; its id is 9000 + its
    // bag index.
    static CItem* AddToBag(std::uint32_t type, std::uint16_t durability = 100) {
        auto p = std::make_unique<CItem>();
        EXPECT_TRUE(p->Create(9000 + static_cast<std::uint32_t>(g_objHero.GetItemAmount()), type));
        p->m_usDurability = durability;
        p->m_usMaxDurability = 100;
        CItem* raw = p.get();
        g_objHero.AddBagItem(std::move(p));
        return raw;
    }
    static POINT Centre(const CYvBaseWindow& w) { return testshell::CentrePoint(w); }
    POINT BagCell(int nIndex) { return testshell::BagCellCentre(Bag().ItemGrid(), nIndex); }
    void Press(UINT down, UINT up, POINT pt) { testshell::PressRelease(down, up, pt); }
    void Click(CMyYvDialog& dlg, unsigned nCtrl) {
        ASSERT_NE(dlg.GetCtrl(nCtrl), nullptr) << nCtrl;
        Press(WM_LBUTTONDOWN, WM_LBUTTONUP, Centre(*dlg.GetCtrl(nCtrl)));
    }
    // Picks bag cell nIndex up and drops it on the window's control; a
    // refused drop's item goes back.
    void DragOnto(int nIndex, CMyYvDialog& dlg, unsigned nCtrl) {
        Bag().RefreshItems();
        Press(WM_LBUTTONDOWN, 0, BagCell(nIndex));
        ASSERT_TRUE(m_pDlg->m_dragMgr.IsDragging());
        Click(dlg, nCtrl);
        if (m_pDlg->m_dragMgr.IsDragging())
            m_pDlg->DropOnTarget(DROP_END_DRAG);
        while (plat::window::PumpMessages() > 0) {
        }
    }
    static std::string LastLine() { return AnswerRowsLastLine().first; }
    // Runs the command and what it posted.
    void Run(std::uint32_t nCmd, int nArg) {
        m_pDlg->DispatchCommand(nCmd, nArg);
        while (plat::window::PumpMessages() > 0) {
        }
    }
    static void Texts(std::initializer_list<std::pair<std::uint32_t, const char*>> texts) {
        testshell::SetTexts(texts);
    }
    // The NPC of the window stands in the hero's view.
    static void NpcInView(OBJID id) {
        CPlayer* pNpc = AnswerRowsAddRole(id);
        pNpc->SetPos(2, 2);
    }
    // The requests of the type sent; the qi value questions (1317 action
    // 4) a hovered bag cell may ask are left out.
    std::vector<peer::Record> SentOf(std::uint16_t type) {
        std::vector<peer::Record> out;
        for (peer::Record& r : Sent())
            if (r.type == type && !(type == 1317 && r.Get<std::uint8_t>(4) == 4))
                out.push_back(std::move(r));
        return out;
    }
};

// ---- Gem inlay ----

TEST(GemInlaySuitability, TheMaskBitFollowsTheTypePosition) {
    struct Case {
        int nPosition;
        std::uint8_t ucBit;
    };
    for (const Case& c : {Case{2, 0x02}, Case{3, 0x08}, Case{4, 0x20}, Case{5, 0x20}, Case{6, 0x04},
                          Case{8, 0x10}, Case{-1, 0x01}}) {
        EXPECT_TRUE(GemSuitsPosition(c.ucBit, c.nPosition)) << c.nPosition;
        EXPECT_FALSE(GemSuitsPosition(static_cast<std::uint8_t>(~c.ucBit), c.nPosition))
            << c.nPosition;
    }
    // A helmet, a coat and a treasure never take one.
    for (int nPosition : {1, 7, 9})
        EXPECT_FALSE(GemSuitsPosition(0xFF, nPosition)) << nPosition;
}

TEST_F(ItemWorkWindows, GemsAreInlaidAndTakenOutThroughTheWindow) {
    Texts({{200885, "%s does not suit %s"},
           {201099, "already placed"},
           {200889, "set into %s"},
           {200894, "pick a gem"},
           {200893, "taken out of %s"}});
    AddType(kNecklace, "Amulet", 1, 255, 255);
    AddType(kHelm, "Helm", 1, 255, 255);
    AddType(kGem, "Ruby", 1, 0x02);
    AddToBag(kNecklace); // 0
    AddToBag(kGem);      // 1
    AddToBag(kHelm);     // 2
    Run(1336, 0);
    CDlgGemInlay& inlay = Gi().m_CDlgGemInlay;
    ASSERT_TRUE(inlay.IsWindowVisible());
    EXPECT_NE(inlay.Show(), 0);

    // A helmet takes the drop on the item slot, never the gem.
    DragOnto(2, inlay, GEMINLAY_IDC_ITEM);
    ASSERT_EQ(inlay.GetItem(), 9002u);
    DragOnto(1, inlay, GEMINLAY_IDC_GEM1);
    EXPECT_EQ(LastLine(), "Ruby does not suit Helm");
    EXPECT_EQ(inlay.GetPlacedGem(1), 0u);

    // One gem on slot 1, then again on slot 2.
    DragOnto(0, inlay, GEMINLAY_IDC_ITEM);
    DragOnto(1, inlay, GEMINLAY_IDC_GEM1);
    EXPECT_EQ(inlay.GetPlacedGem(1), 9001u);
    DragOnto(1, inlay, GEMINLAY_IDC_GEM2);
    EXPECT_EQ(LastLine(), "already placed");
    EXPECT_EQ(inlay.GetPlacedGem(2), 0u);
    Sent();
    Click(inlay, GEMINLAY_IDC_INLAY);
    std::vector<peer::Record> sent = SentOf(1027);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 9000u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 9001u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(16), 1);
    EXPECT_EQ(LastLine(), "set into Amulet");
    EXPECT_EQ(inlay.GetItem(), 0u);

    // The server set gems 5 and 9: the take-out needs a chosen slot.
    CItem* pAmulet = g_objHero.FindBagItem(9000);
    pAmulet->m_ucGem[0] = 5;
    pAmulet->m_ucGem[1] = 9;
    DragOnto(0, inlay, GEMINLAY_IDC_ITEM);
    Click(inlay, GEMINLAY_IDC_REMOVE);
    EXPECT_EQ(LastLine(), "pick a gem");
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsWindowVisible());
    Click(inlay, GEMINLAY_IDC_GEM2);
    EXPECT_EQ(inlay.GetSelectedSlot(), 2);
    Click(inlay, GEMINLAY_IDC_REMOVE);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(134));
    m_pDlg->m_dlgMsgBox.OnOK();
    while (plat::window::PumpMessages() > 0) {
    }
    sent = SentOf(1027);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 9000u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 8001009u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(16), 2);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(18), 1);
    EXPECT_EQ(LastLine(), "taken out of Amulet");
}

// ---- Upgrade and improve ----

class EquipServiceWindows : public ItemWorkWindows {
protected:
    EquipServiceWindows() {
        Texts({{160231, "repair first"},
               {160245, "repair first (improve)"},
               {160239, "%s now %s"},
               {160240, "failed %.1f"},
               {160398, "%s needs %d"}});
        AddType(kBlade, "Blade", 1);
        AddType(kBlade + 1, "Blade+", 1);
        AddType(kBlade + 10, "Great_Blade", 40);
        for (std::uint32_t m = 0; m < 4; ++m) {
            AddType(8003000 + m, "Whetstone");
            AddType(8003010 + m, "Forge_Stone");
        }
        // The blade takes the first improvement and the second and fourth
        // upgrade material.
        CRoleRecord material;
        material.PutU32(4, 1).PutU32(24, 1).PutU32(32, 1);
        RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_MATERIAL, kBlade, material);
        g_objHero.SetLevel(30);
    }
    CDlgEquipUpgrade& Upgrade() { return Gi().m_CDlgEquipUpgrade; }
    CDlgEquipImprove& Improve() { return Gi().m_CDlgEquipImprove; }
};

TEST_F(EquipServiceWindows, AWornItemIsRefusedAndAFullOneUpgradesWithItsStone) {
    AddToBag(kBlade, 99); // 0
    AddToBag(kBlade);     // 1
    AddToBag(8003011);    // 2
    Run(1511, 46);
    ASSERT_TRUE(Upgrade().IsWindowVisible());
    ASSERT_TRUE(Gi().m_CDlgUpgradeShop.IsWindowVisible());
    EXPECT_EQ(Gi().m_CDlgUpgradeShop.GetGoods(),
              (std::vector<std::uint32_t>{8003010, 8003011, 8003012, 8003013}));

    DragOnto(0, Upgrade(), 3682);
    EXPECT_EQ(Upgrade().GetPlacedItem(), 0u);
    EXPECT_EQ(Upgrade().Hint().GetWindowText(), "repair first");

    DragOnto(1, Upgrade(), 3682);
    EXPECT_EQ(Upgrade().GetPlacedItem(), 9001u);
    EXPECT_EQ(Upgrade().GetPreviewType(), kBlade + 1);
    EXPECT_TRUE(Bag().ItemGrid().IsPutIn(9001));
    // The shop keeps to the stones the blade takes, in rows 0 and 1.
    EXPECT_EQ(Gi().m_CDlgUpgradeShop.GetGoods(), (std::vector<std::uint32_t>{8003011, 8003013}));
    EXPECT_TRUE(Gi().m_CDlgUpgradeShop.GetCtrl(3709)->IsWindowVisible());
    EXPECT_FALSE(Gi().m_CDlgUpgradeShop.GetCtrl(3710)->IsWindowVisible());
    EXPECT_FALSE(Gi().m_CDlgUpgradeShop.GetCtrl(3711)->IsWindowVisible());
    DragOnto(2, Upgrade(), 3683);
    EXPECT_EQ(Upgrade().GetPlacedMaterial(), 9002u);

    NpcInView(10705);
    Sent();
    Click(Upgrade(), 3684);
    std::vector<peer::Record> sent = SentOf(1028);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].size, 16);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 3);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 9001u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 9002u);
    EXPECT_TRUE(Upgrade().IsPending());

    // The answer waits for the waiting effect, then plays the success.
    Run(4017, 0);
    Upgrade().Show();
    EXPECT_EQ(Upgrade().GetReplyState(), 1);
    m_clock.Advance(2000);
    Upgrade().Show();
    Upgrade().Show();
    EXPECT_EQ(Upgrade().GetReplyState(), 3);
    EXPECT_TRUE(Upgrade().ItemImage().TestEffect("upgrade_succeed"));
    m_clock.Advance(2000);
    Upgrade().Show();
    Upgrade().Show();
    EXPECT_EQ(LastLine(), "Blade now " + std::string(GetQualityText(kBlade)));
    EXPECT_EQ(Upgrade().GetPlacedItem(), 0u);
    EXPECT_FALSE(Bag().ItemGrid().IsPutIn(9001));

    // The shop's buy button: one stone of its row (the shop still lists
    // what the blade took).
    Sent();
    Click(Gi().m_CDlgUpgradeShop, 3708);
    sent = SentOf(1009);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(24), 53);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 8003011u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 1u);
}

TEST_F(EquipServiceWindows, ImprovingBelowTheLevelAsksAndAFailureFormatsItsValue) {
    AddToBag(kBlade, 99); // 0
    AddToBag(kBlade);     // 1
    AddToBag(8003000);    // 2
    Run(1511, 45);
    ASSERT_TRUE(Improve().IsWindowVisible());
    DragOnto(0, Improve(), 3693);
    EXPECT_EQ(Improve().Hint().GetWindowText(), "repair first (improve)");
    DragOnto(1, Improve(), 3693);
    DragOnto(2, Improve(), 3697);
    NpcInView(10706);
    Sent();
    Click(Improve(), 3698);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(2008));
    EXPECT_EQ(m_pDlg->m_dlgMsgBox.Text().GetWindowText(), "Great_Blade needs 40");
    m_pDlg->m_dlgMsgBox.OnCancel();
    while (plat::window::PumpMessages() > 0) {
    }
    EXPECT_TRUE(SentOf(1028).empty());
    EXPECT_EQ(Improve().GetPlacedItem(), 0u);

    // Asked again, OK sends; the failure of 600 formats 1.0.
    Texts({{160256, "failed %.1f"}});
    DragOnto(1, Improve(), 3693);
    DragOnto(2, Improve(), 3697);
    Click(Improve(), 3698);
    m_pDlg->m_dlgMsgBox.OnOK();
    while (plat::window::PumpMessages() > 0) {
    }
    std::vector<peer::Record> sent = SentOf(1028);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 1);
    Run(4016, 600);
    m_clock.Advance(2000);
    Improve().Show();
    Improve().Show();
    EXPECT_EQ(LastLine(), "failed 1.0");
    EXPECT_FALSE(Improve().IsPending());
}

// The mouse over a place shows the tip of what sits there, at the place's
// bottom-right corner: the item, the next grade beside it, the material.
// The upgrade window shows its item's tip only with the frame picture.
TEST_F(EquipServiceWindows, ThePlacesShowTheTipsOfTheirItems) {
    const plat::ScopedRecording recording{true};
    AddToBag(kBlade);  // 0
    AddToBag(8003000); // 1
    AddToBag(8003011); // 2
    const auto tipAt = [&](CEquipServiceWindow& wnd, unsigned nCtrl) {
        YvGuiMgrQuery()->SetCursorPos(nCtrl != 0 ? Centre(*wnd.GetCtrl(nCtrl)) : POINT{-1, -1});
        plat::gfx::Reset();
        wnd.Show();
        const std::vector<std::string> strings = plat::gfx::Strings();
        const bool bBladeDrawn =
            std::any_of(strings.begin(), strings.end(),
                        [](const std::string& t) { return t.find("Blade") != std::string::npos; });
        return std::make_pair(wnd.GetTipPlace(), bBladeDrawn);
    };
    Run(1511, 45);
    ASSERT_TRUE(Improve().IsWindowVisible());
    // Nothing placed: no tips.
    EXPECT_EQ(tipAt(Improve(), 3693).first, 0);
    EXPECT_EQ(tipAt(Improve(), 3696).first, 0);
    DragOnto(0, Improve(), 3693);
    DragOnto(1, Improve(), 3697);
    ASSERT_EQ(Improve().GetPlacedMaterial(), 9001u);
    EXPECT_EQ(tipAt(Improve(), 3693), std::make_pair(1, true));
    EXPECT_EQ(tipAt(Improve(), 3696), std::make_pair(2, true)) << "Great_Blade";
    EXPECT_EQ(tipAt(Improve(), 3697), std::make_pair(3, false));
    EXPECT_EQ(tipAt(Improve(), 0), std::make_pair(0, false));
    Improve().ShowDialog(0);

    Run(1511, 46);
    ASSERT_TRUE(Upgrade().IsWindowVisible());
    DragOnto(0, Upgrade(), 3682);
    DragOnto(2, Upgrade(), 3683);
    EXPECT_EQ(tipAt(Upgrade(), 3682).first, 0) << "no frame picture";
    EXPECT_EQ(tipAt(Upgrade(), 1959).first, 2);
    GameDataSetQuery()->SetAni("ani/Control.Ani", "Dialog21", {{20, 20}});
    EXPECT_EQ(tipAt(Upgrade(), 3682), std::make_pair(1, true));
    YvGuiMgrQuery()->SetCursorPos(POINT{-1000, -1000});
}

TEST_F(EquipServiceWindows, TheActionWithoutItsNpcClosesTheWindowAndSendsNothing) {
    Texts({{160238, "too far"}});
    AddToBag(kBlade);
    AddToBag(8003011);
    Run(1511, 46);
    DragOnto(0, Upgrade(), 3682);
    DragOnto(1, Upgrade(), 3683);
    Sent();
    Click(Upgrade(), 3684);
    EXPECT_EQ(LastLine(), "too far");
    EXPECT_FALSE(Upgrade().IsWindowVisible());
    EXPECT_TRUE(SentOf(1028).empty());
}

// ---- Qi alchemy ----

TEST_F(ItemWorkWindows, QiAlchemyChecksItsItemsAndFusesMainAndAuxiliary) {
    Texts({{160043, "wrong place"},
           {160044, "no quality"},
           {160046, "other kind"},
           {201316, "spirit %u: sure?"},
           {160051, "%u, %u to go"}});
    for (std::uint32_t type : {kCoat, kTreasure, kHelm, kBlade3, kBlade4, kBracelet})
        AddType(type, "Thing");
    AddToBag(kCoat);                 // 0
    AddToBag(kTreasure);             // 1
    AddToBag(kHelm);                 // 2: quality digit 0
    AddToBag(kBlade3);               // 3
    AddToBag(kBracelet);             // 4
    CItem* pAux = AddToBag(kBlade4); // 5
    Run(3001, 0);
    CDlgQiAlchemy& qi = Gi().m_CDlgQiAlchemy;
    ASSERT_TRUE(qi.IsWindowVisible());
    for (const auto& [nIndex, line] :
         {std::pair<int, const char*>{0, "wrong place"}, {1, "wrong place"}, {2, "no quality"}}) {
        DragOnto(nIndex, qi, QIALCHEMY_IDC_MAIN);
        EXPECT_EQ(LastLine(), line) << nIndex;
        EXPECT_EQ(qi.GetMainItem(), 0u);
    }
    DragOnto(3, qi, QIALCHEMY_IDC_MAIN);
    ASSERT_EQ(qi.GetMainItem(), 9003u);
    std::vector<peer::Record> sent = SentOf(1317);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 5) << "the status query";
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 9003u);
    // The mouse over the main item: the message bar's equipment tip finds
    // it through the window; off the slot, nothing.
    const POINT main = Centre(*qi.GetCtrl(QIALCHEMY_IDC_MAIN));
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, MAKELPARAM(main.x, main.y));
    qi.Show();
    const CItem* pHovered = m_pDlg->FindHoverTipObject(2).pItem;
    ASSERT_NE(pHovered, nullptr);
    EXPECT_EQ(pHovered->GetID(), 9003u);
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    qi.Show();
    EXPECT_EQ(m_pDlg->FindHoverTipObject(2).pItem, nullptr);

    DragOnto(4, qi, QIALCHEMY_IDC_AUX);
    EXPECT_EQ(LastLine(), "other kind");
    // Spirit 200 asks first, 199 goes in at once.
    pAux->m_nExtra = 200;
    DragOnto(5, qi, QIALCHEMY_IDC_AUX);
    EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(147));
    EXPECT_EQ(m_pDlg->m_dlgMsgBox.Text().GetWindowText(), "spirit 200: sure?");
    EXPECT_EQ(qi.GetAuxItem(), 0u);
    m_pDlg->m_dlgMsgBox.OnOK();
    while (plat::window::PumpMessages() > 0) {
    }
    EXPECT_EQ(qi.GetAuxItem(), 9005u);
    EXPECT_TRUE(Bag().ItemGrid().IsPutIn(9005));
    // A right click on the auxiliary slot lets the item go again.
    Press(WM_RBUTTONDOWN, WM_RBUTTONUP, Centre(*qi.GetCtrl(QIALCHEMY_IDC_AUX)));
    EXPECT_EQ(qi.GetAuxItem(), 0u);
    EXPECT_FALSE(Bag().ItemGrid().IsPutIn(9005));
    EXPECT_TRUE(qi.IsWindowVisible());
    pAux->m_nExtra = 199;
    DragOnto(5, qi, QIALCHEMY_IDC_AUX);
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsShowingKind(147));
    EXPECT_EQ(qi.GetAuxItem(), 9005u);

    Sent();
    Click(qi, QIALCHEMY_IDC_FUSE);
    sent = SentOf(1317);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 1) << "the fusion";
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 9003u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 9005u);

    // The answer empties the auxiliary slot and asks the status again.
    Run(3003, 0);
    EXPECT_EQ(qi.GetAuxItem(), 0u);
    EXPECT_EQ(qi.GetPlayedEffect(), "qialchemy");
    sent = SentOf(1317);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 5);

    // Stage 2 with a target below the value shows 1 still to go.
    g_objHero.FindBagItem(9003)->m_nExtra = 1500;
    g_objHero.SetQiStatus(9003, 2, 1200);
    Run(3005, 0);
    EXPECT_EQ(qi.SpiritImage().GetTip(), "1500, 1 to go");
    EXPECT_FLOAT_EQ(qi.SpiritImage().GetBarRatio(), 1.0f);
}

// A high spirit stage names the main item's type by its first text, not by
// its description.
TEST_F(ItemWorkWindows, AHighSpiritStageNamesTheTypesFirstText) {
    ASSERT_GT(LoadItemTables((testsupport::RepoDir() / "data/roledata/items.txt").string()), 0);
    Texts({{201686, "spirit %u: %s, %d to go"}});
    CItem* pMain = AddToBag(kHonedBlade);
    ASSERT_FALSE(pMain->m_strTypeText.empty()) << "the shipped blade's typetext line";
    pMain->m_nExtra = 1500;
    Run(3001, 0);
    CDlgQiAlchemy& qi = Gi().m_CDlgQiAlchemy;
    DragOnto(0, qi, QIALCHEMY_IDC_MAIN);
    ASSERT_EQ(qi.GetMainItem(), pMain->GetID());
    g_objHero.SetQiStatus(pMain->GetID(), 101, 2000);
    Run(3005, 0);
    EXPECT_EQ(qi.SpiritImage().GetTip(), "spirit 1500: " + pMain->m_strTypeText + ", 500 to go");
    RoleDataExQuery()->Clear();
}

// ---- Item modification ----

TEST(ItemModifyOres, TheOreFollowsTheQualityDigit) {
    struct Case {
        std::uint32_t dwOre;
        int nQuality;
        bool bSuits;
    };
    for (const Case& c : {Case{4110090, 4, true}, Case{4110040, 4, true}, Case{4110039, 4, false},
                          Case{4112150, 4, false}, Case{4110090, 1, true}, Case{4112140, 1, true},
                          Case{4112190, 1, true}, Case{4112090, 1, false}, Case{4111090, 3, true},
                          Case{4110090, 0, false}, Case{4110090, 5, false}})
        EXPECT_EQ(OreSuitsQuality(c.dwOre, c.nQuality), c.bSuits) << c.dwOre << " " << c.nQuality;
}

TEST_F(ItemWorkWindows, ABrokenItemIsModifiedForItsCostAndTheNpcsValue) {
    Texts({{200573, "costs %s"}, {200565, "not broken"}, {200568, "grade"}});
    AddType(kBlade, "Blade", 1, 0, 0, 12345);
    AddType(kBlade4, "Blade4", 1, 0, 0, 100);
    AddType(4110039, "Ore");
    AddType(4110040, "Ore");
    AddToBag(kBlade, 0);  // 0: broken, quality 0
    AddToBag(kBlade4, 1); // 1: one point left
    AddToBag(kBlade4, 0); // 2: broken, quality 4
    AddToBag(4110039);    // 3
    AddToBag(4110040);    // 4
    g_objHero.SetMoney(100000);
    m_pDlg->SetCurrentNpc(4321);
    Run(1303, 0);
    CDlgItemModify& modify = Gi().m_CDlgItemModify;
    ASSERT_TRUE(modify.IsWindowVisible());
    EXPECT_FALSE(modify.IsOkEnabled());

    DragOnto(1, modify, ITEMMODIFY_IDC_ITEM);
    EXPECT_EQ(modify.GetInfo(), "not broken");
    Click(modify, ITEMMODIFY_IDC_CANCEL);
    EXPECT_EQ(modify.GetPlacedItem(), 0u);

    // Quality 4 takes 4110040, never 4110039.
    DragOnto(2, modify, ITEMMODIFY_IDC_ITEM);
    EXPECT_FALSE(modify.IsOkEnabled());
    DragOnto(3, modify, ITEMMODIFY_IDC_ORE);
    EXPECT_EQ(modify.GetPlacedOre(), 0u);
    DragOnto(4, modify, ITEMMODIFY_IDC_ORE);
    EXPECT_EQ(modify.GetPlacedOre(), 9004u);
    EXPECT_TRUE(modify.IsOkEnabled());
    Click(modify, ITEMMODIFY_IDC_CANCEL);

    // Quality 0 needs no ore: the cost of a broken piece is twice the price.
    DragOnto(0, modify, ITEMMODIFY_IDC_ITEM);
    EXPECT_EQ(modify.GetInfo(), "costs 24,690");
    ASSERT_TRUE(modify.IsOkEnabled());
    Sent();
    Click(modify, ITEMMODIFY_IDC_OK);
    std::vector<peer::Record> sent = SentOf(1009);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(24), 59);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 9000u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 8u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 4321u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 0u);
    EXPECT_FALSE(modify.IsWindowVisible());
}

// ---- Exchange and refining ----

TEST_F(ItemWorkWindows, TheExchangeAsksForQualityFourAndNeedsMoreThan9999) {
    Texts({{160442, "not enough money"}, {160418, "%d points"}});
    AddType(kBlade3, "Blade3");
    AddType(kBlade4, "Blade4");
    AddToBag(kBlade3); // 0
    AddToBag(kBlade4); // 1
    Run(1511, 48);
    CDlgExchangeAsk& exchange = Gi().m_CDlgExchangeAsk;
    ASSERT_TRUE(exchange.IsWindowVisible());
    Bag().RefreshItems();

    DragOnto(1, exchange, EXCHANGEASK_IDC_ITEM);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(2009));
    EXPECT_EQ(exchange.GetPlacedItem(), 0u);
    m_pDlg->m_dlgMsgBox.OnCancel();
    EXPECT_EQ(exchange.GetPlacedItem(), 0u);

    DragOnto(0, exchange, EXCHANGEASK_IDC_ITEM);
    ASSERT_EQ(exchange.GetPlacedItem(), 9000u);
    EXPECT_EQ(exchange.GetText(), "1800 points");
    NpcInView(1009);
    g_objHero.SetMoney(9999);
    Sent();
    Click(exchange, EXCHANGEASK_IDC_OK);
    EXPECT_EQ(LastLine(), "not enough money");
    EXPECT_TRUE(SentOf(1028).empty());
    g_objHero.SetMoney(10000);
    Click(exchange, EXCHANGEASK_IDC_OK);
    std::vector<peer::Record> sent = SentOf(1028);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 7);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 9000u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), 9000u);
    EXPECT_EQ(exchange.GetPlacedItem(), 0u);
}

TEST_F(ItemWorkWindows, RefiningWithNothingCheckedSays10452) {
    Texts({{10452, "confirm first"}});
    m_pDlg->SetCurrentNpc(77);
    Run(1089, 1);
    CDlgRefine& refine = Gi().m_CDlgRefine;
    ASSERT_TRUE(refine.IsWindowVisible());
    EXPECT_EQ(refine.GetKind(), 2);
    EXPECT_EQ(refine.GetValue(), 77u);
    Sent();
    Click(refine, REFINE_IDC_REFINE);
    EXPECT_EQ(LastLine(), "confirm first");
    Click(refine, REFINE_IDC_OK);
    EXPECT_TRUE(refine.GetRateLine().empty());
    EXPECT_TRUE(Sent().empty());
    Click(refine, REFINE_IDC_CLOSE);
    EXPECT_FALSE(refine.IsWindowVisible());
}

} // namespace itemwork
