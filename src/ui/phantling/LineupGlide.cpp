/*
 * Paints the Phantlings that are on the move, over a window whose own controls stay where they
 * are. Draw reads the state, the start time and both sides from the window's placement object and
 * takes one of two routes. A placement draws each side that holds a Phantling towards the other
 * side's place; a page slide draws the cells of each follower group whose area differs between the
 * old and the new page. Both routes mix two control rectangles by the eased factor, and neither
 * changes the placement.
 */
#include "ui/phantling/LineupGlide.h"

#include "feature/Phantling.h"
#include "gfx/MyPicture.h"
#include "time/TimeSource.h"
#include "ui/base/UiBaseShared.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "ui/phantling/DlgPhantlingMain.h"
#include "ui/phantling/PhantlingCharacteristic.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Main = CDlgPhantlingMain;

constexpr const char* kGlideAni = "ani/Control.Ani";
// A page slide: each cell starts 20 ms after the one before and glides for
// 600 ms.
constexpr double GLIDE_CELL_DELAY_MS = 20.0;
constexpr double GLIDE_CELL_MS = 600.0;

// Each edge is mixed on its own, so a glide between places of different size also grows or shrinks
// the picture. The cast cuts the fraction: from 10 to 21 at f = 0.5 gives 15.5 and so 15.
RECT GlideBetween(const RECT& from, const RECT& to, double f) {
    auto at = [f](int a, int b) {
        return static_cast<int>(static_cast<double>(a) + static_cast<double>(b - a) * f);
    };
    return RECT{at(from.left, to.left), at(from.top, to.top), at(from.right, to.right),
                at(from.bottom, to.bottom)};
}

} // namespace

// The clamp holds a cell that has not started (negative t) at its source and one that is done at
// its target. At t = 0.5 the inner sine gives 0.707 and the outer one 0.896, so nine tenths of the
// way is covered at half time.
double CLineupGlide::Factor(double t) {
    constexpr double kHalfPi = 1.5707963267948966;
    t = std::clamp(t, 0.0, 1.0);
    return std::sin(kHalfPi * std::sin(kHalfPi * t));
}

CMyPicture* CLineupGlide::Picture(const char* pszSection) {
    return uibase::Frame0(kGlideAni, pszSection);
}

void CLineupGlide::DrawStretched(CMyPicture* p, const RECT& rc, int nAlpha) {
    if (p == nullptr)
        return;
    const auto a = static_cast<unsigned char>(std::clamp(nAlpha, 0, 255));
    // The alpha is set on the picture object itself, so it is put back to opaque white after
    // drawing; otherwise the next use of the same object would inherit it.
    p->SetColor(a, 255, 255, 255);
    p->ShowEx(rc.left, rc.top, nullptr, rc.right - rc.left, rc.bottom - rc.top);
    p->SetColor(255, 255, 255, 255);
}

void CLineupGlide::DrawGlide(unsigned nFrom, unsigned nTo, std::uint32_t id, double fFactor,
                             bool bWithBackground) const {
    const RECT rc = GlideBetween(phantlingtabs::RectOf(m_wnd.GetCtrl(nFrom)),
                                 phantlingtabs::RectOf(m_wnd.GetCtrl(nTo)), fFactor);
    if (bWithBackground)
        DrawStretched(Picture("Phl_Name_ImageBG"), rc, 255);
    if (const CPhantling* p = m_wnd.LookUp(id))
        uibase::ShowPhantlingFace(p->GetFace(), p->GetName(), rc, 255);
}

unsigned CLineupGlide::GlideCtrlOf(unsigned nCtrlId, int nSlot) const {
    // A deputy or the mount glides with its large top picture.
    const int nCode = m_wnd.GetPositionCode(nCtrlId);
    // Codes 20-29 and 100-109 pass the two divisions. The slot test also keeps the table index in
    // range: code 21 with slot 1 takes the second top picture.
    if (nSlot >= 0 && nSlot <= 2 && (nCode / 10 == 2 || nCode / 10 == 10))
        return Main::kTopPictureIds[static_cast<std::size_t>(nSlot)];
    return nCtrlId;
}

