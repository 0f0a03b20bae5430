// The reward stage: its start and end rows, the members' mini maps, the
// protagonist under the player's keys and mouse, and the pickups it reports
// to the test peer.
#include "CommandRowFixtures.h"

#include "role/PlayerWorld.h"
#include "ui/chat/DlgChatInput.h"
#include "window/KeyFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

namespace {

using namespace testshell;

constexpr int kRewardStageLook = 1001;

class RewardStageRun : public FeatureAnswerRows {
protected:
    RewardStageRun() {
        std::filesystem::create_directories(m_cwd.Path() / "map/map");
        std::filesystem::copy_file(testsupport::RepoDir() / "data/demo/run/map/map/2250.DMap",
                                   m_cwd.Path() / "map/map/2250.DMap");
        g_objHero.SetLook(kRewardStageLook);
        plat::window::ResetVirtualKeys();
    }
    ~RewardStageRun() override {
        plat::window::ResetVirtualKeys();
        g_objHero.DeleteTeamMembers();
        CAwardStage::GetInstance().End();
    }

    CDlgStageMiniMap& MiniMap(int i) {
        return Gi().m_CDlgStageMiniMap[static_cast<std::size_t>(i)];
    }
    static void Team(std::initializer_list<OBJID> ids) {
        g_objHero.DeleteTeamMembers();
        for (OBJID id : ids)
            ASSERT_NE(g_objHero.AddTeamMember(id), nullptr);
    }
    static std::pair<int, int> Cell(const CRole& role) {
        POINT cell{0, 0};
        const_cast<CRole&>(role).GetCellPos(&cell);
        return {cell.x, cell.y};
    }
    // The protagonist standing on the cell, its last action over and no
    // order waiting.
    static void Place(CProtagonist& role, int x, int y) {
        role.SetPos(x, y);
        role.m_Info.posMoveFrom = role.m_Info.posWorld;
        role.m_Info.posMoveTo = role.m_Info.posWorld;
        role.m_Info.nAction = 100;
        role.m_Info.nFrame = 0;
        role.m_Info.nFrameAmount = 0;
        role.ResetCommand();
        role.ClearCommandQueue();
    }
    // The protagonist in the middle of a jump that began a moment ago.
    static void InTheAir(CProtagonist& role) {
        role.m_Info.nAction = 131;
        role.m_Info.nFrame = 0;
        role.m_Info.nFrameAmount = 10;
        role.m_Info.dwFrameInterval = 100;
        role.m_Info.dwActionBegin = timeGetTime() - 1;
    }
    static std::pair<int, int> MemberAt(const CDlgStageMiniMap& map) {
        return {map.GetMemberX(), map.GetMemberY()};
    }
    // The pickup records the client sent: their cells.
    std::vector<std::pair<int, int>> PickupsSent() {
        std::vector<std::pair<int, int>> cells;
        for (const peer::Record& rec : Sent()) {
            if (rec.type != 2073)
                continue;
            EXPECT_EQ(rec.size, 28);
            EXPECT_EQ(rec.Get<std::uint8_t>(4), 5);
            EXPECT_EQ(rec.Get<std::uint32_t>(8), kAnswerRowsHero);
            cells.emplace_back(rec.Get<std::int32_t>(16), rec.Get<std::int32_t>(20));
        }
        return cells;
    }
    void Mouse(UINT msg, POINT pt) {
        m_pDlg->WindowProc(
            msg, 0, MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y)));
    }
    // A key as the message pump hands it out: held from now on, and offered
    // to the main dialog's key hook first. True when a game key took it.
    static bool Key(int vk, bool bDown) {
        return plat::window::FilterKeyMessage(bDown ? WM_KEYDOWN : WM_KEYUP,
                                              static_cast<WPARAM>(vk), 0);
    }
};

