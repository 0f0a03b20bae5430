/*
 * Lists the auction items still to come, a page at a time, from the schedule records and the
 * server's clock. Refresh does the whole work: it empties the rows, collects the records that
 * match the current time, lets Arrange drop the doubles and sort them, then fills the rows of page
 * m_nPage. Pages count from 1. OnPrev and OnNext only move m_nPage within the bounds given by
 * m_nCount and call Refresh again, so the list is rebuilt at each step.
 */
#include "ui/trade/DlgAuctionUpcoming.h"

#include "feature/ServerTime.h"
#include "foundation/SafeFormat.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

namespace AS = AuctionScheduleLayout;

// The values are matched by position, so their order must follow the members of SPagedFrameIds.
// Exchange and Map both read this one table, which keeps the controls and their handlers on the
// same ids.
const newauctionpages::SPagedFrameIds kAuctionUpcomingFrame = {
    CDlgAuctionUpcoming::IDC_TITLE,
    {CDlgAuctionUpcoming::HEADINGS[0], CDlgAuctionUpcoming::HEADINGS[1],
     CDlgAuctionUpcoming::HEADINGS[2], CDlgAuctionUpcoming::HEADINGS[3]},
    CDlgAuctionUpcoming::IDC_PAGE,
    CDlgAuctionUpcoming::IDC_PREV,
    CDlgAuctionUpcoming::IDC_NEXT,
    CDlgAuctionUpcoming::IDC_HELP,
    {{CDlgAuctionUpcoming::IDC_TAB_CURRENT, CDlgAuctionUpcoming::IDC_TAB_UPCOMING,
      CDlgAuctionUpcoming::IDC_TAB_HISTORY, CDlgAuctionUpcoming::IDC_TAB_DEPOT},
     CDlgAuctionUpcoming::IDC_CLOSE}};

std::string TimeOf(const CRoleRecord& record) {
    return record.Text(AS::TIME, AS::TIME_SIZE);
}

} // namespace

void CDlgAuctionUpcoming::DoDataExchange() {
    for (int i = 0; i < ROWS; ++i) {
        DDX_Control(ROW_TIME[i], m_staTime[i]);
        DDX_Control(ROW_PICTURE[i], m_imgPicture[i]);
        DDX_Control(ROW_NAME[i], m_staName[i]);
    }
    m_frame.Exchange(*this, kAuctionUpcomingFrame);
}

void CDlgAuctionUpcoming::MessageMap() {
    m_frame.Map(
        *this, m_pFrame, kAuctionUpcomingFrame, CDlgAuctionFrame::PAGE_UPCOMING,
        [this] { OnPrev(); }, [this] { OnNext(); });
}

int CDlgAuctionUpcoming::OnInitDialog() {
    SetUpOnce();
    for (int i = 0; i < ROWS; ++i) {
        AddShown(m_staTime[i], m_imgPicture[i], m_staName[i]);
    }
    m_frame.Add(*this, CDlgAuctionFrame::PAGE_UPCOMING);
    return 1;
}

void CDlgAuctionUpcoming::OnShown() {
    // The page must be set before Refresh, which works out its first record from it.
    m_nPage = 1;
    Refresh();
}

void CDlgAuctionUpcoming::EmptyRows() {
    for (int i = 0; i < ROWS; ++i) {
        ClearRowItem(i);
        m_staTime[i].SetWindowTextA("");
    }
    // With the count at 0, OnNext cannot move on while Refresh has no server time to build a list
    // from.
    m_nCount = 0;
}

// The times are compared as text, and the record at nIndex is left out so that it does not match
// itself.
bool CDlgAuctionUpcoming::HasSameTime(const std::vector<CRoleRecord>& records, std::size_t nIndex) {
    const std::string time = TimeOf(records[nIndex]);
    for (std::size_t i = 0; i < records.size(); ++i)
        if (i != nIndex && TimeOf(records[i]) == time)
            return true;
    return false;
}

