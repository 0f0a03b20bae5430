#pragma once
// The one tool-tip of the game screen: a short-lived drawing object a window
// builds on its stack while it draws, fills with boxes of text pieces,
// pictures and preview figures, and shows at once. The first box is the tip
// proper and the only one the layout moves (kept at least 42 pixels high,
// shifted by the offsets, placed beside an anchor window when it does not
// fit); further boxes are panels at places the caller computes.
#include "gui/YvGui.h"

#include <cstdint>
#include <string>
#include <vector>

class CDummy;

struct STipText {
    int x = 0;
    std::string strText;
    std::uint32_t dwColor = 0;
    int nColumn = 0;
    std::uint8_t byStyle = 0;
    std::uint16_t wFontSize = 14;
    bool bBlank = false;
    bool bWrap = false;
    int nLines = 1;
};

struct STipPicture {
    int x = 0;
    int y = 0;
    int nWidth = 0;
    int nHeight = 0;
    bool bSized = false;
    std::string strAniFile;
    std::string strAniName;
};

struct STipObject {
    int x = 0;
    int y = 0;
    int nWidth = 0;
    int nHeight = 0;
    CDummy* pDummy = nullptr; // not owned
    std::uint32_t idType = 0;
};

struct STipBox {
    int x = 0;
    int y = 0;
    int nWidth = 0;
    int nHeight = 0;
    std::uint32_t dwColor = 0;
    int nColumns = 1;
    int nCurColumn = 0;
    std::vector<STipText> vecText;
    std::vector<STipPicture> vecPicture;
    std::vector<STipObject> vecObject;
};

// Where a Phantling's full figure stands in a preview area: centred across
// it and three quarters down, moved by its type's preview record. nZoom
// keeps the caller's default when the type has no record.
POINT PlacePhantlingFigure(const RECT& rcArea, std::uint32_t idType, int& nZoom);

class CTipWnd {
public:
    CTipWnd() = default;
    virtual ~CTipWnd() = default;
    CTipWnd(const CTipWnd&) = delete;
    CTipWnd& operator=(const CTipWnd&) = delete;

    void AddBox(int x, int y, std::uint32_t dwColor, int nWidth, int nHeight, int nColumns);
    void AddBoxAt(int x, int y, std::uint32_t dwColor) { AddBox(x, y, dwColor, 0, 0, 1); }
    void AddText(const char* text, std::uint32_t dwColor, int nStyle = 0, int nFontSize = 14,
                 bool bFitWidth = true);
    int AddTextWrap(const char* text, std::uint32_t dwColor, int nStyle = 0, int nFontSize = 14);
    void AddSpace(int nCount, int nFontSize = 14);
    void AddPicture(int x, int y, const char* name, int nWidth = 0, int nHeight = 0,
                    const char* file = nullptr);
    void AddObject(int x, int y, CDummy* pDummy, std::uint32_t idType, int nWidth, int nHeight);
    void NextColumn();
    bool GetBoxSize(int nIndex, int& nWidth, int& nHeight) const;
    // The last box keeps at least this height and grows with its lines.
    void KeepMinHeight(int nHeight);
    void Show();

    const std::vector<STipBox>& GetBoxes() const { return m_vecBox; }

    // Set directly by the windows between construction and Show.
    int m_nLineSpace = 8;
    int m_nMargin = 8;
    bool m_bNoPictureSize = false;
    int m_nIndent = 0;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    const CYvBaseWindow* m_pAnchorWnd = nullptr;
    // The window whose client coordinates the anchor's rectangle is read in;
    // the windows' rectangles already are in the main window's, so any
    // non-null value switches the anchor on.
    const void* m_pAnchorParent = nullptr;
    bool m_bAlignBottomRight = false;
    int m_nBackMode = 1;
    std::string m_strBackAni = "Pack_OrdinaryItemTipsBG";

private:
    // A text of the box at the indent, in its current column.
    STipText NewPiece(const STipBox& box, const char* text, std::uint32_t dwColor, int nStyle,
                      int nFontSize) const;
    void Layout();
    void ShowBackground(const STipBox& box, int w, int h) const;
    void ShowTexts(const STipBox& box) const;

    std::vector<STipBox> m_vecBox;
};

// The tip's text layout: a text with colour codes laid out in lines no
// wider than nLineWidth pixels (unwrapped: one line per line break only),
// each character cell half the font size wide.
struct STipLayout {
    int nWidth = 0;
    std::vector<std::vector<std::pair<std::uint32_t, std::string>>> lines;
};
STipLayout LayoutTipText(const std::string& text, std::uint32_t dwColor, int nFontSize,
                         int nLineWidth, bool bWrap);

// The hover text of the control the mouse rests on (SetTipShow), drawn as a
// tip below and right of the cursor, kept on the screen beside the control
// when it does not fit there. One line per line break of the text. True when
// a tip was drawn.
bool ShowControlTip();
// The same for a given control and cursor point.
bool ShowControlTip(const CYvCtrl& ctrl, POINT cursor);
// A hover text of a part of a control (a list's row), drawn as ShowControlTip
// draws the control's own; false for an empty text.
bool ShowControlTip(const CYvCtrl& ctrl, const std::string& text, DWORD dwColor, POINT cursor);
