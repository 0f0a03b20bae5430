// Clicks in the game world, checked on the wire where they ask the server:
// the ground (walk, turn, jump, the follower and the pause after a battle),
// roles by kind and by mouse mode, a dropped bag item; then the right
// button, the wheel's zoom and view pull, and the hold-to-walk.
#include "shell/WorldClick.h"
#include "PeerWindowsFixture.h"
#include "battle/Battle.h"
#include "battle/BattleMapSource.h"
#include "dataset/GameDataSet.h"
#include "feature/Booth.h"
#include "feature/BoothView.h"
#include "feature/ChatMsgList.h"
#include "feature/Guide.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "network/Network.h"
#include "network/msg/MsgItem.h"
#include "network/msg/MsgMapItem.h"
#include "network/msg/MsgTypes.h"
#include "peer/GamePeer.h"
#include "role/Command.h"
#include "role/Hero.h"
#include "role/HeroBattle.h"
#include "role/Player.h"
#include "roledata/RoleData.h"
#include "roleview/IRoleView.h"
#include "shell/GameHooks.h"
#include "shell/GameState.h"
#include "shell/MainDlg.h"
#include "support/BoothStand.h"
#include "support/SmallFieldStage.h"
#include "support/TestSupport.h"
#include "tessary/ITessary.h"
#include "ui/base/ItemTypes.h"
#include "ui/battle/BattleUI.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/DlgModelTurn.h"
#include "world/GameMain.h"
#include "world/GamePlayerSet.h"
#include "world/RoleDataFile.h"
#include "world/WorldScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The hero's id and the record types below are plain numbers because the tests compare them with
// the bytes that reach the peer. Several tests write further record types into their tables
// directly, such as 1056 for the trade request or 1023 for a team invitation, so a change of the
// protocol has to be followed in both places.
constexpr OBJID kHeroId = 1000777;
constexpr std::uint16_t kTypeAction = 1010;
constexpr std::uint16_t kTypeItem = 1009;
constexpr std::uint16_t kTypeNpc = 2031;
constexpr std::uint16_t kTypeFlower = 1150;

using CClickRole = testshell::CTestRole;

// The hero's team as a follower sees it: a leader other than the hero.
class CFollowerWorld : public CPlayerSetWorld {
public:
    // Two members make a team, and index 0 is the leader's place. An index other than 0 answers
    // with the hero, without a range check, so a caller that walks past the amount would still get
    // the hero's id.
    int GetTeamMemberAmount() override { return 2; }
    OBJID GetTeamMemberId(int nIndex) override { return nIndex == 0 ? 1000001 : kHeroId; }
};

// The fixture adds helpers to a main dialog that is linked to a test peer. Sent() hands over the
// records gathered since its last call, so a bare Sent() just before the action empties the list,
// and the next call shows what that action alone caused. The hero, the player set, the chat list
// and the data tables are globals, which is why the tables below reset them at the start of a row.
class WorldClick : public testshell::PeerLinkedDlg {
protected:
    WorldClick() : PeerLinkedDlg(kHeroId, 500000) {}
    // The screen point of a cell's centre.
    static POINT CellPoint(int x, int y) { return testshell::CellScreenPoint(x, y); }
    // The role gets its id, kind and name before it enters the player set, and stands on (4, 4)
    // both in its shown and in its synchronised position; a test that moves it must set both. The
    // tests never delete the returned pointer themselves. Rows that reuse an id call DelAllPlayer
    // first, and the pointer must not be used beyond that.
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
    // A hero made afresh at (2, 3), next to the clicked cell and towards
    // it, with no message box open.
    void FreshHeroBesideTheClick() {
        // The reset comes before the id and the position so that the values set here are the ones
        // that hold at the click. The message box is closed as well, because a box left open by
        // the row before would satisfy a check that this row asked.
        g_objHero.Reset();
        g_objHero.SetID(kHeroId);
        g_objHero.SetPos(2, 3);
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
    }
    // Two items into the bag, the second then dragged out of it.
    void DragSecondOf(std::unique_ptr<CItem> pFirst, std::unique_ptr<CItem> pSecond) {
        // The drag names bag slot 1, and that is the second item only when the bag was empty
        // before these two calls. Both tests that use this helper run FreshHeroBesideTheClick
        // first for that reason.
        g_objHero.AddBagItem(std::move(pFirst));
        g_objHero.AddBagItem(std::move(pSecond));
        SDragInfo info{};
        info.nKind = DRAG_CONTENT_BAG;
        info.nSlot = 1;
        m_pDlg->m_dragMgr.StartDrag(1, &info);
    }
    // The types of the records sent since the last call.
    static std::vector<std::uint16_t> Types(const std::vector<peer::Record>& records) {
        std::vector<std::uint16_t> types;
        for (const peer::Record& r : records)
            types.push_back(r.type);
        return types;
    }
};

// Each row loads its own variant of the small map, puts the hero on (1, 1), clicks cell (3, 4) and
// then checks three things together: the hero's command, whether the left button counts as held,
// and how many action records went out.
TEST_F(WorldClick, TheGroundWalksTurnsOrJumpsByTheKeysHeld) {
    struct Case {
        const char* what;
        unsigned nFlags;
        int nMapType;
        bool bFollower;
        bool bJustLeftBattle;
        // Zero does not mean that the hero has no command at all. It means that the command is
        // neither a walk nor a jump.
        int nCommand; // the hero's command afterwards (0: none)
        bool bTurnSent;
    };
    // The two ctrl rows differ only in the map type: 0x80010 is 0x10 with the bit 0x80000 added,
    // and with that bit the same click gives no jump. The row after a battle has to stay last,
    // because the check behind the loop goes on from the clock and the hero it leaves.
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
        // The text "type 0x10" is 9 characters long and is replaced by the type in decimal: 0x10
        // becomes "type 16" and 0x80010 becomes "type 524304". Should the fixture map lose that
        // exact text, find returns npos and replace throws std::out_of_range, so the test stops
        // here instead of running on the wrong map.
        map.replace(map.find("type 0x10"), 9, "type " + std::to_string(c.nMapType));
        m_cwd.Write("click.DMap", map);
        ASSERT_TRUE(QueryDefaultGamemap()->LoadDataMap((m_cwd.Path() / "click.DMap").c_str()));
        g_objHero.Reset();
        g_objHero.SetID(kHeroId);
        g_objHero.SetPos(1, 1);
        g_objHero.SetSyncPos(1, 1);
        // Time moves on between rows so that a click is not judged by moments the row before left
        // behind. The button is released next for the same reason: a held state from the plain
        // walk would otherwise carry over into the IsLeftHeld check of the shift row.
        m_clock.Advance(5000);
        m_pDlg->OnLButtonUp(0, POINT{});
        if (c.bJustLeftBattle) {
            m_pDlg->DispatchCommand(UICMD_BATTLE_LEAVE, 0);
            // The clock stops exactly at the limit, not short of it, and the walk is still refused
            // there. The pause therefore includes its last millisecond.
            m_clock.Advance(WALK_AFTER_BATTLE_MS);
        }
        CFollowerWorld follower;
        // The follower world lives on this row's stack, so the former world is put back right
        // after the click, before the object goes out of scope. No assertion that could leave the
        // test stands between the two SetPlayerWorld calls.
        IPlayerWorld* pBefore = &PlayerWorld();
        if (c.bFollower)
            SetPlayerWorld(&follower);
        // Leaving the battle and setting up the row may send records of their own; this call
        // empties the list so that the count below belongs to the click.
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
        // Only the walk leaves the button held, since holding it is what later makes the hero
        // follow the cursor. A jump, a turn and a refused click leave it free.
        EXPECT_EQ(m_pDlg->IsLeftHeld(), c.nCommand == _COMMAND_AUTOWALK);
        const std::vector<std::uint16_t> types = Types(Sent());
        // Only the action records are counted, so other record types do not disturb the check. The
        // shift row expects exactly one, the turn, and the other rows expect none.
        EXPECT_EQ(std::count(types.begin(), types.end(), kTypeAction), c.bTurnSent ? 1 : 0);
    }
    // A walk a second after the battle goes again.
    m_clock.Advance(1);
    m_pDlg->OnWorldClick(0, CellPoint(3, 4));
    EXPECT_EQ(g_objHero.GetCommand().iType, _COMMAND_AUTOWALK);
}

