#pragma once
// The publishing board (dialog 343): the notices players pay to broadcast.
// Four tabs choose the view: the overview (six queued notices and three
// published ones), the hero's own queued notices, the notices published
// since the client started and the hero's own among them; the overview's
// more button opens a full page of the server's queue. The queue views come
// from the server page by page (the publishing board message), the
// published ones from the hero's own list. On an own queued notice the hero
// can pay to move it forward; another player's can be whispered.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/WindowFrame.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class CDlgPublishBoard : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgPublishBoard;
    static constexpr unsigned OWNER = 130;
    static constexpr int ROWS = 10;

    // The views: a page of the queue, the hero's unpublished notices, the
    // published ones, the hero's published ones, the overview.
    enum EMode {
        MODE_QUEUE = 0,
        MODE_MINE = 1,
        MODE_PUBLISHED = 2,
        MODE_MY_PUBLISHED = 3,
        MODE_OVERVIEW = 4
    };

    enum : unsigned {
        IDC_TITLE = 1482,
        IDC_CENTRE = 1885,
        IDC_TAB_OVERVIEW = 1899,
        IDC_TAB_MINE = 1900,
        IDC_TAB_PUBLISHED = 1901,
        IDC_TAB_MY_PUBLISHED = 1902,
        IDC_PAGE_UP = 1531,
        IDC_PAGE_DOWN = 1532,
        IDC_MORE = 1534,
        IDC_MORE_MARK = 1533,
        IDC_CLOSE = 1692,
        IDC_HELP = 1621,
    };
    // The row controls, row 0 at the top.
    static constexpr std::array<unsigned, ROWS> kNumberIds = {1904, 1909, 1914, 1919, 1924,
                                                              1929, 1934, 1939, 1944, 1949};
    static constexpr std::array<unsigned, ROWS> kNameIds = {1554, 1557, 1560, 1563, 1566,
                                                            1564, 1570, 1561, 1565, 1562};
    static constexpr std::array<unsigned, ROWS> kCountIds = {1908, 1913, 1918, 1923, 1928,
                                                             1933, 1938, 1943, 1948, 1953};
    static constexpr std::array<unsigned, ROWS> kCountLabelIds = {1957, 1958, 1959, 1960, 1961,
                                                                  1963, 1964, 1965, 1967, 1969};
    static constexpr std::array<unsigned, ROWS> kContentIds = {1905, 1910, 1915, 1920, 1925,
                                                               1930, 1935, 1940, 1945, 1950};
    static constexpr std::array<unsigned, ROWS> kUrgent5Ids = {1906, 1911, 1916, 1921, 1926,
                                                               1931, 1936, 1941, 1946, 1951};
    static constexpr std::array<unsigned, ROWS> kUrgentUrgentIds = {1907, 1912, 1917, 1922, 1927,
                                                                    1932, 1937, 1942, 1947, 1952};
    static constexpr std::array<unsigned, ROWS> kContactIds = {1955, 1956, 1962, 1966, 1968,
                                                               1970, 1971, 1972, 1973, 1974};

    // The bytes of a notice a row shows.
    static constexpr std::size_t CONTENT_BYTES = 16;
    // What the urgent requests cost in the second currency.
    static constexpr std::int64_t URGENT_5_COST = 5;
    static constexpr std::int64_t URGENT_URGENT_COST = 15;

    CDlgPublishBoard() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    // Underlines other players' names; the hovered row's whole notice as a tip.
    int Show() override;
    // Showing starts over in the overview's first page.
    int PreTranslateMessage(MSG* pMsg) override;

    // Clears and refills the rows for the current view; nothing while hidden.
    void Refresh() override;
    // A list page arrived: the page it holds, then the rows.
    void SetPage(std::uint32_t dwPage);
    // A new published notice: the server views are asked again, the own
    // views refilled; only while shown.
    void Reload();
    // An urgent request was accepted: back to the overview's first page.
    void OnUrgentReply();
    // A notice was accepted: the first page of the current queue view.
    void OnPublishReply();
    // The row's author gets the next private line, when the row shows
    // another player's notice.
    void WhisperRow(int nRow);

    // Puts a name into the chat input's whisper target on the private
    // channel (installed by the main dialog, which owns the chat input).
    void SetWhisperHandler(std::function<void(const char*)> fn) { m_fnWhisper = std::move(fn); }

    int GetMode() const { return m_nMode; }
    void SetMode(int nMode) { m_nMode = nMode; }
    std::uint32_t GetPage() const { return m_dwPage; }
    bool IsLastPage() const { return m_bLastPage; }
    const std::string& GetKeptText(int nRow) const;

    // The first bytes of a notice that a row shows: at most CONTENT_BYTES,
    // never the first half of a double-byte character.
    static std::string CutContent(const std::string& text);

private:
    void OnShown() override;

    void OnTab(int nMode);
    void SetTabs(unsigned nChecked);
    void OnPageUp();
    void OnPageDown();
    void OnUrgent(int nRow, bool bUrgentUrgent);
    void ClearRows();
    void FillQueue(bool bMineOnly, int nMaxRows);
    void FillPublished();
    void FillMyPublished();
    void FillOverview();
    void FillQueueRow(int nRow, int nRecord);
    void FillPublishedRow(int nRow, int nIndex, std::uint32_t dwNumber);
    void FillRow(int nRow, std::uint32_t dwNumber, const char* pszName, const char* pszText,
                 bool bOwn);
    void SetCentre(std::uint32_t idText);
    // Asks the server for a page (action 1 the queue, 2 the hero's own).
    static void Request(std::uint8_t ucAction, std::uint32_t dwPage);

    uibase::CWindowFrame m_frame;
    CMyYvStatic m_staCentre;
    CMyYvButton m_btnTabOverview;
    CMyYvButton m_btnTabMine;
    CMyYvButton m_btnTabPublished;
    CMyYvButton m_btnTabMyPublished;
    CMyYvButton m_btnPageUp;
    CMyYvButton m_btnPageDown;
    CMyYvButton m_btnMore;
    CMyYvButton m_btnMoreMark;
    CMyYvButton m_btnHelp;
    std::array<CMyYvStatic, ROWS> m_staNumber;
    std::array<CMyYvStatic, ROWS> m_staName;
    std::array<CMyYvStatic, ROWS> m_staCount;
    std::array<CMyYvStatic, ROWS> m_staCountLabel;
    std::array<CMyYvStatic, ROWS> m_staContent;
    std::array<CMyYvButton, ROWS> m_btnUrgent5;
    std::array<CMyYvButton, ROWS> m_btnUrgentUrgent;
    std::array<CMyYvButton, ROWS> m_btnContact;
    std::array<std::string, ROWS> m_strKept;

    int m_nMode = MODE_QUEUE;
    std::uint32_t m_dwPage = 0;
    bool m_bLastPage = false;
    std::function<void(const char*)> m_fnWhisper;
};
