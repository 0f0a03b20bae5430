#include "network/NetMsg.h"

#include "foundation/BaseFunc.h"
#include "network/Network.h"
#include "network/msg/MsgClasses.h"

#include <atomic>
#include <cstring>
#include <string.h> // explicit_bzero
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define BRISEL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRISEL_ASAN 1
#endif
#endif
#ifdef BRISEL_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Bulk moves and clears go to the C library, which picks the machine's widest
// moves at run time. Told only that a length is at most 1024, the compiler
// would put a string instruction in their place that costs about as much as
// the whole unscrambling pass over a record; the empty asm hides that bound.
void CopyBytes(void* dst, const void* src, std::size_t n) {
    __asm__("" : "+r"(n));
    std::memcpy(dst, src, n);
}
void ClearBytes(void* dst, std::size_t n) {
    __asm__("" : "+r"(n));
    std::memset(dst, 0, n);
}

// ---- Reused blocks for the objects of received records. ----
//
// The network loop builds, runs and deletes one object at a time; a few
// blocks also cover a record whose processing makes another object. Each
// block remembers how far its last object's buffer may hold non-zero bytes,
// so the next object clears only that much: a 16-byte record clears 16 bytes,
// not 1024. The blocks are static storage (zero at start), so nothing is
// freed at exit. Claimed and given back with one atomic operation each, on
// whatever thread (each thread keeps the last block it gave back for its
// next object).
constexpr int kBlocks = 4;
constexpr std::size_t kBlockSize = 2048; // a message object and the members of its class
struct alignas(64) SBlock {
    unsigned char bytes[kBlockSize];
};
static_assert(sizeof(CNetMsg) <= kBlockSize && alignof(CNetMsg) <= alignof(SBlock));
SBlock g_blocks[kBlocks];
// Per block: leading buffer bytes its last object may have left non-zero.
std::uint16_t g_blockDirty[kBlocks];
std::atomic<unsigned> g_blocksTaken{0};
// Set by the factory while it makes the object that its Create fills at once:
// that object's constructor clears only the header and leaves the rest to
// Create, which clears behind the record what the block's last object left.
thread_local bool t_filledAtOnce = false;

// The block `p` starts, or -1.
int BlockAt(const void* p) {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const auto first = reinterpret_cast<std::uintptr_t>(&g_blocks[0]);
    if (at < first || at >= first + sizeof g_blocks || (at - first) % sizeof(SBlock) != 0)
        return -1;
    return static_cast<int>((at - first) / sizeof(SBlock));
}

// The block `p` lies in, or -1.
int BlockHolding(const void* p) {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const auto first = reinterpret_cast<std::uintptr_t>(&g_blocks[0]);
    if (at < first || at >= first + sizeof g_blocks)
        return -1;
    return static_cast<int>((at - first) / sizeof(SBlock));
}

// The block this thread gave back last, still claimed for its next object:
// the loop that builds, runs and deletes one object after another then moves
// no shared state (an atomic operation costs about as much as unscrambling
// the bytes of a small record). A thread that ends gives its block back.
struct SParkedBlock {
    SBlock* block = nullptr;
    ~SParkedBlock();
};
thread_local SParkedBlock t_parked;

void GiveBack(int block) {
    g_blocksTaken.fetch_and(~(1u << block), std::memory_order_release);
}

SParkedBlock::~SParkedBlock() {
    if (block)
        GiveBack(static_cast<int>(block - g_blocks));
    block = nullptr;
}

void* ClaimBlock(std::size_t size) {
    if (size > kBlockSize)
        return nullptr;
    SParkedBlock& parked = t_parked;
    if (SBlock* block = parked.block) {
        parked.block = nullptr;
#ifdef BRISEL_ASAN
        ASAN_UNPOISON_MEMORY_REGION(block, sizeof *block);
#endif
        return block;
    }
    unsigned taken = g_blocksTaken.load(std::memory_order_relaxed);
    for (;;) {
        const unsigned free = ~taken & ((1u << kBlocks) - 1);
        if (!free)
            return nullptr;
        const unsigned bit = free & (0u - free);
        if (g_blocksTaken.compare_exchange_weak(taken, taken | bit, std::memory_order_acquire,
                                                std::memory_order_relaxed)) {
            SBlock* block = &g_blocks[__builtin_ctz(bit)];
#ifdef BRISEL_ASAN
            ASAN_UNPOISON_MEMORY_REGION(block, sizeof *block);
#endif
            return block;
        }
    }
}

