// The flower received window played as a person does: the gift's command
// opens it, its buttons are clicked through the GUI's dispatch and the
// answers checked where the loopback peer receives them.
#include "InGameDlgFixture.h"

#include "dataset/GameDataSet.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "ui/chat/DlgChatInput.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/social/DlgFlowerReceive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace flowerwindows {

constexpr OBJID kFlowerHero = 1000991;
constexpr std::uint16_t kTalkType = 1004;

class FlowerWindows : public testshell::InGameDlg {
protected:
    FlowerWindows() : InGameDlg(kFlowerHero, 800000, true) {
        EXPECT_TRUE(g_objNetwork.Open(peer::GamePeer::kAddress, m_peer.Port()));
        EXPECT_TRUE(m_peer.Accept());
        for (const auto& [id, text] : std::initializer_list<std::pair<std::uint32_t, const char*>>{
                 {200549, "%s gave you %d %s"},
                 {200500, "red roses"},
                 {200501, "white roses"},
                 {200816, "perfume lilies"},
                 {200817, "tulips"},
                 {200531, "Thank you!"},
                 {200532, "A kiss back!"}})
            GameDataSetQuery()->SetStr(id, text);
        g_objHero.SetName("Hero");
    }
    ~FlowerWindows() override {
        Receive().ShowDialog(0);
        g_objHero.SetLastFlower(0, 0);
        g_objNetwork.Destroy();
    }
    CDlgGameInterface& Gi() { return m_pDlg->m_dlgGameInterface; }
    CDlgFlowerReceive& Receive() { return Gi().m_CDlgFlowerReceive; }

    static void Pump() {
        while (plat::window::PumpMessages() > 0) {
        }
    }
    void Gift(const char* pszGiver, int nAmount, int nKind) {
        g_objHero.SetFlowerSender(pszGiver);
        g_objHero.SetLastFlower(nAmount, nKind);
        m_pDlg->DispatchCommand(UICMD_FLOWER_RECEIVED, 0);
        Pump();
    }
    void ClickOn(CYvDialog& dlg, unsigned nCtrlId) {
        dlg.BringWindowToTop();
        CYvCtrl* p = dlg.GetCtrl(nCtrlId);
        ASSERT_NE(p, nullptr) << nCtrlId;
        ASSERT_TRUE(p->IsWindowVisible()) << nCtrlId;
        RECT rc{};
        p->GetWindowRect(rc);
        const LPARAM at = MAKELPARAM(static_cast<std::uint16_t>((rc.left + rc.right) / 2),
                                     static_cast<std::uint16_t>((rc.top + rc.bottom) / 2));
        YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, at);
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, at);
        Pump();
    }
    // The talk lines the client sent, as their raw bytes.
    std::vector<std::string> TalkSent() {
        g_objNetwork.ProcessNetMsg();
        std::vector<std::string> out;
        for (const peer::Record& r : m_peer.ReadSentRecords())
            if (r.type == kTalkType)
                out.emplace_back(r.bytes.begin(), r.bytes.end());
        return out;
    }
    static bool Holds(const std::string& bytes, const std::string& text) {
        return bytes.find(text) != std::string::npos;
    }

    peer::GamePeer m_peer;
};

TEST_F(FlowerWindows, TheGiftLineAndBackgroundFollowKindAndAmount) {
    const struct {
        int nKind, nAmount;
        const char* line;
        const char* back;
    } cases[] = {
        {0, 999, "Ann gave you 999 red roses", "Flower_ReceiveBG"},
        {1, 999, "Ann gave you 999 white roses", "Flower_Receive999roseBG"},
        {1, 99, "Ann gave you 99 white roses", "Flower_Receive99roseBG"},
        {1, 98, "Ann gave you 98 white roses", "Flower_ReceiveBG"},
        {2, 99, "Ann gave you 99 perfume lilies", "Flower_Receive99lilyBG"},
        {3, 999, "Ann gave you 999 tulips", "Flower_Receive999tulipBG"},
        {7, 99, "Ann gave you 99 ", "Flower_ReceiveBG"},
    };
    for (const auto& c : cases) {
        Gift("Ann", c.nAmount, c.nKind);
        ASSERT_TRUE(Receive().IsWindowVisible());
        EXPECT_EQ(Receive().GetCtrl(CDlgFlowerReceive::IDC_LINE)->GetWindowText(), c.line);
        EXPECT_EQ(Receive().GetBackGroundAni(), c.back) << c.nKind << " " << c.nAmount;
    }
}

TEST_F(FlowerWindows, ThankAndKissTalkToTheGiverAndContactStartsAPrivateLine) {
    for (const auto& [nButton, text] : {std::pair{CDlgFlowerReceive::IDC_THANK, "Thank you!"},
                                        std::pair{CDlgFlowerReceive::IDC_KISS, "A kiss back!"}}) {
        Gift("Ann", 9, 0);
        TalkSent();
        ClickOn(Receive(), nButton);
        EXPECT_FALSE(Receive().IsWindowVisible());
        const auto sent = TalkSent();
        ASSERT_EQ(sent.size(), 1u) << text;
        EXPECT_TRUE(Holds(sent[0], "Ann") && Holds(sent[0], text)) << text;
    }
    Gift("Ann", 9, 0);
    ClickOn(Receive(), CDlgFlowerReceive::IDC_CONTACT);
    EXPECT_FALSE(Receive().IsWindowVisible());
    CDlgChatInput& input = Gi().m_CDlgChatInput;
    EXPECT_EQ(input.GetChannel(), static_cast<int>(CHATCODE_PRIVATE));
    EXPECT_EQ(input.GetTargetText(), "Ann");
}

} // namespace flowerwindows
