/*
 * Plays the server end of a TCP connection on loopback so that a test can check what a client
 * sends and feed it answers. Incoming bytes are collected raw by Pull, unscrambled piecemeal by
 * UnscrambleUpTo and cut into records by ReadRecord, on which the other reading calls build.
 * Outgoing bytes are scrambled by SendPlain and written by SendWire. Accept has to succeed before
 * either direction works, and it resets the buffers, the record counter and both scrambler states.
 * A Script replays the same calls on a worker thread, with the error text and the collected
 * records shared under a mutex.
 */
#include "peer/GamePeer.h"

#include "foundation/NetStringList.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace peer {

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll takes a negative timeout as "wait forever". The cast drops fractions,
// so 0.9 ms left already counts as expired.
int MsLeft(Clock::time_point deadline) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// The TCP socket of this process whose own end is `end`, or -1.
int FindOwnSocket(const sockaddr_in& end) {
    DIR* dir = ::opendir("/proc/self/fd");
    if (!dir)
        return -1;
    int found = -1;
    while (dirent* entry = ::readdir(dir)) {
        char* stop = nullptr;
        // Entries such as "." and ".." are not numbers and are skipped, as is the descriptor
        // opened for this very listing.
        const long fd = std::strtol(entry->d_name, &stop, 10);
        if (stop == entry->d_name || *stop != '\0' || fd == ::dirfd(dir))
            continue;
        sockaddr_in sa{};
        socklen_t len = sizeof sa;
        int type = 0;
        socklen_t typeLen = sizeof type;
        // getsockname fails on descriptors that are not sockets, which weeds out plain files and
        // pipes. The SO_TYPE check is needed because a UDP socket may hold the same address and
        // port.
        if (::getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&sa), &len) == 0 &&
            len == sizeof sa && sa.sin_family == AF_INET && sa.sin_port == end.sin_port &&
            sa.sin_addr.s_addr == end.sin_addr.s_addr &&
            ::getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_TYPE, &type, &typeLen) == 0 &&
            type == SOCK_STREAM) {
            found = static_cast<int>(fd);
            break;
        }
    }
    ::closedir(dir);
    return found;
}

// True also when poll reports an error or hang-up, which it does whatever `events` asks for; the
// recv or send that follows then finds out the cause.
bool WaitFor(int fd, short events, int timeoutMs) {
    pollfd pfd{fd, events, 0};
    for (;;) {
        int rc = ::poll(&pfd, 1, timeoutMs);
        if (rc < 0 && errno == EINTR)
            continue;
        return rc > 0;
    }
}

} // namespace

// A payload of 3 bytes gives a size field of 7. That field has 16 bits, so the payload must not
// exceed 65531 bytes.
Bytes MakeRecord(std::uint16_t type, const Bytes& payload) {
    Bytes rec(4 + payload.size());
    Put<std::uint16_t>(rec, 0, static_cast<std::uint16_t>(rec.size()));
    Put<std::uint16_t>(rec, 2, type);
    std::copy(payload.begin(), payload.end(), rec.begin() + 4);
    return rec;
}

// A size under 4 yields an empty payload and so a 4-byte record. Size 8 with seed 254 gives the
// payload 254, 255, 0, 1.
Bytes MakePatternRecord(std::uint16_t type, std::uint16_t size, std::uint8_t seed) {
    Bytes payload(size >= 4 ? size - 4 : 0);
    for (std::size_t k = 0; k < payload.size(); ++k)
        payload[k] = static_cast<std::uint8_t>(seed + k);
    return MakeRecord(type, payload);
}

Bytes Join(std::initializer_list<Bytes> records) {
    Bytes all;
    for (const auto& r : records)
        all.insert(all.end(), r.begin(), r.end());
    return all;
}

Bytes WithList(Bytes fixed, std::initializer_list<std::string> strings) {
    return WithList(std::move(fixed), std::vector<std::string>(strings));
}

