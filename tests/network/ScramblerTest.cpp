/*
 * Checks an XOR stream scrambler and the receive ring that cuts an incoming byte stream into
 * records led by their own size. The scrambler's state is two 256-byte tables and two indices, so
 * the tests predict each scrambled byte from the tables and compare the indices afterwards. In the
 * ring tests a source hands out a prepared stream in pieces; Fill pulls them in and passes them
 * through a scrambler state, PeekFrame reports whether a whole record is held and its size, and
 * Take or TakeInPlace then removes it. Streams are built so that a chosen record crosses the
 * ring's end.
 */
#include "network/Socket.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Two calls must give identical states: several tests scramble with one and compare against, or
// unscramble with, another.
SStreamScrambler FreshState() {
    SStreamScrambler s;
    InitStreamScrambler(s);
    return s;
}

TEST(StreamScrambler, CombinesEachByteWithItsTableEntriesAndRepeatsEvery65536Bytes) {
    SStreamScrambler s = FreshState();
    // Zero input makes the output the bare XOR of the two table entries. The 300 bytes past 65536
    // show the pattern starting over.
    std::vector<std::uint8_t> bytes(65536 + 300, 0);
    ApplyStreamScrambler(s, bytes.data(), static_cast<int>(bytes.size()), true);
    for (std::size_t k : {0u, 1u, 255u, 256u, 257u, 40000u, 65535u}) {
        EXPECT_EQ(bytes[k], s.table1[k % 256] ^ s.table2[(k / 256) % 256]) << k;
    }
    // The 65537th byte is combined with the same entries as the first.
    EXPECT_EQ(bytes[65536], bytes[0]);
    EXPECT_EQ(std::memcmp(bytes.data() + 65536, bytes.data(), 300), 0);
    EXPECT_EQ(s.nIndex1, 300 % 256);
    // 65836 bytes are 257 whole runs of 256 plus 44, so the first index ends at 44 and the second
    // at 257 % 256 = 1.
    EXPECT_EQ(s.nIndex2, 1);

    // The same operation unscrambles.
    SStreamScrambler again = FreshState();
    ApplyStreamScrambler(again, bytes.data(), static_cast<int>(bytes.size()), true);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.size(), 0), bytes);
}

TEST(StreamScrambler, PiecesOfAnyLengthMatchOneRun) {
    std::vector<std::uint8_t> whole(3000), pieces(3000);
    for (std::size_t k = 0; k < whole.size(); ++k)
        whole[k] = pieces[k] = static_cast<std::uint8_t>(k * 7);
    SStreamScrambler a = FreshState(), b = FreshState();
    ApplyStreamScrambler(a, whole.data(), 3000, true);
    int at = 0;
    // The cuts fall on and around run ends: the running totals are 1, 256, 257, 513, 1024, 1026,
    // 2026 and 3000. A piece that starts mid-run must pick up both indices where the last one left
    // them.
    for (int len : {1, 255, 1, 256, 511, 2, 1000, 974}) {
        ApplyStreamScrambler(b, pieces.data() + at, len, true);
        at += len;
    }
    ASSERT_EQ(at, 3000);
    EXPECT_EQ(whole, pieces);
    EXPECT_EQ(a.nIndex1, b.nIndex1);
    EXPECT_EQ(a.nIndex2, b.nIndex2);
}

