#include "foundation/MyHeap.h"

#include "foundation/BaseFunc.h"

#include <cstdlib>
#include <mutex>
#include <unordered_set>

// The heap keeps the set of its blocks: destroying it releases what is left,
// and a block it does not hold (freed twice, or from elsewhere) is refused
// instead of corrupting memory.
struct CMyHeap::PrivateHeap {
    std::mutex lock;
    std::unordered_set<void*> blocks;

    void* Alloc(std::size_t nBytes) {
        void* p = std::calloc(1, nBytes);
        if (p == nullptr)
            return nullptr;
        try {
            std::lock_guard<std::mutex> guard(lock);
            blocks.insert(p);
        } catch (const std::bad_alloc&) {
            std::free(p);
            return nullptr;
        }
        return p;
    }

    bool Free(void* p) {
        {
            std::lock_guard<std::mutex> guard(lock);
            if (blocks.erase(p) == 0)
                return false;
        }
        std::free(p);
        return true;
    }

    ~PrivateHeap() {
        for (void* p : blocks)
            std::free(p);
    }
};

CMyHeap::CMyHeap(const char* pszClassName)
    : m_hHeap(new PrivateHeap), m_strClassName(pszClassName ? pszClassName : "") {}

CMyHeap::~CMyHeap() {
    delete m_hHeap;
    m_hHeap = nullptr;
    DebugTrace("heap of class %s destroied, with max alloc(%ld).", m_strClassName.c_str(),
               static_cast<long>(m_nMaxAlloc.load()));
}

void* CMyHeap::Alloc(std::size_t nBytes) {
    IF_NOT(m_hHeap) return nullptr;
    if (nBytes == 0)
        return nullptr;
    void* p = m_hHeap->Alloc(nBytes);
    if (p == nullptr)
        return nullptr;
    std::int32_t nCount = m_nAllocCount.fetch_add(1) + 1;
    std::int32_t nMax = m_nMaxAlloc.load();
    // raise the largest count without losing a larger value set meanwhile
    while (nCount > nMax && !m_nMaxAlloc.compare_exchange_weak(nMax, nCount)) {
    }
    return p;
}

void CMyHeap::Free(void* p) {
    IF_NOT(p) return;
    IF_NOT(m_hHeap) return;
    if (m_hHeap->Free(p))
        m_nAllocCount.fetch_sub(1);
}
