#pragma once
// The legion window (dialog 349): a title, a row of tabs and the legion's
// pages, of which it shows one at a time. It keeps no legion data: which
// tabs show, the title and the tabs' pictures follow the hero's legion and
// the page shown.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

class CDlgCorpsBase;
class CDlgCorpsMember;
class CDlgCorpsDiplomacy;
class CDlgCorpsBillboard;
class CDlgTotemList;
class CDlgTotemRegister;
class CDlgCorpsContributeList;

enum : unsigned {
    CORPS_IDC_TAB_BASE = 1600,
    CORPS_IDC_TAB_MEMBER = 1627,
    CORPS_IDC_TAB_BILLBOARD = 1603,
    CORPS_IDC_TAB_DIPLOMACY = 1605,
    CORPS_IDC_TAB_TOTEM = 1629,
    CORPS_IDC_TAB_SPARE = 1628,
    CORPS_IDC_TAB_HIDDEN = 1606,
    CORPS_IDC_CLOSE = 1180,
    CORPS_IDC_HELP = 1667,
    CORPS_IDC_TITLE = 1482,
    CORPS_IDC_EMBLEM = 1601,
    CORPS_IDC_FAMILY_EMBLEM = 1602,
};

// The pages and side windows the legion window switches between; the
// interface that owns them all hands them over once.
struct SCorpsPages {
    CDlgCorpsBase* pBase = nullptr;
    CDlgCorpsMember* pMember = nullptr;
    CDlgCorpsDiplomacy* pDiplomacy = nullptr;
    CDlgCorpsBillboard* pBillboard = nullptr;
    CDlgTotemList* pTotemList = nullptr;
    CDlgTotemRegister* pTotemRegister = nullptr;
    CMyYvDialog* pTotemInfo = nullptr;
    CDlgCorpsContributeList* pContributeList = nullptr;
};

class CDlgCorps : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgCorps;
    static constexpr unsigned OWNER = 130;
    static constexpr int PAGE_NONE = -1;
    static constexpr int PAGE_BASE = 0;
    static constexpr int PAGE_MEMBER = 1;
    static constexpr int PAGE_TOTEM_LIST = 4;
    static constexpr int PAGE_TOTEM_INFO = 5;
    static constexpr int PAGE_CONTRIBUTE_LIST = 6;

    CDlgCorps() : CMyYvDialog(IDD) {}

    void SetPages(const SCorpsPages& pages) { m_pages = pages; }
    const SCorpsPages& GetPages() const { return m_pages; }

    YV_DIALOG_HOOKS();
    // UI 1034: the title and the tabs follow the hero's legion.
    void Refresh() override;

    // Every path that opens the window calls it right after showing it; the
    // first call keeps where the tabs stand.
    void OpenBasePage();
    void SelectBasePage();
    void SelectDiplomacyPage();
    void SelectTotemListPage();
    void OpenTotemListPage() { SelectTotemListPage(); }
    void SelectTotemInfoPage();
    void SelectContributeListPage();
    void OnMemberTab();
    void OnBillboardTab();
    void RefreshTitle();
    // An empty text leaves the title as it was.
    void SetTitleText(const char* pszText);
    void HideAllPages();
    void PlaceTabs();
    // Toggles the window: shown, it hides; hidden, it shows on its base page.
    void Toggle();

    void SetPage(int nPage) { m_nPage = nPage; }
    int GetPage() const { return m_nPage; }
    const std::string& GetTitle() const { return m_frame.Title().GetWindowText(); }
    bool AreTabsSaved() const { return m_bTabsSaved; }
    // The client rectangle a tab (0 to 2) takes in set 0 or 1.
    const RECT& GetTabRect(int nSet, int nTab) const { return m_rcTabs[nSet][nTab]; }

private:
    void OnShown() override;
    void OnHidden() override;

    void SetTabPictures(const char* pszBase, const char* pszMember, const char* pszBillboard);
    void ShowLegionTabs(bool bShow);

    SCorpsPages m_pages;
    int m_nPage = PAGE_BASE;
    bool m_bTabsSaved = false;
    RECT m_rcTabs[2][3] = {};

    CMyYvButton m_btnBase;
    CMyYvButton m_btnMember;
    CMyYvButton m_btnBillboard;
    CMyYvButton m_btnDiplomacy;
    CMyYvButton m_btnTotem;
    CMyYvButton m_btnSpare;
    CMyYvButton m_btnHidden;
    CMyYvButton m_btnHelp;
    uibase::CWindowFrame m_frame;
    CMyYvImage m_imgEmblem;
    CMyYvImage m_imgFamilyEmblem;
};