TEST_F(RewardStageRun, StartPutsTheHeroLookalikeOnTheStageWithTheGoldAndTheMembersMaps) {
    Team({1000901, kAnswerRowsHero, 1000902});
    Show(348, true);
    m_pDlg->DispatchCommand(1790, 0);

    const CAwardStage& stage = CAwardStage::GetInstance();
    ASSERT_TRUE(stage.IsRunning());
    ASSERT_TRUE(m_pDlg->IsRewardStageActive());
    EXPECT_EQ(stage.GetStageMap()->GetMapId(), 2250);
    const CProtagonist& role = *stage.GetProtagonist();
    EXPECT_EQ(role.GetID(), 10000u);
    EXPECT_EQ(role.GetRoleKind(), 11);
    EXPECT_EQ(role.m_Info.nLook, kRewardStageLook);
    EXPECT_EQ(Cell(role), std::make_pair(22, 98));
    const POINT screen = stage.GetProtagonistScreenPos();
    EXPECT_EQ(std::make_pair(screen.x, screen.y), std::make_pair(512, 527));
    ASSERT_EQ(stage.GetGold().size(), 14u);
    EXPECT_EQ(std::make_tuple(stage.GetGold()[0].nKind, stage.GetGold()[0].x, stage.GetGold()[0].y),
              std::make_tuple(0, 24, 94));
    EXPECT_EQ(std::make_tuple(stage.GetGold()[1].nKind, stage.GetGold()[1].x, stage.GetGold()[1].y),
              std::make_tuple(1, 28, 90));
    EXPECT_EQ(
        std::make_tuple(stage.GetGold()[13].nKind, stage.GetGold()[13].x, stage.GetGold()[13].y),
        std::make_tuple(1, 90, 29));
    EXPECT_FALSE(Win(348).IsWindowVisible());

    const OBJID members[2] = {1000901, 1000902};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(MiniMap(i).IsWindowVisible());
        EXPECT_EQ(MiniMap(i).GetMember(), members[i]);
        EXPECT_EQ(MiniMap(i).GetMarks().size(), 14u);
        EXPECT_EQ(MemberAt(MiniMap(i)), std::make_pair(22, 98));
    }
    EXPECT_FALSE(MiniMap(2).IsWindowVisible());

    // The frame draws the stage, not the world, and a shown mini map draws
    // the member's flag and the gold.
    for (const char* mark : {"PlayerFlag", "TeamMember", "TeamLeader"})
        GameDataSetQuery()->SetAni("ani/MiniMap.ani", mark, {CMySize{8, 8}});
    const plat::ScopedRecording recording{true};
    m_pDlg->RunGameFrame();
    bool bFlag = false;
    bool bGold = false;
    for (const auto& call : plat::gfx::Journal()) {
        bFlag = bFlag || call.text.find("PlayerFlag") != std::string::npos;
        bGold = bGold || call.text.find("TeamMember") != std::string::npos;
    }
    EXPECT_TRUE(bFlag);
    EXPECT_TRUE(bGold);

    m_pDlg->DispatchCommand(1791, 0);
    EXPECT_FALSE(stage.IsRunning());
    EXPECT_TRUE(stage.GetGold().empty());
    EXPECT_TRUE(Win(348).IsWindowVisible());
    EXPECT_FALSE(MiniMap(0).IsWindowVisible());
    EXPECT_FALSE(MiniMap(1).IsWindowVisible());
}

TEST_F(RewardStageRun, EachOtherMemberUpToFourGetsAMiniMap) {
    const struct {
        std::vector<OBJID> team;
        int nShown;
    } cases[] = {
        {{kAnswerRowsHero}, 0},
        {{}, 0},
        {{kAnswerRowsHero, 1000901, 1000902, 1000903, 1000904}, 4},
        {{1000901, 1000902, kAnswerRowsHero, 1000903, 1000904}, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.team.size());
        g_objHero.DeleteTeamMembers();
        for (OBJID id : c.team)
            ASSERT_NE(g_objHero.AddTeamMember(id), nullptr);
        m_pDlg->DispatchCommand(1790, 0);
        int nShown = 0;
        for (int i = 0; i < 4; ++i)
            nShown += MiniMap(i).IsWindowVisible() ? 1 : 0;
        EXPECT_EQ(nShown, c.nShown);
        m_pDlg->DispatchCommand(1791, 0);
    }
}

TEST_F(RewardStageRun, MembersStepStandAndTakeGoldOnTheirMapsUntilTheyLeave) {
    Team({1000901, kAnswerRowsHero, 1000902});
    m_pDlg->DispatchCommand(1790, 0);
    // Steps by direction, places and taken gold packed in two words; a
    // direction outside 0-7 moves nothing.
    const struct {
        std::uint32_t nCmd;
        int nArg;
        std::pair<int, int> at;
    } cases[] = {
        {1792, 0, {22, 99}}, {1792, 3, {21, 98}},  {1792, 6, {22, 98}},
        {1792, 8, {22, 98}}, {1792, -1, {22, 98}}, {1796, (60 << 16) | 40, {40, 60}},
        {1792, 7, {41, 61}},
    };
    for (const auto& c : cases) {
        m_pDlg->DispatchCommand(c.nCmd, c.nArg);
        EXPECT_EQ(MemberAt(MiniMap(0)), c.at) << c.nCmd << " " << c.nArg;
    }
    m_pDlg->DispatchCommand(1793, 5);
    EXPECT_EQ(MemberAt(MiniMap(1)), std::make_pair(23, 97));
    m_pDlg->DispatchCommand(1801, (90 << 16) | 1); // no gold there
    m_pDlg->DispatchCommand(1801, (29 << 16) | 90);
    EXPECT_EQ(MiniMap(1).GetMarks().size(), 13u);
    EXPECT_EQ(MiniMap(0).GetMarks().size(), 14u);

    // The first member left: its map hides at the team check, the other's
    // stays.
    Team({kAnswerRowsHero, 1000902});
    m_pDlg->DispatchCommand(1804, 0);
    EXPECT_FALSE(MiniMap(0).IsWindowVisible());
    EXPECT_TRUE(MiniMap(1).IsWindowVisible());
}

