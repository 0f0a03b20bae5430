// The main in-game interface: the registration of its windows, the
// NPC-window operations and what the game entry asks of it.
#include "UiFixture.h"

#include "ui/main/DlgGameInterface.h"

#include <algorithm>
#include <memory>
#include <set>

namespace {

using uitest::UiTest;

class GameInterface : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        m_pIface = std::make_unique<CDlgGameInterface>();
        ASSERT_TRUE(m_pIface->Create());
    }
    void TearDown() override {
        m_pIface.reset();
        UiTest::TearDown();
    }
    bool Shown(unsigned id) { return m_pIface->GetWindow(id)->IsWindowVisible(); }
    void SetShown(unsigned id, bool b) { m_pIface->GetWindow(id)->ShowDialog(b ? 5 : 0); }
    // The windows shown among those the NPC operations touch.
    std::set<unsigned> ShownNpcWindows() {
        std::set<unsigned> out;
        for (unsigned id : {137u, 152u, 161u, 212u, 229u, 233u, 234u, 242u, 278u, 288u, 334u, 335u,
                            346u, 347u, 512u})
            if (Shown(id))
                out.insert(id);
        return out;
    }

    std::unique_ptr<CDlgGameInterface> m_pIface;
};

TEST_F(GameInterface, WindowsAreRegisteredInTheirOrderWithTheirFlags) {
    const auto& regs = m_pIface->GetRegistrations();
    ASSERT_GE(regs.size(), 230u);
    // The seven first ones with flag 1, in order.
    const unsigned first[] = {331, 312, 455, 503, 293, 502, 543};
    for (std::size_t i = 0; i < std::size(first); ++i) {
        EXPECT_EQ(regs[i].nDialogId, first[i]) << i;
        EXPECT_EQ(regs[i].nFlag, 1) << i;
    }
    // Then flag 0 from the card book on, the last of the long list the
    // marriage confirmation, then the mini-map and the four stage maps.
    EXPECT_EQ(regs[7].nDialogId, 391u);
    EXPECT_EQ(regs[7].nFlag, 0);
    auto at = [&](unsigned id) {
        return std::find_if(regs.begin(), regs.end(),
                            [&](const auto& r) { return r.nDialogId == id; }) -
               regs.begin();
    };
    EXPECT_EQ(at(348), at(554) + 1);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(regs[at(348) + i].nDialogId, 481u);
    // The Phantling host with flag 1 and its seven children attached.
    const auto host = at(363);
    EXPECT_EQ(regs[host].nFlag, 1);
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(regs[host + i].nParentId, 363u);
    // The framework dialogs last; windows the interface does not register.
    EXPECT_EQ(regs[regs.size() - 2].nDialogId, 482u);
    EXPECT_EQ(regs.back().nDialogId, 483u);
    for (unsigned id : {231u, 376u, 509u, 404u, 413u})
        EXPECT_EQ(at(id), static_cast<long>(regs.size())) << id;
    // The auction window with its three pages, so that they draw.
    const auto auction = at(415);
    ASSERT_LT(auction, static_cast<long>(regs.size()));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(regs[auction + i].nParentId, 415u);
    // The GUI manager holds them in the same order.
    const auto& dialogs = YvGuiMgrQuery()->GetDialogs();
    const auto it = std::find(dialogs.begin(), dialogs.end(), m_pIface->GetWindow(331));
    ASSERT_NE(it, dialogs.end());
    EXPECT_EQ((*(it + 1))->GetDialogID(), 312u);

    EXPECT_TRUE(Shown(348));
    EXPECT_TRUE(Shown(145));
    EXPECT_FALSE(m_pIface->GetCtrl(TOOLBAR_ATTACK)->IsWindowVisible());
    // Owners come from the one table.
    EXPECT_EQ(MainWindowOwner(317), 289u);
    EXPECT_EQ(MainWindowOwner(362), 361u);
    EXPECT_EQ(MainWindowOwner(152), DLG_GAME_INTERFACE);
}