// CNetStringList lays the list out in the local 512-byte area, and the GetSize() bytes in use are
// then copied behind the fixed part.
Bytes WithList(Bytes fixed, const std::vector<std::string>& strings) {
    char area[512] = {};
    CNetStringList list;
    list.Bind(area, sizeof area);
    for (const std::string& s : strings)
        list.Append(s.c_str());
    fixed.insert(fixed.end(), area, area + list.GetSize());
    return fixed;
}

// Returns a payload without the record header, so it still has to go through MakeRecord or
// SendRecord. The answer sits at offset 5, before the question at 8 and the flag at 12, unlike the
// parameter order. Bytes not written stay 0 and the texts start at offset 29.
Bytes ExamReply(std::uint32_t id, int action, std::uint8_t flag, std::uint32_t question,
                std::uint8_t answer, std::initializer_list<std::string> texts) {
    Bytes p(29, 0);
    Put<std::uint32_t>(p, 0, id);
    Put<std::uint8_t>(p, 4, static_cast<std::uint8_t>(action));
    Put<std::uint8_t>(p, 5, answer);
    Put<std::uint32_t>(p, 8, question);
    Put<std::uint8_t>(p, 12, flag);
    return WithList(std::move(p), texts);
}

// Failure does not throw: m_listen stays or becomes -1, IsListening turns false and LastError
// holds the reason.
GamePeer::GamePeer(std::uint16_t port) {
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_listen < 0) {
        SetError("socket failed");
        return;
    }
    // Lets a fixed port be bound again while connections of an earlier run linger in TIME_WAIT.
    int on = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK); // loopback only, always
    sa.sin_port = htons(port);
    socklen_t len = sizeof sa;
    // getsockname overwrites sa with the bound address, which is how the port picked for a request
    // of 0 becomes known.
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 ||
        ::listen(m_listen, 4) != 0 ||
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&sa), &len) != 0) {
        // The message is built before close, which could change errno.
        SetError(std::string("listen failed: ") + std::strerror(errno));
        ::close(m_listen);
        m_listen = -1;
        return;
    }
    m_port = ntohs(sa.sin_port);
}

// The worker is joined before the descriptors are closed because its script still uses them, and
// destroying a joinable std::thread ends the process. Destruction can therefore last as long as
// the script does.
GamePeer::~GamePeer() {
    if (m_worker.joinable())
        m_worker.join();
    Close();
    if (m_listen >= 0)
        ::close(m_listen);
}

bool GamePeer::Accept(int timeoutMs) {
    if (m_listen < 0) {
        SetError("not listening");
        return false;
    }
    if (!WaitFor(m_listen, POLLIN, timeoutMs)) {
        SetError("no client connected");
        return false;
    }
    // The listener is non-blocking, so a client that vanishes between poll and accept4 gives an
    // error and not a hang. The previous connection is dropped after this succeeds, so a failed
    // Accept leaves it in place.
    int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
        SetError(std::string("accept failed: ") + std::strerror(errno));
        return false;
    }
    Close();
    m_conn = fd;
    m_clientClosed = false;
    m_sendState = SStreamScrambler{};
    m_recvState = SStreamScrambler{};
    InitStreamScrambler(m_sendState);
    InitStreamScrambler(m_recvState);
    // Both buffers must be emptied together, since m_in mirrors the front of m_inWire and
    // leftovers would be read as the new client's data.
    m_in.clear();
    m_inWire.clear();
    m_recordsIn = 0;
    return true;
}

// Scrambles a copy, so the caller's bytes stay plain. The send state has already moved over the
// whole buffer when the write starts, even if that write then fails or stops halfway.
bool GamePeer::SendPlain(const Bytes& plain, int timeoutMs) {
    Bytes wire = plain;
    ApplyStreamScrambler(m_sendState, wire.data(), static_cast<int>(wire.size()), true);
    return SendWire(wire, timeoutMs);
}

