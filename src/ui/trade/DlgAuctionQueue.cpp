/*
 * Shows the hero's own auction lot and sends the requests to query it, withdraw it or move it up
 * the queue. OnShown draws what the auction record already holds and then sends the query. A
 * button click only puts a question through Ask; the request itself leaves from OnMsgBoxAnswer,
 * chosen by the box kind. The page keeps no copy of the lot: the steps read GetOwnSale afresh,
 * where an idLot of 0 means nothing is queued.
 */
#include "ui/trade/DlgAuctionQueue.h"

#include "feature/Auction.h"
#include "feature/ChatMsgList.h"
#include "feature/OtherItem.h"
#include "feature/Phantling.h"
#include "network/msg/MsgAuction.h"
#include "role/Hero.h"
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/BoothBusiness.h"
#include "ui/trade/BoothSlots.h"
#include "ui/trade/DlgAuction.h"
#include "window/WinMsg.h"

#include <cinttypes>
#include <cstdio>
#include <initializer_list>

namespace {

constexpr int AUCTIONQUEUE_OPT_QUERY = 2;
constexpr int AUCTIONQUEUE_OPT_WITHDRAW = 6;
constexpr int AUCTIONQUEUE_OPT_URGENT_5 = 7;
constexpr int AUCTIONQUEUE_OPT_URGENT_15 = 8;
constexpr std::uint64_t AUCTIONQUEUE_EMONEY_5 = 5;
constexpr std::uint64_t AUCTIONQUEUE_EMONEY_15 = 15;
constexpr std::uint32_t AUCTIONQUEUE_TEXT_PRICE = 251150;
constexpr std::uint32_t AUCTIONQUEUE_TEXT_QUEUE = 251151;
constexpr std::uint32_t AUCTIONQUEUE_TEXT_NO_PLACE = 251079;
constexpr std::uint32_t AUCTIONQUEUE_TEXT_WITHDRAW = 250992;
constexpr std::uint32_t AUCTIONQUEUE_TEXT_EMONEY_POOR = 250993;
constexpr std::uint32_t AUCTIONQUEUE_TEXT_URGENT_5 = 250994;
constexpr std::uint32_t AUCTIONQUEUE_TEXT_URGENT_15 = 250995;
constexpr std::uint32_t AUCTIONQUEUE_TIP_5 = 251070;
constexpr std::uint32_t AUCTIONQUEUE_TIP_15 = 251071;
constexpr int AUCTIONQUEUE_PICTURE_OTHER_ITEM = 18;

// The lot id is read at the moment of sending, not when the question was asked. Without an auction
// record, or when Create fails, nothing is sent and the result is false.
bool AuctionQueueSend(int nAction) {
    const CAuction* pAuction = g_objHero.GetAuction();
    CMsgAuctionOpt msg;
    return pAuction != nullptr && msg.Create(nAction, pAuction->GetOwnSale().idLot, 0, 0) &&
           msg.Send();
}

} // namespace

void CDlgAuctionQueue::DoDataExchange() {
    DDX_Control(IDC_ITEM, m_imgItem);
    DDX_Control(IDC_LABEL_PRICE, m_staLabelPrice);
    DDX_Control(IDC_PRICE, m_staPrice);
    DDX_Control(IDC_LABEL_QUEUE, m_staLabelQueue);
    DDX_Control(IDC_QUEUE, m_staQueue);
    DDX_Control(IDC_CANCEL, m_btnCancel);
    DDX_Control(IDC_URGENT_5, m_btnUrgent5);
    DDX_Control(IDC_URGENT_15, m_btnUrgent15);
    m_tabs.Exchange(*this, auctiontabs::kRow, auctiontabs::IDC_HELP);
}

void CDlgAuctionQueue::MessageMap() {
    auctiontabs::MapTabs(*this, m_pFrame, auctiontabs::kRow, CDlgAuction::PAGE_QUEUE);
    PushMsgMap(WM_COMMAND, IDC_CANCEL, [this] { OnCancel(); });
    PushMsgMap(WM_COMMAND, IDC_URGENT_5, [this] { OnUrgent(false); });
    PushMsgMap(WM_COMMAND, IDC_URGENT_15, [this] { OnUrgent(true); });
}

int CDlgAuctionQueue::OnInitDialog() {
    SetUpOnce();
    AddShown(m_imgItem, m_staLabelPrice, m_staPrice, m_staLabelQueue, m_staQueue, m_btnCancel,
             m_btnUrgent5, m_btnUrgent15);
    m_tabs.Add(*this, CDlgAuction::PAGE_QUEUE);
    m_staLabelPrice.SetWindowTextA(CHero::DataSetText(AUCTIONQUEUE_TEXT_PRICE));
    m_staLabelQueue.SetWindowTextA(CHero::DataSetText(AUCTIONQUEUE_TEXT_QUEUE));
    m_btnUrgent5.SetTipShow(CHero::DataSetText(AUCTIONQUEUE_TIP_5));
    m_btnUrgent15.SetTipShow(CHero::DataSetText(AUCTIONQUEUE_TIP_15));
    return 1;
}

void CDlgAuctionQueue::OnShown() {
    Refresh();
    // The query does not depend on a queued lot: when the record holds none, it goes out with a
    // lot id of 0.
    AuctionQueueSend(AUCTIONQUEUE_OPT_QUERY);
}

