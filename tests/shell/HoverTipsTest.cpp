// The hover tips of the main dialog: which object a kind-4 request shows,
// taken every frame from the window the request names, and the item tip
// drawn at the requested place.
#include "InGameDlgFixture.h"
#include "feature/ItemTypeLayout.h"
#include "feature/Shop.h"
#include "feature/Trade.h"
#include "ui/trade/DlgShopSell.h"
#include "ui/trade/DlgTrade.h"

#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "feature/PhantlingAppoint.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "role/Dummy.h"
#include "role/MagicSet.h"
#include "roledata/RoleData.h"
#include "trace/Journal.h"
#include "ui/base/MyYvGrid.h"
#include "ui/battle/BattleUI.h"
#include "ui/main/MainWindows.h"
#include "world/RoleDataFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>

namespace {

// The grid keeps its hovered cell to itself; the windows set it from the
// mouse, the tests set it directly.
struct HoverTipGridAccess : CMyYvGrid {
    // The member is named through the derived class because C++ allows a protected member's
    // address to be taken only that way; the resulting pointer still applies to a plain CMyYvGrid,
    // so no cast of the grid is needed.
    static void SetHoverIndex(CMyYvGrid& grid, int nIndex) {
        grid.*(&HoverTipGridAccess::m_nHoverSlot) = nIndex;
    }
};

constexpr OBJID kHoverTipHero = 1000901;

// Fills the hero with one recognisable object per source. Within the fixture the ids differ by
// source: 70xx bag, 71xx worn, 72xx second list, 73xx and 74xx the two warehouses, 75xx and 76xx
// the viewed stalls, 78xx and 79xx Phantlings. An expected text such as "item 7302" therefore also
// tells which list the tip read.
class HoverTips : public testshell::InGameDlg {
protected:
    HoverTips() : InGameDlg(kHoverTipHero, 300000) {
        // Bag cells follow the order of adding, so cell 0 holds 7001 and cell 2 holds 7003; the
        // tables of cases below count on that.
        for (int i = 0; i < 3; ++i)
            g_objHero.AddBagItem(Item(7001 + i, "Bag"));
        g_objHero.SetEquipment(3, Item(7101, "Helm"));
        g_objHero.AddItem2(Item(7201, "Second"));
        // Warehouse 0 gets two items and warehouse 1 a single one, so cell 1 is filled in the
        // first and lies beyond the items in the second.
        g_objHero.AddDepotItem(0, Item(7301, "Depot"));
        g_objHero.AddDepotItem(0, Item(7302, "Depot"));
        g_objHero.AddDepotItem(1, Item(7401, "Depot2"));
        // The hero's stall: an item of the bag, then a Phantling of its own;
        // the server's answers move them onto the stall.
        g_objHero.AddBagItem(Item(7099, "Stalled"));
        auto pOwn = std::make_unique<CPhantling>();
        pOwn->m_id = 7801;
        g_objHero.AddPhantling(std::move(pOwn));
        // The stall takes ids, so the item and the Phantling must already belong to the hero. Once
        // moved, 7099 no longer counts as a bag item; were it still there, bag cell 3 would not be
        // empty as the case "bag beyond its items" expects.
        g_objHero.GetBooth().AddItem(7099, 100, 0, 0, 0);
        g_objHero.GetBooth().AddPhantling(7801, 500, 0, 0, 0);
        // A viewed stall: an item, then a Phantling; the stall list the same.
        for (int nView : {0, 1}) {
            // The ids depend on the view, 7501 and 7901 for view 0, 7601 and 7902 for view 1, so a
            // tip that read the wrong view would show in the result.
            CBoothView& view = g_objHero.GetBoothView(nView);
            view.AddItem(Item(7501 + 100 * nView, "Stall"));
            auto pPet = std::make_unique<CPhantling>();
            pPet->m_id = 7901 + nView;
            view.AddPhantling(std::move(pPet));
        }
    }
    // These lists hang on the global hero, which outlives the fixture. Without emptying them the
    // next test's constructor would add the same ids a second time and shift the cells.
    ~HoverTips() override {
        g_objHero.GetBoothView(0).Clear();
        g_objHero.GetBoothView(1).Clear();
        g_objHero.GetBooth().Close();
        g_objHero.ClearPhantlings();
        g_objHero.ClearDepot(0);
        g_objHero.ClearDepot(1);
    }

    // Makes an item the caller owns until it is moved into a list. The id is appended to the name,
    // so Item(7001, "Bag") is called "Bag7001" and the drawing tests can tell items apart by their
    // text; snprintf cuts a name that would not fit.
    static std::unique_ptr<CItem> Item(std::uint32_t id, const char* pszName) {
        auto item = std::make_unique<CItem>(id, 110010);
        std::snprintf(item->m_szName, sizeof item->m_szName, "%s%u", pszName, id);
        return item;
    }