TEST_F(WorldClick, AMapObjectOnTheClickedCellSendsTheWalkOnByItsOffset) {
    std::string map = testsupport::ReadFile(testsupport::DataDir() / "maps" / "small.DMap");
    // The added line places an object on cell (3, 4) with the offset (1, 2), so a click there must
    // aim at (3 + 1, 4 + 2) = (4, 6). The line is appended as it is, which needs the fixture map
    // to end with a line break.
    map += "object 3 4 1 2 Data2/Cursor/Stairs.ani\n";
    m_cwd.Write("object.DMap", map);
    ASSERT_TRUE(QueryDefaultGamemap()->LoadDataMap((m_cwd.Path() / "object.DMap").c_str()));
    // The offset has to hold for the walk as well as for the jump. The hero is not reset between
    // the two passes; the jump's command replaces the walk's, and the release at the top of the
    // loop ends the button hold that the walk left.
    for (unsigned nFlags : {0u, MK_CONTROL_FLAG}) {
        SCOPED_TRACE(nFlags);
        m_pDlg->OnLButtonUp(0, POINT{});
        m_pDlg->OnWorldClick(nFlags, CellPoint(3, 4));
        const CCommand& cmd = g_objHero.GetCommand();
        EXPECT_EQ(cmd.iType, nFlags == 0 ? _COMMAND_AUTOWALK : _COMMAND_JUMP);
        EXPECT_EQ(cmd.posCell.x, 4);
        EXPECT_EQ(cmd.posCell.y, 6);
    }
}

// Each row sets a mouse mode and a hover kind by hand, clicks one role and checks the record, the
// mode afterwards, the last chat line and the hero's effects. The trade row shows that the hover
// kind matters: the role is of kind 11 like a player, but with HOVER_NPC the pick sends nothing
// and still ends.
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
        // The player set and the chat list outlive a row. With both emptied, the clicked role is
        // the only one added, and a null GetLast means that this click wrote no line.
        g_objPlayerSet.DelAllPlayer(FALSE);
        g_objChatMsgList.Clear();
        CClickRole* pRole = AddRole(c.id, c.nKind, "Rosa", c.nSex);
        m_pDlg->SetMouseMode(c.nMode);
        m_pDlg->SetHoverKind(c.nHover);
        Sent();
        // Kinds 11 and 12 go straight to the player's click handler and the others through the
        // general one, so the mode rules for players are tested without the choice that leads to
        // them.
        if (c.nKind == 11 || c.nKind == 12)
            m_pDlg->ClickPlayer(0, CellPoint(4, 4), pRole);
        else
            m_pDlg->ClickWorld(0, CellPoint(4, 4), pRole);
        const std::vector<peer::Record> sent = Sent();
        EXPECT_EQ(Types(sent), c.sent);
        // The talk record carries the role's id at byte 4 and the event at byte 12. A role of kind
        // 200 sends its own event there, where the species hold further down sends 0.
        if (!sent.empty() && sent[0].type == kTypeNpc) {
            EXPECT_EQ(sent[0].Get<std::uint32_t>(4), c.id);
            EXPECT_EQ(sent[0].Get<std::uint16_t>(12), NPCEVENT_KIND200);
        }
        if (!sent.empty() && sent[0].type == kTypeFlower) {
            // The gift names its receiver only in its line: action 0, id 0.
            const std::string line = std::to_string(c.id) + " 1 0";
            EXPECT_EQ(sent[0].Get<std::uint16_t>(4), 0u);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(8), 0u);
            // For the receiver 1000500 the line reads "1000500 1 0", which is 11 characters from
            // byte 14 on, so the record needs at least 25 bytes. The length is asserted first
            // because the string below is built from iterators that must not run past the end.
            ASSERT_GE(sent[0].bytes.size(), 14 + line.size());
            EXPECT_EQ(sent[0].bytes[12], 1);
            EXPECT_EQ(std::string(sent[0].bytes.begin() + 14,
                                  sent[0].bytes.begin() + 14 + static_cast<long>(line.size())),
                      line);
        }
        EXPECT_EQ(m_pDlg->GetMouseMode(), c.nModeAfter);
        const SChatReport* pLast = g_objChatMsgList.GetLast();
        // A missing line is turned into "(none)" on both sides, since a std::string must not be
        // built from a null pointer. It also makes a failure readable when one side has a line and
        // the other has none.
        EXPECT_EQ(pLast ? pLast->text : std::string("(none)"), c.line ? c.line : "(none)");
        const bool bFlowerSent = c.sent == std::vector<std::uint16_t>{kTypeFlower};
        // Both flower effects appear on the hero exactly when the gift went out. They have to be
        // cleared at the end of the row, or the refused gift that follows the successful one would
        // still find them.
        EXPECT_EQ(g_objHero.TestEffect("flower1") != FALSE, bFlowerSent);
        EXPECT_EQ(g_objHero.TestEffect("flower3") != FALSE, bFlowerSent);
        g_objHero.ClearEffects();
    }
}

