// The command rows of the interface's windows: the tables of picks, questions, shown, hidden and
// refreshed windows and red lines, the box answers that go on the wire, and the interface's own
// windows.
#include "CommandRowFixtures.h"
#include "dataset/GameDataSet.h"
#include "feature/PhantlingRank.h"
#include "feature/TaskTrack.h"
#include "gamemap/IGamemap.h"
#include "support/BoothStand.h"
#include "ui/chat/DlgChat.h"

#include <gtest/gtest.h>

namespace {

using namespace testshell;

// Two commands share the work. 1781 shows or hides the protect buttons at once and posts 1780, and
// 1780 then sets the recall and portrait buttons from the guards. PostedBy reports what was
// posted, so the follow-up is dispatched by hand and each half is seen alone.
TEST_F(BattleStageRows, SafeguardButtonsFollowTheGuards) {
    CSafeguard* pGuard = g_objHero.GetSafeguard();
    ASSERT_NE(pGuard, nullptr);
    pGuard->EnterRegion(7);
    // Guard slots count from 0, so slot 1 belongs to the buttons ending in _2. Slot 0 stays empty,
    // which is why RECALL_1 and PORTRAIT_1 must stay hidden after 1780 while their _2 counterparts
    // appear.
    pGuard->SetGuard(1, 4000555);
    EXPECT_EQ(PostedBy(1781, 0), (std::vector<std::pair<int, int>>{{1780, 0}}));
    EXPECT_TRUE(Buttons().IsButtonShown(MAINBTN_PROTECT_1));
    EXPECT_TRUE(Buttons().IsButtonShown(MAINBTN_PROTECT_2));
    m_pDlg->DispatchCommand(1780, 0);
    EXPECT_FALSE(Buttons().IsButtonShown(MAINBTN_RECALL_1));
    EXPECT_FALSE(Buttons().IsButtonShown(MAINBTN_PORTRAIT_1));
    EXPECT_TRUE(Buttons().IsButtonShown(MAINBTN_RECALL_2));
    EXPECT_TRUE(Buttons().IsButtonShown(MAINBTN_PORTRAIT_2));
    // A total, not a difference: it holds because nothing before the two commands of this test
    // refreshes the button window.
    EXPECT_EQ(Buttons().GetRefreshCount(), 2u);

    // Out of the region: protect and recall buttons and the line-up go.
    Buttons().ShowButton(MAINBTN_PROGRESS, true);
    // Opened by hand so that the hidden state checked below is a change the command made.
    Window(471).ShowDialog(5);
    pGuard->Reset();
    // 1780 is posted again but not dispatched this time, so the buttons and window checked below
    // are put away by 1781 itself.
    EXPECT_EQ(PostedBy(1781, 0), (std::vector<std::pair<int, int>>{{1780, 0}}));
    // All four were up before the reset: PROGRESS by hand, RECALL_2 by 1780 and both PROTECT
    // buttons by 1781. Each false is therefore a real change.
    for (unsigned id : {MAINBTN_PROGRESS, MAINBTN_RECALL_2, MAINBTN_PROTECT_1, MAINBTN_PROTECT_2})
        EXPECT_FALSE(Buttons().IsButtonShown(id)) << id;
    EXPECT_FALSE(Window(471).IsWindowVisible());
}

// The parts run in order on one dialog. The player put under the mouse for 1810 is the same one
// observed later for 1860, so he has to stay in the player set until DelAllPlayer near the end.
TEST_F(BattleStageRows, QuestionsButtonsAndLines) {
    GameDataSetQuery()->SetStr(251295, "%s asks to join");
    GameDataSetQuery()->SetStr(251364, "failed");
    GameDataSetQuery()->SetStr(251435, "refused");
    // 1810 only for a player in view.
    m_pDlg->DispatchCommand(1810, 1000777);
    // The id is not in the player set yet, so the same command that asks below must stay silent
    // here.
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsShowingKind(225));
    // Puts the player into view under the mouse. The id alone is what 1810 gets as its argument;
    // the name for the question is read from this role.
    CPlayer* pRole = HoverRole(1000777, 1);
    pRole->SetName("Ann");
    m_pDlg->DispatchCommand(1810, 1000777);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(225));
    // The %s of text 251295 is filled with the role's name, so "%s asks to join" becomes "Ann asks
    // to join".
    EXPECT_EQ(m_pDlg->m_dlgMsgBox.Text().GetWindowText(), "Ann asks to join");

    // 1820: the advice button always, the game master's only for one.
    m_pDlg->DispatchCommand(1820, 0);
    EXPECT_TRUE(Buttons().IsButtonShown(MAINBTN_ADVICE));
    EXPECT_FALSE(Buttons().IsButtonShown(MAINBTN_COMMAND));
    EXPECT_FALSE(Buttons().IsButtonShown(MAINBTN_UPDATE));
    // The small card button.
    m_pDlg->DispatchCommand(1750, 0);
    EXPECT_TRUE(Buttons().IsButtonShown(MAINBTN_SMALL_CARD));
    EXPECT_EQ(Window(391).GetRefreshCount(), 1u);
    EXPECT_EQ(Window(449).GetRefreshCount(), 1u);
    m_pDlg->DispatchCommand(1751, 0);
    EXPECT_FALSE(Buttons().IsButtonShown(MAINBTN_SMALL_CARD));

    // The booth buttons.
    CDlgGameInterface& ui = m_pDlg->m_dlgGameInterface;
    // The argument works as a flag: 5 turns button 0 on and a later 0 turns it off. 1831 with 0
    // leaves button 1 off, so the two commands do not touch each other's button.
    m_pDlg->DispatchCommand(1830, 5);
    m_pDlg->DispatchCommand(1831, 0);
    EXPECT_TRUE(ui.GetBoothButtonState(0));
    EXPECT_FALSE(ui.GetBoothButtonState(1));
    m_pDlg->DispatchCommand(1830, 0);
    EXPECT_FALSE(ui.GetBoothButtonState(0));

    // The weapon composition failed: the red line on the hint line, the
    // bag's marks, the refresh.
    ui.m_CDlgHeroBag.ItemGrid().AddPutInItem(77);
    m_pDlg->DispatchCommand(1841, 0);
    // The mark for item 77 was put in just before, so an empty list shows that 1841 cleared it.
    EXPECT_TRUE(ui.m_CDlgHeroBag.ItemGrid().GetPutInItems().empty());
    EXPECT_EQ(Window(494).GetRefreshCount(), 1u);
    EXPECT_EQ(testshell::LastChatLine(),
              (std::pair<std::string, int>{"failed", CHAT_CHANNEL_HINT_SECOND}));
    ASSERT_NE(g_objChatMsgList.GetLast(), nullptr);
    // LastChatLine gives the text and the channel; the colour has to be read from the stored line
    // itself, after the check that there is one.
    EXPECT_EQ(g_objChatMsgList.GetLast()->colour, CHAT_COLOUR_RED);

    // A refused observation closes the view only for the player it shows.
    // Status 0x20 keeps the player out of the ordinary focus.
    pRole->SetStatus(0x20, 0);
    g_objPlayerSet.Process();
    m_pDlg->SetMouseMode(16, 1);
    // The following 1860 checks compare against the player this view shows, so the test stops here
    // if the view does not open on 1000777.
    ASSERT_TRUE(m_pDlg->ViewPlayerUnderMouse());
    ASSERT_EQ(m_pDlg->GetEquipViewPlayer(), 1000777u);
    ASSERT_TRUE(m_pDlg->m_dlgEquipView.IsShown());
    // The view is filled for the observed player, from the player set.
    EXPECT_EQ(ui.m_CDlgEquipView.GetRoleId(), 1000777u);

    // Emptied so that an amount of 0 below means the refusal for 1000778 wrote no line. That id
    // differs from the observed 1000777 by one.
    g_objChatMsgList.Clear();
    m_pDlg->DispatchCommand(1860, 1000778);
    EXPECT_TRUE(m_pDlg->m_dlgEquipView.IsShown());
    EXPECT_EQ(g_objChatMsgList.GetAmount(), 0u);
    m_pDlg->DispatchCommand(1860, 1000777);
    EXPECT_FALSE(m_pDlg->m_dlgEquipView.IsShown());
    // The closing refusal also writes its line, text 251435, on channel 2005.
    EXPECT_EQ(testshell::LastChatLine(), (std::pair<std::string, int>{"refused", 2005}));

    // Shown again for a player gone from view, the view shows no one.
    g_objPlayerSet.DelAllPlayer(FALSE);
    // Taken after the players are dropped and compared by difference, because the view was already
    // filled earlier. pRole is not used from here on, since the set no longer holds him.
    const unsigned nFills = ui.m_CDlgEquipView.GetPictureRefreshCount();
    ui.m_CDlgEquipView.ShowTargetPlayer();
    EXPECT_TRUE(m_pDlg->m_dlgEquipView.IsShown());
    // The id must go back to 0; the view held 1000777 until now, and keeping it would name a
    // player who is no longer there.
    EXPECT_EQ(ui.m_CDlgEquipView.GetRoleId(), 0u);
    // The fill still runs once with no player to show, which is what clears the old contents.
    EXPECT_EQ(ui.m_CDlgEquipView.GetPictureRefreshCount(), nFills + 1);
}

