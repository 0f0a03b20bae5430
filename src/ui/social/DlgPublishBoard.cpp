/*
 * Shows notices from two stores of the hero: the queue records the server sends page by page, and
 * the published notices, which are paged locally. m_nMode picks the view, and Refresh clears the
 * rows and lets the fill method of that mode write them. In the queue and own-queue views a page
 * button only sends a request, and m_dwPage changes through SetPage; in the published views the
 * button changes m_dwPage itself. FillPublished and FillMyPublished set m_bLastPage, which
 * OnPageDown needs before it may go on.
 */
#include "ui/social/DlgPublishBoard.h"

#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "network/msg/MsgPublishBoard.h"
#include "role/Hero.h"
#include "text/CodePage.h"
#include "ui/base/SystemTextById.h"
#include "ui/base/TipWnd.h"
#include "ui/social/SocialShared.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// The two queue lists the server can be asked for. Both are read from the same record store, so a
// new list takes the place of the one held before.
constexpr std::uint8_t BOARD_PUBLISH_QUERY_QUEUE = 1;
constexpr std::uint8_t BOARD_PUBLISH_QUERY_MINE = 2;

constexpr std::uint32_t BOARD_TEXT_TITLE_OVERVIEW = 250201;
constexpr std::uint32_t BOARD_TEXT_TITLE_MINE = 250202;
constexpr std::uint32_t BOARD_TEXT_TITLE_PUBLISHED = 250203;
constexpr std::uint32_t BOARD_TEXT_TITLE_MY_PUBLISHED = 250204;
constexpr std::uint32_t BOARD_TEXT_EMPTY_QUEUE = 250197;
constexpr std::uint32_t BOARD_TEXT_EMPTY_MINE = 250198;
constexpr std::uint32_t BOARD_TEXT_EMPTY_PUBLISHED = 250199;
constexpr std::uint32_t BOARD_TEXT_EMPTY_MY_PUBLISHED = 250200;
constexpr std::uint32_t BOARD_TEXT_NO_CURRENCY = 250205;
constexpr std::uint32_t BOARD_TEXT_COUNT_LABEL = 250212;
constexpr std::uint32_t BOARD_TEXT_PUBLISHED_HEADING = 250373;

constexpr DWORD BOARD_NAME_OWN = 0xff8080ff;
constexpr DWORD BOARD_NAME_OTHER = 0xff808000;
constexpr DWORD BOARD_NAME_UNDERLINE = 0xff0000ff;
constexpr DWORD BOARD_TIP_TEXT = 0xffffff;
constexpr std::uint32_t BOARD_TIP_BOX_FLAGS = 0x80000000;
constexpr int BOARD_TIP_FONT = 14;

// The overview: six queued notices, the published part's heading in row 6,
// three published notices below it.
constexpr int BOARD_OVERVIEW_QUEUE_ROWS = 6;
constexpr int BOARD_OVERVIEW_HEADING_ROW = 6;
constexpr int BOARD_OVERVIEW_PUBLISHED_ROWS = 3;
// Unsigned copy of ROWS for the page arithmetic, where places and pages are unsigned too.
constexpr std::uint32_t BOARD_ROWS_PER_PAGE = CDlgPublishBoard::ROWS;

std::string BoardNumber(std::uint32_t n) {
    char sz[16];
    SafeFormat(sz, "%u", n);
    return sz;
}

using BoardRecord = CHero::SPublishRecord;

// Queue records carry their owner's id, so ownership does not depend on the name here.
bool IsOwnBoardRecord(const BoardRecord& rec) {
    return rec.dwValue[BoardRecord::OWNER_ID] == static_cast<std::uint32_t>(g_objHero.GetID());
}

// For a published notice the title is the author's name, the same string its row shows as the
// name, and ownership is decided by comparing it with the hero's. A missing title counts as not
// own.
bool IsOwnBoardNotice(int nIndex) {
    const char* pszTitle = g_objHero.GetPublishTitle(nIndex);
    return pszTitle != nullptr && std::strcmp(pszTitle, g_objHero.GetName()) == 0;
}

} // namespace

