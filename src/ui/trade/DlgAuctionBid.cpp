/*
 * Shows the lot the hero's auction record describes and turns the typed amount into a bid message.
 * Refresh does the slow part: it fills the texts, asks the other-item or other-Phantling store for
 * the lot's object, and chooses what the page offers for that kind of lot. Show then runs each
 * frame and adds what may arrive later or lies over the controls: the Phantling's face, the stack
 * amount and the item tip. The handlers read the auction record anew at each press, so they act on
 * the lot of that moment and not on the one last drawn.
 */
#include "ui/trade/DlgAuctionBid.h"

#include "feature/Auction.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/OtherItem.h"
#include "feature/Phantling.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "network/msg/MsgAuction.h"
#include "role/Hero.h"
#include "time/TimeSource.h"
#include "ui/base/ItemTipBuilder.h"
#include "ui/base/WindowUtils.h"
#include "ui/main/DlgItemTip.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/BoothBusiness.h"
#include "ui/trade/BoothSlots.h"
#include "ui/trade/DlgAuction.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

constexpr int AUCTIONBID_OPT_BID = 9;
// The first of five consecutive text ids: OnInitDialog adds the label's index, so label 0 takes
// 250982 and label 4 takes 250986.
constexpr std::uint32_t AUCTIONBID_TEXT_LABEL_FIRST = 250982;
constexpr std::uint32_t AUCTIONBID_TEXT_BELOW_MIN = 250988;
constexpr std::uint32_t AUCTIONBID_TEXT_DEPOT_POOR = 250989;
constexpr std::uint32_t AUCTIONBID_TEXT_OWN_ITEM = 251316;
constexpr std::uint32_t AUCTIONBID_TEXT_BID_SENT = 251315;
constexpr std::uint32_t AUCTIONBID_TEXT_ITEM_TIP = 251320;
constexpr int AUCTIONBID_PICTURE_OTHER_ITEM = 18;
// The stack amount over the picture: white with a black outline.
constexpr DWORD AUCTIONBID_AMOUNT_COLOUR = 0xffffffff;
constexpr DWORD AUCTIONBID_AMOUNT_OUTLINE = 0xff000000;

// Finds the lot's name for the chat line in OnBid, in the other-item store for an item and in the
// other-Phantling store for the rest. It only looks up what is already there and gives an empty
// name when the store or the entry is missing, so a bid doesn't depend on the lot's details having
// arrived.
std::string AuctionLotName(const CAuction& auction) {
    if (auction.GetLotKind() == AUCTION_KIND_ITEM) {
        const COtherItem* pItems = g_objHero.GetOtherItem();
        const CItem* pItem =
            pItems != nullptr ? pItems->GetItem(auction.GetLotObjectId()) : nullptr;
        // The length is bounded by the array's size, so a name that fills the array without a
        // closing zero is still read within its bounds.
        return pItem != nullptr
                   ? std::string(pItem->m_szName, strnlen(pItem->m_szName, sizeof pItem->m_szName))
                   : "";
    }
    COtherPet* pPets = g_objHero.GetOtherPet();
    const CPhantling* pPet =
        pPets != nullptr ? pPets->FindPhantling(auction.GetLotObjectId()) : nullptr;
    return pPet != nullptr ? pPet->GetShownName() : "";
}

} // namespace

void CDlgAuctionBid::DoDataExchange() {
    DDX_Control(IDC_ITEM, m_imgItem);
    // Label and value ids alternate, so the labels lie two apart: i = 0 binds 3123, i = 1 binds
    // 3125 and i = 4 binds 3131. Renumbering the ids in the header breaks this loop.
    for (int i = 0; i < 5; ++i)
        DDX_Control(IDC_LABEL_PRICE + 2 * static_cast<unsigned>(i), m_staLabel[i]);
    DDX_Control(IDC_PRICE, m_staPrice);
    DDX_Control(IDC_BIDDER, m_staBidder);
    DDX_Control(IDC_MIN, m_staMin);
    DDX_Control(IDC_DEPOT, m_staDepot);
    DDX_Control(IDC_BID_EDIT, m_edtBid);
    DDX_Control(IDC_BID, m_btnBid);
    m_tabs.Exchange(*this, auctiontabs::kRow, auctiontabs::IDC_HELP);
    DDX_Control(IDC_ATTRIBUTES, m_btnAttributes);
    DDX_Control(IDC_RANKING, m_btnRanking);
}