TEST_F(GameInterface, ShopsToggleWithTheBagAndTheEmoneyShopHasItsOwnId) {
    EXPECT_EQ(m_pIface->OpenShop(1, 10), 1);
    EXPECT_EQ(ShownNpcWindows(), (std::set<unsigned>{288, 512}));
    EXPECT_EQ(m_pIface->GetNpcDlgMode(), NPCDLG_EMONEY_SHOP);
    // A second call closes it with the bag, whatever its arguments.
    m_pIface->OpenShop(1, 4);
    EXPECT_TRUE(ShownNpcWindows().empty());
    // Kind 3 never opens anything.
    EXPECT_EQ(m_pIface->OpenShop(SHOP_KIND_CLOSE, 4), 0);
    EXPECT_TRUE(ShownNpcWindows().empty());
    m_pIface->OpenShop(1, 4);
    EXPECT_EQ(ShownNpcWindows(), (std::set<unsigned>{152, 288}));
    EXPECT_EQ(m_pIface->GetNpcDlgMode(), NPCDLG_SHOP);
}

TEST_F(GameInterface, AShownTradeWindowBlocksTheShopDepotAndSixChoice) {
    SetShown(137, true);
    m_pIface->OpenShop(1, 10);
    m_pIface->OpenDepot(3, 914);
    m_pIface->OpenSixChoice();
    // A refusal answers with the visible flag that refused it.
    EXPECT_EQ(m_pIface->OpenBooth(1), 1);
    EXPECT_EQ(m_pIface->OpenLongBooth(1), 1);
    EXPECT_EQ(ShownNpcWindows(), std::set<unsigned>{137});
    // These still open.
    m_pIface->OpenGemInlay();
    EXPECT_TRUE(Shown(229));
    m_pIface->OpenBooth(0);
    EXPECT_TRUE(Shown(234));
    m_pIface->OpenModelTurn();
    EXPECT_TRUE(Shown(242));
}

TEST_F(GameInterface, ClosingByModeHidesTheModesWindowsOnly) {
    // Mode 17 hides the long-term booth, then the booth, whichever was open.
    SetShown(334, true);
    SetShown(233, true);
    m_pIface->SetNpcDlgMode(NPCDLG_BOOTH);
    m_pIface->CloseNpcWindow();
    EXPECT_FALSE(Shown(334));
    EXPECT_FALSE(Shown(233));
    EXPECT_EQ(m_pIface->GetNpcDlgMode(), NPCDLG_NONE);
    // In mode 7 the trade window stays.
    SetShown(137, true);
    m_pIface->SetNpcDlgMode(NPCDLG_TRADE);
    m_pIface->CloseNpcWindow();
    EXPECT_TRUE(Shown(137));
    // After the warehouse, the gem inlay resets the mode without hiding it.
    SetShown(137, false);
    m_pIface->OpenDepot(3, 1);
    m_pIface->OpenGemInlay();
    EXPECT_TRUE(Shown(161));
    EXPECT_EQ(m_pIface->GetNpcDlgMode(), NPCDLG_GEM_INLAY);
    // The refining window counts as not shown.
    SetShown(278, true);
    m_pIface->SetNpcDlgMode(NPCDLG_REFINE);
    EXPECT_EQ(m_pIface->IsNpcWindowShown(), 0);
    m_pIface->SetNpcDlgMode(NPCDLG_DEPOT);
    EXPECT_EQ(m_pIface->IsNpcWindowShown(), 1);
}

TEST_F(GameInterface, StageMiniMapsSitSideBySideAndToolbarButtonsComeBack) {
    for (int i = 0; i < 4; ++i)
        m_pIface->GetStageMiniMap(i).ShowDialog(5);
    m_pIface->PlaceStageMiniMaps();
    const int lefts[] = {10, 230, 450, 670};
    for (int i = 0; i < 4; ++i) {
        RECT rc{};
        m_pIface->GetStageMiniMap(i).GetWindowRect(rc);
        EXPECT_EQ(rc.left, lefts[i]);
        EXPECT_EQ(rc.top, 70);
        EXPECT_EQ(rc.right - rc.left, 210);
        EXPECT_EQ(rc.bottom - rc.top, 80);
        EXPECT_FALSE(m_pIface->GetStageMiniMap(i).IsWindowVisible());
    }
    const unsigned ids[] = {1007, 1010, 1011, 1024, 1026, 1504, 1506, 1507};
    for (unsigned id : ids)
        m_pIface->GetCtrl(id)->EnableWindow(false);
    m_pIface->EnableToolbarButtons(ids, static_cast<int>(std::size(ids)));
    for (unsigned id : ids)
        EXPECT_TRUE(m_pIface->GetCtrl(id)->IsWindowEnabled()) << id;
}

} // namespace