    // Finds a window by dialog id and reaches its item part by a dynamic cast, so it suits only
    // windows that have such a part. The stall windows in Quiet are shown and hidden by id and do
    // not pass through here.
    CItemWindowPart& Part(unsigned nDialogId) {
        auto* pPart =
            dynamic_cast<CItemWindowPart*>(m_pDlg->m_dlgGameInterface.GetWindow(nDialogId));
        EXPECT_NE(pPart, nullptr) << nDialogId;
        return *pPart;
    }
    void Show(unsigned nDialogId, bool bShow) {
        m_pDlg->m_dlgGameInterface.GetWindow(nDialogId)->ShowDialog(bShow ? 5 : 0);
    }
    // Every window of the rows hidden, with nothing under the mouse.
    void Quiet() {
        // The loops over cases reuse one fixture, so each case has to start from this state. A
        // hover left in one window could otherwise answer for the next case, as row 2 asks several
        // windows in turn.
        for (unsigned nId :
             {288u, 311u, 346u, 278u, 453u, 458u, 330u, 494u, 519u, 161u, 277u, 450u, 521u}) {
            Show(nId, false);
            CItemWindowPart& part = Part(nId);
            // A window can keep its hover as a grid cell or as an item id, and the rows differ in
            // which they read, so both are reset: -1 for no cell, 0 for no item. The put-in items
            // go too, because the composition rows show them even while their window is hidden.
            HoverTipGridAccess::SetHoverIndex(part.ItemGrid(), -1);
            part.SetHoverItem(0);
            part.ItemGrid().ClearPutInItems();
        }
        // The stall and booth windows find their goods under the mouse
        // themselves.
        for (unsigned nId : {233u, 234u, 334u, 335u, 437u})
            Show(nId, false);
        // The equipment view keeps a hovered place instead of a cell; at place 0 it has no item to
        // show.
        Show(258, false);
        Part(258).SetHoverPlace(0, 0);
    }
    // The mouse over goods picture nSlot (0-5) of a stall window; -1: off
    // every window. Without a layout the pictures get places of their own.
    void HoverStallSlot(CMyYvDialog& stall, const std::array<unsigned, 6>& pictures, int nSlot) {
        // The pictures are 40 wide and 50 apart, so they never overlap and a point inside one
        // picks exactly one slot. Slot 1, for example, starts at 60 and ends at 100 within the
        // dialog.
        for (std::size_t i = 0; i < pictures.size(); ++i)
            stall.GetCtrl(pictures[i])->MoveWindow(10 + 50 * static_cast<int>(i), 40, 40, 40);
        POINT pt{-1000, -1000};
        if (nSlot >= 0) {
            RECT rc{};
            // The middle of the picture's present rectangle is taken, so the pointer hits the slot
            // wherever the window stands. A caller that moves the window must call this again.
            stall.GetCtrl(pictures[static_cast<std::size_t>(nSlot)])->GetWindowRect(rc);
            pt = POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
        }
        YvGuiMgrQuery()->SetCursorPos(pt);
    }
    // Turns the object found for a request argument into text for the tables. The members are
    // asked in the order item, item type, Phantling, and the first one filled decides; "none"
    // means that all three were empty. Shop goods get the suffix " shop", and a Phantling also
    // names the window it stands beside.
    std::string Shown(int nArg) {
        const COrlentDlg::SHoverTipObject obj = m_pDlg->FindHoverTipObject(nArg);
        if (obj.pItem)
            return "item " + std::to_string(obj.pItem->GetID()) + (obj.bShopGoods ? " shop" : "");
        if (obj.idItemType)
            return "type " + std::to_string(obj.idItemType);
        if (obj.pPhantling)
            return "phantling " + std::to_string(obj.pPhantling->GetID()) + " beside " +
                   std::to_string(obj.nBesideWindow);
        return "none";
    }
};

TEST_F(HoverTips, EachRowTakesItsObjectFromItsWindow) {
    // One row of the table: a request argument, the state given to one window, and the text Shown
    // must return. A window is set up through a cell, an item id or slot data, whichever its row
    // reads; the other values stay at their "nothing" value.
    struct Case {
        const char* what;
        // The number that a kind-4 request carries. It alone chooses the row, so arguments 4 and 5
        // can read the same cell of window 288 and answer from the bag and from the second list.
        int nArg;
        unsigned nWindow;
        bool bShown;
        int nHoverIndex;       // -1: none
        std::uint32_t idHover; // the window's hovered item id
        int nSlotData;         // put into the grid at the hover index
        const char* expected;
    } cases[] = {
        {"bag cell 1", 4, 288, true, 1, 0, 0, "item 7002"},
        {"bag hidden", 4, 288, false, 1, 0, 0, "none"},
        {"bag beyond its items", 4, 288, true, 3, 0, 0, "none"},
        {"item bar", 6, 311, true, 0, 0, 0, "item 7001"},
        {"item giving", 34, 346, true, 2, 0, 0, "item 7003"},
        {"refine by slot data", 24, 278, true, 5, 0, 7003, "item 7003"},
        {"refine, an id not in the bag", 24, 278, true, 5, 0, 7101, "none"},
        {"equipment window", 2, 453, true, -1, 7101, 0, "item 7101"},
        {"qi alchemy after a hidden equipment", 2, 458, true, -1, 7002, 0, "item 7002"},
        {"pet refine hovered id", 27, 330, true, -1, 7001, 0, "item 7001"},
        {"pet refine nothing hovered", 27, 330, true, -1, 0, 0, "none"},
        {"gathering bag: a type, no item", 46, 519, true, 4, 0, 11001077, "type 110010"},
        {"gathering bag hidden", 46, 519, false, 4, 0, 11001077, "none"},
        {"second list at the bag's cell", 5, 288, true, 0, 0, 0, "item 7201"},
        {"second list beyond its items", 5, 288, true, 1, 0, 0, "none"},
        {"warehouse", 10, 161, true, 1, 0, 0, "item 7302"},
        {"warehouse hidden", 10, 161, false, 1, 0, 0, "none"},
        {"extra bag bar: the first warehouse", 23, 277, true, 0, 0, 0, "item 7301"},
        {"second warehouse", 40, 450, true, 0, 0, 0, "item 7401"},
        {"second warehouse beyond its items", 40, 450, true, 1, 0, 0, "none"},
        {"Phantling backpack: a bag item", 47, 521, true, 2, 0, 0, "item 7003"},
        {"a number without a row", 7, 288, true, 1, 0, 0, "none"},
        {"outside the rows", 48, 288, true, 1, 0, 0, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Must come before Show, since it hides the tested window as well. It also drops the 7101
        // that the equipment case leaves hovered in window 453, which would win over window 458 in
        // the next case of row 2.
        Quiet();
        // Shown before the hover is set, so nothing that opening does can undo the hover. The
        // refill for window 450 runs only when its warehouse is empty: a second item there would
        // fill cell 1, and the case "beyond its items" needs that cell empty.
        Show(c.nWindow, c.bShown);
        // Showing the members' warehouse opens its keeper's afresh: the
        // server's answer would bring its item back.
        if (c.nWindow == 450 && g_objHero.GetDepotAmount(1) == 0)
            g_objHero.AddDepotItem(1, Item(7401, "Depot2"));
        CItemWindowPart& part = Part(c.nWindow);
        HoverTipGridAccess::SetHoverIndex(part.ItemGrid(), c.nHoverIndex);
        part.SetHoverItem(c.idHover);
        // Slot data 0 means the slot is left alone. The refine cases hover cell 5, past the bag's
        // three items, so 7003 can only come from the slot data, while 7101 is worn, not in the
        // bag, and gives nothing. In the gathering bag 11001077 is expected to come out as type
        // 110010, the number without its last two digits.
        if (c.nSlotData)
            part.ItemGrid().SetSlotData(c.nHoverIndex, c.nSlotData);
        EXPECT_EQ(Shown(c.nArg), c.expected);
    }
}

// The NPC shop's goods (as shop goods), both trade offers counted from the
// entry each grid shows first (items only) and the Phantling refine bar's
// bag cell.
TEST_F(HoverTips, ShopTradeAndRefineBarRowsTakeTheirItems) {
    // The shop's goods are of item type 1000001, so that type gets a record before the shop is
    // opened.
    CRoleRecord type;
    type.PutText(ItemTypeLayout::NAME, "Herb", ItemTypeLayout::NAME_SIZE);
    RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, 1000001, type);
    // The record is sized to end right after two type ids of four bytes each, matching the amount
    // of 2 written below. Both ids name the same type, so the two goods differ only by their own
    // item ids.
    CRoleRecord shop(ShopLayout::TYPES + 8);
    shop.PutU32(ShopLayout::AMOUNT, 2)
        .PutU32(ShopLayout::TYPES, 1000001)
        .PutU32(ShopLayout::TYPES + 4, 1000001);
    RoleDataExQuery()->SetRecord(ROLETABLE_SHOP, 55, shop);
    ASSERT_TRUE(g_objHero.GetShop().Open(55));
    // The id of a good is not known beforehand, so it is read back from the opened shop. Index 1
    // matches the hover cell of the "shop goods" case.
    const std::string firstGood =
        "item " + std::to_string(g_objHero.GetShop().GetItem(1)->GetID()) + " shop";
    // Two own entries make cell 1 the item 7602 and cell 2 empty. The partner's second entry is a
    // Phantling, so cell 1 there is filled and must still give no item.
    CTrade& trade = g_objHero.GetTrade();
    trade.Begin(1000888, "", 0);
    trade.AddOwnItem(Item(7601, "Own"));
    trade.AddOwnItem(Item(7602, "Own"));
    trade.AddPartnerItem(Item(7701, "Their"));
    auto pPet = std::make_unique<CPhantling>();
    pPet->m_id = 7702;
    trade.AddPartnerPhantling(std::move(pPet));
    CDlgGameInterface& ui = m_pDlg->m_dlgGameInterface;
    struct Case {
        const char* what;
        int nArg;
        unsigned nWindow;
        bool bShown;
        int nHoverIndex;
        std::string expected;
    };
    const Case cases[] = {
        {"shop goods", 3, 152, true, 1, firstGood},
        {"shop hidden", 3, 152, false, 1, "none"},
        {"own offer", 9, 137, true, 1, "item 7602"},
        {"own offer beyond its entries", 9, 137, true, 2, "none"},
        {"partner offer", 8, 137, true, 0, "item 7701"},
        {"partner's Phantling", 8, 137, true, 1, "none"},
        {"trade hidden", 8, 137, false, 0, "none"},
        {"Phantling refine bar", 28, 330, true, 2, "item 7003"},
        {"Phantling refine hidden", 28, 330, false, 2, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Quiet();
        // The trade and shop windows are not in Quiet's lists, so they are hidden here before the
        // one under test is shown.
        Show(137, false);
        Show(152, false);
        Show(c.nWindow, c.bShown);
        // The trade window holds two grids, so its id is not enough and the argument decides: 9
        // takes the own offer, 8 the partner's. The casts give the branches one common reference
        // type, which the conditional operator needs.
        CMyYvGrid& grid = c.nWindow == 152   ? static_cast<CMyYvGrid&>(ui.m_CDlgShopSell.Goods())
                          : c.nWindow == 330 ? static_cast<CMyYvGrid&>(Part(330).ItemGrid())
                          : c.nArg == 9      ? static_cast<CMyYvGrid&>(ui.m_CDlgTrade.OwnGrid())
                                             : static_cast<CMyYvGrid&>(ui.m_CDlgTrade.OtherGrid());
        HoverTipGridAccess::SetHoverIndex(grid, c.nHoverIndex);
        EXPECT_EQ(Shown(c.nArg), c.expected);
    }
    Show(137, false);
    // The trade and the shop belong to the global hero and the records to a shared table, so they
    // are put back by hand; the fixture's destructor does not touch them.
    trade.Reset();
    g_objHero.GetShop().Close();
    RoleDataExQuery()->Clear();
}

// A held position's tip puts the holder's lines right of its figure (120
// pixels in); the lines after the figure start at the box's margin again.
TEST_F(HoverTips, TheAppointmentTipsHolderLinesStandRightOfTheFigure) {
    plat::ScopedRecording recording(true);
    // The texts are set by the test so that the drawn lines can be recognised exactly: with the
    // holder's name filled in, the first becomes "held by Ash".
    GameDataSetQuery()->SetStr(160365, "held by %s");
    GameDataSetQuery()->SetStr(160367, "level %u");
    GameDataSetQuery()->SetStr(160404, "not appointed");
    SPositionInfo info;
    info.holder.idPhantling = 7801;
    info.holder.idType = 1101;
    info.holder.nLevel = 12;
    info.holder.strName = "Ash";
    info.holder.usPosition = 0;
    // Drops what was recorded so far, so that the calls searched below come from this one tip.
    plat::gfx::Reset();
    m_pDlg->ShowPositionTip(POINT{100, 100}, 3, info);
    // -1 stands for a line that was not drawn; the two assertions check for it, because two
    // missing lines would otherwise be compared as if they had places.
    int xHolder = -1, xNotAppointed = -1;
    for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::String)) {
        if (c.text == "held by Ash")
            xHolder = c.x1;
        if (c.text == "not appointed")
            xNotAppointed = c.x1;
    }
    ASSERT_GE(xHolder, 0);
    ASSERT_GE(xNotAppointed, 0);
    // Only the distance is compared, so the test does not depend on the box's margin: a margin
    // line at x 110 would go with a holder line at x 230.
    EXPECT_EQ(xHolder - xNotAppointed, 120);
    // The string set is shared with the other tests, so the texts set above are taken out again.
    for (std::uint32_t id : {160365u, 160367u, 160404u})
        GameDataSetQuery()->SetStr(id, "");
}

