/*
 * Keeps news records in arrival order and shows them a page at a time in reverse. AddNews and
 * Clear change only the data; Refresh draws it, and runs on showing and on page turns. IndexOfRow
 * is the single place that turns a row into a record, used both for drawing and for opening a
 * link, so the two follow the same order. Link clicks are caught in PreTranslateMessage instead of
 * the message map.
 */
#include "ui/social/DlgNewsList.h"

#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "foundation/ListBound.h"
#include "foundation/VornCommon.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/PagedRows.h"
#include "ui/base/WebLinkHelper.h"
#include "window/WinMsg.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint32_t TXT_NEWSLIST_READ = 200450;
constexpr DWORD kNewsLinkColour = 255;
constexpr DWORD kNewsTipColour = 0xFFFFFF;

// Right and bottom edges are outside, so a point on the border between two touching rectangles
// belongs to one of them only.
bool NewsRectHolds(const RECT& rc, POINT pt) {
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

} // namespace

void CDlgNewsList::DoDataExchange() {
    for (int i = 0; i < PAGE_ROWS; ++i) {
        DDX_Control(kNumberIds[i], m_staNumbers[static_cast<std::size_t>(i)]);
        DDX_Control(kLinkIds[i], m_txtLinks[static_cast<std::size_t>(i)]);
        DDX_Control(kTitleIds[i], m_staTitles[static_cast<std::size_t>(i)]);
    }
    DDX_Control(IDC_PREV, m_btnPrev);
    DDX_Control(IDC_NEXT, m_btnNext);
    DDX_Control(IDC_SETTINGS, m_btnSettings);
    BindFrame(m_frame, 0, IDC_HELP, IDC_CLOSE);
}

void CDlgNewsList::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_PREV, [this] { OnPrevPage(); });
    PushMsgMap(WM_COMMAND, IDC_NEXT, [this] { OnNextPage(); });
    PushMsgMap(WM_COMMAND, IDC_SETTINGS, [this] { OnSettings(); });
}

int CDlgNewsList::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    for (std::size_t i = 0; i < PAGE_ROWS; ++i) {
        AddShown(m_staNumbers[i], m_txtLinks[i], m_staTitles[i]);
        // The link's wording is the same in every row, so it is set once here; Refresh only shows
        // or hides it.
        m_txtLinks[i].SetWindowTextA(CHero::DataSetText(TXT_NEWSLIST_READ));
        m_txtLinks[i].SetFontColor(kNewsLinkColour);
        m_staNumbers[i].ShowWindow(0);
        m_txtLinks[i].ShowWindow(0);
        m_staTitles[i].ShowWindow(0);
    }
    AddShown(m_btnPrev, m_btnNext, m_btnSettings, m_frame);
    m_btnPrev.ShowWindow(0);
    m_btnNext.ShowWindow(0);
    return 1;
}

void CDlgNewsList::OnShown() {
    Refresh();
}

// Null texts are stored as empty strings, and an item is dropped when ListHasRoom refuses it. The
// rows on screen don't change until the next Refresh.
void CDlgNewsList::AddNews(const char* pszTitle, const char* pszLink) {
    if (!ListHasRoom(m_vecNews.size(), "news"))
        return;
    SNewsRecord rec;
    VornStrCopy(rec.szTitle, pszTitle ? pszTitle : "", sizeof rec.szTitle);
    VornStrCopy(rec.szLink, pszLink ? pszLink : "", sizeof rec.szLink);
    m_vecNews.push_back(rec);
}

void CDlgNewsList::Clear() {
    m_vecNews.clear();
    m_nPage = 0;
}

int CDlgNewsList::GetPageCount() const {
    const int nCount = GetNewsAmount();
    // Rounds up: 17 items give 17 / 8 = 2 full pages plus 1 for the remainder, so 3. With no news
    // the count is 0.
    return nCount / PAGE_ROWS + (nCount % PAGE_ROWS != 0 ? 1 : 0);
}

int CDlgNewsList::IndexOfRow(int nRow) const {
    // Counts back from the newest record at the end: with 20 items, row 2 of page 1 is 20 - (8 +
    // 2) - 1 = 9. Rows past the oldest item come out negative and become -1.
    const int nIndex = GetNewsAmount() - (m_nPage * PAGE_ROWS + nRow) - 1;
    return nIndex >= 0 && nIndex < GetNewsAmount() ? nIndex : -1;
}