bool GamePeer::SendWire(const Bytes& raw, int timeoutMs) {
    if (m_conn < 0) {
        SetError("send without a client");
        return false;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::size_t done = 0;
    while (done < raw.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return, where SIGPIPE
        // would otherwise kill the test process.
        ssize_t n = ::send(m_conn, raw.data() + done, raw.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        // The kernel's send buffer is full or a signal came in between. The wait uses what is left
        // of the one deadline, so many partial writes cannot stretch the total time.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            if (WaitFor(m_conn, POLLOUT, MsLeft(deadline)))
                continue;
            SetError("send timed out");
            return false;
        }
        SetError(std::string("send failed: ") + std::strerror(errno));
        return false;
    }
    return true;
}

// Appends what has arrived to m_inWire, still scrambled. A wait that ends with no data returns
// true, as the connection still stands; false means there is none or that it has ended.
bool GamePeer::Pull(int waitMs) {
    if (m_conn < 0 || m_clientClosed)
        return false;
    if (!WaitFor(m_conn, POLLIN, waitMs))
        return true;
    std::uint8_t buf[16384];
    for (;;) {
        ssize_t n = ::recv(m_conn, buf, sizeof buf, 0);
        if (n > 0) {
            // Unscrambled only as records are taken: a re-key after a record
            // must reach the bytes behind it that came in the same read.
            m_inWire.insert(m_inWire.end(), buf, buf + n);
            continue;
        }
        // The client has finished sending. Bytes already in m_inWire stay there, so ReadRecord can
        // still deliver them.
        if (n == 0) {
            m_clientClosed = true;
            return false;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return true;
        // Other errors, such as a reset, count as a close too.
        m_clientClosed = true;
        return false;
    }
}

std::optional<Record> GamePeer::ReadRecord(int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // The size field is unscrambled on its own first, as it tells how far this record reaches.
        UnscrambleUpTo(2);
        if (m_in.size() >= 2) {
            const std::uint16_t size = static_cast<std::uint16_t>(m_in[0] | (m_in[1] << 8));
            // The refused bytes stay buffered, so further calls fail the same way until the next
            // Accept. Sizes 1 to 3 pass, and the type then reads as 0 because its field lies
            // outside the record.
            if (size == 0 || size > 1024) {
                SetError("client sent a record size of " + std::to_string(size));
                return std::nullopt;
            }
            // Stops at the end of this record, so a RekeyReceive made before the next call applies
            // to everything behind it.
            UnscrambleUpTo(size);
            if (m_in.size() >= size) {
                Record rec;
                rec.index = m_recordsIn++;
                rec.size = size;
                rec.bytes.assign(m_in.begin(), m_in.begin() + size);
                rec.wire.assign(m_inWire.begin(), m_inWire.begin() + size);
                rec.type = rec.Get<std::uint16_t>(2);
                // Both buffers lose the same front, which keeps m_in aligned with m_inWire.
                m_in.erase(m_in.begin(), m_in.begin() + size);
                m_inWire.erase(m_inWire.begin(), m_inWire.begin() + size);
                return rec;
            }
        }
        // Tested after the buffered data, so whole records that came before the close are still
        // returned.
        if (m_clientClosed || m_conn < 0) {
            SetError(m_inWire.empty() ? "client closed the connection"
                                      : "client closed before a whole record arrived");
            return std::nullopt;
        }
        const int left = MsLeft(deadline);
        // With a timeout of 0 this is reached before any Pull, so such a call returns buffered
        // records and reads nothing from the socket.
        if (left == 0) {
            SetError("no record within the time limit");
            return std::nullopt;
        }
        Pull(left);
    }
}

// The timeout starts anew for each record. The final miss is the normal end, yet it leaves its
// text in LastError.
std::vector<Record> GamePeer::ReadRecords(int timeoutMs) {
    std::vector<Record> records;
    while (auto rec = ReadRecord(timeoutMs))
        records.push_back(std::move(*rec));
    return records;
}

int GamePeer::ClientSocket() const {
    sockaddr_in client{};
    socklen_t len = sizeof client;
    if (m_conn < 0 || ::getpeername(m_conn, reinterpret_cast<sockaddr*>(&client), &len) != 0 ||
        len != sizeof client)
        return -1;
    // The remote address of the accepted connection is the client socket's own local address,
    // which is what the search compares.
    return FindOwnSocket(client);
}

std::vector<Record> GamePeer::ReadSentRecords() {
    if (m_conn >= 0) {
        // Bytes in the client's send queue are those the peer's end has not
        // acknowledged yet; once none is left, all of them are here to read.
        const int fd = ClientSocket();
        const auto deadline = Clock::now() + std::chrono::milliseconds(kDefaultTimeoutMs);
        int unacked = 0;
        // Skipped when the client lives in another process, as fd is then -1. Pulling inside the
        // loop empties the receive buffer, so a client with much queued data can go on delivering
        // it.
        while (fd >= 0 && ::ioctl(fd, SIOCOUTQ, &unacked) == 0 && unacked > 0 &&
               Clock::now() < deadline) {
            if (!Pull(1))
                break;
        }
    }
    // Fetches bytes acknowledged after the last Pull in the loop; the zero-timeout reads below do
    // not touch the socket.
    Pull(0);
    std::vector<Record> records;
    while (auto rec = ReadRecord(0))
        records.push_back(std::move(*rec));
    return records;
}

// A record of the wrong type is consumed all the same and handed out through `out`, which lets
// RunScript keep it for the test to inspect.
bool GamePeer::ExpectRecord(std::uint16_t type, Record* out, int timeoutMs) {
    auto rec = ReadRecord(timeoutMs);
    if (!rec)
        return false;
    if (rec->type != type) {
        SetError("record " + std::to_string(rec->index) + " has type " + std::to_string(rec->type) +
                 ", expected " + std::to_string(type));
        if (out)
            *out = std::move(*rec);
        return false;
    }
    if (out)
        *out = std::move(*rec);
    return true;
}

// Waits when nothing is buffered, else just adds what is ready. The count may include part of a
// record.
std::size_t GamePeer::PendingBytes(int waitMs) {
    Pull(m_inWire.empty() ? waitMs : 0);
    return m_inWire.size();
}

// The scrambler state moves with the stream, so each byte must pass through it once and in order;
// m_in.size() marks where to resume. With 12 bytes buffered and a record of 8, ReadRecord's first
// call converts bytes 0 and 1, its second 2 to 7, and 8 to 11 stay scrambled.
void GamePeer::UnscrambleUpTo(std::size_t count) {
    // m_in holds the unscrambled front of m_inWire.
    const std::size_t want = std::min(count, m_inWire.size());
    if (m_in.size() >= want)
        return;
    Bytes more(m_inWire.begin() + static_cast<std::ptrdiff_t>(m_in.size()),
               m_inWire.begin() + static_cast<std::ptrdiff_t>(want));
    ApplyStreamScrambler(m_recvState, more.data(), static_cast<int>(more.size()), true);
    m_in.insert(m_in.end(), more.begin(), more.end());
}

// Keeps pulling while it waits, because the close shows up after all data before it has been read.
// Also true when no connection is open.
bool GamePeer::WaitForClientClose(int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!m_clientClosed && m_conn >= 0) {
        const int left = MsLeft(deadline);
        if (left == 0)
            return false;
        Pull(left);
    }
    return true;
}

