/*
 * Shows the new auction's current lot with a running clock and sends bids on it. Showing the page
 * blanks it and asks the server for the lot; Refresh then fills it from the hero's new-auction
 * record and sets the clock, which Show advances frame by frame. Both bid buttons end in SendBid,
 * which checks the balance in the lot's currency. Clear is the common starting state, so whatever
 * Refresh doesn't fill stays blank.
 */
#include "ui/trade/DlgAuctionCurrent.h"

#include "feature/ChatMsgList.h"
#include "feature/NewAuction.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "network/msg/MsgAuction.h"
#include "role/Hero.h"
#include "time/TimeSource.h"
#include "ui/base/UiBaseShared.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/BoothBusiness.h"
#include "ui/trade/BoothSlots.h"
#include "window/WinMsg.h"

#include <initializer_list>

namespace {

constexpr int AUCTIONCURRENT_ASK_ITEM = 4;
constexpr int AUCTIONCURRENT_BID = 1;
constexpr std::uint32_t AUCTIONCURRENT_TEXT_EMPTY = 205110;
constexpr std::uint32_t AUCTIONCURRENT_TEXT_BELOW_MIN = 205111;
constexpr std::uint32_t AUCTIONCURRENT_TEXT_EMONEY_POOR = 205112;
constexpr std::uint32_t AUCTIONCURRENT_TEXT_DEPOT_POOR = 205113;
constexpr std::uint32_t AUCTIONCURRENT_TEXT_TIME = 205114;
constexpr std::uint32_t AUCTIONCURRENT_TEXT_LABEL[5] = {205124, 205125, 205126, 205127, 205128};

// The tabs must stand in the frame's page order, because MapTabs passes a tab's index to
// ShowPageAt as the page number.
const newauctiontabs::STabRow kAuctionCurrentTabs = {
    {CDlgAuctionCurrent::IDC_TAB_CURRENT, CDlgAuctionCurrent::IDC_TAB_UPCOMING,
     CDlgAuctionCurrent::IDC_TAB_HISTORY, CDlgAuctionCurrent::IDC_TAB_DEPOT},
    CDlgAuctionCurrent::IDC_CLOSE};

} // namespace

void CDlgAuctionCurrent::DoDataExchange() {
    DDX_Control(IDC_TITLE, m_staTitle);
    DDX_Control(IDC_ITEM, m_imgItem);
    DDX_Control(IDC_PICTURE, m_imgPicture);
    // This order pairs with AUCTIONCURRENT_TEXT_LABEL by index, so a label moved here needs its
    // text id moved as well.
    const unsigned labels[5] = {IDC_LABEL_PRICE, IDC_LABEL_BIDDER, IDC_LABEL_MIN, IDC_LABEL_BID,
                                IDC_LABEL_DEPOT};
    for (int i = 0; i < 5; ++i)
        DDX_Control(labels[i], m_staLabel[i]);
    DDX_Control(IDC_PRICE, m_staPrice);
    DDX_Control(IDC_BIDDER, m_staBidder);
    DDX_Control(IDC_TIME, m_staTime);
    DDX_Control(IDC_MIN, m_staMin);
    BindEach(m_imgCurrency, {IDC_CURRENCY_PRICE, IDC_CURRENCY_MIN, IDC_CURRENCY_BID});
    DDX_Control(IDC_EMONEY_PICTURE, m_imgEmoney);
    DDX_Control(IDC_EMONEY, m_staEmoney);
    DDX_Control(IDC_DEPOT, m_staDepot);
    DDX_Control(IDC_BID_EDIT, m_edtBid);
    DDX_Control(IDC_BID, m_btnBid);
    DDX_Control(IDC_BID_MIN, m_btnBidMin);
    m_tabs.Exchange(*this, kAuctionCurrentTabs, IDC_HELP);
}

void CDlgAuctionCurrent::MessageMap() {
    auctiontabs::MapTabs(*this, m_pFrame, kAuctionCurrentTabs, CDlgAuctionFrame::PAGE_CURRENT);
    PushMsgMap(WM_COMMAND, IDC_BID, [this] { OnBid(); });
    PushMsgMap(WM_COMMAND, IDC_BID_MIN, [this] { OnBidMinimum(); });
}

int CDlgAuctionCurrent::OnInitDialog() {
    SetUpOnce();
    AddShown(m_staTitle, m_imgItem, m_imgPicture);
    for (int i = 0; i < 5; ++i) {
        AddCtrl(&m_staLabel[i]);
        m_staLabel[i].SetWindowTextA(CHero::DataSetText(AUCTIONCURRENT_TEXT_LABEL[i]));
    }
    AddShown(m_staPrice, m_staBidder, m_staTime, m_staMin, m_imgCurrency, m_imgEmoney, m_staEmoney,
             m_staDepot, m_edtBid, m_btnBid, m_btnBidMin);
    m_tabs.Add(*this, CDlgAuctionFrame::PAGE_CURRENT);
    m_edtBid.SetMoneyType(true);
    m_edtBid.SetFontColor(0xffffffff);
    // There is nothing to bid on yet; Refresh enables both buttons once it finds a record.
    m_btnBid.EnableWindow(false);
    m_btnBidMin.EnableWindow(false);
    return 1;
}