// Command 1850 recomputes the whole fly button: whether it shows, its picture, its tip and whether
// it can be pressed. The test changes one condition at a time on the hero, the weapon, the ride or
// the battle, and sends 1850 after each change.
TEST_F(BattleStageRows, TheFlyButtonTellsWhyAndWhatTheFlightGives) {
    for (std::uint32_t id = 200578; id <= 200582; ++id)
        GameDataSetQuery()->SetStr(id, ("g" + std::to_string(id - 200578)).c_str());
    // The tips are built from these formats. "ready %s %s" takes a grade name and a value text,
    // and the value text is itself made from 251380, 251381 or 251382. With grade g1 and 30 in
    // "v%d" the tip reads "ready g1 v30".
    const std::pair<std::uint32_t, const char*> texts[] = {
        {251380, "v%d"},       {251381, "w%d"},      {251382, "top"},   {251383, "ready %s %s"},
        {251384, "wait %d"},   {251385, "up %s %s"}, {251386, "down"},  {251387, "region"},
        {251388, "no weapon"}, {251389, "battle"},   {251393, "mount"}, {251397, "in region"}};
    testshell::SetTexts(texts);
    CDlgSkillShortcut& bar = m_pDlg->m_dlgGameInterface.m_CDlgSkillShortcut;
    // The button belongs to this profession; the end of the test switches to 21 and expects it
    // gone.
    g_objHero.SetProfession(11);
    // Hidden bar: nothing.
    bar.ShowDialog(0);
    m_pDlg->DispatchCommand(1850, 0);
    EXPECT_FALSE(bar.IsFlyButtonShown());
    bar.ShowDialog(5);
    m_pDlg->DispatchCommand(1850, 0);
    EXPECT_TRUE(bar.IsFlyButtonShown());
    // Nothing is equipped yet, so the button shows in grey with the reason from text 251388 rather
    // than staying hidden.
    EXPECT_EQ(bar.GetFlyPicture(), "fly_Grey");
    EXPECT_EQ(bar.GetFlyTip(), "no weapon");

    // The hero takes ownership below. The raw pointer is kept to change the item's type in place,
    // and is good only until slot 4 is emptied at the end.
    auto owned = std::make_unique<CItem>(7001, 410003);
    CItem* weapon = owned.get();
    g_objHero.SetEquipment(4, std::move(owned));
    // The item lies in slot 4, so the active weapon position has to name the same slot for the
    // button to find it.
    g_objHero.SetActiveWeaponPos(4);
    struct FlyCase {
        std::uint32_t idType;
        const char* tip;
    };
    // The last digit of the type picks the grade name: 410001 gives g1 and 410004 gives g4. 410007
    // has no name of its own among the five and falls back to g0. The value changes its format
    // too: "v30" and "v10" use 251380, "w1" and "w5" use 251381, and 410004 has the fixed text
    // "top".
    for (const FlyCase& c : {FlyCase{410001, "ready g1 v30"}, FlyCase{410002, "ready g2 w1"},
                             FlyCase{410003, "ready g3 w5"}, FlyCase{410004, "ready g4 top"},
                             FlyCase{410007, "ready g0 v10"}}) {
        // Changed on the equipped item itself; the next 1850 must read the type afresh and not
        // keep an earlier tip.
        weapon->m_idType = c.idType;
        m_pDlg->DispatchCommand(1850, 0);
        EXPECT_EQ(bar.GetFlyPicture(), "Main-fly_Btn") << c.idType;
        EXPECT_EQ(bar.GetFlyTip(), c.tip);
        EXPECT_TRUE(bar.IsFlyButtonEnabled());
    }
    // Riding: the flight's time, or the end of it.
    CRideSwordFly* pFly = g_objHero.GetRideSwordFly();
    ASSERT_NE(pFly, nullptr);
    // The loop left the type at 410007, which would give g0; with 410001 the riding tip has to
    // name g1.
    weapon->m_idType = 410001;
    // Reply 1 starts the ride with 40, and that number replaces the weapon's own 30 in the tip:
    // "up g1 v40".
    pFly->OnReply(1, 40);
    m_pDlg->DispatchCommand(1850, 0);
    EXPECT_EQ(bar.GetFlyPicture(), "Main-drop_Btn");
    EXPECT_EQ(bar.GetFlyTip(), "up g1 v40");
    // Landed: the cool-down, then a running battle.
    pFly->OnReply(2, 0);
    m_pDlg->DispatchCommand(1850, 0);
    EXPECT_EQ(bar.GetFlyPicture(), "fly_Grey");
    // Only the front of the tip is compared, because the number put into "wait %d" is the time
    // still left. rfind with position 0 matches just at the start of the text.
    EXPECT_EQ(bar.GetFlyTip().rfind("wait ", 0), 0u) << bar.GetFlyTip();
    // Drops the cool-down; otherwise the tip could still be the waiting text and the battle would
    // not be seen as the reason.
    pFly->Reset();
    QueryDefaultBattle()->SetActive(true);
    m_pDlg->DispatchCommand(1850, 0);
    EXPECT_EQ(bar.GetFlyTip(), "battle");
    EXPECT_FALSE(bar.IsFlyButtonEnabled());
    // Ended before the status is set, so that just one reason at a time keeps the button grey.
    QueryDefaultBattle()->SetActive(false);
    // The qualified name calls CRole's version directly and passes by a version of the hero's own,
    // so the plain status bits are set.
    g_objHero.CRole::SetStatus(0x400, 0);
    m_pDlg->DispatchCommand(1850, 0);
    EXPECT_EQ(bar.GetFlyTip(), "region");
    g_objHero.CRole::SetStatus(0, 0);

    // Another profession hides the button, even riding.
    pFly->OnReply(1, 40);
    // The ride was started again just before, so this shows that the profession is checked ahead
    // of the riding state.
    g_objHero.SetProfession(21);
    m_pDlg->DispatchCommand(1850, 0);
    EXPECT_FALSE(bar.IsFlyButtonShown());
    // The hero is global, so the ride, the weapon and the profession are put back for the tests
    // that follow. Emptying slot 4 ends the item, and the weapon pointer with it.
    pFly->Reset();
    g_objHero.SetEquipment(4, nullptr);
    g_objHero.SetProfession(0);
}

