#include "role/PlayerHeap.h"

#include "foundation/BaseFunc.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

// The addresses of the live blocks in an open-addressed table (linear
// probing, at most half full): every stored role pointer is checked against
// it several times a frame, and a check touches one or two cache lines.
class CBlockSet {
public:
    bool Contains(const void* p) const {
        if (m_slots.empty())
            return false;
        for (std::size_t i = Home(p);; i = Next(i)) {
            if (m_slots[i] == p)
                return true;
            if (m_slots[i] == nullptr)
                return false;
        }
    }

    // Throws std::bad_alloc when the table cannot grow.
    void Insert(const void* p) {
        if ((m_count + 1) * 2 > m_slots.size())
            Grow();
        std::size_t i = Home(p);
        while (m_slots[i] != nullptr) {
            if (m_slots[i] == p)
                return;
            i = Next(i);
        }
        m_slots[i] = p;
        ++m_count;
    }

    bool Erase(const void* p) {
        if (m_slots.empty())
            return false;
        std::size_t i = Home(p);
        while (m_slots[i] != p) {
            if (m_slots[i] == nullptr)
                return false;
            i = Next(i);
        }
        // Later entries of the probe run move up into the hole unless their
        // home lies after it, so that no search stops early at the hole.
        for (std::size_t j = Next(i); m_slots[j] != nullptr; j = Next(j)) {
            const std::size_t home = Home(m_slots[j]);
            const bool stays = i <= j ? (home > i && home <= j) : (home > i || home <= j);
            if (!stays) {
                m_slots[i] = m_slots[j];
                i = j;
            }
        }
        m_slots[i] = nullptr;
        --m_count;
        return true;
    }

    template <class Fn> void ForEach(Fn fn) const {
        for (const void* p : m_slots)
            if (p)
                fn(p);
    }

private:
    std::size_t Home(const void* p) const {
        // Fibonacci hashing of the address: the top bits spread the blocks.
        const auto v = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
        return static_cast<std::size_t>((v * 0x9E3779B97F4A7C15ull) >> m_shift);
    }
    std::size_t Next(std::size_t i) const { return (i + 1) & (m_slots.size() - 1); }

    void Grow() {
        std::vector<const void*> old(m_slots.empty() ? 16 : m_slots.size() * 2, nullptr);
        old.swap(m_slots);
        m_shift = 64;
        for (std::size_t n = m_slots.size(); n > 1; n >>= 1)
            --m_shift;
        m_count = 0;
        for (const void* p : old)
            if (p)
                Insert(p);
    }

    std::vector<const void*> m_slots; // a power of two long; null is free
    std::size_t m_count = 0;
    unsigned m_shift = 64;
};

struct SPlayerHeap {
    CBlockSet blocks;
    long nMaxAlloc = 0;

    ~SPlayerHeap() {
        blocks.ForEach([](const void* p) { std::free(const_cast<void*>(p)); });
    }
};

SPlayerHeap* g_pPlayerHeap = nullptr;
int g_nPlayerHeapCount = 0;

void DestroyPlayerHeap() {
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
    try {
        g_pPlayerHeap->blocks.Insert(p);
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