// Cuts to at most CONTENT_BYTES without splitting a two-byte character, so the result can be one
// byte shorter. With a limit of 5, three two-byte characters would be cut to 4 bytes.
std::string CDlgPublishBoard::CutContent(const std::string& text) {
    if (text.size() <= CONTENT_BYTES)
        return text;
    // Walked from the text's start, so that a trail byte that looks like a
    // lead byte is not taken for one.
    std::size_t n = 0;
    while (n < CONTENT_BYTES) {
        const std::size_t nChar = IsDBCSLeadByte(text[n]) ? 2 : 1;
        if (n + nChar > CONTENT_BYTES)
            break;
        n += nChar;
    }
    return text.substr(0, n);
}

// Returns a reference, so a row out of range gets a static empty string that outlives the call.
const std::string& CDlgPublishBoard::GetKeptText(int nRow) const {
    static const std::string kNone;
    return nRow >= 0 && nRow < ROWS ? m_strKept[static_cast<std::size_t>(nRow)] : kNone;
}

void CDlgPublishBoard::DoDataExchange() {
    BindFrame(m_frame, IDC_TITLE, 0, IDC_CLOSE);
    DDX_Control(IDC_CENTRE, m_staCentre);
    DDX_Control(IDC_TAB_OVERVIEW, m_btnTabOverview);
    DDX_Control(IDC_TAB_MINE, m_btnTabMine);
    DDX_Control(IDC_TAB_PUBLISHED, m_btnTabPublished);
    DDX_Control(IDC_TAB_MY_PUBLISHED, m_btnTabMyPublished);
    DDX_Control(IDC_PAGE_UP, m_btnPageUp);
    DDX_Control(IDC_PAGE_DOWN, m_btnPageDown);
    DDX_Control(IDC_MORE, m_btnMore);
    DDX_Control(IDC_MORE_MARK, m_btnMoreMark);
    DDX_Control(IDC_HELP, m_btnHelp);
    for (std::size_t i = 0; i < ROWS; ++i) {
        DDX_Control(kNumberIds[i], m_staNumber[i]);
        DDX_Control(kNameIds[i], m_staName[i]);
        DDX_Control(kCountIds[i], m_staCount[i]);
        DDX_Control(kCountLabelIds[i], m_staCountLabel[i]);
        DDX_Control(kContentIds[i], m_staContent[i]);
        DDX_Control(kUrgent5Ids[i], m_btnUrgent5[i]);
        DDX_Control(kUrgentUrgentIds[i], m_btnUrgentUrgent[i]);
        DDX_Control(kContactIds[i], m_btnContact[i]);
    }
}

void CDlgPublishBoard::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_TAB_OVERVIEW, [this] { OnTab(MODE_OVERVIEW); });
    PushMsgMap(WM_COMMAND, IDC_TAB_MINE, [this] { OnTab(MODE_MINE); });
    PushMsgMap(WM_COMMAND, IDC_TAB_PUBLISHED, [this] { OnTab(MODE_PUBLISHED); });
    PushMsgMap(WM_COMMAND, IDC_TAB_MY_PUBLISHED, [this] { OnTab(MODE_MY_PUBLISHED); });
    PushMsgMap(WM_COMMAND, IDC_MORE, [this] { OnTab(MODE_QUEUE); });
    PushMsgMap(WM_COMMAND, IDC_PAGE_UP, [this] { OnPageUp(); });
    PushMsgMap(WM_COMMAND, IDC_PAGE_DOWN, [this] { OnPageDown(); });
    PushMsgMap(WM_COMMAND, IDC_HELP, [] {});
    // Each handler captures its row by value, so the id arrays must stay in row order. The name
    // and the contact button both lead to WhisperRow.
    for (int i = 0; i < ROWS; ++i) {
        const auto r = static_cast<std::size_t>(i);
        PushMsgMap(WM_COMMAND, kUrgent5Ids[r], [this, i] { OnUrgent(i, false); });
        PushMsgMap(WM_COMMAND, kUrgentUrgentIds[r], [this, i] { OnUrgent(i, true); });
        PushMsgMap(WM_COMMAND, kContactIds[r], [this, i] { WhisperRow(i); });
        PushMsgMap(WM_COMMAND, kNameIds[r], [this, i] { WhisperRow(i); });
    }
}

