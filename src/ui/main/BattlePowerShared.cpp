/*
 * Picks button frames from one pointer reading and opens or toggles popups by kind, clearing the
 * covering windows through HideShown before a hidden popup appears.
 */
#include "ui/main/BattlePowerShared.h"

#include "ui/base/MyYvDialog.h"

namespace battlepower {
namespace {

constexpr int FRAME_NORMAL = 0;
constexpr int FRAME_DOWN = 1;
constexpr int FRAME_HOVER = 3;

} // namespace

SPointer ReadPointer() {
    SPointer pointer;
    if (const IYvGuiMgr* pGui = YvGuiMgrQuery()) {
        pointer.pos = pGui->GetCursorPos();
        pointer.bDown = pGui->IsLeftButtonDown();
    }
    return pointer;
}

void SetButtonFrame(CYvCtrl& button, bool bOpen, const SPointer& pointer) {
    const bool bHover = button.PtInWindow(pointer.pos);
    // An open popup wins over the pointer. A press counts only over the button, so a button held
    // elsewhere leaves this one normal.
    button.SetFrame(bOpen || (bHover && pointer.bDown) ? FRAME_DOWN
                    : bHover                           ? FRAME_HOVER
                                                       : FRAME_NORMAL);
}

void HideShown(std::initializer_list<CMyYvDialog*> windows) {
    for (CMyYvDialog* p : windows)
        if (p != nullptr && p->IsWindowVisible())
            p->ShowDialog(0);
}

bool OpenKind(CMyYvDialog& popup, int nShownKind, int nKind, int nMax,
              std::initializer_list<CMyYvDialog*> covering) {
    if (nKind < 1 || nKind > nMax)
        return false;
    if (!popup.IsWindowVisible()) {
        HideShown(covering);
        popup.ShowDialog(5);
    } else if (nKind == nShownKind) {
        // A showing popup asked for another kind stays up: with 2 shown, 3 returns true, and
        // nothing here records the new kind.
        popup.ShowDialog(0);
    }
    return true;
}

} // namespace battlepower