TEST_F(RewardStageRun, AStageWithoutItsMapLeavesTheWorldAsItWas) {
    std::filesystem::remove(m_cwd.Path() / "map/map/2250.DMap");
    Team({kAnswerRowsHero, 1000901});
    Show(348, true);
    m_pDlg->DispatchCommand(1790, 0);
    EXPECT_FALSE(CAwardStage::GetInstance().IsRunning());
    EXPECT_FALSE(m_pDlg->IsRewardStageActive());
    EXPECT_TRUE(Win(348).IsWindowVisible());
    EXPECT_FALSE(MiniMap(0).IsWindowVisible());
    const std::vector<std::string> log = testsupport::DebugLogLines();
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& line) {
                                return line.find("reward stage not started: map 2250 could not "
                                                 "be entered") != std::string::npos;
                            }),
              1);
}

// The mouse steers by pressing keys for the next step; a press the run ended
// before is no key of the next run.
TEST_F(RewardStageRun, ASteeringPressLeftAtTheEndIsNoKeyOfTheNextRun) {
    m_pDlg->DispatchCommand(1790, 0);
    CAwardStage& stage = CAwardStage::GetInstance();
    ASSERT_TRUE(stage.IsRunning());
    const POINT self = stage.GetProtagonistScreenPos();
    stage.SteerByMouse(POINT{self.x - 300, self.y}, false);
    stage.End();
    m_pDlg->DispatchCommand(1790, 0);
    ASSERT_TRUE(stage.IsRunning());
    CProtagonist& role = *stage.GetProtagonist();
    Place(role, 50, 50);
    stage.Process();
    EXPECT_EQ(role.GetCommand().iType, _COMMAND_STAND);
}

TEST_F(RewardStageRun, ArrowsRunTheProtagonistAlongTheMapsAxesAndPassTheHookBy) {
    m_pDlg->DispatchCommand(1790, 0);
    CAwardStage& stage = CAwardStage::GetInstance();
    CProtagonist& role = *stage.GetProtagonist();
    const struct {
        std::vector<int> keys;
        int dx; // the cell the step aims at, from the protagonist's
        int dy;
    } cases[] = {
        {{VK_UP}, -1, -1},          {{VK_DOWN}, 1, 1},         {{VK_LEFT}, -1, 1},
        {{VK_RIGHT}, 1, -1},        {{VK_UP, VK_LEFT}, -2, 0}, {{VK_DOWN, VK_RIGHT}, 2, 0},
        {{VK_UP, VK_RIGHT}, 0, -2}, {{VK_UP, VK_DOWN}, 0, 0},  {{}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dx << " " << c.dy);
        Place(role, 50, 50);
        for (int vk : c.keys)
            EXPECT_FALSE(Key(vk, true)); // no game key takes it
        stage.Process();
        const CCommand& cmd = role.GetCommand();
        if (c.dx == 0 && c.dy == 0) {
            EXPECT_EQ(cmd.iType, _COMMAND_STAND);
        } else {
            EXPECT_EQ(cmd.iType, _COMMAND_RUNSTEP);
            POINT target{50 + c.dx, 50 + c.dy};
            EXPECT_EQ(cmd.nDir, role.GetDirTo(&target));
        }
        for (int vk : c.keys)
            Key(vk, false);
    }

    // Into a rock: a stand, turned towards it.
    Place(role, 15, 62); // the rocks at (13..17, 59..61) lie up
    Key(VK_UP, true);
    stage.Process();
    EXPECT_EQ(role.GetCommand().iType, _COMMAND_STAND);
    POINT rock{14, 61};
    EXPECT_EQ(role.GetDir(), role.GetDirTo(&rock));
    Key(VK_UP, false);
}

