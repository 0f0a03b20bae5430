// The hover tips the game windows ask the main dialog for: a window that sees
// the mouse over one of its icons posts the tip's place (UI 7) and what lies
// under the mouse (UI 4, 8, 9); UI 6 takes the tip away. The tip is drawn
// anew every frame from the window's current contents.
#include "foundation/uicmd/UiCommandIds.h"
#include "shell/MainDlg.h"

#include "dataset/GameDataSet.h"
#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "feature/PhantlingAppoint.h"
#include "feature/Shop.h"
#include "feature/Trade.h"
#include "foundation/SafeFormat.h"
#include "foundation/gametext/GameText.h"
#include "gfx/CMyBitmap.h"
#include "role/Dummy.h"
#include "role/Hero.h"
#include "role/MagicSet.h"
#include "roledata/RoleData.h"
#include "ui/base/ItemTipBuilder.h"
#include "ui/base/ItemTypes.h"
#include "ui/base/MyYvGrid.h"
#include "ui/base/MyYvItemGrid.h"
#include "ui/base/PhantlingTip.h"
#include "ui/base/TipWnd.h"
#include "ui/battle/BattleUI.h"
#include "ui/main/MainWindowIds.h"
#include "ui/main/MainWindows.h"
#include "ui/phantling/DlgPetRefine.h"
#include "ui/trade/DlgShopSell.h"
#include "ui/trade/DlgTrade.h"

#include <algorithm>
#include <cstring>

namespace {

// Tip argument of kind 4 that names no window: two lines of text.
constexpr int TIPARG_TEXT_LINES = 15;
constexpr DWORD kYellow = 0xffffff00;
// Between a talk text's window and the item popup its link opens.
constexpr int kItemPopupGap = 2;

} // namespace

// Fills the popup first and places it afterwards, since the place depends on the measured size of
// the item it now holds. When the popup refuses the type, nothing is moved.
void COrlentDlg::ShowItemTypeBeside(std::uint32_t idType, std::uint32_t dwAddition,
                                    std::uint8_t ucGem1, std::uint8_t ucGem2,
                                    const RECT& rcBeside) {
    CDlgItemTip& tip = m_dlgGameInterface.m_CDlgItemTip;
    if (!tip.ShowItemType(idType, dwAddition, ucGem1, ucGem2))
        return;
    // Right of the window when the screen has room, else left of it; level
    // with its middle.
    RECT rc{};
    CItemTipBuilder builder;
    builder.MeasureItemTip(tip.GetShownItem(), false, &rc);
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    int x = rcBeside.right + kItemPopupGap;
    if (x + w > CMyBitmap::GetScreenWidth())
        x = rcBeside.left - kItemPopupGap - w;
    // With a 1024 wide screen and a popup 300 wide, a window ending at 500 puts it at 502, as 802
    // still fits. A window from 600 to 800 would need 1102, so the popup goes to 600 - 2 - 300 =
    // 298. Vertically, a window from 100 to 300 has its middle at 200, and a popup 80 high starts
    // at 160.
    tip.MoveWindow(x, (rcBeside.top + rcBeside.bottom) / 2 - h / 2, w, h);
}

namespace {

// The official positions' tips.
constexpr int kPositionTipWidth = 280;
constexpr DWORD kPosTipWhite = 0xffffff;
constexpr DWORD kPosTipRed = 0xff0000;
constexpr std::uint32_t TEXT_TIP_HOLDER_NAME = 160365;
constexpr std::uint32_t TEXT_TIP_HOLDER_TYPE = 160366;
constexpr std::uint32_t TEXT_TIP_HOLDER_LEVEL = 160367;
constexpr std::uint32_t TEXT_TIP_HOLDER_STARS = 160368;
constexpr std::uint32_t TEXT_TIP_HOLDER_OWN = 160369;
constexpr std::uint32_t TEXT_TIP_HOLDER_LISTED = 160370;
constexpr std::uint32_t TEXT_TIP_NOT_APPOINTED = 160404;
// The holder's figure beside its lines.
constexpr int kPreviewX = 25;
constexpr int kPreviewY = 10;
constexpr int kPreviewWidth = 100;
constexpr int kPreviewHeight = 110;
constexpr int kHolderLinesIndent = 120;
constexpr std::size_t kTipTextRoom = 1024;

// A text of the game's table formatted with the values; empty without the
// text or when the values do not fit it.
template <class... A> std::string TipLine(std::uint32_t idText, const A&... args) {
    const char* pszFormat = GameDataSetQuery()->GetStr(idText);
    if (pszFormat == nullptr || *pszFormat == '\0')
        return {};
    char buf[512];
    return SafeFormatN(buf, sizeof buf, pszFormat, args...) < 0 ? std::string() : std::string(buf);
}

// An empty text adds no line, so a TipLine that found no text or could not format it leaves no gap
// in the tip.
void AddTipLine(CTipWnd& tip, const std::string& text, DWORD dwColour) {
    if (!text.empty())
        tip.AddText(text.c_str(), dwColour, 0, 14);
}

// Shows the tip with its box moved left and up as far as the screen needs.
void ShowOnScreen(CTipWnd& tip, POINT pt) {
    int w = 0, h = 0;
    if (!tip.GetBoxSize(0, w, h))
        return;
    // The offsets are zero or negative, so the box moves only left and up. On a 1024 wide screen a
    // box 280 wide at x 900 gets 1024 - 1180 = -156, while at x 600 the room left over is 144 and
    // min keeps 0.
    tip.m_nOffsetX = std::min(0, CMyBitmap::GetScreenWidth() - (pt.x + w));
    tip.m_nOffsetY = std::min(0, CMyBitmap::GetScreenHeight() - (pt.y + h));
    tip.Show();
}

} // namespace

