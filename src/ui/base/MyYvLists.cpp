/*
 * Keeps row models on top of the library list and draws them by hand: link text, a two-level tree,
 * icon rows and a table with columns. The list classes hold their content in their own vectors,
 * while the library list holds matching rows that give the count, the selection, the top row and
 * the item rectangles, so both sides must change together. The tree rebuilds its library rows from
 * its nodes and then updates the scroll controls. The icon list and the table add rows one for one
 * and leave the call of UpdateScroll to their user. Drawing runs from the top row over the shown
 * rows and looks pictures up anew each time.
 */
#include "ui/base/MyYvLists.h"
#include "ui/base/UiBaseShared.h"

#include "dataset/GameDataSet.h"
#include "foundation/VornCommon.h"
#include "gui/YvFaces.h"
#include "roledata/RoleData.h"
#include "text/CodePage.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/TipWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace uibase;

namespace {

constexpr DWORD kOutline = 0xFF000000;
constexpr DWORD kSelectedText = 0xFFFFFFFF;
// Marks a child row that has no colour of its own. RefreshRows compares against it, so a child
// given exactly this value is shown in the list's colour. It equals kSelectedText in number but
// not in meaning, so the two must stay separate.
constexpr DWORD kOwnColour = 0xFFFFFFFF;

// May give null; the callers test the result before they ask for a frame.
CAni* ControlAni(const std::string& file, const std::string& section) {
    return GameDataSetQuery()->GetDataAni(file.c_str(), section.c_str(), 1);
}

// Splits a text into lines of at most `width` bytes without splitting a
// double-byte character (a line holds at least one character).
std::vector<std::string> SplitLines(const std::string& text, int width) {
    // With width 4, "abcdef" becomes "abcd" and "ef". With width 3, two double-byte characters
    // take a line each, since 2 + 2 is more than 3. A newline ends its line even when that is
    // empty, but one at the very end of the text adds no further line.
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t step =
            IsDBCSLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
        if (text[i] == '\n') {
            lines.push_back(line);
            line.clear();
            ++i;
            continue;
        }
        // The test for an empty line lets a character wider than the limit through. Without it a
        // double-byte character at width 1 would put an empty line before itself.
        if (!line.empty() && static_cast<int>(line.size() + step) > width) {
            lines.push_back(line);
            line.clear();
        }
        line.append(text, i, step);
        i += step;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace

// ---- news text ----

void CMyYvNewsText::ShowWindowText() {
    const std::string& text = GetWindowText();
    if (text.empty())
        return;
    RECT rc{};
    GetWindowRect(rc);
    CMySize font{};
    GetFontSize(font);
    const int w = font.cx;
    const int h = font.cy;
    // Format 1 centres, 2 aligns right, anything else left. For a window from 100 to 300 and a
    // text 80 wide, the start is 100 + 100 - 40 = 160 centred and 220 on the right.
    auto leftFor = [&](int width) {
        if (GetFontFormat() == 1)
            return rc.left + (rc.right - rc.left) / 2 - width / 2;
        if (GetFontFormat() == 2)
            return rc.right - width;
        return rc.left;
    };
    auto draw = [&](const std::string& line, int x, int y) {
        CMyBitmap::ShowString(x, y, GetFontColor(), line.c_str(), GetFontName(), h);
        const int underline = y + h + 3;
        CMyBitmap::ShowLine(x, underline, x + static_cast<int>(line.size()) * w, underline,
                            0xFF0000FF);
    };
    if (!m_bMultiLine) {
        draw(text, leftFor(w * static_cast<int>(text.size())), rc.top);
        return;
    }
    // Guards the division below against a font without width. A window 200 wide with a font 8 wide
    // gives 200 / 8 / 2 = 12 bytes a line, and the limit is kept at 1 or more for very narrow
    // windows.
    const int charW = w > 0 ? w : 1;
    const auto lines = SplitLines(text, std::max(1, (rc.right - rc.left) / charW / 2));
    if (lines.empty())
        return;
    // The first line alone decides the left edge, so with centred or right-aligned text the later
    // lines start below it and are not aligned one by one.
    const int x = leftFor(static_cast<int>(lines.front().size()) * w);
    for (std::size_t i = 0; i < lines.size(); ++i)
        draw(lines[i], x, rc.top + static_cast<int>(i) * h);
}

// ---- news tree list ----

int CMyYvNewsList::AddNode(const char* text, int bExpanded) {
    if (!text)
        return -1;
    m_vecNodes.push_back(SNewsNode{text, bExpanded, {}});
    RefreshRows();
    return GetNodeCount() - 1;
}

// Returns the child's index within its node, or -1 for a null text or an unknown node. The child
// is stored under a closed node too, but gets a library row only once the node is open.
int CMyYvNewsList::AddChild(int node, const char* text, int bChecked) {
    if (!text || node < 0 || node >= GetNodeCount())
        return -1;
    auto& children = m_vecNodes[static_cast<std::size_t>(node)].vecChildren;
    children.push_back(SNewsChildRow{text, bChecked != 0, 0, kOwnColour});
    RefreshRows();
    return static_cast<int>(children.size()) - 1;
}

// Returns the number of library rows left after the removal, or the given index unchanged when it
// names no node.
int CMyYvNewsList::RemoveNode(int node) {
    if (node < 0 || node >= GetNodeCount())
        return node;
    m_vecNodes.erase(m_vecNodes.begin() + node);
    return RefreshRows();
}

void CMyYvNewsList::SetNodes(const std::vector<SNewsNode>& nodes) {
    if (&nodes != &m_vecNodes)
        m_vecNodes = nodes;
    RefreshRows();
}

void CMyYvNewsList::GetNodes(std::vector<SNewsNode>& out) const {
    if (&out != &m_vecNodes)
        out = m_vecNodes;
}

int CMyYvNewsList::GetChildCount(int node) const {
    return node >= 0 && node < GetNodeCount()
               ? static_cast<int>(m_vecNodes[static_cast<std::size_t>(node)].vecChildren.size())
               : 0;
}

bool CMyYvNewsList::ValidChild(int node, int child) const {
    return node >= 0 && node < GetNodeCount() && child >= 0 && child < GetChildCount(node);
}

// A child of -1 asks for the node's own text, the same convention as in RowToNode. The pointer
// belongs to the stored string, so it must not be kept across changes to the nodes.
const char* CMyYvNewsList::GetText(int node, int child) const {
    if (node < 0 || node >= GetNodeCount())
        return nullptr;
    if (child == -1)
        return m_vecNodes[static_cast<std::size_t>(node)].strText.c_str();
    if (!ValidChild(node, child))
        return nullptr;
    return m_vecNodes[static_cast<std::size_t>(node)]
        .vecChildren[static_cast<std::size_t>(child)]
        .strText.c_str();
}

int CMyYvNewsList::IsNodeExpanded(int node) const {
    return node >= 0 && node < GetNodeCount() &&
           m_vecNodes[static_cast<std::size_t>(node)].bExpanded;
}

int CMyYvNewsList::IsChildChecked(int node, int child) const {
    return ValidChild(node, child) && m_vecNodes[static_cast<std::size_t>(node)]
                                          .vecChildren[static_cast<std::size_t>(child)]
                                          .bChecked;
}

// Needs no RefreshRows: the mark is read from the node data at each drawing, and the library rows
// do not hold it.
void CMyYvNewsList::SetChildChecked(int node, int child, int b) {
    if (ValidChild(node, child))
        m_vecNodes[static_cast<std::size_t>(node)]
            .vecChildren[static_cast<std::size_t>(child)]
            .bChecked = b != 0;
}

void CMyYvNewsList::SetAll(bool b) {
    for (auto& n : m_vecNodes)
        for (auto& c : n.vecChildren)
            c.bChecked = b;
}

int CMyYvNewsList::HasCheckedChild() const {
    for (const auto& n : m_vecNodes)
        for (const auto& c : n.vecChildren)
            if (c.bChecked)
                return 1;
    return 0;
}

// The states come as one flat sequence in node order, with closed nodes included. Two nodes with 2
// and 3 children give five entries, and the second node's first child is entry 2.
void CMyYvNewsList::GetCheckStates(std::vector<int>& out) const {
    out.clear();
    for (const auto& n : m_vecNodes)
        for (const auto& c : n.vecChildren)
            out.push_back(c.bChecked ? 1 : 0);
}

// Reports the first checked child in node order, even if several are checked. Either pointer may
// be null, and both targets stay untouched when nothing is checked and the result is 0.
int CMyYvNewsList::GetSelection(int* pNode, int* pChild) const {
    for (int n = 0; n < GetNodeCount(); ++n)
        for (int c = 0; c < GetChildCount(n); ++c)
            if (IsChildChecked(n, c)) {
                if (pNode)
                    *pNode = n;
                if (pChild)
                    *pChild = c;
                return 1;
            }
    return 0;
}

void CMyYvNewsList::SetChildData(int node, int child, int n) {
    if (ValidChild(node, child))
        m_vecNodes[static_cast<std::size_t>(node)]
            .vecChildren[static_cast<std::size_t>(child)]
            .nData = n;
}

int CMyYvNewsList::GetChildData(int node, int child) const {
    return ValidChild(node, child) ? m_vecNodes[static_cast<std::size_t>(node)]
                                         .vecChildren[static_cast<std::size_t>(child)]
                                         .nData
                                   : 0;
}

// Stores the colour only. ShowChar draws with the colour of the library row, which takes this one
// over at the next RefreshRows.
int CMyYvNewsList::SetChildColor(int node, int child, DWORD c) {
    if (!ValidChild(node, child))
        return 0;
    m_vecNodes[static_cast<std::size_t>(node)]
        .vecChildren[static_cast<std::size_t>(child)]
        .dwColor = c;
    return 1;
}

// Walks the nodes while `at` holds the library row of the current one. With an open node of two
// children followed by a second node, the rows are 0, 1 and 2, and 3: row 2 gives node 0, child 1,
// and row 3 gives node 1, child -1. This must count rows just as RefreshRows adds them. On 0 the
// outputs are not written.
int CMyYvNewsList::RowToNode(int row, int* pNode, int* pChild) const {
    if (row < 0)
        return 0;
    int at = 0;
    for (int n = 0; n < GetNodeCount(); ++n) {
        if (at == row) {
            *pNode = n;
            *pChild = -1;
            return 1;
        }
        ++at;
        if (!IsNodeExpanded(n))
            continue;
        const int count = GetChildCount(n);
        if (row < at + count) {
            *pNode = n;
            *pChild = row - at;
            return 1;
        }
        at += count;
    }
    return 0;
}

// Sets the bar's range but not the state of the controls; UpdateScroll does that. The pointers are
// kept as given, so the controls must outlive their use here.
void CMyYvList::BindScroll(CYvButton* pUp, CYvButton* pDown, CYvSlider* pSlider) {
    m_pScrollUp = pUp;
    m_pScrollDown = pDown;
    m_pScrollBar = pSlider;
    if (m_pScrollBar != nullptr)
        m_pScrollBar->SetRange(SCROLL_RANGE);
}

// A negative count scrolls up. The clamp makes a step past either end stop at the first or the
// last possible top row.
void CMyYvList::ScrollBy(int nRows) {
    SetTopIndex(std::clamp(GetTopIndex() + nRows, 0, GetMaxTopIndex()));
    UpdateScroll();
}

bool CMyYvList::OnScrollMessage(LPARAM lParam) {
    if (m_pScrollBar == nullptr || lParam != reinterpret_cast<LPARAM>(m_pScrollBar->GetSafeHwnd()))
        return false;
    const int nPos = std::clamp(m_pScrollBar->GetPos(), 0, SCROLL_RANGE);
    // Whole-number division picks the row, and UpdateScroll then moves the bar to that row's exact
    // share. With 7 as the highest top row, position 50 gives row 350 / 100 = 3, and the bar
    // settles at 300 / 7 = 42.
    SetTopIndex(nPos * GetMaxTopIndex() / SCROLL_RANGE);
    UpdateScroll();
    return true;
}

void CMyYvList::UpdateScroll() {
    const int nMax = GetMaxTopIndex();
    // Rows that went away may leave the top row past the end.
    if (GetTopIndex() > nMax)
        SetTopIndex(nMax);
    const int nTop = GetTopIndex();
    if (m_pScrollUp != nullptr)
        m_pScrollUp->EnableWindow(nTop > 0);
    if (m_pScrollDown != nullptr)
        m_pScrollDown->EnableWindow(nTop < nMax);
    if (m_pScrollBar != nullptr) {
        // 5 shows the bar and 0 hides it, as SW_SHOW and SW_HIDE do. The same test on the next
        // line keeps the share from being divided by zero when all rows fit.
        m_pScrollBar->ShowWindow(nMax > 0 ? 5 : 0);
        m_pScrollBar->SetPos(nMax > 0 ? nTop * SCROLL_RANGE / nMax : 0);
    }
}

// Rebuilds the library rows from the nodes and returns their number. It must run after each change
// to the nodes, to their texts or colours, or to what is open; ClearNodes, for one, does not call
// it.
int CMyYvNewsList::RefreshRows() {
    ResetContent();
    for (const auto& n : m_vecNodes) {
        AddString(n.strText.c_str());
        if (!n.bExpanded)
            continue;
        for (const auto& c : n.vecChildren) {
            const int row = AddString(c.strText.c_str());
            if (c.dwColor != kOwnColour)
                SetItemColor(row, c.dwColor);
        }
    }
    UpdateScroll();
    return GetCount();
}

void CMyYvNewsList::OnLButtonDown(unsigned, POINT) {
    if (GetState() != 1)
        return;
    const int sel = GetCurSel();
    if (sel == -1)
        return;
    // A row can still be selected while the cursor is over none, so a click on the empty part of
    // the list must not act on the old selection.
    if (ItemFromPoint(GuiMgr()->GetCursorPos()) < 0)
        return;
    // The row number is sent before a node opens or closes below. It still names the same node
    // afterwards, because only the rows under that node come or go.
    if (CYvBaseWindow* owner = GetOwner())
        owner->PostMessageA(NEWS_ROW_CLICKED, 0, sel);
    int node = 0, child = 0;
    if (!RowToNode(sel, &node, &child))
        return;
    if (child == -1) {
        auto& n = m_vecNodes[static_cast<std::size_t>(node)];
        n.bExpanded = !n.bExpanded;
        RefreshRows();
        // The rebuild emptied the library list, so the selection is set again. The clicked node
        // keeps its row number, since nothing above it changed.
        if (sel < GetCount())
            SetCurSel(sel);
        return;
    }
    auto& row =
        m_vecNodes[static_cast<std::size_t>(node)].vecChildren[static_cast<std::size_t>(child)];
    // The new state is worked out before SetAll clears the marks, this row's included. Taken
    // afterwards, it would come out as checked each time, and in single-check mode a click could
    // no longer uncheck the checked child.
    const bool toggled = !row.bChecked;
    if (m_bSingleCheck)
        SetAll(false);
    row.bChecked = toggled;
}

void CMyYvNewsList::ShowChar() {
    RECT rc{};
    GetWindowRect(rc);
    CMySize font{};
    GetFontSize(font);
    CAni* ani = ControlAni(kControlAni, m_strAniSection);
    const int end = GetTopIndex() + GetShowCount();
    for (int row = GetTopIndex(); row < end; ++row) {
        int node = 0, child = 0;
        if (!RowToNode(row, &node, &child))
            break;
        std::string text;
        // The qualified name is needed because this class has its own GetText for a node and
        // child, which hides the library's.
        CYvList::GetText(row, text);
        // The limit is raised to 0 before it becomes unsigned; a negative one would otherwise turn
        // into a huge number and cut nothing below 1023 bytes.
        const std::size_t limit =
            std::min<std::size_t>(1023, static_cast<std::size_t>(std::max(0, GetTextLimit())));
        if (text.size() > limit)
            text.resize(limit);
        RECT item{};
        GetItemRect(row, item);
        const DWORD colour = row == GetCurSel() ? GetHighlightColor() : GetItemColor(row);
        const int x = rc.left, y = rc.top + item.top;
        int textX = x + 20;
        if (child == -1) {
            // The section's frames 0 and 1 are the closed and open node, frames 2 and 3 the
            // checked and unchecked child. A section with too few frames leaves out the picture,
            // but the text keeps its indent.
            if (ani && ani->GetFrameAmount() > 1)
                ani->GetFrame(IsNodeExpanded(node) ? 1 : 0)->Show(x, y);
        } else {
            if (ani && ani->GetFrameAmount() > 3)
                ani->GetFrame(IsChildChecked(node, child) ? 2 : 3)->Show(x + 16, y);
            textX = x + 34;
        }
        CMyBitmap::ShowString(textX, y, colour, text.c_str(), GetFontName(), font.cy, 0,
                              RENDER_TEXT_SIMPLE, kOutline);
    }
}

// ---- icon list ----

int CMyYvIconList::AddRow(const char* text1, const char* text2) {
    if (!text1 || !text2)
        return -1;
    SListIconRow row;
    row.strText1 = text1;
    row.strText2 = text2;
    m_vecRows.push_back(row);
    InsertString(GetCount(), text1);
    SetItemHeight(32);
    return GetRowCount() - 1;
}

void CMyYvIconList::ClearRows() {
    m_vecRows.clear();
    ResetContent();
}

void CMyYvIconList::SetRowColors(int row, DWORD textColor, DWORD color2) {
    if (!Valid(row))
        return;
    m_vecRows[static_cast<std::size_t>(row)].dwTextColor = textColor;
    m_vecRows[static_cast<std::size_t>(row)].dwColor2 = color2;
}

// A section takes precedence over the id when the row is drawn; null or an empty section leaves
// the choice to the id.
void CMyYvIconList::SetRowIcon(int row, const char* section, int iconId) {
    if (!Valid(row))
        return;
    m_vecRows[static_cast<std::size_t>(row)].strIconSection = section ? section : "";
    m_vecRows[static_cast<std::size_t>(row)].nIconId = iconId;
}

int CMyYvIconList::GetRowData(int row) const {
    return Valid(row) ? m_vecRows[static_cast<std::size_t>(row)].nData : 0;
}

void CMyYvIconList::SetRowData(int row, int n) {
    if (Valid(row))
        m_vecRows[static_cast<std::size_t>(row)].nData = n;
}

void CMyYvIconList::SetRowTip(int row, const char* text, DWORD dwColor) {
    if (!Valid(row))
        return;
    m_vecRows[static_cast<std::size_t>(row)].strTip = text != nullptr ? text : "";
    m_vecRows[static_cast<std::size_t>(row)].dwTipColor = dwColor;
}

// Returns a reference, so an unknown row needs a string that outlives the call, hence the static
// one.
const std::string& CMyYvIconList::GetRowTip(int row) const {
    static const std::string kNone;
    return Valid(row) ? m_vecRows[static_cast<std::size_t>(row)].strTip : kNone;
}

bool CMyYvIconList::ShowTip() const {
    const POINT cursor = GuiMgr()->GetCursorPos();
    const int row = ItemFromPoint(cursor);
    if (!Valid(row))
        return false;
    const SListIconRow& r = m_vecRows[static_cast<std::size_t>(row)];
    return ShowControlTip(*this, r.strTip, r.dwTipColor, cursor);
}

void CMyYvIconList::ShowChar() {
    RECT rc{};
    GetWindowRect(rc);
    CMySize font{};
    GetFontSize(font);
    const int top = GetTopIndex();
    for (int i = top; i < top + GetShowCount() && i < GetRowCount(); ++i) {
        const SListIconRow& row = m_vecRows[static_cast<std::size_t>(i)];
        // The position counts from the top row: with row 3 on top, row 5 is drawn 64 pixels below
        // the list's upper edge.
        const int x = rc.left, y = rc.top + (i - top) * 32;
        RECT item{};
        const int w = GetItemRect(i, item) ? item.right - item.left : 0;
        if (i == GetCurSel())
            CMyBitmap::ShowBlock(x, y, x + w, y + 32, 0x800000FF);
        // The icon's picture names; a row given no icon (no section, id 0)
        // shows none.
        std::string file = kControlAni;
        std::string section = row.strIconSection;
        // The icon is chosen in three steps: the row's own section, then the icon record of its
        // id, then a face section named by the number. Id 42 without a record thus looks up
        // section "42" in the face file, and id 0 without one leaves the section empty.
        if (section.empty()) {
            // The icon table is one with the image control's (extended).
            if (const CRoleRecord* rec = RoleDataExQuery()->GetRecord(
                    ROLETABLE_ICON, static_cast<std::uint32_t>(row.nIconId))) {
                file = rec->Text(PictureRecordLayout::FILE, PictureRecordLayout::NAME_SIZE);
                section = rec->Text(PictureRecordLayout::SECTION, PictureRecordLayout::NAME_SIZE);
            } else if (row.nIconId != 0) {
                // Without an icon record the number is a player's face.
                file = kPlayerFaceAni;
                section = std::to_string(row.nIconId);
            }
        }
        // A face a person double-clicks is never drawn as nothing.
        if (!section.empty())
            yvgui::ShowPictureOrTile(file.c_str(), section.c_str(), 0, RECT{x, y, x + 30, y + 30},
                                     {});
        if (!row.strText1.empty())
            CMyBitmap::ShowString(x + 34, y, row.dwTextColor, row.strText1.c_str(), GetFontName(),
                                  font.cy, 0, RENDER_TEXT_SIMPLE, kOutline);
        if (!row.strText2.empty())
            CMyBitmap::ShowString(x + 34, y + 16, row.dwTextColor, row.strText2.c_str(),
                                  GetFontName(), font.cy, 0, RENDER_TEXT_SIMPLE, kOutline);
    }
}

// ---- multi-column list ----

void CMyYvMultiList::Reset() {
    m_vecColumns.clear();
    m_vecRows.clear();
    m_dwSelColor = 0xFF0080C0;
}

// Refused once there are rows: each row was made with one cell per column, and IsCellValid checks
// against the column count alone, so a larger count would let an index run past a row's cells.
void CMyYvMultiList::SetColumnCount(int n) {
    if (n < 1 || !m_vecRows.empty())
        return;
    m_vecColumns.resize(static_cast<std::size_t>(n));
}

void CMyYvMultiList::SetColumnWidth(int col, int width) {
    if (IsColumnValid(col))
        m_vecColumns[static_cast<std::size_t>(col)].nWidth = width;
}

// The layout is asked at each call, so its value overrides SetColumnWidth at any time. Names count
// from 1: column 0 reads "col1". A value outside 1 to 1048576 is ignored and the stored width
// used.
int CMyYvMultiList::GetColumnWidth(int col) const {
    if (!IsColumnValid(col))
        return 0;
    const CYvDialog* dlg = GetParentDlg();
    const CYvLayoutEntry* entry = GuiMgr()->GetLayoutEntry(
        dlg ? static_cast<int>(dlg->GetDialogID()) : 0, static_cast<int>(GetDlgCtrlID()));
    char name[32];
    std::snprintf(name, sizeof name, "col%d", col + 1);
    long long v = 0;
    if (entry && entry->GetNumber(name, v) && v > 0 && v <= 1 << 20)
        return static_cast<int>(v);
    return m_vecColumns[static_cast<std::size_t>(col)].nWidth;
}

// Reaches the columns that exist now; ones added later start with the default format, so the
// column count has to be set first.
void CMyYvMultiList::SetColumnsFormat(int format) {
    for (auto& c : m_vecColumns)
        c.nFormat = format;
}

int CMyYvMultiList::GetColumnFormat(int col) const {
    return IsColumnValid(col) ? m_vecColumns[static_cast<std::size_t>(col)].nFormat : 0;
}

void CMyYvMultiList::AddRows(int n) {
    if (m_vecColumns.empty() || n < 1)
        return;
    for (int r = 0; r < n; ++r) {
        // Each cell takes its column's default colour at this moment, so a later change of that
        // default does not reach it. The empty library string gives the row its place for
        // counting, selecting and scrolling, while the text lives in the cell.
        SMultiRow row(m_vecColumns.size());
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i].dwColor = m_vecColumns[i].dwDefColor;
        m_vecRows.push_back(std::move(row));
        AddString("");
    }
}

void CMyYvMultiList::ClearRows() {
    m_vecRows.clear();
    ResetContent();
}

void CMyYvMultiList::SetCellColor(int row, int col, DWORD c) {
    if (IsCellValid(row, col))
        m_vecRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].dwColor = c;
}

