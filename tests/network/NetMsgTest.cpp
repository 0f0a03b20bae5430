#include "NetTestSupport.h"

#include "network/msg/MsgRecordRead.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

using namespace nettest;
using peer::Bytes;

class NetMsgFactory : public NetFixture {};

TEST_F(NetMsgFactory, BuildsTheRegisteredClassWithTheRecordFollowedByZeros) {
    const Bytes rec = peer::MakePatternRecord(kProbeType, 12, 0x40);
    CNetMsg* msg = CreateMsg(Raw(rec), 12);
    ASSERT_NE(msg, nullptr);
    EXPECT_TRUE(msg->IsValid());
    EXPECT_EQ(msg->GetType(), kProbeType);
    EXPECT_EQ(msg->GetSize(), 12);
    EXPECT_EQ(std::memcmp(msg->GetBuf(), rec.data(), 12), 0);
    const char* buf = msg->GetBuf();
    EXPECT_TRUE(std::all_of(buf + 12, buf + MAX_NETMSG_SIZE, [](char c) { return c == 0; }));
    delete msg;
    EXPECT_EQ(Probes().alive, 0);
}

// A class that writes its whole buffer after Init, as the message classes'
// own builders do.
struct CMsgFillsAll : CNetMsg {
    void Build(char fill) {
        Init();
        std::memset(m_bufMsg, fill, MAX_NETMSG_SIZE);
        const SNetMsgHeader head{8, kProbeType};
        std::memcpy(m_bufMsg, &head, sizeof head);
    }
};

bool AllZero(const char* from, const char* to) {
    return std::all_of(from, to, [](char c) { return c == 0; });
}

TEST_F(NetMsgFactory, ObjectsInReusedStorageStartClearedAndHoldARecordFollowedByZeros) {
    // Many rounds, so that every reused place has held a long record, a
    // short one and a class's own build before it holds the next.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const Bytes longRec = peer::MakePatternRecord(kProbeType, 1024, 0x11);
        delete CreateMsg(Raw(longRec), 1024);
        const Bytes shortRec = peer::MakePatternRecord(kProbeType, 12, 0x40);
        std::unique_ptr<CNetMsg> msg(CreateMsg(Raw(shortRec), 12));
        ASSERT_NE(msg, nullptr);
        EXPECT_EQ(std::memcmp(msg->GetBuf(), shortRec.data(), 12), 0);
        EXPECT_TRUE(AllZero(msg->GetBuf() + 12, msg->GetBuf() + MAX_NETMSG_SIZE));
        msg.reset();

        std::unique_ptr<CMsgFillsAll> built(static_cast<CMsgFillsAll*>(NewNetMsg<CMsgFillsAll>()));
        ASSERT_NE(built, nullptr);
        EXPECT_TRUE(AllZero(built->GetBuf(), built->GetBuf() + MAX_NETMSG_SIZE));
        built->Build(char(0x7E));
        built.reset();
        std::unique_ptr<CNetMsg> fresh(NewNetMsg<CMsgFillsAll>());
        EXPECT_FALSE(fresh->IsValid());
        EXPECT_TRUE(AllZero(fresh->GetBuf(), fresh->GetBuf() + MAX_NETMSG_SIZE));
    }
    // More objects alive at once than there is reused storage: each keeps
    // its own record, and each buffer, from the reused storage or the heap,
    // is aligned as its class says.
    std::vector<std::unique_ptr<CNetMsg>> held;
    for (int k = 0; k < 12; ++k) {
        const Bytes rec = peer::MakePatternRecord(kProbeType, static_cast<std::uint16_t>(8 + k),
                                                  static_cast<std::uint8_t>(k));
        held.emplace_back(CreateMsg(Raw(rec), 8u + k));
        ASSERT_NE(held.back(), nullptr);
    }
    for (int k = 0; k < 12; ++k) {
        const Bytes rec = peer::MakePatternRecord(kProbeType, static_cast<std::uint16_t>(8 + k),
                                                  static_cast<std::uint8_t>(k));
        EXPECT_EQ(std::memcmp(held[k]->GetBuf(), rec.data(), rec.size()), 0) << k;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(held[k]->GetBuf()) % 32, 0u) << k;
    }
    held.clear();
    EXPECT_EQ(Probes().alive, 0);
}

