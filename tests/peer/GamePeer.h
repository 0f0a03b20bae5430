#pragma once
// A small game server for the network tests. It listens on 127.0.0.1 only
// (the system picks the port unless one is given), accepts the client, applies
// the client's stream scrambling in both directions and reads and writes
// framed records. Tests drive it step by step from their own thread, or hand
// it a Script that runs on a worker thread while the test drives the client.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "network/Socket.h"

namespace peer {

using Bytes = std::vector<std::uint8_t>;

// How long the peer waits for the client by default. It guards against a hang
// and is never what a test measures, so it is generous: sanitized code on a
// busy two-core machine must finish well inside it.
constexpr int kDefaultTimeoutMs = 60000;
// How long a demo run waits for its client to start and log in.
constexpr int kClientStartGuardMs = 300000;

// A record as the client sent it.
struct Record {
    int index = 0; // order of arrival on this connection, from 0
    std::uint16_t size = 0;
    std::uint16_t type = 0;
    Bytes bytes; // the whole record, unscrambled
    Bytes wire;  // the same bytes as they crossed the wire

    // A little-endian field of the record; 0 when it lies outside.
    template <class T> T Get(std::size_t offset) const {
        T v{};
        if (offset <= bytes.size() && sizeof(T) <= bytes.size() - offset)
            std::memcpy(&v, bytes.data() + offset, sizeof(T));
        return v;
    }
};

// A record of `type` carrying `payload`; its size field counts the header.
Bytes MakeRecord(std::uint16_t type, const Bytes& payload = {});
// A record of exactly `size` bytes (at least 4) whose payload byte k is
// (seed + k) & 0xFF.
Bytes MakePatternRecord(std::uint16_t type, std::uint16_t size, std::uint8_t seed = 0);
// Writes a little-endian value into a record.
template <class T> void Put(Bytes& record, std::size_t offset, T value) {
    if (record.size() < offset + sizeof(T))
        record.resize(offset + sizeof(T));
    std::memcpy(record.data() + offset, &value, sizeof(T));
}
// Concatenates records into one stream piece.
Bytes Join(std::initializer_list<Bytes> records);
// A record's fixed part followed by its string list (a count, then each
// string after its length).
Bytes WithList(Bytes fixed, std::initializer_list<std::string> strings);
Bytes WithList(Bytes fixed, const std::vector<std::string>& strings);
// The same list appended byte by byte as written, with no bound: a count
// byte, then each string after its length byte.
template <class Strings> void AppendList(Bytes& payload, const Strings& strings) {
    payload.push_back(static_cast<std::uint8_t>(std::size(strings)));
    for (const std::string& s : strings) {
        payload.push_back(static_cast<std::uint8_t>(s.size()));
        payload.insert(payload.end(), s.begin(), s.end());
    }
}
// A quiz reply (1163): the quiz id, the action, the flag, the question's
// number and the answer byte, then the texts.
Bytes ExamReply(std::uint32_t id, int action, std::uint8_t flag, std::uint32_t question = 0,
                std::uint8_t answer = 0, std::initializer_list<std::string> texts = {});

class GamePeer {
public:
    // Listens on 127.0.0.1:port (0: the system picks one).
    explicit GamePeer(std::uint16_t port = 0);
    ~GamePeer();
    GamePeer(const GamePeer&) = delete;
    GamePeer& operator=(const GamePeer&) = delete;

    static constexpr const char* kAddress = "127.0.0.1";
    std::uint16_t Port() const { return m_port; }
    bool IsListening() const { return m_listen >= 0; }

    // Accepts the next client; both scrambler states start afresh.
    bool Accept(int timeoutMs = kDefaultTimeoutMs);
    bool IsConnected() const { return m_conn >= 0; }

    // Sends plain bytes (records, or any byte stream) scrambled with the
    // peer's send state, all in one write where the stack takes it.
    bool SendPlain(const Bytes& plain, int timeoutMs = kDefaultTimeoutMs);
    bool SendRecord(std::uint16_t type, const Bytes& payload = {}) {
        return SendPlain(MakeRecord(type, payload));
    }
    // Sends exactly these bytes; the send state does not move.
    bool SendWire(const Bytes& raw, int timeoutMs = kDefaultTimeoutMs);

