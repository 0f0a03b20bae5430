// The battle's begin and end in the running main dialog: what the begin
// names and forgets, the result window's sections, bars and lines, the end's
// danger mark and the windows and values it gives back.
#include "BattleCommandsFixture.h"
#include "HoveredTip.h"

#include "battle/Battle.h"
#include "battle/BattleMapSource.h"
#include "battle/Fighter.h"
#include "dataset/GameDataSet.h"
#include "feature/CaptureCage.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "feature/PhantlingAppoint.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/FDword.h"
#include "role/Hero.h"
#include "role/MagicSet.h"
#include "roledata/RoleData.h"
#include "roleview/IRoleView.h"
#include "shell/ScriptedInput.h"
#include "support/TestRoleData.h"
#include "support/TestSupport.h"
#include "tessary/ITessary.h"
#include "trace/Journal.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/ItemTypes.h"
#include "ui/battle/BattleUI.h"
#include "ui/battle/DlgAutoBattle.h"
#include "ui/battle/DlgBattleCmdHero.h"
#include "ui/battle/DlgBattleCmdPhantling.h"
#include "ui/battle/DlgBattleResult.h"
#include "ui/items/DlgItemBar.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/DlgSkillList.h"
#include "world/RoleDataFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testshell::BattleCommands;

// The result waits for command 1364 and the end for command 1101, but ProcessResult, called once
// per frame, carries both out in order: show the window, hide it when its time is up, end the
// battle one call later. With both commands already given, the end still may not overtake the
// window.
TEST_F(BattleCommands, TheResultStaysTwoSecondsAndTheEndFollowsInTheNextFrame) {
    CBattleUI& ui = CBattleUI::Instance();
    CHero::SBattleResult& result = g_objHero.GetBattleResult();
    // Kind 3 with result 1 is a pair that has a picture, so the "pk_win" check at the bottom can
    // tell that the end used these values.
    result.ucKind = 3;
    result.ucResult = 1;
    m_pDlg->DispatchCommand(1364, 0);
    m_pDlg->DispatchCommand(1101, 0);
    ui.ProcessResult();
    EXPECT_TRUE(Gi().m_CDlgBattleResult.IsWindowVisible());
    // The clock is the test's own, so the limit is checked to the millisecond: one short of
    // BATTLE_RESULT_MS keeps the window, and reaching it exactly closes it.
    m_clock.Advance(BATTLE_RESULT_MS - 1);
    ui.ProcessResult();
    EXPECT_TRUE(Gi().m_CDlgBattleResult.IsWindowVisible());
    EXPECT_TRUE(QueryDefaultBattle()->IsActive());
    m_clock.Advance(1);
    ui.ProcessResult();
    EXPECT_FALSE(Gi().m_CDlgBattleResult.IsWindowVisible());
    // The call that hides the window leaves the battle active; it takes one more call to end it.
    // Merging the two steps would break this check.
    EXPECT_TRUE(QueryDefaultBattle()->IsActive());
    ui.ProcessResult();
    EXPECT_FALSE(QueryDefaultBattle()->IsActive());
    EXPECT_TRUE(m_pDlg->m_effectSet.HasEffect("pk_win"));
}

// Command 1364 is not sent here, so there is no window to wait for. The first ProcessResult shows
// that a frame without command 1101 ends nothing.
TEST_F(BattleCommands, WithoutAResultTheEndRunsInTheFirstFrameAfterTheBattleIsOver) {
    CBattleUI& ui = CBattleUI::Instance();
    ui.ProcessResult();
    EXPECT_TRUE(QueryDefaultBattle()->IsActive());
    m_pDlg->DispatchCommand(1101, 0);
    ui.ProcessResult();
    EXPECT_FALSE(QueryDefaultBattle()->IsActive());
    EXPECT_FALSE(Gi().m_CDlgBattleResult.IsWindowVisible());
}