TEST_F(RewardStageRun, SpaceJumpsOncePerPressAndOnlyFiveAirJumpsEver) {
    // A stage of its own: the air jumps are counted over the protagonist's
    // whole life.
    CAwardStage stage;
    ASSERT_TRUE(stage.Start(2250, 40, 40));
    CProtagonist& role = *stage.GetProtagonist();
    Place(role, 40, 40);
    Key(0x20, true);
    stage.Process();
    EXPECT_EQ(role.GetCommand().iType, _COMMAND_JUMP);
    EXPECT_EQ(role.GetCommand().nAction, -1);
    EXPECT_EQ(Cell(role), std::make_pair(40, 40));
    EXPECT_FALSE(role.CanJump());
    // Held: no second act, even in the air.
    InTheAir(role);
    stage.Process();
    EXPECT_EQ(role.GetAirJumps(), 0);

    for (int nRun = 0; nRun < 2; ++nRun) {
        ASSERT_TRUE(stage.Start(2250, 40, 40));
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            Key(0x20, false);
            InTheAir(role);
            stage.Process();
            InTheAir(role);
            Key(0x20, true);
            stage.Process();
            const int nJump = nRun * 4 + i + 1;
            EXPECT_EQ(role.GetAirJumps(), std::min(AWARD_STAGE_AIR_JUMPS, nJump));
            // A jump begins now; the sixth and later leave the one in the air.
            EXPECT_EQ(role.m_Info.dwActionBegin,
                      nJump > AWARD_STAGE_AIR_JUMPS ? timeGetTime() - 1 : timeGetTime());
        }
    }
    Key(0x20, false);
}

TEST_F(RewardStageRun, PickupsWithinOneCellAreTakenOneAFrameAndReported) {
    CAwardStage stage;
    ASSERT_TRUE(stage.Start(2250, 40, 40));
    CProtagonist& role = *stage.GetProtagonist();
    stage.AddGold(41, 41, 0);
    stage.AddGold(39, 40, 1);
    stage.AddGold(42, 40, 0);
    stage.AddGold(41, 41, 1); // the cell has gold already
    stage.AddGold(45, 45, 2); // no such kind
    ASSERT_EQ(stage.GetGold().size(), 3u);
    Sent();

    // Not while jumping.
    Place(role, 40, 40);
    InTheAir(role);
    stage.Process();
    EXPECT_EQ(stage.GetGold().size(), 3u);
    // On the ground: the two in reach one a frame in list order; two cells
    // away stays.
    Place(role, 40, 40);
    stage.Process();
    stage.Process();
    stage.Process();
    ASSERT_EQ(stage.GetGold().size(), 1u);
    EXPECT_EQ(stage.GetGold()[0].x, 42);
    EXPECT_EQ(PickupsSent(), (std::vector<std::pair<int, int>>{{41, 41}, {39, 40}}));

    // Idle, the stage takes no gold.
    stage.End();
    stage.AddGold(40, 40, 0);
    EXPECT_TRUE(stage.GetGold().empty());
}

TEST_F(RewardStageRun, AHeldButtonSteersTowardsTheCursorAndTheRightOneJumps) {
    m_pDlg->DispatchCommand(1790, 0);
    CAwardStage& stage = CAwardStage::GetInstance();
    CProtagonist& role = *stage.GetProtagonist();
    const struct {
        int cx; // the cursor from the protagonist's screen point
        int cy;
        int dx; // the cell the step aims at
        int dy;
    } cases[] = {
        {10, -4, 0, -2},  // right and up
        {10, -2, 1, -1},  // right only
        {3, -10, -1, -1}, // up only
        {-10, 0, -1, 1},  // left only
        {-4, 4, 0, 2},    // left and down
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.cx << " " << c.cy);
        Place(role, 50, 50);
        stage.Process(); // the view follows the protagonist
        const POINT at{512 + c.cx, 527 + c.cy};
        Mouse(WM_MOUSEMOVE, at);
        Mouse(WM_LBUTTONDOWN, at);
        Place(role, 50, 50);
        m_pDlg->RunGameFrame();
        const CCommand& cmd = role.GetCommand();
        EXPECT_EQ(cmd.iType, _COMMAND_RUNSTEP);
        POINT target{50 + c.dx, 50 + c.dy};
        EXPECT_EQ(cmd.nDir, role.GetDirTo(&target));
        Mouse(WM_LBUTTONUP, at);
    }
    // Released, the protagonist stands.
    m_pDlg->RunGameFrame();
    EXPECT_EQ(role.GetCommand().iType, _COMMAND_STAND);

    // The right button steers and jumps.
    Place(role, 50, 50);
    stage.Process();
    const POINT self = stage.GetProtagonistScreenPos();
    Mouse(WM_MOUSEMOVE, POINT{self.x + 10, self.y});
    Mouse(WM_RBUTTONDOWN, POINT{self.x + 10, self.y});
    Place(role, 50, 50);
    EXPECT_TRUE(m_pDlg->IsRightHeld());
    m_pDlg->RunGameFrame();
    EXPECT_EQ(role.GetCommand().iType, _COMMAND_JUMP);
    Mouse(WM_RBUTTONUP, POINT{self.x + 10, self.y});
    EXPECT_FALSE(m_pDlg->IsRightHeld());
}

