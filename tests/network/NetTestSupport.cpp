#include "NetTestSupport.h"

#include "foundation/BaseFunc.h"
#include "foundation/CrashGuard.h"
#include "foundation/ErrorReport.h"
#include "peer/PeerConnect.h"

#include <stdexcept>

namespace nettest {

ProbeLog& Probes() {
    static ProbeLog log;
    return log;
}

namespace {

class CMsgProbe : public CNetMsg {
public:
    CMsgProbe() {
        ++Probes().created;
        ++Probes().alive;
    }
    ~CMsgProbe() override { --Probes().alive; }
    void Process(void*) override {
        const CNetRecordReader rec = GetReader();
        Processed p{GetType(), GetSize(), peer::Bytes(rec.Size())};
        rec.ReadBytes(0, p.bytes.data(), p.bytes.size());
        Probes().processed.push_back(std::move(p));
        if (Probes().onProcess)
            Probes().onProcess(*this);
    }
};

class CMsgThrows : public CMsgProbe {
public:
    void Process(void*) override { throw std::runtime_error("bad record"); }
};

class CMsgFaults : public CMsgProbe {
public:
    void Process(void*) override { throw CaptureFaultRecord(11); }
};

class CMsgPlain : public CNetMsg {};

const CNetMsgRegistrar<CMsgProbe> s_probe(kProbeType);
const CNetMsgRegistrar<CMsgThrows> s_throws(kThrowType);
const CNetMsgRegistrar<CMsgPlain> s_plain(kPlainType);
const CNetMsgRegistrar<CMsgProbe> s_fixed(kFixedType, kFixedSize);
const CNetMsgRegistrar<CMsgFaults> s_faults(kFaultType);
const CNetMsgRegistrar<CMsgThrows> s_login(NETMSG_LOGIN_ACCOUNT);
const CNetMsgRegistrar<CMsgThrows> s_loginEx(NETMSG_LOGIN_ACCOUNT_EX);
const CNetMsgRegistrar<CMsgThrows> s_loginSeeded(NETMSG_LOGIN_ACCOUNT_SEEDED);

} // namespace

NetFixture::NetFixture() {
    // A fixed day keeps the debug log's file name stable through the test.
    plat::clock::SetWallTime(1700000000);
    g_objNetwork.Destroy();
    g_nGameState = GAMESTATE_LOGIN;
    g_objLoginTextQueue.Clear();
    g_objHero.SetID(0);
    g_objHero.SetNetworkGuard(false);
    g_objHero.SetCountdownValue(0);
    Probes().Reset();
    GameDataSetQuery()->Clear();
    GameDataSetQuery()->SetStr(NETTEXT_LINK_LOST, kLinkLostText);
    GameDataSetQuery()->SetStr(NETTEXT_TIMED_OUT, kTimedOutText);
}

NetFixture::~NetFixture() {
    g_objNetwork.Destroy();
    // Crash lines start error reports; none may outlive the test's folder.
    ResetErrorReports();
    Probes().Reset();
    GameDataSetQuery()->Clear();
    plat::clock::ClearWallTime();
}

void NetFixture::ConnectNetwork() {
    peer::ConnectNetwork(m_peer);
}

std::vector<std::string> NetFixture::LoginTexts() {
    std::vector<std::string> texts;
    while (const char* t = g_objLoginTextQueue.GetNextText())
        texts.emplace_back(t);
    return texts;
}

std::vector<std::string> NetFixture::LogLinesWith(const std::string& part) {
    std::vector<std::string> found;
    for (const auto& line : testsupport::DebugLogLines())
        if (line.find(part) != std::string::npos)
            found.push_back(line);
    return found;
}

} // namespace nettest