DWORD CMyYvMultiList::GetCellColor(int row, int col) const {
    return IsCellValid(row, col)
               ? m_vecRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].dwColor
               : 0;
}

void CMyYvMultiList::SetCellText(int row, int col, const char* text) {
    if (!IsCellValid(row, col) || !text)
        return;
    SMultiCell& cell = m_vecRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    cell.strText = text;
    cell.bPicture = false;
}

// Leaves the cell's text in place, so GetCellText still returns it; bPicture alone decides what is
// drawn, and SetCellText turns the cell back to text.
void CMyYvMultiList::SetCellPicture(int row, int col, const char* section, const char* aniFile) {
    if (!section || !*section || !aniFile || !*aniFile || !IsCellValid(row, col))
        return;
    SMultiCell& cell = m_vecRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    cell.strSection = section;
    cell.strAniFile = aniFile;
    cell.bPicture = true;
}

const char* CMyYvMultiList::GetCellText(int row, int col) const {
    return IsCellValid(row, col)
               ? m_vecRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]
                     .strText.c_str()
               : nullptr;
}

// Returns 1 for any valid cell, a text cell too; the two strings are empty if no picture was ever
// set.
int CMyYvMultiList::GetCellPicture(int row, int col, std::string& section,
                                   std::string& aniFile) const {
    if (!IsCellValid(row, col))
        return 0;
    const SMultiCell& cell =
        m_vecRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    section = cell.strSection;
    aniFile = cell.strAniFile;
    return 1;
}