void CLineupGlide::DrawSideGlide(unsigned nFrom, int nSlotFrom, unsigned nTo, int nSlotTo,
                                 std::uint32_t id, double fFactor, bool bSwap) const {
    const unsigned nFromRect = GlideCtrlOf(nFrom, nSlotFrom);
    const unsigned nToRect = GlideCtrlOf(nTo, nSlotTo);
    // Searched by the pressed control, not by the rectangle's control, because the mark tables are
    // indexed by the cell.
    const auto itCell =
        std::find(Main::kCellPortraitIds.begin(), Main::kCellPortraitIds.end(), nFrom);
    const bool bCell = itCell != Main::kCellPortraitIds.end();
    DrawGlide(nFromRect, nToRect, id, fFactor, bSwap && bCell);
    if (!bSwap || !bCell)
        return;
    // A cell's marks travel with it, each at its place in the cell.
    const auto nCell = static_cast<std::size_t>(itCell - Main::kCellPortraitIds.begin());
    const RECT rcFrom = phantlingtabs::RectOf(m_wnd.GetCtrl(nFromRect));
    const RECT rc = GlideBetween(rcFrom, phantlingtabs::RectOf(m_wnd.GetCtrl(nToRect)), fFactor);
    static constexpr const char* kMarkPictures[] = {"Phl_Name_Icon1", "Phl_Name_Icon2",
                                                    "Phl_Name_Icon3"};
    const std::array<const std::array<unsigned, 12>*, 3> marks{&Main::kMarkAIds, &Main::kMarkBIds,
                                                               &Main::kMarkCIds};
    for (std::size_t m = 0; m < marks.size(); ++m) {
        const CYvCtrl* pMark = m_wnd.GetCtrl((*marks[m])[nCell]);
        // A mark hidden on the cell is not drawn on the way either.
        if (pMark == nullptr || !pMark->IsWindowVisible())
            continue;
        const RECT rcMark = phantlingtabs::RectOf(pMark);
        phantlingtabs::DrawControlPicture(kMarkPictures[m], rc.left + rcMark.left - rcFrom.left,
                                          rc.top + rcMark.top - rcFrom.top);
    }
}

void CLineupGlide::Draw() const {
    const CLineupPlacement& place = m_wnd.m_placement;
    const int nState = place.GetState();
    // Nothing moves before the server has answered, and ANIM_NOW is written without any motion.
    if (place.IsWaiting() || nState == 0 || nState == Main::ANIM_NOW)
        return;
    const double fElapsed = static_cast<double>(timeGetTime() - place.GetStartTime());
    if (nState == Main::ANIM_SWAP || nState == Main::ANIM_MOVE) {
        const double f = Factor(fElapsed / Main::PLACE_MS);
        const bool bSwap = nState == Main::ANIM_SWAP;
        const CLineupPlacement::SSide a = place.A();
        const CLineupPlacement::SSide b = place.B();
        if (a.id != 0)
            DrawSideGlide(a.nCtrl, a.nSlot, b.nCtrl, b.nSlot, a.id, f, bSwap);
        if (b.id != 0)
            DrawSideGlide(b.nCtrl, b.nSlot, a.nCtrl, a.nSlot, b.id, f, bSwap);
        return;
    }
    DrawSlide(fElapsed);
}

void CLineupGlide::DrawSlide(double fElapsed) const {
    const CDlgPhantlingHost* pHost = m_wnd.m_pHost;
    const int nNextPage = m_wnd.m_placement.GetNextPage();
    if (pHost == nullptr || nNextPage == 0)
        return;
    const CLineupSlots from(m_wnd.m_nPage, pHost);
    const CLineupSlots to(nNextPage, pHost);
    for (int nGroup = 0; nGroup < SPhantlingLineup::GROUP_AMOUNT; ++nGroup) {
        const auto* pFrom = CLineupSlots::PortraitsOf(from.AreaOfGroup(nGroup));
        const auto* pTo = CLineupSlots::PortraitsOf(to.AreaOfGroup(nGroup));
        // A group that one of the two pages does not show, or that keeps its area, has no way to
        // glide.
        if (pFrom == nullptr || pTo == nullptr || pFrom == pTo)
            continue;
        const auto& group = pHost->GetShownLineup().groups[static_cast<std::size_t>(nGroup)];
        for (std::size_t k = 0; k < Main::CELL_AMOUNT; ++k) {
            // Cell 3 starts at 60 ms and arrives at 660 ms; at 360 ms its t is 300 / 600 = 0.5.
            const double t =
                (fElapsed - GLIDE_CELL_DELAY_MS * static_cast<double>(k)) / GLIDE_CELL_MS;
            DrawGlide((*pFrom)[k], (*pTo)[k], group[k], Factor(t),
                      pFrom == &Main::kCellPortraitIds || pTo == &Main::kCellPortraitIds);
        }
    }
}
