#pragma once
// The new auction's history page (dialog 539, a page of the frame 541):
// today's finished auction items, five a page with their final price and
// winner, paged by the server; the page index it holds is also the page
// asked for again when an auction item ends.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/DlgAuctionFrame.h"

#include <cstdint>

class CDlgAuctionHistory : public CAuctionRowsPage<IDD_CDlgAuctionHistory, 5> {
public:
    enum : unsigned {
        IDC_TITLE = 4257,
        IDC_PAGE = 4256,
        IDC_PREV = 4254,
        IDC_NEXT = 4255,
        IDC_TAB_CURRENT = 4226,
        IDC_TAB_UPCOMING = 4227,
        IDC_TAB_HISTORY = 4228,
        IDC_TAB_DEPOT = 4229,
        IDC_HELP = 4224,
        IDC_CLOSE = 4225,
    };
    static constexpr unsigned ROW_TIME[ROWS] = {4223, 4234, 4235, 4236, 4237};
    static constexpr unsigned ROW_PICTURE[ROWS] = {4253, 4149, 4150, 4151, 4152};
    static constexpr unsigned ROW_NAME[ROWS] = {4238, 4239, 4240, 4241, 4242};
    static constexpr unsigned ROW_MONEY[ROWS] = {4153, 4154, 4155, 4156, 4157};
    static constexpr unsigned ROW_PRICE[ROWS] = {4243, 4244, 4245, 4246, 4247};
    static constexpr unsigned ROW_WINNER[ROWS] = {4248, 4249, 4250, 4251, 4252};
    static constexpr unsigned HEADINGS[4] = {4230, 4231, 4232, 4233};

    int GetPageIndex() const { return m_nPage; }
    // Only while shown: the rows of the page the server sent.
    void Refresh() override;
    // Ask for the page before or after; the rows change with the answer.
    void OnPrev();
    void OnNext();

    YV_DIALOG_HOOKS();

private:
    void OnShown() override;

    void EmptyRows();
    void AskPage() const;

    int m_nTotal = 0;
    int m_nPage = 0;

    CMyYvStatic m_staTime[ROWS];
    CMyYvImage m_imgMoney[ROWS];
    CMyYvStatic m_staPrice[ROWS];
    CMyYvStatic m_staWinner[ROWS];
    newauctionpages::CPagedFrame m_frame;
};