// Shift on a player in the plain mode names the player as the receiver of
// the next private line and turns the hero to it; a plain click does
// neither.
TEST_F(WorldClick, AShiftClickOnAPlayerNamesTheReceiverAndTurnsTheHero) {
    g_objHero.SetPos(1, 1);
    g_objHero.SetSyncPos(1, 1);
    CClickRole* pRole = AddRole(1000520, 11, "Rosa");
    CDlgChatInput& input = m_pDlg->m_dlgGameInterface.m_CDlgChatInput;
    input.SetTargetText("");
    m_pDlg->SetMouseMode(MOUSE_MODE_NORMAL);
    struct Case {
        const char* what;
        unsigned nFlags;
        const char* receiver;
        long nTurns; // action records sent: the turn
    };
    // The plain click runs first on purpose: the shift click leaves "Rosa" in the receiver field,
    // and a plain click after it would find that name instead of the empty text it expects. The
    // hero stands on (1, 1), away from the player on (4, 4), so that there is a direction to turn
    // to.
    const Case cases[] = {{"plain", 0, "", 0}, {"shift", MK_SHIFT_FLAG, "Rosa", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sent();
        m_pDlg->ClickPlayer(c.nFlags, CellPoint(4, 4), pRole);
        EXPECT_EQ(input.GetTargetText(), c.receiver);
        const std::vector<std::uint16_t> types = Types(Sent());
        EXPECT_EQ(std::count(types.begin(), types.end(), kTypeAction), c.nTurns);
    }
    input.SetTargetText("");
}

TEST_F(WorldClick, ACarrierIsBoardedUnlessTheHeroIsAway) {
    for (const bool bAway : {false, true}) {
        SCOPED_TRACE(bAway ? "away" : "here");
        g_objPlayerSet.DelAllPlayer(FALSE);
        g_objHero.Reset();
        g_objHero.SetID(kHeroId);
        g_objHero.SetStatus(bAway ? ROLESTATUS_SPECIAL_REGION : 0, 0);
        CClickRole* pCarrier = AddRole(700, ROLEKIND_CARRIER);
        m_pDlg->ClickWorld(0, CellPoint(4, 4), pCarrier);
        const CCommand& cmd = g_objHero.GetCommand();
        // The click only gives the hero a join command for the carrier's id; boarding itself is
        // the command's matter. The whole condition is compared with !bAway, so in the away pass
        // it is enough that the command is no join for 700, whatever else the hero may be doing.
        EXPECT_EQ(cmd.iType == _COMMAND_LINK_JOIN && cmd.idTarget == 700, !bAway);
    }
}

// The role stands on (4, 4) and faces direction 0, for which the cell in front that counts is (4,
// 6), two cells along y. A stall of kind 14 or 111 on it suppresses the question, while one on (5,
// 6) is beside the place and does not.
TEST_F(WorldClick, AKind16RoleAsksFirstUnlessAStallStandsInFrontOfIt) {
    GameDataSetQuery()->SetStr(10364, "Go there?");
    struct Case {
        const char* what;
        int nStallKind; // 0: no stall
        POINT stall;
        bool bAsks;
    };
    const Case cases[] = {
        {"nothing in front", 0, {0, 0}, true},
        {"a stall in front", 14, {4, 6}, false},
        {"a long-term stall in front", 111, {4, 6}, false},
        {"a stall beside the place", 14, {5, 6}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objPlayerSet.DelAllPlayer(FALSE);
        // The box is closed before every row because the rows without a question check that kind
        // 13 is not showing, and the first row leaves it open.
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        CClickRole* pRole = AddRole(710, 16); // on (4, 4), facing direction 0
        pRole->SetDir(0);
        if (c.nStallKind != 0) {
            CClickRole* pStall = AddRole(711, c.nStallKind);
            pStall->SetPos(c.stall.x, c.stall.y);
            pStall->SetSyncPos(c.stall.x, c.stall.y);
        }
        m_pDlg->ClickWorld(0, CellPoint(4, 4), pRole);
        EXPECT_EQ(m_pDlg->m_dlgMsgBox.IsShowingKind(13), c.bAsks);
        if (c.bAsks) {
            EXPECT_EQ(m_pDlg->m_dlgMsgBox.Text().GetWindowText(), "Go there?");
        }
    }
}

// One stall is clicked three times, and the state carries over on purpose: the first click fills
// view 0 and opens the buying window, the second finds that view already showing the stall and
// only writes a line, and the third meets a stall that has become the hero's own.
TEST_F(WorldClick, AStallOpensItsViewOnceOrTheHerosOwnWindow) {
    GameDataSetQuery()->SetStr(10398, "Already shown");
    CDlgGameInterface& ui = m_pDlg->m_dlgGameInterface;
    CClickRole* pStall = AddRole(720, 14);
    m_pDlg->ClickWorld(0, CellPoint(4, 4), pStall);
    EXPECT_EQ(g_objHero.GetBoothView(0).GetId(), 720u);
    EXPECT_TRUE(ui.m_CDlgBoothBuy.IsWindowVisible());
    EXPECT_EQ(g_objChatMsgList.GetLast(), nullptr);
    // Shown already: the line says so.
    m_pDlg->ClickWorld(0, CellPoint(4, 4), pStall);
    EXPECT_EQ(testshell::LastChatLine(),
              (std::pair<std::string, int>{"Already shown", CHAT_CHANNEL_SYSTEM}));
    // The hero's own stall opens the hero's booth window.
    g_objHero.GetBoothView(0).Clear();
    ui.m_CDlgBoothBuy.ShowDialog(0);
    testsupport::OpenHeroBoothAt(720, 1);
    m_pDlg->ClickWorld(0, CellPoint(4, 4), pStall);
    EXPECT_TRUE(ui.m_CDlgBooth.IsWindowVisible());
    EXPECT_FALSE(ui.m_CDlgBoothBuy.IsWindowVisible());
    EXPECT_EQ(g_objHero.GetBoothView(0).GetId(), 0u);
    g_objHero.GetBooth().Close();
}

// Two kinds of rentable stand are clicked, with and without a stall in front, a view that shows
// them already, or the hero's own booth there. A row with an action expects one rent record and
// the matching window; a row with action 0 expects that nothing is sent and that the view stays as
// it was.
TEST_F(WorldClick, RentedStallsSendTheirRentActionAndOpenTheirWindows) {
    GameDataSetQuery()->SetStr(10398, "Already shown");
    constexpr std::uint16_t kTypeBoothRent = 1154;
    constexpr OBJID kStallId = 730;
    CDlgGameInterface& ui = m_pDlg->m_dlgGameInterface;
    enum class Shows { Nothing, MergeAsk, LongBoothBuy, OwnLongBooth };
    struct Case {
        const char* what;
        int nKind;
        bool bStallInFront;
        bool bShownAlready; // the stall buyer's view shows this stall
        bool bOwn;          // the hero's own booth
        int nAction;        // the rent action sent, 0 none
        Shows shows;
        const char* line;
    };
    // The third and the last row both open the hero's booth at the clicked stand, with different
    // results: the place to merge stays silent, while the long-term stand still sends action 2 and
    // shows the hero's own window. A long-term view that is already open also sends action 2, but
    // it adds the chat line instead of opening a window.
    const Case cases[] = {
        {"110 asks to merge", ROLEKIND_RENT_STALL, false, false, false, 1, Shows::MergeAsk,
         nullptr},
        {"110 with a stall in front", ROLEKIND_RENT_STALL, true, false, false, 0, Shows::Nothing,
         nullptr},
        {"110 while the hero's booth is open", ROLEKIND_RENT_STALL, false, false, true, 0,
         Shows::Nothing, nullptr},
        {"111 opens the long-term view", ROLEKIND_RENTED_STALL, false, false, false, 2,
         Shows::LongBoothBuy, nullptr},
        {"111 shown already", ROLEKIND_RENTED_STALL, false, true, false, 2, Shows::Nothing,
         "Already shown"},
        {"111 of the hero", ROLEKIND_RENTED_STALL, false, false, true, 2, Shows::OwnLongBooth,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objPlayerSet.DelAllPlayer(FALSE);
        g_objChatMsgList.Clear();
        ui.m_CDlgBoothMergeAsk.ShowDialog(0);
        ui.m_CDlgLongBooth.ShowDialog(0);
        ui.m_CDlgLongBoothBuy.ShowDialog(0);
        ui.m_CDlgBoothBuy.ShowDialog(0);
        g_objHero.GetBoothView(1).Clear();
        // A player's stall the hero looked at before: the click leaves it.
        g_objHero.GetBoothView(0).Open(999, 0);
        CClickRole* pRole = AddRole(kStallId, c.nKind); // on (4, 4), facing direction 0
        pRole->SetDir(0);
        if (c.bStallInFront) {
            CClickRole* pStall = AddRole(731, 14);
            pStall->SetPos(4, 6);
            pStall->SetSyncPos(4, 6);
        }
        if (c.bShownAlready) {
            g_objHero.GetBoothView(0).Open(kStallId, 0);
            ui.m_CDlgBoothBuy.ShowDialog(5);
        }
        if (c.bOwn)
            testsupport::OpenHeroBoothAt(kStallId, 1);
        // An old business record with id 5 is planted here. A click that sends a rent action must
        // drop it, so GetBusinessId has to read 0 afterwards.
        g_objHero.SetBusinessInfo(5, 0, 0, 0, 0, 0, 0, 1, "Old");
        Sent();
        m_pDlg->ClickWorld(0, CellPoint(4, 4), pRole);
        const std::vector<peer::Record> sent = Sent();
        if (c.nAction == 0) {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(g_objHero.GetBoothView(0).GetId(), 999u);
        } else {
            // A stall the view newly shows is asked for its goods (booth
            // action 10 with its id).
            const bool bAsksGoods = c.shows == Shows::LongBoothBuy && !c.bShownAlready;
            // The order of the records matters as well as their types: the rent action goes first,
            // then the request for the goods where the long-term view opens. So the row "111 opens
            // the long-term view" expects 1154 and 1132, and the other rows with an action expect
            // 1154 alone.
            std::vector<std::uint16_t> want{kTypeBoothRent};
            if (bAsksGoods)
                want.push_back(1132);
            ASSERT_EQ(Types(sent), want);
            if (bAsksGoods) {
                EXPECT_EQ(sent[1].Get<std::uint8_t>(4), 10);
                EXPECT_EQ(sent[1].Get<std::uint32_t>(8), kStallId);
            }
            // The rent record is 24 bytes long, with the stall's id at byte 4 and the action at
            // byte 8. The byte after the action and the two values at 16 and 20 must be zero for a
            // click, which catches fields left unset.
            EXPECT_EQ(sent[0].size, 24);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(4), kStallId);
            EXPECT_EQ(sent[0].Get<std::uint8_t>(8), c.nAction);
            EXPECT_EQ(sent[0].Get<std::uint8_t>(9), 0);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(16), 0u);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(20), 0u);
            // A long-term stand becomes the viewed booth unless it is the
            // hero's own; a booth place leaves it.
            const OBJID idViewed = c.nKind == ROLEKIND_RENT_STALL || c.bOwn ? 999u : kStallId;
            EXPECT_EQ(g_objHero.GetBusinessId(), 0u) << "the old record goes";
            if (c.shows == Shows::MergeAsk) {
                EXPECT_EQ(ui.m_CDlgBoothMergeAsk.GetRoleId(), kStallId);
            }
            EXPECT_EQ(g_objHero.GetBoothView(0).GetId(), idViewed);
        }
        // All three windows are checked in every row, so a click that opens the right one together
        // with a wrong one still fails.
        EXPECT_EQ(ui.m_CDlgBoothMergeAsk.IsWindowVisible(), c.shows == Shows::MergeAsk);
        EXPECT_EQ(ui.m_CDlgLongBoothBuy.IsWindowVisible(), c.shows == Shows::LongBoothBuy);
        EXPECT_EQ(ui.m_CDlgLongBooth.IsWindowVisible(), c.shows == Shows::OwnLongBooth);
        EXPECT_EQ(g_objHero.GetBoothView(1).GetId(), 0u) << "the browsed booth stays";
        const SChatReport* pLast = g_objChatMsgList.GetLast();
        EXPECT_EQ(pLast ? pLast->text : std::string("(none)"), c.line ? c.line : "(none)");
        // The booth is closed whether the row opened it or not. Left open, it would make the next
        // long-term stand, which has the same id, count as the hero's own.
        g_objHero.GetBooth().Close();
    }
    g_objHero.ClearBusinessInfo();
    g_objHero.GetBoothView(0).Clear();
    g_objHero.GetBoothView(1).Clear();
}