// Covers answers that refresh a fixed window, windows that refresh only while shown, one that
// opens itself, one that waits for the clock, and one command that closes panels.
TEST_F(FeatureAnswerRows, RefreshesReachTheirWindowsAsTheRowsSay) {
    // Refreshed whether shown or not.
    struct AnswerRefreshCase {
        std::uint32_t nCmd;
        // Each window listed must be refreshed exactly once by the command; 3004 serves two.
        std::vector<unsigned> windows;
    };
    for (const AnswerRefreshCase& c :
         {AnswerRefreshCase{3004, {453, 258}}, AnswerRefreshCase{3005, {458}},
          AnswerRefreshCase{4040, {497}}, AnswerRefreshCase{4041, {496}},
          AnswerRefreshCase{4052, {552}}, AnswerRefreshCase{4053, {552}},
          AnswerRefreshCase{5002, {544}}, AnswerRefreshCase{7201, {539}},
          AnswerRefreshCase{7202, {536}}, AnswerRefreshCase{7203, {538}},
          AnswerRefreshCase{7207, {537}}}) {
        // Counted anew for every row, because windows come back: 552 is refreshed by both 4052 and
        // 4053.
        std::vector<unsigned> before;
        for (unsigned id : c.windows)
            before.push_back(Win(id).GetRefreshCount());
        m_pDlg->DispatchCommand(c.nCmd, 0);
        for (std::size_t i = 0; i < c.windows.size(); ++i)
            EXPECT_EQ(Win(c.windows[i]).GetRefreshCount(), before[i] + 1)
                << c.nCmd << " " << c.windows[i];
    }

    // The experience-ball window follows the answers only while shown.
    CDlgExpReturn& ret = Gi().m_CDlgExpReturn;
    // A total of 3 gives the window something to write, so an empty text below comes from its
    // being hidden and not from a hero without balls.
    g_objHero.SetExpReturnTotal(3);
    m_pDlg->DispatchCommand(4035, 0);
    EXPECT_EQ(ret.GetCtrl(EXPRETURN_IDC_BALLS)->GetWindowText(), "");
    Show(CDlgExpReturn::IDD, true);
    for (std::uint32_t nCmd : {4033u, 4034u, 4035u, 4038u})
        m_pDlg->DispatchCommand(nCmd, 44);
    EXPECT_NE(ret.GetCtrl(EXPRETURN_IDC_BALLS)->GetWindowText(), "");
    Show(CDlgExpReturn::IDD, false);
    g_objHero.SetExpReturnTotal(0);

    // The Phantling ranking: shown first (its show refreshes it), then
    // refreshed where it stands.
    CMyYvDialog& rank = Win(529);
    m_pDlg->DispatchCommand(8100, 0);
    EXPECT_TRUE(rank.IsWindowVisible());
    // The count is 1 and not 2: on the first 8100 the refresh made by showing is the whole work,
    // and no second one follows it.
    EXPECT_EQ(rank.GetRefreshCount(), 1u);
    m_pDlg->DispatchCommand(8100, 0);
    EXPECT_EQ(rank.GetRefreshCount(), 2u);

    // The greeting reply re-reads only shown, and only once the first
    // second in the game has passed (the fixture entered the game now).
    CMyYvDialog& greet = Win(527);
    m_pDlg->DispatchCommand(7152, 0);
    // Hidden, the window ignores the reply. The count also stays 0 after it is shown below, so
    // showing this window does not refresh it by itself.
    EXPECT_EQ(greet.GetRefreshCount(), 0u);
    Show(527, true);
    m_pDlg->DispatchCommand(7152, 0);
    // The bound is strict. At exactly 1000 ms after entry the reply is still ignored; one more
    // millisecond, 1001, lets it through.
    m_clock.Advance(1000);
    m_pDlg->DispatchCommand(7152, 0);
    EXPECT_EQ(greet.GetRefreshCount(), 0u);
    m_clock.Advance(1);
    // From here on each reply refreshes once, so the count runs 1, 2.
    for (unsigned n : {1u, 2u}) {
        m_pDlg->DispatchCommand(7152, 0);
        EXPECT_EQ(greet.GetRefreshCount(), n);
    }

    // The current panel (the no-team one after entry) and the two team
    // panels go.
    for (unsigned id : {426u, 427u, 428u})
        Show(id, true);
    m_pDlg->DispatchCommand(6000, 0);
    for (unsigned id : {426u, 427u, 428u})
        EXPECT_FALSE(Win(id).IsWindowVisible()) << id;
}

// Command 4020 does two things: it closes service windows, and it sends one cancellation if a
// trade is open. The first half runs it with no trade, the second with one.
TEST_F(FeatureAnswerRows, ANewMapCallsOffTheTradeAndClosesTheServices) {
    // Sent hands over the records collected so far and starts afresh, so this call throws away
    // what the set-up sent.
    Sent();
    // No trade: nothing goes out; a shown fusion window closes with the dice.
    Show(CDlgPetFusion::IDD, true);
    Show(476, true);
    m_pDlg->DispatchCommand(4020, 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(Win(CDlgPetFusion::IDD).IsWindowVisible());
    EXPECT_FALSE(Win(476).IsWindowVisible());

    // Opens a trade with 2000123 so that the next 4020 has something to call off.
    g_objHero.GetTrade().Begin(2000123, "", 0);
    Show(137, true);
    m_pDlg->DispatchCommand(4020, 0);
    EXPECT_FALSE(Win(137).IsWindowVisible());
    std::vector<peer::Record> sent;
    // Keeps the trade records alone, so other traffic of the same command does not disturb the
    // count.
    for (const peer::Record& r : Sent())
        if (r.type == 1056)
            sent.push_back(r);
    ASSERT_EQ(sent.size(), 1u) << "one cancellation";
    // Pins the record's layout: 24 bytes, the hero's id as 32 bits at offset 8 and the action 2 as
    // 16 bits at offset 16.
    EXPECT_EQ(sent[0].size, 24);
    EXPECT_EQ(sent[0].type, 1056);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(8), g_objHero.GetID()) << "the cancel names the hero";
    EXPECT_EQ(sent[0].Get<std::uint16_t>(16), 2);
    EXPECT_TRUE(g_objHero.IsTradeOpen()) << "until the server's answer";
    // No server answers here, so the trade is closed by hand; the global hero would otherwise
    // carry it into later tests.
    g_objHero.GetTrade().Clear();
}

TEST_F(FeatureAnswerRows, PanelsTakeTheirArguments) {
    // A rise of 340: the rise effects with its digits play on the hero.
    m_pDlg->DispatchCommand(5000, -340);
    // The sign of the argument is turned round: -340 is a rise. Each digit plays its own effect,
    // so 340 needs Num3, Num4 and Num0 beside the plus sign.
    for (const char* psz : {"BE_AddBE", "BE_AddPlus", "BE_AddNum3", "BE_AddNum4", "BE_AddNum0"})
        EXPECT_TRUE(g_objHero.TestEffect(psz)) << psz;
    // The effect for a fall must be absent, which confirms the direction taken from the negative
    // argument.
    EXPECT_FALSE(g_objHero.TestEffect("BE_ReduceBE"));
    // A Phantling not the hero's is noted as queried, and nothing opens.
    m_pDlg->DispatchCommand(7002, 17);
    // The id is noted before any data for it exists; the window checked below stays shut.
    EXPECT_EQ(g_objHero.GetPhantlingRank().GetQueried(), 17u);
    EXPECT_FALSE(Gi().m_CDlgRankQuery.IsWindowVisible());
    // The window opens for both arguments; only the flag differs, true for 3 and false for 0. It
    // is still up from the first pass in the second, so a later command has to overwrite the flag.
    for (int nFlag : {3, 0}) {
        m_pDlg->DispatchCommand(8200, nFlag);
        EXPECT_TRUE(Gi().m_CDlgContactRequest.IsWindowVisible());
        EXPECT_EQ(Gi().m_CDlgContactRequest.GetOpenFlag(), nFlag != 0);
    }
}