// Builds one of two tips for a position: with a holder, its data, figure, effect and next step;
// without one, the texts kept for the position itself. Both go into the same box, whose final
// place ShowOnScreen settles once the contents give it a size.
void COrlentDlg::ShowPositionTip(POINT pt, int nPosition, const SPositionInfo& info) {
    CTipWnd tip;
    tip.AddBox(pt.x, pt.y, 0x80000000, kPositionTipWidth, 0, 1);
    const SAppointRecord& r = info.holder;
    const CPhantlingAppoint& appoint = g_objHero.GetPhantlingAppoint();
    // A zero id means that nobody holds the position, and the rest of the record is then not read.
    if (r.idPhantling != 0) {
        // The holder's lines stand right of its figure.
        tip.m_nIndent = kHolderLinesIndent;
        AddTipLine(tip, TipLine(TEXT_TIP_HOLDER_NAME, r.strName.c_str()), kPosTipWhite);
        const char* pszType = GetPhantlingTypeName(r.idType);
        if (pszType != nullptr && *pszType != '\0')
            AddTipLine(tip, TipLine(TEXT_TIP_HOLDER_TYPE, pszType), kPosTipWhite);
        AddTipLine(tip, TipLine(TEXT_TIP_HOLDER_LEVEL, r.nLevel), kPosTipWhite);
        // The score counts hundredths of a star. A score of 1250 is printed as 12.5 here, while
        // the effect texts below take the whole stars, 1250 / 100 = 12.
        AddTipLine(tip, TipLine(TEXT_TIP_HOLDER_STARS, r.dwScore * 0.01), kPosTipWhite);
        if (r.usState == APPOINT_STATE_OWN)
            AddTipLine(tip, TipLine(TEXT_TIP_HOLDER_OWN), kPosTipWhite);
        else if (r.usState == APPOINT_STATE_LISTED)
            AddTipLine(tip, TipLine(TEXT_TIP_HOLDER_LISTED), kPosTipWhite);
        IPhantlingTipHost* pHost = PhantlingTipHost();
        // The figure is optional: without a host or a preview role the lines are still shown. The
        // role belongs to the host and is given this holder's look on each call, so it must be set
        // before it is added to the tip.
        if (CDummy* pDummy = pHost != nullptr ? pHost->GetPreviewRole() : nullptr) {
            pDummy->SetLook(static_cast<int>(GetPhantlingLook(r.idType)));
            tip.AddObject(kPreviewX, kPreviewY, pDummy, r.idType, kPreviewWidth, kPreviewHeight);
        }
        // Back to the full width, because the texts from here on stand below the figure and not
        // beside it.
        tip.m_nIndent = 0;
        tip.AddSpace(1);
        if (r.usPosition == 0)
            AddTipLine(tip, TipLine(TEXT_TIP_NOT_APPOINTED), kPosTipRed);
        const std::uint32_t nStars = r.dwScore / 100;
        // The queries in this branch are made for their colour alone, since the wording comes from
        // the hero's appointment data. The text they hand out lands in this string and is dropped;
        // white stands when a query sets no colour.
        std::string unused;
        std::uint32_t dwColour = kPosTipWhite;
        char szText[kTipTextRoom];
        if (appoint.GetPositionTipText(r.usPosition, r.idType, nStars, szText, sizeof szText) !=
            0) {
            CPhantlingAppoint::QueryPositionTip(r.usPosition, AppointTipSlot::EFFECT, unused,
                                                dwColour);
            tip.AddTextWrap(szText, dwColour, 0, 14);
        }
        // The next step has a block of its own, with a spacer added only when there is a text. The
        // colour goes back to white first, so that the effect's colour does not carry over.
        if (appoint.GetNextStepText(r.usPosition, r.idType, nStars, szText, sizeof szText) != 0) {
            dwColour = kPosTipWhite;
            CPhantlingAppoint::QueryPositionTip(r.usPosition, AppointTipSlot::NEXT, unused,
                                                dwColour);
            tip.AddSpace(1);
            tip.AddTextWrap(szText, dwColour, 0, 14);
        }
    } else {
        std::string text;
        std::uint32_t dwColour = kPosTipWhite;
        // An empty position explains itself by whether it can be reached: the OPEN text if so, the
        // LOCKED text if not.
        if (CPhantlingAppoint::QueryPositionTip(
                nPosition, info.bReachable ? AppointTipSlot::OPEN : AppointTipSlot::LOCKED, text,
                dwColour))
            tip.AddTextWrap(text.c_str(), dwColour, 0, 14);
        // These two texts do not depend on reachability. Each brings its own spacer, so a missing
        // one leaves no empty row.
        for (std::uint32_t nSlot : {AppointTipSlot::MORE1, AppointTipSlot::MORE2})
            if (CPhantlingAppoint::QueryPositionTip(nPosition, nSlot, text, dwColour)) {
                tip.AddSpace(1);
                tip.AddTextWrap(text.c_str(), dwColour, 0, 14);
            }
    }
    ShowOnScreen(tip, pt);
}