// A hero in danger comes out of the battle with the red edge where the main
// dialog's danger rows put it, the screen's centre; a jump the battle cut
// short is forgotten.
TEST_F(BattleCommands, TheEndShowsTheDangerAtTheScreenCentreAndForgetsAJump) {
    // The hero is a global that other tests use too, and the fixture's destructor does not reset
    // these three states. Doing it in a destructor makes it happen even when a failed ASSERT
    // leaves the test early.
    struct Calm {
        ~Calm() {
            g_objHero.ClearDanger();
            g_objHero.ClearJumpState();
            g_objHero.ResetCommand();
        }
    } calm;
    // The special region's entry: the danger rows' red edge.
    m_pDlg->DispatchCommand(4008, 0);
    ASSERT_TRUE(g_objHero.IsInDanger());
    // FindEffect writes the effect's position here. Taking it from the danger rows themselves
    // spares the test a fixed screen centre; the end must put the effect at the same two
    // coordinates.
    int rows[2] = {-1, -1};
    ASSERT_TRUE(m_pDlg->m_effectSet.FindEffect("danger_red", rows));
    // The effect has to be gone before the end runs, otherwise the later search would find this
    // old one and prove nothing about the end.
    m_pDlg->m_effectSet.RemoveEffect("danger_red");
    g_objHero.Jump(5, 5, 133, 1);
    // The jump must really be under way, or the zero expected after the end would hold without the
    // end doing anything.
    ASSERT_EQ(g_objHero.GetJumpAmount(), 1);
    m_pDlg->DispatchCommand(1101, 0);
    CBattleUI::Instance().ProcessResult();
    ASSERT_FALSE(QueryDefaultBattle()->IsActive());
    int pos[2] = {-1, -1};
    ASSERT_TRUE(m_pDlg->m_effectSet.FindEffect("danger_red", pos));
    EXPECT_EQ(pos[0], rows[0]);
    EXPECT_EQ(pos[1], rows[1]);
    EXPECT_EQ(g_objHero.GetJumpAmount(), 0);
}

// What the battle adds to the hero's and the Phantling's values ends with
// it: the Phantling's tip shows no battle gain after the battle, and the next
// battle's gains do not add to the last one's.
TEST_F(BattleCommands, TheEndTakesBackWhatTheBattleAddedToTheValues) {
    CPhantling* pPhantling = g_objHero.GetPhantling(kPhantling);
    ASSERT_NE(pPhantling, nullptr);
    pPhantling->m_anAttr[0] = 200;
    // Read after the attribute is set and before the gains are applied, so that the difference
    // seen later is the battle's gain alone.
    const std::uint32_t dwBaseLife = pPhantling->GetMaxLife();
    // A battle that did not end (another test's) may have left its gains.
    const int nHeroLife = g_objHero.GetBattleLifeBonus();
    const int nHeroMana = g_objHero.GetBattleManaBonus();
    using Value = COrlentDlg::SFighterValue;
    // Each value names the fighter's id, its type (2 the Phantling, 1 the hero), the value's kind
    // and the amount. As the checks below show, kind 1 adds to life, kind 3 to the hero's mana and
    // kind 10 to the Phantling's agility.
    for (const Value& v : {Value{static_cast<std::int32_t>(kPhantling), 2, 1, 50},
                           Value{static_cast<std::int32_t>(kPhantling), 2, 8, 7},
                           Value{static_cast<std::int32_t>(kPhantling), 2, 10, 5},
                           Value{static_cast<std::int32_t>(kBattleHero), 1, 1, 100},
                           Value{static_cast<std::int32_t>(kBattleHero), 1, 3, 20}})
        m_pDlg->ApplyFighterValue(&v);
    // These are ASSERTs because the zeros after the end mean something only if the gains arrived
    // first. The hero's are compared with the amounts read above, so a leftover of 30 would have
    // to become 130.
    ASSERT_EQ(pPhantling->GetMaxLife(), dwBaseLife + 50);
    ASSERT_EQ(pPhantling->m_nBattleAgilityBonus, 5);
    ASSERT_EQ(g_objHero.GetBattleLifeBonus(), nHeroLife + 100);
    ASSERT_EQ(g_objHero.GetBattleManaBonus(), nHeroMana + 20);

    m_pDlg->DispatchCommand(1101, 0);
    CBattleUI::Instance().ProcessResult();
    ASSERT_FALSE(QueryDefaultBattle()->IsActive());
    // The end sets the gains to zero and does not go back to the amounts found at the start, so
    // leftovers from an earlier battle disappear as well.
    EXPECT_EQ(pPhantling->m_nBattleLifeBonus, 0);
    EXPECT_EQ(pPhantling->m_nBattleAttackBonus, 0);
    EXPECT_EQ(pPhantling->m_nBattleAgilityBonus, 0);
    EXPECT_EQ(pPhantling->m_nBattleManaBonus, 0);
    EXPECT_EQ(g_objHero.GetBattleLifeBonus(), 0);
    EXPECT_EQ(g_objHero.GetBattleManaBonus(), 0);
}

