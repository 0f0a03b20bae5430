#include "ui/base/GridLink.h"

namespace {
IGridLink* g_pGridLink = nullptr;
}

IGridLink* GridLink() {
    return g_pGridLink;
}

IGridLink* InstallGridLink(IGridLink* pLink) {
    IGridLink* previous = g_pGridLink;
    g_pGridLink = pLink;
    return previous;
}