// Buffers and counters are left alone, so whole records already received can still be read until
// the next Accept.
void GamePeer::Close() {
    if (m_conn >= 0)
        ::close(m_conn);
    m_conn = -1;
}

std::string GamePeer::LastError() const {
    std::lock_guard lock(m_mutex);
    return m_error;
}

// Must not be called with m_mutex held, as the mutex is not recursive.
void GamePeer::SetError(std::string text) {
    std::lock_guard lock(m_mutex);
    m_error = std::move(text);
}

// The slots a, b and c mean something different for each operation: here a is the timeout, for
// Expect a is the type and b the timeout, for ExpectAt they are index, type and timeout. RunScript
// must read them the same way.
GamePeer::Script& GamePeer::Script::Accept(int timeoutMs) {
    m_steps.push_back({Op::Accept, timeoutMs, 0, 0, {}});
    return *this;
}
GamePeer::Script& GamePeer::Script::Expect(std::uint16_t type, int timeoutMs) {
    m_steps.push_back({Op::Expect, type, timeoutMs, 0, {}});
    return *this;
}
GamePeer::Script& GamePeer::Script::ExpectAt(int index, std::uint16_t type, int timeoutMs) {
    m_steps.push_back({Op::ExpectAt, index, type, timeoutMs, {}});
    return *this;
}
GamePeer::Script& GamePeer::Script::Send(Bytes plain) {
    m_steps.push_back({Op::Send, 0, 0, 0, std::move(plain)});
    return *this;
}
GamePeer::Script& GamePeer::Script::Close() {
    m_steps.push_back({Op::Close, 0, 0, 0, {}});
    return *this;
}
GamePeer::Script& GamePeer::Script::Stall(int ms) {
    m_steps.push_back({Op::Stall, ms, 0, 0, {}});
    return *this;
}