// Clears first, so that the previous lot doesn't show while the request is under way.
void CDlgAuctionCurrent::OnShown() {
    Clear();
    CMsgNewAuction ask;
    if (ask.Create(AUCTIONCURRENT_ASK_ITEM, 0, 0, 0))
        ask.Send();
}

int CDlgAuctionCurrent::PreTranslateMessage(MSG* pMsg) {
    if (boothslots::IsPasteIntoEdit(pMsg, m_edtBid))
        return 1;
    return CMainWindow<IDD_CDlgAuctionCurrent, IDD_CDlgAuctionFrame>::PreTranslateMessage(pMsg);
}

// Blanks the lot's values, stops the clock and disables bidding, but fills in the hero's own two
// balances, which don't depend on a lot. It does nothing while the page is hidden. The bid field
// is emptied too, so a typed amount doesn't outlast a Refresh.
void CDlgAuctionCurrent::Clear() {
    if (!IsWindowVisible())
        return;
    m_dwClockStart = 0;
    m_nHours = m_nMinutes = m_nSeconds = 0;
    // Step 1 is due 1000 ms after the clock's start, and the start time of 0 above marks a clock
    // that has not had its first frame.
    m_dwClockStep = 1;
    m_bClock = false;
    m_imgItem.ClearPicture();
    m_idItemType = 0;
    m_imgPicture.ClearPicture();
    for (CMyYvImage& img : m_imgCurrency)
        img.ClearPicture();
    m_imgEmoney.SetBackGroundAni(boothslots::CURRENCY_EMONEY);
    for (CYvCtrl* p : std::initializer_list<CYvCtrl*>{&m_staBidder, &m_staPrice, &m_staTime,
                                                      &m_staMin, &m_edtBid})
        p->SetWindowTextA("");
    m_btnBid.EnableWindow(false);
    m_btnBidMin.EnableWindow(false);
    m_staEmoney.SetWindowTextA(
        (":" + GroupedSignedNumber(static_cast<std::int64_t>(g_objHero.GetEmoney()))).c_str());
    m_staDepot.SetWindowTextA(
        GroupedSignedNumber(static_cast<std::int64_t>(g_objHero.GetDepotMoney())).c_str());
}

void CDlgAuctionCurrent::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    Clear();
    const CNewAuction* pAuction = g_objHero.GetNewAuction();
    if (pAuction == nullptr)
        return;
    // Must follow Clear, which has just disabled both buttons.
    m_btnBid.EnableWindow(true);
    m_btnBidMin.EnableWindow(true);
    m_imgItem.SetItemPicture(pAuction->GetLotObject());
    m_idItemType = pAuction->GetLotObject();
    // The lot value is read as the seconds left: 3725 gives 1 hour, 2 minutes and 5 seconds.
    const std::uint32_t dwLeft = pAuction->GetLotValue();
    m_nHours = static_cast<int>(dwLeft / 3600);
    m_nMinutes = static_cast<int>(dwLeft % 3600 / 60);
    m_nSeconds = static_cast<int>(dwLeft % 60);
    ShowTime();
    // Nothing left: zero shows and the clock stays.
    m_bClock = dwLeft != 0;
    const char* pszCurrency =
        pAuction->GetCurrency() == NEWAUCTION_CURRENCY_MONEY    ? boothslots::CURRENCY_MONEY
        : pAuction->GetCurrency() == NEWAUCTION_CURRENCY_EMONEY ? boothslots::CURRENCY_EMONEY
                                                                : nullptr;
    // A currency that is neither of the two leaves the three pictures as Clear left them.
    if (pszCurrency != nullptr)
        for (CMyYvImage& img : m_imgCurrency)
            img.SetBackGroundAni(pszCurrency);
    // An empty name means that no bidder is shown, and the price stays blank with it; the minimum
    // below shows either way.
    if (!pAuction->GetLotName().empty()) {
        m_staBidder.SetWindowTextA(pAuction->GetLotName().c_str());
        m_staPrice.SetWindowTextA(
            GroupedSignedNumber(static_cast<std::int64_t>(pAuction->GetPrice())).c_str());
    }
    m_staMin.SetWindowTextA(
        GroupedSignedNumber(static_cast<std::int64_t>(pAuction->GetMinBid())).c_str());
}

void CDlgAuctionCurrent::ShowTime() {
    uibase::SetFormatted<64>(m_staTime, AUCTIONCURRENT_TEXT_TIME, m_nHours, m_nMinutes, m_nSeconds);
}