// A command names a role by id, but some effects depend on whose role it is. 4014 and 4043 play
// theirs only on a Phantling the hero owns; 5005 and 7003 act on the player named.
TEST_F(FeatureAnswerRows, RoleEffectsLandOnTheRolesTheRowsName) {
    CPlayer* pPlayer = AnswerRowsAddRole(2000555);
    CPlayer* pOwn = AnswerRowsAddRole(70000077);
    CPlayer* pStranger = AnswerRowsAddRole(70000078);
    // The role in view and the Phantling the hero owns are tied by the id alone. 70000077 is given
    // to both, while 70000078 stays a role without an owner here.
    auto p = std::make_unique<CPhantling>();
    p->m_id = 70000077;
    g_objHero.AddPhantling(std::move(p));

    m_pDlg->DispatchCommand(5005, 2000555);
    EXPECT_TRUE(pPlayer->TestEffect("magiclevup02"));
    // Both commands go to both ids, so the stranger proves that being in view is not enough.
    for (int id : {70000077, 70000078}) {
        m_pDlg->DispatchCommand(4014, id);
        m_pDlg->DispatchCommand(4043, id);
    }
    EXPECT_TRUE(pOwn->TestEffect("metelev_resume"));
    EXPECT_TRUE(pOwn->TestEffect("Eexpball02"));
    EXPECT_FALSE(pStranger->TestEffect("metelev_resume"));
    EXPECT_FALSE(pStranger->TestEffect("Eexpball02"));

    // The companion plays every effect its look lists, again on 7003.
    m_pDlg->DispatchCommand(7003, 2000555);
    // No companion exists at the first 7003, so that call has nothing to play and must do no harm.
    // The records for type 501 have to be in place before SetCompanion can make one from them.
    CRoleRecord type(8);
    type.PutU32(4, 1001);
    RoleDataQuery()->SetRecord(ROLETABLE_COMPANION, 501, type);
    // Effects are stored under the look and a running index from 0: (33, 0) is "glow" and (33, 1)
    // is "trail".
    for (std::uint32_t i = 0; i < 2; ++i) {
        CRoleRecord effect(64);
        effect.PutText(0, i == 0 ? "glow" : "trail", 64);
        RoleDataExQuery()->SetRecord(ROLETABLE_COMPANION_EFFECT, RoleKey(33, i), effect);
    }
    // The look is set first, since it decides which list of effects belongs to the companion; 33
    // matches the key used above.
    pPlayer->SetCompanionLook(33);
    ASSERT_NE(pPlayer->SetCompanion(501), 0);
    CPlayer* pCompanion = pPlayer->GetCompanion();
    ASSERT_NE(pCompanion, nullptr);
    // Wiped so that the effects found afterwards were played by 7003 and not left from the
    // companion's creation.
    pCompanion->ClearEffects();
    m_pDlg->DispatchCommand(7003, 2000555);
    EXPECT_TRUE(pCompanion->TestEffect("glow"));
    EXPECT_TRUE(pCompanion->TestEffect("trail"));
    // The count returned is the number of effects the look lists, two here.
    EXPECT_EQ(pPlayer->PlayCompanionEffects(), 2);
}

// Checks three kinds of rows: those that refresh hidden windows too, those that refresh only a
// shown one, and those that act on a window in some other way. None of them may send a record,
// which the last check covers for the whole test.
TEST_F(FeatureTableRows, RefreshRowsReachTheirWindowsShownOrNot) {
    // The quiz windows exist from their opening on.
    Gi().m_CDlgExamA.Open();
    Gi().m_CDlgExamB.Open();
    struct RefreshCase {
        std::uint32_t nCmd;
        std::vector<unsigned> windows;
    };
    // A command with several windows must reach each of them once. Some windows appear under more
    // than one command, such as 421, 439 and 442, so counts are compared by difference.
    const RefreshCase cases[] = {
        {1282, {404}},           {1286, {413}},      {1290, {393}},
        {1299, {398}},           {1306, {406}},      {1308, {408}},
        {1309, {407}},           {1315, {412}},      {1317, {420, 421}},
        {1318, {421}},           {1337, {440, 439}}, {1338, {439}},
        {1339, {441}},           {1340, {160, 446}}, {1341, {442}},
        {1351, {289}},           {1355, {455}},      {1356, {460}},
        {1359, {467}},           {1369, {507}},      {1368, {411}},
        {1370, {442, 361, 429}}, {1333, {433}},      {1361, {472, 473, 503, 452}},
    };
    for (const RefreshCase& c : cases) {
        std::vector<unsigned> before;
        // Each window is hidden before its count is read, so the refresh has to arrive while
        // hidden and hiding cannot add to the number.
        for (unsigned id : c.windows) {
            Win(id).ShowDialog(0);
            before.push_back(Win(id).GetRefreshCount());
        }
        Run(c.nCmd, 0);
        for (std::size_t i = 0; i < c.windows.size(); ++i)
            EXPECT_EQ(Win(c.windows[i]).GetRefreshCount(), before[i] + 1)
                << c.nCmd << " refreshes " << c.windows[i];
    }

    // Rows that redraw a window only while it is shown.
    struct ShownCase {
        std::uint32_t nCmd;
        unsigned nWindow;
    };
    // 1361 also stands in the table above: it refreshes 472, 473, 503 and 452 whatever their
    // state, but 363 only while that is shown.
    for (const ShownCase& c : {ShownCase{1361, 363}, ShownCase{1350, 277}}) {
        for (const bool bShown : {false, true}) {
            Win(c.nWindow).ShowDialog(bShown ? 5 : 0);
            // Read after the window is shown or hidden, so a refresh caused by showing is already
            // in the number. The command then adds 1 for a shown window and 0 for a hidden one.
            const unsigned n = Win(c.nWindow).GetRefreshCount();
            Run(c.nCmd, 0);
            EXPECT_EQ(Win(c.nWindow).GetRefreshCount(), n + (bShown ? 1 : 0))
                << c.nCmd << " " << c.nWindow << " shown " << bShown;
        }
    }
    // 1350 was seen above to skip 277 while hidden; the same command reaches 450 without that
    // condition.
    const unsigned nDepot2 = Win(450).GetRefreshCount();
    Run(1350, 0);
    EXPECT_EQ(Win(450).GetRefreshCount(), nDepot2 + 1) << "the second warehouse always";

    // Rows that reach one operation of their window beside the plain
    // refresh.
    CDlgGameInterface& gi = Gi();
    // 1368 and 1370 have already run in the table, so the count is taken here and must grow by
    // exactly one over the five commands below.
    const unsigned nHeroLines = gi.m_CDlgMeritRank.GetHintRefreshes();
    Run(1291, 0);
    Run(1307, 0);
    Run(1342, 0);
    Run(1368, 0);
    Run(1370, 0);
    EXPECT_EQ(gi.m_CDlgBoothSettle.GetView(), CDlgBoothSettle::VIEW_CLOSING);
    EXPECT_TRUE(gi.m_CDlgBoothSettle.IsWindowVisible());
    // Put away again, since the settling window was opened by one of the commands.
    gi.m_CDlgBoothSettle.ShowDialog(0);
    EXPECT_EQ(gi.m_CDlgFriend.GetRequestsShown(), 1u);
    EXPECT_EQ(gi.m_CDlgMeritRank.GetHintRefreshes(), nHeroLines + 1);
    {
        // An observed Phantling enters the edit line-up in its own place.
        auto pObserved = std::make_unique<CPhantling>();
        pObserved->m_id = 70000456;
        // Position 32 decides the place in the line-up: the Phantling is found at index 1 of the
        // advisors.
        pObserved->m_usPosition = 32;
        g_objHero.AddObservedPhantling(std::move(pObserved));
        Run(1310, 70000456);
        EXPECT_EQ(gi.m_CDlgPhantlingHost.GetEditLineup().advisors[1], 70000456u);
        // Takes both the observed Phantling and the line-up entry back out, so the global hero and
        // the window do not keep the id.
        g_objHero.ClearObservedPhantlings(1);
        gi.m_CDlgPhantlingHost.ClearEditLineup();
    }
    // The chat window's scroll bar follows the line store.
    for (int i = 0; i < 10; ++i)
        g_objChatMsgList.AddMsg(("line " + std::to_string(i)).c_str(), 2005);
    g_objChatMsgList.SetFirstLine(4);
    Run(1358, 0);
    // GetWindow finds windows by id and returns the general type, so the cast also checks that the
    // chat window is the one registered there.
    auto* pChat = dynamic_cast<CDlgChat*>(gi.GetWindow(CDlgChat::IDD));
    ASSERT_NE(pChat, nullptr);
    EXPECT_EQ(pChat->GetScrollPos(), 50);
    g_objChatMsgList.Clear();
    // A chat line's sound.
    struct FeatureSoundHost : IMsgBoxHost {
        std::vector<int> sounds;
        void PlayEffectSound(int id) override { sounds.push_back(id); }
    } soundHost;
    // Installing returns the host that was there before. It is put back straight after the
    // command, because the replacement is a local object and must not stay installed beyond its
    // life.
    IMsgBoxHost* pBefore = InstallMsgBoxHost(&soundHost);
    Run(1354, 0);
    InstallMsgBoxHost(pBefore);
    EXPECT_EQ(soundHost.sounds, std::vector<int>{40003});
    // 1360 is a notice with nothing to do.
    Run(1360, 5);
    // The command has no effect to observe, so the check is that a row for it exists at all.
    EXPECT_TRUE(m_pDlg->HasCommand(1360));
    EXPECT_TRUE(Sent().empty()) << "refreshes send nothing";
}