void CDlgAuctionBid::MessageMap() {
    // m_pFrame is bound by reference and read at the press, so SetWindows may run after this. The
    // page's own tab gets no handler.
    auctiontabs::MapTabs(*this, m_pFrame, auctiontabs::kRow, CDlgAuction::PAGE_BID);
    PushMsgMap(WM_COMMAND, IDC_BID, [this] { OnBid(); });
    PushMsgMap(WM_COMMAND, IDC_ITEM, [this] { OnItemClicked(); });
    PushMsgMap(WM_COMMAND, IDC_ATTRIBUTES, [this] { OnAttributes(); });
}

int CDlgAuctionBid::OnInitDialog() {
    SetUpOnce();
    AddCtrl(&m_imgItem);
    for (int i = 0; i < 5; ++i) {
        AddCtrl(&m_staLabel[i]);
        m_staLabel[i].SetWindowTextA(
            CHero::DataSetText(AUCTIONBID_TEXT_LABEL_FIRST + static_cast<std::uint32_t>(i)));
    }
    AddShown(m_staPrice, m_staBidder, m_staMin, m_staDepot, m_edtBid, m_btnBid, m_btnAttributes,
             m_btnRanking);
    m_tabs.Add(*this, CDlgAuction::PAGE_BID);
    m_edtBid.SetMoneyType(true);
    m_edtBid.SetFontColor(0xffffffff);
    // Both buttons serve Phantling lots only, so they start hidden until Refresh finds such a lot.
    m_btnAttributes.ShowWindow(0);
    m_btnRanking.ShowWindow(0);
    return 1;
}

void CDlgAuctionBid::OnShown() {
    Refresh();
}

// A message that IsPasteIntoEdit recognises for the bid field ends here with 1 and doesn't reach
// the base class; everything else takes the usual path.
int CDlgAuctionBid::PreTranslateMessage(MSG* pMsg) {
    if (boothslots::IsPasteIntoEdit(pMsg, m_edtBid))
        return 1;
    return CMainWindow<IDD_CDlgAuctionBid, IDD_CDlgAuction>::PreTranslateMessage(pMsg);
}

// Runs on each showing and whenever the record is to be read again. A missing record and lot id 0
// both mean that there is no lot: picture, tip, values and the two Phantling buttons are then
// cleared, so nothing of the previous lot stays. The bid field is left alone in either case, so a
// half-typed amount survives a refresh.
void CDlgAuctionBid::Refresh() {
    CMyYvDialog::Refresh();
    const CAuction* pAuction = g_objHero.GetAuction();
    if (pAuction == nullptr || pAuction->GetLotId() == 0) {
        m_imgItem.ClearPicture();
        m_imgItem.SetTipShow("");
        for (CMyYvStatic* p : {&m_staPrice, &m_staBidder, &m_staMin, &m_staDepot})
            p->SetWindowTextA("");
        m_btnAttributes.ShowWindow(0);
        m_btnRanking.ShowWindow(0);
        return;
    }
    const std::uint32_t idObject = pAuction->GetLotObjectId();
    const bool bItem = pAuction->GetLotKind() == AUCTION_KIND_ITEM;
    if (bItem) {
        // A fresh copy: the item may have changed since it was last asked.
        if (COtherItem* pItems = g_objHero.GetOtherItem())
            pItems->GetItem(idObject, timeGetTime(), g_objHero.FindBagItem(idObject));
        char sz[16];
        // The picture is named by the object id in decimal. An unsigned 32-bit value has at most
        // ten digits, so 16 characters hold it with its closing zero.
        std::snprintf(sz, sizeof sz, "%u", static_cast<unsigned>(idObject));
        m_imgItem.InitPicture(sz, AUCTIONBID_PICTURE_OTHER_ITEM, 0, -1);
        m_imgItem.SetTipShow(CHero::DataSetText(AUCTIONBID_TEXT_ITEM_TIP));
    } else {
        // The tick is kept before the request because Show compares the stored Phantling's time
        // with it. The picture is cleared below and stays empty until that comparison holds.
        m_dwPhantlingTick = timeGetTime();
        if (COtherPet* pPets = g_objHero.GetOtherPet())
            pPets->GetPhantling(idObject, m_dwPhantlingTick, g_objHero.GetPhantling(idObject));
        m_imgItem.ClearPicture();
        m_imgItem.SetTipShow("");
    }
    // 5 shows and 0 hides, as for the Win32 SW_SHOW and SW_HIDE values.
    m_btnAttributes.ShowWindow(bItem ? 0 : 5);
    m_btnRanking.ShowWindow(bItem ? 0 : 5);
    m_staPrice.SetWindowTextA(GroupedNumber(pAuction->GetPrice()).c_str());
    m_staBidder.SetWindowTextA(pAuction->GetBidder().c_str());
    m_staMin.SetWindowTextA(GroupedNumber(pAuction->GetMinBid()).c_str());
    m_staDepot.SetWindowTextA(GroupedNumber(g_objHero.GetDepotMoney()).c_str());
}

