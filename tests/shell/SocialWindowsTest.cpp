// The social windows in game that answer other players: the marriage
// question, driven by clicks, with its answer reaching the test peer.
#include "InGameDlgFixture.h"

#include "dataset/GameDataSet.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/social/DlgMarryConfirm.h"
#include "window/Window.h"

#include <string>
#include <vector>

namespace {

constexpr OBJID kSocialHero = 1000554;
constexpr OBJID kSuitor = 1000555;

class SocialWindows : public testshell::InGameDlg {
protected:
    SocialWindows() : InGameDlg(kSocialHero, 120000, true) {
        EXPECT_TRUE(g_objNetwork.Open(peer::GamePeer::kAddress, m_peer.Port()));
        EXPECT_TRUE(m_peer.Accept());
        GameDataSetQuery()->SetStr(10365, "asks for your hand");
        GameDataSetQuery()->SetStr(10001, "- yes?");
    }
    ~SocialWindows() override { g_objNetwork.Destroy(); }

    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    std::vector<peer::Record> Sent() {
        g_objNetwork.ProcessNetMsg();
        return m_peer.ReadSentRecords();
    }
    static void ClickOn(const CYvDialog& dlg, unsigned id) {
        RECT rc{};
        dlg.GetCtrl(id)->GetWindowRect(rc);
        const LPARAM at = MAKELPARAM(static_cast<std::uint16_t>((rc.left + rc.right) / 2),
                                     static_cast<std::uint16_t>((rc.top + rc.bottom) / 2));
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
    }

    peer::GamePeer m_peer;
};

TEST_F(SocialWindows, AProposalIsAskedAndItsAcceptanceGoesOut) {
    CDlgMarryConfirm& ask = Gi().m_CDlgMarryConfirm;
    EXPECT_EQ(ask.Ask(nullptr, kSuitor), 0);
    EXPECT_FALSE(ask.IsWindowVisible());
    // A second proposal replaces the first; an empty name leaves a blank.
    EXPECT_EQ(ask.Ask("", 77), 1);
    HoverRole(kSuitor, 1)->SetName("Groom");
    m_pDlg->DispatchCommand(UICMD_MARRY_ASK, static_cast<int>(kSuitor));
    EXPECT_EQ(ask.GetQuestion(), "Groom asks for your hand - yes?");
    EXPECT_EQ(ask.GetPlayerId(), kSuitor);

    const auto posted = testshell::CatchPosted([&] { ClickOn(ask, MARRYCONFIRM_IDC_OK); });
    EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{55, static_cast<int>(kSuitor)}}));
    EXPECT_FALSE(ask.IsWindowVisible());
    EXPECT_EQ(ask.GetPlayerId(), 0u);
    EXPECT_EQ(ask.GetName(), "");
    Sent();
    m_pDlg->DispatchCommand(UICMD_COURT_MARRY, static_cast<int>(kSuitor));
    const std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].type, 1022);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(20), 9); // INTERACT_MARRY
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), kSuitor);

    // Cancel lets it pass without a word to the server.
    ask.Ask("Groom", kSuitor);
    ClickOn(ask, MARRYCONFIRM_IDC_CANCEL);
    EXPECT_FALSE(ask.IsWindowVisible());
    EXPECT_TRUE(Sent().empty());
}

} // namespace
