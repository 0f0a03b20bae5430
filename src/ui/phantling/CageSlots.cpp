/*
 * Draws what the capture cage windows have in common: the face in a slot, the tip with an entry's
 * details, and the page text with its two buttons.
 */
#include "ui/phantling/CageSlots.h"

#include "feature/CaptureCage.h"
#include "feature/Phantling.h"
#include "role/Hero.h"
#include "ui/base/PageText.h"
#include "ui/base/PhantlingTip.h"

#include <string>

namespace cageslots {

bool ShowFace(CMyYvImage& picture, std::uint32_t id, std::uint32_t idType) {
    // On false the picture is left as it was, so an earlier face stays until the caller hides it.
    if (id == 0 || GetPhantlingTypeName(idType) == nullptr)
        return false;
    picture.SetPicture(std::to_string(GetPhantlingFace(idType)).c_str(), 0, false);
    picture.SetFrame(0);
    picture.ShowWindow(5);
    return true;
}

void ShowEntryTip(std::uint32_t id, int x, int y) {
    const CPhantling* pDetail = g_objHero.GetCaptureCage().GetEntryObject(id);
    if (pDetail == nullptr)
        return;
    CPhantlingTip tip;
    tip.Show(pDetail, x, y, false);
}

void ShowPaging(CYvCtrl& text, CYvCtrl& prev, CYvCtrl& next, int nPage, int nPages, bool bShown) {
    // Hiding leaves the old page text and the buttons' enabled state alone.
    if (!bShown) {
        text.ShowWindow(0);
        prev.ShowWindow(0);
        next.ShowWindow(0);
        return;
    }
    uibase::WritePageText(text, nPage, nPages);
    text.ShowWindow(5);
    prev.ShowWindow(5);
    next.ShowWindow(5);
    uibase::EnablePageButtons(prev, next, nPage, nPages);
}

} // namespace cageslots