// The test goes through one end with a card waiting, then the delayed second placing of the view,
// then another battle without cards. The windows, button and view are first put into the wrong
// state, so that a right state afterwards must come from the begin or the end.
TEST_F(BattleCommands, TheBattleTakesTheWorldModeAndTheEndGivesTheWorldBack) {
    CBattleUI& ui = CBattleUI::Instance();
    IGamemap* pMap = QueryDefaultGamemap();
    ASSERT_NE(pMap, nullptr);
    // The view's origin is the world point under the screen's top-left pixel. It is asked of the
    // map anew at each call, so it follows every later move of the view.
    const auto ViewOrigin = [pMap] {
        POINT pt{};
        pMap->ScreenToWorld(0, 0, &pt.x, &pt.y);
        return pt;
    };
    EXPECT_FALSE(RoleDataQuery()->IsWorldMode()) << "the fixture's battle began";

    // A battle's begin gives the tool windows back whatever disabled them.
    for (unsigned id : kToolbarToolWindows)
        Gi().GetCtrl(id)->EnableWindow(false);
    // The fixture has already begun this battle; a second begin on top of it must still enable the
    // windows.
    ui.OnBattleBegin();
    for (unsigned id : kToolbarToolWindows)
        EXPECT_TRUE(Gi().GetCtrl(id)->IsWindowEnabled()) << id;

    // The battle's hint cards and the world view moved away from the hero.
    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_NE(pCards, nullptr);
    pCards->Clear();
    // After the Clear this is the sole card, which is why exactly one new card is expected once
    // the battle has ended.
    ASSERT_NE(pCards->AddCard(20011), nullptr);
    // Hidden by hand, so the end has to show the button again; the last part of the test shows
    // that it does so on account of the card.
    m_pDlg->m_dlgMainButtons.ShowButton(MAINBTN_SMALL_CARD, false);
    for (unsigned id : kToolbarToolWindows)
        Gi().GetCtrl(id)->EnableWindow(false);
    const POINT away{40000, 30000};
    pMap->SetViewOrigin(&away);
    POINT hero{};
    g_objHero.GetWorldPos(&hero);
    // The origin is a corner and not the middle, so half the view's size is taken off the hero's
    // position to have the hero in the centre.
    const POINT restored{hero.x - BATTLE_WORLD_VIEW_HALF_WIDTH,
                         hero.y - BATTLE_WORLD_VIEW_HALF_HEIGHT};

    m_pDlg->DispatchCommand(1101, 0);
    ui.ProcessResult();
    ASSERT_FALSE(QueryDefaultBattle()->IsActive());
    EXPECT_TRUE(RoleDataQuery()->IsWorldMode());
    for (unsigned id : kToolbarToolWindows)
        EXPECT_TRUE(Gi().GetCtrl(id)->IsWindowEnabled()) << id;
    EXPECT_TRUE(m_pDlg->m_dlgMainButtons.IsButtonShown(MAINBTN_SMALL_CARD));
    ASSERT_EQ(pCards->GetNewAmount(), 1);
    EXPECT_TRUE(pCards->GetCard(0)->IsMoving()) << "the card flies to the tray";
    EXPECT_EQ(ViewOrigin().x, restored.x);
    EXPECT_EQ(ViewOrigin().y, restored.y);

    // The world's first frames may move the view; 100 ms later it is put
    // back over the hero once, and only once.
    pMap->SetViewOrigin(&away);
    // One millisecond before the delay is over the view stays where the test moved it and the
    // restore is still pending; the next millisecond carries it out. ProcessInput does this step,
    // not ProcessResult.
    m_clock.Advance(BATTLE_CAMERA_RESTORE_MS - 1);
    ui.ProcessInput();
    EXPECT_EQ(ViewOrigin().x, away.x);
    EXPECT_TRUE(ui.IsCameraRestorePending());
    m_clock.Advance(1);
    ui.ProcessInput();
    EXPECT_EQ(ViewOrigin().x, restored.x);
    EXPECT_EQ(ViewOrigin().y, restored.y);
    EXPECT_FALSE(ui.IsCameraRestorePending());
    // The view is moved away again and the full delay passes once more. With nothing pending the
    // view must stay, or the player's view would keep jumping back to the hero.
    pMap->SetViewOrigin(&away);
    m_clock.Advance(BATTLE_CAMERA_RESTORE_MS);
    ui.ProcessInput();
    EXPECT_EQ(ViewOrigin().x, away.x);

    // Without cards the tray stays as it is.
    pCards->Clear();
    m_pDlg->m_dlgMainButtons.ShowButton(MAINBTN_SMALL_CARD, false);
    // The end above made the battle inactive, so it is made active again by hand before the next
    // begin.
    QueryDefaultBattle()->SetActive(true);
    ui.OnBattleBegin();
    EXPECT_FALSE(RoleDataQuery()->IsWorldMode());
    m_pDlg->DispatchCommand(1101, 0);
    ui.ProcessResult();
    EXPECT_FALSE(m_pDlg->m_dlgMainButtons.IsButtonShown(MAINBTN_SMALL_CARD));
}