void CDlgAuctionUpcoming::Arrange(std::vector<CRoleRecord>& records) {
    // A one-character day text marks the everyday record: a record of its
    // own for that time stands in its place.
    for (std::size_t i = 0; i < records.size();) {
        // After an erase the next record has moved to index i, so i advances only when nothing was
        // removed. Of two everyday records with the same time the first goes and the second stays,
        // as it no longer has a match.
        if (records[i].Text(AS::DAYS, AS::DAYS_SIZE).size() == 1 && HasSameTime(records, i))
            records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    // The times are compared as numbers, so "0930" counts as 930 and comes before "1015". Records
    // with equal times may end up in either order.
    for (std::size_t i = 0; i < records.size(); ++i)
        for (std::size_t j = i + 1; j < records.size(); ++j)
            if (std::atoi(TimeOf(records[j]).c_str()) < std::atoi(TimeOf(records[i]).c_str()))
                std::swap(records[i], records[j]);
}

void CDlgAuctionUpcoming::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    EmptyRows();
    m_frame.staPage.SetWindowTextA("0/0");
    const CServerTime* pTime = g_objHero.GetServerTime();
    if (pTime == nullptr || !pTime->IsSet())
        return;
    SScheduleTime when;
    when.nYear = pTime->GetYear();
    when.nMonth = pTime->GetMonth();
    when.nDay = pTime->GetDay();
    when.nHour = pTime->GetHour();
    when.nMinute = pTime->GetMinute();
    when.nSecond = pTime->GetSecond();
    when.nWeekDay = pTime->GetWeekDay();
    IRoleData* pData = RoleDataExQuery();
    std::vector<CRoleRecord> records;
    const int nAmount = pData->GetAuctionScheduleAmount();
    for (int i = 0; i < nAmount; ++i) {
        CRoleRecord record;
        if (pData->QueryAuctionSchedule(i, when, record))
            records.push_back(std::move(record));
    }
    Arrange(records);
    // The division rounds up: ROWS records make one page and ROWS + 1 make two. An empty list
    // still counts as one page, which keeps m_nPage from being lowered to 0.
    m_nCount = static_cast<int>(records.size());
    // Items pass as the day goes on: a page that no longer exists becomes
    // the last one.
    const int nPages = std::max(1, (m_nCount + ROWS - 1) / ROWS);
    if (m_nPage > nPages)
        m_nPage = nPages;
    const int nFirst = (m_nPage - 1) * ROWS;
    for (int n = nFirst; n >= 0 && n < m_nCount && n < m_nPage * ROWS; ++n) {
        const CRoleRecord& record = records[static_cast<std::size_t>(n)];
        const int nRow = n - nFirst;
        const std::uint32_t idType = record.U32(AS::ITEM_TYPE);
        std::string name;
        // A type without a name ends the filling: this row and those after it stay as EmptyRows
        // left them.
        if (!newauctionpages::ItemName(idType, name))
            break;
        const std::string time = TimeOf(record);
        // A time text of "0930" is shown as "09:30".
        m_staTime[nRow].SetWindowTextA((time.substr(0, 2) + ":" + time.substr(2)).c_str());
        m_imgPicture[nRow].SetItemPicture(idType);
        m_idRowType[nRow] = idType;
        m_staName[nRow].SetWindowTextA(name.c_str());
    }
    if (m_nCount > 0) {
        char sz[32];
        SafeFormat(sz, "%u/%u", static_cast<unsigned>(m_nPage),
                   static_cast<unsigned>(m_nCount / ROWS + (m_nCount % ROWS != 0 ? 1 : 0)));
        m_frame.staPage.SetWindowTextA(sz);
    }
}

void CDlgAuctionUpcoming::OnPrev() {
    if (m_nPage > 1) {
        --m_nPage;
        Refresh();
    }
}

void CDlgAuctionUpcoming::OnNext() {
    // The right side is the last page counted from 0, so page 1 moves on only from ROWS + 1
    // records upward. With an empty list it is not above 0 and the page stays.
    if (m_nPage <= (m_nCount - 1) / ROWS) {
        ++m_nPage;
        Refresh();
    }
}
