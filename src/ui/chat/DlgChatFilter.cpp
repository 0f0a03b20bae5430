/*
 * Runs three chat tools over one shared line store, g_objChatMsgList. The history viewer takes a
 * snapshot of the store's lines in Refresh, keeps a first line and a visible count for paging, and
 * draws that page in Show, which also notes the speaker under the cursor for whispering and
 * blocking. The channel switches load their ticks from the store when shown and write them back
 * when saved. The name filter lists the store's blocked names a page at a time and fills its list
 * again after each change.
 */
#include "ui/chat/DlgChatFilter.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/ChatText.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "ui/base/UiBaseShared.h"
#include "ui/chat/DialogLookup.h"
#include "ui/chat/DlgChatInput.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

template <std::size_t N>
void SetBoxCaptions(std::array<CMyYvCheck, N>& boxes, const std::array<SChatChannelBox, N>& rows) {
    // Box i takes row i, and the shared N makes a table of another length fail to compile. A box
    // that already has a caption keeps it.
    for (std::size_t i = 0; i < N; ++i)
        if (boxes[i].GetWindowText().empty())
            boxes[i].SetWindowTextA(rows[i].pszCaption);
}

// The box of a channel (each channel has one box at most), or null.
template <typename Boxes, std::size_t N>
auto ChannelBox(Boxes& boxes, const std::array<SChatChannelBox, N>& rows, int nChannel)
    -> decltype(&boxes[0]) {
    // Boxes may be a const array, and the returned pointer is then const too, so the tick tests
    // and the tick setters share this one search.
    for (std::size_t i = 0; i < N; ++i)
        if (rows[i].nChannel == nChannel)
            return &boxes[i];
    return nullptr;
}

// The order here gives each button its index in m_btn; DoDataExchange walks both together, so the
// two need the same length.
constexpr unsigned kFilterButtons[] = {CDlgChatFilter::IDC_REFRESH, CDlgChatFilter::IDC_BACK,
                                       CDlgChatFilter::IDC_FORWARD, CDlgChatFilter::IDC_BLOCK,
                                       CDlgChatFilter::IDC_EXPORT,  CDlgChatFilter::IDC_HELP,
                                       CDlgChatFilter::IDC_CLOSE};

} // namespace

// ---- the history viewer ----

const std::array<SChatChannelBox, 10> CDlgChatFilter::kBoxes = {{
    {1632, "Current", 2000},
    {1635, "Whisper", 2001},
    {1631, "Team", 2003},
    {1633, "Legion", 2004},
    {1637, "System", 2005},
    {1645, "Family", 2006},
    {1636, "Friends", 2009},
    {1634, "Mate", 2015},
    {1638, "Mentor", 2016},
    {1646, "World", 2210},
}};

CDlgChatFilter::CDlgChatFilter() : CMyYvDialog(IDD) {}
// Defined here, where CChatLine is a complete type: m_lines owns its lines through unique_ptr,
// which cannot delete a type that is only declared, as it is in the header.
CDlgChatFilter::~CDlgChatFilter() = default;

void CDlgChatFilter::DoDataExchange() {
    for (std::size_t i = 0; i < m_chk.size(); ++i)
        DDX_Control(kBoxes[i].nCtrlId, m_chk[i]);
    DDX_Control(IDC_TEXT, m_stcText);
    for (std::size_t i = 0; i < m_btn.size(); ++i)
        DDX_Control(kFilterButtons[i], m_btn[i]);
}

void CDlgChatFilter::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_REFRESH, [this] { Refresh(); });
    PushMsgMap(WM_COMMAND, IDC_BACK, [this] { PageBack(); });
    PushMsgMap(WM_COMMAND, IDC_FORWARD, [this] { PageForward(); });
    PushMsgMap(WM_COMMAND, IDC_BLOCK, [this] { OnBlock(); });
    PushMsgMap(WM_COMMAND, IDC_EXPORT, [this] { Export(); });
    MapHelpButton(IDC_HELP);
    MapCloseButton(IDC_CLOSE);
}