// A battle begins with this battle's catches only, the floating layer's
// group at its first button and the frame window handed to the field; its
// end takes the transformation question away and brings the team's heads
// (their nobility ranks) back.
TEST_F(BattleCommands, TheBeginForgetsTheLastCatchesAndTheEndTidiesTheWindows) {
    CCaptureCage& cage = g_objHero.GetCaptureCage();
    // A catch is first pending and enters the records when it is committed. This one stands for
    // the last battle's catch, which the begin must drop.
    cage.SetPending(7001, 1, 0);
    ASSERT_TRUE(cage.CommitPending());
    ASSERT_EQ(cage.GetRecords().size(), 1u);
    m_pDlg->m_dlgMainButtons.HideGroupButton();
    // With the window handle cleared and the group button hidden, both checks after the begin can
    // be met only by what the begin sets.
    QueryDefaultBattle()->SetHwnd(nullptr);
    m_pDlg->DispatchCommand(UICMD_BATTLE_BEGIN, 0);
    EXPECT_TRUE(cage.GetRecords().empty());
    EXPECT_TRUE(m_pDlg->m_dlgMainButtons.IsGroupMemberShown(0));
    EXPECT_EQ(QueryDefaultBattle()->GetHwnd(), m_pDlg->FrameWnd());

    // The first two windows are opened and the team's heads hidden, the opposite of what the end
    // must leave behind. The numbers are the usual show codes: 5 shows, 0 hides.
    Gi().m_CDlgPetTransformAsk.ShowDialog(5);
    Gi().m_CDlgCardBook.ShowDialog(5);
    Gi().m_CDlgTeamHeads.ShowDialog(0);
    m_pDlg->DispatchCommand(UICMD_BATTLE_LEAVE, 0);
    CBattleUI::Instance().ProcessResult();
    ASSERT_FALSE(QueryDefaultBattle()->IsActive());
    EXPECT_FALSE(Gi().m_CDlgPetTransformAsk.IsWindowVisible());
    EXPECT_FALSE(Gi().m_CDlgCardBook.IsWindowVisible());
    EXPECT_TRUE(Gi().m_CDlgTeamHeads.IsWindowVisible());
}

// The Phantling fighting beside the hero (state 10) is the hero's deployed
// one from the battle's begin, at the level it began with.
TEST_F(BattleCommands, TheBeginNamesTheDeployedPhantlingWithItsLevel) {
    CPhantling* p = g_objHero.GetPhantling(kPhantling);
    ASSERT_NE(p, nullptr);
    // The fixture's constructor has already run a begin, before state and level were set. The
    // records are therefore reset and the battle begun again, so that the begin finds state 10 and
    // level 27.
    p->m_nState = 10;
    p->m_nLevel = 27;
    g_objHero.ResetPhantlingRecords();
    QueryDefaultBattle()->SetActive(true);
    m_pDlg->DispatchCommand(UICMD_BATTLE_BEGIN, 0);
    EXPECT_EQ(QueryDefaultBattle()->GetHeroPhantlingId(), kPhantling);
    EXPECT_EQ(g_objHero.GetDeployedPhantlingId(), kPhantling);
    EXPECT_EQ(g_objHero.GetDeployedPhantlingLevel(), 27u);
    EXPECT_TRUE(g_objHero.IsPhantlingDeployed());
}

// Kinds 3 and 4 use the pk pictures, 5 and 6 the Rehearse ones; result 1 picks the win and 0 the
// fail. The rows also cover kinds on both sides of that range and a result, 2, that has no picture
// for kind 6.
TEST_F(BattleCommands, OnlyBattleTypesThreeToSixShowTheirResultPicture) {
    struct Case {
        std::uint8_t ucKind;
        std::uint8_t ucResult;
        const char* pszEffect; // null: none
    };
    const Case cases[] = {
        {1, 1, nullptr},        {2, 0, nullptr},         {3, 1, "pk_win"}, {4, 0, "pk_fail"},
        {5, 1, "Rehearse_win"}, {6, 0, "Rehearse_fail"}, {6, 2, nullptr},  {7, 1, nullptr},
    };
    const char* const names[] = {"pk_win", "pk_fail", "Rehearse_win", "Rehearse_fail"};
    for (const Case& c : cases) {
        // Kind and result are packed into one number for the failure message: kind 6 with result 2
        // reads 62.
        SCOPED_TRACE(static_cast<int>(c.ucKind) * 10 + c.ucResult);
        // The row before ended its battle, and an end needs an active one.
        QueryDefaultBattle()->SetActive(true);
        CHero::SBattleResult& result = g_objHero.GetBattleResult();
        result.ucKind = c.ucKind;
        result.ucResult = c.ucResult;
        // Command 1364 is left out, so no result window delays the end and a single ProcessResult
        // is enough for each row.
        m_pDlg->DispatchCommand(1101, 0);
        CBattleUI::Instance().ProcessResult();
        for (const char* pszName : names) {
            // The null test must come first, since a std::string may not be built from a null
            // pointer.
            const bool bExpected = c.pszEffect != nullptr && std::string(c.pszEffect) == pszName;
            EXPECT_EQ(m_pDlg->m_effectSet.HasEffect(pszName), bExpected) << pszName;
            // Taken away after each check, so that a picture from one row cannot be counted in the
            // next.
            m_pDlg->m_effectSet.RemoveEffect(pszName);
        }
        CBattleUI::Instance().OnBattleBegin();
    }
}