// Takes the raw score and passes whole stars on, so 1299 counts as 12. A result of 0 means there
// is no description, and no box is made.
void COrlentDlg::ShowEffectTip(int x, int y, int nPosition, std::uint32_t idType,
                               std::uint32_t dwScore) {
    char szText[kTipTextRoom];
    if (g_objHero.GetPhantlingAppoint().GetEffectDescription(nPosition, idType, dwScore / 100,
                                                             szText, sizeof szText) == 0)
        return;
    CTipWnd tip;
    tip.AddBox(x, y, 0x80000000, kPositionTipWidth, 0, 1);
    tip.AddTextWrap(szText, kPosTipWhite, 0, 14);
    ShowOnScreen(tip, POINT{x, y});
}

// The commands only record what to show and where; nothing is drawn here. The kind says how
// ShowHoverTip reads the argument: a cell source for kind 4, a skill id or 0 for kind 8.
void COrlentDlg::SetTipCommands() {
    SetCommand(UICMD_TIP_SET_KIND4, [this](int nArg) {
        m_bTipShown = true;
        m_nTipKind = 4;
        m_nTipArg = nArg;
    });
    SetCommand(UICMD_TIP_SET_KIND8, [this](int nArg) {
        m_bTipShown = true;
        m_nTipKind = 8;
        m_nTipArg = nArg;
    });
    // Unlike the plain kind 8 command, this one gives way to a tip that is already up, whatever
    // its kind.
    SetCommand(UICMD_TIP_SET_KIND8_IF_NONE, [this](int nArg) {
        if (m_bTipShown)
            return;
        m_bTipShown = true;
        m_nTipKind = 8;
        m_nTipArg = nArg;
    });
    // Only the flag is cleared. Kind, argument and place keep their last values until another
    // command sets them.
    SetCommand(UICMD_HIDE_TIP, [this](int) { m_bTipShown = false; });
    // Both words are signed: a tip may start left of or above the screen.
    SetCommand(UICMD_TIP_SET_POS, [this](int nPacked) {
        // The low word is x and the high word is y. 0xFFF60064 gives x = 0x0064 = 100 and y =
        // 0xFFF6, which as a signed 16-bit value is -10. Going through unsigned keeps the right
        // shift from dragging the sign along.
        const auto word = static_cast<std::uint32_t>(nPacked);
        m_ptTip.x = static_cast<std::int16_t>(word & 0xFFFF);
        m_ptTip.y = static_cast<std::int16_t>(word >> 16);
    });
}

