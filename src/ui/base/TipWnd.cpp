/*
 * Builds tool-tips, lays out their coloured text and draws them. A window adds a box and fills it;
 * the Add calls record texts, pictures and figures in the last box of m_vecBox, and nothing is
 * drawn before Show. Show runs Layout, which places the first box, then measures each box with
 * GetBoxSize and draws its background, figures, pictures and texts in that order. Measuring and
 * drawing both go through LayoutTipText, so they break lines by the same rules. ShowControlTip
 * builds such a tip from a control's hover text.
 */
#include "ui/base/TipWnd.h"

#include "text/CodePage.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatText.h"
#include "gfx/CMyBitmap.h"
#include "role/ChatBubble.h"
#include "role/Dummy.h"
#include "roledata/RoleData.h"
#include "ui/base/PreviewFigure.h"
#include "ui/base/TipLayer.h"

#include <algorithm>

namespace {

constexpr int kMinTipHeight = 42;

// GetBoxSize and Show both look pictures up here and skip a null one, so a missing picture neither
// takes room nor draws.
CMyPicture* TipPicture(const std::string& file, const std::string& name) {
    CAni* ani = GameDataSetQuery()->GetDataAni(file.c_str(), name.c_str(), 1, 30000);
    return ani ? ani->GetFrame(0) : nullptr;
}

int FontHeight() {
    return CMyBitmap::GetFontSize();
}

// The line-break escapes tip texts carry: the two characters "\n", "\b" or
// "/b" end a line, as a line feed does (the girl-flower tip joins its lines
// with "\b").
std::string BreakEscapes(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Past the end next is zero, so a lead byte or a backslash that ends the text is copied as
        // it is.
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (IsDBCSLeadByte(c) && next != '\0') {
            // A double-byte character whose second byte reads as '\' is no escape.
            out += c;
            out += next;
            ++i;
            continue;
        }
        if ((c == '\\' && (next == 'n' || next == 'b')) || (c == '/' && next == 'b')) {
            out += '\n';
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace

// One lineWidth runs across the colour pieces, so a change of colour goes on in the same line.
// Text gathers in run, and flush puts it on the last line in the piece's colour. Without bWrap,
// nLineWidth is not read.
STipLayout LayoutTipText(const std::string& text, std::uint32_t dwColor, int nFontSize,
                         int nLineWidth, bool bWrap) {
    STipLayout out;
    TextPieceList pieces;
    BuildTextPieces(pieces, BreakEscapes(text).c_str(), dwColor);
    // Size 14 gives cells 7 pixels wide; the lower bound keeps sizes 0 and 1 from giving cells of
    // no width.
    const int cell = std::max(1, nFontSize / 2);
    // The first line exists before any text, so flush can use back() and an empty text still
    // counts as one line.
    out.lines.emplace_back();
    int lineWidth = 0;
    for (const STextPiece& piece : pieces) {
        const std::string& s = piece.strText;
        std::size_t i = 0;
        std::string run;
        auto flush = [&] {
            if (!run.empty())
                out.lines.back().emplace_back(piece.dwColor, run);
            run.clear();
        };
        while (i < s.size()) {
            if (s[i] == '\n') {
                flush();
                out.nWidth = std::max(out.nWidth, lineWidth);
                out.lines.emplace_back();
                lineWidth = 0;
                ++i;
                continue;
            }
            // A byte from 0x81 on takes the next one with it and fills two cells, so a double-byte
            // character is not split between lines.
            const std::size_t len =
                (static_cast<unsigned char>(s[i]) >= 0x81 && i + 1 < s.size()) ? 2 : 1;
            const int w = static_cast<int>(len) * cell;
            // The test for lineWidth > 0 lets a character wider than the whole line stand on an
            // empty one; without it an empty line would come first.
            if (bWrap && lineWidth > 0 && lineWidth + w > nLineWidth) {
                // Words wrap whole: a space where the line is full ends it,
                // and a word begun on the line moves down with its end when
                // the line has a space before it. The space stays at the end
                // of its line, unseen and not counted, so the lines joined
                // are the text.
                if (s[i] == ' ') {
                    run.push_back(' ');
                    flush();
                    out.nWidth = std::max(out.nWidth, lineWidth);
                    out.lines.emplace_back();
                    lineWidth = 0;
                    ++i;
                    continue;
                }
                // With 70 pixels and cells of 7, "hello worlds" is full after "hello worl". The
                // run is cut behind its space, moved is 5 * 7 = 35 with the space counted in, the
                // line keeps 35 pixels for "hello", and the next one starts with "worl" at 28.
                // Without a space in the run the break falls right before the current character.
                const std::size_t space = run.rfind(' ');
                std::string word;
                int moved = 0;
                if (space != std::string::npos) {
                    word = run.substr(space + 1);
                    run.erase(space + 1);
                    moved = static_cast<int>(word.size() + 1) * cell;
                }
                flush();
                out.nWidth = std::max(out.nWidth, lineWidth - moved);
                out.lines.emplace_back();
                run = word;
                lineWidth = static_cast<int>(word.size()) * cell;
            }
            run.append(s, i, len);
            lineWidth += w;
            i += len;
        }
        flush();
    }
    out.nWidth = std::max(out.nWidth, lineWidth);
    return out;
}

// A width or height of 0 is measured from the content by GetBoxSize. Fill a box before adding the
// next, as the other calls reach only the last one.
void CTipWnd::AddBox(int x, int y, std::uint32_t dwColor, int nWidth, int nHeight, int nColumns) {
    STipBox box;
    box.x = x;
    box.y = y;
    box.dwColor = dwColor;
    box.nWidth = nWidth;
    box.nHeight = nHeight;
    box.nColumns = nColumns;
    m_vecBox.push_back(std::move(box));
}

STipText CTipWnd::NewPiece(const STipBox& box, const char* text, std::uint32_t dwColor, int nStyle,
                           int nFontSize) const {
    STipText piece;
    piece.x = m_nIndent;
    piece.strText = text;
    piece.dwColor = dwColor;
    piece.nColumn = box.nCurColumn;
    piece.byStyle = static_cast<std::uint8_t>(nStyle);
    piece.wFontSize = static_cast<std::uint16_t>(nFontSize);
    return piece;
}

void CTipWnd::AddText(const char* text, std::uint32_t dwColor, int nStyle, int nFontSize,
                      bool bFitWidth) {
    if (!text || m_vecBox.empty())
        return;
    STipBox& box = m_vecBox.back();
    STipText piece = NewPiece(box, text, dwColor, nStyle, nFontSize);
    // Only a fixed width has to grow here, since a width of 0 is measured later. Ten single-byte
    // characters at size 14, with margin 8 and no indent, need 70 + 16 = 86 pixels.
    if (bFitWidth && box.nWidth != 0) {
        const int w = LayoutTipText(piece.strText, dwColor, nFontSize, 0, false).nWidth;
        const int need = piece.x + 2 * m_nMargin + w;
        if (need >= box.nWidth)
            box.nWidth = need;
    }
    box.vecText.push_back(std::move(piece));
}

// Returns the number of lines, or 0 when nothing was added. In a box of width 0 the text wraps at
// the width of what the box already holds, so other content has to come first.
int CTipWnd::AddTextWrap(const char* text, std::uint32_t dwColor, int nStyle, int nFontSize) {
    if (!text || m_vecBox.empty())
        return 0;
    int wrap = m_vecBox.back().nWidth;
    if (wrap == 0) {
        int h = 0;
        if (!GetBoxSize(static_cast<int>(m_vecBox.size()) - 1, wrap, h))
            return 0;
    }
    if (wrap == 0)
        return 0;
    STipBox& box = m_vecBox.back();
    STipText piece = NewPiece(box, text, dwColor, nStyle, nFontSize);
    piece.bWrap = true;
    const int lineWidth = wrap - 2 * m_nMargin - m_nIndent;
    // GetBoxSize and ShowTexts use this stored count, but ShowTexts breaks the text anew. A later
    // change of the box's width or of the margin can make the two differ.
    piece.nLines = static_cast<int>(
        LayoutTipText(piece.strText, dwColor, nFontSize, lineWidth, true).lines.size());
    const int lines = piece.nLines;
    box.vecText.push_back(std::move(piece));
    return lines;
}

void CTipWnd::AddSpace(int nCount, int nFontSize) {
    if (m_vecBox.empty())
        return;
    STipBox& box = m_vecBox.back();
    for (int i = 0; i < nCount; ++i) {
        STipText piece;
        piece.x = m_nIndent;
        piece.nColumn = box.nCurColumn;
        piece.wFontSize = static_cast<std::uint16_t>(nFontSize);
        piece.bBlank = true;
        box.vecText.push_back(std::move(piece));
    }
}

void CTipWnd::AddPicture(int x, int y, const char* name, int nWidth, int nHeight,
                         const char* file) {
    if (!name || m_vecBox.empty())
        return;
    STipPicture pic;
    pic.x = x;
    pic.y = y;
    pic.bSized = nWidth != 0 && nHeight != 0;
    pic.nWidth = nWidth;
    pic.nHeight = nHeight;
    pic.strAniFile = file && *file ? file : kControlAni;
    pic.strAniName = name;
    m_vecBox.back().vecPicture.push_back(std::move(pic));
}

// The dummy is kept by pointer and Show changes its look, so it has to live until the tip is
// drawn.
void CTipWnd::AddObject(int x, int y, CDummy* pDummy, std::uint32_t idType, int nWidth,
                        int nHeight) {
    if (!pDummy || idType == 0 || m_vecBox.empty())
        return;
    m_vecBox.back().vecObject.push_back(STipObject{x, y, nWidth, nHeight, pDummy, idType});
}

// Changes only the column number of later pieces. Their place across comes from m_nIndent, which
// the caller sets. In the last column the call does nothing.
void CTipWnd::NextColumn() {
    if (m_vecBox.empty())
        return;
    STipBox& box = m_vecBox.back();
    if (box.nCurColumn + 1 < box.nColumns)
        ++box.nCurColumn;
}

// Compares with the height of the moment and then fixes it, so call it after the box's last line:
// GetBoxSize returns a fixed height without measuring.
void CTipWnd::KeepMinHeight(int nHeight) {
    int w = 0, h = 0;
    const int nLast = static_cast<int>(m_vecBox.size()) - 1;
    if (nLast < 0 || m_vecBox.back().nHeight != 0 || !GetBoxSize(nLast, w, h))
        return;
    if (h < nHeight)
        m_vecBox.back().nHeight = nHeight;
}

// Width and height are each taken as fixed or measured, independently. A bad index or a box
// without content gives false and leaves both outputs untouched, even when the box has fixed
// sizes.
bool CTipWnd::GetBoxSize(int nIndex, int& nWidth, int& nHeight) const {
    if (nIndex < 0 || nIndex >= static_cast<int>(m_vecBox.size()))
        return false;
    const STipBox& box = m_vecBox[static_cast<std::size_t>(nIndex)];
    if (box.vecText.empty() && box.vecPicture.empty() && box.vecObject.empty())
        return false;
    const int fh = FontHeight();
    if (box.nHeight != 0) {
        nHeight = box.nHeight;
    } else {
        // The tallest run of pieces of one column.
        int lines = 0, run = 0, column = -1;
        // Columns share the same height, so their lines do not add up: 3 lines in column 0 and 5
        // in column 1 give 5.
        for (const STipText& t : box.vecText) {
            run = t.nColumn == column ? run + t.nLines : t.nLines;
            column = t.nColumn;
            lines = std::max(lines, run);
        }
        // Line space lies only between lines: 3 lines at font height 12 and spacing 8 take 36 + 16
        // = 52 pixels, before the margins.
        unsigned h = lines > 0 ? static_cast<unsigned>(lines * fh + (lines - 1) * m_nLineSpace) : 0;
        if (!m_bNoPictureSize)
            for (const STipPicture& p : box.vecPicture) {
                CMyPicture* pic = TipPicture(p.strAniFile, p.strAniName);
                if (!pic)
                    continue;
                const int bottom = p.y + (p.bSized ? p.nHeight : pic->GetHeight());
                h = std::max(h, static_cast<unsigned>(bottom));
            }
        for (const STipObject& o : box.vecObject)
            h = std::max(h, static_cast<unsigned>(o.y + o.nHeight));
        nHeight = static_cast<int>(h) + 2 * m_nMargin;
    }
    if (box.nWidth != 0) {
        nWidth = box.nWidth;
    } else {
        unsigned w = 0;
        // A wrapped text takes its width from the box, so it has none to give here.
        for (const STipText& t : box.vecText)
            if (!t.bWrap)
                w = std::max(w,
                             static_cast<unsigned>(
                                 t.x + LayoutTipText(t.strText, t.dwColor, 14, 0, false).nWidth));
        if (!m_bNoPictureSize)
            for (const STipPicture& p : box.vecPicture) {
                CMyPicture* pic = TipPicture(p.strAniFile, p.strAniName);
                if (pic)
                    w = std::max(
                        w, static_cast<unsigned>(p.x + (p.bSized ? p.nWidth : pic->GetWidth())));
            }
        for (const STipObject& o : box.vecObject)
            w = std::max(w, static_cast<unsigned>(o.x + o.nWidth));
        nWidth = static_cast<int>(w) + 2 * m_nMargin;
    }
    return true;
}

// Changes m_nMargin and the first box's place for good, so show a tip once: a second Show would
// add the offsets again.
void CTipWnd::Layout() {
    if (m_vecBox.empty())
        return;
    int w = 0, h = 0;
    if (!GetBoxSize(0, w, h))
        return;
    if (h < kMinTipHeight) {
        // A measured height of 30 gives 6 more pixels of margin above and below, and measuring
        // again gives 42. The margin is the whole tip's, so further boxes get it too.
        m_nMargin += (kMinTipHeight - h) / 2;
        GetBoxSize(0, w, h);
    }
    STipBox& box = m_vecBox[0];
    // Here the caller's point is the lower right corner, and neither offsets nor anchor apply.
    if (m_bAlignBottomRight) {
        box.x -= w;
        box.y -= h;
        return;
    }
    box.x += m_nOffsetX;
    box.y += m_nOffsetY;
    if (!m_pAnchorWnd || !m_pAnchorParent)
        return;
    RECT r{};
    m_pAnchorWnd->GetWindowRect(r);
    const int sw = CMyBitmap::GetScreenWidth();
    const int sh = CMyBitmap::GetScreenHeight();
    // In order of preference: the place asked for, then below, above, left and right of the
    // anchor, 10 pixels away. Left and right are tried first with the lower edges level, then with
    // the tip's top at the anchor's bottom.
    const POINT candidates[] = {
        {box.x, box.y},
        {r.left, r.bottom + 10},
        {r.left, r.top - h - 10},
        {r.left - w - 10, r.bottom - h},
        {r.left - w - 10, r.bottom},
        {r.right + 10, r.bottom - h},
        {r.right + 10, r.bottom},
    };
    // The whole tip has to fit: 200 wide at x 900 on a screen of 1024 it would end at 1100, so the
    // next place is tried. When none fits, the box stays at the place asked for.
    for (const POINT& c : candidates)
        if (c.x >= 0 && c.y >= 0 && c.x + w <= sw && c.y + h <= sh) {
            box.x = c.x;
            box.y = c.y;
            return;
        }
}

// Mode 1 fits the named section's frames to the box; mode 2 draws frame 0 in its own size,
// whatever the box measures.
void CTipWnd::ShowBackground(const STipBox& box, int w, int h) const {
    if (m_nBackMode == 1 && !m_strBackAni.empty()) {
        CAni* ani = GameDataSetQuery()->GetDataAni(kControlAni, m_strBackAni.c_str(), 1, 30000);
        if (CMyPicture* first = ani ? ani->GetFrame(0) : nullptr) {
            ShowNinePatch(ani, box.x, box.y, w, h, (first->GetWidth() - 12) & 0xFFFF,
                          (first->GetHeight() - 12) & 0xFFFF);
            return;
        }
    } else if (m_nBackMode == 2 && !m_strBackAni.empty()) {
        if (CMyPicture* pic = TipPicture(kControlAni, m_strBackAni)) {
            pic->Show(box.x, box.y);
            return;
        }
    }
    // Without its picture the tip keeps the plain box: its texts never lie
    // bare over the windows under it. A tip that names a picture keeps it
    // opaque, as the picture is, so the windows under it do not show through.
    const bool bNamedPicture = (m_nBackMode == 1 || m_nBackMode == 2) && !m_strBackAni.empty();
    const DWORD dwColor = bNamedPicture ? (box.dwColor | 0xFF000000u) : box.dwColor;
    CMyBitmap::ShowBlock(box.x, box.y, box.x + w, box.y + h, dwColor);
}

void CTipWnd::ShowTexts(const STipBox& box) const {
    int W = box.nWidth;
    if (W == 0) {
        int h = 0;
        if (!GetBoxSize(static_cast<int>(m_vecBox.size()) - 1, W, h))
            return;
    }
    if (W == 0)
        return;
    const int fh = FontHeight();
    int pen = box.y + m_nMargin;
    int column = box.vecText.empty() ? 0 : box.vecText.front().nColumn;
    for (const STipText& t : box.vecText) {
        // A new column starts at the top again; only the pieces' own x sets the columns apart.
        if (t.nColumn != column)
            pen = box.y + m_nMargin;
        column = t.nColumn;
        if (!t.bBlank && !t.strText.empty()) {
            const STipLayout layout =
                LayoutTipText(t.strText, t.dwColor, t.wFontSize, W - 2 * m_nMargin - t.x, t.bWrap);
            const int cell = std::max(1, t.wFontSize / 2);
            int ly = pen;
            for (const auto& line : layout.lines) {
                int lx = box.x + m_nMargin + t.x;
                for (const auto& [colour, text] : line) {
                    CMyBitmap::ShowString(lx, ly, colour, text.c_str(), nullptr, t.wFontSize);
                    // Bytes times cell is the width LayoutTipText counted, as a double-byte
                    // character fills two cells: "hello" at size 14 moves on 35 pixels.
                    lx += static_cast<int>(text.size()) * cell;
                }
                ly += m_nLineSpace + fh;
            }
        }
        // Steps by the stored count, as the measured height does, so blank pieces leave their gap.
        pen += (m_nLineSpace + fh) * t.nLines;
    }
}

void CTipWnd::Show() {
    if (m_vecBox.empty())
        return;
    // Over every window, however early in their order the window that
    // shows it draws.
    const uibase::CTipLayer::CTip overWindows;
    Layout();
    for (const STipBox& box : m_vecBox) {
        int w = 0, h = 0;
        if (!GetBoxSize(static_cast<int>(&box - m_vecBox.data()), w, h))
            continue; // a box without content draws nothing
        ShowBackground(box, w, h);
        for (const STipObject& o : box.vecObject) {
            const CRoleRecord* r = RoleDataQuery()->NeedRecord(ROLETABLE_PREVIEW_FIGURE, o.idType,
                                                               "previewfigure", "CTipWnd");
            if (!r)
                continue;
            o.pDummy->SetLook(static_cast<int>(r->U32(PREVIEWFIGURE_LOOK)));
            o.pDummy->Process();
            // Half across and three quarters down: an area of 100 by 200 at the box's corner gives
            // (50, 150) before the record's offsets.
            const POINT at{box.x + o.x + static_cast<int>(static_cast<unsigned>(o.nWidth) / 2) +
                               r->I32(PREVIEWFIGURE_OFFSET_X),
                           box.y + o.y +
                               static_cast<int>(static_cast<unsigned>(o.nHeight) * 3 / 4) +
                               r->I32(PREVIEWFIGURE_OFFSET_Y)};
            o.pDummy->Show(at, r->I32(PREVIEWFIGURE_ZOOM), -20, -45, 0);
        }
        for (const STipPicture& p : box.vecPicture) {
            CMyPicture* pic = TipPicture(p.strAniFile, p.strAniName);
            if (!pic)
                continue;
            if (p.bSized)
                pic->ShowEx(box.x + p.x, box.y + p.y, nullptr, p.nWidth, p.nHeight);
            else
                pic->Show(box.x + p.x, box.y + p.y);
        }
        ShowTexts(box);
    }
}

namespace {

// Below and right of the cursor's point, so the cursor covers none of it.
constexpr int kControlTipDx = 12;
constexpr int kControlTipDy = 20;

} // namespace

bool ShowControlTip(const CYvCtrl& ctrl, POINT cursor) {
    return ShowControlTip(ctrl, ctrl.GetTip(), ctrl.GetTipColor(), cursor);
}

bool ShowControlTip(const CYvCtrl& ctrl, const std::string& text, DWORD dwColor, POINT cursor) {
    if (text.empty())
        return false;
    CTipWnd tip;
    tip.m_pAnchorWnd = &ctrl;
    tip.m_pAnchorParent = &ctrl;
    tip.AddBoxAt(cursor.x + kControlTipDx, cursor.y + kControlTipDy, 0xC0000000);
    std::size_t start = 0;
    // The test includes text.size(), so a final line break leaves a blank line: "a" and a line
    // feed give one text and one space. After the last line start is size + 1, which ends the
    // loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            tip.AddSpace(1);
        else
            tip.AddText(line.c_str(), dwColor);
        start = end + 1;
    }
    tip.Show();
    return true;
}

bool ShowControlTip() {
    IYvGuiMgr* gui = YvGuiMgrQuery();
    const CYvCtrl* ctrl = gui->GetHoverCtrl();
    if (ctrl == nullptr)
        return false;
    // A control with tips of its own (a link under the cursor) draws them.
    return ctrl->ShowTip() || ShowControlTip(*ctrl, gui->GetCursorPos());
}

POINT PlacePhantlingFigure(const RECT& rcArea, std::uint32_t idType, int& nZoom) {
    int nX = 0;
    int nY = 0;
    ReadPreviewFigure(idType, nX, nY, nZoom);
    // An area from (0, 0) to (200, 400) gives (100, 300) before the record's offsets.
    return POINT{rcArea.left + (rcArea.right - rcArea.left) / 2 + nX,
                 rcArea.top + (rcArea.bottom - rcArea.top) * 3 / 4 + nY};
}
