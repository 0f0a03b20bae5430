#include "ui/main/MainWindows.h"

// Every row names a real owner: 0 stands for "not in the table" below.
#define MAIN_WINDOW(Class, Id, Owner, Count) static_assert((Owner) != 0, #Class);
#include "ui/main/MainWindows.def"

unsigned MainWindowOwner(unsigned nDialogId) {
    switch (nDialogId) {
#define MAIN_WINDOW(Class, Id, Owner, Count)                                                       \
    case Id:                                                                                       \
        return Owner;
#include "ui/main/MainWindows.def"
    default:
        return 0;
    }
}