// The stall windows tip the goods whose picture is under the mouse.
TEST_F(HoverTips, StallWindowsTipTheGoodsUnderTheMouse) {
    CDlgGameInterface& ui = m_pDlg->m_dlgGameInterface;
    struct Case {
        const char* what;
        int nArg;
        bool bOwn;
        bool bShown;
        // Slots follow the order in which the constructor filled the stalls: 0 is the item, 1 the
        // Phantling, 2 is empty.
        int nSlot; // -1: nothing hovered
        const char* expected;
    } cases[] = {
        {"own stall: its item", 17, true, true, 0, "item 7099"},
        {"own stall: its Phantling", 17, true, true, 1, "phantling 7801 beside 233"},
        {"own stall, an empty slot", 17, true, true, 2, "none"},
        {"own stall, nothing hovered", 17, true, true, -1, "none"},
        {"viewed stall: its item", 18, false, true, 0, "item 7501"},
        {"viewed stall: its Phantling", 18, false, true, 1, "phantling 7901 beside 234"},
        {"viewed stall hidden", 18, false, false, 0, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Quiet();
        CMyYvDialog& stall = c.bOwn ? static_cast<CMyYvDialog&>(ui.m_CDlgBooth)
                                    : static_cast<CMyYvDialog&>(ui.m_CDlgBoothBuy);
        // The window is shown while the pictures are placed and the pointer is set, and only then
        // gets the state the case asks for. In the hidden case the pointer therefore rests on a
        // filled slot, and "none" can only come from the window being hidden.
        stall.ShowDialog(5);
        HoverStallSlot(stall, c.bOwn ? CDlgBooth::kPictureIds : CDlgBoothBuy::kPictureIds, c.nSlot);
        stall.ShowDialog(c.bShown ? 5 : 0);
        EXPECT_EQ(Shown(c.nArg), c.expected);
    }
    // The pointer belongs to the shared GUI manager, so it is moved off the windows for whatever
    // runs next.
    YvGuiMgrQuery()->SetCursorPos(POINT{-1000, -1000});
}

TEST_F(HoverTips, EquipmentWindowWinsAndCompositionShowsItsPutInItems) {
    Quiet();
    Show(453, true);
    Show(458, true);
    // Both windows have an item under the mouse, so the answer shows the order in which row 2 asks
    // them.
    Part(453).SetHoverItem(7101);
    Part(458).SetHoverItem(7002);
    EXPECT_EQ(Shown(2), "item 7101");
    Part(453).SetHoverItem(0); // nothing under the mouse there: the next window
    EXPECT_EQ(Shown(2), "item 7002");

    // The composition's places follow what was put in, window shown or not.
    CMyYvItemGrid& compose = Part(494).ItemGrid();
    EXPECT_EQ(Shown(42), "none");
    // Rows 42 and 43 read the first and the second put-in place. 7003 goes in before 7001, against
    // their order in the bag, so the answers prove that the order of putting in counts.
    compose.AddPutInItem(7003);
    EXPECT_EQ(Shown(42), "item 7003");
    EXPECT_EQ(Shown(43), "none");
    compose.AddPutInItem(7001);
    EXPECT_EQ(Shown(43), "item 7001");
}

// The equipment view shows the look-preview role's items: row 2 between the
// equipment window and the qi alchemy window, row 21 on its own.
TEST_F(HoverTips, TheEquipmentViewShowsThePreviewRolesItems) {
    Quiet();
    auto* pWorn = new CItem(7701, 110010); // the preview role owns it from here
    // The item is worn at position 3, and the view is hovered at place 3 below, so the place has
    // to lead to that same equipment position.
    ASSERT_TRUE(g_objHero.GetDummy(0).SetEquipment(3, pWorn));
    CItemWindowPart& view = Part(258);
    view.SetHoverPlace(3, 2);
    EXPECT_EQ(Shown(21), "none") << "the view is hidden";
    Show(258, true);
    EXPECT_EQ(Shown(21), "item 7701");
    EXPECT_EQ(Shown(2), "item 7701");
    Show(458, true);
    Part(458).SetHoverItem(7002);
    EXPECT_EQ(Shown(2), "item 7701") << "the view before the qi alchemy window";
    Show(453, true);
    Part(453).SetHoverItem(7101);
    EXPECT_EQ(Shown(2), "item 7101") << "the equipment window before the view";
    // The equipment window must stop answering here, or row 2 would stay at 7101 and never reach
    // the view or the qi alchemy window in the loop.
    Part(453).SetHoverItem(0);
    // At none of these places does the view have an item: zero, a negative one and 12. Row 21 then
    // has nothing, while row 2 passes on to the next window and finds 7002 there.
    for (int nPos : {0, -1, 12}) {
        view.SetHoverPlace(nPos, 0);
        EXPECT_EQ(Shown(21), "none") << nPos;
        EXPECT_EQ(Shown(2), "item 7002") << nPos;
    }
    view.SetHoverPlace(0, 0);
    // The preview role belongs to the global hero, so its equipment is cleared for later tests.
    // The test's own pointer must not be deleted, as the role has taken the item over.
    g_objHero.GetDummy(0).ClearEquipment();
}

TEST_F(HoverTips, TheRequestDrawsTheHoveredItemEveryFrameUntilTakenAway) {
    Quiet();
    Show(288, true);
    HoverTipGridAccess::SetHoverIndex(Part(288).ItemGrid(), 0);
    // Command 7 sets the tip's place, with y in the upper 16 bits and x in the lower: this is x
    // 300, y 120. Command 4 then makes the request, here with argument 4, the bag's row.
    m_pDlg->DispatchCommand(7, (120 << 16) | 300);
    m_pDlg->DispatchCommand(4, 4);
    ASSERT_TRUE(m_pDlg->m_bTipShown);
    // Looks for a part of a drawn string instead of a whole one, so other text on the item's line
    // does not matter.
    const auto drawn = [](const std::string& text) {
        const std::vector<std::string> strings = plat::gfx::Strings();
        return std::any_of(strings.begin(), strings.end(),
                           [&](const std::string& s) { return s.find(text) != std::string::npos; });
    };
    plat::gfx::Reset();
    m_pDlg->ShowHoverTip();
    EXPECT_TRUE(drawn("Bag7001"));
    // The mouse moves on to the next cell: the next frame follows it.
    HoverTipGridAccess::SetHoverIndex(Part(288).ItemGrid(), 2);
    // The recorder must be emptied between frames; the first frame's "Bag7001" would still be
    // there and fail the check that the old item is gone.
    plat::gfx::Reset();
    m_pDlg->ShowHoverTip();
    EXPECT_TRUE(drawn("Bag7003"));
    EXPECT_FALSE(drawn("Bag7001"));
    // A hidden bag draws nothing; UI 6 takes the request away.
    Show(288, false);
    plat::gfx::Reset();
    m_pDlg->ShowHoverTip();
    EXPECT_TRUE(plat::gfx::Strings().empty());
    m_pDlg->DispatchCommand(6, 0);
    EXPECT_FALSE(m_pDlg->m_bTipShown);
}

// The centred system hints lie over a window's hover tip: a tip under the
// pointer never hides the line that tells the player what to do next.
TEST_F(HoverTips, TheSystemHintIsDrawnOverTheHoverTip) {
    Quiet();
    GameDataSetQuery()->SetStr(10065, "Click the player to trade with.");
    Show(288, true);
    HoverTipGridAccess::SetHoverIndex(Part(288).ItemGrid(), 0);
    m_pDlg->DispatchCommand(7, (120 << 16) | 300);
    m_pDlg->DispatchCommand(4, 4);
    m_pDlg->DispatchCommand(21, 0); // the trade pick's hint
    plat::gfx::Reset();
    m_pDlg->DrawScreenEffects();
    const auto calls = plat::gfx::Journal();
    // Gives the index of the first text call containing the words, or the number of calls if there
    // is none. What is drawn later covers what came before, so a smaller index means lying
    // underneath.
    const auto first = [&](const std::string& text) {
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].kind == plat::gfx::DrawKind::String &&
                calls[i].text.find(text) != std::string::npos)
                return i;
        return calls.size();
    };
    const std::size_t nTip = first("Bag7001");
    const std::size_t nHint = first("Click the player to trade with.");
    ASSERT_LT(nTip, calls.size()) << "the hover tip was not drawn";
    // This must be asserted before the comparison: a missing hint would give calls.size(), which
    // is larger than the tip's index, and the order check would pass without any hint.
    ASSERT_LT(nHint, calls.size()) << "the hint was not drawn";
    EXPECT_LT(nTip, nHint);
    m_pDlg->DispatchCommand(6, 0);
    Show(288, false);
}