    // The next record from the client; none after the timeout, when the client
    // closed, or when its size field is out of range (see LastError).
    std::optional<Record> ReadRecord(int timeoutMs = kDefaultTimeoutMs);
    // Every record the client sends, in order, until none comes within
    // `timeoutMs` or the client closes.
    std::vector<Record> ReadRecords(int timeoutMs);
    // Every record a client in this same process has written to its socket so
    // far, in order. Waits (within the default guard) until the kernel holds
    // no byte of the client's that the peer has not received, so the answer
    // does not depend on how fast the machine is; a record still queued inside
    // the client object has not been written and is not among them.
    std::vector<Record> ReadSentRecords();
    // Reads the next record and checks its type.
    bool ExpectRecord(std::uint16_t type, Record* out = nullptr, int timeoutMs = kDefaultTimeoutMs);
    // Bytes the client sent that no ReadRecord has taken yet (waits up to
    // `waitMs` for the first of them).
    std::size_t PendingBytes(int waitMs = 0);
    // True once the client has closed its end (everything it sent before is
    // kept for ReadRecord).
    bool WaitForClientClose(int timeoutMs = kDefaultTimeoutMs);
    // Closes the accepted connection.
    void Close();
    // The descriptor of the client's end of the accepted connection when the
    // client lives in this same process, else -1: a test can see what the
    // kernel did to the client's socket without reading from it.
    int ClientSocket() const;

    // Re-keys the receive direction the way the login answer re-keys the
    // client's send direction.
    void RekeyReceive(std::uint32_t key) { RekeyStreamScrambler(m_recvState, key); }
    int RecordsReceived() const { return m_recordsIn; }
    std::string LastError() const;

    // A script for a worker thread: the steps run in order and the first that
    // fails ends the run.
    class Script {
    public:
        Script& Accept(int timeoutMs = kDefaultTimeoutMs);
        // The next record must be of `type`.
        Script& Expect(std::uint16_t type, int timeoutMs = kDefaultTimeoutMs);
        // Reads on until record number `index` (from 0), which must be of `type`.
        Script& ExpectAt(int index, std::uint16_t type, int timeoutMs = kDefaultTimeoutMs);
        // Sends records (or any plain bytes) in one write.
        Script& Send(Bytes plain);
        Script& Close();
        // Does nothing for `ms`, keeping the connection open.
        Script& Stall(int ms);

    private:
        friend class GamePeer;
        enum class Op { Accept, Expect, ExpectAt, Send, Close, Stall };
        struct Step {
            Op op;
            int a = 0;
            int b = 0;
            int c = 0;
            Bytes data;
        };
        std::vector<Step> m_steps;
    };
    // Starts the script on a worker thread; the test must not call the peer's
    // other operations until Wait returns.
    void Start(Script script);
    // Waits for the script; true when every step passed.
    bool Wait();
    // The records the script read, in order.
    std::vector<Record> ScriptRecords() const;

private:
    bool RunScript(const Script& script);
    void SetError(std::string text);
    // Reads what the client has sent so far into the plain buffer. False when
    // the connection is gone.
    bool Pull(int waitMs);

    int m_listen = -1;
    int m_conn = -1;
    std::uint16_t m_port = 0;
    bool m_clientClosed = false;
    SStreamScrambler m_sendState;
    SStreamScrambler m_recvState;
    Bytes m_inWire; // received, not yet taken, as they came
    Bytes m_in;     // the unscrambled front of m_inWire
    void UnscrambleUpTo(std::size_t count);
    int m_recordsIn = 0;

    mutable std::mutex m_mutex; // guards m_error and m_scriptRecords
    std::string m_error;
    std::vector<Record> m_scriptRecords;
    std::thread m_worker;
    bool m_scriptOk = false;
};

} // namespace peer
