// The record type list against the factory, the stream and the handler table.
#include "NetTestSupport.h"

#include "foundation/DebugLog.h"
#include "network/msg/MsgClasses.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <typeindex>

namespace {

using namespace nettest;
using peer::Bytes;

class MsgTypes : public NetFixture {};

TEST_F(MsgTypes, TheFactoryKnowsTheListAndBuildsEachReceivedTypesClassFromItsFixedPartOn) {
    const auto known = KnownNetMsgClasses();
    ASSERT_FALSE(known.empty());
    for (const SKnownNetMsgClass& c : known) {
        SCOPED_TRACE(c.name);
        const bool received = c.kind == ENetMsgKind::Received;
        // This program registers test classes under the login types, which
        // the client only sends.
        const bool testOwned = c.type == NETMSG_LOGIN_ACCOUNT ||
                               c.type == NETMSG_LOGIN_ACCOUNT_EX ||
                               c.type == NETMSG_LOGIN_ACCOUNT_SEEDED;
        EXPECT_EQ(IsNetMsgTypeRegistered(c.type), received || testOwned);

        // The fixed part alone builds the listed class with the record's
        // bytes; one byte less is dropped with one line. The factory leaves a
        // send-only type unread, like an unknown one.
        const Bytes whole = peer::MakePatternRecord(c.type, c.minSize, 0x21);
        std::unique_ptr<CNetMsg> msg(CreateMsg(Raw(whole), c.minSize));
        if (received) {
            ASSERT_NE(msg, nullptr);
            const CNetMsg& made = *msg;
            EXPECT_EQ(std::type_index(typeid(made)), std::type_index(*c.cls));
            EXPECT_EQ(msg->GetType(), c.type);
            EXPECT_EQ(msg->GetSize(), c.minSize);
            EXPECT_EQ(std::memcmp(msg->GetBuf(), whole.data(), whole.size()), 0);
            const Bytes cut = peer::MakePatternRecord(c.type, c.minSize - 1, 0x21);
            EXPECT_EQ(std::unique_ptr<CNetMsg>(CreateMsg(Raw(cut), c.minSize - 1u)), nullptr);
            const std::string said = "Net msg " + std::to_string(c.type) + " of " +
                                     std::to_string(c.minSize - 1) + " bytes dropped";
            EXPECT_EQ(LogLinesWith(said).size(), 1u);
        } else if (!testOwned) {
            EXPECT_EQ(msg, nullptr);
        }
    }
    // The records only the server sends are named by no code of the client;
    // the factory knows them from the list alone.
    for (std::uint16_t type : {1016, 1158, 1317, 2031, 2076, 2080})
        EXPECT_TRUE(IsNetMsgTypeRegistered(type)) << type;
}

TEST_F(MsgTypes, EveryReceivedTypeCrossesTheStreamToTheBaseProcessingWhileNoHandlerIsSet) {
    ConnectNetwork();
    std::vector<const SKnownNetMsgClass*> received;
    for (const SKnownNetMsgClass& c : KnownNetMsgClasses())
        if (c.kind == ENetMsgKind::Received) {
            ASSERT_FALSE(HasNetMsgHandler(c.type)) << "this program sets no handler";
            received.push_back(&c);
        }
    ASSERT_FALSE(received.empty());
    // One frame writes at most LOG_LINE_BUDGET network lines, so the records
    // go in batches that fit, each closed by a probe that tells when the
    // frame has run it.
    const std::size_t batch = LOG_LINE_BUDGET - 1;
    for (std::size_t first = 0; first < received.size(); first += batch) {
        const std::size_t last = std::min(received.size(), first + batch);
        for (std::size_t i = first; i < last; ++i)
            ASSERT_TRUE(m_peer.SendPlain(
                peer::MakePatternRecord(received[i]->type, received[i]->minSize, 3)));
        ASSERT_TRUE(m_peer.SendPlain(peer::MakePatternRecord(kProbeType, 8)));
        const std::size_t probes = first / batch + 1;
        testsupport::WaitUntil([probes] {
            g_objNetwork.ProcessNetMsg();
            return Probes().processed.size() >= probes;
        });
        ASSERT_EQ(Probes().processed.size(), probes);
    }
    for (const SKnownNetMsgClass* c : received) {
        const std::string said = "Process Msg:" + std::to_string(c->type) +
                                 ", Size:" + std::to_string(c->minSize) + " -- ";
        EXPECT_EQ(LogLinesWith(said).size(), 1u) << c->name;
    }
}

TEST_F(MsgTypes, EveryListedClassSendsItsRecordAsItHoldsIt) {
    ConnectNetwork();
    for (const SKnownNetMsgClass& c : KnownNetMsgClasses()) {
        SCOPED_TRACE(c.name);
        // Neither stamped kind: the pattern puts no 100 at 22 nor 27 at 12.
        const Bytes rec = peer::MakePatternRecord(c.type, c.minSize, 0x21);
        std::unique_ptr<CNetMsg> msg(c.create());
        ASSERT_NE(msg, nullptr);
        const CNetMsg& made = *msg;
        EXPECT_EQ(std::type_index(typeid(made)), std::type_index(*c.cls));
        EXPECT_FALSE(msg->IsValid());
        ASSERT_TRUE(msg->Create(Raw(rec), c.minSize));
        EXPECT_TRUE(msg->IsValid());
        ASSERT_TRUE(msg->Send());
        g_objNetwork.ProcessNetMsg(); // the frame's end flushes
        peer::Record got;
        ASSERT_TRUE(m_peer.ExpectRecord(c.type, &got)) << m_peer.LastError();
        EXPECT_EQ(got.bytes, rec);
    }
}

// ---- Handlers. ----

constexpr std::uint16_t kHandledType = 9006;
constexpr std::uint16_t kHandledSize = 8;

class CMsgHandled : public CNetMsg {
public:
    std::uint32_t GetValue() const { return GetReader().Get<std::uint32_t>(4); }
};
class CMsgElse : public CNetMsg {};
const CNetMsgRegistrar<CMsgHandled> s_handled(kHandledType, kHandledSize);

std::vector<std::uint32_t>& Handled() {
    static std::vector<std::uint32_t> values;
    return values;
}
void HandleValue(const CMsgHandled& msg) {
    Handled().push_back(msg.GetValue());
}
void HandleElse(const CMsgElse&) {
    Handled().push_back(0xBAD);
}

class NetMsgHandlers : public NetFixture {
protected:
    NetMsgHandlers() { Handled().clear(); }
    ~NetMsgHandlers() override {
        SetNetMsgHandler<CMsgHandled>(kHandledType, nullptr);
        Handled().clear();
    }
};

TEST_F(NetMsgHandlers, ASetHandlerRunsInPlaceOfTheBaseLineForObjectsOfItsClassOnly) {
    ASSERT_TRUE(SetNetMsgHandler(kHandledType, &HandleValue));
    EXPECT_TRUE(HasNetMsgHandler(kHandledType));
    ConnectNetwork();
    Bytes rec = peer::MakePatternRecord(kHandledType, kHandledSize);
    peer::Put<std::uint32_t>(rec, 4, 0x12345678);
    ASSERT_TRUE(m_peer.SendPlain(peer::Join({rec, peer::MakePatternRecord(kProbeType, 8)})));
    testsupport::WaitUntil([] {
        g_objNetwork.ProcessNetMsg();
        return !Probes().processed.empty();
    });
    EXPECT_EQ(Handled(), std::vector<std::uint32_t>{0x12345678});
    EXPECT_TRUE(LogLinesWith("Process Msg:9006").empty());

    // An object of another class that carries the type keeps the base line.
    CMsgElse other;
    ASSERT_TRUE(other.Create(Raw(rec), kHandledSize));
    other.Process(nullptr);
    EXPECT_EQ(Handled().size(), 1u);
    EXPECT_EQ(LogLinesWith("Process Msg:9006, Size:8").size(), 1u);

    // Taken away, the base line is back.
    ASSERT_TRUE(SetNetMsgHandler<CMsgHandled>(kHandledType, nullptr));
    EXPECT_FALSE(HasNetMsgHandler(kHandledType));
    const Bytes longer = peer::MakePatternRecord(kHandledType, 12);
    std::unique_ptr<CNetMsg> msg(CreateMsg(Raw(longer), 12));
    ASSERT_NE(msg, nullptr);
    msg->Process(nullptr);
    EXPECT_EQ(Handled().size(), 1u);
    EXPECT_EQ(LogLinesWith("Process Msg:9006, Size:12").size(), 1u);
}

TEST_F(NetMsgHandlers, AHandlerForAnotherClassOrAnUnknownTypeIsRefused) {
    EXPECT_FALSE(SetNetMsgHandler(kHandledType, &HandleElse));
    EXPECT_FALSE(SetNetMsgHandler(9090, &HandleValue));
    // The listed send-only types have no class in the factory.
    EXPECT_FALSE(SetNetMsgHandler(_MSG_TALK, &HandleValue));
    EXPECT_FALSE(HasNetMsgHandler(kHandledType));
    EXPECT_FALSE(HasNetMsgHandler(9090));
    EXPECT_EQ(LogLinesWith("handler for class").size(), 3u);
}

} // namespace
