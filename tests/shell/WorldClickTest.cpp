// Clicks in the game world, checked on the wire where they ask the server:
// the ground (walk, turn, jump, the follower and the pause after a battle),
// roles by kind and by mouse mode, a dropped bag item; then the right
// button, the wheel's zoom and view pull, and the hold-to-walk.
#include "shell/WorldClick.h"
#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "foundation/BaseFunc.h"
#include "gamemap/IGamemap.h"
#include "network/Network.h"
#include "network/msg/MsgItem.h"
#include "network/msg/MsgTypes.h"
#include "peer/GamePeer.h"
#include "role/Command.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "roleview/IRoleView.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "support/SmallFieldStage.h"
#include "support/TestSupport.h"
#include "ui/main/BattleUI.h"
#include "world/GameMain.h"
#include "world/GamePlayerSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr OBJID kHeroId = 1000777;
constexpr std::uint16_t kTypeAction = 1010;
constexpr std::uint16_t kTypeItem = 1009;
constexpr std::uint16_t kTypeNpc = 2031;
constexpr std::uint16_t kTypeFlower = 1150;

class CClickRole : public CPlayer {
public:
    using CRole::m_nMouseHit;
};

// The hero's team as a follower sees it: a leader other than the hero.
class CFollowerWorld : public CPlayerSetWorld {
public:
    int GetTeamMemberAmount() override { return 2; }
    OBJID GetTeamMemberId(int nIndex) override { return nIndex == 0 ? 1000001 : kHeroId; }
};

class WorldClick : public ::testing::Test {
protected:
    WorldClick() {
        InstallGameHooks();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        QueryDefaultBattle()->SetActive(false);
        m_pDlg = std::make_unique<COrlentDlg>();
        EXPECT_TRUE(m_pDlg->Create(nullptr));
        m_pDlg->EnterGame();
        GameStateMachine().SetGameState(GAMESTATE_IN_GAME);
        testsupport::EnterSmallFieldStage();
        g_objHero.SetID(kHeroId);
        g_objHero.SetStatus(0, 0);
        g_objHero.SetPos(1, 1);
        g_objHero.SetSyncPos(1, 1);
        g_objChatMsgList.Clear();
        EXPECT_TRUE(g_objNetwork.Open(peer::GamePeer::kAddress, m_peer.Port()));
        EXPECT_TRUE(m_peer.Accept());
    }
    ~WorldClick() override {
        g_objPlayerSet.DelAllPlayer(FALSE);
        m_pDlg.reset();
        g_objNetwork.Destroy();
        g_objHero.Reset();
        g_objHero.SetPos(0, 0);
        g_objHero.SetID(0);
        g_objChatMsgList.Clear();
        QueryDefaultBattle()->SetActive(false);
        GameDataSetQuery()->Clear();
        GameStateMachine().SetGameState(GAMESTATE_LOGIN);
        testsupport::LeaveSmallFieldStage();
        RemoveGameHooks();
    }
    // The screen point of a cell's centre.
    static POINT CellPoint(int x, int y) {
        POINT pt{};
        QueryDefaultGamemap()->CellToScreen(x, y, &pt.x, &pt.y);
        return pt;
    }
    static CClickRole* AddRole(OBJID id, int nKind, const char* pszName = "Somebody",
                               int nSex = 1) {
        auto* role = new CClickRole;
        role->m_Info.id = id;
        role->SetRoleKind(nKind);
        role->SetName(pszName);
        role->SetSex(nSex);
        role->SetPos(4, 4);
        role->SetSyncPos(4, 4);
        EXPECT_TRUE(g_objPlayerSet.AddPlayer(role));
        return role;
    }
    // The types of the records sent since the last call.
    std::vector<peer::Record> Sent() {
        g_objNetwork.ProcessNetMsg();
        return m_peer.ReadSentRecords();
    }
    static std::vector<std::uint16_t> Types(const std::vector<peer::Record>& records) {
        std::vector<std::uint16_t> types;
        for (const peer::Record& r : records)
            types.push_back(r.type);
        return types;
    }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock{500000};
    peer::GamePeer m_peer;
    std::unique_ptr<COrlentDlg> m_pDlg;
};

