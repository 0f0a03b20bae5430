#pragma once
// A block of game text with in-line tags (colour, size, blink, underline)
// laid out into runs of one look, broken into rows of a pixel width, and
// drawn at a position. Widths come from byte counts and sizes alone: a byte
// is size / 2 + spacing wide, a double-byte character size + spacing. The
// NPC talk box keeps one.
#include "gfx/CMyBitmap.h"

#include <cstdint>
#include <string>
#include <vector>

class CRichTextLayout {
public:
    static constexpr int DEFAULT_FONT_SIZE = 14;
    static constexpr int DEFAULT_WRAP_WIDTH = 300;
    static constexpr int DEFAULT_ROW_SPACING = 2;
    static constexpr std::uint32_t DEFAULT_COLOUR = 0xFFFFFF;

    struct SRun {
        std::uint32_t dwColour = DEFAULT_COLOUR;
        int nSize = DEFAULT_FONT_SIZE;
        int x = 0; // within the row
        int y = 0; // within the row: runs stand on the row's bottom edge
        int nRow = 0;
        std::string strText;
        int nStyle = 0; // 0 plain, 1 blink, 2 underline
    };
    struct SRow {
        int x = 0; // set by the alignment
        int y = 0; // from the layout's top
        int nWidth = 0;
        int nHeight = 0; // the largest size on the row plus the row spacing
    };

    CRichTextLayout() = default;
    CRichTextLayout(int x, int y, const char* pszText, bool bWrap, bool bTags);
    virtual ~CRichTextLayout() = default;

    // Lays the text out again (0, the old layout kept, for a null text):
    // bWrap breaks rows at the wrap width, bTags reads the tags. "\n",
    // "\b" and "/b" as two characters break a row; real line feeds in a text
    // that has any of them are dropped first.
    int SetText(const char* pszText, bool bWrap, bool bTags);
    // The owner's shorthand: rows of nLineWidth pixels, untagged text in
    // dwColour at nFontSize, wrapped and with tags.
    void SetText(const std::string& text, int nLineWidth, std::uint32_t dwColour,
                 int nFontSize = DEFAULT_FONT_SIZE);
    // Stores the position and draws (the face: null for text 50000's).
    void Show(int x, int y, const char* pszFace = nullptr);

    // These take effect at the next SetText.
    void SetLineWidth(int nWidth);
    void SetDefaultColor(std::uint32_t dwColour) { m_dwDefaultColour = dwColour; }
    void SetCharSpacing(int nPixels) { m_nCharSpacing = nPixels; }
    void SetRowSpacing(int nPixels) { m_nRowSpacing = nPixels; }

    void GetSize(int& nWidth, int& nHeight) const {
        nWidth = m_nWidest;
        nHeight = m_nTotalHeight;
    }
    int GetRowCount() const { return static_cast<int>(m_vecRows.size()); }
    int GetLineWidth() const { return m_nWrapWidth; }
    const std::vector<SRun>& GetRuns() const { return m_vecRuns; }
    const std::vector<SRow>& GetRows() const { return m_vecRows; }
    void Clear();

private:
    void LayOut(const std::string& text, bool bWrap, bool bTags);

    int m_x = 0;
    int m_y = 0;
    std::vector<SRun> m_vecRuns;
    std::vector<SRow> m_vecRows;
    int m_nWrapWidth = DEFAULT_WRAP_WIDTH;
    std::uint32_t m_dwDefaultColour = DEFAULT_COLOUR;
    int m_nDefaultSize = DEFAULT_FONT_SIZE;
    int m_nCharSpacing = 0;
    int m_nRowSpacing = DEFAULT_ROW_SPACING;
    int m_nDefaultStyle = 0;
    int m_nAlignment = 0;
    int m_nWidest = 0;
    int m_nTotalHeight = 0;
};
