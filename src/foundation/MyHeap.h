#pragma once
// A private heap for the objects of one class, with a count of live blocks and
// the largest count seen. The heap and every block still in it are released
// together when the heap is destroyed (at program exit for a class heap).
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

class CMyHeap {
public:
    explicit CMyHeap(const char* pszClassName);
    ~CMyHeap();
    CMyHeap(const CMyHeap&) = delete;
    CMyHeap& operator=(const CMyHeap&) = delete;

    // A zero-filled block, or null for 0 bytes, a missing heap or no memory.
    void* Alloc(std::size_t nBytes);
    // Frees a block of this heap; a null block, or one this heap does not
    // hold, is left alone and not counted.
    void Free(void* p);

    int GetAllocCount() const { return m_nAllocCount.load(); }
    int GetMaxAlloc() const { return m_nMaxAlloc.load(); }

private:
    struct PrivateHeap;
    PrivateHeap* m_hHeap;
    std::atomic<std::int32_t> m_nAllocCount{0};
    std::atomic<std::int32_t> m_nMaxAlloc{0};
    std::string m_strClassName;
};

// Allocation operators that route a class through its heap: an empty heap
// cannot give a block, so operator new throws std::bad_alloc as the standard
// one does.
inline void* MyHeapNew(CMyHeap& heap, std::size_t nSize) {
    void* p = heap.Alloc(nSize);
    if (p == nullptr)
        throw std::bad_alloc();
    return p;
}

inline void MyHeapDelete(CMyHeap& heap, void* p) noexcept {
    if (p != nullptr)
        heap.Free(p);
}

// Routes a class's operator new and delete through one process-wide heap named
// after the class. Put MYHEAP_DECLARATION() in the class body (it leaves the
// access at public) and MYHEAP_IMPLEMENTATION(CClass) in one source file. The
// heap is made at start-up and destroyed at exit with its report line.
#define MYHEAP_DECLARATION()                                                                       \
public:                                                                                            \
    static void* operator new(std::size_t nSize);                                                  \
    static void operator delete(void* p) noexcept;                                                 \
    static CMyHeap& GetClassHeap();

#define MYHEAP_IMPLEMENTATION(theClass)                                                            \
    CMyHeap& theClass::GetClassHeap() {                                                            \
        static CMyHeap s_heap(#theClass);                                                          \
        return s_heap;                                                                             \
    }                                                                                              \
    void* theClass::operator new(std::size_t nSize) {                                              \
        return MyHeapNew(theClass::GetClassHeap(), nSize);                                         \
    }                                                                                              \
    void theClass::operator delete(void* p) noexcept {                                             \
        MyHeapDelete(theClass::GetClassHeap(), p);                                                 \
    }                                                                                              \
    [[maybe_unused]] static CMyHeap& g_myHeapAtStart##theClass = theClass::GetClassHeap();