int CDlgAuctionBid::Show() {
    if (!IsWindowVisible())
        return 0;
    // A Phantling on auction shows its face, looked up by id each frame.
    const CAuction* pAuction = g_objHero.GetAuction();
    if (pAuction != nullptr && pAuction->GetLotId() != 0 &&
        pAuction->GetLotKind() != AUCTION_KIND_ITEM) {
        COtherPet* pPets = g_objHero.GetOtherPet();
        const CPhantling* pPet =
            pPets != nullptr ? pPets->FindPhantling(pAuction->GetLotObjectId()) : nullptr;
        // An entry older than the last Refresh is passed over, so the face comes from data at
        // least as new as that request. pPets needs no check of its own here, since pPet can only
        // be set when pPets was.
        if (pPet != nullptr && pPets->GetTime(pAuction->GetLotObjectId()) >= m_dwPhantlingTick) {
            char sz[16];
            std::snprintf(sz, sizeof sz, "%u", static_cast<unsigned>(pPet->GetFace()));
            m_imgItem.SetPicture(sz, 0, false, boothslots::PICTYPE_FACE);
        }
    }
    // The controls are drawn first, so that the amount and the tip of ShowItemExtras come out on
    // top of the picture.
    const int r = CMainWindow<IDD_CDlgAuctionBid, IDD_CDlgAuction>::Show();
    ShowItemExtras();
    return r;
}

void CDlgAuctionBid::ShowItemExtras() {
    // Reset before any early return, so GetTipType gives 0 for every frame that reaches this point
    // and shows no tip.
    m_idTipType = 0;
    const CAuction* pAuction = g_objHero.GetAuction();
    if (pAuction == nullptr || pAuction->GetLotId() == 0 ||
        pAuction->GetLotKind() != AUCTION_KIND_ITEM)
        return;
    const COtherItem* pItems = g_objHero.GetOtherItem();
    const CItem* pItem = pItems != nullptr ? pItems->GetItem(pAuction->GetLotObjectId()) : nullptr;
    if (pItem == nullptr || pItem->m_idType == 0)
        return;
    RECT rc{};
    m_imgItem.GetWindowRect(rc);
    if (pItem->m_ucCount > 1) {
        char sz[16];
        // A negative amount is raised to 0 before the cast; otherwise -1 would print as
        // 4294967295.
        std::snprintf(sz, sizeof sz, "%u", static_cast<unsigned>(std::max(pItem->m_nAmount, 0)));
        CMyBitmap::ShowString(rc.left, rc.top, AUCTIONBID_AMOUNT_COLOUR, sz, nullptr, 0, 0,
                              RENDER_TEXT_SIMPLE, AUCTIONBID_AMOUNT_OUTLINE);
    }
    if (m_imgItem.IsWindowVisible() && m_imgItem.HasPicture() && IsCursorInWindow(&m_imgItem)) {
        CItemTipBuilder tip;
        tip.ShowItemTypeTip(pItem->m_idType, rc.right, rc.bottom, nullptr, nullptr);
        m_idTipType = pItem->m_idType;
    }
}