TEST_F(WorldClick, TheSpeciesHoldNpcIsTalkedToAndKept) {
    CClickRole* pNpc = AddRole(740, ROLEKIND_SPECIES_HOLD);
    Sent();
    m_pDlg->ClickWorld(0, CellPoint(4, 4), pNpc);
    const std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(Types(sent), std::vector<std::uint16_t>{kTypeNpc});
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 740u);
    EXPECT_EQ(sent[0].Get<std::uint16_t>(12), 0);
    // The dialog keeps the id of the role it talked to, so that later steps can refer to it after
    // the click is over. The record itself is an ordinary talk with event 0.
    EXPECT_EQ(m_pDlg->GetSpeciesHoldNpc(), 740u);
}

TEST_F(WorldClick, EachPlayerPickModeSendsItsRequest) {
    GameDataSetQuery()->SetStr(250067, "Court only a lady");
    GameDataSetQuery()->SetStr(250068, "Too young to court");
    GameDataSetQuery()->SetStr(250376, "Looking at %s");
    GameDataSetQuery()->SetStr(251225, "Challenging %s");
    GameDataSetQuery()->SetStr(251185, "%s is of another legion");
    GameDataSetQuery()->SetStr(251297, "Only to a lady");
    constexpr OBJID kPlayer = 1000500;
    // A field names a place in the sent record, how many bytes to read there and what they must
    // hold. A width other than 1 or 2 is read as 4 bytes.
    struct Field {
        std::size_t offset;
        int width; // 1, 2 or 4 bytes
        std::uint32_t value;
    };
    // The defaults of a row are a hero of sex 1 in legion 7 and a player of level 30 in the same
    // legion, with no team, no challenge and no guide values. A row gives what differs from that,
    // and a null setUp means that nothing does. Lines such as "text 251011" belong to string ids
    // for which this test sets no text.
    struct Case {
        const char* what;
        int nMode;
        int nSex;             // the player's
        std::uint32_t nLevel; // the hero's
        std::function<void(CPlayer&)> setUp;
        std::uint16_t type; // the record sent, 0 none
        std::vector<Field> fields;
        int nModeAfter;
        const char* line; // the last chat line
    };
    // The set-ups several rows share: the hero's guide count, and the coach
    // value with the player at a level.
    const auto guideOf100 = [](CPlayer&) { g_objHero.GetGuide()->SetValue(100); };
    const auto coaching = [](CPlayer&) { g_objHero.GetGuide()->m_dwCoachValue = 1; };
    // The level is captured by value because the returned function runs later, when the row is
    // reached, long after this call has ended. It replaces the default level 30 of the player.
    const auto coachingAt = [](std::uint32_t nLevel) {
        return std::function<void(CPlayer&)>([nLevel](CPlayer& p) {
            p.SetLevel(nLevel);
            g_objHero.GetGuide()->m_dwCoachValue = 1;
        });
    };
    // Limits are tested from both sides. A pupil needs the hero 20 levels above: 50 against 30
    // passes, 49 against 30 does not. The guide count passes at 100 and fails at 99. For the
    // coach, 71 against 51 passes and 71 against 52 is one level short, while a hero of level 70
    // is refused though the player is 40 levels below.
    const Case cases[] = {
        // A player in no team has none to join.
        {"6 applies to the team", 6, 1, 50, nullptr, 0, {}, 2, "text 251011"},
        {"7 invites",
         7,
         1,
         50,
         [](CPlayer&) { g_objHero.AddTeamMember(g_objHero.GetID()); },
         1023,
         {{4, 2, 4}, {8, 4, kPlayer}},
         2,
         "text 251010"},
        {"12 asks to trade",
         12,
         1,
         50,
         nullptr,
         1056,
         {{8, 4, kPlayer}, {16, 2, 1}},
         2,
         "text 160407"},
        {"14 courts",
         14,
         2,
         50,
         nullptr,
         1022,
         {{8, 4, kHeroId}, {12, 4, kPlayer}, {20, 2, 8}},
         2,
         nullptr},
        {"14 refused below level 20", 14, 2, 19, nullptr, 0, {}, 2, "Too young to court"},
        {"14 refused toward a man", 14, 1, 50, nullptr, 0, {}, 2, "Court only a lady"},
        {"16 views the look",
         16,
         1,
         50,
         nullptr,
         1164,
         {{4, 4, kPlayer}, {8, 1, 2}},
         2,
         "Looking at Rosa"},
        {"26 challenges",
         26,
         1,
         50,
         [](CPlayer&) { g_objHero.GetHeroBattle().SetChallengeMode(5); },
         1158,
         {{4, 1, 1}, {8, 4, 5}, {12, 4, kHeroId}, {16, 4, kPlayer}},
         2,
         "Challenging Rosa"},
        {"26 watches a player in battle",
         26,
         1,
         50,
         [](CPlayer& p) { p.SetStatus(ROLESTATUS_IN_BATTLE, 0); },
         1158,
         {{4, 1, 4}, {16, 4, kPlayer}},
         2,
         nullptr},
        {"26 without a challenge", 26, 1, 50, nullptr, 0, {}, 26, nullptr},
        {"28 invites a pupil",
         28,
         1,
         50,
         guideOf100,
         2064,
         {{4, 1, 4}, {8, 4, kPlayer}},
         2,
         nullptr},
        {"28 with too small a guide count",
         28,
         1,
         50,
         [](CPlayer&) { g_objHero.GetGuide()->SetValue(99); },
         0,
         {},
         2,
         nullptr},
        {"28 less than 20 levels above", 28, 1, 49, guideOf100, 0, {}, 2, nullptr},
        {"29 another legion",
         29,
         1,
         50,
         [](CPlayer& p) { p.SetSyndicateId(8); },
         0,
         {},
         2,
         "Rosa is of another legion"},
        {"29 asks a coach",
         29,
         1,
         71,
         coachingAt(51),
         2064,
         {{4, 1, 5}, {8, 4, kPlayer}},
         2,
         nullptr},
        {"29 without the coach value", 29, 1, 71, nullptr, 0, {}, 2, nullptr},
        {"29 in the first level band", 29, 1, 70, coaching, 0, {}, 2, nullptr},
        {"29 less than 20 levels above", 29, 1, 71, coachingAt(52), 0, {}, 2, nullptr},
        {"36 asks a lady", 36, 2, 50, nullptr, 1023, {{4, 2, 24}, {8, 4, kPlayer}}, 2, nullptr},
        {"36 refused for a man", 36, 1, 50, nullptr, 0, {}, 36, "Only to a lady"},
        {"45 uses the item on a lady",
         45,
         2,
         50,
         [](CPlayer&) {
             g_objHero.SetSpecialUseMode(1);
             g_objHero.SetSpecialUseItem(88001);
         },
         1009,
         {{4, 4, 88001}, {8, 4, 1}, {12, 4, kPlayer}, {24, 2, 4}},
         2,
         nullptr},
        {"45 without the item use", 45, 2, 50, nullptr, 0, {}, 2, nullptr},
        {"5 asks the player to be a friend",
         5,
         1,
         50,
         nullptr,
         1019, // the friend record's add (action 10)
         {{4, 1, 10}, {8, 4, kPlayer}},
         2,
         nullptr},
        {"9 refuses a member of the hero's own legion", 9, 1, 50, nullptr, 0, {}, 2, "text 250264"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objPlayerSet.DelAllPlayer(FALSE);
        g_objChatMsgList.Clear();
        // The hero's values are put back before the role is added and before setUp runs. That
        // order is needed: a setUp that ran earlier would be overwritten by the defaults, and one
        // that changes the player needs the role to exist.
        g_objHero.SetSex(1);
        g_objHero.SetLevel(c.nLevel);
        g_objHero.SetSyndicateId(7);
        g_objHero.GetHeroBattle().SetChallengeMode(0);
        g_objHero.GetGuide()->SetValue(0);
        g_objHero.GetGuide()->m_dwCoachValue = 0;
        g_objHero.SetSpecialUseMode(0);
        g_objHero.ClearTeam();
        CClickRole* pRole = AddRole(kPlayer, 11, "Rosa", c.nSex);
        pRole->SetLevel(30);
        pRole->SetSyndicateId(7);
        if (c.setUp)
            c.setUp(*pRole);
        m_pDlg->SetMouseMode(c.nMode);
        m_pDlg->SetHoverKind(HOVER_PLAYER);
        Sent();
        m_pDlg->ClickPlayer(0, CellPoint(4, 4), pRole);
        std::vector<peer::Record> sent = Sent();
        // The equipment view that mode 16 opens asks for the legion names it
        // shows: the view's own request, not the pick's.
        if (c.nMode == 16)
            std::erase_if(sent, [](const peer::Record& r) { return r.type == 1107; });
        if (c.type == 0) {
            // The streamed type is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(sent.empty()) << sent.front().type;
        } else {
            ASSERT_EQ(Types(sent), std::vector<std::uint16_t>{c.type});
            for (const Field& f : c.fields) {
                SCOPED_TRACE(f.offset);
                // The field is read in its own width, because a wider read would take in the bytes
                // of its neighbours. The action at byte 4 of the pupil's invitation, for example,
                // is one byte, and only that byte must be 4.
                const std::uint32_t got = f.width == 1   ? sent[0].Get<std::uint8_t>(f.offset)
                                          : f.width == 2 ? sent[0].Get<std::uint16_t>(f.offset)
                                                         : sent[0].Get<std::uint32_t>(f.offset);
                EXPECT_EQ(got, f.value);
            }
        }
        // Nearly every pick ends with its click, even when it is refused. Two rows keep their mode
        // so that the player can choose again: 26 without a challenge and 36 on a man.
        EXPECT_EQ(m_pDlg->GetMouseMode(), c.nModeAfter);
        const SChatReport* pLast = g_objChatMsgList.GetLast();
        EXPECT_EQ(pLast ? pLast->text : std::string("(none)"), c.line ? c.line : "(none)");
    }
    g_objHero.SetSpecialUseMode(0);
    g_objHero.SetSpecialUseItem(0);
}

// The trade pick aims at the player under the pointer though a companion's
// body stands over hers: the move gives the player's kind (not the one the
// pointer brought along), and the press asks her to trade.
TEST_F(WorldClick, ATradePickTakesThePlayerUnderACompanionStandingOverHer) {
    constexpr OBJID kMira = 1000500;
    g_objPlayerSet.DelAllPlayer(FALSE);
    // The helper makes a role that counts as hit wherever the pointer is used here: its mouse test
    // is forced to 1 and its hit box reaches from -1000 over 2000 in both directions. With two
    // such roles the pointer lies on both, and the choice between them is what the test is about.
    const auto underMouse = [](OBJID id, int x, int y) {
        auto* pRole = new CClickRole;
        EXPECT_TRUE(pRole->CreateAt(1001, 1, id, nullptr));
        pRole->SetRoleKind(11);
        pRole->SetPos(x, y);
        pRole->SetSyncPos(x, y);
        pRole->m_nMouseHit = 1;
        plat::roleview::SetHitBox(pRole->GetView(), -1000, -1000, 2000, 2000);
        EXPECT_TRUE(g_objPlayerSet.AddPlayer(pRole));
        return pRole;
    };
    underMouse(kMira, 4, 4)->SetName("Mira");
    underMouse(ID_COMPANION, 5, 5);
    g_objPlayerSet.Process();
    const POINT pt = CellPoint(4, 4);
    // The pass is repeated with three hover kinds from before, none of them a player. The move has
    // to replace the old kind, for the trade pick refuses a role while the hover kind says
    // something else. The mode is set anew in each pass because a trade request ends it.
    for (int nBefore : {HOVER_HERO, HOVER_NPC, HOVER_NOTHING}) {
        SCOPED_TRACE(nBefore);
        m_pDlg->SetMouseMode(MOUSE_MODE_TRADE);
        m_pDlg->SetHoverKind(nBefore); // what the pointer crossed on its way
        m_pDlg->OnMouseMove(0, pt);
        EXPECT_EQ(m_pDlg->GetHoverKind(), HOVER_PLAYER);
        Sent();
        m_pDlg->OnWorldClick(0, pt);
        const std::vector<peer::Record> sent = Sent();
        ASSERT_EQ(Types(sent), std::vector<std::uint16_t>{1056});
        EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kMira);
    }
    // Out of a pick, a companion over nobody is no player under the mouse.
    g_objPlayerSet.DelPlayer(kMira, 1);
    m_pDlg->SetMouseMode(MOUSE_MODE_NORMAL);
    m_pDlg->SetHoverKind(HOVER_PLAYER);
    m_pDlg->OnMouseMove(0, pt);
    EXPECT_NE(m_pDlg->GetHoverKind(), HOVER_PLAYER);
    g_objPlayerSet.DelAllPlayer(FALSE);
}