TEST_F(FeatureTableRows, WindowsOpenedWithTheirArguments) {
    CDlgGameInterface& gi = Gi();
    // The commands below are sent with argument 0, so the 4321 found in the windows must come from
    // the NPC set here.
    m_pDlg->SetCurrentNpc(4321);
    struct GridCase {
        std::uint32_t nCmd;
        int nMode;
    };
    // Both commands open the same window and differ only in its mode. It is hidden before each one
    // so that opening is seen both times.
    for (const GridCase& c : {GridCase{1304, 1}, GridCase{1305, 0}}) {
        gi.m_CDlgGradeGrid.ShowDialog(0);
        Run(c.nCmd, 0);
        EXPECT_TRUE(gi.m_CDlgGradeGrid.IsWindowVisible()) << c.nCmd;
        EXPECT_EQ(gi.m_CDlgGradeGrid.GetMode(), c.nMode) << c.nCmd;
        EXPECT_EQ(gi.m_CDlgGradeGrid.GetValue(), 4321u) << c.nCmd;
    }
    gi.m_CDlgItemModify.ShowDialog(0);
    Run(1303, 0);
    EXPECT_TRUE(gi.m_CDlgItemModify.IsWindowVisible());
    EXPECT_EQ(gi.m_CDlgItemModify.GetNpc(), 4321u);
    // The chat input's edit takes the keyboard only while the bar is up.
    gi.m_CDlgChatInput.LoseEditFocus();
    gi.m_CDlgChatInput.ShowDialog(0);
    Run(1367, 0);
    // The bar is hidden and without focus, so the command must leave the edit alone; the same
    // command takes the focus once the bar is up.
    EXPECT_FALSE(gi.m_CDlgChatInput.IsEditFocused());
    gi.m_CDlgChatInput.ShowDialog(5);
    Run(1367, 0);
    EXPECT_TRUE(gi.m_CDlgChatInput.IsEditFocused());

    // The struct is reused, but the modes run the other way: here the lower command number gives 0
    // and the higher 1.
    for (const GridCase& c : {GridCase{1313, 0}, GridCase{1314, 1}}) {
        gi.m_CDlgPetAnima.ShowDialog(0);
        Run(c.nCmd, 70000123);
        EXPECT_TRUE(gi.m_CDlgPetAnima.IsWindowVisible()) << c.nCmd;
        EXPECT_EQ(gi.m_CDlgPetAnima.GetMode(), c.nMode) << c.nCmd;
    }

    // A step notice shows the task panel; a task it does not list leaves
    // the selection as it is. The reward window takes the tracker's offer
    // each time.
    for (int i = 0; i < 2; ++i) {
        Run(1372, 3000 + i);
        EXPECT_TRUE(gi.m_CDlgTaskPanel.IsWindowVisible());
        // Neither 3000 nor 3001 is in the panel's list, so the selection stays at 0.
        EXPECT_EQ(gi.m_CDlgTaskPanel.GetSelectedTask(), 0u);
        // The offer has to be with the tracker before 1373, as the command carries only a 0. On
        // the second pass the window is already up and must change from 3000 to 3001.
        g_objHero.GetTaskTrack().SetRewardDialog(3000u + static_cast<unsigned>(i), 0);
        Run(1373, 0);
        EXPECT_TRUE(gi.m_CDlgTaskReward.IsWindowVisible());
        EXPECT_EQ(gi.m_CDlgTaskReward.GetOffer().idTask, 3000u + static_cast<unsigned>(i));
    }
    g_objHero.GetTaskTrack().Reset();

    // The reserve refill: the icons, then the window with its reserve.
    struct ReserveCase {
        std::uint32_t nCmd;
        int nAmount;
        int nKind;
    };
    // Counts on through both rows. Opening the window updates the icons once and the command once
    // more, so from a start of n the checks expect n + 2 for 1331 and n + 4 for 1332.
    unsigned nIcons = gi.m_CDlgHpMpState.GetIconUpdates();
    for (const ReserveCase& c : {ReserveCase{1331, 5000, 1}, ReserveCase{1332, 700, 2}}) {
        // The window must already be open on the same kind as the command: 1 for 1331 with the HP
        // effect, 2 for 1332 with the MP effect.
        ASSERT_TRUE(gi.m_CDlgBlessSupply.Open(c.nKind));
        ++nIcons;
        Run(c.nCmd, c.nAmount);
        EXPECT_EQ(gi.m_CDlgHpMpState.GetIconUpdates(), ++nIcons) << c.nCmd;
        EXPECT_TRUE(
            gi.m_CDlgBlessSupply.Icon().TestFgEffect(c.nKind == 1 ? "Bless_HP02" : "Bless_MP02"))
            << c.nCmd;
        gi.m_CDlgBlessSupply.ShowDialog(0);
    }

    // The low-reserve indicator shows only from level 60, auto-hiding with
    // 1330 and not with 1328, and is left alone while up.
    struct StateCase {
        std::uint32_t nCmd;
        unsigned nLevel;
        bool bShownBefore;
        bool bShownAfter;
        bool bAutoHide;
    };
    // Levels 59 and 60 stand on both sides of the limit. The 1328 row comes after one that turned
    // auto-hide on, so 1328 has to turn it off itself and not inherit it.
    for (const StateCase& c :
         {StateCase{1330, 59, false, false, false}, StateCase{1330, 60, false, true, true},
          StateCase{1328, 60, false, true, false}, StateCase{1328, 80, true, true, true}}) {
        gi.m_CDlgHpMpState.ShowDialog(c.bShownBefore ? 5 : 0);
        g_objHero.SetLevel(c.nLevel);
        Run(c.nCmd, 0);
        EXPECT_EQ(gi.m_CDlgHpMpState.IsWindowVisible(), c.bShownAfter) << c.nCmd << " " << c.nLevel;
        // Auto-hide is compared only where the command did the showing; in the first and last rows
        // the column is not read.
        if (c.bShownAfter && !c.bShownBefore) {
            EXPECT_EQ(gi.m_CDlgHpMpState.IsAutoHide(), c.bAutoHide) << c.nCmd;
        }
    }
}

