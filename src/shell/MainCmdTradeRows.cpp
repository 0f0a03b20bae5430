// The command rows of trading: the NPC shop, the trade between players,
// stalls and booths with their business windows, both auctions, the coat
// trade-in and the exchange.
#include "battle/Battle.h"
#include "feature/BattleGrave.h"
#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "feature/CaptureCage.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/NewAuction.h"
#include "feature/Phantling.h"
#include "feature/PointReset.h"
#include "feature/SynData.h"
#include "feature/Trade.h"
#include "feature/TrainingGround.h"
#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgAuction.h"
#include "network/msg/MsgBoothRent.h"
#include "network/msg/MsgDoubleExp.h"
#include "network/msg/MsgMapItem.h"
#include "network/msg/MsgName.h"
#include "network/msg/MsgPublishBoard.h"
#include "network/msg/MsgTeam.h"
#include "network/msg/MsgTrade.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "roledata/RoleData.h"
#include "shell/MainDlg.h"
#include "shell/SetupIni.h"
#include "shell/ShellShared.h"
#include "shell/ShellTrace.h"
#include "shell/WorldClick.h"
#include "text/CodePage.h"
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/ItemTipBuilder.h"
#include "ui/base/ItemTypes.h"
#include "ui/base/WindowUtils.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/MainWindowIds.h"
#include "world/AutoRun.h"
#include "world/GameMain.h"
#include "world/GamePlayerSet.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace shellshared;

namespace {
constexpr int SOUND_TRADE_REQUEST = 50004;
constexpr std::size_t TRADE_NAME_SHOWN = 16;

// The stall's offers: the second currency flag of each row.
constexpr int BOXROW_PRICE_PLAIN = 0;
constexpr int BOXROW_PRICE_SECOND = 1;

// A price arrives as a signed 32-bit value and goes on as 64 bits.
void SplitPrice(int nPrice, std::uint32_t& dwLow, std::uint32_t& dwHigh) {
    const auto u64 = static_cast<std::uint64_t>(static_cast<std::int64_t>(nPrice));
    dwLow = static_cast<std::uint32_t>(u64);
    dwHigh = static_cast<std::uint32_t>(u64 >> 32);
}

// The four booth business windows the business answer closes.
constexpr unsigned kHeroBoothBusinessDlgs[] = {IDD_CDlgBoothInvest, IDD_CDlgBoothMerge,
                                               IDD_CDlgBoothRent2, IDD_CDlgBoothIncome};

constexpr int DRAG_SOURCE_PHANTLING = 29;
constexpr std::uint32_t PHANTLING_FLAG_NOT_FOR_SALE = 1u << 3;
constexpr std::uint8_t PHANTLING_STATE_BUSY = 10;
constexpr std::uint32_t TEXT_PHANTLING_NOT_FOR_SALE = 251052;
constexpr std::uint32_t TEXT_PHANTLING_BUSY = 250184;
constexpr std::uint32_t TEXT_ITEM_NOT_FOR_SALE = 251440;
constexpr std::uint8_t ITEM_RESTRICT_NO_BOOTH = 4;
constexpr std::uint32_t TEXT_CARD_PHANTLING_ASK = 160385;
constexpr int MSGBOX_STALL_ITEM = 10;
constexpr int MSGBOX_STALL_PHANTLING = 37;
constexpr int MSGBOX_STALL_CARD = 2007;
// The trade window's place beside the bag and the Phantling host.
constexpr int LAYOUT_TRADE = 10;
// The trade window with the battle trade bag beside it.
constexpr int LAYOUT_TRADE_IN_BATTLE = 9;
constexpr std::uint32_t TEXT_TRADE_CLOSED = 10109;
constexpr std::uint32_t TEXT_TRADE_DONE = 250183;
constexpr std::uint32_t TEXT_TRADE_OTHER_LOCKED = 10108;

constexpr int SHOP_MODE_NPC = 1;
// The stall closing: 1 keeps both stall windows, 2 ends the skill bar's
// stall mode first.
constexpr int BOOTH_CLOSE_ALL = 0;
constexpr int BOOTH_CLOSE_STALL_END = 2;

// The new auction's request for one page of today's history.
constexpr int NEWAUCTION_QUERY_HISTORY = 5;
// The NPC the fusion and growth-dice windows are used at.
constexpr std::uint32_t SHOPROW_FUSION_NPC = 928;
// Players in view are roles of this kind.
constexpr int SHOPROW_KIND_PLAYER = 11;
// A dragged item's content kind when it is named by its id.
constexpr int SHOPROW_DRAG_ITEM_ID = 0;

} // namespace

