#pragma once
// The one TCP stream to the game server: a non-blocking socket with an
// outgoing queue that leaves in batches and an incoming ring from which whole
// records are taken one at a time. Every byte is scrambled in each direction
// with a running table scrambler. The network object owns the one instance;
// nothing else uses the class. Every operation runs on the user-interface
// thread.
#include "network/NetRecord.h"

#include <cstdint>

// State of one direction's scrambler.
struct SStreamScrambler {
    int nIndex1 = 0; // i, 0 to 255
    int nIndex2 = 0; // j, 0 to 255
    std::uint8_t table1[256] = {};
    std::uint8_t table2[256] = {};
};

// Fills both tables; both directions, and both ends of the stream, start from
// the same pair. The indices are left alone.
void InitStreamScrambler(SStreamScrambler& state);
// Scrambles or unscrambles (the same operation) `count` bytes in place: the
// k-th byte since the indices were cleared is combined with table1[k % 256]
// and table2[(k / 256) % 256]. With `advance` clear the indices are restored.
void ApplyStreamScrambler(SStreamScrambler& state, void* bytes, int count, bool advance);
// Whole runs of 256 bytes go through the widest registers the processor has
// (64, 32 or 16 bytes, chosen at the first call); all give the same bytes.
// Chooses the widest form up to `bytes` that the processor has, so tests
// reach each; returns the width in use.
int UseStreamScramblerWidth(int bytes);
// Re-keys a state's tables as the login answer does for the send direction:
// every 32-bit little-endian word of table 1 is XORed with `key`, every word of
// table 2 with key * key (low 32 bits). The indices stay.
void RekeyStreamScrambler(SStreamScrambler& state, std::uint32_t key);

// Whether `record` may be queued: not null, a length of 1 to 1024, and a size
// field equal to the length. A refusal writes one debug-log line naming the
// fault; it is the sender's mistake and nothing is queued.
bool CheckOutgoingRecord(const void* record, int length);

// The receive ring: received bytes, already unscrambled, waiting to be taken
// as whole records. Kept apart from the socket so that the same framing runs
// wherever the bytes come from.
class CRecvRing {
public:
    static constexpr int RING_SIZE = 65536;
    // Places wrap with a mask: head and count are never negative, but the
    // compiler cannot know it and makes a signed remainder dearer.
    static constexpr int RING_MASK = RING_SIZE - 1;
    static_assert((RING_SIZE & RING_MASK) == 0, "the ring's size is a power of two");

    enum class Frame {
        NeedHeader, // fewer than two bytes held
        BadSize,    // the size field at the head is 0, 1 or above 1024
        NeedBody,   // the record at the head is not yet complete
        Ready,      // a whole record of the returned size is held
    };
    enum class FillResult { Ok, PeerClosed, Error };

    int GetCount() const { return m_nCount; }
    int GetHead() const { return m_nHead; }
    bool IsFull() const { return m_nCount >= RING_SIZE; }
    void Clear() {
        m_nCount = 0;
        m_nHead = 0;
    }

    // Reads the size field at the head (it may straddle the end of the
    // storage) and tells whether a whole record is held.
    Frame PeekFrame(int* size) const {
        if (m_nCount < 2)
            return Frame::NeedHeader;
        const int lo = static_cast<unsigned char>(m_buf[m_nHead]);
        const int hi = static_cast<unsigned char>(m_buf[(m_nHead + 1) & RING_MASK]);
        const int n = lo | (hi << 8);
        if (size)
            *size = n;
        // A size below 2 ends the record inside its own size field: nothing
        // behind it can be framed.
        if (n < 2 || n > MAX_NETMSG_SIZE)
            return Frame::BadSize;
        if (m_nCount < n)
            return Frame::NeedBody;
        return Frame::Ready;
    }
    // Moves the whole record at the head (size as returned by PeekFrame with
    // Ready) into `out`.
    void Take(char* out, int size);
    // Takes the whole record at the head (size as returned by PeekFrame with
    // Ready) without copying it where it lies in one piece: the result points
    // into the ring. A record that wraps round the end of the storage is
    // copied once into `spill` (room for 1024 bytes), and the result points
    // there. The bytes stay as they are until the ring is next filled or
    // cleared. Null when `size` is not held.
    const char* TakeInPlace(int size, char* spill) {
        if (size <= 0 || size > m_nCount || size > MAX_NETMSG_SIZE)
            return nullptr;
        if (size > RING_SIZE - m_nHead) {
            Take(spill, size);
            return spill;
        }
        const char* record = m_buf + m_nHead;
        m_nHead = (m_nHead + size) & RING_MASK;
        m_nCount -= size;
        return record;
    }