// False when `p` is no block.
bool ReleaseBlock(void* p) {
    const int block = BlockHolding(p);
    if (block < 0)
        return false;
#ifdef BRISEL_ASAN
    // A message used after its delete is still caught.
    ASAN_POISON_MEMORY_REGION(&g_blocks[block], sizeof(SBlock));
#endif
    SParkedBlock& parked = t_parked;
    if (!parked.block) {
        parked.block = &g_blocks[block];
        return true;
    }
    GiveBack(block);
    return true;
}

struct SMsgClass {
    std::uint16_t type;
    std::uint16_t minSize;
    NetMsgCreator create;
    const std::type_info* cls;
    // What a received record of the type does, when the handling set it.
    netmsg_detail::HandlerThunk thunk;
    netmsg_detail::AnyHandler handler;
};

// The received types of the type list from the start, then what start-up
// adds, with each type's place among them: one look-up per received record
// (two with a handler) costs a single read.
struct SClassTable {
    std::vector<SMsgClass> classes;
    std::uint16_t place[65536] = {}; // per type: its index in `classes` + 1, 0 for none

    SClassTable() {
        for (const SKnownNetMsgClass& c : KnownNetMsgClasses())
            if (c.kind == ENetMsgKind::Received)
                Add(SMsgClass{c.type, c.minSize, c.create, c.cls, nullptr, nullptr});
    }
    SMsgClass* Find(std::uint16_t type) {
        const unsigned at = place[type];
        return at ? &classes[at - 1] : nullptr;
    }
    void Add(const SMsgClass& c) {
        classes.push_back(c);
        place[c.type] = static_cast<std::uint16_t>(classes.size());
    }
};

SClassTable* g_classTable = nullptr;

// Made on first use: message classes registered from other files' static
// initialisation find it there. Kept out of line, so that the look-up each
// received record makes stays a few loads.
__attribute__((noinline)) SClassTable& MakeClassTable() {
    static SClassTable table;
    g_classTable = &table;
    return table;
}

SClassTable& ClassTable() {
    if (!g_classTable) [[unlikely]]
        return MakeClassTable();
    return *g_classTable;
}

SMsgClass* FindClass(std::uint16_t type) {
    return ClassTable().Find(type);
}

} // namespace

// The buffer's alignment is above what a plain heap allocation promises.
constexpr std::align_val_t kMsgAlign{alignof(CNetMsg)};

void* CNetMsg::operator new(std::size_t size) {
    return ::operator new(size, kMsgAlign);
}

void* CNetMsg::operator new(std::size_t size, const std::nothrow_t& nt) noexcept {
    return ::operator new(size, kMsgAlign, nt);
}

void* CNetMsg::operator new(std::size_t size, SNetMsgBlock) noexcept {
    return ClaimBlock(size);
}

void CNetMsg::operator delete(void* p) noexcept {
    if (!ReleaseBlock(p))
        ::operator delete(p, kMsgAlign);
}

void CNetMsg::operator delete(void* p, const std::nothrow_t&) noexcept {
    if (!ReleaseBlock(p))
        ::operator delete(p, kMsgAlign);
}

void CNetMsg::operator delete(void* p, SNetMsgBlock) noexcept {
    ReleaseBlock(p);
}

CNetMsg::CNetMsg() {
    const bool filledAtOnce = t_filledAtOnce;
    t_filledAtOnce = false;
    // In a block whose last object's buffer started at the same place, the
    // bytes past what it wrote are still zero.
    const int block = BlockAt(this);
    if (block < 0 || g_blockDirty[block] > sizeof m_bufMsg) {
        Init();
        m_nDirty = 0;
    } else if (filledAtOnce) {
        std::memset(m_bufMsg, 0, NETMSG_HEADER_SIZE);
        m_nDirty = g_blockDirty[block];
    } else {
        ClearBytes(m_bufMsg, g_blockDirty[block]);
        m_nDirty = 0;
    }
}

CNetMsg::~CNetMsg() {
    const int block = BlockHolding(this);
    if (block < 0)
        return;
    // An object placed elsewhere in a block than at its start leaves the
    // whole block to be cleared.
    g_blockDirty[block] = BlockAt(this) == block ? m_nDirty : std::uint16_t(kBlockSize);
}