int CDlgChatFilter::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    if (FirstInit()) {
        AddShown(m_chk, m_stcText, m_btn);
        SetBoxCaptions(m_chk, kBoxes);
    }
    return 1;
}

void CDlgChatFilter::OnShown() {
    SetCaption(uibase::Str(TEXT_CHAT_HISTORY));
    // The newest page the refresh finds is the one shown first.
    if (!m_bShowingForChannel)
        Refresh();
}

bool CDlgChatFilter::IsChannelTicked(int nChannel) const {
    const CMyYvCheck* pBox = ChannelBox(m_chk, kBoxes, nChannel);
    return pBox != nullptr && pBox->IsChecked();
}

void CDlgChatFilter::SetChannelTicked(int nChannel, bool bTicked) {
    if (CMyYvCheck* pBox = ChannelBox(m_chk, kBoxes, nChannel))
        pBox->SetChecked(bTicked);
}

void CDlgChatFilter::ShowForChannel(int nChannel) {
    // Shown for a channel, the window refreshes once, with that channel's box
    // alone; for other channels it keeps the list it had.
    if (!IsWindowVisible()) {
        // While the flag is set, OnShown leaves out its own refresh, which would copy lines by the
        // old ticks just before they are cleared below.
        m_bShowingForChannel = true;
        ShowDialog(5);
        m_bShowingForChannel = false;
    }
    for (CMyYvCheck& chk : m_chk)
        chk.SetChecked(false);
    if (nChannel != CHANNEL_PRIVATE && nChannel != CHANNEL_TEAM)
        return;
    SetChannelTicked(nChannel, true);
    Refresh();
}

const CChatLine* CDlgChatFilter::GetListLine(int nIndex) const {
    return nIndex >= 0 && nIndex < GetListCount() ? m_lines[static_cast<std::size_t>(nIndex)].get()
                                                  : nullptr;
}

void CDlgChatFilter::TakeTextArea() {
    m_stcText.GetWindowRect(m_rcText);
}

int CDlgChatFilter::RowsInArea() const {
    // A line needs the font size plus 2 pixels: with font size 12 a row is 14 high, and an area of
    // 200 holds 14 whole rows. The lower bound of 1 keeps the division from a zero divisor.
    const int nRowHeight = std::max(1, CMyBitmap::GetFontSize() + 2);
    return (m_rcText.bottom - m_rcText.top) / nRowHeight;
}

void CDlgChatFilter::Refresh() {
    CMyYvDialog::Refresh();
    TakeTextArea();
    // The ticks are gathered into one mask first, so each stored line needs a single test against
    // it.
    std::uint32_t dwMask = 0;
    for (std::size_t i = 0; i < kBoxes.size(); ++i)
        CChatMsgList::SetChannelInMask(dwMask, kBoxes[i].nChannel, m_chk[i].IsChecked());
    m_lines.clear();
    const int nWidth = m_rcText.right - m_rcText.left;
    const int nHeight = m_rcText.bottom - m_rcText.top;
    for (int i = 0; i < g_objChatMsgList.GetLineCount(); ++i) {
        const CChatLine* pLine = g_objChatMsgList.GetChatLine(i);
        if (pLine == nullptr || !CChatMsgList::IsChannelInMask(dwMask, pLine->m_nChannel))
            continue;
        // The list owns copies, so paging and export keep working on the same lines while the
        // store takes new ones or is cleared. It also lets the layout size be set here without
        // touching the store's line.
        auto copy = std::make_unique<CChatLine>();
        copy->CopyFrom(*pLine);
        // The size is given as the area's right and bottom edges: left 40 and width 300 give 340.
        copy->SetLayoutSize(m_rcText.left + nWidth, m_rcText.top + nHeight);
        m_lines.push_back(std::move(copy));
    }
    // The page of the newest lines.
    int nRows = RowsInArea();
    int nVisible = 0;
    int nFirst = 0;
    // Counts back from the newest line until the next one no longer fits whole. With 10 rows free
    // and lines of 3, 4, 2 and 5 rows from old to new, 5 and 2 fit, 4 does not, so the page starts
    // at index 2 and shows 2 lines. If all fit, it starts at 0.
    for (int i = GetListCount() - 1; i >= 0; --i) {
        nRows -= m_lines[static_cast<std::size_t>(i)]->GetRowCount(nWidth);
        if (nRows < 0) {
            nFirst = i + 1;
            break;
        }
        ++nVisible;
    }
    m_nFirst = nFirst;
    m_nVisible = nVisible;
}

