// The hero's right-hand info lines and the Phantlings of another player the
// hero looks at.
#include "role/Hero.h"

#include "feature/Phantling.h"
#include "foundation/ListBound.h"
#include "gfx/CMyBitmap.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <cstring>
#include <utility>

// ---------------------------------------------------------------------------
// Right-hand info lines.

void CHero::AddScreenInfo(const char* pszText) {
    // A text of HERO_SCREEN_INFO_SIZE bytes or more is dropped whole, not cut. The bounded length
    // check also keeps a text without a terminator from being read past that size.
    if (pszText == nullptr || ::strnlen(pszText, HERO_SCREEN_INFO_SIZE) >= HERO_SCREEN_INFO_SIZE ||
        !ListHasRoom(m_vecScreenInfo.size(), "screen info lines"))
        return;
    m_vecScreenInfo.emplace_back(pszText);
    // The list has one time stamp, so a new line restarts the showing time of the older ones too.
    m_dwScreenInfoTime = timeGetTime();
}

void CHero::ClearScreenInfo() {
    m_vecScreenInfo.clear();
}

const char* CHero::GetScreenInfo(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetScreenInfoAmount())
        return nullptr;
    return m_vecScreenInfo[static_cast<std::size_t>(nIndex)].c_str();
}

void CHero::ShowScreenInfo() {
    // The unsigned difference stays right when the millisecond clock wraps. Lines past their time
    // are only no longer drawn; they stay in the list until ClearScreenInfo.
    if (timeGetTime() - m_dwScreenInfoTime > HERO_SCREEN_INFO_SHOW_MS)
        return;
    const int nStep = CMyBitmap::GetFontSize() + 5;
    const int x = CMyBitmap::GetScreenWidth() - 300;
    const int nCharWidth = CMyBitmap::GetFontSize() / 2;
    int y = 5 + nStep;
    for (const std::string& line : m_vecScreenInfo) {
        int nLeft = x;
        if (m_nScreenInfoRight > 0) {
            // Lines are under 512 bytes, so the width cannot overflow.
            const int nEnd = x + static_cast<int>(line.size()) * nCharWidth;
            // The width is estimated at half the font size a byte. With x 724, font size 12 and a
            // right edge of 1000, a 60-byte line would end at 1084, so it starts 84 further left,
            // at 640.
            if (nEnd > m_nScreenInfoRight)
                nLeft = std::max(0, x - (nEnd - m_nScreenInfoRight));
        }
        CMyBitmap::ShowString(nLeft, y, HERO_SCREEN_INFO_COLOR, line.c_str());
        y += nStep;
    }
}

// ---------------------------------------------------------------------------
// Observed Phantlings.

void CHero::AddObservedPhantling(std::unique_ptr<CPhantling> pPhantling) {
    if (!pPhantling)
        return;
    // Dropping the earlier entry first keeps each id in the list once; the newcomer goes to the
    // end.
    DelObservedPhantling(pPhantling->GetID());
    m_vecObservedPhantling.push_back(SObservedPhantling{std::move(pPhantling), 0});
}

// The list keeps ownership: the pointer is good only until that Phantling is deleted, replaced or
// cleared.
CPhantling* CHero::GetObservedPhantlingByIndex(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetObservedPhantlingAmount())
        return nullptr;
    return m_vecObservedPhantling[static_cast<std::size_t>(nIndex)].pPet.get();
}

void CHero::DelObservedPhantling(OBJID id) {
    for (auto it = m_vecObservedPhantling.rbegin(); it != m_vecObservedPhantling.rend(); ++it) {
        if (it->pPet->GetID() == id) {
            // The base of a reverse iterator lies one past its element, so the next one's base is
            // the element itself. The erase invalidates the iterators, hence the return at once.
            m_vecObservedPhantling.erase(std::next(it).base());
            return;
        }
    }
}

void CHero::ClearObservedPhantlings(int bDelete) {
    // The hero is their only owner: letting them go without deleting them
    // would lose them, so both forms delete.
    (void)bDelete;
    m_vecObservedPhantling.clear();
}