void CNetMsg::Init() {
    std::memset(m_bufMsg, 0, sizeof m_bufMsg);
    m_nDirty = MAX_NETMSG_SIZE;
}

bool CNetMsg::Create(const char* pbufMsg, unsigned int dwMsgSize) {
    if (!pbufMsg || dwMsgSize < NETMSG_HEADER_SIZE || dwMsgSize > MAX_NETMSG_SIZE)
        return false;
    if ((dwMsgSize & 0xFFFF) != GetMsgSize(pbufMsg))
        return false;
    if (GetMsgType(pbufMsg) == 0)
        return false;
    CopyBytes(m_bufMsg, pbufMsg, dwMsgSize);
    // What an earlier record left behind this one is cleared: the buffer
    // holds the record followed by zeros.
    if (m_nDirty > dwMsgSize)
        ClearBytes(m_bufMsg + dwMsgSize, m_nDirty - dwMsgSize);
    m_nDirty = static_cast<std::uint16_t>(dwMsgSize);
    return true;
}

bool CNetMsg::IsValid() {
    return GetType() != 0;
}

bool CNetMsg::Send() {
    return g_objNetwork.SendMsg(m_bufMsg, GetSize());
}

void CNetMsg::WipeBuf() {
    explicit_bzero(m_bufMsg, sizeof m_bufMsg);
}

void CNetMsg::Process(void* /*pInfo*/) {
    // Only an object of the class the handler was set for is handed to it.
    const SMsgClass* cls = FindClass(GetType());
    if (cls && cls->thunk && cls->cls && typeid(*this) == *cls->cls) {
        cls->thunk(cls->handler, *this);
        return;
    }
    LogMsg("Process Msg:%d, Size:%d", static_cast<int>(GetType()), static_cast<int>(GetSize()));
}

CNetMsg* CreateMsg(const char* pbufMsg, unsigned int dwMsgSize) {
    if (!pbufMsg || dwMsgSize > MAX_NETMSG_SIZE)
        return nullptr;
    if (dwMsgSize < NETMSG_HEADER_SIZE) {
        // Too short to hold a type: the bytes behind it belong to nobody.
        LogMsg("Net msg of %u bytes dropped: shorter than its header", dwMsgSize);
        return nullptr;
    }
    const std::uint16_t type = CNetMsg::GetMsgType(pbufMsg);
    const SMsgClass* cls = FindClass(type);
    if (!cls)
        return nullptr;
    if (dwMsgSize < cls->minSize) {
        LogMsg("Net msg %u of %u bytes dropped: its fixed part needs %u", unsigned(type), dwMsgSize,
               unsigned(cls->minSize));
        return nullptr;
    }
    t_filledAtOnce = true;
    CNetMsg* msg = cls->create();
    t_filledAtOnce = false;
    if (!msg)
        return nullptr;
    if (!msg->Create(pbufMsg, dwMsgSize)) {
        delete msg;
        return nullptr;
    }
    return msg;
}

bool RegisterNetMsgClass(std::uint16_t type, NetMsgCreator create, std::uint16_t minSize,
                         const std::type_info* cls) {
    if (type == 0 || !create || minSize < NETMSG_HEADER_SIZE || minSize > MAX_NETMSG_SIZE)
        return false;
    SClassTable& table = ClassTable();
    if (table.Find(type)) {
        LogMsg("Net msg type %u registered twice", unsigned(type));
        return false;
    }
    // Every type has at most one class, so the index never runs past 65535.
    table.Add(SMsgClass{type, minSize, create, cls, nullptr, nullptr});
    return true;
}

bool IsNetMsgTypeRegistered(std::uint16_t type) {
    return FindClass(type) != nullptr;
}

bool netmsg_detail::SetHandler(std::uint16_t type, const std::type_info& cls, HandlerThunk thunk,
                               AnyHandler fn) {
    SMsgClass* entry = FindClass(type);
    if (!entry || !entry->cls || *entry->cls != cls) {
        LogMsg("Net msg type %u: handler for class %s refused, the type's class is %s",
               unsigned(type), cls.name(), entry && entry->cls ? entry->cls->name() : "none");
        return false;
    }
    entry->thunk = thunk;
    entry->handler = thunk ? fn : nullptr;
    return true;
}

bool HasNetMsgHandler(std::uint16_t type) {
    const SMsgClass* entry = FindClass(type);
    return entry && entry->thunk;
}