// The last four digits come from the Num1 pictures and the digits before them from Num3: 123456
// splits into 12 and 3456. A number of four digits or fewer, such as 42, has no large ones. The
// plain form uses Num2 throughout and keeps the closing zero of 70.
TEST(BattleResultWindow, ASixDigitGainDrawsTwoLargeAndFourSmallDigits) {
    const std::vector<std::string> digits = CDlgBattleResult::ExpDigitPictures(123456);
    const std::vector<std::string> expected = {"BattleBalance_Num3-1", "BattleBalance_Num3-2",
                                               "BattleBalance_Num1-3", "BattleBalance_Num1-4",
                                               "BattleBalance_Num1-5", "BattleBalance_Num1-6"};
    EXPECT_EQ(digits, expected);
    EXPECT_EQ(CDlgBattleResult::ExpDigitPictures(42),
              (std::vector<std::string>{"BattleBalance_Num1-4", "BattleBalance_Num1-2"}));
    EXPECT_EQ(CDlgBattleResult::PlainDigitPictures(70),
              (std::vector<std::string>{"BattleBalance_Num2-7", "BattleBalance_Num2-0"}));
}

// JoinLines takes the entries, the separator and the width of a character. The separator counts
// towards the line: 42 + 2 + 8 is 52 and still fits, while 42 + 2 + 9 is 53 and starts a new line,
// where the separator is dropped.
TEST(BattleResultWindow, WonEntriesShareALineWhileItFitsAndStopAtFive) {
    // With a font 8 pixels wide a line holds up to 52 characters: (52 - 20)
    // x 8 is 256, 53 would be 264.
    const std::string ten(10, 'a');
    const std::string twenty(20, 'b');
    struct Case {
        const char* what;
        std::vector<std::string> entries;
        std::vector<std::string> lines;
    };
    // Two of these fill 42 characters and a third would make 64, so the twelve entries need six
    // lines, one more than is kept.
    const std::vector<std::string> many(12, twenty);
    const std::string pair = twenty + ", " + twenty; // 42 characters
    for (const Case& c : {
             Case{"nothing won", {}, {}},
             Case{"one entry", {ten}, {ten}},
             Case{"two fit", {twenty, twenty}, {pair}},
             Case{"52 characters fit", {pair, std::string(8, 'c')}, {pair + ", cccccccc"}},
             Case{"53 do not", {pair, std::string(9, 'c')}, {pair, std::string(9, 'c')}},
             Case{"a sixth line is dropped", many, {pair, pair, pair, pair, pair}},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CDlgBattleResult::JoinLines(c.entries, ", ", 8), c.lines);
    }
}