// Counts the shown time down by whole seconds. The first frame after a Refresh only takes the
// start time, so the time left begins to run from there.
void CDlgAuctionCurrent::RunClock() {
    if (!m_bClock)
        return;
    const std::uint32_t dwNow = timeGetTime();
    if (m_dwClockStart == 0) {
        m_dwClockStart = dwNow;
        return;
    }
    // One pass for each second due, so a frame that comes 3 seconds late takes off all 3.
    // Measuring from the fixed start keeps frame delays from adding up.
    while (m_bClock && dwNow - m_dwClockStart >= m_dwClockStep * 1000u) {
        // Borrows from minutes and hours: 1:00:00 goes to second 59, then minute 59 and hour 0,
        // which shows 0:59:59.
        if (--m_nSeconds < 0 && (m_nHours > 0 || m_nMinutes > 0)) {
            m_nSeconds = 59;
            if (--m_nMinutes < 0 && m_nHours > 0) {
                m_nMinutes = 59;
                --m_nHours;
            }
        }
        if (m_nSeconds < 0)
            m_nSeconds = 0;
        ShowTime();
        // Stops at zero, after ShowTime has put the zeros on the page.
        if (m_nHours == 0 && m_nMinutes == 0 && m_nSeconds == 0)
            m_bClock = false;
        ++m_dwClockStep;
    }
}

int CDlgAuctionCurrent::Show() {
    if (!IsWindowVisible())
        return 0;
    // The clock runs before the drawing so that this frame already shows the new time; the type
    // tip follows the drawing so that it lies on top.
    RunClock();
    const int r = CMainWindow<IDD_CDlgAuctionCurrent, IDD_CDlgAuctionFrame>::Show();
    const CMyYvImage* pPicture = &m_imgItem;
    m_idTipType = newauctionpages::ShowTypeTip(&pPicture, &m_idItemType, 1);
    return r;
}

// An empty field gets its own line. Without a record the handler leaves the typed text in place;
// past that point the field is emptied whether the bid was sent or refused.
void CDlgAuctionCurrent::OnBid() {
    if (m_edtBid.GetWindowText().empty()) {
        boothbusiness::RedLine(AUCTIONCURRENT_TEXT_EMPTY, CHAT_CHANNEL_SYSTEM);
        return;
    }
    const std::int64_t i64Bid = boothbusiness::ParseTyped(m_edtBid.GetWindowText());
    const CNewAuction* pAuction = g_objHero.GetNewAuction();
    if (pAuction == nullptr)
        return;
    // A negative text is no bid: it reads as below every minimum.
    if (i64Bid < 0 || static_cast<std::uint64_t>(i64Bid) < pAuction->GetMinBid())
        boothbusiness::RedLine(AUCTIONCURRENT_TEXT_BELOW_MIN, CHAT_CHANNEL_SYSTEM);
    else
        SendBid(static_cast<std::uint64_t>(i64Bid));
    m_edtBid.SetWindowTextA("");
}

void CDlgAuctionCurrent::OnBidMinimum() {
    // Takes the amount from the text on the page and not from the record, so the bid is the
    // minimum the player sees. The text carries the thousands marks that Refresh put in, so
    // ParseTyped has to accept them.
    const std::int64_t i64Bid = boothbusiness::ParseTyped(m_staMin.GetWindowText());
    if (g_objHero.GetNewAuction() == nullptr || i64Bid < 0)
        return;
    SendBid(static_cast<std::uint64_t>(i64Bid));
}

// The common end of both bid buttons. The callers check the amount; this reads the record again
// and compares the bid with emoney or with depot money, depending on the lot's currency. A refused
// bid writes a red line and sends nothing.
void CDlgAuctionCurrent::SendBid(std::uint64_t u64Bid) {
    const CNewAuction* pAuction = g_objHero.GetNewAuction();
    if (pAuction == nullptr)
        return;
    if (pAuction->GetCurrency() == NEWAUCTION_CURRENCY_EMONEY && g_objHero.GetEmoney() < u64Bid) {
        boothbusiness::RedLine(AUCTIONCURRENT_TEXT_EMONEY_POOR, CHAT_CHANNEL_SYSTEM);
        return;
    }
    if (pAuction->GetCurrency() == NEWAUCTION_CURRENCY_MONEY &&
        g_objHero.GetDepotMoney() < u64Bid) {
        boothbusiness::RedLine(AUCTIONCURRENT_TEXT_DEPOT_POOR, CHAT_CHANNEL_SYSTEM);
        return;
    }
    CMsgNewAuction msg;
    // The amount travels as its low and then its high 32 bits, so 4294967297 goes out as 1 and 1.
    if (msg.Create(AUCTIONCURRENT_BID, 0, static_cast<std::uint32_t>(u64Bid & 0xffffffffu),
                   static_cast<std::uint32_t>(u64Bid >> 32)))
        msg.Send();
}
