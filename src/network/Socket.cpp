#include "network/Socket.h"

#include "foundation/BaseFunc.h"
#include "foundation/CrashGuard.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Table generators: full-period byte sequences (x' = a*x + c mod 256 with
// a = 1 mod 4 and c odd), so each table holds every byte value once.
constexpr std::uint8_t kTable1Start = 0x9D;
constexpr std::uint8_t kTable1Mul = 0x45;
constexpr std::uint8_t kTable1Add = 0x23;
constexpr std::uint8_t kTable2Start = 0x62;
constexpr std::uint8_t kTable2Mul = 0x1D;
constexpr std::uint8_t kTable2Add = 0x57;

void FillTable(std::uint8_t (&table)[256], std::uint8_t start, std::uint8_t mul, std::uint8_t add) {
    std::uint8_t x = start;
    for (auto& entry : table) {
        entry = x;
        x = static_cast<std::uint8_t>(x * mul + add);
    }
}

void XorWords(std::uint8_t (&table)[256], std::uint32_t key) {
    for (int k = 0; k < 256; k += 4) {
        std::uint32_t word;
        std::memcpy(&word, table + k, 4);
        word ^= key;
        std::memcpy(table + k, &word, 4);
    }
}

// Sixteen bytes handled as one value (a vector register where the machine
// has one; the compiler splits it where it has not).
typedef std::uint8_t ByteBlock __attribute__((vector_size(16)));
constexpr int kBlockBytes = static_cast<int>(sizeof(ByteBlock));

// Combines `count` bytes (at most one run) with t1[0..count) and k2, 64 bytes
// a step. All eight loads of a step come before its first store, so no load
// waits behind an earlier store whose address only looks the same (the table
// and the bytes may lie a multiple of 4 KB apart); that wait made the pass
// twice as slow in some layouts.
void XorPartRun(std::uint8_t* p, const std::uint8_t* t1, std::uint8_t k2, int count) {
    const ByteBlock k2s = ByteBlock{} + k2;
    int n = 0;
    for (; n + 4 * kBlockBytes <= count; n += 4 * kBlockBytes) {
        ByteBlock b0, b1, b2, b3, t0, tb1, tb2, tb3;
        std::memcpy(&t0, t1 + n, kBlockBytes);
        std::memcpy(&tb1, t1 + n + kBlockBytes, kBlockBytes);
        std::memcpy(&tb2, t1 + n + 2 * kBlockBytes, kBlockBytes);
        std::memcpy(&tb3, t1 + n + 3 * kBlockBytes, kBlockBytes);
        std::memcpy(&b0, p + n, kBlockBytes);
        std::memcpy(&b1, p + n + kBlockBytes, kBlockBytes);
        std::memcpy(&b2, p + n + 2 * kBlockBytes, kBlockBytes);
        std::memcpy(&b3, p + n + 3 * kBlockBytes, kBlockBytes);
        b0 ^= t0 ^ k2s;
        b1 ^= tb1 ^ k2s;
        b2 ^= tb2 ^ k2s;
        b3 ^= tb3 ^ k2s;
        std::memcpy(p + n, &b0, kBlockBytes);
        std::memcpy(p + n + kBlockBytes, &b1, kBlockBytes);
        std::memcpy(p + n + 2 * kBlockBytes, &b2, kBlockBytes);
        std::memcpy(p + n + 3 * kBlockBytes, &b3, kBlockBytes);
    }
    for (; n + kBlockBytes <= count; n += kBlockBytes) {
        ByteBlock b, t;
        std::memcpy(&t, t1 + n, kBlockBytes);
        std::memcpy(&b, p + n, kBlockBytes);
        b ^= t ^ k2s;
        std::memcpy(p + n, &b, kBlockBytes);
    }
    for (; n < count; ++n)
        p[n] ^= static_cast<std::uint8_t>(t1[n] ^ k2);
}

// Combines `runs` whole runs of 256 bytes, the first with table2[j]. Half of
// table 1 (eight blocks) stays in registers while it goes over the same half
// of every run, then the other half: a step loads only the bytes it changes,
// and every cache line is still touched once.
void XorWholeRuns(const SStreamScrambler& state, std::uint8_t* p, int runs, int j) {
    constexpr int kHalf = 128;
    constexpr int kBlocks = kHalf / kBlockBytes;
    for (int half = 0; half < 256; half += kHalf) {
        // Fixed-count loops over small arrays: the compiler unrolls them and
        // keeps every block in a register.
        ByteBlock t[kBlocks];
        for (int b = 0; b < kBlocks; ++b)
            std::memcpy(&t[b], state.table1 + half + b * kBlockBytes, kBlockBytes);
        std::uint8_t* q = p + half;
        int k = j;
        for (int r = 0; r < runs; ++r, q += 256, k = (k + 1) & 0xFF) {
            const ByteBlock k2s = ByteBlock{} + state.table2[k];
            ByteBlock blocks[kBlocks];
            for (int b = 0; b < kBlocks; ++b)
                std::memcpy(&blocks[b], q + b * kBlockBytes, kBlockBytes);
            for (int b = 0; b < kBlocks; ++b)
                blocks[b] ^= t[b] ^ k2s;
            for (int b = 0; b < kBlocks; ++b)
                std::memcpy(q + b * kBlockBytes, &blocks[b], kBlockBytes);
        }
    }
}