// Gives the offset from the list's corner. With two columns of 80 before it and row 3 on top, the
// cell in row 5, column 2 lies at 160, 40 for rows 20 high. For an invalid cell the outputs stay
// untouched, so callers set them beforehand.
void CMyYvMultiList::GetCellOrigin(int row, int col, int* pX, int* pY) const {
    if (!IsCellValid(row, col) || !pX || !pY)
        return;
    int x = 0;
    for (int c = 0; c < col; ++c)
        x += GetColumnWidth(c);
    *pX = x;
    CMySize font{};
    GetFontSize(font);
    *pY = (row - GetTopIndex()) * font.cy;
    // The height of a real library row replaces the font height used above, so the drawing agrees
    // with the rows the mouse hits.
    RECT first{};
    if (GetCount() > 0 && GetItemRect(0, first))
        *pY = (row - GetTopIndex()) * (first.bottom - first.top);
}

int CMyYvMultiList::RowWidth() const {
    RECT first{};
    return GetCount() > 0 && GetItemRect(0, first) ? first.right - first.left : 0;
}

int CMyYvMultiList::Show() {
    if (!IsWindowVisible())
        return 0;
    ProcessMouseMove();
    ShowBackGround();
    RECT rc{};
    GetWindowRect(rc);
    RECT frame{};
    if (HasFrameBlock(frame))
        CMyBitmap::ShowBlock(rc.left + frame.left, rc.top + frame.top, rc.left + frame.right,
                             rc.top + frame.bottom, 0xFF000000);
    const int end = GetTopIndex() + GetShowCount();
    // May run past the last row when the list is not full; DrawRow skips rows that do not exist.
    for (int row = GetTopIndex(); row < end; ++row)
        DrawRow(row);
    ShowToolTip();
    return 1;
}