int CDlgPublishBoard::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_frame, m_staCentre, m_btnTabOverview, m_btnTabMine, m_btnTabPublished,
             m_btnTabMyPublished, m_btnPageUp, m_btnPageDown, m_btnMore, m_btnMoreMark, m_btnHelp);
    for (std::size_t i = 0; i < ROWS; ++i) {
        AddShown(m_staNumber[i], m_staName[i], m_staCount[i], m_staCountLabel[i], m_staContent[i]);
        // The row buttons are added apart from the other controls because their visibility belongs
        // to the fill methods, which decide it for each row by who owns the notice.
        for (CYvCtrl* p :
             {static_cast<CYvCtrl*>(&m_btnUrgent5[i]), static_cast<CYvCtrl*>(&m_btnUrgentUrgent[i]),
              static_cast<CYvCtrl*>(&m_btnContact[i])})
            AddCtrl(p, false);
    }
    // Only FillOverview shows these two again.
    m_btnMore.ShowWindow(0);
    m_btnMoreMark.ShowWindow(0);
    m_staCentre.SetMutiLine(1);
    return 1;
}

void CDlgPublishBoard::OnShown() {
    // Every showing starts over in the overview: the mode set apart
    // from it makes the tab ask the server for the first page.
    m_dwPage = 0;
    m_nMode = MODE_MINE;
    OnTab(MODE_OVERVIEW);
    // Wipes what OnTab may have drawn from records held since an earlier showing; the rows return
    // with the next Refresh.
    ClearRows();
}

int CDlgPublishBoard::PreTranslateMessage(MSG* pMsg) {
    const POINT pt = uibase::CursorPos();
    if (pMsg->message == WM_LBUTTONDBLCLK && m_nMode == MODE_MINE) {
        // A double click on an own notice shows the queue page that holds it.
        const int nCount = std::min(ROWS, g_objHero.GetPublishIdAmount());
        for (int i = 0; i < nCount; ++i) {
            if (!m_staContent[static_cast<std::size_t>(i)].PtInWindow(pt))
                continue;
            const BoardRecord* pRec = g_objHero.GetPublishId(i);
            if (pRec == nullptr)
                break;
            // The mode is set directly because OnTab would ask for page 0. PLACE counts from 0, so
            // with ten rows to a page the notice at place 23 is on page 2.
            SetTabs(IDC_TAB_OVERVIEW);
            m_nMode = MODE_OVERVIEW;
            Request(BOARD_PUBLISH_QUERY_QUEUE,
                    pRec->dwValue[BoardRecord::PLACE] / BOARD_ROWS_PER_PAGE);
            break;
        }
    } else if (pMsg->message == WM_LBUTTONUP) {
        for (int i = 0; i < ROWS; ++i)
            if (m_staName[static_cast<std::size_t>(i)].PtInWindow(pt)) {
                WhisperRow(i);
                break;
            }
    }
    return CMyYvDialog::PreTranslateMessage(pMsg);
}

int CDlgPublishBoard::Show() {
    const int r = CMyYvDialog::Show();
    // The underlines and the tip are drawn after the base class, to lie on top of the controls,
    // and not at all when it reports 0.
    if (r == 0)
        return r;
    CMySize font{};
    CMyBitmap::GetFontSize(font);
    for (std::size_t i = 0; i < ROWS; ++i) {
        const std::string name = m_staName[i].GetWindowText();
        // Only names that can be whispered to are underlined, which leaves out empty rows and the
        // hero's own notices.
        if (name.empty() || name == g_objHero.GetName())
            continue;
        RECT rc{};
        m_staName[i].GetWindowRect(rc);
        // The width is the byte count times the font's width, so a two-byte character counts as
        // two columns.
        const int nLength = static_cast<int>(name.size()) * font.cx;
        CMyBitmap::ShowLine(rc.left, rc.bottom, rc.left + nLength, rc.bottom, BOARD_NAME_UNDERLINE);
    }
    const POINT pt = uibase::CursorPos();
    for (std::size_t i = 0; i < ROWS; ++i) {
        // The tip gives the whole text from m_strKept, since the control itself may hold the cut
        // one. One tip is drawn at most.
        if (!m_staContent[i].PtInWindow(pt) || m_strKept[i].empty())
            continue;
        RECT rc{};
        m_staContent[i].GetWindowRect(rc);
        CTipWnd tip;
        tip.AddBox(rc.left - 2, rc.top - font.cy - 4, BOARD_TIP_BOX_FLAGS, 0, 0, 1);
        tip.AddTextWrap(m_strKept[i].c_str(), BOARD_TIP_TEXT, 0, BOARD_TIP_FONT);
        tip.Show();
        break;
    }
    return r;
}