TEST_F(WorldClick, AMapItemUnderTheCursorIsPickedUpUnlessSomebodyStandsOnIt) {
    constexpr std::uint16_t kTypeMapItem = 1101;
    struct Case {
        const char* what;
        POINT cell;
        bool bRoleOnCell;
        bool bRoleAway; // that role carries status 0x400
        bool bPicked;
    };
    // The last two rows differ only in the standing role's status: an ordinary player on the cell
    // blocks the pick-up, and the same player with the special-region status does not.
    const Case cases[] = {
        {"on the hero's cell", {1, 1}, false, false, true},
        {"a cell away", {3, 2}, false, false, true},
        {"a player stands on it", {3, 2}, true, false, false},
        {"the one there is away", {3, 2}, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objPlayerSet.DelAllPlayer(FALSE);
        g_objWorldScene.Reset();
        g_objHero.Reset();
        g_objHero.SetID(kHeroId);
        g_objHero.SetPos(1, 1);
        g_objHero.SetSyncPos(1, 1);
        // The item is put into the scene after the reset and on the row's cell. The mouse pick
        // below is set to that cell's screen point, so that the pointer and the click agree on
        // what lies under them.
        g_objWorldScene.AddMapItem(9001, 1000001, &c.cell, 1);
        if (c.bRoleOnCell) {
            CClickRole* pRole = AddRole(1000500, 11);
            pRole->SetPos(c.cell.x, c.cell.y);
            pRole->SetSyncPos(c.cell.x, c.cell.y);
            if (c.bRoleAway)
                pRole->SetStatus(ROLESTATUS_SPECIAL_REGION, 0);
        }
        const POINT pt = CellPoint(c.cell.x, c.cell.y);
        SetMousePick(pt.x, pt.y, 1);
        Sent();
        m_pDlg->OnWorldClick(0, pt);
        const CCommand& cmd = g_objHero.GetCommand();
        // Never a walk: the item's click is the pick-up or nothing.
        EXPECT_NE(cmd.iType, _COMMAND_AUTOWALK);
        // The click only stores a command with the item's id and cell. Nothing is expected on the
        // wire until the hero carries it out.
        EXPECT_EQ(cmd.iType == _COMMAND_PICKUP, c.bPicked);
        if (c.bPicked) {
            EXPECT_EQ(cmd.idTarget, 9001u);
            EXPECT_EQ(cmd.nParam, 1);
            EXPECT_EQ(cmd.posCell.x, c.cell.x);
            EXPECT_EQ(cmd.posCell.y, c.cell.y);
        }
        // This row alone can go on to the request, because the hero already stands on the item's
        // cell. Sent() was last called before the click, so the single record found here covers
        // the click and the step together: the item is asked for once, with its id at byte 4 and
        // the action at byte 20.
        if (c.cell.x == 1 && c.cell.y == 1) {
            // Standing on it already: the hero's next step asks for it.
            g_objHero.ProcessCommand();
            const std::vector<peer::Record> sent = Sent();
            ASSERT_EQ(Types(sent), std::vector<std::uint16_t>{kTypeMapItem});
            EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 9001u);
            EXPECT_EQ(sent[0].Get<std::uint8_t>(20), MAPITEM_PICKUP);
        }
    }
    g_objWorldScene.Reset();
}

