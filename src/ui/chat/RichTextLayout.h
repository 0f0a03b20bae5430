#pragma once
// A block of game text laid out in lines of a fixed pixel width, with the
// chat's colour markup, drawn line by line wherever its owner puts it. The
// NPC talk box and the task texts hold one each.
#include "ui/base/MyYvControls.h"

#include <string>
#include <vector>

class CRichTextLayout {
public:
    // The layout's own font size when its owner gives none.
    static constexpr int DEFAULT_FONT_SIZE = 14;

    // Lays the text out again: lines of at most nLineWidth pixels (a
    // single-byte character is half the font size wide; a double-byte one is
    // never split), colour tags read, untagged text in dwColour.
    void SetText(const std::string& text, int nLineWidth, DWORD dwColour,
                 int nFontSize = DEFAULT_FONT_SIZE);
    void Clear();
    // Draws the lines from (x, y) in the font named by pszFace (null: the
    // game font).
    void Show(int x, int y, const char* pszFace = nullptr) const;

    int GetLineCount() const { return m_nLines; }
    int GetFontSize() const { return m_nFontSize; }
    const std::string& GetText() const { return m_strText; }
    const std::vector<STextSegment>& GetSegments() const { return m_vecSegments; }

private:
    std::string m_strText;
    std::vector<STextSegment> m_vecSegments;
    int m_nFontSize = DEFAULT_FONT_SIZE;
    int m_nLines = 0;
};
