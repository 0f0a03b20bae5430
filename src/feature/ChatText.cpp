#include "feature/ChatText.h"

#include "dataset/GameDataSet.h"
#include "text/CodePage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

bool ColourOfCode(char ch, DWORD& dwColor) {
    switch (ch) {
    case 'B':
        dwColor = 0x0000ff;
        return true;
    case 'G':
        dwColor = 0x00ff00;
        return true;
    case 'K':
        dwColor = 0;
        return true;
    case 'R':
        dwColor = 0xff0000;
        return true;
    case 'W':
        dwColor = 0xffffff;
        return true;
    case 'Y':
        dwColor = 0xffff00;
        return true;
    default:
        return false;
    }
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// One unbreakable run of a piece: a character, an emotion code, or (in the
// English setting) a word.
struct SUnit {
    std::size_t nPiece = 0;
    std::string strText;
    int nWidth = 0;
    bool bEmotion = false;
    bool bBlank = false;
};

struct SLine {
    std::vector<SUnit> vecUnit;
    int nWidth = 0;
    bool bEmotion = false;
};

bool IsEnglishSetting() {
    return std::strcmp(GameDataSetQuery()->GetLanguageName(), "English") == 0;
}

// Splits a piece's text into characters and emotion codes.
void CutPiece(std::size_t nPiece, const std::string& text, int cx, std::vector<SUnit>& out) {
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        SUnit unit;
        unit.nPiece = nPiece;
        std::size_t len = 1;
        if (text[i] == '#' && i + 1 < n && IsDigit(text[i + 1])) {
            while (i + len < n && IsDigit(text[i + len]))
                ++len;
            unit.bEmotion = true;
        } else if (IsDBCSLeadByte(text[i]) && i + 1 < n) {
            len = 2;
        } else if (IsDBCSLeadByte(text[i])) {
            break; // a dangling lead byte at the end is not drawn
        }
        unit.strText = text.substr(i, len);
        unit.nWidth = static_cast<int>(len) * cx;
        unit.bBlank = len == 1 && text[i] == ' ';
        out.push_back(std::move(unit));
        i += len;
    }
}

// In the English setting a run of single-byte letters that are not blanks
// is kept together, so lines break between words.
std::vector<SUnit> JoinWords(std::vector<SUnit> units) {
    std::vector<SUnit> out;
    for (SUnit& u : units) {
        const bool word = !u.bEmotion && !u.bBlank && u.strText.size() == 1;
        if (word && !out.empty()) {
            SUnit& last = out.back();
            if (last.nPiece == u.nPiece && !last.bEmotion && !last.bBlank &&
                last.strText.size() >= 1 && !IsDBCSLeadByte(last.strText[0])) {
                last.strText += u.strText;
                last.nWidth += u.nWidth;
                continue;
            }
        }
        out.push_back(std::move(u));
    }
    return out;
}

// A word wider than a whole line is cut into characters again.
void PlaceUnit(std::vector<SLine>& lines, SUnit unit, int nWidth, int cx) {
    SLine* line = &lines.back();
    if (unit.nWidth > nWidth && unit.strText.size() > 1 && !unit.bEmotion &&
        !IsDBCSLeadByte(unit.strText[0])) {
        for (char ch : unit.strText) {
            SUnit one;
            one.nPiece = unit.nPiece;
            one.strText.assign(1, ch);
            one.nWidth = cx;
            PlaceUnit(lines, std::move(one), nWidth, cx);
        }
        return;
    }
    if (line->nWidth > 0 && line->nWidth + unit.nWidth > nWidth) {
        lines.emplace_back();
        line = &lines.back();
        if (unit.bBlank)
            return; // a blank at a break is not carried to the next line
    }
    line->nWidth += unit.nWidth;
    line->bEmotion = line->bEmotion || unit.bEmotion;
    line->vecUnit.push_back(std::move(unit));
}

int EmotionHeight() {
    const int h = std::atoi(GameDataSetQuery()->GetStr(TEXTID_EMOTION_HEIGHT));
    return h == 0 ? 16 : h;
}

} // namespace

void BuildTextPieces(TextPieceList& list, const char* pszText, DWORD dwDefaultColor) {
    if (!pszText || !*pszText)
        return;
    const std::string text(pszText, strnlen(pszText, TEXTPIECE_TEXT_MAX));

    STextPiece cur;
    cur.dwColor = dwDefaultColor;
    auto flush = [&]() {
        if (!cur.strText.empty())
            list.push_back(cur);
        cur.strText.clear();
    };
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const char ch = text[i];
        if (IsDBCSLeadByte(ch) && i + 1 < n) {
            cur.strText.append(text, i, 2);
            i += 2;
            continue;
        }
        if (ch != '#' || i + 1 >= n) {
            cur.strText += ch;
            ++i;
            continue;
        }
        const char code = text[i + 1];
        DWORD dwColor = 0;
        if (code == '#') {
            cur.strText += '#';
        } else if (ColourOfCode(code, dwColor)) {
            flush();
            cur.nKind = TEXTPIECE_KIND_TEXT;
            cur.dwColor = dwColor;
        } else if (code == 'F' || code == 'u') {
            flush();
            cur.nKind = code == 'F' ? TEXTPIECE_KIND_F : TEXTPIECE_KIND_U;
        } else {
            cur.strText += ch; // an emotion or an unknown code stays in the text
            ++i;
            continue;
        }
        i += 2;
    }
    flush();
}

void ShowTextPieces(int x, int y, const TextPieceList& list, int bDraw, int nWidth, CMySize& size) {
    if (!bDraw)
        size = CMySize{0, 0};
    CMySize font{};
    CMyBitmap::GetFontSize(font);
    const int cx = std::max(1, font.cx);
    if (nWidth < 2 * cx)
        nWidth = 2 * cx; // room for at least one character of any kind

    std::vector<SUnit> units;
    for (std::size_t i = 0; i < list.size(); ++i)
        CutPiece(i, list[i].strText, cx, units);
    if (IsEnglishSetting())
        units = JoinWords(std::move(units));

    std::vector<SLine> lines(1);
    for (SUnit& u : units)
        PlaceUnit(lines, std::move(u), nWidth, cx);
    if (lines.back().vecUnit.empty())
        lines.pop_back();

    const int nEmotionLine = EmotionHeight() + 2;
    int nTop = 0;
    int nUsed = 0;
    for (const SLine& line : lines) {
        int nLine = font.cy + 2;
        if (line.bEmotion)
            nLine = std::max(nLine, nEmotionLine);
        if (bDraw) {
            int nLeft = 0;
            // Neighbouring units of one piece are drawn as one string.
            for (std::size_t i = 0; i < line.vecUnit.size();) {
                const std::size_t nPiece = line.vecUnit[i].nPiece;
                std::string text;
                int w = 0;
                while (i < line.vecUnit.size() && line.vecUnit[i].nPiece == nPiece) {
                    text += line.vecUnit[i].strText;
                    w += line.vecUnit[i].nWidth;
                    ++i;
                }
                CMyBitmap::ShowString(x + nLeft, y + nTop, 0xff000000 | list[nPiece].dwColor,
                                      text.c_str());
                nLeft += w;
            }
        }
        nUsed = std::max(nUsed, line.nWidth);
        nTop += nLine;
    }
    size.cx = lines.size() > 1 ? nWidth : nUsed;
    size.cy = nTop;
}