void CMyYvMultiList::DrawRow(int row) {
    if (!IsRowValid(row))
        return;
    RECT rc{};
    GetWindowRect(rc);
    // The block is drawn before the cells so that it lies behind them. The column test is needed
    // because GetCellOrigin gives no position without a valid cell.
    if (row == GetCurSel() && IsColumnValid(0)) {
        int cx = 0, cy = 0;
        GetCellOrigin(row, 0, &cx, &cy);
        RECT item{};
        const int w = GetItemRect(row, item) ? item.right - item.left : 0;
        CMyBitmap::ShowBlock(rc.left, rc.top + cy, rc.left + w, rc.top + cy + GetItemHeight(row),
                             m_dwSelColor);
    }
    for (int col = 0; col < GetColumnCount(); ++col) {
        if (m_vecRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].bPicture)
            DrawCellPicture(row, col);
        else
            DrawCellText(row, col);
    }
}

void CMyYvMultiList::DrawCellText(int row, int col) {
    if (!IsCellValid(row, col))
        return;
    const SMultiCell& cell =
        m_vecRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    if (cell.strText.empty())
        return;
    CMySize font{};
    GetFontSize(font);
    const int nWidth = static_cast<int>(cell.strText.size()) * font.cx;
    int x = 0, y = 0;
    if (!PlaceInCell(row, col, nWidth, x, y))
        return;
    // A font without width counts as one pixel wide, so the cut below never
    // divides by zero.
    const int fontW = font.cx > 0 ? font.cx : 1;
    // Below zero when the text is wider than its column. For 12 bytes at 8 pixels in a column of
    // 82, room is -14, which divides to 1, so 12 - 1 - 1 = 10 bytes stay and take 80 pixels. The
    // extra byte makes up for the remainder the division drops; 11 bytes would need 88.
    const int room = GetColumnWidth(col) - nWidth;
    char buf[200];
    VornStrCopy(buf, cell.strText.c_str(), sizeof buf);
    if (room < 0) {
        const int len = static_cast<int>(std::strlen(buf));
        const int keep = std::max(0, len - std::abs(room / fontW) - 1);
        buf[keep] = '\0';
    }
    // On the selection's block a row's own colour (the task panel's dark
    // red) cannot be read: the selected row is written in white.
    const DWORD dwColour = row == GetCurSel() ? kSelectedText : cell.dwColor;
    CMyBitmap::ShowString(x, y, dwColour, buf, GetFontName(), font.cy, 0, RENDER_TEXT_SIMPLE,
                          kOutline);
}

