/*
 * Keeps a queue of short texts that climb from an anchor point. A new text joins the back at rise
 * 0, each process step adds every text's own speed to its rise, and drawing only reads the result.
 * The back is therefore the newest text, the one a further text is spaced against.
 */
#include "role/FloatingStr.h"

#include "foundation/BaseFunc.h"
#include "foundation/ListBound.h"
#include "foundation/VornCommon.h"
#include "gfx/CMyBitmap.h"

#include <cstring>
#include <new>

CFloatingStr::~CFloatingStr() {
    Clear();
}

void CFloatingStr::AddString(const char* pszText, int nHeight, DWORD dwColor, int nSpeed) {
    // The bounded length test stops at 32 bytes, so the longest text taken has 31 bytes and room
    // for its terminator.
    if (!pszText || strnlen(pszText, SFloatingStr::TEXT_SIZE) >= SFloatingStr::TEXT_SIZE)
        return;
    // The newest string must stand at least one line above the new one; all
    // move up together so their spacing stays.
    if (!m_deqStr.empty()) {
        CMySize size{};
        CMyBitmap::GetFontSize(size);
        const int nNewestRise = m_deqStr.back()->nRise;
        // With a line height of 16 and the newest text at rise 10, all texts are lifted by 6, and
        // the new one starts at 0.
        if (nNewestRise < size.cy) {
            const int nLift = size.cy - nNewestRise;
            for (auto& pStr : m_deqStr)
                pStr->nRise += nLift;
        }
    }
    if (!ListHasRoom(m_deqStr.size(), ROLE_SHOW_CAP, "rising texts of a role"))
        return;
    std::unique_ptr<SFloatingStr> pInfo(new (std::nothrow) SFloatingStr);
    ASSERT(pInfo);
    if (!pInfo)
        return;
    VornStrCopy(pInfo->szText, pszText, sizeof pInfo->szText);
    pInfo->nHeight = nHeight;
    pInfo->nRise = 0;
    pInfo->nSpeed = nSpeed;
    pInfo->dwColor = dwColor;
    m_deqStr.push_back(std::move(pInfo));
}

void CFloatingStr::Process() {
    // Goes from back to front, so an erase does not shift the indexes still to be visited.
    for (auto i = m_deqStr.size(); i-- > 0;) {
        SFloatingStr& str = *m_deqStr[i];
        str.nRise += str.nSpeed;
        if (str.nRise >= str.nHeight)
            m_deqStr.erase(m_deqStr.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void CFloatingStr::Show(const POINT& pos) {
    CMySize size{};
    CMyBitmap::GetFontSize(size);
    for (const auto& pStr : m_deqStr) {
        const unsigned nWidth =
            static_cast<unsigned>(std::strlen(pStr->szText)) * static_cast<unsigned>(size.cx);
        // Five bytes at a width of 8 make 40 pixels, so drawing starts 20 left of the anchor.
        const int x = pos.x - static_cast<int>(nWidth / 2);
        const int y = pos.y - pStr->nRise;
        CMyBitmap::ShowString(x, y, pStr->dwColor, pStr->szText, nullptr, 0, 0, RENDER_TEXT_SIMPLE,
                              0xff000000);
    }
}

void CFloatingStr::Clear() {
    m_deqStr.clear();
}