// Every byte from any starting place, over lengths that end inside a run,
// fill whole runs, and pass table 2's last entry: with whole runs in each
// register width the machine has.
TEST(StreamScrambler, EveryByteFromAnyPlaceMatchesItsTableEntries) {
    // Starting indices and a length. For example {255, 255, 2} uses the last entry of both tables
    // for its first byte and entry 0 of both for its second, ending at indices 1 and 0.
    const struct {
        int i, j, length;
    } cases[] = {{0, 0, 1},        {0, 0, 256},   {0, 254, 3 * 256 + 5}, {37, 254, 300},
                 {37, 255, 40000}, {255, 255, 2}, {200, 7, 16384},       {1, 0, 65536 + 17}};
    for (const int width : {64, 32, 16})
        for (const auto& c : cases) {
            // A different return value means the requested width was not put in use, so its cases
            // are skipped rather than run under another width.
            if (UseStreamScramblerWidth(width) != width)
                continue;
            SCOPED_TRACE(testing::Message()
                         << width << ' ' << c.i << ' ' << c.j << ' ' << c.length);
            SStreamScrambler s = FreshState();
            s.nIndex1 = c.i;
            s.nIndex2 = c.j;
            // One spare byte on each side holds 0x5A, so a write outside the given range shows up.
            // Starting at data() + 1 also puts the run off the buffer's own alignment.
            std::vector<std::uint8_t> bytes(static_cast<std::size_t>(c.length) + 2, 0x5A);
            ApplyStreamScrambler(s, bytes.data() + 1, c.length, true);
            int mismatches = 0;
            for (int k = 0; k < c.length; ++k) {
                // The position counts on from the starting index: its remainder by 256 picks the
                // table 1 entry, and each full 256 moves table 2 on by one. From i = 37, byte 219
                // is the first to use the next table 2 entry.
                const int at = c.i + k;
                const std::uint8_t want = static_cast<std::uint8_t>(
                    0x5A ^ s.table1[at % 256] ^ s.table2[(c.j + at / 256) % 256]);
                mismatches += bytes[static_cast<std::size_t>(k) + 1] != want;
            }
            EXPECT_EQ(mismatches, 0);
            EXPECT_EQ(bytes.front(), 0x5A); // nothing outside the bytes given
            EXPECT_EQ(bytes.back(), 0x5A);
            EXPECT_EQ(s.nIndex1, (c.i + c.length) % 256);
            EXPECT_EQ(s.nIndex2, (c.j + (c.i + c.length) / 256) % 256);
        }
    // The width is not part of the state passed in, so the choice would outlast this test and
    // leave later ones running at the last width tried.
    UseStreamScramblerWidth(64);
}

TEST(StreamScrambler, AdvanceFlagClearRestoresTheIndices) {
    SStreamScrambler s = FreshState();
    s.nIndex1 = 250;
    s.nIndex2 = 3;
    std::uint8_t bytes[20] = {};
    ApplyStreamScrambler(s, bytes, 20, false);
    EXPECT_EQ(s.nIndex1, 250);
    EXPECT_EQ(s.nIndex2, 3);
    // Byte 6 crossed into the next table-2 entry.
    EXPECT_EQ(bytes[5], s.table1[255] ^ s.table2[3]);
    // Starting at 250, bytes 0 to 5 use table 1 entries 250 to 255; byte 6 wraps to entry 0 and
    // moves table 2 from 3 to 4. The indices move during the call even though they are put back
    // after it.
    EXPECT_EQ(bytes[6], s.table1[0] ^ s.table2[4]);
}

TEST(StreamScrambler, RekeyXorsTheWordsOfBothTablesAndKeepsTheIndices) {
    SStreamScrambler before = FreshState();
    SStreamScrambler s = before;
    s.nIndex1 = 17;
    s.nIndex2 = 9;
    const std::uint32_t key = 0x12345678u;
    RekeyStreamScrambler(s, key);
    // Unsigned multiplication keeps the low 32 bits, here 0x1DF4D840. Table 2 is changed with this
    // square, table 1 with the key itself.
    const std::uint32_t key2 = key * key;
    for (int w = 0; w < 64; ++w) {
        std::uint32_t t1b, t1a, t2b, t2a;
        // memcpy reads the words in the machine's own byte order without needing the tables to be
        // aligned. 64 words of 4 bytes cover a whole table.
        std::memcpy(&t1b, before.table1 + 4 * w, 4);
        std::memcpy(&t1a, s.table1 + 4 * w, 4);
        std::memcpy(&t2b, before.table2 + 4 * w, 4);
        std::memcpy(&t2a, s.table2 + 4 * w, 4);
        EXPECT_EQ(t1a, t1b ^ key) << w;
        EXPECT_EQ(t2a, t2b ^ key2) << w;
    }
    EXPECT_EQ(s.nIndex1, 17);
    EXPECT_EQ(s.nIndex2, 9);
}

// A source that hands out a byte string in pieces of at most `chunk`.
struct PieceSource {
    const std::vector<std::uint8_t>& data;
    std::size_t at = 0;
    std::size_t chunk;
    int operator()(char* dst, int room) {
        if (at >= data.size())
            return -1;
        std::size_t n = std::min({data.size() - at, chunk, static_cast<std::size_t>(room)});
        std::memcpy(dst, data.data() + at, n);
        at += n;
        return static_cast<int>(n);
    }
};

// The size comes first, low byte before high, and counts those two bytes itself: 300 gives 0x2C,
// 0x01. It must be at least 2, or the writes run past the vector. The seed makes the bodies of
// neighbouring records differ, so a mix-up is noticed.
std::vector<std::uint8_t> Rec(std::uint16_t size, std::uint8_t seed) {
    std::vector<std::uint8_t> r(size);
    r[0] = size & 0xFF;
    r[1] = size >> 8;
    for (std::size_t k = 2; k < r.size(); ++k)
        r[k] = static_cast<std::uint8_t>(seed + k);
    return r;
}

