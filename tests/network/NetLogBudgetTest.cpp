// A server that makes every record log a different line (records shorter than
// their type's fixed part, cycling types and sizes past the repeat filter)
// gets a bounded share of the debug log in each frame.
#include "NetTestSupport.h"

#include "foundation/DebugLog.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using namespace nettest;
using peer::Bytes;

class NetLogBudget : public NetFixture {};

TEST_F(NetLogBudget, HostileStreamWritesAtMostTheBudgetAndOneSummaryPerFrame) {
    ConnectNetwork();
    Bytes stream;
    constexpr int kHostile = 600;
    for (int i = 0; i < kHostile; ++i) {
        const Bytes rec =
            i % 2 == 0
                // Below the 12-byte fixed part: "Net msg 9004 of <n> bytes dropped ..."
                ? peer::MakePatternRecord(kFixedType, static_cast<std::uint16_t>(4 + (i / 2) % 8))
                // Base processing: "Process Msg:9003, Size:<n>"
                : peer::MakePatternRecord(kPlainType,
                                          static_cast<std::uint16_t>(4 + (i / 2) % 200));
        stream.insert(stream.end(), rec.begin(), rec.end());
    }
    // Records behind the flood still run.
    const Bytes probe = peer::MakePatternRecord(kProbeType, 8, 7);
    stream.insert(stream.end(), probe.begin(), probe.end());
    ASSERT_TRUE(m_peer.SendPlain(stream)) << m_peer.LastError();

    const std::string summary = "Network: ";
    const std::string over = " log lines dropped over a budget of ";
    std::size_t seen = 0;
    long long dropped = 0;
    int frames = 0;
    // Frames run until the probe is through; the guard only ends a hang.
    const auto deadline = std::chrono::steady_clock::now() + testsupport::kWaitGuard;
    for (; Probes().processed.empty() && std::chrono::steady_clock::now() < deadline; ++frames) {
        g_objNetwork.ProcessNetMsg();
        const auto lines = testsupport::DebugLogLines();
        int fromRecords = 0;
        int summaries = 0;
        for (std::size_t k = seen; k < lines.size(); ++k) {
            if (lines[k].rfind(summary, 0) == 0) {
                ++summaries;
                EXPECT_EQ(k, lines.size() - 1) << "the summary closes the frame";
                const std::size_t at = lines[k].find(over);
                ASSERT_NE(at, std::string::npos) << lines[k];
                dropped += std::atoll(lines[k].c_str() + summary.size());
                EXPECT_EQ(lines[k].substr(at + over.size(), 2 + 4),
                          std::to_string(LOG_LINE_BUDGET) + " -- ");
            } else {
                ++fromRecords;
            }
        }
        EXPECT_LE(fromRecords, LOG_LINE_BUDGET) << "frame " << frames;
        EXPECT_LE(summaries, 1) << "frame " << frames;
        seen = lines.size();
        if (Probes().processed.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(Probes().processed.size(), 1u);
    EXPECT_TRUE(g_objNetwork.IsConnected());
    // Far more lines were asked for than written, and the log kept the first.
    EXPECT_GT(dropped, kHostile / 2);
    EXPECT_LE(static_cast<int>(seen), frames * (LOG_LINE_BUDGET + 1));
    const auto lines = testsupport::DebugLogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("Net msg 9004 of 4 bytes dropped: its fixed part needs 12 -- ", 0), 0u)
        << lines[0];
}

} // namespace
