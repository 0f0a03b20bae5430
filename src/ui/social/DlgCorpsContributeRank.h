#pragma once
// The legion contribution ranking (dialog 408): members by total
// contribution or by one of its four kinds, ten a page, beside the hero's
// own contribution, the lowest contributions the legion's positions ask for
// today and whether the hero's reaches one; and the short text on how a
// kind is earned (dialog 409) beside it.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvLists.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"
#include "ui/social/FramedBodyWindow.h"
#include "ui/social/SocialShared.h"

#include <string>

class CDlgCorps;
class CDlgCorpsContributeList;
class CDlgCorpsTotem;
class CDlgTotemRegister;

enum : unsigned {
    CONTRIBRANK_IDC_LIST = 3074,
    CONTRIBRANK_IDC_MENU = 3069,
    CONTRIBRANK_IDC_MENU_BTN = 3068,
    CONTRIBRANK_IDC_KIND_PIC = 3066,
    CONTRIBRANK_IDC_VALUE_HEAD = 3073,
    CONTRIBRANK_IDC_PAGE = 3075,
    CONTRIBRANK_IDC_PREV = 3076,
    CONTRIBRANK_IDC_NEXT = 3077,
    CONTRIBRANK_IDC_NAME = 3048,
    CONTRIBRANK_IDC_RANK = 3049,
    CONTRIBRANK_IDC_VALUE = 3053,
    CONTRIBRANK_IDC_HINT = 3054,
    CONTRIBRANK_IDC_THRESHOLD_HEAD = 3057,
    CONTRIBRANK_IDC_HOW = 3055,
    CONTRIBRANK_IDC_BASE = 3058,
    CONTRIBRANK_IDC_TOTEMS = 3059,
    CONTRIBRANK_IDC_REGISTER = 3060,
    CONTRIBRANK_IDC_MINE = 3061,
    CONTRIBRANK_IDC_HELP = 3063,
    CONTRIBRANK_IDC_CLOSE = 3064,
};

// How a contribution kind is earned.
class CDlgContribution : public CFramedBodyWindow<CMyYvStatic> {
public:
    static constexpr unsigned IDD = IDD_CDlgContribution;
    static constexpr unsigned OWNER = IDD_CDlgCorps;

    CDlgContribution() : CFramedBodyWindow(IDD, {3078, 3079, 3080, 3081}) {}

    void Refresh() override;

    void SetKind(int nKind);
    int GetKind() const { return m_nKind; }
    const std::string& GetInfoText() const { return m_body.GetWindowText(); }

private:
    int m_nKind = 0;
};

class CDlgCorpsContributeRank : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgCorpsContributeRank;
    static constexpr unsigned OWNER = IDD_CDlgCorps;
    static constexpr int ROWS = 10;
    static constexpr int KINDS = 5;
    static constexpr int POSITION_LINES = 4;
    static constexpr unsigned POSITION_IDS[POSITION_LINES] = {2991, 2992, 2997, 2998};
    // Phantling, exploit, education, financial.
    static constexpr unsigned THRESHOLD_IDS[4] = {2999, 3000, 3001, 3002};

    CDlgCorpsContributeRank() : CMyYvDialog(IDD) {}

    struct SWindows {
        CDlgCorps* pCorps = nullptr;
        CDlgContribution* pInfo = nullptr;
        CDlgCorpsContributeList* pRoses = nullptr;
        CDlgTotemRegister* pRegister = nullptr;
        CDlgCorpsTotem* pDetail = nullptr;
    };
    void SetWindows(const SWindows& windows) { m_windows = windows; }

    YV_DIALOG_HOOKS();
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // UI 1308, and after showing: filled when the last answer is for the
    // kind and page shown.
    void Refresh() override;

    void Reset() {
        m_nPage = 0;
        m_nKind = 0;
    }
    void SetKind(int nKind) { m_nKind = nKind; }
    int GetKind() const { return m_nKind; }
    int GetPage() const { return m_nPage; }
    void Query();
    // The way the legion's pages open it on a kind: shown from page 0 of
    // that kind, asked for, and the legion window out of the way.
    void OpenKind(int nKind);

    void OnPrevPage();
    void OnNextPage();
    void OnMenuButton();
    // Entries 0-4 the contribution kinds, 5-7 the rose colours.
    void OnMenuEntry(int nEntry);
    void OnHowToEarn();
    void OnBase();
    void OnTotems();
    void OnRegister();
    void OnMine();

    CMyYvList& GetList() { return m_lstRows; }
    CMyYvList& GetMenu() { return m_lstMenu; }
    const std::string& GetText(unsigned nCtrlId) const {
        return socialui::CtrlText(*this, nCtrlId);
    }
    bool IsShown(unsigned nCtrlId) const { return socialui::IsCtrlShown(*this, nCtrlId); }

private:
    void OnHidden() override;

    void FillInformation();
    std::string HintText() const;
    // Leaves this window for the legion window's base page; that window, if
    // any, for the page the entry goes on to.
    CDlgCorps* LeaveForLegionBase();

    SWindows m_windows;
    int m_nPage = 0;
    int m_nKind = 0;

    CMyYvList m_lstRows;
    CMyYvList m_lstMenu;
    CMyYvButton m_btnMenu;
    CMyYvStatic m_staKindPic;
    CMyYvStatic m_staHead[3];
    CMyYvStatic m_staValueHead;
    CMyYvStatic m_staPage;
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnNext;
    CMyYvStatic m_staName;
    CMyYvStatic m_staRank;
    CMyYvStatic m_staValue;
    CMyYvStatic m_staHint;
    CMyYvStatic m_staPosition[POSITION_LINES];
    CMyYvStatic m_staThresholdHead;
    CMyYvStatic m_staThreshold[4];
    CMyYvButton m_btnHow;
    CMyYvButton m_btnBase;
    CMyYvButton m_btnTotems;
    CMyYvButton m_btnRegister;
    CMyYvButton m_btnMine;
    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staHidden[5];
};
