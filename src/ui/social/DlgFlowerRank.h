#pragma once
// The flower ranking window (dialog 460): the hero's flower counts, today's
// and of all time, the page of the chosen flower ranking, ten rows a page,
// and today's givers with their counts of each kind.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvLists.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <iterator>

class CDlgFlowerRank : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgFlowerRank;
    static constexpr int PAGE_ROWS = 10;
    static constexpr DWORD kRowColour = 0xAC4A38;
    static constexpr DWORD kHeroRowColour = 0xFF0000;
    // What the window shows: the red-rose, white-rose, perfume-lily and
    // tulip rankings, and today's givers.
    enum : int {
        MODE_RED = 1,
        MODE_WHITE = 2,
        MODE_LILY = 3,
        MODE_TULIP = 4,
        MODE_GIVERS = 5,
    };
    enum : unsigned {
        IDC_TITLE = 3432,
        IDC_RED_TODAY = 3438,
        IDC_RED_ALL = 3439,
        IDC_WHITE_TODAY = 3440,
        IDC_WHITE_ALL = 3441,
        IDC_LILY_TODAY = 4001,
        IDC_TULIP_TODAY = 4002,
        IDC_LILY_ALL = 4003,
        IDC_TULIP_ALL = 4004,
        IDC_RED = 3442,
        IDC_WHITE = 3443,
        IDC_LILY = 4005,
        IDC_TULIP = 4006,
        IDC_GIVERS = 3452,
        IDC_HEAD_PLACE = 3447,
        IDC_HEAD_NAME = 3448,
        IDC_HEAD_LEVEL = 3449,
        IDC_HEAD_COUNT = 3450,
        IDC_HEAD_GIVER = 3444,
        IDC_HEAD_GIVER_RED = 3445,
        IDC_HEAD_GIVER_WHITE = 3446,
        IDC_HEAD_GIVER_LILY = 4007,
        IDC_HEAD_GIVER_TULIP = 4008,
        IDC_LIST = 3437,
        IDC_PREV = 3435,
        IDC_NEXT = 3436,
        IDC_PAGE = 3451,
        IDC_HINT = 3454,
        IDC_OK = 3453,
        IDC_CLOSE = 3434,
        IDC_HELP = 3433,
    };
    // The mode buttons, in mode order from the red rose's ranking.
    static constexpr unsigned MODE_IDS[] = {IDC_RED, IDC_WHITE, IDC_LILY, IDC_TULIP, IDC_GIVERS};

    CDlgFlowerRank() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    // Showing asks the red-rose ranking; hiding forgets page, mode and rows.
    // The counts, the rows of the mode and the page text; nothing while
    // hidden, while a place is still asked, or for an answer of another
    // ranking than the shown one (UI 1356).
    void Refresh() override;

    // The ranking buttons (a mode 1-5) and the page buttons.
    void OnMode(int nMode);
    void OnPrevPage();
    void OnNextPage();

    int GetMode() const { return m_nMode; }
    int GetPage() const { return m_nPage; }
    CMyYvList& GetList() { return m_lstRows; }

private:
    void OnShown() override;
    void OnHidden() override;

    void ShowColumnTitles();
    // The number of pages of the mode: the last answer's count, or the
    // givers ten a page.
    int PageCount() const;
    // Asks the page of the mode's ranking; the givers are shown at once.
    void AskPage();
    bool HeroRanked() const;

    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staCounts[8];
    CMyYvButton m_btnModes[std::size(MODE_IDS)];
    CMyYvStatic m_staRankHeads[4];
    CMyYvStatic m_staGiverHeads[5];
    CMyYvList m_lstRows;
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnNext;
    CMyYvStatic m_staPage;
    CMyYvStatic m_staHint;
    CMyYvButton m_btnOk;
    int m_nPage = 0;
    int m_nMode = MODE_RED;
};