// The countdown leaves a place a window covers for the first of its other
// places that none covers, and stays put when none is free.
TEST_F(BattleCommands, TheCountdownMovesOutFromUnderAWindow) {
    CBattleUI& ui = CBattleUI::Instance();
    StartRound(30);
    // The windows the round shows stand aside for the test's own.
    std::vector<std::pair<CYvDialog*, RECT>> aside;
    // The windows' rectangles are noted before they are moved, because the end of the test puts
    // them back from this list. The dialog with id 130 is left where it is.
    for (CYvDialog* pDlg : YvGuiMgrQuery()->GetDialogs())
        if (pDlg != nullptr && pDlg->IsWindowVisible() && pDlg->GetDialogID() != 130) {
            RECT rc{};
            pDlg->GetWindowRect(rc);
            aside.emplace_back(pDlg, rc);
        }
    // The position changes but width and height stay, so the windows no longer cover a place the
    // countdown could take.
    for (auto& [pDlg, rc] : aside)
        pDlg->MoveWindow(-10000, -10000, rc.right - rc.left, rc.bottom - rc.top);
    const POINT first{QueryDefaultBattle()->GetNullPos().x, 200};
    struct Case {
        const char* what;
        std::vector<RECT> windows;
        POINT expected;
    };
    // The far edges get one pixel more because a RECT does not include its right and bottom edges.
    // Around x 500 with a reach of 5 this gives 495 to 506, which covers the pixels 495 to 505.
    const auto Around = [](POINT pt, int nReach) {
        return RECT{pt.x - nReach, pt.y - nReach, pt.x + nReach + 1, pt.y + nReach + 1};
    };
    // The other places are offsets from the first one. As that lies at y 200, the second is at y
    // 75 and the third and fourth are at y 400.
    const POINT second{first.x + 300, first.y - 125};
    const POINT third{first.x - 300, first.y + 200};
    const POINT fourth{first.x + 300, first.y + 200};
    // The corner case covers an area 35 to 50 pixels right of and below the first place, without
    // touching its centre, and that already makes the countdown move. When all four are covered it
    // goes back to the first, not to the last one tried.
    for (const Case& c : {
             Case{"nothing covers it", {}, first},
             Case{"a corner point covered",
                  {RECT{first.x + 35, first.y + 35, first.x + 50, first.y + 50}},
                  second},
             Case{"the second place covered too", {Around(first, 5), Around(second, 5)}, third},
             Case{"only the last is free",
                  {Around(first, 5), Around(second, 5), Around(third, 5)},
                  fourth},
             Case{"none is free",
                  {Around(first, 5), Around(second, 5), Around(third, 5), Around(fourth, 5)},
                  first},
         }) {
        SCOPED_TRACE(c.what);
        // This vector owns the windows, while the manager is given plain pointers. They must
        // therefore live until the countdown's position has been read.
        std::vector<std::unique_ptr<CYvDialog>> windows;
        for (const RECT& rc : c.windows) {
            // The count so far makes the ids differ within a case: 9900, 9901 and so on.
            auto pDlg = std::make_unique<CYvDialog>(9900 + static_cast<unsigned>(windows.size()));
            YvGuiMgrQuery()->AddDialog(pDlg.get());
            pDlg->MoveWindow(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
            pDlg->ShowWindow(1);
            windows.push_back(std::move(pDlg));
        }
        m_pDlg->DispatchCommand(1098, 30);
        EXPECT_EQ(ui.GetCountdownPos().x, c.expected.x);
        EXPECT_EQ(ui.GetCountdownPos().y, c.expected.y);
    }
    // The cases use EXPECT and not ASSERT, so a failing one still gets here and the windows return
    // to their places.
    for (auto& [pDlg, rc] : aside)
        pDlg->MoveWindow(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

// A bar's target is the experience after the battle over what the level needs: 3900 of 6500 is
// 6000 ten-thousandths for the hero, 1350 of 1800 is 7500 for the Phantling. A fighter that rose a
// level fills to 10000 instead. The fill starts at 0, not at the experience held before, and is
// half way after 500 ms.
TEST_F(BattleCommands, TheResultStacksItsSectionsAndFillsItsBarsOverASecond) {
    GameDataSetQuery()->SetStr(160323, "bar tip");
    // The shipped levels: a level-10 hero needs 6500, a level-5 Phantling 1800.
    ASSERT_GT(LoadRoleDataFile((testsupport::RepoDir() / "data" / "roledata.txt").string()), 0);
    ASSERT_GT(LoadRoleDataFile(testsupport::ShippedRoleData("phantlings.txt").string()), 0);
    CBattleUI& ui = CBattleUI::Instance();
    CDlgBattleResult& dlg = Gi().m_CDlgBattleResult;
    CPhantling* pPet = g_objHero.GetPhantling(kPhantling);
    ASSERT_NE(pPet, nullptr);
    const auto Bar = [&](unsigned id) { return dynamic_cast<CYvProgress*>(dlg.GetCtrl(id)); };
    ASSERT_NE(Bar(BATTLERESULT_IDC_HERO_BAR), nullptr);
    struct Case {
        const char* what;
        bool bDeployed;
        int nProfession;
        bool bHeroUp, bPetUp;
        // The bars' fill in ten-thousandths after 0, 500 and 1000 ms.
        int nHeroFill[3];
        // Compared only in rows with a deployed Phantling; the zeros of the second row are
        // placeholders.
        int nPetFill[3];
    };
    const Case cases[] = {
        {"the hero rose a level", true, 11, true, false, {0, 5000, 10000}, {0, 3750, 7500}},
        {"no Phantling went out", false, 11, false, false, {0, 3000, 6000}, {0, 0, 0}},
        {"a soul gatherer whose Phantling rose",
         true,
         31,
         false,
         true,
         {0, 3000, 6000},
         {0, 5000, 10000}},
    };
    // Keeps the draw calls for as long as it lives; the star count and the digits below are read
    // from them.
    const plat::ScopedRecording recording{true};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Level and experience before the battle must be set ahead of OnBattleBegin. The window
        // tells a risen level by comparing with what the begin saw, so 10 here and 11 afterwards
        // shows the hero's mark.
        g_objHero.SetLevel(10);
        g_objHero.SetExp(1300);
        g_objHero.SetProfession(static_cast<std::uint32_t>(c.nProfession));
        pPet->m_nLevel = 5;
        pPet->m_i64Exp = 450;
        // State 10 at the begin is what counts a Phantling as deployed; with 0 the window leaves
        // its section out.
        pPet->m_nState = c.bDeployed ? 10 : 0;
        ui.OnBattleBegin();
        // What the battle gave.
        g_objHero.SetLevel(c.bHeroUp ? 11 : 10);
        g_objHero.SetExp(3900);
        pPet->m_nLevel = c.bPetUp ? 6 : 5;
        pPet->m_i64Exp = 1350;
        CHero::SBattleResult& result = g_objHero.GetBattleResult();
        result.dwValue[0] = 123456; // the hero's experience
        result.dwValue[2] = 7000;   // the money
        result.dwValue[4] = 55;     // the Phantling's experience
        // The clock does not move between showing the window and the first drawing, so the first
        // fill is measured at exactly 0 ms.
        m_pDlg->DispatchCommand(1364, 0);
        ui.ProcessResult();
        ASSERT_TRUE(dlg.IsWindowVisible());

        // The shown sections stack, each from the bottom-left corner of the
        // one before; a section not shown takes no room.
        EXPECT_EQ(dlg.IsSectionShown(CDlgBattleResult::SECTION_PET), c.bDeployed);
        EXPECT_EQ(dlg.IsSectionShown(CDlgBattleResult::SECTION_SOULS), c.nProfession == 31);
        RECT prev{};
        bool bFirst = true;
        // prev holds the last section that was shown, not simply the one before. A hidden section
        // is skipped and must have no height, so the next shown one closes up without a gap.
        for (int s = 0; s < CDlgBattleResult::SECTIONS; ++s) {
            const auto e = static_cast<CDlgBattleResult::ESection>(s);
            const RECT rc = dlg.GetSectionRect(e);
            if (!dlg.IsSectionShown(e)) {
                EXPECT_EQ(rc.bottom - rc.top, 0) << s;
                continue;
            }
            if (!bFirst) {
                EXPECT_EQ(rc.top, prev.bottom) << s;
                EXPECT_EQ(rc.left, prev.left) << s;
            }
            EXPECT_GT(rc.bottom, rc.top) << s;
            prev = rc;
            bFirst = false;
        }
        EXPECT_EQ(dlg.GetCtrl(BATTLERESULT_IDC_HERO_UP)->IsWindowVisible(), c.bHeroUp);
        EXPECT_EQ(dlg.GetCtrl(BATTLERESULT_IDC_PET_UP)->IsWindowVisible(), c.bDeployed && c.bPetUp);
        EXPECT_EQ(dlg.GetCtrl(BATTLERESULT_IDC_PET_FACE)->IsWindowVisible(), c.bDeployed);
        EXPECT_EQ(dlg.GetCtrl(BATTLERESULT_IDC_RAISED_UP)->IsWindowVisible(), c.bPetUp);
        // The raised Phantlings are counted apart from the section of the deployed one; the third
        // row has one, the others none.
        EXPECT_EQ(dlg.GetUpgradedCount(), c.bPetUp ? 1 : 0);

        // The bars fill in one second with the star at the fill's end.
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                m_clock.Advance(500);
            // The recorded calls are dropped before each drawing, so the stars are counted for one
            // frame and the calls of the last frame are left for the digit check.
            plat::gfx::Reset();
            dlg.Show();
            EXPECT_EQ(Bar(BATTLERESULT_IDC_HERO_BAR)->GetPos(), c.nHeroFill[i]) << i;
            if (c.bDeployed) {
                EXPECT_EQ(Bar(BATTLERESULT_IDC_PET_BAR)->GetPos(), c.nPetFill[i]) << i;
            }
            int nStars = 0;
            for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
                nStars += call.text.find("Expbar_star") != std::string::npos;
            // Each shown bar has one star while it fills, so two with a Phantling and one without.
            // At 1000 ms the bars are full and no star is drawn.
            EXPECT_EQ(nStars, i < 2 ? (c.bDeployed ? 2 : 1) : 0) << i;
        }
        // The hero's gain in digits, the last four small: written as digits
        // where the pictures are missing, in order.
        std::string digits;
        RECT rcExp{};
        dlg.GetCtrl(BATTLERESULT_IDC_HERO_EXP)->GetWindowRect(rcExp);
        // The digits are picked out by place and length: strings of one character, on the row of
        // the hero's experience control and not left of it. They are joined in the order drawn, so
        // a wrong order would fail as well as a wrong digit.
        for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::String))
            if (call.y1 >= rcExp.top && call.y1 < rcExp.bottom && call.x1 >= rcExp.left &&
                call.text.size() == 1)
                digits += call.text;
        EXPECT_EQ(digits, "123456");
        EXPECT_EQ(dlg.GetHeroGain(), 123456u);
        EXPECT_EQ(dlg.GetMoneyGain(), 7000u);
        const auto tip = testshell::HoveredTip(*dlg.GetCtrl(BATTLERESULT_IDC_HERO_BAR));
        ASSERT_EQ(tip.size(), 1u);
        EXPECT_EQ(tip[0].text, "bar tip");

        // Command 1101 is not sent in this test, so the window closes here without the battle
        // ending, and the next row can begin again at once.
        m_clock.Advance(BATTLE_RESULT_MS);
        ui.ProcessResult();
        EXPECT_FALSE(dlg.IsWindowVisible());
        // The result belongs to the global hero; emptying it keeps one row's values out of the
        // next.
        g_objHero.ClearBattleResult();
    }
    pPet->m_nState = 0;
}