TEST_F(WorldClick, TheGroundWalksTurnsOrJumpsByTheKeysHeld) {
    struct Case {
        const char* what;
        unsigned nFlags;
        int nMapType;
        bool bFollower;
        bool bJustLeftBattle;
        int nCommand; // the hero's command afterwards (0: none)
        bool bTurnSent;
    };
    const Case cases[] = {
        {"plain", 0, 0x10, false, false, _COMMAND_AUTOWALK, false},
        {"shift", MK_SHIFT_FLAG, 0x10, false, false, 0, true},
        {"ctrl", MK_CONTROL_FLAG, 0x10, false, false, _COMMAND_JUMP, false},
        {"ctrl, no jumps here", MK_CONTROL_FLAG, 0x80010, false, false, 0, false},
        {"a follower", 0, 0x10, true, false, 0, false},
        {"right after a battle", 0, 0x10, false, true, 0, false},
    };
    const std::string small = testsupport::ReadFile(testsupport::DataDir() / "maps" / "small.DMap");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string map = small;
        map.replace(map.find("type 0x10"), 9, "type " + std::to_string(c.nMapType));
        m_cwd.Write("click.DMap", map);
        ASSERT_TRUE(QueryDefaultGamemap()->LoadDataMap((m_cwd.Path() / "click.DMap").c_str()));
        g_objHero.Reset();
        g_objHero.SetID(kHeroId);
        g_objHero.SetPos(1, 1);
        g_objHero.SetSyncPos(1, 1);
        m_clock.Advance(5000);
        m_pDlg->OnLButtonUp(0, POINT{});
        if (c.bJustLeftBattle) {
            m_pDlg->DispatchCommand(UICMD_BATTLE_LEAVE, 0);
            m_clock.Advance(WALK_AFTER_BATTLE_MS);
        }
        CFollowerWorld follower;
        IPlayerWorld* pBefore = &PlayerWorld();
        if (c.bFollower)
            SetPlayerWorld(&follower);
        Sent();
        m_pDlg->OnWorldClick(c.nFlags, CellPoint(3, 4));
        SetPlayerWorld(pBefore);
        const CCommand& cmd = g_objHero.GetCommand();
        if (c.nCommand != 0) {
            EXPECT_EQ(cmd.iType, c.nCommand);
            EXPECT_EQ(cmd.posCell.x, 3);
            EXPECT_EQ(cmd.posCell.y, 4);
        } else {
            EXPECT_NE(cmd.iType, _COMMAND_AUTOWALK);
            EXPECT_NE(cmd.iType, _COMMAND_JUMP);
        }
        EXPECT_EQ(m_pDlg->IsLeftHeld(), c.nCommand == _COMMAND_AUTOWALK);
        const std::vector<std::uint16_t> types = Types(Sent());
        EXPECT_EQ(std::count(types.begin(), types.end(), kTypeAction), c.bTurnSent ? 1 : 0);
    }
    // A walk a second after the battle goes again.
    m_clock.Advance(1);
    m_pDlg->OnWorldClick(0, CellPoint(3, 4));
    EXPECT_EQ(g_objHero.GetCommand().iType, _COMMAND_AUTOWALK);
}