TEST_F(WorldClick, ADraggedBagItemIsDroppedOrAsksFirstWhenPrecious) {
    GameDataSetQuery()->SetStr(10372, "Really drop it?");
    constexpr std::uint32_t kPlainType = 1000001;
    constexpr std::uint32_t kAskingType = 1000002;
    CRoleRecord asking;
    // Two item types get a restriction record. The asking type carries the flag that makes a drop
    // ask; the plain one carries 0x04, another flag, which shows that the flag is tested as a bit
    // and that a non-zero value alone does not ask.
    asking.PutU8(ItemTypeLayout::RESTRICT, ITEMRESTRICT_ASK_DROP);
    RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, kAskingType, asking);
    CRoleRecord plainFlags;
    plainFlags.PutU8(ItemTypeLayout::RESTRICT, 0x04); // kept from booths only
    RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, kPlainType, plainFlags);
    struct Case {
        const char* what;
        std::uint32_t idType;
        int nSpecial; // which special value is set (-1: none)
        bool bAsks;
    };
    // An item asks for one of two reasons: a special value of its own or the flag of its type. The
    // first and the third special value are tried, so looking at the first place alone would not
    // be enough.
    const Case cases[] = {
        {"a plain item", kPlainType, -1, false},
        {"a special value", kPlainType, 0, true},
        {"the third special value", kPlainType, 2, true},
        {"a type that asks", kAskingType, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshHeroBesideTheClick();
        auto pItem = std::make_unique<CItem>(77001, c.idType);
        if (c.nSpecial >= 0)
            pItem->m_dwSpecial[c.nSpecial] = 1;
        DragSecondOf(std::make_unique<CItem>(77000, kPlainType), std::move(pItem));
        ASSERT_TRUE(m_pDlg->IsDragging());
        Sent();
        m_pDlg->OnWorldClick(0, CellPoint(3, 4));
        const std::vector<peer::Record> sent = Sent();
        // An item that asks sends nothing yet. The dialog keeps the bag index 1 and the clicked
        // screen point, not the cell, because the OK that comes later has to carry out the drop
        // from them.
        if (c.bAsks) {
            EXPECT_TRUE(sent.empty());
            EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(MSGBOX_DROP_PRECIOUS));
            EXPECT_EQ(m_pDlg->m_dlgMsgBox.Text().GetWindowText(), "Really drop it?");
            EXPECT_EQ(m_pDlg->GetDropIndex(), 1);
            EXPECT_EQ(m_pDlg->GetDropPoint().x, CellPoint(3, 4).x);
            EXPECT_EQ(m_pDlg->GetDropPoint().y, CellPoint(3, 4).y);
        } else {
            ASSERT_EQ(Types(sent), std::vector<std::uint16_t>{kTypeItem});
            EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 77001u);
            EXPECT_EQ(sent[0].Get<std::uint16_t>(24), ITEMACT_DROP);
            EXPECT_EQ(sent[0].Get<std::uint16_t>(16), 3); // the cell
            EXPECT_EQ(sent[0].Get<std::uint16_t>(18), 4);
            EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsShowingKind(MSGBOX_DROP_PRECIOUS));
        }
        // Whichever way the click went, the drag is over and the hero does not walk: a click that
        // ends a drag is not a click on the ground as well.
        EXPECT_FALSE(m_pDlg->IsDragging());
        EXPECT_NE(g_objHero.GetCommand().iType, _COMMAND_AUTOWALK);
    }
    RoleDataExQuery()->Clear();
}

// The box remembers a bag index, but the bag can change while it shows. The rows make sure that an
// OK drops the item that was asked about, once, and from the bag list the box was opened for.
TEST_F(WorldClick, TheDropBoxsOkDropsTheItemItAskedAboutOnly) {
    GameDataSetQuery()->SetStr(10372, "Really drop it?");
    constexpr std::uint32_t kType = 1000001;
    constexpr OBJID kAsked = 77101;
    enum class After { Nothing, BagChanged, ItemGone, SecondBagOk, SecondOk };
    struct Case {
        const char* what;
        After after; // what happens while the box shows
        bool bDrops;
    };
    const Case cases[] = {
        {"OK drops it", After::Nothing, true},
        {"another item took its place", After::BagChanged, false},
        {"the item left the bag", After::ItemGone, false},
        {"an OK for the second list", After::SecondBagOk, false},
        {"a second OK", After::SecondOk, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshHeroBesideTheClick();
        auto pAsked = std::make_unique<CItem>(kAsked, kType);
        pAsked->m_dwSpecial[0] = 1; // precious: the drop asks first
        DragSecondOf(std::make_unique<CItem>(77100, kType), std::move(pAsked));
        m_pDlg->OnWorldClick(0, CellPoint(3, 4));
        ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(MSGBOX_DROP_PRECIOUS));
        ASSERT_TRUE(Sent().empty());
        int nContent = DRAG_CONTENT_BAG;
        switch (c.after) {
        case After::BagChanged:
            // Taking the item and adding another puts 77102 at index 1, the very index that was
            // kept. A check of the index alone would drop the wrong item, so the id has to be
            // compared too. In the next case index 1 is simply empty.
            g_objHero.TakeBagItem(kAsked);
            g_objHero.AddBagItem(std::make_unique<CItem>(77102, kType));
            break;
        case After::ItemGone:
            g_objHero.TakeBagItem(kAsked);
            break;
        case After::SecondBagOk:
            nContent = DRAG_CONTENT_BAG2;
            break;
        case After::SecondOk:
            // The first OK does drop the item, and Sent() takes its record off the list. The
            // second OK below must then find nothing left to do.
            m_pDlg->DispatchCommand(UICMD_DROP_CONFIRMED, nContent);
            ASSERT_EQ(Sent().size(), 1u);
            break;
        case After::Nothing:
            break;
        }
        // The clock moves a little between the question and the OK, so the time stamp in the
        // record shows that it was taken at the OK and not at the click.
        m_clock.Advance(7);
        m_pDlg->DispatchCommand(UICMD_DROP_CONFIRMED, nContent);
        const std::vector<peer::Record> sent = Sent();
        // The kept index is cleared by the OK in every row, also when the drop is refused, so a
        // later OK cannot pick it up again.
        EXPECT_EQ(m_pDlg->GetDropIndex(), -1);
        if (!c.bDrops) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        // The drop as a plain item's drop goes: the item, one of it, the
        // hero, the cell (3, 4) and the drop action, stamped with the clock.
        peer::Bytes expected(32, 0);
        // Values are written with the lowest byte first. The cell is (4 << 16) | 3 = 0x00040003,
        // which gives the bytes 3, 0, 4, 0 from offset 16: x at 16 and y at 18, as in the plain
        // drop. The bytes not written stay zero and are compared too.
        auto put = [&expected](std::size_t offset, std::uint32_t value, int width) {
            for (int i = 0; i < width; ++i)
                expected[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
        };
        put(0, 32, 2);
        put(2, kTypeItem, 2);
        put(4, kAsked, 4);
        put(8, 1, 4);
        put(12, kHeroId, 4);
        put(16, (4u << 16) | 3u, 4);
        put(24, ITEMACT_DROP, 2);
        put(28, timeGetTime(), 4);
        EXPECT_EQ(sent[0].bytes, expected);
    }
    bool logged = false;
    for (const std::string& line : testsupport::DebugLogLines())
        logged = logged || line.find("no longer holds item 77101") != std::string::npos;
    EXPECT_TRUE(logged);
}

// A gathering object needs a Phantling whose type has a suit record for the object's look and
// whose score reaches the level. One that is out and close to it is sent at once; otherwise the
// best of those at rest are offered in a box, or a chat line says that nobody can.
TEST_F(WorldClick, AGatheringObjectIsWorkedByAPhantlingOutOrOffersTheBestTwo) {
    GameDataSetQuery()->SetStr(190011, "%d %s or %d %s for %s?");
    GameDataSetQuery()->SetStr(190012, "%d %s for %s?");
    GameDataSetQuery()->SetStr(251312, "Nobody can work %s");
    constexpr std::uint16_t kTypeMine = 2076;
    constexpr OBJID kObject = 400001;
    // The test roles' look 1001: level 30 needed, Phantlings of type 77 suit.
    CRoleRecord record;
    record.PutU32(GatherLayout::KIND, 1);
    record.PutU32(GatherLayout::REQ_LEVEL, 30);
    record.PutText(GatherLayout::NAME, "Copper vein", GatherLayout::NAME_SIZE);
    RoleDataExQuery()->SetRecord(ROLETABLE_GATHER, 1001, record);
    CRoleRecord suits;
    suits.PutU32(GatherLayout::SUITS, 1);
    RoleDataExQuery()->SetRecord(ROLETABLE_GATHER_SUIT, RoleKey(1001, 77), suits);
    struct Pet {
        OBJID id;
        const char* name;
        std::uint32_t idType;
        std::uint32_t dwScore;
        std::uint8_t ucState;
    };
    // Scores count in hundreds, rounded down: 4150 shows as 41 and 3600 as 36. The level needed is
    // 30, so Ember's 2999 is 29 and too weak, while Fern's 3000 just suffices. Dusk has the
    // highest score, but type 78 has no suit record and is left out.
    const Pet amber{5001, "Amber", 77, 3200, 0};
    const Pet brisk{5002, "Brisk", 77, 4150, 0};
    const Pet cinder{5003, "Cinder", 77, 3600, 0};
    const Pet dusk{5004, "Dusk", 78, 9000, 0};    // another type
    const Pet ember{5005, "Ember", 77, 2999, 10}; // out, but too weak
    const Pet fern{5006, "Fern", 77, 3000, 21};   // out and strong enough
    struct Case {
        const char* what;
        std::vector<Pet> pets;
        int nHeroCell;
        OBJID idGatherer; // the Phantling sent (0: none)
        int nBox;
        const char* text; // the box's text or the chat line
    };
    // In the first row Amber is stronger than Fern but not out, so Fern goes. With the hero on
    // (10, 10) the same Fern is too far: nothing is sent, asked or written. In the third row 41
    // and 36 beat Amber's 32, with the better one named first; the box kind differs for two
    // candidates and for one.
    const Case cases[] = {
        {"one out", {amber, ember, fern}, 1, 5006, 0, nullptr},
        {"out but far", {fern}, 10, 0, 0, nullptr},
        {"the best two",
         {amber, brisk, cinder, dusk, ember},
         1,
         0,
         4000,
         "41 Brisk or 36 Cinder for Copper vein?"},
        {"only one", {brisk, dusk, ember}, 1, 0, 230, "41 Brisk for Copper vein?"},
        {"nobody", {dusk, ember}, 1, 0, 0, "Nobody can work Copper vein"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objHero.ClearPhantlings();
        for (const Pet& pet : c.pets) {
            auto p = std::make_unique<CPhantling>();
            p->m_id = pet.id;
            p->m_idType = pet.idType;
            p->m_nBaseScore = pet.dwScore;
            p->m_nState = pet.ucState;
            p->SetName(pet.name);
            g_objHero.AddPhantling(std::move(p));
        }
        g_objHero.SetPos(c.nHeroCell, c.nHeroCell);
        g_objHero.SetSyncPos(c.nHeroCell, c.nHeroCell);
        g_objChatMsgList.Clear();
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        HoverRole(kObject, ROLEKIND_GATHER_OBJECT);
        Sent();
        m_pDlg->OnWorldClick(0, CellPoint(4, 4));
        const std::vector<peer::Record> sent = Sent();
        // The record holds action 1 at byte 4, then the hero, the object and the chosen Phantling
        // at 8, 12 and 16. The row's other Phantlings must not appear, so the last id is the one
        // that tells the choice.
        if (c.idGatherer != 0) {
            ASSERT_EQ(Types(sent), std::vector<std::uint16_t>{kTypeMine});
            EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 1);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(8), kHeroId);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(12), kObject);
            EXPECT_EQ(sent[0].Get<std::uint32_t>(16), c.idGatherer);
        } else {
            EXPECT_TRUE(sent.empty());
        }
        if (c.nBox != 0) {
            EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(c.nBox));
            EXPECT_EQ(m_pDlg->m_dlgMsgBox.Text().GetWindowText(), c.text);
        } else {
            EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsWindowVisible());
            const SChatReport* pLast = g_objChatMsgList.GetLast();
            EXPECT_EQ(pLast ? pLast->text : std::string("(none)"), c.text ? c.text : "(none)");
        }
        EXPECT_EQ(m_pDlg->GetMouseMode(), MOUSE_MODE_NORMAL);
    }
    g_objHero.ClearPhantlings();
    RoleDataExQuery()->Clear();
}

