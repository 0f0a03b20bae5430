/*
 * Shows one server page of finished items at a time. OnShown goes back to page 0 and asks for it;
 * OnPrev and OnNext move m_nPage and ask again, without touching the rows. Refresh then redraws
 * from the hero's new-auction record and stores the total that OnNext checks against. The record
 * holds just the entries of the page received, so rows are read from index 0 whatever the page.
 */
#include "ui/trade/DlgAuctionHistory.h"

#include "feature/NewAuction.h"
#include "foundation/GlobalFunc.h"
#include "network/msg/MsgAuction.h"
#include "role/Hero.h"
#include "ui/base/PageText.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/BoothSlots.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <string>

namespace {

constexpr int AUCTIONHISTORY_ASK_PAGE = 5;

const newauctionpages::SPagedFrameIds kAuctionHistoryFrame = {
    CDlgAuctionHistory::IDC_TITLE,
    {CDlgAuctionHistory::HEADINGS[0], CDlgAuctionHistory::HEADINGS[1],
     CDlgAuctionHistory::HEADINGS[2], CDlgAuctionHistory::HEADINGS[3]},
    CDlgAuctionHistory::IDC_PAGE,
    CDlgAuctionHistory::IDC_PREV,
    CDlgAuctionHistory::IDC_NEXT,
    CDlgAuctionHistory::IDC_HELP,
    {{CDlgAuctionHistory::IDC_TAB_CURRENT, CDlgAuctionHistory::IDC_TAB_UPCOMING,
      CDlgAuctionHistory::IDC_TAB_HISTORY, CDlgAuctionHistory::IDC_TAB_DEPOT},
     CDlgAuctionHistory::IDC_CLOSE}};

} // namespace

void CDlgAuctionHistory::DoDataExchange() {
    for (int i = 0; i < ROWS; ++i) {
        DDX_Control(ROW_TIME[i], m_staTime[i]);
        DDX_Control(ROW_PICTURE[i], m_imgPicture[i]);
        DDX_Control(ROW_NAME[i], m_staName[i]);
        DDX_Control(ROW_MONEY[i], m_imgMoney[i]);
        DDX_Control(ROW_PRICE[i], m_staPrice[i]);
        DDX_Control(ROW_WINNER[i], m_staWinner[i]);
    }
    m_frame.Exchange(*this, kAuctionHistoryFrame);
}

void CDlgAuctionHistory::MessageMap() {
    m_frame.Map(
        *this, m_pFrame, kAuctionHistoryFrame, CDlgAuctionFrame::PAGE_HISTORY, [this] { OnPrev(); },
        [this] { OnNext(); });
}

int CDlgAuctionHistory::OnInitDialog() {
    SetUpOnce();
    for (int i = 0; i < ROWS; ++i) {
        AddShown(m_staTime[i], m_imgPicture[i], m_staName[i], m_imgMoney[i], m_staPrice[i],
                 m_staWinner[i]);
    }
    m_frame.Add(*this, CDlgAuctionFrame::PAGE_HISTORY);
    return 1;
}

void CDlgAuctionHistory::OnShown() {
    m_nPage = 0;
    EmptyRows();
    m_frame.staPage.SetWindowTextA("0/0");
    AskPage();
}

void CDlgAuctionHistory::AskPage() const {
    CMsgNewAuction ask;
    // The page travels in one byte; OnNext stops at 255, so the mask cuts nothing off.
    if (ask.Create(AUCTIONHISTORY_ASK_PAGE, static_cast<std::uint32_t>(m_nPage & 0xff), 0, 0))
        ask.Send();
}

void CDlgAuctionHistory::OnPrev() {
    if (m_nPage > 0) {
        --m_nPage;
        AskPage();
    }
}

void CDlgAuctionHistory::OnNext() {
    // The page byte cannot name a page past 255.
    if (m_nPage < (m_nTotal - 1) / ROWS && m_nPage < 0xff) {
        ++m_nPage;
        AskPage();
    }
}

void CDlgAuctionHistory::EmptyRows() {
    for (int i = 0; i < ROWS; ++i) {
        ClearRowItem(i);
        for (CMyYvStatic* p : {&m_staTime[i], &m_staPrice[i], &m_staWinner[i]})
            p->SetWindowTextA("");
        // A currency picture is set only for a known flag, so the old one must go here or it would
        // stay on a reused row.
        m_imgMoney[i].SetBackGroundAni("");
    }
}

void CDlgAuctionHistory::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    EmptyRows();
    m_frame.staPage.SetWindowTextA("");
    const CNewAuction* pAuction = g_objHero.GetNewAuction();
    // A missing record counts as a total of 0, so the return below also guards the uses of
    // pAuction after it.
    m_nTotal = pAuction != nullptr ? pAuction->GetHistoryTotal() : 0;
    if (m_nTotal <= 0) {
        m_frame.staPage.SetWindowTextA("0/0");
        return;
    }
    // Only the entries that came can be shown, however many the total
    // promises for this page.
    const int nRows = std::min({m_nTotal - m_nPage * ROWS, ROWS, pAuction->GetHistoryAmount()});
    // With 12 items, page 2 has 12 - 10 = 2 rows. If the total has dropped below the page's start
    // the count is negative and the loop draws nothing.
    for (int i = 0; i < nRows; ++i) {
        const std::uint32_t idType = pAuction->GetHistoryId(i);
        m_staTime[i].SetWindowTextA(pAuction->GetHistoryTime(i));
        m_imgPicture[i].SetItemPicture(idType);
        m_idRowType[i] = idType;
        std::string name;
        // A type without a role data record keeps its time and picture but shows no name, price or
        // winner; the rows after it are still filled.
        if (!newauctionpages::ItemName(idType, name))
            continue;
        m_staName[i].SetWindowTextA(name.c_str());
        const std::uint8_t ucFlag = pAuction->GetHistoryFlag(i);
        if (ucFlag == NEWAUCTION_CURRENCY_EMONEY)
            m_imgMoney[i].SetBackGroundAni(boothslots::CURRENCY_EMONEY);
        else if (ucFlag == NEWAUCTION_CURRENCY_MONEY)
            m_imgMoney[i].SetBackGroundAni(boothslots::CURRENCY_MONEY);
        m_staPrice[i].SetWindowTextA(
            GroupedSignedNumber(static_cast<std::int64_t>(pAuction->GetHistoryPrice(i))).c_str());
        m_staWinner[i].SetWindowTextA(pAuction->GetHistoryName(i));
    }
    // The page count rounds up: 12 items give 2 + 1 = 3 pages, 10 items give 2.
    uibase::WritePageText(m_frame.staPage, m_nPage,
                          m_nTotal / ROWS + (m_nTotal % ROWS != 0 ? 1 : 0));
}