TEST_F(NetMsgFactory, AFreshObjectIsNotValidUntilCreated) {
    struct CMsgLocal : CNetMsg {
    } msg;
    EXPECT_FALSE(msg.IsValid());
    EXPECT_EQ(msg.GetSize(), 0);
    const Bytes rec = peer::MakeRecord(1016, {1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_TRUE(msg.Create(Raw(rec), 12));
    EXPECT_TRUE(msg.IsValid());
}

TEST_F(NetMsgFactory, RefusesRecordsThatDoNotHoldTogether) {
    Bytes sized12 = peer::MakePatternRecord(kProbeType, 12, 0);
    sized12.push_back(0xEE);
    Bytes type0 = peer::MakePatternRecord(0, 8, 0);
    Bytes unknown = peer::MakePatternRecord(1001, 8, 0);
    Bytes big(1100, 0);
    peer::Put<std::uint16_t>(big, 0, 1024 + 1);
    peer::Put<std::uint16_t>(big, 2, kProbeType);
    struct Case {
        const char* what;
        const Bytes* rec;
        unsigned length;
    } cases[] = {
        {"size field 12, length 13", &sized12, 13},  {"type 0", &type0, 8},
        {"type nobody registered", &unknown, 8},     {"length 1025", &big, 1025},
        {"length 65536 + 1024", &big, 65536 + 1024},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CreateMsg(Raw(*c.rec), c.length), nullptr) << c.what;
        EXPECT_EQ(Probes().alive, 0) << c.what;
    }
    EXPECT_EQ(CreateMsg(nullptr, 8), nullptr);
    EXPECT_TRUE(LogLinesWith("Net msg").empty()) << "these are dropped silently";
}

TEST_F(NetMsgFactory, RecordsShorterThanTheHeaderAreNotTypedFromTheBytesBehind) {
    // Each short record sits in front of bytes that read as a probe type.
    for (std::uint16_t size : {1, 2, 3}) {
        Bytes buf = {static_cast<std::uint8_t>(size), 0x00, 0x29, 0x23, 0, 0, 0, 0};
        buf[2] = kProbeType & 0xFF;
        buf[3] = kProbeType >> 8;
        EXPECT_EQ(CreateMsg(Raw(buf), size), nullptr) << size;
    }
    EXPECT_EQ(Probes().created, 0);
    EXPECT_EQ(LogLinesWith("shorter than its header").size(), 3u);
}

TEST_F(NetMsgFactory, RecordShorterThanItsFixedPartIsDroppedWithOneLine) {
    const Bytes shortRec = peer::MakePatternRecord(kFixedType, kFixedSize - 1, 0);
    EXPECT_EQ(CreateMsg(Raw(shortRec), kFixedSize - 1), nullptr);
    EXPECT_EQ(Probes().created, 0);
    EXPECT_EQ(LogLinesWith("Net msg 9004 of 11 bytes dropped").size(), 1u);

    const Bytes whole = peer::MakePatternRecord(kFixedType, kFixedSize, 0);
    CNetMsg* msg = CreateMsg(Raw(whole), kFixedSize);
    EXPECT_NE(msg, nullptr);
    delete msg;
}

TEST_F(NetMsgFactory, BaseProcessingLogsTypeAndSize) {
    const Bytes rec = peer::MakePatternRecord(kPlainType, 6, 0);
    CNetMsg* msg = CreateMsg(Raw(rec), 6);
    ASSERT_NE(msg, nullptr);
    msg->Process(nullptr);
    delete msg;
    EXPECT_EQ(LogLinesWith("Process Msg:9003, Size:6 -- ").size(), 1u);
}

TEST_F(NetMsgFactory, RegistrationRefusesDuplicatesAndNonsense) {
    struct CMsgOther : CNetMsg {};
    EXPECT_FALSE(RegisterNetMsgClass<CMsgOther>(kProbeType));
    EXPECT_FALSE(RegisterNetMsgClass<CMsgOther>(0));
    EXPECT_FALSE(RegisterNetMsgClass<CMsgOther>(9090, 3));
    EXPECT_FALSE(RegisterNetMsgClass<CMsgOther>(9090, 1025));
    EXPECT_FALSE(IsNetMsgTypeRegistered(9090));
    EXPECT_TRUE(IsNetMsgTypeRegistered(kProbeType));
}

TEST(NetRecordReader, NeverReadsPastTheRecordsSize) {
    // The record says 6 bytes; the storage behind it holds more.
    const char storage[16] = {6, 0, 1, 2, 'a', 'b', 'c', 'd', 'e', 0, 0, 0, 0, 0, 0, 0};
    const CNetRecordReader rec(storage, 6);
    std::uint16_t v16 = 0xFFFF;
    std::uint32_t v32 = 0xFFFFFFFF;
    EXPECT_TRUE(rec.Read(4, v16));
    EXPECT_EQ(v16, 'a' | ('b' << 8));
    EXPECT_FALSE(rec.Read(4, v32));
    EXPECT_EQ(v32, 0xFFFFFFFFu) << "untouched on refusal";
    EXPECT_EQ(rec.Get<std::uint32_t>(3, 7), 7u);
    EXPECT_FALSE(rec.Has(7, 0));
    EXPECT_TRUE(rec.Has(6, 0));
    EXPECT_FALSE(rec.Has(2, SIZE_MAX));

    char text[8];
    EXPECT_FALSE(rec.ReadString(4, 5, text, sizeof text));
    EXPECT_STREQ(text, "");
    EXPECT_TRUE(rec.ReadString(4, 2, text, sizeof text));
    EXPECT_STREQ(text, "ab");

    const CNetRecordReader longer(storage, 16);
    EXPECT_TRUE(longer.ReadString(4, 8, text, 4)); // cut to the output, terminated
    EXPECT_STREQ(text, "abc");
    EXPECT_TRUE(longer.ReadString(4, 8, text, sizeof text)); // stops at the zero byte
    EXPECT_STREQ(text, "abcde");

    // A cut never splits a double-byte character: "ab" and two GBK
    // characters into 4 and 5 bytes.
    const char gbk[12] = {12, 0, 1, 2, 'a', 'b', '\xB0', '\xA1', '\xB0', '\xA1', 0, 0};
    const CNetRecordReader wide(gbk, 12);
    EXPECT_TRUE(wide.ReadString(4, 8, text, 4));
    EXPECT_STREQ(text, "ab");
    EXPECT_TRUE(wide.ReadString(4, 8, text, 5));
    EXPECT_STREQ(text, "ab\xB0\xA1");
}

// The entries a record holds behind its fixed part: the count it says, cut
// to the whole entries inside its size.
TEST(NetRecordEntries, TheSaidCountIsCutToTheWholeEntriesInside) {
    const char storage[64] = {};
    struct Case {
        std::size_t size;
        std::int64_t said;
        std::size_t first;
        std::size_t entry;
        int count;
    };
    const Case cases[] = {
        {40, 3, 16, 8, 3},           // all fit
        {40, 5, 16, 8, 3},           // more said than fit
        {39, 3, 16, 8, 2},           // the last entry is cut short
        {16, 2, 16, 8, 0},           // nothing behind the fixed part
        {10, 2, 16, 8, 0},           // shorter than the fixed part
        {40, -1, 16, 8, 0},          // a negative count holds none
        {40, 0, 16, 8, 0},           // none said
        {40, 3, 16, 0, 0},           // no entry size
        {64, 0xFFFFFFFFll, 0, 4, 16} // a 32-bit count
    };
    for (const Case& c : cases) {
        const CNetRecordReader rec(storage, c.size);
        EXPECT_EQ(CountNetEntries(rec, c.said, c.first, c.entry), c.count)
            << c.size << " " << c.said << " " << c.first << " " << c.entry;
    }
}

// A record shorter than its layout reads as the layout with zeros past it.
TEST(NetRecordLayout, APrefixReadLeavesWhatLiesPastTheRecordZero) {
    struct SLayout {
        std::uint16_t usSize;
        std::uint16_t usType;
        std::uint32_t dwValue;
    };
    const char storage[8] = {6, 0, 1, 2, 3, 4, 5, 6};
    const SLayout shorter = ReadNetLayoutPrefix<SLayout>(CNetRecordReader(storage, 6));
    EXPECT_EQ(shorter.usType, 0x0201);
    EXPECT_EQ(shorter.dwValue, 0x0403u);
    const SLayout whole = ReadNetLayoutPrefix<SLayout>(CNetRecordReader(storage, 8));
    EXPECT_EQ(whole.dwValue, 0x06050403u);
}

// Entry i starts at the first entry plus i entries, for i inside the count;
// a named entry's name ends inside its field.
TEST(NetRecordEntries, AnEntryIsFoundInsideTheCountAndItsNameIsTerminated) {
    EXPECT_EQ(NetEntryAt(0, 2, 16, 8), std::optional<std::size_t>(16));
    EXPECT_EQ(NetEntryAt(1, 2, 16, 8), std::optional<std::size_t>(24));
    EXPECT_EQ(NetEntryAt(2, 2, 16, 8), std::nullopt);
    EXPECT_EQ(NetEntryAt(-1, 2, 16, 8), std::nullopt);

    struct SNamed {
        std::uint32_t id;
        char szName[4];
    };
    const char storage[12] = {12, 0, 0, 0, 7, 0, 0, 0, 'a', 'b', 'c', 'd'};
    SNamed named{};
    EXPECT_TRUE(ReadNetNamedEntry(CNetRecordReader(storage, 12), 4, named));
    EXPECT_EQ(named.id, 7u);
    EXPECT_STREQ(named.szName, "abc");
    EXPECT_FALSE(ReadNetNamedEntry(CNetRecordReader(storage, 11), 4, named));
}

} // namespace
