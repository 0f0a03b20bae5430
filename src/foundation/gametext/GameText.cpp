/*
 * Masks forbidden words in a text and measures or draws text wrapped to a pixel width. The filter
 * splits the text and each word into characters of one or two bytes, compares them unit by unit
 * and writes the result back into the caller's buffer. Counting and drawing both turn the width
 * into columns of the game font and call BreakTextLines, so they agree on the number of lines.
 */
#include "foundation/gametext/GameText.h"

#include "dataset/GameDataSet.h"
#include "foundation/GlobalFunc.h"
#include "gfx/CMyBitmap.h"
#include "roledata/RoleData.h"
#include "text/CodePage.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Byte length of the character at `p` (a lead byte followed by a second byte
// makes two; a lead byte at the end of the text stands alone).
std::size_t CharLen(const char* p) {
    return IsDBCSLeadByte(*p) && p[1] != '\0' ? 2 : 1;
}

bool IsEnglish() {
    return std::strcmp(GameDataSetQuery()->GetLanguageName(), "English") == 0;
}

} // namespace

// ---- word filter ----------------------------------------------------------

void MaskForbiddenWords(char* pszText) {
    constexpr std::size_t kMaxWordChars = 32;
    if (!pszText || !*pszText)
        return;
    IRoleDataEx* roleData = RoleDataExQuery();
    const int amount = roleData->GetRecordAmount(ROLETABLE_FORBIDDEN_WORD);
    if (amount <= 0)
        return;
    std::vector<std::string> words;
    for (int i = 0; i < amount; ++i) {
        if (const CRoleRecord* r = roleData->GetRecordByIndex(ROLETABLE_FORBIDDEN_WORD, i))
            words.push_back(r->Text(0, r->Size()));
    }

    // Compare character by character: a double-byte character is one unit.
    auto split = [](const char* text) {
        // Each element holds one whole character, so a match can't begin in the second byte of a
        // double-byte character.
        std::vector<std::string> chars;
        for (const char* p = text; *p;) {
            std::size_t n = CharLen(p);
            chars.emplace_back(p, n);
            p += n;
        }
        return chars;
    };
    std::vector<std::string> text = split(pszText);
    bool matched = false;
    for (const auto& word : words) {
        const std::vector<std::string> w = split(word.c_str());
        // An empty word would match at every position. The last test drops words longer than the
        // text.
        if (w.empty() || w.size() > kMaxWordChars || w.size() > text.size())
            continue;
        for (std::size_t start = 0; start + w.size() <= text.size(); ++start) {
            bool match = true;
            // For the word "a*c" and the text "xabcx" the match is found at start 1, and the text
            // becomes "x*b*x".
            for (std::size_t k = 0; k < w.size() && match; ++k)
                match = w[k] == "*" || w[k] == text[start + k];
            if (!match)
                continue;
            matched = true;
            // The masking changes the text that later positions and later words are compared with,
            // so the order of the records can affect the result.
            for (std::size_t k = 0; k < w.size(); ++k) {
                if (w[k] != "*")
                    text[start + k].assign(1, '*');
            }
        }
    }
    // Without a match the caller's buffer is left unwritten.
    if (!matched)
        return;
    // Each masked character shrinks to one byte, so the result fits in place.
    std::string out;
    for (const auto& c : text)
        out += c;
    std::memcpy(pszText, out.c_str(), out.size() + 1);
}

int CountTextLines(int width, const char* pszText) {
    if (!pszText || width < 0)
        return 0;
    CMySize font{};
    CMyBitmap::GetFontSize(font);
    if (font.cx <= 0)
        return 0;
    // The division rounds down to whole columns: width 100 with a font 8 wide gives 12.
    // ShowTextBlock must pass the same arguments for the counts to agree.
    return static_cast<int>(BreakTextLines(pszText, width / font.cx, IsEnglish()).size());
}

int ShowTextBlock(int x, int y, int width, int height, const char* pszText, DWORD dwColor,
                  bool bFill, DWORD dwBackColor) {
    if (!pszText || width < 0 || height < 0)
        return 0;
    CMySize font{};
    CMyBitmap::GetFontSize(font);
    if (font.cx <= 0)
        return 0;
    const std::vector<STextLine> lines = BreakTextLines(pszText, width / font.cx, IsEnglish());
    const int count = static_cast<int>(lines.size());
    // The lines must be broken before the fill, because their count sets its height: 3 lines of a
    // font 12 high fill 42 pixels.
    if (bFill)
        CMyBitmap::ShowBlock(x, y, x + width + 2, y + count * (font.cy + 2), dwBackColor);
    for (int i = 0; i < count; ++i) {
        // Zeroed anew for each line, because memcpy adds no terminator.
        char line[TEXT_BLOCK_LINE_BUFFER] = {};
        std::memcpy(line, pszText + lines[i].nStart, static_cast<std::size_t>(lines[i].nLength));
        ConvertText(line, 1);
        CMyBitmap::ShowString(x, y + i * (font.cy + 2), dwColor, line);
    }
    return count;
}
