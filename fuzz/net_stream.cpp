// Bytes from the server's side of the stream: scrambled as the server sends
// them, then unscrambled into the client's receive ring in pieces, framed,
// read in place, built by the message factory and processed by the program's
// own handlers, as one frame of the client would. Input: the first byte picks
// the piece size of the reads, the rest is the plain byte stream the server
// writes. A bad record size closes the link as the client does: what the
// client holds is dropped and the rest of the input is the stream of a fresh
// connection.
//
// The corpus holds one record of every type the factory builds
// (corpus/net_stream/seed-<type>, written from the type list by the network
// tests). What the handlers leave in the hero and the world is cleared after
// each input, with the stand-ins' journals.
#include "FuzzInput.h"
#include "GameHandlers.h"
#include "network/NetMsg.h"
#include "network/Network.h"
#include "network/Socket.h"
#include "role/Hero.h"
#include "world/WorldScene.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Beside the program's classes, test classes of every shape the factory deals
// in under types the client only sends: a bare header, a fixed part that must
// be there, one that walks its payload through the reader, and one whose
// processing throws.
class CMsgFuzzFixed : public CNetMsg {
public:
    void Process(void*) override {
        std::uint32_t a = 0, b = 0;
        const CNetRecordReader rec = GetReader();
        rec.Read(4, a);
        rec.Read(12, b);
        m_sum = a ^ b;
    }
    std::uint32_t m_sum = 0;
};
class CMsgFuzzWalk : public CNetMsg {
public:
    void Process(void*) override {
        const CNetRecordReader rec = GetReader();
        char text[16];
        std::size_t at = 4;
        std::uint8_t len = 0;
        // Count-prefixed pieces, each clamped to what the record holds.
        while (rec.Read(at, len)) {
            rec.ReadString(at + 1, len, text, sizeof text);
            at += 1 + len;
        }
    }
};
class CMsgFuzzThrows : public CNetMsg {
public:
    void Process(void*) override {
        if (GetSize() > 5)
            throw 1;
    }
};
class CMsgFuzzEmpty : public CNetMsg {
public:
    void Process(void*) override {}
};

const CNetMsgRegistrar<CMsgFuzzEmpty> s_empty(1002);
const CNetMsgRegistrar<CMsgFuzzFixed> s_fixed(1009, 32);
const CNetMsgRegistrar<CMsgFuzzWalk> s_walk(1015);
const CNetMsgRegistrar<CMsgFuzzThrows> s_throws(9002);

CRecvRing g_ring;

// The program's start-up: the seams the handlers reach the game through, and
// the handlers themselves.
void StartUp() {
    static const bool started = [] {
        fuzzsupport::InstallGameHandlers();
        return true;
    }();
    (void)started;
}

// What one input's records did to the game goes before the next input.
struct SGameReset {
    ~SGameReset() {
        g_objWorldScene.DelWeather(-1);
        g_objHero.Reset();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzzsupport::CFuzzInputScope input;
    if (size < 1)
        return 0;
    StartUp();
    const SGameReset reset;
    const std::size_t piece = 1 + data[0] * 8;
    const std::uint8_t* plain = data + 1;
    const std::size_t total = size - 1;

    // Each connection starts both ends' scramblers afresh. The server's
    // bytes are scrambled as they are handed over, so that after a bad size
    // the rest of the input is the stream of the next connection.
    SStreamScrambler server;
    SStreamScrambler client;
    InitStreamScrambler(server);
    InitStreamScrambler(client);
    g_ring.Clear();
    std::size_t at = 0;
    auto source = [&](char* dst, int room) -> int {
        if (at >= total)
            return -1;
        std::size_t n = total - at;
        if (n > piece)
            n = piece;
        if (n > static_cast<std::size_t>(room))
            n = static_cast<std::size_t>(room);
        std::memcpy(dst, plain + at, n);
        ApplyStreamScrambler(server, dst, static_cast<int>(n), true);
        at += n;
        return static_cast<int>(n);
    };

    char spill[MAX_NETMSG_SIZE];
    for (;;) {
        const std::size_t before = at;
        g_ring.Fill(source, client);
        int len = 0;
        CRecvRing::Frame frame;
        while ((frame = g_ring.PeekFrame(&len)) == CRecvRing::Frame::Ready)
            ProcessNetRecord(g_ring.TakeInPlace(len, spill), len);
        if (frame == CRecvRing::Frame::BadSize) {
            // The client drops what it holds and the link closes; whatever
            // follows goes to a fresh connection.
            g_ring.Clear();
            server.nIndex1 = server.nIndex2 = 0;
            client.nIndex1 = client.nIndex2 = 0;
            continue;
        }
        if (at == before)
            break;
    }
    return 0;
}