// A stall's Phantling stands right of the stall window, or left of it when
// the window stands near the screen's right edge.
TEST_F(HoverTips, AStallPhantlingStandsBesideItsWindow) {
    const plat::ScopedRecording recording{true};
    GameDataSetQuery()->SetStr(160195, "Phantling care");
    Quiet();
    Show(234, true);
    CDlgBoothBuy& stall = m_pDlg->m_dlgGameInterface.m_CDlgBoothBuy;
    // Argument 18 is the viewed stall's row. The request is made once and stays in force for both
    // window places below.
    m_pDlg->DispatchCommand(4, 18);
    // Draws one frame and returns the smallest and largest starting x of its calls. The mouse is
    // set anew each time because the pictures move with the window; slot 1 holds the Phantling.
    const auto drawnSpan = [&] {
        HoverStallSlot(stall, CDlgBoothBuy::kPictureIds, 1);
        plat::gfx::Reset();
        m_pDlg->ShowHoverTip();
        // The limits start crossed over, so if nothing is drawn the left stays greater than the
        // right and the ASSERT_LE after each call fails.
        int nLeft = 1 << 30, nRight = -(1 << 30);
        for (const auto& call : plat::gfx::Journal()) {
            nLeft = std::min(nLeft, call.x1);
            nRight = std::max(nRight, call.x1);
        }
        plat::gfx::Reset();
        return std::pair<int, int>(nLeft, nRight);
    };
    CMyYvDialog* pStall = m_pDlg->m_dlgGameInterface.GetWindow(234);
    // The window covers x 100 to 300, so a tip to its right has to start at 300 or beyond.
    pStall->MoveWindow(100, 100, 200, 300);
    const auto [left1, right1] = drawnSpan();
    ASSERT_LE(left1, right1) << "the tip was drawn";
    EXPECT_GE(left1, 300) << "right of the window";
    const int nScreen = CMyBitmap::GetScreenWidth();
    // Only 50 pixels remain right of the window here, so the tip has to change sides. On a screen
    // 1024 wide the window starts at 774, and the calls must start from 464 up to 773.
    pStall->MoveWindow(nScreen - 250, 100, 200, 300);
    const auto [left2, right2] = drawnSpan();
    ASSERT_LE(left2, right2);
    EXPECT_LT(right2, nScreen - 250) << "left of the window";
    EXPECT_GE(left2, nScreen - 250 - 310);
    YvGuiMgrQuery()->SetCursorPos(POINT{-1000, -1000});
}