// Counts forward from m_nFirst, unlike Refresh, which counts back from the end. A line that would
// only partly fit is left out. Call it after each change of m_nFirst, as Show draws no more than
// m_nVisible lines.
void CDlgChatFilter::CountVisible() {
    const int nWidth = m_rcText.right - m_rcText.left;
    int nRows = RowsInArea();
    m_nVisible = 0;
    for (int i = m_nFirst; i < GetListCount(); ++i) {
        nRows -= m_lines[static_cast<std::size_t>(i)]->GetRowCount(nWidth);
        if (nRows < 0)
            break;
        ++m_nVisible;
    }
}

void CDlgChatFilter::PageBack() {
    m_nFirst = std::max(0, m_nFirst - CHATFILTER_PAGE_STEP);
    CountVisible();
}

void CDlgChatFilter::PageForward() {
    // The last line can become the first one shown, but no further: of 10 lines, 8 goes to 9, not
    // 11. For an empty list the inner result is -1, which the outer bound lifts to 0.
    m_nFirst = std::max(0, std::min(m_nFirst + CHATFILTER_PAGE_STEP, GetListCount() - 1));
    CountVisible();
}

int CDlgChatFilter::Show() {
    const int nShown = CMyYvDialog::Show();
    if (nShown == 0)
        return nShown;
    // Read again on each draw, so the lines follow the window when it moves.
    TakeTextArea();
    const int nWidth = m_rcText.right - m_rcText.left;
    const int nRowHeight = CMyBitmap::GetFontSize() + 2;
    const POINT cursor = YvGuiMgrQuery()->GetCursorPos();
    SChatPointer pointer;
    pointer.nCursorX = cursor.x;
    pointer.nCursorY = cursor.y;
    // Built anew on each draw, so a name is dropped once the cursor leaves it. WindowProc and
    // OnBlock work with the name the latest draw left.
    std::string hovered;
    int y = m_rcText.top;
    for (int i = m_nFirst; i >= 0 && i < GetListCount() && i < m_nFirst + m_nVisible; ++i) {
        CChatLine& line = *m_lines[static_cast<std::size_t>(i)];
        const char* pszName =
            // The text area is already in the main window's coordinates (so
            // is each line's layout width): no window origin is added.
            line.Show(m_rcText.left, y, 0, 0, true, nWidth, pointer);
        if (pszName != nullptr && *pszName != '\0')
            hovered = pszName;
        // A wrapped line moves the next one down by all its rows, counted with the same width that
        // the page counts use.
        y += line.GetRowCount(nWidth) * nRowHeight;
    }
    SetHoveredName(hovered);
    return nShown;
}

