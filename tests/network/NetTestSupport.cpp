/*
 * Supplies message classes that record, throw or only inherit the base processing, and resets the
 * program-wide network state around each test. A record built by the factory runs its class's
 * Process, and CMsgProbe's version leaves a copy in the one log behind Probes(), where tests look
 * for it.
 */
#include "NetTestSupport.h"

#include "foundation/BaseFunc.h"
#include "foundation/CrashGuard.h"
#include "foundation/ErrorReport.h"
#include "peer/PeerConnect.h"
#include "support/LogLines.h"

#include <stdexcept>
#include <utility>

namespace nettest {

// Built on first call, so it is ready even for code that runs during static initialization.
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
    // The bytes are copied because the log outlives the message. The entry is stored before
    // onProcess runs, so the hook already finds it in processed.
    void Process(void*) override {
        const CNetRecordReader rec = GetReader();
        Processed p{GetType(), GetSize(), peer::Bytes(rec.Size())};
        rec.ReadBytes(0, p.bytes.data(), p.bytes.size());
        Probes().processed.push_back(std::move(p));
        if (Probes().onProcess)
            Probes().onProcess(*this);
    }
};

// Still counted in created and alive, but its Process throws before anything reaches processed.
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

// Returns how many ids were written: a team of 5 with nMax 3 gives 3, and nMax of zero or less
// writes none.
int CTestNetworkHost::GetHeroTeam(std::uint32_t* ids, int nMax) {
    int n = 0;
    for (; n < nMax && n < static_cast<int>(team.size()); ++n)
        ids[n] = team[static_cast<std::size_t>(n)];
    return n;
}

void CTestNetworkHost::ShowLoginText(const char* pszText) {
    // Only the latest text is kept.
    loginTexts.clear();
    loginTexts.emplace_back(pszText ? pszText : "(null)");
}

NetFixture::NetFixture() {
    // A fixed day keeps the debug log's file name stable through the test.
    plat::clock::SetWallTime(1700000000);
    g_objNetwork.Destroy();
    SetNetworkHost(&m_host);
    RequestGameState(GAMESTATE_LOGIN);
    Probes().Reset();
    GameDataSetQuery()->Clear();
    GameDataSetQuery()->SetStr(NETTEXT_LINK_LOST, kLinkLostText);
    GameDataSetQuery()->SetStr(NETTEXT_TIMED_OUT, kTimedOutText);
}

NetFixture::~NetFixture() {
    g_objNetwork.Destroy();
    // m_host dies with the fixture, so the global pointer must be cleared here.
    SetNetworkHost(nullptr);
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
    // Empties the list too, so a second call returns only what was shown since.
    return std::exchange(m_host.loginTexts, {});
}

std::vector<std::string> NetFixture::LogLinesWith(const std::string& part) {
    return testsupport::DebugLogLinesWith(part);
}

} // namespace nettest