// Kind 8: a skill's tip from its type record, its description by level, the
// skill in use marked; kept on the screen by moving the tip's place.
class SkillTips : public HoverTips {
protected:
    SkillTips() {
        // Skill 3001 has records for two levels because the hero knows it at level 4 while the
        // skill in use may be at level 5. Skill 3002 exists only at level 12, the level the hero
        // has.
        PutSkill(3001, 4, 1002);
        PutSkill(3001, 5, 1002);
        PutSkill(3002, 12, 1003);
        PutType(1002, "Blaze");
        PutType(1003, "Frost");
        GameDataSetQuery()->SetStr(170060, "in use");
        g_objHero.GetMagicSet().AddMagic(3001, 4, 0);
        g_objHero.GetMagicSet().AddMagic(3002, 12, 0);
        Quiet();
        m_pDlg->DispatchCommand(7, (200 << 16) | 100);
    }
    // Runs before the base destructor and undoes what this class added: the hero's magic, the
    // skill word of the shared battle UI and the role records.
    ~SkillTips() override {
        g_objHero.GetMagicSet().Clear();
        CBattleUI::Instance().SetSkillWord(0);
        RoleDataQuery()->Clear();
    }
    // The table key joins id and level, so each level of a skill is a record of its own; a level
    // that was not put in has no record and its tip stays empty.
    static void PutSkill(std::uint32_t id, std::uint32_t nLevel, std::uint32_t nType) {
        CRoleRecord rec;
        rec.PutU32(MAGICTYPE_ID, id).PutU32(MAGICTYPE_LEVEL, nLevel).PutU32(MAGICTYPE_TYPE, nType);
        RoleDataQuery()->SetRecord(ROLETABLE_MAGIC_TYPE, RoleKey(id, nLevel), rec);
    }
    // The descriptions lie one after another in fields of equal size, numbered from 1, so
    // description 4 starts three sizes after the first. Each text carries its number, which shows
    // which one the tip picked.
    static void PutType(std::uint32_t nType, const char* pszName) {
        using namespace SkillTypeLayout;
        CRoleRecord rec;
        rec.PutText(NAME, pszName, NAME_SIZE);
        for (int n = 1; n <= DESCRIPTIONS; ++n)
            rec.PutText(DESCRIPTION + static_cast<std::size_t>(n - 1) * DESCRIPTION_SIZE,
                        std::string(pszName) + " described " + std::to_string(n), DESCRIPTION_SIZE);
        RoleDataQuery()->SetRecord(ROLETABLE_SKILL_TYPE, nType, rec);
    }
    // Requests a skill's tip, draws one frame and joins its strings with "|" in drawing order. An
    // empty result means that no text was drawn at all.
    std::string Drawn(int nArg) {
        plat::gfx::Reset();
        m_pDlg->DispatchCommand(8, nArg);
        m_pDlg->ShowHoverTip();
        std::string all;
        for (const std::string& text : plat::gfx::Strings())
            all += (all.empty() ? "" : "|") + text;
        plat::gfx::Reset();
        return all;
    }
};

