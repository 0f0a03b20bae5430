#pragma once
// The new auction's schedule page (dialog 537, a page of the frame 541): the
// auction items still to come today, ten a page, worked out here from the
// schedule table and the server's clock; nothing is asked of the server.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/DlgAuctionFrame.h"

#include <cstdint>
#include <string>
#include <vector>

class CRoleRecord;

class CDlgAuctionUpcoming : public CAuctionRowsPage<IDD_CDlgAuctionUpcoming, 10> {
public:
    enum : unsigned {
        IDC_TITLE = 4171,
        IDC_PAGE = 4199,
        IDC_PREV = 4197,
        IDC_NEXT = 4198,
        IDC_TAB_CURRENT = 4165,
        IDC_TAB_UPCOMING = 4166,
        IDC_TAB_HISTORY = 4167,
        IDC_TAB_DEPOT = 4168,
        IDC_HELP = 4169,
        IDC_CLOSE = 4170,
    };
    // Rows 0-4 the left column, 5-9 the right, each top to bottom.
    static constexpr unsigned ROW_TIME[ROWS] = {4191, 4172, 4173, 4174, 4175,
                                                4181, 4182, 4183, 4184, 4185};
    static constexpr unsigned ROW_PICTURE[ROWS] = {4196, 4149, 4150, 4151, 4152,
                                                   4153, 4154, 4155, 4156, 4157};
    static constexpr unsigned ROW_NAME[ROWS] = {4176, 4177, 4178, 4179, 4180,
                                                4186, 4187, 4188, 4189, 4190};
    static constexpr unsigned HEADINGS[4] = {4192, 4193, 4194, 4195};

    // Only while shown: the rows of the page from the schedule as it
    // applies at the server's time.
    void Refresh() override;
    void OnPrev();
    void OnNext();
    int GetPage() const { return m_nPage; }
    int GetCount() const { return m_nCount; }

    // Of the schedule records that apply, drops each one-character record
    // that shares its time with another and sorts the rest by their time.
    static void Arrange(std::vector<CRoleRecord>& records);

    YV_DIALOG_HOOKS();

private:
    void OnShown() override;

    void EmptyRows();
    static bool HasSameTime(const std::vector<CRoleRecord>& records, std::size_t nIndex);

    int m_nPage = 1;
    int m_nCount = 0;

    CMyYvStatic m_staTime[ROWS];
    newauctionpages::CPagedFrame m_frame;
};
