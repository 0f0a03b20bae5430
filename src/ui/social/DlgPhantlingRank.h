#pragma once
// The Phantling ranking list (dialog 529): one page of ten entries of one
// ranking, the queried Phantling's own entry on top, paged with a pause
// between requests so that the server is not flooded.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvLists.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>

class CDlgPhantlingRank : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgPhantlingRank;
    static constexpr int COLUMNS = 5;
    static constexpr int PAGE_ROWS = 10;
    static constexpr int LAST_PAGE = 9;
    static constexpr std::uint32_t PAGE_PAUSE_MS = 3000;
    static constexpr DWORD kOwnColour = 0xFB4202;
    static constexpr DWORD kBelowColour = 0x51FF26;
    enum : unsigned {
        IDC_HEAD_PLACE = 4018,
        IDC_HEAD_NAME = 4019,
        IDC_HEAD_OWNER = 4020,
        IDC_HEAD_STARS = 4021,
        IDC_LIST = 4022,
        IDC_OK = 4023,
        IDC_CLOSE = 4024,
        IDC_HELP = 4025,
        IDC_NEXT = 4026,
        IDC_PREV = 4027,
        IDC_TITLE = 4135,
        IDC_HEAD_SCORE = 3451,
        IDC_PAGE = 3452,
    };

    CDlgPhantlingRank() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    // The held page of the hero's ranking store; nothing while hidden
    // (UI 8100).
    void Refresh() override;

    void OnNextPage();
    void OnPrevPage();

    int GetPage() const { return m_nPage; }
    CMyYvMultiList& GetList() { return m_lstRanks; }

private:
    void OnShown() override;
    void OnHidden() override;

    // False (nothing asked) within the pause after the last request.
    bool PageAllowed() const;
    void AskPage();

    CMyYvMultiList m_lstRanks;
    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staHeads[4];
    CMyYvStatic m_staScoreHead;
    CMyYvStatic m_staPage;
    CMyYvButton m_btnNext;
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnOk;
    CMyYvButton m_btnHelp;
    int m_nPage = 0;
    std::uint32_t m_dwLastAsk = 0;
    bool m_bAsked = false;
};