TEST_F(SkillTips, TheDescriptionFollowsTheLevelAndTheSkillInUseIsMarked) {
    EXPECT_EQ(Drawn(3001), "") << "neither the command bar nor the skill list is shown";
    Show(292, true);
    const struct {
        const char* what;
        // The skill in use as one number, id times 100 plus level: 300105 is skill 3001 at level
        // 5, and 0 means none. For that skill the word's level replaces the one the hero has
        // learnt, so 300109 asks for a level without a record and gives no tip.
        int nWord;
        int nArg;
        const char* expected;
    } cases[] = {
        {"level 4 has its own", 0, 3001, "Blaze|Blaze described 4"},
        {"level 12 takes the first", 0, 3002, "Frost|Frost described 1"},
        {"the skill in use at its own level", 300105, 3001, "Blaze|in use|Blaze described 5"},
        {"another skill than the one in use", 300105, 3002, "Frost|Frost described 1"},
        {"a skill the hero lacks", 0, 3003, ""},
        {"the skill in use without a record", 300109, 3001, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CBattleUI::Instance().SetSkillWord(c.nWord);
        EXPECT_EQ(Drawn(c.nArg), c.expected);
    }
    // The skill list alone is enough for the tip, so the first window is hidden before the second
    // is shown.
    Show(292, false);
    Show(327, true);
    CBattleUI::Instance().SetSkillWord(0);
    EXPECT_EQ(Drawn(3001), "Blaze|Blaze described 4") << "the skill list shows it too";
}

// The demo hero's magic (data/roledata.txt) at level 1 takes its tip from
// the shipped tips file, by its type code.
TEST_F(SkillTips, TheDemoMagicsTipComesFromTheShippedTable) {
    // The constructor's skills and records are dropped first, so that the text can only come from
    // the loaded files.
    g_objHero.GetMagicSet().Clear();
    RoleDataQuery()->Clear();
    ASSERT_GT(LoadRoleDataFile((testsupport::RepoDir() / "data" / "roledata.txt").string()), 0);
    ASSERT_GT(LoadRoleDataFile(testsupport::ShippedRoleData("tips.txt").string()), 0);
    g_objHero.GetMagicSet().AddMagic(126, 1, 0);
    Show(327, true);
    CBattleUI::Instance().SetSkillWord(0);
    EXPECT_EQ(Drawn(126), "Bolt|Calls a bolt down on one enemy.");
    Show(327, false);
    // The fixture's destructor clears only the other role table, so this one is emptied here.
    RoleDataExQuery()->Clear();
}

TEST_F(SkillTips, NearTheCornerTheTipsPlaceMovesOntoTheScreen) {
    Show(327, true);
    const int nW = CMyBitmap::GetScreenWidth(), nH = CMyBitmap::GetScreenHeight();
    // The parts are packed as unsigned numbers and turned into int afterwards, since the command
    // takes an int. The place asked for is 5 pixels from the right and bottom edges, where no tip
    // would fit.
    m_pDlg->DispatchCommand(7, static_cast<int>((static_cast<std::uint32_t>(nH - 5) << 16) |
                                                static_cast<std::uint32_t>(nW - 5)));
    ASSERT_NE(Drawn(3001), "");
    CMySize font{};
    CMyBitmap::GetFontSize(font);
    // The tip's width is counted as 28 character widths and kept 5 pixels off the edge. With a
    // screen of 1024 and characters 6 wide, x would become 1024 - 168 - 5 = 851.
    EXPECT_EQ(m_pDlg->m_ptTip.x, nW - 28 * font.cx - 5);
    EXPECT_LT(m_pDlg->m_ptTip.y, nH - font.cy);
    const POINT moved = m_pDlg->m_ptTip;
    // Drawn does not send the place again, so this frame works from the one already moved. If the
    // shift were applied anew each frame, the tip would creep across the screen.
    Drawn(3001);
    EXPECT_EQ(m_pDlg->m_ptTip.x, moved.x) << "the next frame starts from the moved place";
    EXPECT_EQ(m_pDlg->m_ptTip.y, moved.y);
}

// Kind 8 with argument 0: the XP skill bar's special button.
TEST_F(SkillTips, TheXpBarsFirstFlagShowsEvenInStallModeTheOthersDoNot) {
    for (auto [idText, text] : {std::pair<std::uint32_t, const char*>{10355, "xp ready"},
                                {10486, "xp"},
                                {10379, "transformed"},
                                {10396, "third"}})
        GameDataSetQuery()->SetStr(idText, text);
    CDlgXpSkillBar& bar = m_pDlg->m_dlgGameInterface.m_CDlgXpSkillBar;
    const int nW = CMyBitmap::GetScreenWidth();
    // The first flag set decides the text, so with all three set only the first one's shows. Near
    // the right edge that flag takes the shorter "xp" in place of "xp ready". In stall mode the
    // second flag gives nothing.
    const struct {
        bool bStall;
        bool flags[3];
        int x;
        const char* expected;
    } cases[] = {
        {false, {true, true, true}, 100, "xp ready"},
        {true, {true, false, false}, 100, "xp ready"},
        {false, {true, false, false}, nW - 50, "xp"},
        {false, {false, true, true}, 100, "transformed"},
        {true, {false, true, false}, 100, ""},
        {false, {false, false, true}, 100, "third"},
        {false, {false, false, false}, 100, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.expected) + " stall " + std::to_string(c.bStall));
        bar.SetStallMode(c.bStall);
        for (int i = 0; i < 3; ++i)
            bar.SetSpecialFlag(i, c.flags[i]);
        // The place is x from the case and y 300; the text is expected at y 240, so it stands 60
        // pixels above. At nW - 50 the x must stay as given: the shorter text is used there and
        // the place is not moved.
        m_pDlg->DispatchCommand(7, (300 << 16) | c.x);
        plat::gfx::Reset();
        m_pDlg->DispatchCommand(8, 0);
        m_pDlg->ShowHoverTip();
        const auto strings = plat::gfx::Calls(plat::gfx::DrawKind::String);
        if (*c.expected == '\0') {
            EXPECT_TRUE(strings.empty());
            continue;
        }
        // Has to stop the test if it fails, because the lines below read the first string.
        ASSERT_EQ(strings.size(), 1u);
        EXPECT_EQ(strings[0].text, c.expected);
        EXPECT_EQ(strings[0].x1, c.x);
        EXPECT_EQ(strings[0].y1, 240);
        EXPECT_EQ(strings[0].colour, 0xffffffffu);
    }
    plat::gfx::Reset();
}

} // namespace