// Three tables: commands that ask a question, commands that set a mouse mode, and commands that
// write one chat line.
TEST_F(FeatureRowsTest, QuestionsPicksAndLinesAsTables) {
    GameDataSetQuery()->SetStr(201621, "The cage is full.");
    GameDataSetQuery()->SetStr(251085, "Leave the auction?");
    struct FeatureAskCase {
        std::uint32_t nCmd;
        int nKind;
        const char* pszText; // null: not checked
    };
    for (const FeatureAskCase& c :
         {FeatureAskCase{1293, 102, nullptr}, FeatureAskCase{1363, 150, "The cage is full."},
          FeatureAskCase{1730, 205, "Leave the auction?"}}) {
        m_pDlg->DispatchCommand(c.nCmd, 0);
        EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(c.nKind)) << c.nCmd;
        if (c.pszText != nullptr) {
            EXPECT_EQ(m_pDlg->m_dlgMsgBox.Text().GetWindowText(), c.pszText) << c.nCmd;
        }
        // Closed by its kind so that the next question starts with no box on the screen.
        m_pDlg->m_dlgMsgBox.CloseKind(c.nKind);
    }

    struct FeaturePickCase {
        std::uint32_t nCmd;
        int nMode;
    };
    // 1747 returns the mouse to mode 1. It stands after each pick, so it is seen to leave both 28
    // and 29.
    for (const FeaturePickCase& c : {FeaturePickCase{1743, 28}, FeaturePickCase{1747, 1},
                                     FeaturePickCase{1744, 29}, FeaturePickCase{1747, 1}}) {
        m_pDlg->DispatchCommand(c.nCmd, 0);
        EXPECT_EQ(m_pDlg->GetMouseMode(), c.nMode) << c.nCmd;
    }

    struct FeatureLineCase {
        std::uint32_t nCmd;
        std::uint32_t idText;
        int nChannel;
    };
    // Several commands may share a text: 1720 and 1721 both write 251055. The channel is part of
    // the row, either 2005 or 2017.
    for (const FeatureLineCase& c :
         {FeatureLineCase{4021, 160319, 2005}, FeatureLineCase{5006, 170061, 2017},
          FeatureLineCase{5009, 170074, 2005}, FeatureLineCase{1720, 251055, 2005},
          FeatureLineCase{1721, 251055, 2005}, FeatureLineCase{4001, 160134, 2017},
          FeatureLineCase{4007, 160138, 2017}, FeatureLineCase{4029, 160348, 2017}}) {
        const std::string text = "line " + std::to_string(c.idText);
        GameDataSetQuery()->SetStr(c.idText, text.c_str());
        // Compared by difference so that each command is seen to add exactly one line; checking
        // the last line alone would miss an extra one before it.
        const std::size_t nBefore = g_objChatMsgList.GetAmount();
        m_pDlg->DispatchCommand(c.nCmd, 0);
        EXPECT_EQ(g_objChatMsgList.GetAmount(), nBefore + 1) << c.nCmd;
        EXPECT_EQ(FeatureLastLine(), std::make_pair(text, c.nChannel)) << c.nCmd;
    }
}

TEST_F(FeatureRowsTest, WindowsShownAndHiddenByTheirRows) {
    // The quiz windows show again only while they exist.
    m_pDlg->m_dlgGameInterface.m_CDlgExamA.Open();
    m_pDlg->m_dlgGameInterface.m_CDlgExamB.Open();
    // shownBefore are opened first and shownAfter are closed first, so every expected state is a
    // change. Row 4024, for example, starts with 363 up and 476 down and must end the other way
    // round.
    struct FeatureWindowCase {
        std::uint32_t nCmd;
        std::vector<unsigned> shownBefore;
        std::vector<unsigned> shownAfter;
        std::vector<unsigned> hiddenAfter;
    };
    const FeatureWindowCase cases[] = {
        {1220, {}, {376}, {}},
        {1326, {}, {424}, {}},
        {1336, {}, {229}, {}},
        {1725, {}, {418}, {}},
        {1845, {}, {495}, {}},
        {1296, {}, {399}, {}},
        {1727, {}, {419}, {}},
        {1728, {}, {434}, {}},
        {1746, {}, {527}, {}},
        {3001, {}, {458}, {}},
        {4002, {}, {475}, {}},
        {7200, {}, {531}, {}},
        {1720, {}, {404}, {}},
        {1721, {}, {413}, {}},
        {1302, {}, {403, 288}, {}},
        {1327, {424, 425}, {}, {424, 425}},
        {1755, {234, 335}, {}, {234, 335}},
        {4001, {475}, {}, {475}},
        {4024, {363}, {476}, {363}},
        {4025, {363}, {476}, {363}},
        {4027, {475}, {476}, {475}},
        {4028, {475}, {476}, {475}},
        // The donation window toggles; the merit ranking always goes.
        {1316, {412}, {411}, {412}},
        {1316, {412, 411}, {}, {412, 411}},
    };
    for (const FeatureWindowCase& c : cases) {
        for (unsigned id : c.shownAfter)
            Show(id, false);
        for (unsigned id : c.shownBefore)
            Show(id, true);
        // Runs the command; the list of follow-up commands it returns is not needed here.
        PostedBy(c.nCmd, 0);
        for (unsigned id : c.shownAfter)
            EXPECT_TRUE(Shown(id)) << c.nCmd << " shows " << id;
        for (unsigned id : c.hiddenAfter)
            EXPECT_FALSE(Shown(id)) << c.nCmd << " hides " << id;
    }
}

// Entering plays the opening effect and the lasting red edge; leaving takes the edge away and
// plays the exit once. The hero's danger flag decides whether a leave counts.
TEST_F(FeatureRowsTest, TheDangerEdgeStaysUntilTheRegionIsLeft) {
    // Names the effects now present in a fixed order, parted by spaces, so one text comparison
    // shows both what is there and what is missing.
    auto effects = [this] {
        std::string names;
        for (const char* pszName : {"danger_in", "danger_red", "danger_out"})
            if (m_pDlg->m_effectSet.HasEffect(pszName))
                names += std::string(names.empty() ? "" : " ") + pszName;
        return names;
    };
    // Leaving without having entered plays no exit.
    m_pDlg->DispatchCommand(4009, 0);
    EXPECT_EQ(effects(), "");
    m_pDlg->DispatchCommand(4008, 0);
    EXPECT_EQ(effects(), "danger_in danger_red");
    EXPECT_TRUE(g_objHero.IsInDanger());
    m_pDlg->DispatchCommand(4008, 0);
    // The opening effect is taken off by hand, as no time passes here to end it. What remains is
    // the red edge, which the leave must remove for "danger_out" to stand alone.
    m_pDlg->m_effectSet.RemoveEffect("danger_in");
    m_pDlg->DispatchCommand(4009, 0);
    EXPECT_EQ(effects(), "danger_out");
    EXPECT_FALSE(g_objHero.IsInDanger());
    // Removed so that a second exit effect, if one were played, would show in the next check.
    m_pDlg->m_effectSet.RemoveEffect("danger_out");
    m_pDlg->DispatchCommand(4009, 0);
    EXPECT_EQ(effects(), "") << "a second leave plays no exit";
}

