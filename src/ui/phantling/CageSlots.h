#pragma once
// What the two capture cage windows share: a caged Phantling's face on a
// slot picture, and the tip over a hovered slot.
#include "ui/base/MyYvImage.h"

#include <cstdint>

namespace cageslots {

// Picture type of a Phantling face.
constexpr int PICTYPE_FACE = 14;

// Puts the face of the type on the picture and shows it; false (nothing
// shown) for id 0 or a type the role data does not know.
bool ShowFace(CMyYvImage& picture, std::uint32_t id, std::uint32_t idType);

// The tip of the caged Phantling of that id, its top-left corner at the
// point; nothing until its details arrived (they are asked for once).
void ShowEntryTip(std::uint32_t id, int x, int y);

// "%d/%d" into the page text, the page buttons shown or hidden, and enabled
// as the page allows.
void ShowPaging(CYvCtrl& text, CYvCtrl& prev, CYvCtrl& next, int nPage, int nPages, bool bShown);

// The page before (wrapping to the last) and after (wrapping to the first).
inline int PrevPage(int nPage, int nPages) {
    return (nPage > 0 ? nPage : nPages) - 1;
}
inline int NextPage(int nPage, int nPages) {
    return nPage + 1 < nPages ? nPage + 1 : 0;
}

} // namespace cageslots