void CDlgNewsList::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    bool bPast = false;
    for (int i = 0; i < PAGE_ROWS; ++i) {
        const std::size_t r = static_cast<std::size_t>(i);
        const int nIndex = bPast ? -1 : IndexOfRow(i);
        if (nIndex < 0) {
            // This row and every row after it stay empty.
            bPast = true;
            m_staNumbers[r].ShowWindow(0);
            m_txtLinks[r].ShowWindow(0);
            m_staTitles[r].ShowWindow(0);
            continue;
        }
        const SNewsRecord& rec = m_vecNews[static_cast<std::size_t>(nIndex)];
        m_staNumbers[r].ShowWindow(5);
        m_txtLinks[r].ShowWindow(5);
        m_staTitles[r].ShowWindow(5);
        char szNumber[16];
        // Numbers follow the display order, so 1 is the newest item, and page 1 begins with 9.
        std::snprintf(szNumber, sizeof szNumber, "%d", m_nPage * PAGE_ROWS + i + 1);
        m_staNumbers[r].SetWindowTextA(szNumber);
        // Room for 35 bytes of title, three dots and the terminator. A title of up to 35 bytes is
        // copied whole and gets no dots.
        char szTitle[TITLE_SHOWN + 4] = {};
        if (std::strlen(rec.szTitle) > static_cast<std::size_t>(TITLE_SHOWN)) {
            CopyDbcsText(szTitle, rec.szTitle, TITLE_SHOWN);
            std::strcat(szTitle, "...");
        } else {
            VornStrCopy(szTitle, rec.szTitle, sizeof szTitle);
        }
        m_staTitles[r].SetWindowTextA(szTitle);
        // The tip holds the full title, so a shortened one can still be read.
        m_staTitles[r].SetTipShow(rec.szTitle, kNewsTipColour);
    }
    // Page numbers start at zero: of 3 pages, page 0 has no previous button and page 2 no next
    // button.
    m_btnPrev.ShowWindow(m_nPage >= 1 ? 5 : 0);
    m_btnNext.ShowWindow(m_nPage + 1 < GetPageCount() ? 5 : 0);
}

void CDlgNewsList::OnPrevPage() {
    if (CPagedRows::Step(m_nPage, -1, GetPageCount()))
        Refresh();
}

void CDlgNewsList::OnNextPage() {
    if (CPagedRows::Step(m_nPage, 1, GetPageCount()))
        Refresh();
}

// The list hides even when no settings window has been set.
void CDlgNewsList::OnSettings() {
    if (m_pSettings != nullptr)
        m_pSettings->ShowDialog(5);
    ShowDialog(0);
}

// The row is checked against the page first, then against the records, so an empty row on the last
// page returns false without touching the vector.
bool CDlgNewsList::OpenRow(int nRow) {
    if (nRow < 0 || nRow >= PAGE_ROWS)
        return false;
    const int nIndex = IndexOfRow(nRow);
    if (nIndex < 0)
        return false;
    CWebLinkHelper link;
    return link.OpenWebLink(m_vecNews[static_cast<std::size_t>(nIndex)].szLink);
}

int CDlgNewsList::PreTranslateMessage(MSG* pMsg) {
    if (pMsg != nullptr && pMsg->message == WM_LBUTTONUP) {
        // Each half is read as a signed 16-bit number, since coordinates can be negative: 0xFFFF
        // must become -1, not 65535.
        const POINT pt{static_cast<std::int16_t>(LOWORD(pMsg->lParam)),
                       static_cast<std::int16_t>(HIWORD(pMsg->lParam))};
        for (int i = 0; i < PAGE_ROWS; ++i) {
            const CMyYvNewsText& text = m_txtLinks[static_cast<std::size_t>(i)];
            RECT rc{};
            text.GetWindowRect(rc);
            // Hidden links keep their rectangles, so visibility is tested too; otherwise a click
            // on an empty row would count as a hit.
            if (text.IsWindowVisible() && NewsRectHolds(rc, pt)) {
                OpenRow(i);
                break;
            }
        }
    }
    return CMyYvDialog::PreTranslateMessage(pMsg);
}