void CDlgAuctionQueue::Refresh() {
    CMyYvDialog::Refresh();
    // A hidden page skips the redraw and loses nothing by it, since OnShown calls Refresh again.
    if (!IsWindowVisible())
        return;
    const CAuction* pAuction = g_objHero.GetAuction();
    const bool bQueued = pAuction != nullptr && pAuction->GetOwnSale().idLot != 0;
    // The buttons follow the same idLot test that OnCancel and OnUrgent repeat before they ask.
    for (CMyYvButton* p : {&m_btnCancel, &m_btnUrgent5, &m_btnUrgent15})
        p->EnableWindow(bQueued);
    if (!bQueued) {
        m_imgItem.ClearPicture();
        m_staPrice.SetWindowTextA("");
        m_staQueue.SetWindowTextA("");
        return;
    }
    const SAuctionOwnSale& sale = pAuction->GetOwnSale();
    if (sale.dwKind == AUCTION_KIND_ITEM) {
        char sz[16];
        std::snprintf(sz, sizeof sz, "%u", static_cast<unsigned>(sale.idObject));
        m_imgItem.InitPicture(sz, AUCTIONQUEUE_PICTURE_OTHER_ITEM, 0, -1);
    } else {
        m_dwPhantlingTick = timeGetTime();
        // The face is not set here but in Show. Clearing first takes away the picture of an
        // earlier item, which would otherwise stay for as long as the Phantling cannot be found.
        m_imgItem.ClearPicture();
    }
    char sz[32];
    // The largest 64-bit price has 20 digits, so it fits the 32 characters with its terminator.
    std::snprintf(sz, sizeof sz, "%" PRIu64, static_cast<std::uint64_t>(sale.u64Price));
    m_staPrice.SetWindowTextA(sz);
    // A place of 0 means the lot has no place in the queue yet to print, so a text stands there
    // instead of the number.
    if (sale.dwQueue != 0) {
        std::snprintf(sz, sizeof sz, "%u", static_cast<unsigned>(sale.dwQueue));
        m_staQueue.SetWindowTextA(sz);
    } else {
        m_staQueue.SetWindowTextA(CHero::DataSetText(AUCTIONQUEUE_TEXT_NO_PLACE));
    }
}

int CDlgAuctionQueue::Show() {
    if (!IsWindowVisible())
        return 0;
    // The queued Phantling shows its face, looked up by id each frame.
    const CAuction* pAuction = g_objHero.GetAuction();
    if (pAuction != nullptr && pAuction->GetOwnSale().idLot != 0 &&
        pAuction->GetOwnSale().dwKind != AUCTION_KIND_ITEM) {
        const std::uint32_t id = pAuction->GetOwnSale().idObject;
        COtherPet* pPets = g_objHero.GetOtherPet();
        const CPhantling* pPet = g_objHero.GetPhantling(id);
        // The hero's own Phantlings come first, and the COtherPet store is searched only when they
        // do not have the id. If neither has it, the picture stays as it is and the next frame
        // tries again.
        if (pPet == nullptr && pPets != nullptr)
            pPet = pPets->FindPhantling(id);
        if (pPet != nullptr) {
            char sz[16];
            std::snprintf(sz, sizeof sz, "%u", static_cast<unsigned>(pPet->GetFace()));
            m_imgItem.SetPicture(sz, 0, false, boothslots::PICTYPE_FACE);
        }
    }
    return CMainWindow<IDD_CDlgAuctionQueue, IDD_CDlgAuction>::Show();
}

// The kind given here is the one OnMsgBoxAnswer switches on, so the kind and the text must belong
// to the same question.
void CDlgAuctionQueue::Ask(int nKind, std::uint32_t idText) {
    SMsgBoxParam param;
    param.nKind = nKind;
    param.pszText = CHero::DataSetText(idText);
    ShowMainMsgBox(param);
}

void CDlgAuctionQueue::OnCancel() {
    const CAuction* pAuction = g_objHero.GetAuction();
    if (pAuction == nullptr || pAuction->GetOwnSale().idLot == 0)
        return;
    Ask(MSGBOX_WITHDRAW, AUCTIONQUEUE_TEXT_WITHDRAW);
}

void CDlgAuctionQueue::OnUrgent(bool bFifteen) {
    const CAuction* pAuction = g_objHero.GetAuction();
    if (pAuction == nullptr || pAuction->GetOwnSale().idLot == 0)
        return;
    // A balance equal to the cost is enough: with 15 emoney both moves can be asked for, with 14
    // only the one for 5. Nothing is taken off the balance here.
    if (g_objHero.GetEmoney() < (bFifteen ? AUCTIONQUEUE_EMONEY_15 : AUCTIONQUEUE_EMONEY_5)) {
        boothbusiness::RedLine(AUCTIONQUEUE_TEXT_EMONEY_POOR, CHAT_CHANNEL_SYSTEM);
        return;
    }
    Ask(bFifteen ? MSGBOX_URGENT_15 : MSGBOX_URGENT_5,
        bFifteen ? AUCTIONQUEUE_TEXT_URGENT_15 : AUCTIONQUEUE_TEXT_URGENT_5);
}

// The base class gets the answer first, also when it is a refusal. The three kinds must stay
// distinct, as nKind alone decides which request is sent; a kind that is not this page's falls to
// the default and sends nothing.
void CDlgAuctionQueue::OnMsgBoxAnswer(int nKind, bool bOk, int nParam) {
    CMainWindow<IDD_CDlgAuctionQueue, IDD_CDlgAuction>::OnMsgBoxAnswer(nKind, bOk, nParam);
    if (!bOk)
        return;
    switch (nKind) {
    case MSGBOX_WITHDRAW:
        AuctionQueueSend(AUCTIONQUEUE_OPT_WITHDRAW);
        break;
    case MSGBOX_URGENT_5:
        AuctionQueueSend(AUCTIONQUEUE_OPT_URGENT_5);
        break;
    case MSGBOX_URGENT_15:
        AuctionQueueSend(AUCTIONQUEUE_OPT_URGENT_15);
        break;
    default:
        break;
    }
}