TEST_F(WorldClick, RolesAnswerByKindAndPlayersByMouseMode) {
    GameDataSetQuery()->SetStr(200521, "A flower for %s");
    GameDataSetQuery()->SetStr(200533, "%s takes no flowers");
    struct Case {
        const char* what;
        int nMode;
        int nKind;
        OBJID id;
        int nSex;
        int nHover;
        std::vector<std::uint16_t> sent;
        int nModeAfter;
        const char* line; // the last chat line, or null for none
    };
    const Case cases[] = {
        {"kind 200", 1, 200, 300, 1, HOVER_NPC, {kTypeNpc}, 1, nullptr},
        {"trade pick on a monster", 12, 11, 301, 1, HOVER_NPC, {}, 2, nullptr},
        {"flower to a player of sex 2",
         17,
         11,
         1000500,
         2,
         HOVER_PLAYER,
         {kTypeFlower},
         2,
         "A flower for Rosa"},
        {"flower to a player of sex 1",
         17,
         11,
         1000501,
         1,
         HOVER_PLAYER,
         {},
         2,
         "Rosa takes no flowers"},
        {"mode 24 does nothing", 24, 12, 1000502, 2, HOVER_PLAYER, {}, 24, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objPlayerSet.DelAllPlayer(FALSE);
        g_objChatMsgList.Clear();
        CClickRole* pRole = AddRole(c.id, c.nKind, "Rosa", c.nSex);
        m_pDlg->SetMouseMode(c.nMode);
        m_pDlg->SetHoverKind(c.nHover);
        Sent();
        if (c.nKind == 11 || c.nKind == 12)
            m_pDlg->ClickPlayer(0, CellPoint(4, 4), pRole);
        else
            m_pDlg->ClickWorld(0, CellPoint(4, 4), pRole);
        const std::vector<peer::Record> sent = Sent();
        EXPECT_EQ(Types(sent), c.sent);
        if (!sent.empty() && sent[0].type == kTypeNpc) {
            EXPECT_EQ(sent[0].Get<std::uint32_t>(4), c.id);
            EXPECT_EQ(sent[0].Get<std::uint16_t>(12), NPCEVENT_KIND200);
        }
        if (!sent.empty() && sent[0].type == kTypeFlower)
            EXPECT_EQ(sent[0].Get<std::uint32_t>(8), c.id);
        EXPECT_EQ(m_pDlg->GetMouseMode(), c.nModeAfter);
        const SChatLine* pLast = g_objChatMsgList.GetLast();
        EXPECT_EQ(pLast ? pLast->text : std::string("(none)"), c.line ? c.line : "(none)");
    }
}

TEST_F(WorldClick, ADraggedBagItemDroppedOnTheGroundAsksTheServer) {
    g_objHero.AddBagItem(std::make_shared<CItem>(77001, 1000001));
    SDragInfo info{};
    info.nKind = DRAG_CONTENT_BAG;
    info.nSlot = 0;
    m_pDlg->m_dragMgr.StartDrag(1, &info);
    ASSERT_TRUE(m_pDlg->IsDragging());
    Sent();
    m_pDlg->OnWorldClick(0, CellPoint(3, 4));
    const std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(Types(sent), std::vector<std::uint16_t>{kTypeItem});
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 77001u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(24), ITEMACT_DROP);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(16), 3); // the cell
    EXPECT_EQ(sent[0].Get<std::uint16_t>(18), 4);
    EXPECT_FALSE(m_pDlg->IsDragging());
    EXPECT_EQ(g_objHero.GetCommand().iType == _COMMAND_AUTOWALK, false);
}

TEST_F(WorldClick, TheWheelZoomsBetween256And384AndNotInBattle) {
    IGamemap* pMap = QueryDefaultGamemap();
    const int nScale = pMap->GetViewScale();
    // Towards the screen at 256: nothing changes.
    m_pDlg->OnMouseWheel(0, 120, POINT{});
    EXPECT_EQ(m_pDlg->GetZoom(), ZOOM_MIN);
    EXPECT_EQ(pMap->GetViewScale(), nScale);
    std::vector<int> zooms;
    for (int i = 0; i < 5; ++i) {
        m_pDlg->OnMouseWheel(0, -120, POINT{});
        zooms.push_back(m_pDlg->GetZoom());
    }
    EXPECT_EQ(zooms, (std::vector<int>{288, 320, 352, 384, 384}));
    EXPECT_EQ(pMap->GetViewScale(), 384);
    m_pDlg->OnMouseWheel(0, 120, POINT{});
    EXPECT_EQ(m_pDlg->GetZoom(), 352);

    // In battle the world's zoom stays.
    QueryDefaultBattle()->SetActive(true);
    m_pDlg->OnMouseWheel(0, -120, POINT{});
    EXPECT_EQ(m_pDlg->GetZoom(), 352);
    EXPECT_EQ(pMap->GetViewScale(), 352);
    QueryDefaultBattle()->SetActive(false);

    // A dragged model turns instead of zooming.
    SDragInfo info{};
    info.nKind = 4;
    m_pDlg->m_dragMgr.StartDrag(1, &info);
    m_pDlg->SetDragModelAngle(-45.0f);
    m_pDlg->OnMouseWheel(0, 120, POINT{});
    m_pDlg->OnMouseWheel(0, 120, POINT{});
    EXPECT_FLOAT_EQ(m_pDlg->GetDragModelAngle(), -5.0f);
    EXPECT_EQ(m_pDlg->GetZoom(), 352);
}

// A view that the map holds inside its bounds: a pull toward a point
// outside them ends when a step leaves the view where it was.
class CClampedView : public IViewCamera {
public:
    POINT GetView() override { return m_view; }
    void SetView(const POINT& pt) override {
        m_view.x = std::clamp(pt.x, 0, 100);
        m_view.y = std::clamp(pt.y, 0, 100);
        ++m_nSets;
    }
    POINT m_view{50, 50};
    int m_nSets = 0;
};

