/*
 * Turns a text, a screen point and a colour into a heap-allocated view, refusing null input before
 * anything is allocated, and later draws that view with the values stored at creation.
 */
#include "world/StringInfoView.h"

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