LRESULT CDlgChatFilter::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The lines lie over the text area's own control: a press there is a
    // press on the lines; one on a button stays the button's.
    const auto onLines = [this](LPARAM l) {
        const CYvCtrl* pCtrl = CtrlFromPoint(PointFromLParam(l));
        return pCtrl == nullptr || pCtrl == &m_stcText;
    };
    // The press still goes on to the base class below, whether or not it picked a whisper target.
    if (msg == WM_LBUTTONDOWN && !m_strHovered.empty() && onLines(lParam)) {
        if (CDlgChatInput* pInput = dialoglookup::Find<CDlgChatInput>())
            pInput->SetWhisperTarget(m_strHovered.c_str());
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

void CDlgChatFilter::OnBlock() {
    // Without a name under the cursor nothing is added and the name filter is still asked for.
    // Clearing the name keeps a second press from adding it again before another draw sets it.
    if (!m_strHovered.empty()) {
        g_objChatMsgList.AddNameFilter(m_strHovered.c_str());
        m_strHovered.clear();
    }
    PostCmdToMainWnd(UICMD_SHOW_NAME_FILTER, 0);
}

bool CDlgChatFilter::Export(const char* pszFile) {
    if (m_lines.empty())
        return false;
    // Append mode keeps what earlier exports wrote; the time heading below separates one export
    // from the next.
    std::FILE* fp = std::fopen(pszFile, "a+");
    if (fp == nullptr)
        return false;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char szTime[64] = {};
    std::strftime(szTime, sizeof szTime, "%Y/%m/%d %H:%M:%S", &local);
    std::fprintf(fp, "\n\n\n[%s]\n\n", szTime);
    // Writes the whole copied list, not just the page on screen, each line as channel name and
    // then text, with the text cut to 1023 bytes.
    for (const auto& pLine : m_lines) {
        const char* pszChannel = pLine->GetChannelName();
        std::fprintf(fp, "%s", pszChannel != nullptr ? pszChannel : "");
        std::string text = pLine->GetText();
        if (text.size() > 1023)
            text.resize(1023);
        std::fprintf(fp, "%s\n", text.c_str());
    }
    std::fclose(fp);
    // Posted after the file is closed, so its contents are written out before the main dialog
    // handles the command.
    PostCmdToMainWnd(UICMD_ASK_FILTER, 0);
    return true;
}

// ---- the channel display switches ----

const std::array<SChatChannelBox, 9> CDlgChatChannelShow::kBoxes = {{
    {1648, "Current", 2000},
    {1652, "Whisper", 2001},
    {1649, "Team", 2003},
    {1650, "Legion", 2004},
    {1654, "Family", 2006},
    {1653, "Friends", 2009},
    {1651, "Mate", 2015},
    {1655, "Mentor", 2016},
    {1657, "World", 2210},
}};

void CDlgChatChannelShow::DoDataExchange() {
    for (std::size_t i = 0; i < m_chk.size(); ++i)
        DDX_Control(kBoxes[i].nCtrlId, m_chk[i]);
    BindEach(m_btn, {IDC_SAVE, IDC_CLOSE});
}

void CDlgChatChannelShow::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_SAVE, [this] { OnSave(); });
    MapCloseButton(IDC_CLOSE);
}

int CDlgChatChannelShow::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    if (FirstInit()) {
        AddShown(m_chk, m_btn);
        SetBoxCaptions(m_chk, kBoxes);
        // The indexes follow the order given to BindEach: 0 is save, 1 is close.
        if (m_btn[0].GetWindowText().empty())
            m_btn[0].SetWindowTextA("Save");
        if (m_btn[1].GetWindowText().empty())
            m_btn[1].SetWindowTextA("Close");
    }
    return 1;
}

void CDlgChatChannelShow::OnShown() {
    SetCaption(uibase::Str(TEXT_CHANNEL_SWITCHES));
    // Loaded from the store at each showing, so ticks changed but not saved are gone the next
    // time.
    for (std::size_t i = 0; i < kBoxes.size(); ++i)
        m_chk[i].SetChecked(g_objChatMsgList.IsChannelShown(kBoxes[i].nChannel));
}

bool CDlgChatChannelShow::IsBoxTicked(int nChannel) const {
    const CMyYvCheck* pBox = ChannelBox(m_chk, kBoxes, nChannel);
    return pBox != nullptr && pBox->IsChecked();
}

void CDlgChatChannelShow::SetBoxTicked(int nChannel, bool bTicked) {
    if (CMyYvCheck* pBox = ChannelBox(m_chk, kBoxes, nChannel))
        pBox->SetChecked(bTicked);
}