void CDlgPublishBoard::Request(std::uint8_t ucAction, std::uint32_t dwPage) {
    CMsgPublishBoard msg;
    if (msg.Create(ucAction, dwPage, nullptr))
        msg.Send();
}

// Checks one tab, unchecks the others and sets the window title to match. The two arrays are
// paired by index and must keep the same order.
void CDlgPublishBoard::SetTabs(unsigned nChecked) {
    static constexpr struct {
        unsigned nId;
        std::uint32_t idTitle;
    } kTabs[] = {{IDC_TAB_OVERVIEW, BOARD_TEXT_TITLE_OVERVIEW},
                 {IDC_TAB_MINE, BOARD_TEXT_TITLE_MINE},
                 {IDC_TAB_PUBLISHED, BOARD_TEXT_TITLE_PUBLISHED},
                 {IDC_TAB_MY_PUBLISHED, BOARD_TEXT_TITLE_MY_PUBLISHED}};
    CMyYvButton* const tabs[] = {&m_btnTabOverview, &m_btnTabMine, &m_btnTabPublished,
                                 &m_btnTabMyPublished};
    for (std::size_t i = 0; i < std::size(kTabs); ++i) {
        const auto& tab = kTabs[i];
        tabs[i]->SetChecked(tab.nId == nChecked);
        if (tab.nId == nChecked)
            m_frame.Title().SetWindowTextA(uibase::Str(tab.idTitle));
    }
}

// The mode is used as an index into kTabOfMode, so it must be one of the five modes, in the order
// of that table. Switching draws what is already held, then asks the server where the mode needs
// it.
void CDlgPublishBoard::OnTab(int nMode) {
    // The full queue page is reached by the more button under the first tab.
    static constexpr unsigned kTabOfMode[] = {IDC_TAB_OVERVIEW, IDC_TAB_MINE, IDC_TAB_PUBLISHED,
                                              IDC_TAB_MY_PUBLISHED, IDC_TAB_OVERVIEW};
    SetTabs(kTabOfMode[nMode]);
    // The tab is set before this return, so clicking the current one keeps it checked but sends no
    // second request.
    if (m_nMode == nMode)
        return;
    m_nMode = nMode;
    switch (nMode) {
    case MODE_OVERVIEW:
    case MODE_QUEUE:
        Refresh();
        Request(BOARD_PUBLISH_QUERY_QUEUE, 0);
        break;
    case MODE_MINE:
        Refresh();
        Request(BOARD_PUBLISH_QUERY_MINE, 0);
        break;
    default:
        // The published views need no request; they start again at the first page, and the fill
        // called by Refresh sets m_bLastPage anew.
        m_dwPage = 0;
        m_bLastPage = false;
        Refresh();
        break;
    }
}

void CDlgPublishBoard::OnPageUp() {
    // Also keeps the unsigned page from wrapping below 0 in the cases that follow.
    if (m_dwPage == 0)
        return;
    switch (m_nMode) {
    case MODE_QUEUE:
        Request(BOARD_PUBLISH_QUERY_QUEUE, m_dwPage - 1);
        break;
    case MODE_MINE:
        Request(BOARD_PUBLISH_QUERY_MINE, m_dwPage - 1);
        break;
    case MODE_PUBLISHED:
    case MODE_MY_PUBLISHED:
        --m_dwPage;
        Refresh();
        break;
    default:
        break;
    }
}

// The queue views ask for the next page without knowing whether there is one. The published views
// stop at m_bLastPage. From the overview the button leads to the first page of the published
// notices.
void CDlgPublishBoard::OnPageDown() {
    switch (m_nMode) {
    case MODE_QUEUE:
        Request(BOARD_PUBLISH_QUERY_QUEUE, m_dwPage + 1);
        break;
    case MODE_MINE:
        Request(BOARD_PUBLISH_QUERY_MINE, m_dwPage + 1);
        break;
    case MODE_PUBLISHED:
    case MODE_MY_PUBLISHED:
        if (!m_bLastPage) {
            ++m_dwPage;
            Refresh();
        }
        break;
    default:
        OnTab(MODE_PUBLISHED);
        break;
    }
}

