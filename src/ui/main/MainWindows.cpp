#include "ui/main/MainWindows.h"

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
