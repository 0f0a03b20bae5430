#pragma once
// A window's control by its id, as the kind the window's layout gives it:
// for windows whose controls are reached by id rather than by member.
#include "gui/YvGui.h"

namespace uibase {

template <class Ctrl> Ctrl& CtrlAs(const CYvDialog& dlg, unsigned nCtrlId) {
    return *static_cast<Ctrl*>(dlg.GetCtrl(nCtrlId));
}

} // namespace uibase