// 63 records of 1024 and one of 1023 put the next size field at 65535; the
// record of 300 there wraps round the end of the ring.
std::vector<std::uint8_t> StreamWrappingAtTheRingsEnd() {
    std::vector<std::uint8_t> stream;
    for (int k = 0; k < 63; ++k) {
        auto r = Rec(1024, static_cast<std::uint8_t>(k));
        stream.insert(stream.end(), r.begin(), r.end());
    }
    auto r1023 = Rec(1023, 99);
    stream.insert(stream.end(), r1023.begin(), r1023.end());
    auto straddling = Rec(300, 7);
    stream.insert(stream.end(), straddling.begin(), straddling.end());
    return stream;
}

TEST(RecvRing, FramesRecordsAndReadsASizeFieldStraddlingTheEnd) {
    // Zero tables leave the bytes as they are.
    SStreamScrambler plain;
    const std::vector<std::uint8_t> stream = StreamWrappingAtTheRingsEnd();
    ASSERT_EQ(stream.size(), 65535u + 300u);
    const auto straddling = Rec(300, 7);

    static CRecvRing ring;
    // The ring is static and would keep its contents if the test body ran again in the same
    // process.
    ring.Clear();
    // Pieces of 5000 do not line up with the records: the first ends 904 bytes into the fifth.
    PieceSource src{stream, 0, 5000};
    char out[MAX_NETMSG_SIZE];
    int records = 0;
    int size = 0;
    std::vector<std::uint8_t> last;
    // The guard bounds the loop, so a ring that stops yielding records fails the count below
    // instead of hanging.
    for (int guard = 0; guard < 1000 && records < 65; ++guard) {
        ASSERT_EQ(ring.Fill(src, plain), CRecvRing::FillResult::Ok);
        while (ring.PeekFrame(&size) == CRecvRing::Frame::Ready) {
            if (records == 64) {
                // With 64 records taken, the 65th has its low size byte in the ring's last place
                // and its high byte at the start.
                EXPECT_EQ(ring.GetHead(), 65535);
            }
            ring.Take(out, size);
            last.assign(out, out + size);
            ++records;
        }
    }
    EXPECT_EQ(records, 65);
    EXPECT_EQ(last, straddling);
    EXPECT_EQ(ring.GetCount(), 0);
}

TEST(RecvRing, TakeInPlaceReadsRecordsWhereTheyLieAndCopiesOnlyOneThatWraps) {
    SStreamScrambler plain;
    const std::vector<std::uint8_t> stream = StreamWrappingAtTheRingsEnd();
    static CRecvRing ring;
    ring.Clear();
    PieceSource src{stream, 0, 5000};
    char spill[MAX_NETMSG_SIZE];
    std::size_t at = 0;
    int size = 0;
    int spilled = 0;
    for (int guard = 0; guard < 1000 && at < stream.size(); ++guard) {
        ASSERT_EQ(ring.Fill(src, plain), CRecvRing::FillResult::Ok);
        while (ring.PeekFrame(&size) == CRecvRing::Frame::Ready) {
            // Worked out before the take, which moves the head. A record ending exactly at the
            // ring's end does not wrap; only one going past it does.
            const bool wraps = ring.GetHead() + size > CRecvRing::RING_SIZE;
            const char* record = ring.TakeInPlace(size, spill);
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record == spill, wraps) << "record at stream offset " << at;
            spilled += record == spill;
            // Compared before the next Fill, because the pointer may lead into the ring's own
            // storage, whose space is free again after the take.
            EXPECT_EQ(std::memcmp(record, stream.data() + at, size), 0) << at;
            at += static_cast<std::size_t>(size);
        }
    }
    EXPECT_EQ(at, stream.size());
    EXPECT_EQ(spilled, 1);
    EXPECT_EQ(ring.GetCount(), 0);
    EXPECT_EQ(ring.TakeInPlace(1, spill), nullptr) << "nothing held";
}