TEST_F(WorldClick, ThePullStepsTowardTheHeroAndEndsOnAClampedView) {
    CClampedView clamped;
    EXPECT_EQ(PullView(clamped, POINT{5000, 4000}), 18); // 3 px a step, then held
    EXPECT_EQ(clamped.m_view.x, 100);
    EXPECT_EQ(clamped.m_view.y, 100);

    // Near already: one step, by one pixel on each axis.
    CClampedView near;
    EXPECT_EQ(PullView(near, POINT{60, 40}), 1);
    EXPECT_EQ(near.m_view.x, 51);
    EXPECT_EQ(near.m_view.y, 49);
    // Far on x only: steps until within 200.
    struct CFree : CClampedView {
        void SetView(const POINT& pt) override { m_view = pt; }
    } far;
    far.m_view = POINT{0, 0};
    // 3 px a step while farther than 160; the last step starts at 199.
    EXPECT_EQ(PullView(far, POINT{400, 0}), 68);
    EXPECT_EQ(far.m_view.x, 204);
    EXPECT_EQ(far.m_view.y, 0);
}

TEST_F(WorldClick, TheRightButtonEndsAModeOrPreparesAPrivateLine) {
    auto* pRole = new CClickRole;
    ASSERT_TRUE(pRole->CreateAt(1001, 1, 1000600, nullptr));
    pRole->SetName("Rosa");
    pRole->SetPos(4, 4);
    pRole->SetSyncPos(4, 4);
    pRole->m_nMouseHit = 1;
    plat::roleview::SetHitBox(pRole->GetView(), -1000, -1000, 2000, 2000);
    ASSERT_TRUE(g_objPlayerSet.AddPlayer(pRole));
    g_objPlayerSet.Process();
    ASSERT_EQ(g_objPlayerSet.GetFocusRole(0), pRole);

    // A special mode only ends; the friend pick says so.
    GameDataSetQuery()->SetStr(201027, "No friend picked");
    m_pDlg->SetMouseMode(5);
    m_pDlg->OnRButtonDown(0, CellPoint(4, 4));
    EXPECT_EQ(m_pDlg->GetMouseMode(), MOUSE_MODE_NORMAL);
    EXPECT_EQ(m_pDlg->GetChatReceiver(), "");
    ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
    EXPECT_EQ(g_objChatMsgList.GetLast()->text, "No friend picked");
    EXPECT_EQ(g_objChatMsgList.GetLast()->channel, CHAT_CHANNEL_HINT_SECOND);
    // In the normal mode: the player's name and the private channel.
    m_pDlg->OnRButtonDown(0, CellPoint(4, 4));
    EXPECT_EQ(m_pDlg->GetChatReceiver(), "Rosa");
    EXPECT_EQ(m_pDlg->GetChatChannel(), CHAT_CHANNEL_PRIVATE);
}

TEST_F(WorldClick, AHeldButtonWalksTowardTheCursorOnly2000MsAfterTheClick) {
    m_pDlg->OnWorldClick(0, CellPoint(3, 4));
    ASSERT_TRUE(m_pDlg->IsLeftHeld());
    SetMousePick(CellPoint(2, 6).x, CellPoint(2, 6).y, 1);
    m_clock.Advance(HOLD_TO_WALK_MS);
    m_pDlg->FollowCursorWalk();
    EXPECT_FALSE(m_pDlg->IsWalkHoldReady());
    EXPECT_EQ(g_objHero.GetCommand().posCell.x, 3); // still the click's cell
    m_clock.Advance(1);
    m_pDlg->FollowCursorWalk();
    EXPECT_TRUE(m_pDlg->IsWalkHoldReady());
    EXPECT_EQ(g_objHero.GetCommand().iType, _COMMAND_AUTOWALK);
    EXPECT_EQ(g_objHero.GetCommand().posCell.x, 2);
    EXPECT_EQ(g_objHero.GetCommand().posCell.y, 6);
    // A right press ends the hold; the release ends the held button.
    m_pDlg->OnRButtonDown(0, CellPoint(2, 6));
    m_pDlg->OnLButtonUp(0, CellPoint(2, 6));
    EXPECT_FALSE(m_pDlg->IsWalkHoldReady());
    EXPECT_FALSE(m_pDlg->IsLeftHeld());
}

} // namespace