// Whole runs in registers of `Block` (32 or 64 bytes) that hold all of table
// 1 (eight or four of them): a run costs one load, two XORs (one three-way
// XOR where the machine has it) and one store per register. Inlined into the
// forms below, each built for the registers it uses.
template <class Block>
__attribute__((always_inline)) inline void XorWholeRunsIn(const SStreamScrambler& state,
                                                          std::uint8_t* p, int runs, int j) {
    constexpr int kWide = static_cast<int>(sizeof(Block));
    constexpr int kCount = 256 / kWide;
    static_assert(kCount % 4 == 0);
    Block t[kCount];
    for (int b = 0; b < kCount; ++b)
        std::memcpy(&t[b], state.table1 + b * kWide, kWide);
    for (int r = 0; r < runs; ++r, p += 256, j = (j + 1) & 0xFF) {
        const Block k2s = Block{} + state.table2[j];
        // Four blocks at a time keep every register a step needs free.
        for (int half = 0; half < kCount; half += 4) {
            std::uint8_t* q = p + half * kWide;
            Block b0, b1, b2, b3;
            std::memcpy(&b0, q, kWide);
            std::memcpy(&b1, q + kWide, kWide);
            std::memcpy(&b2, q + 2 * kWide, kWide);
            std::memcpy(&b3, q + 3 * kWide, kWide);
            b0 ^= t[half] ^ k2s;
            b1 ^= t[half + 1] ^ k2s;
            b2 ^= t[half + 2] ^ k2s;
            b3 ^= t[half + 3] ^ k2s;
            std::memcpy(q, &b0, kWide);
            std::memcpy(q + kWide, &b1, kWide);
            std::memcpy(q + 2 * kWide, &b2, kWide);
            std::memcpy(q + 3 * kWide, &b3, kWide);
        }
    }
}

typedef std::uint8_t WideBlock __attribute__((vector_size(32)));
typedef std::uint8_t WidestBlock __attribute__((vector_size(64)));

// Whole runs with 32-byte registers, where the machine has them: half the
// steps of the 16-byte form above (the unscrambling pass was the largest
// single cost of the receive path).
__attribute__((target("avx2"))) void XorWholeRunsWide(const SStreamScrambler& state,
                                                      std::uint8_t* p, int runs, int j) {
    XorWholeRunsIn<WideBlock>(state, p, runs, j);
}

// And with 64-byte registers, where the machine has them: half the steps
// again.
__attribute__((target("avx512f,avx512bw,avx512vl"))) void
XorWholeRunsWidest(const SStreamScrambler& state, std::uint8_t* p, int runs, int j) {
    XorWholeRunsIn<WidestBlock>(state, p, runs, j);
}

// The widest registers (in bytes: 64, 32 or 16) the processor has for whole
// runs; safe to ask even before the run-time library's own start-up has (a
// static object's constructor may scramble).
int WidestRunsAvailable() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vl"))
        return 64;
    return __builtin_cpu_supports("avx2") ? 32 : 16;
}

// The register width whole runs take: asked of the processor once.
int& RunWidthChosen() {
    static int chosen = WidestRunsAvailable();
    return chosen;
}

bool WouldBlock(int err) {
    return err == EAGAIN || err == EWOULDBLOCK || err == EINTR;
}

} // namespace

void InitStreamScrambler(SStreamScrambler& state) {
    FillTable(state.table1, kTable1Start, kTable1Mul, kTable1Add);
    FillTable(state.table2, kTable2Start, kTable2Mul, kTable2Add);
}

void ApplyStreamScrambler(SStreamScrambler& state, void* bytes, int count, bool advance) {
    if (!bytes || count <= 0)
        return;
    auto* p = static_cast<std::uint8_t*>(bytes);
    int i = state.nIndex1 & 0xFF;
    int j = state.nIndex2 & 0xFF;
    // Up to the start of the next whole run of 256 bytes (those share
    // table2[j]).
    if (i != 0) {
        const int run = count < 256 - i ? count : 256 - i;
        XorPartRun(p, state.table1 + i, state.table2[j], run);
        p += run;
        count -= run;
        i += run;
        if (i == 256) {
            i = 0;
            j = (j + 1) & 0xFF;
        }
    }
    const int runs = count / 256;
    if (runs > 0) {
        const int width = RunWidthChosen();
        if (width == 64)
            XorWholeRunsWidest(state, p, runs, j);
        else if (width == 32)
            XorWholeRunsWide(state, p, runs, j);
        else
            XorWholeRuns(state, p, runs, j);
        p += runs * 256;
        count -= runs * 256;
        j = (j + runs) & 0xFF;
    }
    if (count > 0) {
        XorPartRun(p, state.table1, state.table2[j], count);
        i = count;
    }
    if (advance) {
        state.nIndex1 = i;
        state.nIndex2 = j;
    }
}