TEST(RecvRing, PeekFrameNamesWhatIsMissing) {
    struct Case {
        std::vector<std::uint8_t> bytes;
        CRecvRing::Frame frame;
    };
    // Sizes are low byte first, so {0x01, 0x04} is 1025, one over the largest accepted. A bad size
    // is reported from the size field alone, without waiting for a body, and a bare size field of
    // 2 is already a whole record.
    const Case cases[] = {
        {{}, CRecvRing::Frame::NeedHeader},
        {{0x08}, CRecvRing::Frame::NeedHeader},
        {{0x00, 0x00}, CRecvRing::Frame::BadSize},
        {{0x01, 0x00, 1}, CRecvRing::Frame::BadSize}, // ends inside its own size field
        {{0x02, 0x00}, CRecvRing::Frame::Ready},
        {{0x01, 0x04}, CRecvRing::Frame::BadSize}, // 1025
        {{0x08, 0x00, 1, 2, 3}, CRecvRing::Frame::NeedBody},
        {{0x03, 0x00, 1}, CRecvRing::Frame::Ready},
        {{0x00, 0x04}, CRecvRing::Frame::NeedBody}, // 1024 announced
    };
    SStreamScrambler plain;
    static CRecvRing ring;
    for (const auto& c : cases) {
        ring.Clear();
        PieceSource src{c.bytes, 0, 100};
        // The result is not checked, since the empty case makes the source report its end at once.
        ring.Fill(src, plain);
        int size = -1;
        EXPECT_EQ(ring.PeekFrame(&size), c.frame) << c.bytes.size();
    }
}

// Records sized so that one starts `before` bytes short of the ring's end:
// with fewer than four bytes left its header straddles the end, otherwise its
// body does. A small record follows it.
std::vector<std::vector<std::uint8_t>> RecordsStraddlingAt(int before) {
    std::vector<std::vector<std::uint8_t>> records;
    int left = CRecvRing::RING_SIZE - before;
    std::uint8_t seed = 1;
    while (left > 2000) {
        records.push_back(Rec(1000, seed++));
        left -= 1000;
    }
    // The loop leaves 1001 to 2000 bytes, possibly too many for one record, so they are split in
    // two. For before = 1, 64 records of 1000 leave 1535, split into 767 and 768.
    records.push_back(Rec(static_cast<std::uint16_t>(left / 2), seed++));
    records.push_back(Rec(static_cast<std::uint16_t>(left - left / 2), seed++));
    records.push_back(Rec(1024, 0xA0));
    records.push_back(Rec(9, 0xB0));
    return records;
}

TEST(RecvRing, RecordStraddlingTheEndAtAnyOffsetComesOutAsSentThroughTheScrambler) {
    // Header split after 1, 2 or 3 bytes; body split anywhere, including at
    // the last byte and on and off the scrambler's 256-byte runs.
    const int kBefore[] = {1, 2, 3, 4, 5, 15, 16, 17, 255, 256, 257, 1000, 1023};
    static CRecvRing ring;
    for (const int before : kBefore) {
        for (const bool inPlace : {false, true}) {
            SCOPED_TRACE(testing::Message() << before << (inPlace ? " in place" : " copied"));
            const auto records = RecordsStraddlingAt(before);
            std::vector<std::uint8_t> stream;
            for (const auto& r : records)
                stream.insert(stream.end(), r.begin(), r.end());
            SStreamScrambler server = FreshState(), client = FreshState();
            // The sender scrambles everything in one run, while the receiver undoes it piece by
            // piece inside Fill. Both states start alike and must stay in step.
            ApplyStreamScrambler(server, stream.data(), static_cast<int>(stream.size()), true);

            ring.Clear();
            // 7000 is not a multiple of 256, so most pieces begin in the middle of a scrambler
            // run.
            PieceSource src{stream, 0, 7000};
            char out[MAX_NETMSG_SIZE];
            char spill[MAX_NETMSG_SIZE];
            std::size_t taken = 0;
            int size = 0;
            for (int guard = 0; guard < 100 && taken < records.size(); ++guard) {
                ASSERT_EQ(ring.Fill(src, client), CRecvRing::FillResult::Ok);
                // The count is tested first, so records[taken] below stays in bounds.
                while (taken < records.size() && ring.PeekFrame(&size) == CRecvRing::Frame::Ready) {
                    const auto& want = records[taken];
                    ASSERT_EQ(size, static_cast<int>(want.size())) << "record " << taken;
                    const char* got = out;
                    if (inPlace)
                        got = ring.TakeInPlace(size, spill);
                    else
                        ring.Take(out, size);
                    ASSERT_NE(got, nullptr);
                    EXPECT_TRUE(std::equal(want.begin(), want.end(),
                                           reinterpret_cast<const std::uint8_t*>(got)))
                        << "record " << taken;
                    ++taken;
                }
            }
            EXPECT_EQ(taken, records.size());
            EXPECT_EQ(ring.GetCount(), 0);
            // Equal indices show that the receiver unscrambled each byte exactly once. For before
            // = 1 the stream is 66568 bytes, which leaves the indices at 8 and 4.
            EXPECT_EQ(client.nIndex1, server.nIndex1);
            EXPECT_EQ(client.nIndex2, server.nIndex2);
        }
    }
}

} // namespace