namespace {

// Kind-4 arguments: which window's hovered cell the tip shows.
enum : int {
    // These values arrive as the argument of the kind 4 command, so they must stay equal to what
    // the windows send. Renumbering one here alone would make the tip look in the wrong window.
    TIPARG_EQUIPMENT = 2,
    TIPARG_SHOP_GOODS = 3,
    TIPARG_HERO_BAG = 4,
    TIPARG_HERO_BAG2 = 5,
    TIPARG_ITEM_BAR = 6,
    TIPARG_TRADE_OTHER = 8,
    TIPARG_TRADE_OWN = 9,
    TIPARG_DEPOT = 10,
    TIPARG_OWN_STALL = 17,
    TIPARG_VIEWED_STALL = 18,
    TIPARG_STALL_LIST = 19,
    TIPARG_EQUIP_VIEW = 21,
    TIPARG_MAGIC_BAG = 23,
    TIPARG_REFINE = 24,
    TIPARG_PET_REFINE_HOVER = 27,
    TIPARG_PET_REFINE_BAR = 28,
    TIPARG_ITEM_GIVE = 34,
    TIPARG_COMPOSE_FIRST = 42,
    TIPARG_COMPOSE_SECOND = 43,
    TIPARG_DEPOT2 = 40,
    TIPARG_EMONEY_SHOP = 44,
    TIPARG_GATHER_BAG = 46,
    TIPARG_PHANTLING_BAG = 47,
};

// Null covers three cases: no such window, a hidden one when it must be shown, and a dialog that
// has no CItemWindowPart side, for which the dynamic_cast fails. Callers therefore need a single
// test before they ask for a grid or a hovered item.
const CItemWindowPart* ShownItemWindow(const CDlgGameInterface& ui, unsigned nDialogId,
                                       bool bMustBeShown = true) {
    CMyYvDialog* pDlg = ui.GetWindow(nDialogId);
    if (pDlg == nullptr || (bMustBeShown && !pDlg->IsWindowVisible()))
        return nullptr;
    return dynamic_cast<const CItemWindowPart*>(pDlg);
}

// The slot data of the grid's hovered cell; 0 when the hover index lies
// outside the grid's table.
int HoveredSlotData(const CMyYvGrid& grid) {
    const int nIndex = grid.GetHoverIndex();
    if (nIndex < 0 || nIndex >= GRID_TABLE_SIZE)
        return 0;
    return grid.GetSlotData(nIndex);
}

// The look-preview role's item at the equipment view's hovered place; null
// without one. The view hands out positions 1 to 11 only.
const CItem* PreviewItemAt(const CItemWindowPart& view, bool bFirstSubSlot) {
    // The lower bound matters as much as the upper: 0 or a negative position means no place is
    // hovered and must not reach GetEquipment.
    const int nPos = view.GetHoverPosition();
    const int nSub = bFirstSubSlot ? 0 : view.GetHoverSubSlot();
    if (nPos <= 0 || nPos > _MAX_EQUIPMENT)
        return nullptr;
    return g_objHero.GetDummy(0).GetEquipment(nPos, nSub);
}

// The put-in list holds item ids by place. A list too short for the place and an id of 0 both mean
// that nothing was put in.
const CItem* PutInBagItem(const CItemWindowPart& wnd, std::size_t nWhich) {
    const std::vector<int>& vecPutIn = wnd.ItemGrid().GetPutInItems();
    if (nWhich >= vecPutIn.size() || vecPutIn[nWhich] == 0)
        return nullptr;
    return g_objHero.FindBagItem(static_cast<OBJID>(vecPutIn[nWhich]));
}

} // namespace