// The demo square's herb patch (look 1050) by the shipped gathering table:
// the hero's herb gatherer (type 201200), out beside the hero, is sent to
// work it at a click.
TEST_F(WorldClick, TheShippedHerbPatchIsWorkedByTheHerbGathererOut) {
    // The table comes from the shipped data file and not from records made here, so this test
    // fails when the shipped entry for look 1050 no longer suits type 201200. The load must report
    // more than zero, or the click would run against empty tables.
    ASSERT_GT(LoadRoleDataFile(testsupport::ShippedRoleData("gathering.txt").string()), 0);
    constexpr OBJID kPatch = 2014;
    constexpr OBJID kSage = 3000003;
    g_objHero.ClearPhantlings();
    auto p = std::make_unique<CPhantling>();
    p->m_id = kSage;
    p->m_idType = 201200;
    // State 10 counts as out, as it did for Ember above. The hero's cell (3, 3) is close enough to
    // the patch, so the Phantling is sent without a question.
    p->m_nState = 10;
    p->SetName("Sage");
    g_objHero.AddPhantling(std::move(p));
    g_objHero.SetPos(3, 3);
    g_objHero.SetSyncPos(3, 3);
    HoverRole(kPatch, ROLEKIND_GATHER_OBJECT, 1050);
    Sent();
    m_pDlg->OnWorldClick(0, CellPoint(4, 4));
    const std::vector<peer::Record> sent = Sent();
    ASSERT_EQ(Types(sent), std::vector<std::uint16_t>{2076});
    EXPECT_EQ(sent[0].Get<std::uint8_t>(4), 1);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), kPatch);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(16), kSage);
    g_objHero.ClearPhantlings();
    RoleDataQuery()->Clear();
    RoleDataExQuery()->Clear();
}

// One notch away changes the zoom by 32 and the map's view scale follows it. In battle the same
// wheel leaves both alone and may move the field's camera instead, and while a model is dragged it
// turns the model.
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
    // From 256 the steps are 288, 320, 352 and 384; the fifth notch would give 416 and is held at
    // 384. One notch back gives 352, the value that the rest of the test expects to stay.
    EXPECT_EQ(zooms, (std::vector<int>{288, 320, 352, 384, 384}));
    EXPECT_EQ(pMap->GetViewScale(), 384);
    m_pDlg->OnMouseWheel(0, 120, POINT{});
    EXPECT_EQ(m_pDlg->GetZoom(), 352);

    // In battle the world's zoom stays; the field zooms only when the
    // battle settings record lets the wheel do it.
    SetBattleMapFactory(&CreateNewTessary);
    QueryDefaultBattle()->Release();
    ITessary* pField = QueryDefaultBattle()->GetBattleMap();
    ASSERT_NE(pField, nullptr);
    QueryDefaultBattle()->SetActive(true);
    struct BattleCase {
        const char* what;
        bool bRecord;
        std::uint32_t dwWheel;
        bool bZooms;
    };
    const BattleCase battleCases[] = {
        {"no settings record", false, 0, false},
        {"the wheel switched off", true, 0, false},
        {"the wheel switched on", true, 1, true},
    };
    for (const BattleCase& c : battleCases) {
        SCOPED_TRACE(c.what);
        RoleDataExQuery()->Clear();
        if (c.bRecord) {
            CRoleRecord settings;
            settings.PutU32(BattleFieldLayout::WHEEL_ZOOM, c.dwWheel);
            // The record stores 32-bit integers, so the limits are copied in bit by bit with
            // memcpy; a cast would turn 1.0 into the integer 1. The range from 1 to 100000 is
            // wide, so that the limits do not swallow the step being tested.
            const float fMin = 1.0f;
            const float fMax = 100000.0f;
            std::uint32_t bits = 0;
            std::memcpy(&bits, &fMin, sizeof bits);
            settings.PutU32(BattleFieldLayout::ZOOM_MIN, bits);
            std::memcpy(&bits, &fMax, sizeof bits);
            settings.PutU32(BattleFieldLayout::ZOOM_MAX, bits);
            RoleDataExQuery()->SetRecord(ROLETABLE_BATTLE_SETTINGS, 0, settings);
        }
        // The camera is measured anew in each row, since the last row moves it. A row without zoom
        // must leave the value exactly equal.
        const float fEyeBefore = pField->GetCamera()->fEyeZ;
        m_pDlg->OnMouseWheel(0, 120, POINT{});
        EXPECT_EQ(pField->GetCamera()->fEyeZ != fEyeBefore, c.bZooms);
        EXPECT_EQ(m_pDlg->GetZoom(), 352);
        EXPECT_EQ(pMap->GetViewScale(), 352);
    }
    // The shipped battle settings let the wheel zoom the field: in towards
    // the nearest distance they allow, out again.
    RoleDataExQuery()->Clear();
    ASSERT_GT(LoadRoleDataFile(testsupport::ShippedRoleData("battle.txt").string()), 0);
    const float fEyeBefore = pField->GetCamera()->fEyeZ;
    m_pDlg->OnMouseWheel(0, -120, POINT{});
    EXPECT_GT(pField->GetCamera()->fEyeZ, fEyeBefore) << "nearer";
    m_pDlg->OnMouseWheel(0, 120, POINT{});
    // Going in multiplies the distance by 0.9 and going out by 1.1, so the two do not cancel: the
    // camera ends at 0.99 of where it began. The value is negative, which is why nearer means
    // greater: -1000 would go to -900 and then to -990.
    EXPECT_NEAR(pField->GetCamera()->fEyeZ, fEyeBefore * 0.9f * 1.1f, 0.5f);
    RoleDataExQuery()->Clear();
    // The battle is left and its map released before the factory is taken away, so the field made
    // for this test does not stay behind for others.
    QueryDefaultBattle()->SetActive(false);
    QueryDefaultBattle()->Release();
    SetBattleMapFactory(nullptr);

    // A dragged model turns instead of zooming.
    SDragInfo info{};
    info.nKind = 4;
    m_pDlg->m_dragMgr.StartDrag(1, &info);
    m_pDlg->SetDragModelAngle(-45.0f);
    m_pDlg->OnMouseWheel(0, 120, POINT{});
    m_pDlg->OnMouseWheel(0, 120, POINT{});
    // Each notch turns the model by 20: from -45 over -25 to -5. The zoom stays at 352, so the
    // wheel does one thing or the other.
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
    // Both axes start at 50 and gain 3 a step: 98 after 16 steps, then 101, held at 100, after the
    // 17th. The 18th step changes nothing, and that ends the pull. Without this end a target
    // outside the bounds would keep it going for ever. The step that had no effect is counted.
    EXPECT_EQ(PullView(clamped, POINT{5000, 4000}), 18); // 3 px a step, then held
    EXPECT_EQ(clamped.m_view.x, 100);
    EXPECT_EQ(clamped.m_view.y, 100);

    // Near already: one step, by one pixel on each axis.
    CClampedView near;
    // The target is 10 pixels off on each axis, which is near. The pull then makes a single step
    // of one pixel toward it, up on x and down on y, and leaves the rest to later calls.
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