// An earlier script is waited for first, since assigning to a joinable std::thread ends the
// process.
void GamePeer::Start(Script script) {
    if (m_worker.joinable())
        m_worker.join();
    {
        std::lock_guard lock(m_mutex);
        m_scriptRecords.clear();
        m_error.clear();
    }
    m_scriptOk = false;
    // The thread owns its copy of the script, so the caller's may go away. m_scriptOk needs no
    // lock: it is set before the thread starts, and Wait reads it after the join.
    m_worker = std::thread([this, s = std::move(script)] { m_scriptOk = RunScript(s); });
}

bool GamePeer::Wait() {
    if (m_worker.joinable())
        m_worker.join();
    return m_scriptOk;
}

std::vector<Record> GamePeer::ScriptRecords() const {
    std::lock_guard lock(m_mutex);
    return m_scriptRecords;
}

bool GamePeer::RunScript(const Script& script) {
    auto keep = [this](const Record& rec) {
        std::lock_guard lock(m_mutex);
        m_scriptRecords.push_back(rec);
    };
    for (const auto& step : script.m_steps) {
        switch (step.op) {
        case Script::Op::Accept:
            if (!Accept(step.a))
                return false;
            break;
        case Script::Op::Expect: {
            Record rec;
            bool ok = ExpectRecord(static_cast<std::uint16_t>(step.a), &rec, step.b);
            // ReadRecord never returns a size of 0, so 0 here means that no record came. A record
            // of the wrong type is kept before the step fails.
            if (rec.size)
                keep(rec);
            if (!ok)
                return false;
            break;
        }
        case Script::Op::ExpectAt: {
            for (;;) {
                auto rec = ReadRecord(step.c);
                if (!rec)
                    return false;
                keep(*rec);
                // Earlier records are kept but their type is not checked. For index 2, records 0
                // and 1 pass through and 2 is compared; if 2 was taken before, the next record is
                // compared. The timeout applies to each read.
                if (rec->index < step.a)
                    continue;
                if (rec->type != step.b) {
                    SetError("record " + std::to_string(rec->index) + " has type " +
                             std::to_string(rec->type) + ", expected " + std::to_string(step.b));
                    return false;
                }
                break;
            }
            break;
        }
        case Script::Op::Send:
            if (!SendPlain(step.data))
                return false;
            break;
        case Script::Op::Close:
            Close();
            break;
        // Nothing is read meanwhile, so what the client sends waits in the kernel.
        case Script::Op::Stall:
            std::this_thread::sleep_for(std::chrono::milliseconds(step.a));
            break;
        }
    }
    return true;
}

} // namespace peer
