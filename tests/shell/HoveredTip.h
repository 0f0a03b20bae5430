#pragma once
// What the interface draws as the tip of a control the mouse rests on: the
// mouse moved onto the control through the GUI's dispatch, then the tip
// pass of a frame. The drawing journal must be recording.
#include "InGameDlgFixture.h"

#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "trace/Journal.h"
#include "ui/base/TipWnd.h"

#include <cstdint>
#include <vector>

namespace testshell {

// The texts (with their colours) of the hovered control's tip; none when it
// has no tip or lies under another window.
inline std::vector<plat::gfx::DrawCall> HoveredTip(const CYvCtrl& ctrl) {
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, CornerOf(ctrl));
    plat::gfx::Reset();
    ShowControlTip();
    return plat::gfx::Calls(plat::gfx::DrawKind::String);
}

} // namespace testshell