// Turns the argument into at most one thing to show: an item, a Phantling or a bare item type.
// Nothing hovered, a hidden window or an unknown argument leaves the object empty. The pointers
// are borrowed from the hero's bags, shop, trade and stalls, so use the result at once and do not
// store it.
COrlentDlg::SHoverTipObject COrlentDlg::FindHoverTipObject(int nArg) const {
    SHoverTipObject obj;
    const CDlgGameInterface& ui = m_dlgGameInterface;
    // For windows whose grid cells follow the bag's order: the hover index itself picks the item.
    const auto bagItemAtHover = [&ui](unsigned nDialogId) -> const CItem* {
        const CItemWindowPart* pWnd = ShownItemWindow(ui, nDialogId);
        return pWnd ? g_objHero.GetItemByIndex(pWnd->ItemGrid().GetHoverIndex()) : nullptr;
    };
    // For windows that report the hovered item's id instead of a cell. An id of 0 means none, so
    // no search is made for it.
    const auto heroItemHovered = [&ui](unsigned nDialogId) -> const CItem* {
        const CItemWindowPart* pWnd = ShownItemWindow(ui, nDialogId);
        if (pWnd == nullptr || pWnd->GetHoverItem() == 0)
            return nullptr;
        return g_objHero.FindItem(pWnd->GetHoverItem());
    };
    switch (nArg) {
    case TIPARG_EQUIPMENT:
        // The equipment window first, then the equipment view, then the qi
        // alchemy window: the first shown one with an item under the mouse
        // wins.
        obj.pItem = heroItemHovered(IDD_CDlgEquipment);
        if (obj.pItem == nullptr)
            if (const CItemWindowPart* pView = ShownItemWindow(ui, IDD_CDlgEquipView))
                obj.pItem = PreviewItemAt(*pView, false);
        if (obj.pItem == nullptr)
            obj.pItem = heroItemHovered(IDD_CDlgQiAlchemy);
        break;
    // The view's position alone: the sub-slot is not asked.
    case TIPARG_EQUIP_VIEW:
        if (const CItemWindowPart* pView = ShownItemWindow(ui, IDD_CDlgEquipView))
            obj.pItem = PreviewItemAt(*pView, true);
        break;
    case TIPARG_SHOP_GOODS:
        if (ui.m_CDlgShopSell.IsWindowVisible()) {
            // The shop mark goes along to the item tip builder. It may be set with no item found,
            // which does no harm, as the mark is read only together with an item.
            obj.pItem = g_objHero.GetShop().GetItem(ui.m_CDlgShopSell.Goods().GetHoverIndex());
            obj.bShopGoods = true;
        }
        break;
    // The trade grids show their lists from an entry on: the hovered cell
    // counts from there. A Phantling entry has its own card.
    case TIPARG_TRADE_OTHER:
    case TIPARG_TRADE_OWN:
        if (ui.m_CDlgTrade.IsWindowVisible()) {
            const CDlgTrade& trade = ui.m_CDlgTrade;
            const bool bOwn = nArg == TIPARG_TRADE_OWN;
            // With a list shown from entry 10 on, the cell with index 3 stands for entry 13.
            const int nEntry = bOwn ? trade.GetOwnStart() + trade.OwnGrid().GetHoverIndex()
                                    : trade.GetOtherStart() + trade.OtherGrid().GetHoverIndex();
            const BoothEntry* pEntry =
                bOwn ? g_objHero.GetMyTradeEntry(nEntry) : g_objHero.GetOtherTradeEntry(nEntry);
            // Only item entries are taken here; a Phantling entry leaves the object empty, so this
            // path draws nothing for it.
            if (pEntry != nullptr && pEntry->kind == BOOTHENTRY_ITEM)
                obj.pItem = pEntry->pItem.get();
        }
        break;
    case TIPARG_HERO_BAG:
        obj.pItem = bagItemAtHover(IDD_CDlgHeroBag);
        break;
    case TIPARG_HERO_BAG2:
        // The same window as the bag above, but the cell index is looked up in the hero's second
        // item list.
        if (const CItemWindowPart* pWnd = ShownItemWindow(ui, IDD_CDlgHeroBag))
            obj.pItem = g_objHero.GetItem2ByIndex(pWnd->ItemGrid().GetHoverIndex());
        break;
    case TIPARG_ITEM_BAR:
        obj.pItem = bagItemAtHover(IDD_CDlgItemBar);
        break;
    case TIPARG_PHANTLING_BAG:
        obj.pItem = bagItemAtHover(IDD_CDlgPhantlingBag);
        break;
    // The first warehouse through its window and the extra bag bar, the
    // second through its own.
    case TIPARG_DEPOT:
    case TIPARG_MAGIC_BAG:
    case TIPARG_DEPOT2:
        // Three windows share two stores. Only the second warehouse reads store 1; the warehouse
        // window and the extra bag bar both read store 0.
        if (const CItemWindowPart* pWnd =
                ShownItemWindow(ui, nArg == TIPARG_DEPOT       ? IDD_CDlgDepot
                                    : nArg == TIPARG_MAGIC_BAG ? IDD_CDlgMagicBag
                                                               : IDD_CDlgDepot2))
            obj.pItem = g_objHero.GetDepotItemByIndex(nArg == TIPARG_DEPOT2 ? 1 : 0,
                                                      pWnd->ItemGrid().GetHoverIndex());
        break;
    case TIPARG_OWN_STALL: {
        unsigned nShown = 0;
        // Stays -1 when neither stall window is up, and the null entry check then ends the case.
        // If both were visible, the ordinary booth would win.
        int nEntry = -1;
        if (ui.m_CDlgBooth.IsWindowVisible()) {
            nShown = IDD_CDlgBooth;
            nEntry = ui.m_CDlgBooth.GetHoverEntry();
        } else if (ui.m_CDlgLongBooth.IsWindowVisible()) {
            nShown = IDD_CDlgLongBooth;
            nEntry = ui.m_CDlgLongBooth.GetHoverEntry();
        }
        const BoothEntry* pEntry = g_objHero.GetBooth().GetEntry(nEntry);
        if (pEntry == nullptr)
            break;
        // The booth holds its goods while they are up.
        if (pEntry->pPhantling) {
            obj.pPhantling = pEntry->pPhantling.get();
            // ShowHoverTip needs to know which stall window was used, because the Phantling card
            // is placed beside that window and not at the mouse.
            obj.nBesideWindow = nShown;
        } else {
            obj.pItem = pEntry->pItem.get();
        }
        break;
    }
    case TIPARG_VIEWED_STALL:
    case TIPARG_STALL_LIST: {
        unsigned nShown = 0;
        int nEntry = -1;
        if (nArg == TIPARG_STALL_LIST) {
            // The stall list is asked for its hovered entry without a visibility test, and no
            // window is noted, since this source never yields a Phantling card.
            nEntry = ui.m_CDlgLongBoothList.GetHoverEntry();
        } else if (ui.m_CDlgBoothBuy.IsWindowVisible()) {
            nShown = IDD_CDlgBoothBuy;
            nEntry = ui.m_CDlgBoothBuy.GetHoverEntry();
        } else if (ui.m_CDlgLongBoothBuy.IsWindowVisible()) {
            nShown = IDD_CDlgLongBoothBuy;
            nEntry = ui.m_CDlgLongBoothBuy.GetHoverEntry();
        }
        // View 0 holds the stall being looked at, view 1 belongs to the stall list. The entry
        // number above must come from the window that matches the view.
        const BoothEntry* pEntry =
            g_objHero.GetBoothView(nArg == TIPARG_VIEWED_STALL ? 0 : 1).GetEntry(nEntry);
        if (pEntry == nullptr)
            break;
        if (pEntry->kind == BOOTHENTRY_ITEM) {
            obj.pItem = pEntry->pItem.get();
        } else if (pEntry->kind == BOOTHENTRY_PHANTLING && nArg == TIPARG_VIEWED_STALL) {
            obj.pPhantling = pEntry->pPhantling.get();
            obj.nBesideWindow = nShown;
        }
        break;
    }
    case TIPARG_ITEM_GIVE:
        obj.pItem = bagItemAtHover(IDD_CDlgItemGive);
        break;
    case TIPARG_REFINE:
        if (const CItemWindowPart* pWnd = ShownItemWindow(ui, IDD_CDlgRefine)) {
            // This grid keeps the bag item's id as its slot data, so a 0, for an empty cell or a
            // hover outside the table, ends the search.
            if (const int id = HoveredSlotData(pWnd->ItemGrid()); id != 0)
                obj.pItem = g_objHero.FindBagItem(static_cast<OBJID>(id));
        }
        break;
    case TIPARG_PET_REFINE_HOVER:
        if (const CItemWindowPart* pWnd = ShownItemWindow(ui, IDD_CDlgPetRefine);
            pWnd && pWnd->GetHoverItem())
            obj.pItem = g_objHero.FindBagItem(pWnd->GetHoverItem());
        break;
    case TIPARG_PET_REFINE_BAR:
        if (ui.m_CDlgPetRefine.IsWindowVisible())
            obj.pItem = g_objHero.GetItemByIndex(ui.m_CDlgPetRefine.GetHoverBagIndex());
        break;
    // The composition's two put-in places show whether or not the window
    // is up: the tip follows the item the player put in.
    case TIPARG_COMPOSE_FIRST:
    case TIPARG_COMPOSE_SECOND:
        // Passing false drops the visibility test, but the window must still exist for its put-in
        // list to be read.
        if (const CItemWindowPart* pWnd = ShownItemWindow(ui, IDD_CDlgWeaponCompose, false))
            obj.pItem = PutInBagItem(*pWnd, nArg == TIPARG_COMPOSE_FIRST ? 0 : 1);
        break;
    case TIPARG_EMONEY_SHOP:
        if (ui.m_CDlgEmoneyShop.IsWindowVisible()) {
            obj.pItem =
                ui.m_CDlgEmoneyShop.GetHoverItem(ui.m_CDlgEmoneyShop.ItemGrid().GetHoverIndex());
            obj.bShopGoods = true;
        }
        break;
    case TIPARG_GATHER_BAG:
        if (const CItemWindowPart* pWnd = ShownItemWindow(ui, IDD_CDlgGatherBag)) {
            // The slot data carries the item type above its last two decimal digits: 72301205 /
            // 100 gives type 723012. There is no item object behind such a cell, so only the type
            // is returned and the type tip is drawn.
            const int nData = HoveredSlotData(pWnd->ItemGrid());
            if (nData > 0)
                obj.idItemType = static_cast<std::uint32_t>(nData / 100);
        }
        break;
    default:
        break;
    }
    return obj;
}

