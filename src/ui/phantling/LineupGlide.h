#pragma once
// The line-up window's pictures in motion: during a placement the
// Phantlings glide from one slot to the other (a grid cell in an exchange
// taking its background and marks along), and during a page slide each
// follower group glides from where the old page shows it to where the new
// one does. Also the picture calls the window's painting shares.
#include "gui/YvGui.h"

#include <cstdint>

class CDlgPhantlingMain;
class CMyPicture;

class CLineupGlide {
public:
    explicit CLineupGlide(const CDlgPhantlingMain& wnd) : m_wnd(wnd) {}

    // The moving portraits of the running animation, drawn over the window.
    void Draw() const;

    // The eased share of a glide at t (0-1): slow at both ends.
    static double Factor(double t);
    // A picture of the control pictures, null when the data set has none.
    static CMyPicture* Picture(const char* pszSection);
    static void DrawStretched(CMyPicture* p, const RECT& rc, int nAlpha);

private:
    void DrawGlide(unsigned nFrom, unsigned nTo, std::uint32_t id, double fFactor,
                   bool bWithBackground) const;
    // The control whose rectangle a placement side glides from or to.
    unsigned GlideCtrlOf(unsigned nCtrlId, int nSlot) const;
    // One side of a placement on its way: a cell in an exchange takes its
    // background and its marks along.
    void DrawSideGlide(unsigned nFrom, int nSlotFrom, unsigned nTo, int nSlotTo, std::uint32_t id,
                       double fFactor, bool bSwap) const;
    void DrawSlide(double fElapsed) const;

    const CDlgPhantlingMain& m_wnd;
};