// Nothing is paid here: a hero with enough emoney only gets a command posted to the main window,
// with the row as its argument. Too little emoney ends in a system text instead.
void CDlgPublishBoard::OnUrgent(int nRow, bool bUrgentUrgent) {
    const std::int64_t i64Cost = bUrgentUrgent ? URGENT_URGENT_COST : URGENT_5_COST;
    if (static_cast<std::int64_t>(g_objHero.GetEmoney()) < i64Cost) {
        ShowSystemTextById(BOARD_TEXT_NO_CURRENCY);
        return;
    }
    PostCmdToMainWnd(bUrgentUrgent ? UICMD_PUBLISH_ASK_B : UICMD_PUBLISH_ASK_A, nRow);
}

void CDlgPublishBoard::WhisperRow(int nRow) {
    if (nRow < 0 || nRow >= ROWS)
        return;
    const auto r = static_cast<std::size_t>(nRow);
    // Only another player's notice shows its contact button: an own notice
    // whispers nobody.
    if (!m_btnContact[r].IsWindowVisible())
        return;
    // The name is copied, so it stays valid even if the callback leads to the rows being refilled.
    const std::string name = m_staName[r].GetWindowText();
    if (m_fnWhisper)
        m_fnWhisper(name.c_str());
}

// Keeps the page even while the window is hidden, when Refresh draws nothing.
void CDlgPublishBoard::SetPage(std::uint32_t dwPage) {
    m_dwPage = dwPage;
    Refresh();
}

// Renews the current page without changing the view: the queue modes ask the server again, the
// published ones fill from the notices held.
void CDlgPublishBoard::Reload() {
    if (!IsWindowVisible())
        return;
    switch (m_nMode) {
    case MODE_QUEUE:
    case MODE_OVERVIEW:
        Request(BOARD_PUBLISH_QUERY_QUEUE, m_dwPage);
        break;
    case MODE_MINE:
        Request(BOARD_PUBLISH_QUERY_MINE, m_dwPage);
        break;
    case MODE_PUBLISHED:
        FillPublished();
        break;
    default:
        FillMyPublished();
        break;
    }
}

// Returns to the first page of the overview from any of the queue modes and leaves the published
// views undisturbed. OnTab is not used, as it would send no request when the overview is already
// open.
void CDlgPublishBoard::OnUrgentReply() {
    if (!IsWindowVisible() || m_nMode == MODE_PUBLISHED || m_nMode == MODE_MY_PUBLISHED)
        return;
    SetTabs(IDC_TAB_OVERVIEW);
    m_nMode = MODE_OVERVIEW;
    Request(BOARD_PUBLISH_QUERY_QUEUE, 0);
}

void CDlgPublishBoard::OnPublishReply() {
    if (!IsWindowVisible())
        return;
    // The full queue falls back to the overview. SetTabs is not needed, because both modes share
    // the first tab.
    if (m_nMode == MODE_QUEUE || m_nMode == MODE_OVERVIEW) {
        m_nMode = MODE_OVERVIEW;
        Request(BOARD_PUBLISH_QUERY_QUEUE, 0);
    } else if (m_nMode == MODE_MINE) {
        Request(BOARD_PUBLISH_QUERY_MINE, 0);
    }
}

// The fill methods write just the rows they use and rely on the rest being blank. Hiding the
// contact buttons also stops WhisperRow for empty rows, and clearing the kept texts removes their
// tips. The centre text is left to SetCentre.
void CDlgPublishBoard::ClearRows() {
    for (std::size_t i = 0; i < ROWS; ++i) {
        for (CMyYvStatic* p : {&m_staNumber[i], &m_staName[i], &m_staCount[i], &m_staCountLabel[i],
                               &m_staContent[i]})
            p->SetWindowTextA("");
        for (CMyYvButton* p : {&m_btnUrgent5[i], &m_btnUrgentUrgent[i], &m_btnContact[i]})
            p->ShowWindow(0);
        m_strKept[i].clear();
    }
    m_btnMore.ShowWindow(0);
    m_btnMoreMark.ShowWindow(0);
}

void CDlgPublishBoard::Refresh() {
    if (!IsWindowVisible())
        return;
    CMyYvDialog::Refresh();
    // Clearing has to come before the fill, or a shorter page would leave rows of the longer one
    // below it.
    ClearRows();
    switch (m_nMode) {
    case MODE_QUEUE:
        FillQueue(false, ROWS);
        break;
    case MODE_MINE:
        FillQueue(true, ROWS);
        break;
    case MODE_PUBLISHED:
        FillPublished();
        break;
    case MODE_MY_PUBLISHED:
        FillMyPublished();
        break;
    default:
        FillOverview();
        break;
    }
}

