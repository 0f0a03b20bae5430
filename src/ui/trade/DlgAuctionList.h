#pragma once
// The auction list page (dialog 417, a page of the auction window 415): the
// queued auction items five a page, each with its seller and a whisper
// button; a click on a name shows the item or Phantling. It asks the server
// for the list whenever it shows.
#include "ui/base/MyYvControls.h"
#include "ui/main/ItemWindow.h"
#include "ui/main/MainWindowIds.h"
#include "ui/trade/DlgAuction.h"

class CDlgChatInput;

class CDlgAuctionList : public CAuctionTabPage<IDD_CDlgAuctionList> {
public:
    static constexpr int ROWS = 5;
    enum : unsigned {
        IDC_PREV = 1602,
        IDC_NEXT = 1603,
        IDC_PAGE = 1831,
    };
    static constexpr unsigned IDC_NAME[ROWS] = {3138, 3140, 3142, 3144, 3146};
    static constexpr unsigned IDC_SELLER[ROWS] = {1554, 1555, 1556, 1557, 1558};
    static constexpr unsigned IDC_WHISPER[ROWS] = {3139, 3141, 3143, 3145, 3147};

    void SetWindows(CDlgAuction* pFrame, CDlgChatInput* pChatInput) {
        m_pFrame = pFrame;
        m_pChatInput = pChatInput;
    }
    // While the page is shown: the list request (auction operation 1).
    void SendQuery();
    // Only while shown: the page of the list the hero's auction record holds.
    void Refresh() override;
    void OnPrev();
    void OnNext();
    // A name of the row: the item's detail popup or the Phantling's view.
    void OnName(int nRow, bool bDropObserved);
    void OnWhisper(int nRow);
    int GetPageIndex() const { return m_nPage; }

    YV_DIALOG_HOOKS();
    int Show() override;
    int PreTranslateMessage(MSG* pMsg) override;

private:
    void OnShown() override;

    CDlgChatInput* m_pChatInput = nullptr;
    int m_nPage = 0;

    CMyYvStatic m_staName[ROWS];
    CMyYvStatic m_staSeller[ROWS];
    CMyYvButton m_btnWhisper[ROWS];
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnNext;
    CMyYvStatic m_staPage;
    auctiontabs::SPageTabs m_tabs;
};
