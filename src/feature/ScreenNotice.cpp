/*
 * Joins a heading from the game data with the server's words, splits the result into coloured
 * pieces once in SetText, and lets Show draw those stored pieces until their time is up.
 */
#include "feature/ScreenNotice.h"

#include "dataset/GameDataSet.h"
#include "gfx/CMyBitmap.h"
#include "time/TimeSource.h"

// The position is fixed when the hero is made, as the screen mode is by then.
CScreenNotice::CScreenNotice() : m_nY((CMyBitmap::GetScreenHeight() - 150) / 2) {}

CScreenNotice::~CScreenNotice() = default;

void CScreenNotice::SetText(const char* pszText) {
    m_strText.clear();
    m_pieces.clear();
    if (pszText == nullptr || *pszText == '\0')
        return;
    IGameDataSet* pData = GameDataSetQuery();
    const char* pszHeading = pData != nullptr ? pData->GetStr(SCREENNOTICE_TEXT_PREFIX) : nullptr;
    if (pszHeading != nullptr)
        m_strText = pszHeading;
    m_strText += pszText;
    BuildTextPieces(m_pieces, m_strText.c_str(), SCREENNOTICE_COLOR);
    m_dwTime = timeGetTime();
}

void CScreenNotice::Show() const {
    // The unsigned difference stays right when the tick wraps, and at exactly 30000 ms the notice
    // still draws.
    if (m_pieces.empty() || timeGetTime() - m_dwTime > SCREENNOTICE_SHOW_MS)
        return;
    CMySize size{};
    ShowTextPieces(SCREENNOTICE_X, m_nY, m_pieces, 1, CMyBitmap::GetScreenWidth() - 200, size);
}
