#pragma once
// The new auction's depot page (dialog 538, a page of the frame 541): up to
// five auction items the auction holds for the hero, each with its take-out
// button. The list comes from the server each time the page opens.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvImage.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/DlgAuctionFrame.h"

#include <cstdint>

class CDlgAuctionDepot : public CAuctionRowsPage<IDD_CDlgAuctionDepot, 5> {
public:
    enum : unsigned {
        IDC_TITLE = 4199,
        IDC_LABEL = 4206,
        IDC_TAB_CURRENT = 4202,
        IDC_TAB_UPCOMING = 4203,
        IDC_TAB_HISTORY = 4204,
        IDC_TAB_DEPOT = 4205,
        IDC_HELP = 4200,
        IDC_CLOSE = 4201,
    };
    static constexpr unsigned ROW_NAME[ROWS] = {4209, 4210, 4211, 4212, 4213};
    static constexpr unsigned ROW_TAKE[ROWS] = {4214, 4215, 4216, 4217, 4218};
    static constexpr unsigned ROW_PICTURE[ROWS] = {4222, 4197, 4198, 4262, 4208};

    // Only while shown: the rows from the depot list the server sent.
    void Refresh() override;
    // The take-out button of a row: asks for that depot entry.
    void OnTakeOut(int nRow);
    int GetRowCount() const { return m_nRows; }

    YV_DIALOG_HOOKS();

private:
    void OnShown() override;

    void EmptyRows();

    int m_nRows = 0;

    CMyYvButton m_btnTake[ROWS];
    CMyYvStatic m_staTitle;
    CMyYvStatic m_staLabel;
    newauctiontabs::STabButtons m_tabs;
};