int COrlentDlg::StallSelection() {
    if (GameWindowShown(IDD_CDlgBooth))
        return m_dlgGameInterface.m_CDlgBooth.GetPendingGoods();
    return m_dlgGameInterface.m_CDlgLongBooth.GetPendingGoods();
}

void COrlentDlg::OfferStallItem(int nPrice, int bSecondCurrency) {
    const CItem* pItem = g_objHero.GetItemByIndex(StallSelection());
    if (pItem == nullptr)
        return;
    std::uint32_t dwLow = 0;
    std::uint32_t dwHigh = 0;
    SplitPrice(nPrice, dwLow, dwHigh);
    g_objHero.GetBooth().AddItem(pItem->GetID(), dwLow, dwHigh, 1, bSecondCurrency);
}

// A dropped Phantling is kept by its id.
void COrlentDlg::OfferStallPhantling(int nPrice, int bSecondCurrency) {
    const CPhantling* pPhantling = g_objHero.GetPhantling(static_cast<OBJID>(StallSelection()));
    if (pPhantling == nullptr)
        return;
    std::uint32_t dwLow = 0;
    std::uint32_t dwHigh = 0;
    SplitPrice(nPrice, dwLow, dwHigh);
    g_objHero.GetBooth().AddPhantling(pPhantling->GetID(), dwLow, dwHigh, 1, bSecondCurrency);
}

// The viewed stalls close with the hero's own unless the argument keeps the
// hero's stall windows open.
void COrlentDlg::CloseBoothWindows(int nHow) {
    ShowGameWindow(IDD_CDlgInputLine, false);
    if (nHow == BOOTH_CLOSE_ALL) {
        ShowGameWindow(IDD_CDlgBooth, false);
        ShowGameWindow(IDD_CDlgLongBooth, false);
    }
    m_dlgGameInterface.SetNpcDlgMode(NPCDLG_NONE);
    HideHeroBag();
    if (GameWindowShown(IDD_CDlgBoothBuy) || GameWindowShown(IDD_CDlgLongBoothBuy)) {
        g_objHero.GetBoothView(0).Clear();
        ShowGameWindow(IDD_CDlgBoothBuy, false);
        ShowGameWindow(IDD_CDlgLongBoothBuy, false);
    }
}

// The trade window opens beside the bag and the Phantling host, or in a
// battle beside the Phantling backpack.
void COrlentDlg::OpenTradeWindow() {
    if (!m_bInterfaceCreated)
        return;
    m_dlgGameInterface.CloseNpcWindow();
    m_dlgGameInterface.SetNpcDlgMode(NPCDLG_TRADE);
    ShowGameWindow(IDD_CDlgMagicBag, false);
    ShowGameWindow(IDD_CDlgAfkSettle, false);
    ShowGameWindow(IDD_CDlgTrade, true);
    ShellTrace("show %u CDlgTrade", IDD_CDlgTrade);
    if (InRunningBattle()) {
        ShowGameWindow(IDD_CDlgPhantlingBag, false);
        ShowGameWindow(IDD_CDlgPhantlingBag, true);
    } else {
        // The host comes back on the hero's own Phantlings, the ones a trade
        // can offer, whatever it last looked at.
        CDlgPhantlingHost& host = m_dlgGameInterface.m_CDlgPhantlingHost;
        ShowGameWindow(IDD_CDlgPhantlingHost, false);
        host.SetObserveFlags(false, host.ShowsObservedList(), host.KeepsObserved());
        ShowGameWindow(IDD_CDlgPhantlingHost, true);
        m_dlgHeroBag.ShowDialog(true);
    }
    ApplyWindowLayout(InRunningBattle() ? LAYOUT_TRADE_IN_BATTLE : LAYOUT_TRADE);
    // The host comes up over what is shown; the trade and the window its
    // goods come from are what the player works with now.
    if (InRunningBattle())
        m_dlgGameInterface.m_CDlgPhantlingBag.BringWindowToTop();
    else
        m_dlgGameInterface.m_CDlgHeroBag.BringWindowToTop();
    m_dlgGameInterface.m_CDlgTrade.BringWindowToTop();
}

