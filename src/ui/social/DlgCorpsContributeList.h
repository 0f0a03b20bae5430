/*
 * Declares the page that ranks members by roses and its control ids. The chosen colour is the
 * page's main state: SetKind or a menu choice stores it, Query requests it, and RefreshList draws
 * it once matching data is held. The two linked windows are set from outside and serve for closing
 * and for moving on to the contribution ranking.
 */
#pragma once
// The rose ranking (dialog 398, page 6 of the legion window): the ten
// members who received the most roses of one colour, beside the hero's own
// count; its menu leads to the contribution ranking's kinds.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvLists.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"
#include "ui/social/SocialShared.h"

#include <string>

// Only pointers to these classes are kept here, so declaring them is enough.
class CDlgCorps;
class CDlgCorpsContributeRank;

// The three column heads are not listed; their ids, 2993 to 2995, are in a table beside the
// binding code.
enum : unsigned {
    CONTRIBLIST_IDC_LIST = 2985,
    CONTRIBLIST_IDC_MENU = 2990,
    CONTRIBLIST_IDC_MENU_BTN = 2989,
    CONTRIBLIST_IDC_VALUE_HEAD = 2996,
    CONTRIBLIST_IDC_NAME_LABEL = 2976,
    CONTRIBLIST_IDC_NAME = 2979,
    CONTRIBLIST_IDC_RANK_LABEL = 2977,
    CONTRIBLIST_IDC_RANK = 2980,
    CONTRIBLIST_IDC_LEVEL_LABEL = 2982,
    CONTRIBLIST_IDC_LEVEL = 2983,
    CONTRIBLIST_IDC_COUNT_LABEL = 2978,
    CONTRIBLIST_IDC_COUNT = 2981,
    CONTRIBLIST_IDC_NOTE = 2986,
    CONTRIBLIST_IDC_RANKING_LABEL = 2987,
    CONTRIBLIST_IDC_TOP_LABEL = 2988,
    CONTRIBLIST_IDC_TITLE = 2992,
    CONTRIBLIST_IDC_IDLE = 2984,
    CONTRIBLIST_IDC_HELP = 2975,
    CONTRIBLIST_IDC_CLOSE = 2974,
};

class CDlgCorpsContributeList : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgCorpsContributeList;
    static constexpr unsigned OWNER = IDD_CDlgCorps;
    // Sizes the colour tables and is also the menu position at which the contribution kinds start.
    static constexpr int ROSE_KINDS = 3;
    // Goes into the label text only; it does not limit the rows listed.
    static constexpr int TOP = 10;

    CDlgCorpsContributeList() : CMyYvDialog(IDD) {}

    // The pointers are not owned. Either may be null: each use checks first and skips that
    // window's part.
    void SetWindows(CDlgCorps* pCorps, CDlgCorpsContributeRank* pRank) {
        m_pCorps = pCorps;
        m_pRank = pRank;
    }

    YV_DIALOG_HOOKS();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // UI 1299: the list again.
    void Refresh() override { RefreshList(); }

    void RefreshList();
    void Query();
    // Only stores the colour. Neither a request nor a redraw follows, so the caller must see to
    // both.
    void SetKind(int nKind) { m_nKind = nKind; }
    int GetKind() const { return m_nKind; }
    void OnMenuButton();
    // Entries 0-2 the rose colours, 3-7 the contribution kinds 0-4.
    void OnMenuEntry(int nEntry);

    CMyYvList& GetList() { return m_lstRows; }
    CMyYvList& GetMenu() { return m_lstMenu; }
    const std::string& GetText(unsigned nCtrlId) const {
        return socialui::CtrlText(*this, nCtrlId);
    }

private:
    CDlgCorps* m_pCorps = nullptr;
    CDlgCorpsContributeRank* m_pRank = nullptr;
    // Starts on red, the first colour, so Query is valid before any choice is made.
    int m_nKind = 0;

    CMyYvList m_lstRows;
    CMyYvList m_lstMenu;
    CMyYvButton m_btnMenu;
    CMyYvStatic m_staHead[3];
    CMyYvStatic m_staValueHead;
    CMyYvStatic m_staNameLabel;
    CMyYvStatic m_staName;
    CMyYvStatic m_staRankLabel;
    CMyYvStatic m_staRank;
    CMyYvStatic m_staLevelLabel;
    CMyYvStatic m_staLevel;
    CMyYvStatic m_staCountLabel;
    CMyYvStatic m_staCount;
    CMyYvStatic m_staNote;
    CMyYvStatic m_staRankingLabel;
    CMyYvStatic m_staTopLabel;
    uibase::CWindowFrame m_frame;
    CMyYvButton m_btnIdle;
    CMyYvButton m_btnClose;
};
