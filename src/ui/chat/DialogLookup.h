#pragma once
// A window the GUI manager knows, found by its dialog id: the chat bars and
// the leave-word windows reach the pickers, the equipment view and the other
// windows the interface owns this way.
#include "gui/YvGui.h"

namespace dialoglookup {

// The first dialog with the id; null when none has it or there is no GUI
// manager.
CYvDialog* Find(unsigned nId);
// That dialog as the window class of its id; null when it is another.
template <class T> T* Find() {
    return dynamic_cast<T*>(Find(T::IDD));
}

} // namespace dialoglookup