void CDlgChatChannelShow::OnSave() {
    // The store takes the switches here alone; closing by the other button leaves it as it was.
    for (std::size_t i = 0; i < kBoxes.size(); ++i)
        g_objChatMsgList.SetChannelShown(kBoxes[i].nChannel, m_chk[i].IsChecked());
    ShowDialog(0);
}

// ---- the name filter ----

void CDlgNameFilter::DoDataExchange() {
    DDX_Control(IDC_LIST, m_lstNames);
    DDX_Control(IDC_NAME, m_edtName);
    // This order fixes the indexes used in OnInitDialog: 0 is delete, 4 is add and 5 is help.
    const unsigned ids[] = {IDC_DELETE, IDC_PREV, IDC_NEXT, IDC_CLOSE, IDC_ADD, IDC_HELP};
    for (std::size_t i = 0; i < m_btn.size(); ++i)
        DDX_Control(ids[i], m_btn[i]);
}

void CDlgNameFilter::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_DELETE, [this] { OnDelete(); });
    PushMsgMap(WM_COMMAND, IDC_PREV, [this] { OnPrevious(); });
    PushMsgMap(WM_COMMAND, IDC_NEXT, [this] { OnNext(); });
    MapCloseButton(IDC_CLOSE);
}

int CDlgNameFilter::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    if (FirstInit()) {
        AddShown(m_lstNames, m_edtName, m_btn);
        if (m_btn[0].GetWindowText().empty())
            m_btn[0].SetWindowTextA("Delete");
    }
    m_lstNames.SetFontColor(0xffffff);
    // "中文": names of the Chinese data set are shorter.
    const char* pszLanguage = GameDataSetQuery()->GetLanguageName();
    m_edtName.SetLimitText(
        pszLanguage != nullptr && std::strcmp(pszLanguage, "\xd6\xd0\xce\xc4") == 0 ? 15 : 31);
    // The name edit, the add and the help buttons stay hidden.
    m_edtName.ShowWindow(0);
    m_btn[4].ShowWindow(0);
    m_btn[5].ShowWindow(0);
    return 1;
}

void CDlgNameFilter::OnShown() {
    SetCaption(uibase::Str(TEXT_NAME_FILTER));
    m_nPage = 0;
    Fill();
}

void CDlgNameFilter::Fill() {
    m_lstNames.ResetContent();
    const int n = g_objChatMsgList.GetNameFilterAmount();
    // With 20 names, page 0 covers indexes 0 to 14 and page 1 covers 15 to 19, as the end is the
    // lower of the page's end and the count.
    for (int i = m_nPage * PAGE; i < std::min(m_nPage * PAGE + PAGE, n); ++i)
        if (const char* pszName = g_objChatMsgList.GetNameFilter(i))
            m_lstNames.AddString(pszName);
}

void CDlgNameFilter::OnDelete() {
    const int nRow = m_lstNames.GetCurSel();
    if (nRow < 0)
        return;
    // A list row is an offset into its page: row 2 of page 1 is filter index 17.
    g_objChatMsgList.DelNameFilter(nRow + m_nPage * PAGE);
    Fill();
}

void CDlgNameFilter::OnNext() {
    // Refuses a page that would be empty: with 30 names page 1 is the last, since 2 * 15 reaches
    // 30; a 31st name opens page 2.
    if ((m_nPage + 1) * PAGE >= g_objChatMsgList.GetNameFilterAmount())
        return;
    ++m_nPage;
    Fill();
}

void CDlgNameFilter::OnPrevious() {
    if (m_nPage <= 0)
        return;
    --m_nPage;
    Fill();
}

int CDlgNameFilter::GetRowCount() const {
    return m_lstNames.GetCount();
}

std::string CDlgNameFilter::GetRowText(int nRow) const {
    std::string text;
    if (m_lstNames.GetText(nRow, text) < 0)
        text.clear();
    return text;
}

void CDlgNameFilter::SelectRow(int nRow) {
    m_lstNames.SetCurSel(nRow);
}