    // Fills the free space behind the held bytes from `source` and unscrambles
    // what arrives with `state`: first up to the end of the storage (or the
    // free gap up to the head when the held bytes wrap), then, when that piece
    // came back full and room is left, into the free space at the start.
    // source(dst, room) returns the bytes written (> 0), 0 when the peer
    // closed, -1 when nothing more is there now, -2 on an error.
    template <class Source> FillResult Fill(Source&& source, SStreamScrambler& state) {
        for (int piece = 0; piece < 2 && !IsFull(); ++piece) {
            const int tail = (m_nHead + m_nCount) & RING_MASK;
            const int room = tail < m_nHead ? m_nHead - tail : RING_SIZE - tail;
            const int n = source(m_buf + tail, room);
            if (n == 0)
                return FillResult::PeerClosed;
            if (n == -1)
                return FillResult::Ok;
            if (n < 0 || n > room)
                return FillResult::Error;
            ApplyStreamScrambler(state, m_buf + tail, n, true);
            m_nCount += n;
            if (n < room)
                break;
        }
        return FillResult::Ok;
    }

private:
    // On a cache line: the socket's copy into it and the unscrambling pass
    // over it split no line.
    alignas(64) char m_buf[RING_SIZE];
    int m_nCount = 0;
    int m_nHead = 0;
};

class CStreamSocket {
public:
    static constexpr int SEND_QUEUE_SIZE = 8192;
    static constexpr int CONNECT_TIMEOUT_MS = 30000;
    static constexpr int MAX_ADDRESS_LEN = 15; // "255.255.255.255"

    // Both scrambler states get their tables with cleared indices.
    CStreamSocket();
    ~CStreamSocket();
    CStreamSocket(const CStreamSocket&) = delete;
    CStreamSocket& operator=(const CStreamSocket&) = delete;

    // Opens the connection to a dotted IPv4 address (no host names), waiting
    // at most 30 s. A missing or over-long address, or a port outside 0 to
    // 65535, is refused with a debug-log line.
    bool Connect(const char* address, int port, bool keepAlive);
    // Scrambles a whole record into the send queue; it leaves at the next
    // Flush. False when the record is refused (CheckOutgoingRecord; the link
    // stays up), when closed, or when the queue stays full after a flush or the
    // flush fails (the connection is then closed).
    bool Send(const void* record, int length);
    // Sends as much of the queue as the stack takes now.
    bool Flush();
    // Takes the next whole record out of the ring into `out` (room for 1024
    // bytes); false when no whole record is held or the link went down. A bad
    // record size writes "Network: bad record size %u from server, link
    // closed", empties the ring and closes the connection.
    bool Receive(char* out, int& length);
    // As Receive, but the record is not copied where it lies in one piece in
    // the ring: `record` points at it, valid until the next call that reads
    // from or replaces this socket. A record that wraps round the end of the
    // ring is copied once into a buffer of the socket.
    bool ReceiveInPlace(const char*& record, int& length);
    // Whether a whole record is held in the ring, open or not: what arrived
    // before the peer closed is still there to be taken.
    bool HoldsRecord() const { return m_ring.PeekFrame(nullptr) == CRecvRing::Frame::Ready; }
    // Whether the peer still holds the connection; closes it when not.
    bool IsAlive();
    void Close();

    bool IsOpen() const { return m_bOpen != 0; }
    int GetQueuedLength() const { return m_nSendLen; }
    // The login answer re-keys the send direction.
    SStreamScrambler& GetSendScrambler() { return m_scrSend; }
    SStreamScrambler& GetRecvScrambler() { return m_scrRecv; }

private:
    // Runs one step under the crash guard, whose catch line names the
    // caller's line; a step that faults closes the link and answers false.
    template <class Step> bool Guarded(int nLine, const char* pszName, Step&& step);
    bool ConnectImpl(const char* address, int port, bool keepAlive);
    bool SendImpl(const void* record, int length);
    bool FlushImpl();
    bool ReceiveImpl(char* out, const char*& record, int& length);
    bool IsAliveImpl();
    // False when the peer closed or the socket failed (it is then closed).
    bool Refill();

    char m_bufSend[SEND_QUEUE_SIZE];
    int m_nSendLen = 0;
    int m_sock = -1;
    int m_bOpen = 0;
    CRecvRing m_ring;
    char m_spill[MAX_NETMSG_SIZE]; // a record that wraps round the ring's end
    SStreamScrambler m_scrSend;
    SStreamScrambler m_scrRecv;
};