// The checks run from the amount to the hero's money to the lot's owner, and the first that fails
// writes its red line and ends the bid. The typed text is kept in each case, so the player can
// correct it.
void CDlgAuctionBid::OnBid() {
    CAuction* pAuction = g_objHero.GetAuction();
    if (pAuction == nullptr)
        return;
    const std::int64_t i64Bid = boothbusiness::ParseTyped(m_edtBid.GetWindowText());
    // The cast gives the unsigned type that the minimum and the depot money are compared in. A
    // negative value turns huge here, which is why the next test looks at i64Bid first.
    const std::uint64_t u64Bid = static_cast<std::uint64_t>(i64Bid);
    // A negative text is no bid at all: it reads as below every minimum.
    if (i64Bid < 0 || u64Bid < pAuction->GetMinBid()) {
        boothbusiness::RedLine(AUCTIONBID_TEXT_BELOW_MIN, CHAT_CHANNEL_SYSTEM);
        return;
    }
    if (g_objHero.GetDepotMoney() < u64Bid) {
        boothbusiness::RedLine(AUCTIONBID_TEXT_DEPOT_POOR, CHAT_CHANNEL_SYSTEM);
        return;
    }
    // The hero's own sale carries its lot id, and an equal id means that the hero would bid on the
    // own lot.
    if (pAuction->GetLotId() == pAuction->GetOwnSale().idLot) {
        boothbusiness::RedLine(AUCTIONBID_TEXT_OWN_ITEM, CHAT_CHANNEL_SYSTEM);
        return;
    }
    const std::string name = AuctionLotName(*pAuction);
    g_objChatMsgList.AddMsgF(CHAT_CHANNEL_SYSTEM, CHero::DataSetText(AUCTIONBID_TEXT_BID_SENT),
                             static_cast<unsigned long long>(u64Bid), name.c_str());
    CMsgAuctionOpt msg;
    // The message takes the amount as two 32-bit halves, low before high: 5,000,000,000 goes out
    // as 705032704 and 1.
    if (msg.Create(AUCTIONBID_OPT_BID, pAuction->GetLotId(),
                   static_cast<std::uint32_t>(u64Bid & 0xffffffffu),
                   static_cast<std::uint32_t>(u64Bid >> 32)))
        msg.Send();
}

void CDlgAuctionBid::OnItemClicked() {
    const CAuction* pAuction = g_objHero.GetAuction();
    if (pAuction == nullptr || pAuction->GetLotId() == 0 ||
        pAuction->GetLotKind() != AUCTION_KIND_ITEM || !IsCursorInWindow(&m_imgItem))
        return;
    // While the item popup is visible or still holds an item id, a further click posts nothing.
    if (m_pItemTip != nullptr && (m_pItemTip->IsWindowVisible() || m_pItemTip->GetItemId() != 0))
        return;
    // The pair goes as values through the keyed store: the item and now.
    PostMainDlgCmdPair(UICMD_SHOW_ITEM_LINK, pAuction->GetLotObjectId(), timeGetTime());
}

// The counterpart of OnItemClicked for Phantling lots; an item lot or an empty record ends it
// without a command.
void CDlgAuctionBid::OnAttributes() {
    const CAuction* pAuction = g_objHero.GetAuction();
    if (pAuction == nullptr || pAuction->GetLotId() == 0 ||
        pAuction->GetLotKind() == AUCTION_KIND_ITEM)
        return;
    PostMainDlgCmdPair(UICMD_OBSERVE_PHANTLING, pAuction->GetLotObjectId(), timeGetTime());
}
