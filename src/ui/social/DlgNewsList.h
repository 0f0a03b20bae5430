#pragma once
// The news list (dialog 397): news titles eight to a page, newest first,
// each with a read-full-text link that opens the item's web page through the
// link gate; its settings button opens the information display settings.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvLists.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <vector>

class CDlgNewsList : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgNewsList;
    static constexpr int PAGE_ROWS = 8;
    // The bytes of a title shown before "..." is put after it.
    static constexpr int TITLE_SHOWN = 35;
    static constexpr std::size_t TITLE_SIZE = 100;
    static constexpr std::size_t LINK_SIZE = 200;
    enum : unsigned {
        IDC_PREV = 2988,
        IDC_NEXT = 2989,
        IDC_SETTINGS = 3000,
        IDC_HELP = 2990,
        IDC_CLOSE = 2991,
    };
    // A row's number, read-full-text link and title.
    static constexpr unsigned kNumberIds[PAGE_ROWS] = {2992, 2993, 2994, 2995,
                                                       2996, 2997, 2998, 2999};
    static constexpr unsigned kLinkIds[PAGE_ROWS] = {2972, 2975, 2977, 2979,
                                                     2981, 2983, 2985, 2987};
    static constexpr unsigned kTitleIds[PAGE_ROWS] = {2973, 2974, 2976, 2978,
                                                      2980, 2982, 2984, 2986};

    struct SNewsRecord {
        char szTitle[TITLE_SIZE] = {}; // GBK, terminated
        char szLink[LINK_SIZE] = {};
    };

    CDlgNewsList() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    // Showing fills the rows of the kept page.
    // A left-button release on a shown row's link opens that row's news;
    // the message goes on to the base either way.
    int PreTranslateMessage(MSG* pMsg) override;
    // Fills the rows of the page; nothing while hidden.
    void Refresh() override;

    // A news item arrives after the ones held (texts cut to their fields).
    void AddNews(const char* pszTitle, const char* pszLink);
    // The in-game reset: no news, the first page.
    void Clear();

    void OnPrevPage();
    void OnNextPage();
    // Shows the settings window and hides the list.
    void OnSettings();
    // Opens the news of a row of the page through the link gate; false when
    // the row holds none or the link is not an allowed address.
    bool OpenRow(int nRow);

    // The window the settings button shows (the interface's settings).
    void SetSettingsWindow(CMyYvDialog* pDlg) { m_pSettings = pDlg; }

    int GetPage() const { return m_nPage; }
    int GetPageCount() const;
    int GetNewsAmount() const { return static_cast<int>(m_vecNews.size()); }

private:
    void OnShown() override;

    // The record of a row of the page, or -1.
    int IndexOfRow(int nRow) const;

    std::array<CMyYvStatic, PAGE_ROWS> m_staNumbers;
    std::array<CMyYvNewsText, PAGE_ROWS> m_txtLinks;
    std::array<CMyYvStatic, PAGE_ROWS> m_staTitles;
    CMyYvButton m_btnPrev;
    CMyYvButton m_btnNext;
    CMyYvButton m_btnSettings;
    uibase::CWindowFrame m_frame;
    std::vector<SNewsRecord> m_vecNews;
    int m_nPage = 0;
    CMyYvDialog* m_pSettings = nullptr;
};
