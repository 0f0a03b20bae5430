/*
 * Turns a string with in-line tags into runs of one look, grouped in rows, and draws them. SetText
 * resolves the break escapes and hands the result to LayOut, which walks the bytes, closes the
 * open run at a tag or row break and adds up the widths. Show only reads the stored runs and rows,
 * so it can run every frame without a new layout. Wrap width, default size, colour and spacings
 * are read while laying out, so they must be set before SetText.
 */
#include "ui/chat/RichTextLayout.h"

#include "dataset/GameDataSet.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::uint32_t TEXT_FONT_FACE = 50000;
constexpr std::uint32_t SECOND_COLOUR = 0xFF000000;
constexpr int STYLE_BLINK = 1;
constexpr int STYLE_UNDERLINE = 2;

// Compares the exact name. Without a data set or a language name the answer is no, and rows then
// break at any character.
bool IsEnglish() {
    IGameDataSet* pData = GameDataSetQuery();
    const char* pszLanguage = pData ? pData->GetLanguageName() : nullptr;
    return pszLanguage != nullptr && std::strcmp(pszLanguage, "English") == 0;
}

// The escapes: a text holding "\n", "\b", "/b" or a real line feed loses
// its real line feeds, then each pair becomes one.
std::string Unescape(const char* pszText) {
    const std::string text = pszText;
    const bool bEscaped =
        text.find("\\n") != std::string::npos || text.find("\\b") != std::string::npos ||
        text.find("/b") != std::string::npos || text.find('\n') != std::string::npos;
    // A real line feed alone is enough to go on, and the loop then drops it, so the line feeds
    // that LayOut sees come from the escapes alone.
    if (!bEscaped)
        return text;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n')
            continue;
        // A slash pairs only with b, so "/n" stays text. The check on i + 1 leaves a lone sign at
        // the end of the text as it is.
        if ((c == '\\' || c == '/') && i + 1 < text.size() &&
            (text[i + 1] == 'b' || (c == '\\' && text[i + 1] == 'n'))) {
            out += '\n';
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

// A colour letter of the tags, or -1.
long long LetterColour(char c) {
    // Capitals only. No match is -1 and not 0, because 0 is black.
    switch (c) {
    case 'B':
        return 0x0000FF;
    case 'G':
        return 0x00FF00;
    case 'K':
        return 0x000000;
    case 'R':
        return 0xFF0000;
    case 'W':
        return 0xFFFFFF;
    case 'Y':
        return 0xFFFF00;
    default:
        return -1;
    }
}

// The look that text takes from here on. LayOut keeps one copy with the defaults and one that the
// tags change.
struct SLayoutState {
    std::uint32_t dwColour;
    int nSize;
    int nStyle;
};

// Reads the tag between "</" and ">" into the state; false leaves the
// characters as text.
bool ReadTag(const std::string& body, SLayoutState& state, const SLayoutState& defaults) {
    if (body.empty())
        return false;
    const std::string arg = body.substr(1);
    switch (body[0]) {
    case '#': {
        if (arg.empty())
            return false;
        // Letters are tried before hex digits, so #B00000 gives blue, 0x0000FF, while #b00000 is
        // read as the number 0xB00000.
        if (const long long c = LetterColour(arg[0]); c >= 0) {
            state.dwColour = static_cast<std::uint32_t>(c);
            return true;
        }
        if (arg.size() < 2)
            return false;
        unsigned int v = 0;
        if (std::sscanf(arg.c_str(), "%x", &v) != 1)
            return false;
        state.dwColour = v;
        return true;
    }
    case 'D':
        state = SLayoutState{defaults.dwColour, defaults.nSize, 0};
        return true;
    case 'F':
        // The state holds one style, so blinking ends an underline and the other way round.
        state.nStyle = STYLE_BLINK;
        return true;
    case 'u':
        state.nStyle = STYLE_UNDERLINE;
        return true;
    case 'S':
        state.nSize = arg.empty() ? defaults.nSize : std::atoi(arg.c_str());
        return true;
    default:
        return false;
    }
}

} // namespace

CRichTextLayout::CRichTextLayout(int x, int y, const char* pszText, bool bWrap, bool bTags)
    : m_x(x), m_y(y) {
    if (pszText != nullptr)
        SetText(pszText, bWrap, bTags);
}

void CRichTextLayout::SetLineWidth(int nWidth) {
    // LayOut stops at a size wider than the row, so the width never goes below the default size: 5
    // pixels at size 14 become 14.
    m_nWrapWidth = std::max(nWidth, m_nDefaultSize);
}

void CRichTextLayout::Clear() {
    m_vecRuns.clear();
    m_vecRows.clear();
    m_nWidest = 0;
    m_nTotalHeight = 0;
}

int CRichTextLayout::SetText(const char* pszText, bool bWrap, bool bTags) {
    if (pszText == nullptr)
        return 0;
    LayOut(Unescape(pszText), bWrap, bTags);
    return 1;
}

void CRichTextLayout::SetText(const std::string& text, int nLineWidth, std::uint32_t dwColour,
                              int nFontSize) {
    // The size must be set first, because SetLineWidth takes it as the smallest width.
    m_nDefaultSize = nFontSize > 0 ? nFontSize : DEFAULT_FONT_SIZE;
    m_dwDefaultColour = dwColour;
    SetLineWidth(nLineWidth);
    SetText(text.c_str(), true, true);
}

// nRowWidth adds up characters and decides the wrap; nRunX adds up whole runs and places them. At
// a break the order is closeRun, endRow, openRun: the row's width is complete only once its run is
// closed, and the new run must pick up the next row's number and x 0. An empty text still gives
// one row with an empty run, 16 pixels high at the default settings (14 + 2).
void CRichTextLayout::LayOut(const std::string& text, bool bWrap, bool bTags) {
    Clear();
    const SLayoutState defaults{m_dwDefaultColour, m_nDefaultSize, m_nDefaultStyle};
    SLayoutState state = defaults;
    int nRow = 0;
    int nRowTop = 0;
    int nRowWidth = 0;
    int nRunX = 0;
    int nRowHeight = m_nDefaultSize;
    bool bOpen = false;
    SRun open;
    std::size_t nRunStart = 0;
    const bool bEnglish = bWrap && IsEnglish();

    // The open run (or one in the defaults) takes the text [start, end).
    auto closeRun = [&](std::size_t nEnd) {
        // No run is open until the first tag or row break, so the text before it takes the
        // defaults.
        SRun run = bOpen ? open : SRun{defaults.dwColour,
                                       defaults.nSize,
                                       nRunX,
                                       nRowHeight - defaults.nSize,
                                       nRow,
                                       {},
                                       defaults.nStyle};
        run.strText = text.substr(nRunStart, nEnd - nRunStart);
        nRunX += static_cast<int>(run.strText.size()) * (m_nCharSpacing + run.nSize / 2);
        m_vecRuns.push_back(std::move(run));
        bOpen = false;
    };
    auto openRun = [&](std::size_t nStart) {
        open = SRun{state.dwColour, state.nSize, nRunX,       nRowHeight - state.nSize,
                    nRow,           {},          state.nStyle};
        bOpen = true;
        nRunStart = nStart;
    };
    auto endRow = [&]() {
        const int nHeight = nRowHeight + m_nRowSpacing;
        m_vecRows.push_back(SRow{0, nRowTop, nRunX, nHeight});
        m_nWidest = std::max(m_nWidest, nRunX);
        m_nTotalHeight += nHeight;
        nRowTop += nHeight;
        ++nRow;
        nRunX = 0;
        nRowWidth = 0;
        nRowHeight = state.nSize;
    };

    const std::size_t n = text.size();
    std::size_t p = 0;
    bool bStopped = false;
    // n is unsigned, so n - 1 needs n > 0. Stopping one byte short keeps text[p + 1] in range; the
    // last byte joins the final run unmeasured.
    while (n > 0 && p < n - 1) {
        if (state.nSize > m_nWrapWidth) {
            // The current row is not ended here, so runs already closed on it have no row entry
            // and Show passes over them.
            bStopped = true;
            break;
        }
        if (bTags && text[p] == '<' && text[p + 1] == '/' && p + 3 < n) {
            const std::size_t gt = text.find('>', p + 2);
            // A copy, so the look changes only when the tag reads.
            SLayoutState next = state;
            if (gt != std::string::npos &&
                ReadTag(text.substr(p + 2, gt - p - 2), next, defaults)) {
                state = next;
                if (bOpen || p > nRunStart)
                    closeRun(p);
                if (state.nSize > nRowHeight) {
                    // Runs stand on the row's bottom edge, so those already placed move down: a
                    // tag for size 20 on a row of 14 shifts them by 6 and makes the row 20 high.
                    const int nDown = state.nSize - nRowHeight;
                    for (SRun& run : m_vecRuns)
                        if (run.nRow == nRow)
                            run.y += nDown;
                    nRowHeight = state.nSize;
                }
                openRun(gt + 1);
                p = gt + 1;
                continue;
            }
        }
        const bool bDouble =
            CMyBitmap::IsDBCSLeadByte(text.c_str(), static_cast<int>(p)) && p + 1 < n;
        // At size 14 without spacing a byte takes 7 pixels: 42 bytes fill 294 of 300, and the next
        // would reach 301 and wraps.
        const int nAdd = bDouble ? state.nSize + m_nCharSpacing : state.nSize / 2 + m_nCharSpacing;
        const bool bLineFeed = text[p] == '\n';
        // A character alone on its row stays there, however wide.
        const bool bTooWide = bWrap && nRowWidth > 0 && nRowWidth + nAdd > m_nWrapWidth;
        if (!bLineFeed && !bTooWide) {
            nRowWidth += nAdd;
            p += bDouble ? 2 : 1;
            continue;
        }
        // A line feed stays at the end of the run it closes; a character that is too wide starts
        // the next row.
        std::size_t nBreak = bLineFeed ? p + 1 : p;
        if (bTooWide && bEnglish) {
            // The last blank within the row's bytes starts the next row.
            const std::size_t nLimit = static_cast<std::size_t>(std::max(m_nWrapWidth, 0));
            // The search does not go back past the start of the open run, as earlier runs are
            // already closed.
            const std::size_t nFloor = std::max(nRunStart, p > nLimit ? p - nLimit : 0);
            for (std::size_t q = p; q > nFloor; --q)
                if (text[q - 1] == ' ') {
                    // A blank that opens the run cannot be the break: the new row would start at
                    // the same byte and the loop would never move on. The word is then cut at p.
                    if (q - 1 > nRunStart)
                        nBreak = q - 1;
                    break;
                }
        }
        closeRun(nBreak);
        endRow();
        openRun(nBreak);
        // Bytes after the chosen blank are measured again, now for the new row.
        p = nBreak;
    }
    if (!bStopped) {
        closeRun(n);
        endRow();
    }
    for (SRow& row : m_vecRows) {
        if (row.nWidth == 0)
            break;
        row.x = m_nAlignment == 1   ? m_nWrapWidth
                : m_nAlignment == 2 ? m_nWrapWidth / 2 - row.nWidth / 2
                                    : 0;
    }
}

void CRichTextLayout::Show(int x, int y, const char* pszFace) {
    m_x = x;
    m_y = y;
    const char* pszFont = pszFace;
    if (pszFont == nullptr)
        if (IGameDataSet* pData = GameDataSetQuery())
            pszFont = pData->GetStr(TEXT_FONT_FACE);
    // In the second half of each 500 ms a blinking run shows the complement of its colour, such as
    // 0x00FFFF for 0xFF0000.
    const bool bBlinkOff = timeGetTime() % 500 > 249;
    for (const SRun& run : m_vecRuns) {
        if (run.nRow < 0 || run.nRow >= GetRowCount())
            continue;
        const SRow& row = m_vecRows[static_cast<std::size_t>(run.nRow)];
        const std::uint32_t dwColour =
            run.nStyle == STYLE_BLINK && bBlinkOff ? 0xFFFFFF - run.dwColour : run.dwColour;
        const int rx = m_x + row.x + run.x;
        const int ry = m_y + row.y + run.y;
        CMyBitmap::ShowString(rx, ry, dwColour, run.strText.c_str(), pszFont, run.nSize, 0,
                              RENDER_TEXT_SIMPLE, SECOND_COLOUR);
        if (run.nStyle == STYLE_UNDERLINE) {
            const int nLength = static_cast<int>(run.strText.size()) * run.nSize / 2;
            CMyBitmap::ShowLine(rx, ry + run.nSize + 2, rx + nLength, ry + run.nSize + 2, dwColour);
        }
    }
}
