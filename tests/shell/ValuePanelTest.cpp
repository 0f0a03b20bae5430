// The hero's counters panel over the test peer: message 1205 fills the nine
// counters, and the panel shows the last values, now and when opened.
#include "CommandRowFixtures.h"

#include "handling/MessageHandlers.h"
#include "ui/main/DlgValuePanel.h"

#include <gtest/gtest.h>

namespace {

using namespace testshell;

TEST_F(FeatureTableRows, TheCountersPanelShowsTheServersNineValues) {
    RegisterMessageHandlers();
    CDlgValuePanel& panel = Gi().m_CDlgValuePanel;
    panel.ShowDialog(0);
    // Counter k is the 16-bit value at 8 + 2k: 1, 2, ... and 65535 last.
    peer::Bytes payload{0, 0, 0, 0};
    for (int k = 0; k < CDlgValuePanel::kCounters; ++k) {
        const std::uint16_t v = k == 8 ? 65535 : static_cast<std::uint16_t>(k + 1);
        payload.push_back(static_cast<std::uint8_t>(v & 0xff));
        payload.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    ASSERT_TRUE(m_peer.SendRecord(1205, payload));
    EXPECT_TRUE(testsupport::WaitUntil([&] {
        g_objNetwork.ProcessNetMsg();
        plat::window::PumpMessages();
        return panel.Value(8).GetWindowText() == "65535";
    }));
    EXPECT_EQ(panel.Value(0).GetWindowText(), "1");
    EXPECT_EQ(panel.Value(7).GetWindowText(), "8");
    // Opened later, it shows the values it has without asking again.
    g_objHero.GetTitleBuffer()[3] = 40000;
    panel.ShowDialog(5);
    EXPECT_EQ(panel.Value(3).GetWindowText(), "40000");
    EXPECT_TRUE(Sent().empty());
    panel.ShowDialog(0);
    std::fill_n(g_objHero.GetTitleBuffer(), CDlgValuePanel::kCounters, std::uint16_t{0});
}

} // namespace
