/*
 * Queues coloured lines of text and draws them in one pass. AddString fills the vector from the
 * front, Show draws that front part and sets the count back to zero, and the views behind the
 * count stay allocated with their old contents until they are overwritten or the set is destroyed.
 */
#include "role/StringInfoView.h"

#include "foundation/BaseFunc.h"
#include "gfx/CMyBitmap.h"

#include <new>

void CStringInfoView::Show() {
    CMyBitmap::ShowString(m_nX, m_nY, m_dwColor, m_strText, nullptr, 0, 0, RENDER_TEXT_SIMPLE,
                          0xff000000);
}

void CStringInfoView::Set(const char* pszText, const POINT& pos, DWORD dwColor) {
    m_strText = pszText;
    m_nX = pos.x;
    m_nY = pos.y;
    m_dwColor = dwColor;
}

CStringInfoView* CreateStringInfoView(const char* pszText, const POINT* pPos, DWORD dwColor) {
    if (!pszText || !pPos)
        return nullptr;
    CStringInfoView* pView = new (std::nothrow) CStringInfoView;
    ASSERT(pView);
    if (!pView)
        return nullptr;
    pView->Set(pszText, *pPos, dwColor);
    return pView;
}

CStringInfoViewSet::~CStringInfoViewSet() {
    for (CStringInfoView* pView : m_setView) {
        try {
            delete pView;
        } catch (...) {
        }
    }
}

void CStringInfoViewSet::AddString(const char* pszText, const POINT* pPos, DWORD dwColor) {
    if (!pszText || !pPos)
        return;
    // After a frame of three texts, the next frame's first text overwrites view 0, and only a
    // fourth one allocates.
    if (m_nQueued < m_setView.size()) {
        m_setView[m_nQueued++]->Set(pszText, *pPos, dwColor);
        return;
    }
    CStringInfoView* pView = CreateStringInfoView(pszText, pPos, dwColor);
    if (!pView)
        return;
    try {
        // Counting comes after the push: if push_back throws, the vector does not hold the view,
        // so it is deleted here and the text is dropped.
        m_setView.push_back(pView);
        ++m_nQueued;
    } catch (...) {
        delete pView;
    }
}

void CStringInfoViewSet::Show() {
    for (std::size_t i = 0; i < m_nQueued; ++i)
        m_setView[i]->Show();
    Clear();
}

void CStringInfoViewSet::Clear() {
    m_nQueued = 0;
}

const CStringInfoView* CStringInfoViewSet::GetView(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetAmount())
        return nullptr;
    return m_setView[static_cast<std::size_t>(nIndex)];
}