void COrlentDlg::ShowItemTipAt(const CItem* pItem, bool bShopGoods) {
    if (pItem == nullptr)
        return;
    CItemTipBuilder builder;
    // Items of position 7 have a tip layout of their own, which takes no shop mark; the rest share
    // the common one.
    if (GetItemPosition(pItem->GetType()) == 7)
        builder.ShowPosition7ItemTip(pItem, m_ptTip.x, m_ptTip.y);
    else
        builder.ShowItemTip(pItem, bShopGoods, m_ptTip.x, m_ptTip.y);
}

void COrlentDlg::ShowItemTypeTipAt(std::uint32_t idItemType) {
    // ShowHoverTip ends up here with 0 whenever the mouse is over nothing it can show, so this
    // test is what keeps an empty hover from drawing.
    if (idItemType == 0)
        return;
    CItemTipBuilder().ShowItemTypeTip(idItemType, m_ptTip.x, m_ptTip.y, nullptr, nullptr);
}

void COrlentDlg::ShowEquipTypeTipAt(std::uint32_t idItemType, std::uint32_t idItem) {
    CItemTipBuilder().ShowEquipTip(idItemType, g_objHero.FindItem(idItem), m_ptTip.x, m_ptTip.y);
}

namespace {

constexpr DWORD kTipWhite = 0xffffffff;
constexpr std::uint32_t kSkillTipYellow = 0xffff00;
constexpr std::uint32_t kSkillTipWhite = 0xffffff;
constexpr std::uint32_t TEXT_SKILL_IN_USE = 170060;

// The XP skill bar's special button: a short text on the message-box
// picture, stretched to the text, above the button.
void ShowXpBarLine(int x, int y, int nPictureX, int nPictureWidth, std::uint32_t idText) {
    const char* pszText = GameDataSetQuery()->GetStr(idText);
    if (pszText == nullptr || *pszText == '\0')
        return;
    // The picture is drawn before the string so that the text lies on top of it. When the picture
    // or its frame is missing, the text is still shown without a background.
    if (CAni* pAni = GameDataSetQuery()->GetDataAni("ani/Control.Ani", "Main_MsgDlgBG", 1, 30000))
        if (CMyPicture* pFrame = pAni->GetFrame(0)) {
            const CMyRect block{0, 0, 100, 200};
            pFrame->ShowEx(nPictureX, y - 60, &block, nPictureWidth, 14);
        }
    CMyBitmap::ShowString(x, y - 60, kTipWhite, pszText);
}

} // namespace

