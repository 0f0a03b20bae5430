#pragma once
// What the combat-power windows share: the tip and detail buttons whose
// frame the window picks each drawing (held down while the popup they opened
// shows their kind), and the one rule by which the popups open on a kind.
#include "gui/YvGui.h"
#include "ui/base/MyYvControls.h"

#include <initializer_list>

class CMyYvDialog;

namespace battlepower {

// A button whose frame the window picks each drawing.
class CFramedButton : public CMyYvButton {
public:
    void AdjustFrame() override {}
};

// The pointer as the frames read it, once a drawing: off every window and
// not pressed without a GUI manager.
struct SPointer {
    POINT pos{-1, -1};
    bool bDown = false;
};
SPointer ReadPointer();
// Down while the popup it opened shows (bOpen) or while pressed under the
// pointer, hover under it, normal otherwise.
void SetButtonFrame(CYvCtrl& button, bool bOpen, const SPointer& pointer);

// Hides each of the windows that shows (null: none).
void HideShown(std::initializer_list<CMyYvDialog*> windows);

// A popup of kinds 1 to nMax asked for a kind: hidden, it shows after the
// windows that would cover it hide; showing, the kind it shows hides it.
// False, and nothing done, for a kind outside 1 to nMax; the caller then
// keeps its kind.
bool OpenKind(CMyYvDialog& popup, int nShownKind, int nKind, int nMax,
              std::initializer_list<CMyYvDialog*> covering);

} // namespace battlepower
