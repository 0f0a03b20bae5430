/*
 * Showing the page empties the rows and sends a list request; Refresh later fills the rows from
 * the hero's new-auction record. A row's index is also its index in the depot list, which is how
 * OnTakeOut finds the entry to ask for. A take-out button is visible only on a filled row, and
 * OnTakeOut relies on that.
 */
#include "ui/trade/DlgAuctionDepot.h"

#include "feature/NewAuction.h"
#include "network/msg/MsgAuction.h"
#include "role/Hero.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <string>

namespace {

constexpr int AUCTIONDEPOT_ASK_LIST = 6;
constexpr int AUCTIONDEPOT_OPT_TAKE_OUT = 12;

const newauctiontabs::STabRow kAuctionDepotTabs = {
    {CDlgAuctionDepot::IDC_TAB_CURRENT, CDlgAuctionDepot::IDC_TAB_UPCOMING,
     CDlgAuctionDepot::IDC_TAB_HISTORY, CDlgAuctionDepot::IDC_TAB_DEPOT},
    CDlgAuctionDepot::IDC_CLOSE};

} // namespace

void CDlgAuctionDepot::DoDataExchange() {
    for (int i = 0; i < ROWS; ++i) {
        DDX_Control(ROW_NAME[i], m_staName[i]);
        DDX_Control(ROW_TAKE[i], m_btnTake[i]);
        DDX_Control(ROW_PICTURE[i], m_imgPicture[i]);
    }
    DDX_Control(IDC_TITLE, m_staTitle);
    DDX_Control(IDC_LABEL, m_staLabel);
    m_tabs.Exchange(*this, kAuctionDepotTabs, IDC_HELP);
}

void CDlgAuctionDepot::MessageMap() {
    auctiontabs::MapTabs(*this, m_pFrame, kAuctionDepotTabs, CDlgAuctionFrame::PAGE_DEPOT);
    // Each handler keeps its own copy of the row index, because the loop variable is gone by the
    // time a button is pressed.
    for (int i = 0; i < ROWS; ++i)
        PushMsgMap(WM_COMMAND, ROW_TAKE[i], [this, i] { OnTakeOut(i); });
}

int CDlgAuctionDepot::OnInitDialog() {
    SetUpOnce();
    for (int i = 0; i < ROWS; ++i) {
        AddShown(m_staName[i], m_btnTake[i], m_imgPicture[i]);
    }
    AddShown(m_staTitle, m_staLabel);
    m_tabs.Add(*this, CDlgAuctionFrame::PAGE_DEPOT);
    EmptyRows();
    return 1;
}

void CDlgAuctionDepot::OnShown() {
    // Emptied before asking, so that the rows of an earlier visit do not stand while the answer is
    // awaited.
    EmptyRows();
    CMsgNewAuction ask;
    if (ask.Create(AUCTIONDEPOT_ASK_LIST, 0, 0, 0))
        ask.Send();
}

void CDlgAuctionDepot::EmptyRows() {
    for (int i = 0; i < ROWS; ++i) {
        ClearRowItem(i);
        m_btnTake[i].ShowWindow(0);
    }
    m_nRows = 0;
}

void CDlgAuctionDepot::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    EmptyRows();
    const CNewAuction* pAuction = g_objHero.GetNewAuction();
    if (pAuction == nullptr)
        return;
    // The count is the server's word; the page has five rows and shows no
    // more than the entries that came.
    m_nRows = std::clamp(pAuction->GetDepotCount(), 0, std::min(ROWS, pAuction->GetDepotAmount()));
    // With a count of 7 and 3 entries received, the clamp gives min(5, 3) = 3 rows.
    for (int i = 0; i < m_nRows; ++i) {
        const std::uint32_t idType = pAuction->GetDepotId(i);
        std::string name;
        // A type without a role data record ends the list here: this row and those after it stay
        // empty with their buttons hidden.
        if (!newauctionpages::ItemName(idType, name)) {
            m_nRows = i;
            break;
        }
        m_imgPicture[i].SetItemPicture(idType);
        m_idRowType[i] = idType;
        m_staName[i].SetWindowTextA(name.c_str());
        m_btnTake[i].ShowWindow(5);
    }
}

void CDlgAuctionDepot::OnTakeOut(int nRow) {
    const CNewAuction* pAuction = g_objHero.GetNewAuction();
    if (pAuction == nullptr || nRow < 0 || nRow >= ROWS || !m_btnTake[nRow].IsWindowVisible())
        return;
    CMsgAuctionOpt take;
    // The request names the entry by its depot value, not by its item type. The row stays as it is
    // until the next Refresh.
    if (take.Create(AUCTIONDEPOT_OPT_TAKE_OUT, pAuction->GetDepotValue(nRow), 0, 0))
        take.Send();
}