// Refresh is called directly, so the lists are checked without a battle end or a shown window.
// Items are counted by type with the last digit set to 0: 410013 and 410011 both become 410010,
// which gives two blades.
TEST_F(BattleCommands, TheResultListsWonItemsThenPhantlingsByKey) {
    // The three texts are the pattern for name and count, the separator between entries and the
    // mark on a caught Phantling. The expected lines below are built from them.
    GameDataSetQuery()->SetStr(160321, "%s x%d");
    GameDataSetQuery()->SetStr(160322, "; ");
    GameDataSetQuery()->SetStr(160331, "(wild)");
    // The shipped types: 410010 the bronze blade, 1000000 the life potion.
    ASSERT_GT(LoadItemTables((testsupport::RepoDir() / "data/roledata/items.txt").string()), 0);
    // Two blades whose types differ in the last digit count as one; the
    // potions' types stay apart from them.
    g_objHero.ClearItems();
    g_objHero.AddBagItem(std::make_unique<CItem>(801, 410013));
    g_objHero.AddBagItem(std::make_unique<CItem>(802, 410011));
    g_objHero.AddBagItem(std::make_unique<CItem>(803, 1000000));
    // The key joins the entry's last two numbers: 7001 and 2 give 70012.
    g_objHero.GetCaptureCage().AddEntry(5001, 7001, 2);
    CHero::SBattleResult& result = g_objHero.GetBattleResult();
    // Item 999 is not in the bag and id 4242 has no entry in the cage. Both must be passed over
    // without adding an entry or a count.
    result.vecItem = {801, 802, 803, 999};
    result.vecId = {5001, 4242};
    CDlgBattleResult& dlg = Gi().m_CDlgBattleResult;
    dlg.Refresh();
    EXPECT_EQ(dlg.GetWonItems(), (std::map<std::uint32_t, int>{{410010, 2}, {1000000, 1}}));
    EXPECT_EQ(dlg.GetWonPhantlings(), (std::map<std::uint32_t, int>{{70012, 1}}));
    ASSERT_FALSE(dlg.GetItemLines().empty());
    // rfind with position 0 tests whether the line starts with this text; more may follow on the
    // same line. The blade comes before the potion because the map is ordered by key, 410010
    // before 1000000.
    EXPECT_EQ(dlg.GetItemLines()[0].rfind("Bronze Blade x2; Life Potion x1", 0), 0u)
        << dlg.GetItemLines()[0];
    // Phantlings are listed after the items, so the mark is looked for in the last line, whichever
    // number that line has.
    EXPECT_NE(dlg.GetItemLines().back().find("(wild) x1"), std::string::npos);
    g_objHero.GetCaptureCage().RemoveEntry(5001, false);
    g_objHero.ClearItems();
    g_objHero.ClearBattleResult();
    RoleDataExQuery()->Clear();
}

} // namespace
