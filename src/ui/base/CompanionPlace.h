#pragma once
// A companion window stands beside the window it serves (a material shop
// beside its service window, a panel beside its shop, the candidate lists
// beside the officials board) and follows it when it moves, keeping its
// own size. Only a shown companion is moved.
#include "gui/YvGui.h"

namespace uibase {

// Moves a shown companion to the top-left corner that place(rcAnchor,
// rcCompanion, w, h) gives from the anchor's rectangle, the companion's
// own and its size; false, nothing moved, for a null or hidden companion.
template <class Place>
bool PlaceCompanion(const CYvBaseWindow& anchor, CYvBaseWindow* pCompanion, Place place) {
    if (pCompanion == nullptr || !pCompanion->IsWindowVisible())
        return false;
    RECT rcAnchor{};
    RECT rc{};
    anchor.GetWindowRect(rcAnchor);
    pCompanion->GetWindowRect(rc);
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    const POINT at = place(rcAnchor, rc, w, h);
    pCompanion->MoveWindow(at.x, at.y, w, h);
    return true;
}

// Left of the anchor, reaching nOverlap into it, its top nDrop below the
// anchor's top.
inline bool PlaceLeftOf(const CYvBaseWindow& anchor, CYvBaseWindow* pCompanion, int nOverlap,
                        int nDrop) {
    return PlaceCompanion(anchor, pCompanion, [&](const RECT& rcAnchor, const RECT&, int w, int) {
        return POINT{rcAnchor.left - w + nOverlap, rcAnchor.top + nDrop};
    });
}

// Right of the anchor, reaching nOverlap into it, its top nDrop below the
// anchor's top.
inline bool PlaceRightOf(const CYvBaseWindow& anchor, CYvBaseWindow* pCompanion, int nOverlap,
                         int nDrop) {
    return PlaceCompanion(anchor, pCompanion, [&](const RECT& rcAnchor, const RECT&, int, int) {
        return POINT{rcAnchor.right - nOverlap, rcAnchor.top + nDrop};
    });
}

} // namespace uibase