bool CMyYvMultiList::PlaceInCell(int row, int col, int nWidth, int& x, int& y) {
    int cx = 0, cy = 0;
    GetCellOrigin(row, col, &cx, &cy);
    if (cx >= RowWidth())
        return false;
    RECT rc{};
    GetWindowRect(rc);
    x = rc.left + cx;
    y = rc.top + cy;
    // In a column of 80, content 30 wide leaves 50: it moves 25 when centred and 50 when
    // right-aligned. Content that fills or exceeds the column starts at its left edge whatever the
    // format.
    const int room = GetColumnWidth(col) - nWidth;
    if (room > 0) {
        if (GetColumnFormat(col) == 2)
            x += room / 2;
        else if (GetColumnFormat(col) == 3)
            x += room;
    }
    return true;
}

void CMyYvMultiList::DrawCellPicture(int row, int col) {
    if (!IsCellValid(row, col))
        return;
    const SMultiCell& cell =
        m_vecRows[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
    // Draws the first frame of the section, placed by its own width; a picture that cannot be
    // found leaves the cell empty.
    CAni* ani = ControlAni(cell.strAniFile, cell.strSection);
    CMyPicture* pic = ani ? ani->GetFrame(0) : nullptr;
    int x = 0, y = 0;
    if (pic && PlaceInCell(row, col, pic->GetWidth(), x, y))
        pic->Show(x, y);
}
