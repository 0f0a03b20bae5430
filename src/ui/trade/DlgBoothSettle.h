#pragma once
// The booth settlement report (dialog 406): the goods the hero's booth
// offers, what it sold, and, once the booth closed, the closing statement
// with the sales, the money and emoney earned and how long it stood. It
// reads the hero's booth and sends nothing.
#include "feature/Booth.h"
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvLists.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <string>
#include <vector>

class CDlgBoothSettle : public CMainWindow<IDD_CDlgBoothSettle, 130> {
public:
    enum : unsigned {
        IDC_TITLE = 3034,
        IDC_SOLD_TAB = 3025,
        IDC_ON_SALE_TAB = 3027,
        IDC_SOLD_LABEL = 3031,
        IDC_NAME_HEADER = 3033,
        IDC_EMONEY_HEADER = 3035,
        IDC_MONEY_HEADER = 3036,
        IDC_LIST = 3037,
        IDC_PAGE = 3032,
        IDC_PREV = 3038,
        IDC_NEXT = 3039,
        IDC_OPEN_TIME = 3028,
        IDC_EMONEY_TOTAL = 3029,
        IDC_MONEY_TOTAL = 3030,
        IDC_OK = 3040,
        IDC_HELP = 3041,
        IDC_CLOSE = 3042,
    };
    enum View : int { VIEW_ON_SALE = 0, VIEW_SOLD = 1, VIEW_CLOSING = 2 };
    // Lines a page holds in each view.
    static constexpr int LINES_ON_SALE = 9;
    static constexpr int LINES_SOLD = 6;
    static constexpr int LINES_CLOSING = 7;

    // Shows the sold view on its first page.
    void Open();
    // The booth closed: its sale records and open tick are taken over (the
    // booth's are cleared) and the closing statement shows.
    void LoadRecords();
    void Refresh() override;
    void OnSoldView();
    void OnOnSaleView();
    void OnPrevPage();
    void OnNextPage();

    int GetView() const { return m_nView; }
    int GetPage() const { return m_nPage; }
    int GetPageCount() const;
    // The line text of a page: name, emoney column, money column.
    static std::string FormatLine(const std::string& name, const std::string& emoney,
                                  const std::string& money);

    void PreSetParam() override;
    YV_DIALOG_HOOKS();

private:
    void ShowViewControls();
    void FillOnSale();
    void FillSold();

    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnSoldTab;
    CMyYvButton m_btnOnSaleTab;
    CMyYvStatic m_staSoldLabel;
    CMyYvStatic m_staNameHeader;
    CMyYvStatic m_staEmoneyHeader;
    CMyYvStatic m_staMoneyHeader;
    CMyYvList m_lstLines;
    CMyYvStatic m_staPage;
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnNext;
    CMyYvStatic m_staOpenTime;
    CMyYvStatic m_staEmoneyTotal;
    CMyYvStatic m_staMoneyTotal;
    CMyYvButton m_btnOk;
    int m_nView = VIEW_SOLD;
    int m_nPage = 0;
    std::uint32_t m_dwKeptOpenTime = 0;
    std::vector<BoothSaleRecord> m_vecKept;
};
