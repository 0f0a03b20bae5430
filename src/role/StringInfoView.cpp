#include "role/StringInfoView.h"

#include "foundation/BaseFunc.h"
#include "gfx/CMyBitmap.h"

#include <new>

void CStringInfoView::Show() {
    CMyBitmap::ShowString(m_nX, m_nY, m_dwColor, m_strText, nullptr, 0, 0, RENDER_TEXT_SIMPLE,
                          0xff000000);
}

CStringInfoView* CreateStringInfoView(const char* pszText, const POINT* pPos, DWORD dwColor) {
    if (!pszText || !pPos)
        return nullptr;
    CStringInfoView* pView = new (std::nothrow) CStringInfoView;
    ASSERT(pView);
    if (!pView)
        return nullptr;
    pView->m_strText = pszText;
    pView->m_nX = pPos->x;
    pView->m_nY = pPos->y;
    pView->m_dwColor = dwColor;
    return pView;
}

CStringInfoViewSet::~CStringInfoViewSet() {
    Clear();
}

void CStringInfoViewSet::AddString(const char* pszText, const POINT* pPos, DWORD dwColor) {
    CStringInfoView* pView = CreateStringInfoView(pszText, pPos, dwColor);
    if (!pView)
        return;
    try {
        m_setView.push_back(pView);
    } catch (...) {
        delete pView;
    }
}

void CStringInfoViewSet::Show() {
    for (CStringInfoView* pView : m_setView)
        pView->Show();
    Clear();
}

void CStringInfoViewSet::Clear() {
    for (CStringInfoView* pView : m_setView) {
        try {
            delete pView;
        } catch (...) {
        }
    }
    m_setView.clear();
}

const CStringInfoView* CStringInfoViewSet::GetView(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetAmount())
        return nullptr;
    return m_setView[static_cast<std::size_t>(nIndex)];
}
