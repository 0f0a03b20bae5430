// The library's one export.
#include "3DTessary.h"

extern "C" TESSARY_API ITessary* CreateNewTessary() {
    return C3DTessary::CreateInstance();
}
