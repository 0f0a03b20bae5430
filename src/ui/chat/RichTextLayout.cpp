#include "ui/chat/RichTextLayout.h"

#include "gfx/CMyBitmap.h"

#include <algorithm>

void CRichTextLayout::SetText(const std::string& text, int nLineWidth, DWORD dwColour,
                              int nFontSize) {
    m_strText = text;
    m_nFontSize = nFontSize > 0 ? nFontSize : DEFAULT_FONT_SIZE;
    const int nCharWidth = std::max(1, m_nFontSize / 2);
    const int nCells = std::max(2, nLineWidth / nCharWidth);
    m_vecSegments = SegmentText(text, nCells, dwColour, nCharWidth, m_nFontSize, false);
    m_nLines = 0;
    for (const STextSegment& s : m_vecSegments)
        m_nLines = std::max(m_nLines, s.y / m_nFontSize + 1);
}

void CRichTextLayout::Clear() {
    m_strText.clear();
    m_vecSegments.clear();
    m_nLines = 0;
}

void CRichTextLayout::Show(int x, int y, const char* pszFace) const {
    for (const STextSegment& s : m_vecSegments)
        CMyBitmap::ShowString(x + s.x, y + s.y, s.dwColor, s.strText.c_str(), pszFace, m_nFontSize,
                              0, RENDER_TEXT_SIMPLE, 0xff000000);
}