TEST_F(HeroInfoRowsTest, QuestionsAndWindowStatesAsATable) {
    GameDataSetQuery()->SetStr(201646, "Not now.");
    auto* pRole = HoverRole(1000555, 1);
    pRole->SetName("Bride");
    struct HeroInfoWindowCase {
        const char* pszWhat;
        std::uint32_t nCmd;
        int nArg;
        // Runs just before the command, and check just after it; both work on the live windows
        // through references.
        std::function<void()> setUp;
        std::function<bool()> check;
    };
    CDlgExpBall& ball = Ui().m_CDlgExpBall;
    CDlgXpSkillBar& bar = Ui().m_CDlgXpSkillBar;
    CDlgCorps& corps = Ui().m_CDlgCorps;
    // The rows run in order and build on each other. The view asked for role 0 keeps 1000555 from
    // the row before, and the disabled XP bar keeps the mode that 1075 turned on. The refresh
    // counts of 2 are totals too: one from each of the two commands that reached that window, 1074
    // or 1125.
    const HeroInfoWindowCase cases[] = {
        {"marriage from a player in view", 1068, 1000555, [] {},
         [&] {
             return Ui().m_CDlgMarryConfirm.IsWindowVisible() &&
                    Ui().m_CDlgMarryConfirm.GetName() == "Bride" &&
                    Ui().m_CDlgMarryConfirm.GetPlayerId() == 1000555u;
         }},
        {"marriage from nobody in view", 1068, 1000556,
         [&] { Ui().m_CDlgMarryConfirm.ShowDialog(0); },
         [&] { return !Ui().m_CDlgMarryConfirm.IsWindowVisible(); }},
        {"equipment view of a role", 1074, 1000555, [] {},
         [&] { return Ui().m_CDlgEquipView.GetRoleId() == 1000555u; }},
        {"equipment view keeps its role on 0", 1074, 0, [] {},
         [&] {
             return Ui().m_CDlgEquipView.GetRoleId() == 1000555u &&
                    Ui().m_CDlgEquipView.GetPictureRefreshCount() == 2u;
         }},
        {"XP bar mode on", 1075, 0, [&] { bar.EnableWindow(true); },
         [&] { return bar.IsSpecialFlag(1); }},
        {"XP bar disabled keeps its mode", 1076, 0, [&] { bar.EnableWindow(false); },
         [&] { return bar.IsSpecialFlag(1); }},
        {"XP bar mode off", 1076, 0, [&] { bar.EnableWindow(true); },
         [&] { return !bar.IsSpecialFlag(1); }},
        // The box's own check then decides whether an item waits for it.
        {"ball answer without a request asks", 1200, 0, [&] { m_pDlg->DispatchCommand(1052, 0); },
         [&] { return m_pDlg->m_dlgMsgBox.GetKind() == 58 && ball.GetRefreshCount() == 0u; }},
        // The window's own request takes the answer; it was for no
        // Phantling the window shows, so the window stays as it was.
        {"ball answer for the window's request", 1200, 0,
         [&] {
             // 1052 puts up box 23. In the row above, 1200 found no request and replaced it with
             // box 58; here the window's own request takes the answer, so box 23 stays.
             m_pDlg->DispatchCommand(1052, 0);
             ball.SetLevelRequested(true);
             g_objHero.GetExpBallRecord().id = 73001;
             g_objHero.GetExpBallRecord().dwValue2 = 0x42340000; // 45.0f
         },
         [&] {
             // The request is used up although the record names another Phantling, 73001, than the
             // window shows; the level of 45 is therefore not taken over and stays 0.
             return m_pDlg->m_dlgMsgBox.GetKind() == 23 && !ball.IsLevelRequested() &&
                    ball.GetExpectedLevel() == 0.0F;
         }},
        {"flower pick", 1106, 0, [] { g_objHero.SetSex(1); },
         [&] { return m_pDlg->GetMouseMode() == 17; }},
        {"flower refused while bound", 1106, 0,
         [&] {
             // The pick in the row above left mode 17. Starting from 1 makes a wrongly accepted
             // pick visible.
             m_pDlg->SetMouseMode(1, 1);
             g_objHero.SetStatus(0x400, 0);
         },
         [&] { return m_pDlg->GetMouseMode() == 1 && HeroInfoLastLine() == "Not now."; }},
        {"legion base page while shown", 1222, 0,
         [&] {
             corps.ShowDialog(5);
             corps.SetPage(3);
         },
         [&] { return corps.IsWindowVisible() && corps.GetPage() == 0; }},
        {"legion hidden keeps its page", 1222, 0,
         [&] {
             corps.ShowDialog(0);
             corps.SetPage(3);
         },
         [&] { return !corps.IsWindowVisible() && corps.GetPage() == 3; }},
        {"business answer with the merge flag", 1125, 1 << 24, [&] { Window(339).ShowDialog(5); },
         [&] { return Window(333).IsWindowVisible() && !Window(339).IsWindowVisible(); }},
        {"business answer without it", 1125, 0, [&] { Window(333).ShowDialog(0); },
         [&] { return !Window(333).IsWindowVisible() && Window(333).GetRefreshCount() == 2u; }},
    };
    for (const HeroInfoWindowCase& c : cases) {
        c.setUp();
        m_pDlg->DispatchCommand(c.nCmd, c.nArg);
        EXPECT_TRUE(c.check()) << c.pszWhat;
    }
    // The flower row set 0x400 and the rows after it ran with that status; it is cleared here
    // because the hero is global.
    g_objHero.SetStatus(0, 0);
}