void CDlgPublishBoard::SetCentre(std::uint32_t idText) {
    m_staCentre.SetWindowTextA(idText != 0 ? uibase::Str(idText) : "");
}

// The control gets the cut text, while the full one is kept for the tip and GetKeptText. Null
// strings become empty ones.
void CDlgPublishBoard::FillRow(int nRow, std::uint32_t dwNumber, const char* pszName,
                               const char* pszText, bool bOwn) {
    const auto r = static_cast<std::size_t>(nRow);
    m_staNumber[r].SetWindowTextA(BoardNumber(dwNumber).c_str());
    m_staName[r].SetWindowTextA(pszName != nullptr ? pszName : "");
    m_staName[r].SetFontColor(bOwn ? BOARD_NAME_OWN : BOARD_NAME_OTHER);
    const std::string text = pszText != nullptr ? pszText : "";
    m_staContent[r].SetWindowTextA(CutContent(text).c_str());
    m_strKept[r] = text;
}

// Own notices offer the two urgency buttons, those of others the contact button. An urgency of 0
// writes no count or label, so those cells stay blank from ClearRows.
void CDlgPublishBoard::FillQueueRow(int nRow, int nRecord) {
    const BoardRecord* pRec = g_objHero.GetPublishId(nRecord);
    if (pRec == nullptr)
        return;
    const auto r = static_cast<std::size_t>(nRow);
    const bool bOwn = IsOwnBoardRecord(*pRec);
    FillRow(nRow, pRec->dwValue[BoardRecord::PLACE] + 1, pRec->strText[BoardRecord::OWNER_NAME],
            pRec->strText[BoardRecord::TEXT], bOwn);
    if (const std::uint32_t dwUrgency = pRec->dwValue[BoardRecord::URGENCY]; dwUrgency != 0) {
        m_staCount[r].SetWindowTextA(BoardNumber(dwUrgency).c_str());
        m_staCountLabel[r].SetWindowTextA(uibase::Str(BOARD_TEXT_COUNT_LABEL));
    }
    m_btnUrgent5[r].ShowWindow(bOwn ? 5 : 0);
    m_btnUrgentUrgent[r].ShowWindow(bOwn ? 5 : 0);
    m_btnContact[r].ShowWindow(bOwn ? 0 : 5);
}

void CDlgPublishBoard::FillPublishedRow(int nRow, int nIndex, std::uint32_t dwNumber) {
    const bool bOwn = IsOwnBoardNotice(nIndex);
    FillRow(nRow, dwNumber, g_objHero.GetPublishTitle(nIndex), g_objHero.GetPublishContent(nIndex),
            bOwn);
    m_btnContact[static_cast<std::size_t>(nRow)].ShowWindow(bOwn ? 0 : 5);
}

void CDlgPublishBoard::FillQueue(bool bMineOnly, int nMaxRows) {
    const int nCount = g_objHero.GetPublishIdAmount();
    if (nCount == 0) {
        SetCentre(bMineOnly ? BOARD_TEXT_EMPTY_MINE : BOARD_TEXT_EMPTY_QUEUE);
        return;
    }
    SetCentre(0);
    for (int i = 0; i < nCount && i < nMaxRows; ++i) {
        const BoardRecord* pRec = g_objHero.GetPublishId(i);
        // Stops at the first record of another owner. When the tab has just changed, the store can
        // still hold a page of the whole queue, which would otherwise be listed as the hero's own.
        if (pRec == nullptr || (bMineOnly && !IsOwnBoardRecord(*pRec)))
            break;
        FillQueueRow(i, i);
    }
}

