/*
 * Hands out zeroed blocks and keeps the address of each live one in a table, so a pointer is
 * judged by lookup without being read. The table object is made on demand by an allocation and
 * deleted by the free that brings the shared count to zero. A successful allocation raises the
 * count only after the address is stored.
 */
#include "role/PlayerHeap.h"

#include "foundation/BaseFunc.h"

#include "table/PointerMap.h"

#include <cstdlib>
#include <new>

namespace {

struct SPlayerHeap {
    // The live blocks: every stored role pointer is checked against them
    // several times a frame, so they are kept in an open-addressed table.
    plat::PointerMap<bool> blocks;
    long nMaxAlloc = 0;

    ~SPlayerHeap() {
        blocks.ForEach([](const void* p, bool) { std::free(const_cast<void*>(p)); });
    }
};

SPlayerHeap* g_pPlayerHeap = nullptr;
int g_nPlayerHeapCount = 0;

void DestroyPlayerHeap() {
    // The peak lives inside the heap object, so it is read before the delete.
    long nMax = g_pPlayerHeap->nMaxAlloc;
    delete g_pPlayerHeap;
    g_pPlayerHeap = nullptr;
    g_nPlayerHeapCount = 0;
    DebugTrace("heap of class %s destroied, with max alloc(%ld).", "CPlayer", nMax);
}

} // namespace

void* PlayerHeapAlloc(std::size_t nSize) {
    if (nSize == 0)
        return nullptr;
    if (g_pPlayerHeap == nullptr) {
        g_pPlayerHeap = new (std::nothrow) SPlayerHeap;
        if (g_pPlayerHeap == nullptr)
            return nullptr;
    }
    void* p = std::calloc(1, nSize);
    if (p == nullptr)
        return nullptr;
    // Storing the address can run out of memory; the block is then released, since an unlisted one
    // could never be freed here.
    try {
        g_pPlayerHeap->blocks[p] = true;
    } catch (const std::bad_alloc&) {
        std::free(p);
        return nullptr;
    }
    ++g_nPlayerHeapCount;
    if (g_nPlayerHeapCount > g_pPlayerHeap->nMaxAlloc)
        g_pPlayerHeap->nMaxAlloc = g_nPlayerHeapCount;
    return p;
}

bool PlayerHeapFree(void* p) {
    if (g_pPlayerHeap == nullptr || g_nPlayerHeapCount == 0 || p == nullptr)
        return false;
    // Erasing comes before freeing, so a second free of the same pointer is refused.
    if (!g_pPlayerHeap->blocks.Erase(p)) {
        LogMsg("player heap: refused to free a block it does not hold");
        return false;
    }
    std::free(p);
    if (--g_nPlayerHeapCount == 0)
        DestroyPlayerHeap();
    return true;
}

bool PlayerHeapIsValid(const void* p) {
    return g_pPlayerHeap != nullptr && p != nullptr && g_pPlayerHeap->blocks.Contains(p);
}

int PlayerHeapGetCount() {
    return g_nPlayerHeapCount;
}

bool PlayerHeapExists() {
    return g_pPlayerHeap != nullptr;
}
