// The shell's answers to the shared windows: the status icon bar's commands
// run on the hero's flower record, and the message box, tips and grids read
// the hero's own lists.
#include "feature/FriendList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "role/Hero.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "support/TestSupport.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/GridLink.h"
#include "ui/base/ItemTipBuilder.h"
#include "ui/base/MyYvGrid.h"
#include "ui/main/DlgStatusIconBar.h"
#include "world/TextQueue.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class GameHost : public ::testing::Test {
protected:
    GameHost() { InstallGameHooks(); }
    ~GameHost() override {
        dlg.reset();
        g_objHero.Reset();
        g_objHero.SetFlowerEffect(nullptr); // which the reset keeps
        YvGuiMgrQuery()->Reset();
        // A frame without a link goes back to the login screen with the
        // lost link's text queued, which the next login would read; neither
        // may reach the next test.
        g_objNetwork.Destroy();
        g_objLoginTextQueue.Clear();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        RemoveGameHooks();
    }
    void SetUp() override {
        g_objHero.Reset();
        dlg = std::make_unique<COrlentDlg>();
        ASSERT_TRUE(dlg->Create(nullptr));
        dlg->EnterGame();
    }

    testsupport::TempCwd cwd;
    testsupport::ManualClock clock{200000};
    std::unique_ptr<COrlentDlg> dlg;
};

TEST_F(GameHost, FlowerArrivalPlaysOnTheHerosFlowerRecord) {
    g_objHero.SetSex(2);
    // Without a girl flower icon in the bar the command does nothing.
    g_objHero.SetFlowerCounts("0 0 0 0 3 1 0 0");
    g_objHero.SetLastFlower(999, 1);
    dlg->DispatchCommand(UICMD_FLOWER_RANK_STATE, 0);
    EXPECT_EQ(g_objHero.GetFlowerEffect(), nullptr);
    dlg->DispatchCommand(UICMD_STATUS_ICON_UPDATE, 0);
    ASSERT_TRUE(dlg->StatusIconBar().HasIcon(2));
    dlg->DispatchCommand(UICMD_FLOWER_RANK_STATE, 0);
    ASSERT_NE(g_objHero.GetFlowerEffect(), nullptr);
    EXPECT_STREQ(g_objHero.GetFlowerEffect(), "flower-white");
}

TEST_F(GameHost, IconCommandsFillTheBar) {
    g_objHero.SetSyndicateRank(1000);
    dlg->DispatchCommand(UICMD_STATUS_ICON_ADD, 42);
    dlg->DispatchCommand(UICMD_COACH_ICON_FAC_CHANCE, 0);
    dlg->DispatchCommand(UICMD_STATUS_ICONS_REFRESH, 0);
    CDlgStatusIconBar& bar = dlg->StatusIconBar();
    EXPECT_TRUE(bar.HasIcon(3));
    EXPECT_TRUE(bar.HasIcon(7));
    EXPECT_TRUE(bar.HasIcon(4));
    // The frame's update drops what the hero's state no longer holds: no
    // timed item 42, no blessing, no coach value.
    dlg->RunGameFrame();
    EXPECT_FALSE(bar.HasIcon(3));
    EXPECT_FALSE(bar.HasIcon(4));
    EXPECT_FALSE(bar.HasIcon(7));
    EXPECT_TRUE(bar.HasIcon(5));
}

TEST_F(GameHost, BoxTipsAndGridsReadTheHerosLists) {
    auto pet = std::make_unique<CPhantling>();
    pet->m_id = 77;
    pet->m_nLevel = 31;
    pet->SetName("Pip");
    g_objHero.AddPhantling(std::move(pet));
    g_objHero.GetFriendList().AddFriend(1000555, "Ann");
    auto item = std::make_shared<CItem>(9001, 410301);
    item->m_dwAddition = 30000;
    g_objHero.AddBagItem(item);

    IMsgBoxHost* box = MsgBoxHost();
    const SMsgBoxPhantling found = box->GetPhantling(77);
    EXPECT_TRUE(found.bFound);
    EXPECT_EQ(found.strName, "Pip");
    EXPECT_EQ(found.nLevel, 31);
    EXPECT_FALSE(box->GetPhantling(78).bFound);
    EXPECT_TRUE(box->IsFriend(1000555));
    EXPECT_FALSE(box->IsFriend(1000556));
    EXPECT_EQ(box->GetBagItemType(9001), 410301u);
    EXPECT_EQ(box->GetBagItemType(9002), 0u);

    ASSERT_NE(GridLink(), nullptr);
    SGridItemView view;
    ASSERT_TRUE(GridLink()->GetCellItem(GRIDKIND_HERO_BAG, 0, 0, view));
    EXPECT_EQ(view.dwAddition, 30000u);
    EXPECT_FALSE(GridLink()->GetCellItem(GRIDKIND_HERO_BAG, 1, 1, view));

    ASSERT_NE(TipHost(), nullptr);
    EXPECT_TRUE(TipHost()->IsDialogShown(312));
    EXPECT_FALSE(TipHost()->IsDialogShown(288));
}

} // namespace