// One row each: the record it sends and the fields that matter.
TEST_F(BoxRows, AnswersGoOnTheWireAsTheServerReadsThem) {
    // These values come back in the records below: request role 4242 at offset 8 of the refusals,
    // booth 31 at offset 8 of the stall offer. The money is more than the 4000 donated.
    g_objHero.SetSyndicateId(77);
    g_objHero.SetMoney(5000);
    g_objHero.GetSynData().SetRequestRole(4242);
    testsupport::OpenHeroBoothAt(31, 9001);
    g_objHero.AddBagItem(std::make_unique<CItem>(kItemId, 1000010));
    OwnPhantling();
    PlayerInView();
    // 0 is not an item id: the stall item rows expect kItemId on the wire, so it leads to the bag
    // item added above. For Phantlings a row sets the id itself.
    Ui().m_CDlgBooth.SetPendingGoods(0);
    Ui().m_CDlgLongBooth.SetPendingGoods(0);
    Ui().m_CDlgAnagenesis.SelectPhantling(kPhantlingId);

    // One number in the record: where it starts, how many bytes it takes, and its value. The value
    // is kept in 64 bits so that every width compares alike; an argument of -1 is widened with its
    // sign and expected as ~0ull.
    struct Field {
        std::size_t offset;
        int width;
        std::uint64_t value;
    };
    struct Case {
        const char* what;
        // May be empty, which the loop tests before calling it.
        std::function<void()> setup;
        std::uint32_t nCmd;
        int nArg;
        std::uint16_t type;
        std::vector<Field> fields;
        std::pair<std::size_t, std::string> text; // list offset and first string
    };
    // Rows may use what an earlier row left. The second-currency offer 49 sends the Phantling that
    // the row for 48 set as goods, and 122 uses the one selected before the table. Command 115 has
    // two rows, since the rank decides the action: 990 gives 40 and 880 gives 61.
    const Case cases[] = {
        {"donation", nullptr, 31, 4000, 1107, {{4, 2, 8}, {8, 4, 4000}}, {}},
        {"application refused", nullptr, 105, 0, 1107, {{4, 2, 4}, {8, 4, 4242}, {16, 2, 0}}, {}},
        {"invitation refused", nullptr, 106, 0, 1107, {{4, 2, 3}, {8, 4, 4242}, {16, 2, 0}}, {}},
        {"position accepted",
         [] { g_objHero.GetSynData().SetRequest("Ann", 611); },
         111,
         0,
         1107,
         {{4, 2, 34}, {8, 4, 1}},
         {24, "Ann"}},
        {"position refused",
         [] { g_objHero.GetSynData().SetRequest("Bo", 510); },
         112,
         0,
         1107,
         {{4, 2, 36}, {8, 4, 0}},
         {24, "Bo"}},
        {"double experience", nullptr, 73, 1, 1153, {{4, 2, 2}, {8, 4, 1}, {12, 4, 0}}, {}},
        {"marriage",
         nullptr,
         55,
         kPlayerId,
         1022,
         {{8, 4, kHeroId}, {12, 4, kPlayerId}, {16, 2, 1}, {18, 2, 1}, {20, 2, 9}},
         {}},
        {"stall item",
         nullptr,
         46,
         1500,
         1132,
         {{4, 1, 3}, {8, 4, 31}, {12, 4, kItemId}, {16, 4, 2}, {24, 8, 1500}, {40, 4, 0}},
         {}},
        {"stall item, second currency", nullptr, 47, 20, 1132, {{16, 4, 3}, {24, 8, 20}}, {}},
        {"stall Phantling",
         [this] { Ui().m_CDlgLongBooth.SetPendingGoods(static_cast<int>(kPhantlingId)); },
         48,
         700,
         1132,
         {{12, 4, kPhantlingId}, {16, 4, 5}, {24, 8, 700}},
         {}},
        {"stall Phantling, second currency",
         nullptr,
         49,
         -1,
         1132,
         {{16, 4, 6}, {24, 8, ~0ull}},
         {}},
        {"transformation 1",
         nullptr,
         121,
         0,
         1311,
         {{4, 2, 2}, {12, 4, kPhantlingId}, {16, 1, 1}},
         {}},
        {"transformation 2", nullptr, 122, 0, 1311, {{16, 1, 2}}, {}},
        {"rename",
         [this] {
             // 117 tells the rename window which Phantling is meant and must come before the name
             // is filled in. It sends nothing itself, as the loop expects a single record, the one
             // from 118.
             m_pDlg->DispatchCommand(117, static_cast<int>(kPhantlingId));
             Ui().m_CDlgPhantlingRename.SetName("Moss");
         },
         118,
         0,
         1015,
         {{8, 4, kPhantlingId}, {12, 1, 29}},
         {13, "Moss"}},
        {"totem species opened",
         [this] { Ui().m_CDlgTotemList.SetSpeciesToOpen(12); },
         114,
         0,
         1107,
         {{4, 2, 30}, {8, 4, 12}},
         {}},
        {"resignation", nullptr, 113, 0, 1107, {{4, 2, 42}, {8, 4, 0}}, {}},
        {"conferral",
         [this] { Ui().m_CDlgCorpsMember.SetConferral("Cy", 610); },
         110,
         0,
         1107,
         {{4, 2, 31}},
         {24, "Cy"}},
        {"dismissal of the vice leader",
         [this] { Ui().m_CDlgCorpsMember.SetDismissal("Di", 990); },
         115,
         0,
         1107,
         {{4, 2, 40}},
         {24, "Di"}},
        {"dismissal of an officer",
         [this] { Ui().m_CDlgCorpsMember.SetDismissal("Ed", 880); },
         115,
         0,
         1107,
         {{4, 2, 61}},
         {24, "Ed"}},
        {"expulsion",
         [this] { Ui().m_CDlgCorpsMember.SetExpulsion("Fay"); },
         116,
         0,
         1107,
         {{4, 2, 6}},
         {24, "Fay"}},
        {"abdication",
         [this] {
             // The new leader is entered as a member first, so that the name chosen for abdication
             // is one the member data knows.
             g_objHero.GetSynData().AddMember("Gil 600 40 1 3 0 0 555");
             Ui().m_CDlgCorpsMember.SetAbdication("Gil");
         },
         109,
         0,
         1107,
         {{4, 2, 12}},
         {24, "Gil"}},
    };
    // Throws away what the set-up sent, such as the booth's opening, so that the first row sees
    // its own record alone.
    Sent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.setup)
            c.setup();
        m_pDlg->DispatchCommand(c.nCmd, c.nArg);
        const auto sent = Sent();
        // Stops the whole test and not just this row, because sent[0] is read next and later rows
        // may build on this one.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].type, c.type);
        for (const Field& f : c.fields) {
            std::uint64_t v = 0;
            // Reads exactly the field's width, because fields lie side by side. In the marriage
            // record two 16-bit ones stand at offsets 16 and 18; four bytes read at 16 would give
            // 65537 instead of 1.
            switch (f.width) {
            case 1:
                v = sent[0].Get<std::uint8_t>(f.offset);
                break;
            case 2:
                v = sent[0].Get<std::uint16_t>(f.offset);
                break;
            case 4:
                v = sent[0].Get<std::uint32_t>(f.offset);
                break;
            default:
                v = sent[0].Get<std::uint64_t>(f.offset);
            }
            EXPECT_EQ(v, f.value) << "offset " << f.offset;
        }
        // An empty text marks a row whose record carries no string to check.
        if (!c.text.second.empty()) {
            EXPECT_EQ(ListString(sent[0], c.text.first), c.text.second);
        }
    }
    // The offers wait for the server's answers: the goods stay with the hero.
    EXPECT_EQ(g_objHero.GetBooth().GetEntryAmount(), 0);
    EXPECT_NE(g_objHero.FindBagItem(kItemId), nullptr);
}

TEST_F(HeroRows, PicksQuestionsAndWindowSwitchesAsATable) {
    struct Pick {
        std::uint32_t nCmd;
        int nMode;
    };
    // No two rows expect the same mode, so a command that did nothing would be caught by the mode
    // left from the row before.
    for (const Pick& c :
         {Pick{26, 6}, Pick{27, 7}, Pick{33, 9}, Pick{34, 8}, Pick{37, 5}, Pick{141, 30},
          Pick{154, 10}, Pick{170, 34}, Pick{1069, 13}, Pick{1119, 25}, Pick{21, 12}}) {
        m_pDlg->DispatchCommand(c.nCmd, 0);
        EXPECT_EQ(m_pDlg->GetMouseMode(), c.nMode) << c.nCmd;
    }
    GameDataSetQuery()->SetStr(10008, "Clear the chat?");
    struct Ask {
        std::uint32_t nCmd;
        int nKind;
    };
    // The boxes are not closed between rows, so each question has to take over from the one before
    // it. All kinds differ, so a box left standing does not pass for the next.
    for (const Ask& c : {Ask{24, 7}, Ask{35, 8}, Ask{81, 44}, Ask{94, 50}, Ask{104, 38},
                         Ask{126, 70}, Ask{174, 37}, Ask{1052, 23}}) {
        m_pDlg->DispatchCommand(c.nCmd, 0);
        EXPECT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(c.nKind)) << c.nCmd;
    }
    struct Switch {
        std::uint32_t nCmd;
        int nArg;
        unsigned nDialog;
        bool bShown;
    };
    // The whole map opens only on a map with its picture.
    const int idMapBefore = QueryDefaultGamemap()->GetMapId();
    // The map id and the section name "1000" in the picture list must agree, as the picture is
    // looked up by the id. The old id is put back at the end because the map is shared.
    QueryDefaultGamemap()->SetMapId(1000);
    GameDataSetQuery()->SetAni("ani/MiniMap.ani", "1000", {{400, 200}});
    // The rows are steps on the same windows. 329 is opened again just before 1124, so that the
    // check after the loop sees the same command hide it along with 328.
    for (const Switch& c :
         {Switch{1140, 1, 329, true}, Switch{1140, 0, 329, false}, Switch{1153, 7, 289, true},
          Switch{1153, 0, 289, false}, Switch{76, 0, 328, true}, Switch{1140, 1, 329, true},
          Switch{1124, 0, 328, false}}) {
        m_pDlg->DispatchCommand(c.nCmd, c.nArg);
        EXPECT_EQ(m_pDlg->m_dlgGameInterface.GetWindow(c.nDialog)->IsWindowVisible(), c.bShown)
            << c.nCmd << " " << c.nArg;
    }
    EXPECT_FALSE(m_pDlg->m_dlgGameInterface.GetWindow(329)->IsWindowVisible())
        << "1124 hides the place search too";
    QueryDefaultGamemap()->SetMapId(idMapBefore);
}

} // namespace
