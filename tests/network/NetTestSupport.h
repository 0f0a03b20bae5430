#pragma once
// Message classes the network tests register under test-only types, and the
// fixture that puts the process-wide network state back between tests.
#include "dataset/GameDataSet.h"
#include "foundation/GameStateLink.h"
#include "network/NetMsg.h"
#include "network/Network.h"
#include "network/NetworkHost.h"
#include "network/msg/MsgTypes.h"
#include "peer/GamePeer.h"
#include "support/TestSupport.h"
#include "time/TimeSource.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace nettest {

inline const char* Raw(const peer::Bytes& b) {
    return reinterpret_cast<const char*>(b.data());
}

constexpr std::uint16_t kProbeType = 9001; // records what it processed
constexpr std::uint16_t kThrowType = 9002; // its processing throws
constexpr std::uint16_t kPlainType = 9003; // keeps the base processing
constexpr std::uint16_t kFixedType = 9004; // fixed part of 12 bytes
constexpr std::uint16_t kFixedSize = 12;
constexpr std::uint16_t kFaultType = 9005; // its processing throws a fault record
// The login record types (1051, 1060, 1091) are registered with the
// throwing class as well.

struct Processed {
    std::uint16_t type;
    std::uint16_t size;
    peer::Bytes bytes; // the record as the object held it, up to its size
};

// What the probe classes saw, and how many of their objects are alive.
struct ProbeLog {
    std::vector<Processed> processed;
    int created = 0;
    int alive = 0;
    // Runs inside each probe's processing when set.
    std::function<void(const CNetMsg&)> onProcess;
    void Reset() { *this = ProbeLog{}; }
};
ProbeLog& Probes();

constexpr const char* kLinkLostText = "link lost";
constexpr const char* kTimedOutText = "server did not answer";

// The game as the network core sees it, set field by field; it keeps the
// texts the login screen was given.
class CTestNetworkHost : public INetworkHost {
public:
    std::uint32_t GetHeroId() override { return heroId; }
    std::uint32_t GetCountdownValue() override { return countdown; }
    bool IsNetworkGuardSet() override { return guard; }
    int GetHeroTeam(std::uint32_t* ids, int nMax) override;
    void ShowLoginText(const char* pszText) override;

    std::uint32_t heroId = 0;
    std::uint32_t countdown = 0;
    bool guard = false;
    std::vector<std::uint32_t> team;
    // The login screen's texts: emptied and then given one at each exit.
    std::vector<std::string> loginTexts;
};

class NetFixture : public ::testing::Test {
protected:
    NetFixture();
    ~NetFixture() override;

    // Opens g_objNetwork to the peer and accepts it there.
    void ConnectNetwork();
    // Texts the login screen was given, from the last call on.
    std::vector<std::string> LoginTexts();
    // Debug-log lines containing `part`.
    std::vector<std::string> LogLinesWith(const std::string& part);

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock{500000};
    CTestNetworkHost m_host;
    peer::GamePeer m_peer;
};

} // namespace nettest