void CDlgPublishBoard::FillPublished() {
    const auto dwCount = static_cast<std::uint32_t>(g_objHero.GetPublishCount());
    if (dwCount <= m_dwPage) {
        SetCentre(BOARD_TEXT_EMPTY_PUBLISHED);
        return;
    }
    SetCentre(0);
    const std::uint64_t first = static_cast<std::uint64_t>(m_dwPage) * BOARD_ROWS_PER_PAGE;
    // The 9 is the last offset of a ten-row page and belongs together with ROWS. With 25 notices,
    // page 1 covers the indexes 10 to 19 and page 2 the indexes 20 to 24.
    const std::uint64_t last = dwCount < first + BOARD_ROWS_PER_PAGE ? dwCount - 1 : first + 9;
    int nRow = 0;
    // Walks each page from its highest index down while the numbers rise: on page 1 of 25, index
    // 19 is numbered 11 and index 10 is numbered 20. The test uses the value before the decrement,
    // so the unsigned counter also ends properly when first is 0.
    for (std::uint64_t i = last + 1; i-- > first && nRow < ROWS; ++nRow)
        FillPublishedRow(nRow, static_cast<int>(i),
                         static_cast<std::uint32_t>(first + last - i + 1));
    m_bLastPage = dwCount <= first + BOARD_ROWS_PER_PAGE;
}

// Own notices are scattered among the others, so a page is found by walking from the highest index
// and passing over the own ones of earlier pages. The number shown is the position among
// everybody's notices: with 25 in all, index 24 is number 1 and index 20 is number 5.
void CDlgPublishBoard::FillMyPublished() {
    const int nCount = g_objHero.GetPublishCount();
    const std::uint64_t nSkip = static_cast<std::uint64_t>(m_dwPage) * BOARD_ROWS_PER_PAGE;
    std::uint64_t nOwnSeen = 0;
    int nRow = 0;
    int i = nCount - 1;
    for (; i >= 0 && nRow < ROWS; --i) {
        if (!IsOwnBoardNotice(i))
            continue;
        if (nOwnSeen++ < nSkip)
            continue;
        FillPublishedRow(nRow++, i, static_cast<std::uint32_t>(nCount - i));
    }
    m_bLastPage = true;
    // The walk goes on below the last row shown: another own entry there
    // means a further page.
    for (; i >= 0; --i) {
        if (IsOwnBoardNotice(i)) {
            ++nOwnSeen;
            m_bLastPage = false;
            break;
        }
    }
    // nOwnSeen also counts the own notices passed over, so the empty text appears only when there
    // is none in the whole store.
    SetCentre(nOwnSeen == 0 ? BOARD_TEXT_EMPTY_MY_PUBLISHED : 0);
}

// Each part may be empty by itself; the heading and the more button still appear as long as the
// other has something. Only when both are empty does the centre text take over.
void CDlgPublishBoard::FillOverview() {
    const int nQueue = g_objHero.GetPublishIdAmount();
    if (nQueue > 0) {
        SetCentre(0);
        for (int i = 0; i < nQueue && i < BOARD_OVERVIEW_QUEUE_ROWS; ++i)
            FillQueueRow(i, i);
    }
    const auto dwCount = static_cast<std::uint32_t>(g_objHero.GetPublishCount());
    if (dwCount > m_dwPage) {
        SetCentre(0);
        const std::uint64_t first = static_cast<std::uint64_t>(m_dwPage) * BOARD_ROWS_PER_PAGE;
        const std::uint64_t last = dwCount < first + BOARD_ROWS_PER_PAGE ? dwCount - 1 : first + 9;
        int nRow = BOARD_OVERVIEW_HEADING_ROW + 1;
        // Uses the indexes and numbers of FillPublished but stops after three rows: with 25
        // notices on page 0, rows 7 to 9 show the indexes 9, 8 and 7 as numbers 1, 2 and 3.
        for (std::uint64_t i = last + 1;
             i-- > first && nRow < BOARD_OVERVIEW_HEADING_ROW + 1 + BOARD_OVERVIEW_PUBLISHED_ROWS;
             ++nRow)
            FillPublishedRow(nRow, static_cast<int>(i),
                             static_cast<std::uint32_t>(first + last - i + 1));
    }
    if (nQueue == 0 && dwCount <= m_dwPage) {
        SetCentre(BOARD_TEXT_EMPTY_QUEUE);
        return;
    }
    // The heading borrows the number control of row 6, which neither the queue part nor the
    // published part writes to.
    m_staNumber[BOARD_OVERVIEW_HEADING_ROW].SetWindowTextA(
        uibase::Str(BOARD_TEXT_PUBLISHED_HEADING));
    m_btnMoreMark.ShowWindow(5);
    m_btnMore.ShowWindow(5);
}