// The order of the tests is the rule: flag 0 shows its text even in stall mode, while flags 1 and
// 2 are silent there, and flag 1 goes before flag 2.
void COrlentDlg::ShowXpBarTip() {
    const CDlgXpSkillBar& bar = m_dlgGameInterface.m_CDlgXpSkillBar;
    const int x = m_ptTip.x, y = m_ptTip.y;
    // On a 1024 wide screen the shorter text starts at x 974, which is 1024 - 50.
    if (bar.IsSpecialFlag(0)) {
        // Near the right edge the text says it shorter.
        const std::uint32_t idText = x >= CMyBitmap::GetScreenWidth() - 50 ? 10486 : 10355;
        const char* pszText = GameDataSetQuery()->GetStr(idText);
        // The picture's width allows 7 pixels for each byte of the text, so 8 bytes make it 56
        // wide. A missing text counts as 0, and ShowXpBarLine then draws nothing.
        const int nLen = pszText ? static_cast<int>(std::strlen(pszText)) : 0;
        ShowXpBarLine(x, y, x, 7 * nLen, idText);
        return;
    }
    if (bar.IsStallMode())
        return;
    if (bar.IsSpecialFlag(1))
        ShowXpBarLine(x, y, x - 4, 56, 10379);
    else if (bar.IsSpecialFlag(2))
        ShowXpBarLine(x, y, x, 28, 10396);
}

