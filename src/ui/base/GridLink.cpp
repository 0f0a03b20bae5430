/*
 * Keeps the one installed link as a borrowed pointer, initially null.
 */
#include "ui/base/GridLink.h"

#include <utility>

namespace {
IGridLink* g_pGridLink = nullptr;
}

IGridLink* GridLink() {
    return g_pGridLink;
}

IGridLink* InstallGridLink(IGridLink* pLink) {
    return std::exchange(g_pGridLink, pLink);
}
