#pragma once
// The list wrappers: the plain list, the news windows' underlined link text
// and two-level tree list, the icon list and the multi-column table.
#include "gui/YvGui.h"

#include <algorithm>
#include <string>
#include <vector>

// The list, and the two buttons and the bar that scroll it when the window
// binds them (any may be null): a button moves the top row by one and is
// enabled where the top row can move; the bar shows only while rows can
// scroll, at the top row's share of them (range 100), and moving it puts
// the top row at its share.
class CMyYvList : public CYvList {
public:
    static constexpr int SCROLL_RANGE = 100;

    void BindScroll(CYvButton* pUp, CYvButton* pDown, CYvSlider* pSlider);
    void ScrollBy(int nRows);
    // WM_HSCROLL of the window: true when it came from the bound bar (the
    // top row has followed it).
    bool OnScrollMessage(LPARAM lParam);
    // The buttons and the bar after the rows or the top row changed.
    void UpdateScroll();
    int GetMaxTopIndex() const { return std::max(0, GetCount() - GetShowCount()); }

private:
    CYvButton* m_pScrollUp = nullptr;
    CYvButton* m_pScrollDown = nullptr;
    CYvSlider* m_pScrollBar = nullptr;
};

// A text drawn as an underlined link, with the cursor title "News".
class CMyYvNewsText : public CYvCtrl {
public:
    int GetWindowType() override { return 5; }
    void OnMouseMoveIn() override { SetCursorTitle("News"); }
    void OnMouseMoveOut() override {}
    void ShowWindowText() override;
    void SetMutiLine(int n) { m_bMultiLine = n != 0; }

private:
    bool m_bMultiLine = false;
};

struct SNewsChildRow {
    std::string strText;
    bool bChecked;
    int nData;
    DWORD dwColor; // 0xFFFFFFFF: the list's own colour
};

struct SNewsNode {
    std::string strText;
    int bExpanded;
    std::vector<SNewsChildRow> vecChildren;
};

// The message a news list posts to its owner when a row is clicked (the
// row in lParam), after the row is selected.
constexpr UINT NEWS_ROW_CLICKED = 336;

// Nodes that open and close on a click, and under each open node child rows
// with a check mark. The library list holds one row per visible node or
// child row.
class CMyYvNewsList : public CMyYvList {
public:
    int AddNode(const char* text, int bExpanded);
    int AddChild(int node, const char* text, int bChecked);
    int RemoveNode(int node);
    void ClearNodes() { m_vecNodes.clear(); }
    void SetNodes(const std::vector<SNewsNode>& nodes);
    void GetNodes(std::vector<SNewsNode>& out) const;
    int GetNodeCount() const { return static_cast<int>(m_vecNodes.size()); }
    int GetChildCount(int node) const;
    const char* GetText(int node, int child) const;
    int IsNodeExpanded(int node) const;
    int IsChildChecked(int node, int child) const;
    void SetChildChecked(int node, int child, int b);
    void CheckAllChildren() { SetAll(true); }
    void UncheckAllChildren() { SetAll(false); }
    int HasCheckedChild() const;
    void GetCheckStates(std::vector<int>& out) const;
    int GetSelection(int* pNode, int* pChild) const;
    void SetChildData(int node, int child, int n);
    int GetChildData(int node, int child) const;
    int SetChildColor(int node, int child, DWORD c);
    // The node and child (-1 for a node row) of a library row.
    int RowToNode(int row, int* pNode, int* pChild) const;
    int RefreshRows();

    void OnLButtonDown(unsigned nFlags, POINT pt) override;
    void ShowChar() override;

    std::string m_strAniSection = "News_TreeControl";
    int m_bSingleCheck = 0;

private:
    bool ValidChild(int node, int child) const;
    void SetAll(bool b);
    std::vector<SNewsNode> m_vecNodes;
};

struct SListIconRow {
    std::string strText1;
    std::string strText2;
    std::string strIconSection; // empty: the icon comes by id
    int nIconId = 0;
    DWORD dwTextColor = 0;
    DWORD dwColor2 = 0;
    int nData = 0;
    std::string strTip; // shown while the mouse rests on the row
    DWORD dwTipColor = 0xFFFFFFFF;
};

// Rows 32 pixels high: a 30 x 30 icon and two lines of text.
class CMyYvIconList : public CMyYvList {
public:
    int AddRow(const char* text1, const char* text2);
    void ClearRows();
    void SetRowColors(int row, DWORD textColor, DWORD color2);
    void SetRowIcon(int row, const char* section, int iconId);
    int GetRowData(int row) const;
    void SetRowData(int row, int n);
    void SetRowTip(int row, const char* text, DWORD dwColor = 0xFFFFFFFF);
    const std::string& GetRowTip(int row) const;
    int GetRowCount() const { return static_cast<int>(m_vecRows.size()); }
    void ShowChar() override;
    // The tip of the row under the cursor.
    bool ShowTip() const override;

private:
    bool Valid(int row) const { return row >= 0 && row < GetRowCount(); }
    std::vector<SListIconRow> m_vecRows;
};

struct SMultiColumn {
    int nWidth = 80;
    DWORD dwDefColor = 0;
    int nFormat = 1; // 2 centred, 3 right-aligned, else left
};

struct SMultiCell {
    DWORD dwColor = 0;
    std::string strText;
    std::string strSection;
    std::string strAniFile;
    bool bPicture = false;
    std::string strSpare;
    int nSpare1 = 1;
    int nSpare2 = 120;
};

using SMultiRow = std::vector<SMultiCell>;

// A table over the library list: columns with a width (the layout's "col<n>"
// wins), an alignment and a default colour, and cells of text or picture.
class CMyYvMultiList : public CMyYvList {
public:
    void Reset();
    int IsRowValid(int row) const { return row >= 0 && row < static_cast<int>(m_vecRows.size()); }
    int IsColumnValid(int col) const {
        return col >= 0 && col < static_cast<int>(m_vecColumns.size());
    }
    int IsCellValid(int row, int col) const { return IsRowValid(row) && IsColumnValid(col); }
    void SetColumnCount(int n);
    int GetColumnCount() const { return static_cast<int>(m_vecColumns.size()); }
    void SetColumnWidth(int col, int width);
    int GetColumnWidth(int col) const;
    void SetColumnsFormat(int format);
    int GetColumnFormat(int col) const;
    void AddRows(int n);
    void ClearRows();
    void SetCellColor(int row, int col, DWORD c);
    DWORD GetCellColor(int row, int col) const;
    void SetCellText(int row, int col, const char* text);
    void SetCellPicture(int row, int col, const char* section, const char* aniFile);
    const char* GetCellText(int row, int col) const;
    int GetCellPicture(int row, int col, std::string& section, std::string& aniFile) const;
    void GetCellOrigin(int row, int col, int* pX, int* pY) const;

    int Show() override;
    void DrawRow(int row);
    void DrawCellText(int row, int col);
    void DrawCellPicture(int row, int col);

    DWORD m_dwSelColor = 0xFF0080C0;

private:
    int RowWidth() const;
    // Where content nWidth wide starts in a cell on the screen, placed by the
    // column's format when it fits; false for a cell past the row's width.
    bool PlaceInCell(int row, int col, int nWidth, int& x, int& y);
    std::vector<SMultiColumn> m_vecColumns;
    std::vector<SMultiRow> m_vecRows;
};
