#pragma once
// The dialog id of every window of the interface's table by its class's name
// (IDD_CDlgEquipView), made from the one table (MainWindows.def): for code that
// names a window without needing its class or the interface.

#define MAIN_WINDOW(Class, Id, Owner, Count) inline constexpr unsigned IDD_##Class = Id;
#include "ui/main/MainWindows.def"