// A player stays under the pointer for the whole test, so the same right press can either end a
// mode or address her. While a mode is on, it only ends the mode; the receiver's name must stay
// empty until a press comes in the normal mode.
TEST_F(WorldClick, TheRightButtonEndsAModeOrPreparesAPrivateLine) {
    HoverRole(1000600, 0)->SetName("Rosa");
    CDlgChatInput& input = m_pDlg->m_dlgGameInterface.m_CDlgChatInput;
    // The line starts without the keys, so that only the press can give them.
    input.LoseEditFocus();
    ASSERT_FALSE(input.IsEditFocused());

    // A special mode only ends; the friend pick says so.
    GameDataSetQuery()->SetStr(201027, "No friend picked");
    m_pDlg->SetMouseMode(5);
    m_pDlg->OnRButtonDown(0, CellPoint(4, 4));
    EXPECT_EQ(m_pDlg->GetMouseMode(), MOUSE_MODE_NORMAL);
    EXPECT_EQ(m_pDlg->m_dlgGameInterface.m_CDlgChatInput.GetTargetText(), "");
    EXPECT_EQ(testshell::LastChatLine(),
              (std::pair<std::string, int>{"No friend picked", CHAT_CHANNEL_HINT_SECOND}));
    // The trade pick ends with its button.
    CMyYvButton* pTrade = m_pDlg->m_dlgGameInterface.GetToolbarButton(TOOLBAR_TRADE);
    ASSERT_NE(pTrade, nullptr);
    // The toolbar button is checked by hand because setting the mode directly does not go through
    // the toolbar. The press has to clear the mode and the button together, or the button would
    // show a pick that is over.
    pTrade->SetChecked(true);
    m_pDlg->SetMouseMode(MOUSE_MODE_TRADE);
    m_pDlg->OnRButtonDown(0, CellPoint(4, 4));
    EXPECT_EQ(m_pDlg->GetMouseMode(), MOUSE_MODE_NORMAL);
    EXPECT_FALSE(pTrade->IsChecked());
    EXPECT_EQ(input.GetTargetText(), "");
    EXPECT_FALSE(input.IsEditFocused()) << "ending a mode leaves the keys where they were";
    // In the normal mode: the player's name, the private channel and the
    // keys in the line, ready to type.
    m_pDlg->OnRButtonDown(0, CellPoint(4, 4));
    EXPECT_EQ(input.GetTargetText(), "Rosa");
    EXPECT_EQ(input.GetChannel(), CHATCODE_PRIVATE);
    EXPECT_TRUE(input.IsEditFocused());
}

// Placing: a click puts the preview down and opens the turn panel, which
// sends it; a right press while it still follows the mouse drops it.
TEST_F(WorldClick, APlacementClickPutsThePreviewDownAndTheRightButtonDropsIt) {
    IGamemap* pMap = QueryDefaultGamemap();
    const CDlgModelTurn& turn = m_pDlg->m_dlgGameInterface.m_CDlgModelTurn;
    // An object placement, as a placement item starts it.
    g_objHero.SetPlacementPreview(253, 1);
    // The placement mode arrives through the message queue, so it must be pumped before the mode
    // can be read. The same holds after the click, for the turn panel.
    testshell::PumpAll();
    ASSERT_EQ(m_pDlg->GetMouseMode(), MOUSE_MODE_PLACE);
    Sent();
    m_pDlg->OnWorldClick(0, CellPoint(3, 4));
    testshell::PumpAll();
    EXPECT_TRUE(g_objHero.IsPreviewFixed());
    EXPECT_EQ(m_pDlg->GetMouseMode(), MOUSE_MODE_AFTER_ACTION);
    EXPECT_TRUE(turn.IsWindowVisible());
    POINT cell{};
    // The preview must still be on the map after the click, as it is what the turn panel turns.
    // Nothing may have been sent by then.
    EXPECT_TRUE(pMap->GetMapRoleCell(ID_PLACEMENT_PREVIEW, &cell));
    EXPECT_TRUE(Sent().empty()) << "the turn panel's OK sends the placement";
    g_objHero.ClearPlacementPreview();

    g_objHero.SetPlacementPreview(253, 1);
    testshell::PumpAll();
    ASSERT_EQ(m_pDlg->GetMouseMode(), MOUSE_MODE_PLACE);
    m_pDlg->OnRButtonDown(0, CellPoint(3, 4));
    EXPECT_EQ(m_pDlg->GetMouseMode(), MOUSE_MODE_NORMAL);
    // The map no longer knows the preview, and this is the check that it was dropped.
    // IsPreviewFixed is true here as well, though nothing was put down, so that answer alone does
    // not tell a placed preview from a missing one.
    EXPECT_FALSE(pMap->GetMapRoleCell(ID_PLACEMENT_PREVIEW, &cell));
    EXPECT_TRUE(g_objHero.IsPreviewFixed());
    EXPECT_TRUE(Sent().empty());
}

// The look pick leaves the mode before it as any mode change does: an item
// waiting on the cursor goes back.
TEST_F(WorldClick, TheLookPickLeavesTheModeBeforeIt) {
    // An item is put on the cursor together with the mode that uses it. The command must switch to
    // the look pick and empty the cursor in one go; given a second time, it returns to the normal
    // mode.
    g_objHero.SetCursorItem(77);
    m_pDlg->SetMouseMode(MOUSE_MODE_EAT_ITEM);
    m_pDlg->DispatchCommand(UICMD_TOGGLE_PLAYER_PICK, 0);
    EXPECT_EQ(m_pDlg->GetMouseMode(), MOUSE_MODE_VIEW_LOOK);
    EXPECT_EQ(g_objHero.GetCursorItem(), 0u);
    m_pDlg->DispatchCommand(UICMD_TOGGLE_PLAYER_PICK, 0);
    EXPECT_EQ(m_pDlg->GetMouseMode(), MOUSE_MODE_NORMAL);
}

TEST_F(WorldClick, AHeldButtonWalksTowardTheCursorOnly2000MsAfterTheClick) {
    m_pDlg->OnWorldClick(0, CellPoint(3, 4));
    ASSERT_TRUE(m_pDlg->IsLeftHeld());
    // The pointer is moved to another cell, (2, 6), than the clicked (3, 4), so the hero's target
    // shows whether the follow walk has begun.
    SetMousePick(CellPoint(2, 6).x, CellPoint(2, 6).y, 1);
    // Exactly at HOLD_TO_WALK_MS the hold is not ready yet and the target stays (3, 4). One
    // millisecond later FollowCursorWalk sets the ready state and gives a new walk to the cell
    // under the pointer.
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