TEST_F(RewardStageRun, TheWorldKeysStandAsideWhileTheStageRuns) {
    // Print Screen is a key of every game state, the stage's too; the world
    // keys (F10: every name shown) pass on to the stage.
    m_pDlg->DispatchCommand(1790, 0);
    ASSERT_TRUE(m_pDlg->IsRewardStageActive());
    EXPECT_TRUE(Key(VK_SNAPSHOT, true));
    Key(VK_SNAPSHOT, false);
    const bool bNames = g_bShowAllNames;
    EXPECT_FALSE(Key(VK_F1 + 9, true));
    EXPECT_EQ(g_bShowAllNames, bNames);
    m_pDlg->DispatchCommand(1791, 0);
    m_clock.Advance(1000); // past the key's repeat guard
    EXPECT_TRUE(Key(VK_SNAPSHOT, true));
    Key(VK_SNAPSHOT, false);
    m_clock.Advance(1000);
    EXPECT_TRUE(Key(VK_F1 + 9, true));
    EXPECT_NE(g_bShowAllNames, bNames);
    g_bShowAllNames = bNames;
}

// The arrows the stage reads are no chat history steps: the chat input
// neither has nor takes the keys while the stage runs, unless clicked. Keys
// as the pump hands them to the windows after the hook.
TEST_F(RewardStageRun, ArrowsOnTheStageLeaveTheChatLineAsItIs) {
    CDlgChatInput& chat = m_pDlg->m_dlgGameInterface.m_CDlgChatInput;
    chat.ShowDialog(5);
    chat.AddHistory("an old line");
    const HWND hWnd = m_pDlg->GetSafeHwnd();
    const auto press = [&](int vk) {
        m_clock.Advance(300);
        PostMessageA(hWnd, WM_KEYDOWN, static_cast<WPARAM>(vk), 0);
        PostMessageA(hWnd, WM_KEYUP, static_cast<WPARAM>(vk), 0);
        while (plat::window::PumpMessages() > 0) {
        }
    };
    // In the world the arrow steps the history.
    press(VK_DOWN);
    ASSERT_EQ(chat.GetLineText(), "an old line");
    chat.SetLineText("");
    m_pDlg->DispatchCommand(1790, 0);
    ASSERT_TRUE(m_pDlg->IsRewardStageActive());
    for (int vk : {VK_DOWN, VK_UP, VK_DOWN})
        press(vk);
    EXPECT_EQ(chat.GetLineText(), "");
    EXPECT_FALSE(m_pDlg->IsChatEditFocused());
    m_pDlg->DispatchCommand(1791, 0);
}

// An NPC under the pointer when the stage starts leaves no talk cursor over
// the stage's field: the world's roles are not there.
TEST_F(RewardStageRun, NoCursorOfTheWorldStaysOverTheStage) {
    HoverRole(303, 3);
    m_pDlg->SetCursorOverView(true);
    m_pDlg->UpdateCursorTargets();
    ASSERT_TRUE(m_pDlg->GetHoverFlags().bNpc);
    ASSERT_TRUE(m_pDlg->m_cursorOver.bTalk);
    m_pDlg->DispatchCommand(1790, 0);
    ASSERT_TRUE(m_pDlg->IsRewardStageActive());
    m_pDlg->RunGameFrame();
    EXPECT_FALSE(m_pDlg->GetHoverFlags().bNpc);
    EXPECT_FALSE(m_pDlg->m_cursorOver.bTalk);
    m_pDlg->DispatchCommand(1791, 0);
    m_pDlg->UpdateCursorTargets();
    EXPECT_TRUE(m_pDlg->m_cursorOver.bTalk) << "back in the world, the NPC is there again";
    g_objPlayerSet.DelAllPlayer(FALSE);
}

TEST_F(RewardStageRun, LoggingOutEndsTheStage) {
    m_pDlg->DispatchCommand(1790, 0);
    ASSERT_TRUE(CAwardStage::GetInstance().IsRunning());
    m_pDlg->DispatchCommand(65, 3);
    EXPECT_FALSE(CAwardStage::GetInstance().IsRunning());
}

} // namespace