int UseStreamScramblerWidth(int bytes) {
    const int widest = WidestRunsAvailable();
    RunWidthChosen() = bytes >= 64 && widest >= 64 ? 64 : bytes >= 32 && widest >= 32 ? 32 : 16;
    return RunWidthChosen();
}

void RekeyStreamScrambler(SStreamScrambler& state, std::uint32_t key) {
    XorWords(state.table1, key);
    XorWords(state.table2, key * key);
}

bool CheckOutgoingRecord(const void* record, int length) {
    if (!record) {
        LogMsg("Network: send refused, no record given");
        return false;
    }
    if (length <= 0 || length > MAX_NETMSG_SIZE) {
        LogMsg("Network: send refused, record length %d outside 1 to %d", length, MAX_NETMSG_SIZE);
        return false;
    }
    if (length < 2) {
        LogMsg("Network: send refused, a record of 1 byte has no room for its size field");
        return false;
    }
    std::uint16_t size = 0;
    std::memcpy(&size, record, sizeof size);
    if (size != length) {
        LogMsg("Network: send refused, size field %u differs from record length %d", unsigned(size),
               length);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Receive ring

void CRecvRing::Take(char* out, int size) {
    if (size <= 0 || size > m_nCount)
        return;
    const int first = size < RING_SIZE - m_nHead ? size : RING_SIZE - m_nHead;
    std::memcpy(out, m_buf + m_nHead, first);
    if (first < size)
        std::memcpy(out + first, m_buf, size - first);
    m_nHead = (m_nHead + size) & RING_MASK;
    m_nCount -= size;
}

// ---------------------------------------------------------------------------
// Stream socket. Each public operation runs inside its crash guard: an
// exception leaves the queue or the ring in an unknown state, so the guard
// logs it, the link is closed and the call fails.

CStreamSocket::CStreamSocket() {
    InitStreamScrambler(m_scrSend);
    InitStreamScrambler(m_scrRecv);
}

CStreamSocket::~CStreamSocket() {
    Close();
}

template <class Step> bool CStreamSocket::Guarded(int nLine, const char* pszName, Step&& step) {
    bool result = false;
    if (!::CrashGuard(__FILE__, nLine, pszName, [&] { result = step(); }))
        Close();
    return result;
}

bool CStreamSocket::Connect(const char* address, int port, bool keepAlive) {
    return Guarded(__LINE__, "CStreamSocket::Connect",
                   [&] { return ConnectImpl(address, port, keepAlive); });
}

bool CStreamSocket::ConnectImpl(const char* address, int port, bool keepAlive) {
    if (m_bOpen)
        Close();
    if (!address || ::strnlen(address, MAX_ADDRESS_LEN + 1) > MAX_ADDRESS_LEN) {
        LogMsg("Network: connect refused, address missing or longer than %d characters",
               MAX_ADDRESS_LEN);
        return false;
    }
    if (port < 0 || port > 65535) {
        LogMsg("Network: connect refused, port %d outside 0 to 65535", port);
        return false;
    }

    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(static_cast<std::uint16_t>(port));
    // Dotted IPv4 only; host names are not looked up.
    const bool addressOk = ::inet_pton(AF_INET, address, &sa.sin_addr) == 1;

    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    auto fail = [fd] {
        ::close(fd);
        return false;
    };
    if (keepAlive) {
        int on = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    }
    if (!addressOk)
        return fail();

    if (::connect(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
        if (errno != EINPROGRESS && errno != EINTR)
            return fail();
        // A failed non-blocking connect also shows as writable, so the outcome
        // is read from SO_ERROR.
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(CONNECT_TIMEOUT_MS);
        for (;;) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                    .count();
            if (left <= 0)
                return fail();
            pollfd pfd{fd, POLLOUT, 0};
            const int rc = ::poll(&pfd, 1, static_cast<int>(left));
            if (rc < 0 && errno == EINTR)
                continue;
            if (rc <= 0)
                return fail();
            break;
        }
        int err = 0;
        socklen_t len = sizeof err;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0)
            return fail();
    }

    m_sock = fd;
    m_ring.Clear();
    m_nSendLen = 0;
    m_bOpen = 1;
    m_scrSend.nIndex1 = m_scrSend.nIndex2 = 0;
    m_scrRecv.nIndex1 = m_scrRecv.nIndex2 = 0;
    return true;
}

bool CStreamSocket::Send(const void* record, int length) {
    return Guarded(__LINE__, "CStreamSocket::Send", [&] { return SendImpl(record, length); });
}

bool CStreamSocket::SendImpl(const void* record, int length) {
    // A refused record is the sender's mistake: nothing of it is queued, so
    // the stream stays in step and the link stays up.
    if (!CheckOutgoingRecord(record, length))
        return false;
    if (!m_bOpen)
        return false;
    if (m_nSendLen + length > SEND_QUEUE_SIZE) {
        // A flush that fails closes the link and empties the queue: the record
        // would then fit but could never leave.
        if (!Flush() || !m_bOpen)
            return false;
        if (m_nSendLen + length > SEND_QUEUE_SIZE) {
            Close();
            return false;
        }
    }
    std::memcpy(m_bufSend + m_nSendLen, record, length);
    ApplyStreamScrambler(m_scrSend, m_bufSend + m_nSendLen, length, true);
    m_nSendLen += length;
    return true;
}

bool CStreamSocket::Flush() {
    return Guarded(__LINE__, "CStreamSocket::Flush", [&] { return FlushImpl(); });
}

bool CStreamSocket::FlushImpl() {
    if (m_nSendLen == 0)
        return true;
    if (!m_bOpen)
        return false;
    const ssize_t n = ::send(m_sock, m_bufSend, m_nSendLen, MSG_NOSIGNAL);
    if (n > 0) {
        m_nSendLen -= static_cast<int>(n);
        if (m_nSendLen > 0)
            std::memmove(m_bufSend, m_bufSend + n, m_nSendLen);
        return true;
    }
    if (n == 0 || WouldBlock(errno))
        return true;
    Close();
    return false;
}

bool CStreamSocket::Receive(char* out, int& length) {
    if (!out) {
        LogMsg("Network: receive refused, no buffer given");
        return false;
    }
    const char* record = nullptr;
    return Guarded(__LINE__, "CStreamSocket::Receive",
                   [&] { return ReceiveImpl(out, record, length); });
}

bool CStreamSocket::ReceiveInPlace(const char*& record, int& length) {
    record = nullptr;
    return Guarded(__LINE__, "CStreamSocket::Receive",
                   [&] { return ReceiveImpl(nullptr, record, length); });
}

// With `out` the record is copied there; without, `record` points at it.
bool CStreamSocket::ReceiveImpl(char* out, const char*& record, int& length) {
    if (m_ring.GetCount() < 2 && !Refill())
        return false;
    int size = 0;
    CRecvRing::Frame frame = m_ring.PeekFrame(&size);
    if (frame == CRecvRing::Frame::NeedHeader)
        return false;
    if (frame == CRecvRing::Frame::BadSize) {
        // The stream has lost its framing: drop everything held and close the
        // link; the network object sends the player back to the login screen.
        LogMsg("Network: bad record size %u from server, link closed", unsigned(size));
        m_ring.Clear();
        Close();
        return false;
    }
    if (frame == CRecvRing::Frame::NeedBody) {
        if (!Refill())
            return false;
        if (m_ring.PeekFrame(&size) != CRecvRing::Frame::Ready)
            return false;
    }
    if (out)
        m_ring.Take(out, size);
    else
        record = m_ring.TakeInPlace(size, m_spill);
    length = size;
    return true;
}

bool CStreamSocket::Refill() {
    if (!m_bOpen)
        return true;
    const int fd = m_sock;
    auto source = [fd](char* dst, int room) -> int {
        const ssize_t n = ::recv(fd, dst, room, 0);
        if (n > 0)
            return static_cast<int>(n);
        if (n == 0)
            return 0;
        return WouldBlock(errno) ? -1 : -2;
    };
    if (m_ring.Fill(source, m_scrRecv) != CRecvRing::FillResult::Ok) {
        Close();
        return false;
    }
    return true;
}

bool CStreamSocket::IsAlive() {
    return Guarded(__LINE__, "CStreamSocket::IsAlive", [&] { return IsAliveImpl(); });
}

bool CStreamSocket::IsAliveImpl() {
    if (!m_bOpen)
        return false;
    char c;
    const ssize_t n = ::recv(m_sock, &c, 1, MSG_PEEK);
    if (n > 0 || (n < 0 && WouldBlock(errno)))
        return true;
    Close();
    return false;
}

void CStreamSocket::Close() {
    if (!m_bOpen)
        return;
    ::close(m_sock);
    m_sock = -1;
    m_nSendLen = 0;
    m_bOpen = 0;
}