// Finds the skill's record, from it the skill type and its description for that level, and draws
// both name and description. Each missing link ends the call without a tip, as does having neither
// the battle command window nor the skill list shown.
void COrlentDlg::ShowSkillTip(int idSkill) {
    if (!GameWindowShown(IDD_CDlgBattleCmdHero) && !GameWindowShown(IDD_CDlgSkillList))
        return;
    // The skill the battle uses now is taken at its own level; any other from
    // the hero's list.
    const int nWord = CBattleUI::Instance().GetSkillWord();
    // The word packs the skill id and its level as id * 100 + level: 100503 is skill 1005 at level
    // 3. A word of 0 means that no skill is in use, so it must not match.
    const bool bInUse = nWord != 0 && idSkill == nWord / 100;
    const CRoleRecord* pSkill =
        bInUse ? RoleDataQuery()->NeedPair(ROLETABLE_MAGIC_TYPE, nWord / 100, nWord % 100,
                                           "skillmagic", "skill tip")
               : g_objHero.GetMagicSet().Find(idSkill);
    if (pSkill == nullptr)
        return;
    // Type 0: a skill the battle does not cast, which has no tip.
    const std::uint32_t idType = pSkill->U32(MAGICTYPE_TYPE);
    const CRoleRecord* pType =
        idType != 0
            ? RoleDataQuery()->NeedRecord(ROLETABLE_SKILL_TYPE, idType, "magictip", "skill tip")
            : nullptr;
    if (pType == nullptr)
        return;
    const std::string strDesc =
        SkillTypeDescription(*pType, static_cast<int>(pSkill->I32(MAGICTYPE_LEVEL)));
    if (strDesc.empty())
        return;
    const std::string strName = pType->Text(SkillTypeLayout::NAME, SkillTypeLayout::NAME_SIZE);

    // Kept on the screen; the moved place stays for the next frames.
    CMySize font{};
    CMyBitmap::GetFontSize(font);
    const int nScreenW = CMyBitmap::GetScreenWidth();
    const int nScreenH = CMyBitmap::GetScreenHeight();
    // The text is estimated at 28 characters of the font's width, and one line is added for the
    // name. With a 7 by 14 font and 5 lines of description this needs 6 * 16 = 96 pixels, so on a
    // 768 high screen a tip at y 700 moves up to 672.
    const int nLines = CountTextLines(28 * font.cx, strDesc.c_str());
    const int nNeeded = (nLines + 1) * (font.cy + 2);
    // With the same font on a 1024 wide screen, x 900 would reach 1101, so x becomes 1024 - 196 -
    // 5 = 823.
    if (m_ptTip.x + 28 * font.cx + 5 > nScreenW)
        m_ptTip.x = nScreenW - 28 * font.cx - 5;
    if (m_ptTip.y + nNeeded > nScreenH)
        m_ptTip.y = nScreenH - nNeeded;

    // The contents are built by a function of x because the place is fixed when the box is added.
    // Moving the finished tip therefore means filling a second one with the same lines.
    const auto build = [&](CTipWnd& tip, int x) {
        tip.m_nMargin = 10;
        tip.AddBox(x, m_ptTip.y, 0x80000000, 280, 0, 1);
        tip.AddText(strName.c_str(), kSkillTipYellow);
        if (bInUse)
            if (const char* pszInUse = GameDataSetQuery()->GetStr(TEXT_SKILL_IN_USE))
                tip.AddText(pszInUse, kSkillTipWhite);
        tip.AddTextWrap(strDesc.c_str(), kSkillTipWhite);
    };
    CTipWnd tip;
    build(tip, m_ptTip.x);
    int nWidth = 0, nHeight = 0;
    // The real box can be wider than the estimate, as its size is known only after building. At x
    // 823 a box 300 wide ends at 1123; the shift is 1123 - 1024 + 10 = 109, so the second tip
    // starts at 714 and ends 10 pixels before the edge. m_ptTip keeps its value here, so the same
    // correction is worked out on each call.
    if (tip.GetBoxSize(0, nWidth, nHeight) && m_ptTip.x + nWidth > nScreenW) {
        CTipWnd shifted;
        build(shifted, m_ptTip.x - (m_ptTip.x + nWidth - nScreenW + 10));
        shifted.Show();
        return;
    }
    tip.Show();
}

// Draws what the tip commands last recorded. It goes by kind and argument and does not look at
// m_bTipShown itself, so the caller has to decide whether a tip is up. Kinds other than 4 and 8
// draw nothing.
void COrlentDlg::ShowHoverTip() {
    if (m_nTipKind == 8) {
        // Skill ids are never 0 here: that argument is reserved for the XP skill bar.
        if (m_nTipArg != 0)
            ShowSkillTip(m_nTipArg);
        else
            ShowXpBarTip();
        return;
    }
    if (m_nTipKind != 4)
        return;
    if (m_nTipArg == TIPARG_TEXT_LINES) {
        // The two lines are independent: a missing first text leaves the second at its own height,
        // 38 pixels below the tip's place.
        for (auto [idText, dy] : {std::pair<std::uint32_t, int>{10068, 20}, {10069, 38}}) {
            const char* pszText = GameDataSetQuery()->GetStr(idText);
            if (pszText != nullptr && *pszText != '\0')
                CMyBitmap::ShowString(m_ptTip.x, m_ptTip.y + dy, kYellow, pszText);
        }
        return;
    }
    // Looked up afresh on each call, so an item that has since left its cell is no longer shown
    // and no pointer is kept between frames.
    const SHoverTipObject obj = FindHoverTipObject(m_nTipArg);
    if (obj.pPhantling != nullptr) {
        // Beside the stall window, left of it when the right side has no
        // room.
        RECT rc{};
        // The rectangle stays all zero when the stall window cannot be found, and the card is then
        // placed against that.
        if (const CMyYvDialog* pDlg = m_dlgGameInterface.GetWindow(obj.nBesideWindow))
            pDlg->GetWindowRect(rc);
        CPhantlingTip::ShowBeside(obj.pPhantling, rc);
        return;
    }
    if (obj.pItem != nullptr)
        ShowItemTipAt(obj.pItem, obj.bShopGoods);
    else
        ShowItemTypeTipAt(obj.idItemType);
}