// The goods the stall window kept from the drop: a bag index, or the id of
// a Phantling dragged from the Phantling list (whose drags carry no index).
void COrlentDlg::CheckStallObject(int nPrice) {
    const int nIndex = StallSelection();
    if (m_dragMgr.GetDragSrcKind() == DRAG_SOURCE_PHANTLING) {
        const CPhantling* pPhantling = g_objHero.GetPhantling(static_cast<OBJID>(nIndex));
        if (pPhantling == nullptr)
            return;
        if ((pPhantling->GetFlags() & PHANTLING_FLAG_NOT_FOR_SALE) != 0) {
            RedHint(TEXT_PHANTLING_NOT_FOR_SALE);
            return;
        }
        if (pPhantling->m_nState == PHANTLING_STATE_BUSY || pPhantling->m_bFollowing != 0) {
            RedHint(TEXT_PHANTLING_BUSY);
            return;
        }
        SMsgBoxParam param;
        param.nParam1 = nPrice;
        if (pPhantling->m_usAppointed == 0) {
            param.nKind = MSGBOX_STALL_PHANTLING;
            m_dlgMsgBox.ShowMsgBox(param);
            return;
        }
        IRoleDataEx* ex = RoleDataExQuery();
        const CRoleRecord* pCard =
            ex ? ex->NeedRecord(ROLETABLE_POSITION_NAME, pPhantling->m_usAppointed, "postname",
                                "stall")
               : nullptr;
        if (pCard == nullptr)
            return;
        const std::string name = pCard->Text(0, POSITION_NAME_SIZE);
        char text[256];
        SafeFormat(text, CHero::DataSetText(TEXT_CARD_PHANTLING_ASK), name.c_str());
        param.nKind = MSGBOX_STALL_CARD;
        param.pszText = text;
        m_dlgMsgBox.ShowMsgBox(param);
        return;
    }
    // An item whose restriction keeps it out of the own booth is refused
    // before the price is asked.
    const CItem* pItem = g_objHero.GetItemByIndex(nIndex);
    if (pItem == nullptr || (pItem->m_ucRestrict & ITEM_RESTRICT_NO_BOOTH) != 0) {
        RedHint(TEXT_ITEM_NOT_FOR_SALE, CHAT_CHANNEL_SYSTEM);
        return;
    }
    SMsgBoxParam param;
    param.nKind = MSGBOX_STALL_ITEM;
    param.nParam1 = nPrice;
    m_dlgMsgBox.ShowMsgBox(param);
}

void COrlentDlg::CheckTradeRange() {
    const OBJID idPartner = g_objHero.GetTradePartnerId();
    if (g_objHero.IsTradeOpen() && idPartner != 0) {
        CPlayer* pPartner = g_objPlayerSet.GetPlayer(idPartner, 0);
        if (pPartner != nullptr && pPartner->GetRoleKind() != SHOPROW_KIND_PLAYER)
            pPartner = nullptr;
        if (!IsPlayerInHeroSight(pPartner)) {
            ShowGameWindow(IDD_CDlgTrade, false);
            CMsgTrade msg;
            if (msg.Create(idPartner, TRADE_CANCEL))
                msg.Send();
        }
    }
    if (GameWindowShown(IDD_CDlgPetFusion) || GameWindowShown(IDD_CDlgPetGrowthDice)) {
        if (!IsRoleInHeroSight(SHOPROW_FUSION_NPC)) {
            ShowGameWindow(IDD_CDlgPetFusion, false);
            ShowGameWindow(IDD_CDlgPetGrowthDice, false);
        }
    }
}

void COrlentDlg::RemoveTradeItem(std::uint32_t idItem) {
    const int id = static_cast<int>(idItem);
    // An item offered in the trade that went: its entry goes, from the last
    // one, and the trade window closes.
    for (int i = g_objHero.GetMyTradeAmount() - 1; i >= 0; --i) {
        const BoothEntry* pEntry = g_objHero.GetMyTradeEntry(i);
        if (pEntry != nullptr && pEntry->kind == BOOTHENTRY_ITEM && pEntry->pItem &&
            pEntry->pItem->GetID() == idItem) {
            g_objHero.DelMyTradeEntry(i);
            ShowGameWindow(IDD_CDlgTrade, false);
            break;
        }
    }
    CMyYvItemGrid& grid = m_dlgGameInterface.m_CDlgHeroBag.ItemGrid();
    grid.RemovePutInItem(id);
    grid.RemoveItemColor(id);
    if (m_dragMgr.IsDragging() && m_dragMgr.GetDragContentKind() == SHOPROW_DRAG_ITEM_ID &&
        m_dragMgr.GetDragId() == id)
        m_dragMgr.EndDrag();
}

void COrlentDlg::SetTradeCommands() {
    CDlgGameInterface& ui = m_dlgGameInterface;
    SetCommand(UICMD_SHOP_BUY,
               [this](int idType) { BuyShopItem(static_cast<std::uint32_t>(idType)); });
    SetCommand(UICMD_SET_SHOP_NPC, [this](int idNpc) {
        if (!m_dragMgr.IsDragging())
            m_bSellMode = true;
        m_idShopNpc = static_cast<std::uint32_t>(idNpc);
    });
    SetCommand(UICMD_CLOSE_BOOTH_WINDOWS, [this](int nHow) {
        // A stall ended elsewhere: the XP bar leaves its booth mode as if
        // its pull-stakes button were pressed. Outside booth mode that
        // press would send the hero's action 118 or landing instead.
        CDlgXpSkillBar& bar = m_dlgGameInterface.m_CDlgXpSkillBar;
        if (nHow == BOOTH_CLOSE_STALL_END && bar.IsStallMode())
            bar.RunXp1Special();
        CloseBoothWindows(nHow);
    });
    SetCommand(UICMD_BOOTH_PUT_DRAGGED, [this](int nPrice) { CheckStallObject(nPrice); });
    SetCommand(UICMD_BOOTH_ADD_ITEM,
               [this](int nPrice) { OfferStallItem(nPrice, BOXROW_PRICE_PLAIN); });
    SetCommand(UICMD_BOOTH_ADD_ITEM_LONG,
               [this](int nPrice) { OfferStallItem(nPrice, BOXROW_PRICE_SECOND); });
    SetCommand(UICMD_BOOTH_ADD_PHANTLING,
               [this](int nPrice) { OfferStallPhantling(nPrice, BOXROW_PRICE_PLAIN); });
    SetCommand(UICMD_BOOTH_ADD_PHANTLING_LONG,
               [this](int nPrice) { OfferStallPhantling(nPrice, BOXROW_PRICE_SECOND); });
    SetCommand(UICMD_CLOSE_VIEWED_BOOTH, [this](int) {
        g_objHero.GetBoothView(0).Clear();
        m_dlgGameInterface.SetNpcDlgMode(NPCDLG_NONE);
        HideHeroBag();
    });
    SetCommand(UICMD_SELL_CONFIRMED, [this](int nBag) {
        // The second list's items are sold from their own window.
        if (nBag != DRAG_CONTENT_BAG) {
            LogMsg("sale confirmed from bag %d: not sold here", nBag);
            return;
        }
        CItem* pItem = g_objHero.GetItemByIndex(m_nSellIndex);
        // The box asked about the dragged item; a drag that ended or moved
        // on meanwhile sells nothing.
        if (pItem == nullptr || !m_dragMgr.IsDragging() || m_dragMgr.GetDragContentKind() != nBag ||
            m_dragMgr.GetDragIndex() != m_nSellIndex)
            return;
        g_objHero.SellItem(pItem->GetID());
    });
    SetCommand(UICMD_BUY_CONFIRMED,
               [](int idType) { g_objHero.BuyItem(static_cast<std::uint32_t>(idType)); });
    SetCommand(UICMD_BOOTH_INCOME_OPEN, [this](int nWhich) {
        if (m_bInterfaceCreated)
            m_dlgGameInterface.m_CDlgBoothIncome.Open(nWhich == 1);
    });
    // The amounts the business boxes asked: deposit more (7) or less (8),
    // withdraw the personal (9) or the legion's (10) income. The box reads
    // a signed number; nothing at or below 0 is asked of the server.
    for (const auto& [nCmd, nAction] : {std::pair{UICMD_BOOTH_RENT_7, 7},
                                        {UICMD_BOOTH_RENT_8, 8},
                                        {UICMD_BOOTH_RENT_9, 9},
                                        {UICMD_BOOTH_RENT_10, 10}})
        SetCommand(nCmd, [nAction = nAction](int nAmount) {
            if (nAmount <= 0) {
                LogMsg("booth business amount %d refused", nAmount);
                return;
            }
            CMsgBoothRent msg;
            if (msg.Create(g_objHero.GetBusinessId(), nAction, 0,
                           static_cast<std::uint64_t>(nAmount)))
                msg.Send();
        });
    SetCommand(UICMD_COAT_EXCHANGE,
               [this, &ui](int) { ui.m_CDlgCoatExchange.SendExchange(m_idCurrentNpc); });
    for (std::uint32_t nCmd : {UICMD_TRADE_MONEY_CHANGED_A, UICMD_TRADE_MONEY_CHANGED_B})
        SetCommand(nCmd, [this](int) {
            m_dlgGameInterface.m_CDlgTrade.RefreshPartnerMoney();
            m_dlgGameInterface.m_CDlgTrade.RefreshPartnerSecondCurrency();
        });
    SetCommand(UICMD_TRADE_OPEN, [this](int) { OpenTradeWindow(); });
    SetCommand(UICMD_TRADE_CLOSED_BY_OTHER, [this](int) {
        ShowGameWindow(IDD_CDlgTrade, false);
        ShowGameWindow(IDD_CDlgPhantlingBag, false);
        RedHint(TEXT_TRADE_DONE);
        ShellTrace("trade text: %s",
                   plat::text::ToUtf8(CHero::DataSetText(TEXT_TRADE_DONE)).c_str());
    });
    // A cancelled trade: the argument says the trade was running when it
    // ended (the hero closes it before posting). What it gave back shows in
    // the bag and the Phantling backpack.
    SetCommand(UICMD_TRADE_CLOSED, [this](int nWasTrading) {
        if (nWasTrading != 0 || g_objHero.GetTrade().IsOpen())
            RedHint(TEXT_TRADE_CLOSED);
        DropOnTarget(DROP_END_DRAG);
        ShowGameWindow(IDD_CDlgTrade, false);
        m_dlgGameInterface.m_CDlgHeroBag.Refresh();
        ShowGameWindow(IDD_CDlgPhantlingBag, false);
        m_dlgGameInterface.m_CDlgPhantlingBag.Refresh();
    });
    SetCommand(UICMD_TRADE_OTHER_CONFIRMED, [this](int) {
        CDlgTrade& trade = m_dlgGameInterface.m_CDlgTrade;
        trade.RefreshPartnerMoney();
        trade.RefreshPartnerSecondCurrency();
        trade.ShowPartnerAmountsChanged();
    });
    SetCommand(UICMD_TRADE_OTHER_ITEMS,
               [this](int) { m_dlgGameInterface.m_CDlgTrade.RefreshOtherItems(); });
    SetCommand(UICMD_TRADE_MY_ITEMS,
               [this](int) { m_dlgGameInterface.m_CDlgTrade.RefreshMyItems(); });
    SetCommand(UICMD_TRADE_OTHER_LOCKED, [this](int) {
        RedHint(TEXT_TRADE_OTHER_LOCKED);
        m_dlgGameInterface.m_CDlgTrade.OnPartnerAgreed();
    });
    SetCommand(UICMD_TRADE_REQUEST, [this](int) {
        IMsgBoxHost* host = MsgBoxHost();
        if (host->IsTradeWindowVisible())
            return;
        std::string name = g_objHero.GetTradeRequesterName();
        if (name.size() > TRADE_NAME_SHOWN)
            name.resize(DbcsFitLength(name.c_str(), name.size(), TRADE_NAME_SHOWN));
        host->PlayEffectSound(SOUND_TRADE_REQUEST);
        SMsgBoxParam param;
        param.nKind = 0;
        param.pszText = name.c_str();
        m_dlgMsgBox.ShowMsgBox(param);
    });
    SetCommand(UICMD_BOOTH_VIEW_CHANGED, [&ui](int nBooth) {
        const auto id = static_cast<std::uint32_t>(nBooth);
        if (id == 0)
            return;
        // The viewed stall's changes name it by its number (or by its id
        // before the server gave one).
        const CBoothView& viewed = g_objHero.GetBoothView(0);
        if (id == viewed.GetId() || id == viewed.GetKey())
            RefreshWindows(ui, {IDD_CDlgBoothBuy});
        // The long-term booths are known by their numbers.
        if (id == g_objHero.GetBoothView(0).GetKey())
            RefreshWindowIfShown(ui, IDD_CDlgLongBoothBuy);
        if (id == g_objHero.GetBoothView(1).GetKey())
            ui.m_CDlgLongBoothList.Refresh();
    });
    // The booth's changes name it by its number.
    SetCommand(UICMD_OWN_BOOTH_CHANGED, [&ui](int nBooth) {
        const auto nNumber = static_cast<std::uint32_t>(nBooth);
        if (nNumber == g_objHero.GetBooth().GetKey()) {
            RefreshWindowIfShown(ui, IDD_CDlgBooth);
            RefreshWindowIfShown(ui, IDD_CDlgLongBooth);
        }
        if (nNumber != 0 && nNumber == g_objHero.GetBoothView(1).GetKey())
            ui.m_CDlgLongBoothList.Refresh();
    });
    SetCommand(UICMD_BOOTH_CLOSED, [this](int) {
        ShowGameWindow(IDD_CDlgBooth, false);
        ShowGameWindow(IDD_CDlgLongBooth, false);
        PostMainDlgCmd(UICMD_CLOSE_BOOTH_WINDOWS, BOOTH_CLOSE_STALL_END);
    });
    // A new business record closes the windows that showed the old one and
    // puts the summary in their place.
    SetCommand(UICMD_BOOTH_BUSINESS_INFO, [this, &ui](int) {
        bool bAnyShown = false;
        for (unsigned nId : kHeroBoothBusinessDlgs)
            if (CMyYvDialog* pDlg = ui.GetWindow(nId); pDlg != nullptr && pDlg->IsWindowVisible()) {
                bAnyShown = true;
                pDlg->ShowDialog(0);
            }
        if (bAnyShown) {
            ShowGameWindow(IDD_CDlgBoothMergeAsk, true);
            ui.m_CDlgBoothMergeAsk.BringWindowToTop();
        }
        ui.m_CDlgBoothMergeAsk.Refresh();
        RefreshWindowIfShown(ui, IDD_CDlgLongBooth);
        RefreshWindowIfShown(ui, IDD_CDlgLongBoothBuy);
    });
    SetCommand(UICMD_BOOTH_INCOME_REFRESH,
               [&ui](int) { RefreshWindows(ui, {IDD_CDlgBoothIncome}); });
    SetCommand(UICMD_BOOTH_STALL_END,
               [](int) { PostMainDlgCmd(UICMD_CLOSE_BOOTH_WINDOWS, BOOTH_CLOSE_STALL_END); });
    SetCommand(UICMD_SHOP_OPEN, [this](int idShop) {
        if (!m_bInterfaceCreated)
            return;
        ShowGameWindow(IDD_CDlgShopSell, false);
        m_dlgGameInterface.OpenShop(SHOP_MODE_NPC, idShop);
    });
    SetCommand(UICMD_COAT_EXCHANGE_OPEN, [this](int) {
        ShowGameWindow(IDD_CDlgCoatExchange, true);
        m_dlgHeroBag.ShowDialog(true);
    });
    SetCommand(UICMD_BOOTH_SETTLE_LOAD,
               [this](int) { m_dlgGameInterface.m_CDlgBoothSettle.LoadRecords(); });
    SetCommand(UICMD_AUCTION_CHANGED, [this](int) {
        m_dlgGameInterface.m_CDlgAuctionBid.Refresh();
        m_dlgGameInterface.m_CDlgAuctionQueue.Refresh();
        m_dlgGameInterface.m_CDlgAuctionList.SendQuery();
    });
    // The function bar's auction tab, then the auction window on its
    // bidding page.
    SetCommand(UICMD_AUCTION_OPEN, [this](int) {
        m_dlgGameInterface.m_CDlgFuncMenu.ShowAuctionTab();
        m_dlgGameInterface.m_CDlgAuction.ShowPageAt(CDlgAuction::PAGE_BID);
    });
    SetCommand(UICMD_VIEWED_BOOTH_CLOSE, [this](int) {
        ShowGameWindow(IDD_CDlgBoothBuy, false);
        ShowGameWindow(IDD_CDlgLongBoothBuy, false);
    });
    // The stall's opening answer (1) opens the hero's stall window.
    SetCommand(UICMD_BOOTH_BUTTONS_STALL, [this](int nOwn) {
        m_dlgGameInterface.SetBoothButtonState(0, nOwn != 0);
        if (m_bInterfaceCreated)
            m_dlgGameInterface.OpenBooth(nOwn != 0 ? 1 : 0);
    });
    // The long-term booth's opening answer (1) and a click on another's
    // long-term booth stand (0) open its window.
    SetCommand(UICMD_BOOTH_BUTTONS_RENTED, [this](int nOwn) {
        m_dlgGameInterface.SetBoothButtonState(1, nOwn != 0);
        if (m_bInterfaceCreated)
            m_dlgGameInterface.OpenLongBooth(nOwn != 0 ? 1 : 0);
    });
    SetCommand(UICMD_TRADE_RANGE_CHECK, [this](int) { CheckTradeRange(); });
    SetCommand(UICMD_EXCHANGE_PUT_ITEM, [this](int idItem) {
        m_dlgGameInterface.m_CDlgExchangeAsk.PutInItem(static_cast<std::uint32_t>(idItem));
    });
    SetCommand(UICMD_TRADE_ITEM_REMOVED,
               [this](int idItem) { RemoveTradeItem(static_cast<std::uint32_t>(idItem)); });
    SetCommand(UICMD_AUCTION_COUNTDOWN, [&ui](int) {
        ui.m_CDlgAuctionCountdown.ShowDialog(5);
        ui.m_CDlgAuctionCountdown.StartCry();
    });
    SetCommand(UICMD_AUCTION_COUNTDOWN_30, [&ui](int) {
        ui.m_CDlgAuctionCountdown.ShowDialog(5);
        ui.m_CDlgAuctionCountdown.StartCountdown(CDlgAuctionCountdown::COUNTDOWN_SECONDS);
    });
    // The auction item ended: the page empties, the countdown goes and the
    // history page the player is on is asked for again.
    SetCommand(UICMD_AUCTION_BID_CLOSE, [&ui](int) {
        if (ui.m_CDlgAuctionCurrent.IsWindowVisible())
            ui.m_CDlgAuctionCurrent.Clear();
        if (ui.m_CDlgAuctionCountdown.IsWindowVisible()) {
            ui.m_CDlgAuctionCountdown.Reset();
            ui.m_CDlgAuctionCountdown.ShowDialog(0);
        }
        CMsgNewAuction msg;
        if (msg.Create(NEWAUCTION_QUERY_HISTORY, ui.m_CDlgAuctionHistory.GetPageIndex(), 0, 0))
            msg.Send();
    });
    SetCommand(UICMD_AUCTION_LISTING_CHANGED, [&ui](int) {
        const CNewAuction* pAuction = g_objHero.GetNewAuction();
        if (pAuction == nullptr || pAuction->GetLotObject() == 0)
            ui.m_CDlgAuctionCurrent.Clear();
        else
            ui.m_CDlgAuctionCurrent.Refresh();
    });
}
