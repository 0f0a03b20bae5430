// The battle's command input in the running main dialog: a battle of the
// hero, its Phantling and a monster; the player's clicks on the bars and on
// the battle field, on the manual clock, and the battle commands (1041) the
// test peer receives.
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
constexpr OBJID kBattleHero = BattleCommands::kBattleHero;
constexpr OBJID kPhantling = BattleCommands::kPhantling;
constexpr OBJID kMonster = BattleCommands::kMonster;

TEST_F(BattleCommands, TheBarsCommandTheHeroThenItsPhantlingAndTheRecordsKeepTheirLayout) {
    CBattleUI& ui = CBattleUI::Instance();
    // Within 1500 ms of the battle's begin nothing goes out.
    m_pDlg->DispatchCommand(1098, 30);
    EXPECT_EQ(ui.Defend(), 0);
    EXPECT_EQ(ui.SetAuto(true), 0);
    EXPECT_FALSE(ui.IsAuto());
    EXPECT_FALSE(Gi().m_CDlgAutoBattle.IsWindowVisible());
    EXPECT_TRUE(Sent1041().empty());

    StartRound(30);
    ASSERT_TRUE(Gi().m_CDlgBattleCmdHero.IsWindowVisible());
    EXPECT_EQ(ui.GetCommandFighter(), Fighter(FIGHTER_PLAYER, kBattleHero));
    EXPECT_TRUE(Fighter(FIGHTER_PLAYER, kBattleHero)->TestEffect("cue_finger"));
    EXPECT_TRUE(ui.GetCountdown().IsRunning());
    ClickOn(Gi().m_CDlgBattleCmdHero, HEROBAR_IDC_DEFEND);
    // The hero has its command: the Phantling's bar comes up.
    EXPECT_FALSE(Gi().m_CDlgBattleCmdHero.IsWindowVisible());
    ASSERT_TRUE(Gi().m_CDlgBattleCmdPhantling.IsWindowVisible());
    EXPECT_EQ(ui.GetCommandFighter(), Fighter(FIGHTER_PHANTLING, kPhantling));
    ClickOn(Gi().m_CDlgBattleCmdPhantling, PHLBAR_IDC_DEFEND);
    // Nobody is left to command; the bar stays for its cancel while the
    // battle takes commands.
    EXPECT_EQ(ui.GetCommandFighter(), nullptr);
    EXPECT_TRUE(Gi().m_CDlgBattleCmdPhantling.GetCtrl(PHLBAR_IDC_CANCEL)->IsWindowEnabled());
    EXPECT_FALSE(Gi().m_CDlgBattleCmdPhantling.GetCtrl(PHLBAR_IDC_DEFEND)->IsWindowEnabled());

    const std::vector<peer::Record> sent = Sent1041();
    ASSERT_EQ(sent.size(), 2u);
    struct Expected {
        OBJID idActor;
        std::uint32_t dwActorType;
    };
    const Expected expected[] = {{kBattleHero, FIGHTER_PLAYER}, {kPhantling, FIGHTER_PHANTLING}};
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const peer::Record& r = sent[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(r.size, 44u);
        EXPECT_EQ(r.Get<std::uint32_t>(4), 2u); // defend
        EXPECT_EQ(r.Get<std::uint8_t>(8), 2u);  // the round
        EXPECT_EQ(r.Get<std::uint32_t>(12), expected[i].idActor);
        EXPECT_EQ(r.Get<std::uint32_t>(16), expected[i].dwActorType);
        EXPECT_EQ(r.Get<std::uint32_t>(20), 0u);
        EXPECT_EQ(r.Get<std::uint32_t>(40), 1u); // the fighter's turn
    }
    // A round announced with 0 seconds keeps the length.
    m_pDlg->DispatchCommand(1098, 0);
    EXPECT_EQ(ui.GetInputSeconds(), 30);
}

// The monster is found at (300, 300)-(340, 380); the hero and its Phantling
// nowhere.
void OnlyTheMonsterIsHit() {
    const struct {
        int nType;
        OBJID id;
        int box[4];
    } boxes[] = {{FIGHTER_MONSTER, kMonster, {300, 300, 340, 380}},
                 {FIGHTER_PLAYER, kBattleHero, {0, 0, -1, -1}},
                 {FIGHTER_PHANTLING, kPhantling, {0, 0, -1, -1}}};
    for (const auto& b : boxes)
        plat::roleview::SetHitBox(
            QueryDefaultBattle()->GetFighterInfo(b.nType, b.id)->GetFighter()->GetView(), b.box[0],
            b.box[1], b.box[2], b.box[3]);
}

TEST_F(BattleCommands, AClickOnTheMonsterAttacksItAndOneOnNothingSendsNothing) {
    StartRound(30);
    ASSERT_NE(Fighter(FIGHTER_MONSTER, kMonster), nullptr);
    OnlyTheMonsterIsHit();
    ClickField(POINT{100, 500});
    EXPECT_TRUE(Sent1041().empty());
    EXPECT_TRUE(Gi().m_CDlgBattleCmdHero.IsWindowVisible());

    ClickField(POINT{320, 340});
    const std::vector<peer::Record> sent = Sent1041();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 1u); // attack
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), kBattleHero);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(20), kMonster);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(28), static_cast<std::uint32_t>(FIGHTER_MONSTER));
    EXPECT_TRUE(Gi().m_CDlgBattleCmdPhantling.IsWindowVisible());
}

TEST_F(BattleCommands, AMoveOverAnEnemyGivesItTheTipAndTheAttackCursorWithoutAPress) {
    CBattleUI& ui = CBattleUI::Instance();
    StartRound(30);
    OnlyTheMonsterIsHit();
    MoveOverField(POINT{320, 340});
    ASSERT_NE(QueryDefaultBattle()->GetMouseFighterInfo(), nullptr);
    EXPECT_EQ(QueryDefaultBattle()->GetMouseFighterInfo()->GetID(), kMonster);
    EXPECT_EQ(ui.GetTipFighter(), kMonster);
    EXPECT_EQ(m_pDlg->GetMouseMode(), 3);
    MoveOverField(POINT{100, 500});
    EXPECT_EQ(QueryDefaultBattle()->GetMouseFighterInfo(), nullptr);
    EXPECT_EQ(ui.GetTipFighter(), 0u);
    EXPECT_EQ(m_pDlg->GetMouseMode(), 1);
    EXPECT_TRUE(Sent1041().empty());
}

// The three fighters side by side where the pointer finds them; x 100, 200
// and 300 are the hero, its Phantling and the monster, x 500 is nobody.
void PlaceHitBoxes() {
    const struct {
        int nType;
        OBJID id;
        int x;
    } boxes[] = {{FIGHTER_PLAYER, kBattleHero, 100},
                 {FIGHTER_PHANTLING, kPhantling, 200},
                 {FIGHTER_MONSTER, kMonster, 300}};
    for (const auto& b : boxes)
        plat::roleview::SetHitBox(
            QueryDefaultBattle()->GetFighterInfo(b.nType, b.id)->GetFighter()->GetView(), b.x, 300,
            b.x + 40, 380);
}

// A skill aimed at a fighter: the cursor over each fighter says what a click
// there does, and the click sends the skill exactly where it said so. A
// plain monster (type 32) takes no skill; the wild Phantling beside it, the
// hero's own Phantling and the hero do, by the side the skill names.
TEST_F(BattleCommands, TheSkillCursorShowsWhereAClickCastsAndTheClickCastsThere) {
    constexpr OBJID kWild = 4000557;
    AddFighter(kWild, FIGHTER_WILD, 2, 2, 0);
    PlaceHitBoxes();
    plat::roleview::SetHitBox(Fighter(FIGHTER_WILD, kWild)->GetFighter()->GetView(), 400, 300, 440,
                              380);
    const POINT atPhantling{220, 340};
    const POINT atMonster{320, 340};
    const POINT atWild{420, 340};
    const struct {
        std::uint32_t nTargetType;
        POINT at;
        OBJID idTarget; // 0: the cursor refuses and the click sends nothing
    } cases[] = {
        {1, atMonster, 0}, {1, atWild, kWild}, {1, atPhantling, 0}, {2, atPhantling, kPhantling},
        {2, atWild, 0},    {2, atMonster, 0},  {3, atWild, kWild},  {3, atPhantling, kPhantling},
        {3, atMonster, 0},
    };
    CBattleUI& ui = CBattleUI::Instance();
    m_clock.Advance(BATTLE_COMMAND_BLOCK_MS);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "target type " << c.nTargetType << " at x " << c.at.x);
        const std::uint32_t idSkill = 126000 + c.nTargetType;
        CRoleRecord skill;
        skill.PutU32(MAGICTYPE_ID, idSkill);
        skill.PutU32(MAGICTYPE_LEVEL, 1);
        skill.PutU32(MAGICTYPE_TYPE, 1002);
        skill.PutU32(MAGICTYPE_TARGET_TYPE, c.nTargetType);
        RoleDataQuery()->SetRecord(ROLETABLE_MAGIC_TYPE, RoleKey(idSkill, 1), skill);
        ASSERT_NE(g_objHero.GetMagicSet().AddMagic(static_cast<int>(idSkill), 1, 0), nullptr);
        // A fresh round: the hero is commanded.
        m_pDlg->DispatchCommand(1098, 30);
        ASSERT_EQ(ui.GetCommandFighter(), Fighter(FIGHTER_PLAYER, kBattleHero));
        ASSERT_EQ(ui.SelectSkill(static_cast<int>(idSkill)), 1);
        MoveOverField(c.at);
        EXPECT_EQ(m_pDlg->GetMouseMode(),
                  c.idTarget != 0 ? BATTLEMOUSE_VALID : BATTLEMOUSE_INVALID);
        ClickField(c.at);
        const std::vector<peer::Record> sent = Sent1041();
        if (c.idTarget == 0) {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(ui.GetInputMode(), BATTLEINPUT_SKILL) << "a refused click keeps the pick";
            MoveOverField(c.at);
            EXPECT_EQ(m_pDlg->GetMouseMode(), BATTLEMOUSE_INVALID);
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 99u);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(12), kBattleHero);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(20), c.idTarget);
        EXPECT_EQ(sent[0].Get<std::uint32_t>(32), idSkill);
    }
}

TEST_F(BattleCommands, APressOnAnEnemyLetGoOverEmptyGroundAttacksNobody) {
    StartRound(30);
    PlaceHitBoxes();
    m_pDlg->WindowProc(WM_LBUTTONDOWN, 0, PointAtField(POINT{320, 340}));
    m_pDlg->WindowProc(WM_LBUTTONUP, 0, PointAtField(POINT{520, 340}));
    EXPECT_TRUE(Sent1041().empty());
    EXPECT_TRUE(Gi().m_CDlgBattleCmdHero.IsWindowVisible());
    // Let go over the enemy it attacks.
    ClickField(POINT{320, 340});
    const std::vector<peer::Record> sent = Sent1041();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(20), kMonster);
}

TEST_F(BattleCommands, TheItemCursorFollowsTheUseFlagsOverTheFighterUnderThePointer) {
    StartRound(30);
    PlaceHitBoxes();
    auto pItem = std::make_unique<CItem>(9001, 1000001);
    CItem* pPotion = pItem.get();
    ASSERT_TRUE(g_objHero.AddBagItem(std::move(pItem)));
    ASSERT_EQ(CBattleUI::Instance().EnterItem(), 1);
    const auto HoverAt = [this](int x) {
        MoveOverField(POINT{x, 340});
        return m_pDlg->GetMouseMode();
    };
    constexpr int kHero = 120, kOwnPhantling = 220, kEnemy = 320, kNobody = 520;
    struct Case {
        std::uint8_t ucFlags;
        int x;
        int nMode;
    };
    const Case cases[] = {
        {0x00, kEnemy, 21},        {0x00, kNobody, 20}, {0x06, kHero, 21},
        {0x06, kOwnPhantling, 20}, {0x0A, kHero, 21},   {0x0A, kOwnPhantling, 20},
        {0x12, kOwnPhantling, 21}, {0x12, kEnemy, 20},  {0x22, kOwnPhantling, 21},
        {0x22, kEnemy, 20},        {0x42, kEnemy, 21},  {0x42, kHero, 20},
        {0x80, kEnemy, 20},
    };
    for (const Case& c : cases) {
        pPotion->m_ucUseMask = c.ucFlags;
        m_pDlg->BeginItemTarget(0);
        EXPECT_EQ(HoverAt(c.x), c.nMode) << int(c.ucFlags) << " at " << c.x;
    }
    // Without a picked item any place is valid.
    m_pDlg->BeginItemTarget(7);
    EXPECT_EQ(HoverAt(kNobody), 21);
}

// The item bar's close button and a right press on it end the item choice:
// no item stays picked for a later click on a fighter.
TEST_F(BattleCommands, ClosingTheItemBarEndsTheItemChoiceAndForgetsThePick) {
    StartRound(30);
    PlaceHitBoxes();
    ASSERT_TRUE(g_objHero.AddBagItem(std::make_unique<CItem>(9001, 1000001)));
    CDlgItemBar& bar = Gi().m_CDlgItemBar;
    for (const bool bRight : {false, true}) {
        SCOPED_TRACE(bRight ? "right press" : "close button");
        ASSERT_EQ(CBattleUI::Instance().EnterItem(), 1);
        ASSERT_TRUE(bar.IsWindowVisible());
        m_pDlg->BeginItemTarget(0); // a pick the bar kept from before
        if (bRight) {
            RECT rc{};
            bar.GetWindowRect(rc);
            const LPARAM at = MAKELPARAM(rc.left + 3, rc.top + 3);
            m_pDlg->WindowProc(WM_RBUTTONDOWN, 0, at);
            m_pDlg->WindowProc(WM_RBUTTONUP, 0, at);
        } else {
            ClickOn(bar, 1630);
        }
        EXPECT_FALSE(bar.IsWindowVisible());
        EXPECT_EQ(CBattleUI::Instance().GetInputMode(), BATTLEINPUT_NONE);
        EXPECT_EQ(m_pDlg->GetBattleItemIndex(), -1);
        EXPECT_EQ(m_pDlg->GetMouseMode(), 1);
        ClickField(POINT{320, 340}); // the enemy
        for (const auto& rec : Sent1041())
            EXPECT_NE(rec.Get<std::uint32_t>(4), static_cast<std::uint32_t>(BATTLECMD_ITEM));
    }
    // The commands the clicks gave are withdrawn and the bag's item goes:
    // the battle the next test plays starts with nothing given.
    for (int i = 0; i < 2; ++i) {
        Gi().m_CDlgBattleCmdHero.ShowDialog(5);
        ClickOn(Gi().m_CDlgBattleCmdHero, HEROBAR_IDC_CANCEL);
    }
    g_objHero.ClearItems();
    Sent1041();
}

TEST_F(BattleCommands, TheTipEffectsAreTheBattleFieldsOwn) {
    // The demo's battle map names its tips in the shipped data; a record
    // that names only one falls back for the other.
    ASSERT_GT(LoadRoleDataFile(testsupport::ShippedRoleData("battle.txt").string()), 0);
    CRoleRecord half;
    half.PutText(BattleTipLayout::ENEMY, "tip_enemy_9", BattleTipLayout::NAME_SIZE);
    RoleDataExQuery()->SetRecord(ROLETABLE_BATTLE_TIP, 9, half);
    struct Case {
        int idDoc;
        bool bEnemy;
        const char* pszName;
    };
    for (const Case& c :
         {Case{9001, false, "Tip_Friend_Field"}, Case{9001, true, "Tip_Enemy_Field"},
          Case{8, false, "friend_tip"}, Case{8, true, "enemy_tip"}, Case{9, false, "friend_tip"},
          Case{9, true, "tip_enemy_9"}, Case{0, true, "enemy_tip"}})
        EXPECT_EQ(CBattleUI::TipEffectName(c.bEnemy, c.idDoc), c.pszName)
            << c.idDoc << " " << c.bEnemy;
    // On the field (no battle map here: the names fall back), the enemy
    // under the pointer carries the tip and loses it when the pointer leaves.
    StartRound(30);
    PlaceHitBoxes();
    IFighterInfo* pMonster = Fighter(FIGHTER_MONSTER, kMonster);
    MoveOverField(POINT{320, 340});
    EXPECT_TRUE(pMonster->TestEffect(CBattleUI::TipEffectName(true).c_str()));
    MoveOverField(POINT{520, 340});
    EXPECT_FALSE(pMonster->TestEffect(CBattleUI::TipEffectName(true).c_str()));
}

TEST_F(BattleCommands, AutoBattleAttacksAfterThreeSecondsAndCountsItsRounds) {
    CBattleUI& ui = CBattleUI::Instance();
    StartRound(30);
    ClickOn(Gi().m_CDlgBattleCmdHero, HEROBAR_IDC_AUTO);
    ASSERT_TRUE(ui.IsAuto());
    EXPECT_EQ(ui.GetAutoRounds(), 25);
    // The count lives in the protected store, as the role's attributes do.
    const FDword* pStore = ui.GetAutoRoundStore();
    ASSERT_NE(pStore, nullptr);
    EXPECT_EQ(pStore->GetSize(), 16);
    EXPECT_EQ(pStore->GetValue(0), 25u);
    EXPECT_TRUE(Gi().m_CDlgAutoBattle.IsWindowVisible());
    EXPECT_FALSE(Gi().m_CDlgBattleCmdHero.IsWindowVisible());
    // Clicks on the field are the auto battle's.
    EXPECT_EQ(ui.HandleMouse(BATTLEMOUSE_LEFT_DOWN, POINT{1, 1}), 1);

    m_clock.Advance(BATTLE_AUTO_DELAY_MS - 1);
    ui.ProcessInput();
    EXPECT_TRUE(Sent1041().empty());
    m_clock.Advance(1);
    ui.ProcessInput();
    const std::vector<peer::Record> sent = Sent1041();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), kBattleHero);
    EXPECT_EQ(sent[1].Get<std::uint32_t>(12), kPhantling);
    EXPECT_EQ(sent[1].Get<std::uint32_t>(20), kMonster);

    // Each round's end takes one off; from 1 the auto battle ends.
    m_pDlg->DispatchCommand(1099, 0);
    EXPECT_EQ(ui.GetAutoRounds(), 24);
    for (int i = 0; i < 23; ++i)
        m_pDlg->DispatchCommand(1099, 0);
    EXPECT_EQ(ui.GetAutoRounds(), 1);
    EXPECT_TRUE(ui.IsAuto());
    m_pDlg->DispatchCommand(1099, 0);
    EXPECT_FALSE(ui.IsAuto());
    EXPECT_EQ(ui.GetAutoRounds(), 0);
    EXPECT_FALSE(Gi().m_CDlgAutoBattle.IsWindowVisible());

    // Hiding the window by any means ends it.
    ASSERT_EQ(ui.SetAuto(true), 1);
    Gi().m_CDlgAutoBattle.ShowDialog(0);
    EXPECT_FALSE(ui.IsAuto());
    EXPECT_EQ(ui.GetAutoRounds(), 0);
}

TEST_F(BattleCommands, CancelWithdrawsThePhantlingsCommandFirstThenTheHeros) {
    CBattleUI& ui = CBattleUI::Instance();
    StartRound(30);
    // Nothing given yet: the hero's command is not withdrawn. (A Phantling
    // already drawn in view counts as waiting for its command, and the
    // cancel sends its default; whether an earlier test drew it is no
    // matter here.)
    Gi().m_CDlgBattleCmdHero.ShowDialog(5);
    ClickOn(Gi().m_CDlgBattleCmdHero, HEROBAR_IDC_CANCEL);
    for (const peer::Record& r : Sent1041())
        EXPECT_NE(r.Get<std::uint32_t>(4), 162u);
    StartRound(30);

    ui.Defend(); // the hero
    ui.Defend(); // the Phantling
    ASSERT_EQ(Sent1041().size(), 2u);
    Gi().m_CDlgBattleCmdHero.ShowDialog(5);
    ClickOn(Gi().m_CDlgBattleCmdHero, HEROBAR_IDC_CANCEL);
    Gi().m_CDlgBattleCmdHero.ShowDialog(5);
    ClickOn(Gi().m_CDlgBattleCmdHero, HEROBAR_IDC_CANCEL);
    const std::vector<peer::Record> sent = Sent1041();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 161u); // the Phantling's first
    EXPECT_EQ(sent[1].Get<std::uint32_t>(4), 162u); // then the hero's
    for (const peer::Record& r : sent)
        for (std::size_t at = 8; at < 44; at += 4)
            EXPECT_EQ(r.Get<std::uint32_t>(at), 0u) << at;
    // The hero is commanded again.
    EXPECT_EQ(ui.GetCommandFighter(), Fighter(FIGHTER_PLAYER, kBattleHero));
}

TEST_F(BattleCommands, ABusyHeroCannotSwapRowsAndIsToldOnTheHintLine) {
    testshell::SetTexts({{150059, "You cannot swap rows now."}});
    StartRound(30);
    Fighter(FIGHTER_PLAYER, kBattleHero)->GetFighter()->SetState(2);
    EXPECT_EQ(CBattleUI::Instance().SwapRows(), 0);
    // A refusal is the red centre-screen hint, as the battle's other ones.
    EXPECT_EQ(testshell::LastChatLine(),
              (std::pair<std::string, int>{"You cannot swap rows now.", CHAT_CHANNEL_HINT_SECOND}));
    EXPECT_TRUE(Sent1041().empty());
    Fighter(FIGHTER_PLAYER, kBattleHero)->GetFighter()->SetState(0);
    EXPECT_EQ(CBattleUI::Instance().SwapRows(), 1);
    const std::vector<peer::Record> sent = Sent1041();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 13u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(40), 0u); // not the hero's turn
}

TEST_F(BattleCommands, TheEscapeQuestionSendsTheEscapeOnOkAndResumesOnCancel) {
    CBattleUI& ui = CBattleUI::Instance();
    StartRound(30);
    ClickOn(Gi().m_CDlgBattleCmdHero, HEROBAR_IDC_ESCAPE);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(MSGBOX_BATTLE_ESCAPE));
    EXPECT_FALSE(Gi().m_CDlgBattleCmdHero.IsWindowVisible());
    m_pDlg->m_dlgMsgBox.OnCancel();
    EXPECT_TRUE(Gi().m_CDlgBattleCmdHero.IsWindowVisible());
    EXPECT_TRUE(Sent1041().empty());
    ClickOn(Gi().m_CDlgBattleCmdHero, HEROBAR_IDC_ESCAPE);
    m_pDlg->m_dlgMsgBox.OnOK();
    const std::vector<peer::Record> sent = Sent1041();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 6u);
    EXPECT_EQ(ui.GetCommandFighter(), Fighter(FIGHTER_PHANTLING, kPhantling));
}

// An escape the battle refuses (here inside the begin's block) sends
// nothing, and the bar the question took away comes back for a command.
TEST_F(BattleCommands, ARefusedEscapeBringsTheBarBack) {
    m_pDlg->DispatchCommand(1098, 30);
    ASSERT_TRUE(Gi().m_CDlgBattleCmdHero.IsWindowVisible());
    ClickOn(Gi().m_CDlgBattleCmdHero, HEROBAR_IDC_ESCAPE);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(MSGBOX_BATTLE_ESCAPE));
    ASSERT_FALSE(Gi().m_CDlgBattleCmdHero.IsWindowVisible());
    m_pDlg->m_dlgMsgBox.OnOK();
    EXPECT_TRUE(Sent1041().empty());
    EXPECT_TRUE(Gi().m_CDlgBattleCmdHero.IsWindowVisible());
    EXPECT_EQ(CBattleUI::Instance().GetCommandFighter(), Fighter(FIGHTER_PLAYER, kBattleHero));
}

TEST(BattleHeroBar, TheQuickMagicListKeepsThreeSkillsOncePerSkill) {
    CDlgBattleCmdHero bar;
    struct Step {
        int nAdd;
        std::vector<int> list;
    };
    const Step steps[] = {
        {9999999, {}},                              // a skill id below 100000
        {20003201, {20003201}},                     //
        {20003202, {20003201}},                     // the same skill, another level
        {30005201, {20003201, 30005201}},           //
        {40000101, {20003201, 30005201, 40000101}}, //
        {50000101, {30005201, 40000101, 50000101}}, // the oldest goes
    };
    for (const Step& s : steps) {
        bar.AddQuickMagic(s.nAdd);
        EXPECT_EQ(bar.GetQuickMagic(), s.list) << s.nAdd;
    }
}

// Each quick-magic button carries its skill at the level the hero has it
// now; resting on it shows that skill's tip.
TEST_F(BattleCommands, TheQuickMagicButtonsCarryTheirSkillsTip) {
    GiveListedSkill(300052, 3, 0);
    CDlgBattleCmdHero& bar = Gi().m_CDlgBattleCmdHero;
    bar.ShowDialog(5);
    bar.AddQuickMagic(300052 * 100 + 1);
    const auto* pButton = dynamic_cast<const CSkillTipButton*>(bar.GetCtrl(HEROBAR_IDC_QUICK1));
    ASSERT_NE(pButton, nullptr);
    EXPECT_TRUE(pButton->IsWindowVisible());
    EXPECT_EQ(pButton->GetSkillWord(), 300052 * 100 + 3);
    EXPECT_TRUE(pButton->ShowTip());
    const auto* pEmpty = dynamic_cast<const CSkillTipButton*>(bar.GetCtrl(HEROBAR_IDC_QUICK2));
    ASSERT_NE(pEmpty, nullptr);
    EXPECT_EQ(pEmpty->GetSkillWord(), 0);
    EXPECT_FALSE(pEmpty->ShowTip());
}

TEST(BattleItemTarget, UseFlagsDecideTheTargetsAndTheRefusalText) {
    struct Case {
        std::uint8_t ucFlags;
        int nType;
        bool bSelf;
        bool bOwnCamp;
        std::uint32_t idText;
    };
    const Case cases[] = {
        {0x00, FIGHTER_PHANTLING, false, true, 0},
        {0x00, FIGHTER_MONSTER, false, false, 150044}, // never on type 32
        {0x04, FIGHTER_PLAYER, true, true, 150043},    // without 0x02
        {0x02 | 0x08, FIGHTER_PHANTLING, false, true, 150044},
        {0x02 | 0x08, FIGHTER_PLAYER, false, true, 0},
        {0x02 | 0x04, FIGHTER_PLAYER, false, true, 150044}, // not the hero
        {0x02 | 0x04, FIGHTER_PLAYER, true, true, 0},
        {0x02 | 0x10, FIGHTER_PHANTLING, false, false, 0},
        {0x02 | 0x20, FIGHTER_WILD, false, false, 150044},
        {0x02 | 0x40, FIGHTER_WILD, false, false, 0},
        {0x02 | 0x40, FIGHTER_PLAYER, false, true, 150044},
        {0x02, FIGHTER_WILD, false, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBattleUI::CheckItemTarget(c.ucFlags, c.nType, c.bSelf, c.bOwnCamp), c.idText)
            << int(c.ucFlags) << " on " << c.nType;
}

TEST(BattleAreaMarks, AlternateByParityAndSkipNegativeCells) {
    CBattleUI& ui = CBattleUI::Instance();
    ui.Reset();
    ui.ShowAreaMarks(POINT{5, 5}, 3, 3, false);
    ASSERT_EQ(ui.GetAreaMarks().size(), 9u);
    for (const SAreaMark& m : ui.GetAreaMarks())
        EXPECT_EQ(m.strName,
                  (m.cell.x + m.cell.y) % 2 != 0 ? "magic_area_enemy1" : "magic_area_enemy2");
    ui.RemoveAreaMarks();
    ui.ShowAreaMarks(POINT{0, 0}, 3, 3, true);
    ASSERT_EQ(ui.GetAreaMarks().size(), 4u);
    EXPECT_EQ(ui.GetAreaMarks()[0].strName, "magic_area_firend2"); // (0, 0)
    ui.Reset();
    EXPECT_TRUE(ui.GetAreaMarks().empty());
}

TEST(ScriptedBattleInput, ReadsItsStepsAndRefusesAFileWithALineItCannotRead) {
    CScriptedInput input;
    std::string error;
    ASSERT_TRUE(input.Parse("; the demo\r\nbar 292 attack Gloom\n\n  bar 298 click 1547\n"
                            "bar 292 key A\nbar 292 point Wisp\n",
                            &error));
    ASSERT_EQ(input.GetSteps().size(), 4u);
    EXPECT_EQ(input.GetSteps()[2].nKey, 'A');
    EXPECT_TRUE(input.GetSteps()[3].bPoint);
    EXPECT_FALSE(input.GetSteps()[3].bAttack);
    EXPECT_EQ(input.GetSteps()[3].strFighter, "Wisp");
    EXPECT_TRUE(input.GetSteps()[0].bAttack);
    EXPECT_EQ(input.GetSteps()[0].strFighter, "Gloom");
    EXPECT_EQ(input.GetSteps()[1].nBar, 298u);
    EXPECT_EQ(input.GetSteps()[1].nControl, 1547u);
    for (const char* bad : {"bar 292 kick Gloom", "bar x attack Gloom", "bar 298 click many",
                            "bar 298 click 1547 twice", "press 292 attack Gloom", "bar 292 key AB",
                            "bar 292 key 1", "bar 292 point", "bar 292 point Wisp twice"}) {
        EXPECT_FALSE(input.Parse(bad, &error)) << bad;
        EXPECT_EQ(error.rfind("line 1 ", 0), 0u) << bad << ": " << error;
        // The steps read before stay.
        EXPECT_EQ(input.GetSteps().size(), 4u);
    }
}

TEST_F(BattleCommands, ACaptureAsksForTheMonstersItemAndAStrongEnoughPostHolder) {
    constexpr OBJID kWild = 4000555;
    constexpr std::uint32_t kKind = 7001;
    constexpr std::uint32_t kLook = 1234;
    constexpr std::uint32_t kBait = 1000000;
    AddFighter(kWild, FIGHTER_WILD, 2, 2, 0);
    IFighterInfo* pWild = Fighter(FIGHTER_WILD, kWild);
    ASSERT_NE(pWild, nullptr);
    pWild->GetFighter()->SetMonsterId(kKind);
    RoleDataExQuery()->SetRecord(ROLETABLE_PHANTLING_TYPE, kKind, CRoleRecord(8).PutU32(0, kLook));
    for (int nCard : {50006, 50007, 50008}) {
        CRoleRecord card(CardTypeLayout::TEXT + CardTypeLayout::TEXT_SIZE);
        card.PutText(CardTypeLayout::TEXT, "level %d", CardTypeLayout::TEXT_SIZE);
        RoleDataExQuery()->SetRecord(ROLETABLE_CARD_TYPE, static_cast<std::uint32_t>(nCard), card);
    }
    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_NE(pCards, nullptr);
    struct Case {
        const char* what;
        bool bRecord;
        std::uint16_t usFlag;
        bool bBaitNeeded, bBaitHeld;
        std::uint32_t dwHolderScore; // 0: the post is vacant
        bool bPass;
        int nCard; // 0: none
        const char* text;
    };
    for (const Case& c : {
             Case{"no record yet", false, 0, false, false, 0, true, 0, ""},
             Case{"the bait is missing", true, 0, true, false, 0, false, 50006, ""},
             Case{"the bait is held", true, 0, true, true, 0, true, 50007, "level 5"},
             Case{"the post is vacant", true, 1, false, false, 0, false, 50008, "level 5"},
             Case{"the holder is one level short", true, 1, false, false, 499, false, 50008,
                  "level 5"},
             Case{"the holder reaches the level", true, 1, false, false, 500, true, 50007,
                  "level 5"},
         }) {
        SCOPED_TRACE(c.what);
        // The first case runs before any record is set.
        if (c.bRecord)
            RoleDataExQuery()->SetRecord(ROLETABLE_CAPTURE_NEED, kLook,
                                         CRoleRecord(8)
                                             .PutU16(0, c.usFlag)
                                             .PutU16(2, 5)
                                             .PutU32(4, c.bBaitNeeded ? kBait : 0));
        g_objHero.ClearItems();
        if (c.bBaitHeld)
            g_objHero.AddBagItem(std::make_unique<CItem>(9001, kBait));
        // The post's holder: the hero's own Phantling appointed to it.
        g_objHero.ClearPhantlings();
        if (c.dwHolderScore != 0) {
            auto pHolder = std::make_unique<CPhantling>();
            pHolder->m_id = 7100;
            pHolder->m_nBaseScore = c.dwHolderScore;
            pHolder->SetAppointedPosition(100);
            g_objHero.AddPhantling(std::move(pHolder));
        }
        const int nBefore = pCards->GetCardAmount();
        EXPECT_EQ(CBattleUI::Instance().CheckCaptureData(pWild), c.bPass);
        if (c.nCard == 0) {
            EXPECT_EQ(pCards->GetCardAmount(), nBefore);
            continue;
        }
        ASSERT_EQ(pCards->GetCardAmount(), nBefore + 1);
        EXPECT_EQ(pCards->GetCardType(nBefore), c.nCard);
        EXPECT_EQ(pCards->GetCardOwnText(nBefore), c.text);
    }
    g_objHero.ClearPhantlings();
    g_objHero.ClearItems();
    RoleDataExQuery()->Clear();
}

} // namespace

namespace {

// A hero whose Phantling list is full captures nothing: the capture is
// refused with its card before any other test, and the bar's capture button
// is off while the hero may still command.
TEST_F(BattleCommands, AFullPhantlingListRefusesTheCaptureWithItsCard) {
    constexpr OBJID kWild = 4000556;
    AddFighter(kWild, FIGHTER_WILD, 2, 2, 0);
    IFighterInfo* pWild = Fighter(FIGHTER_WILD, kWild);
    ASSERT_NE(pWild, nullptr);
    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_NE(pCards, nullptr);
    CBattleUI& ui = CBattleUI::Instance();
    const bool bRoomy = ui.CanCapture(pWild, true);
    const int nBefore = pCards->GetCardAmount();
    for (OBJID id = 1; g_objHero.GetPhantlingAmount() < g_objHero.GetPhantlingCapacity(); ++id) {
        auto p = std::make_unique<CPhantling>();
        p->m_id = 7000000 + id;
        g_objHero.AddPhantling(std::move(p));
    }
    EXPECT_FALSE(ui.CanCapture(pWild, false));
    EXPECT_EQ(pCards->GetCardAmount(), nBefore);
    EXPECT_FALSE(ui.CanCapture(pWild, true));
    ASSERT_EQ(pCards->GetCardAmount(), nBefore + 1);
    EXPECT_EQ(pCards->GetCardType(nBefore), 40004);
    // One Phantling fewer and the capture is judged by the fighter again.
    g_objHero.DelPhantling(7000001, true);
    EXPECT_EQ(ui.CanCapture(pWild, false), bRoomy);
}

TEST_F(BattleCommands, TheSkillListGreysUsedUpSkillsAndRefusesWhatTheBattleWould) {
    GameDataSetQuery()->SetStr(201640, "a plain weapon in hand");
    GameDataSetQuery()->SetStr(201644, "no Phantling beside the hero");
    g_objHero.SetProfession(11);
    GiveListedSkill(300001, 2, 1); // once a battle
    GiveListedSkill(500001, 1, 0); // fought with a plain weapon
    GiveListedSkill(600001, 1, 0); // cast with the Phantling beside the hero
    // The battle's table of such skills, its target kind at byte 4: no
    // shipped magic needs the Phantling beside the hero, so its line is the
    // tests' own, through the role data file's reader.
    ASSERT_EQ(testsupport::LoadTestRoleData("battleplay.txt"), 6);
    CBattleUI& ui = CBattleUI::Instance();
    CDlgSkillList& list = Gi().m_CDlgSkillList;
    StartRound(30);
    ui.OpenSkillList(kBattleHero);
    ASSERT_TRUE(list.IsWindowVisible());
    ASSERT_EQ(list.GetSlotCode(0), 30000102);
    ASSERT_EQ(list.GetSlotCode(1), 50000101);
    EXPECT_TRUE(list.Slot(0).IsWindowEnabled());

    // No weapon in hand: refused with its line, the list stays for another
    // choice.
    ClickOn(list, kSkillListSlotIds[1]);
    EXPECT_TRUE(list.IsWindowVisible());
    EXPECT_TRUE(LineShown("a plain weapon in hand"));
    // The Phantling stands in another column than the hero: no default
    // target for the linked skill.
    ClickOn(list, kSkillListSlotIds[2]);
    EXPECT_TRUE(list.IsWindowVisible());
    EXPECT_TRUE(LineShown("no Phantling beside the hero"));
    EXPECT_TRUE(Sent1041().empty());
    EXPECT_TRUE(Gi().m_CDlgBattleCmdHero.GetQuickMagic().empty());

    // The other skill, aimed at nobody, goes out at once and joins the hero
    // bar's quick list.
    ClickOn(list, kSkillListSlotIds[0]);
    EXPECT_FALSE(list.IsWindowVisible());
    const std::vector<peer::Record> sent = Sent1041();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get<std::uint32_t>(12), kBattleHero);
    EXPECT_EQ(Gi().m_CDlgBattleCmdHero.GetQuickMagic(), std::vector<int>{30000102});

    // Used up for this battle: the list offers it greyed; with a weapon in
    // hand the other one passes.
    g_objHero.SetEquipment(4, std::make_unique<CItem>(7002, 500003));
    g_objHero.SetActiveWeaponPos(4);
    ui.OpenSkillList(kBattleHero);
    EXPECT_FALSE(list.Slot(0).IsWindowEnabled());
    EXPECT_TRUE(list.Slot(1).IsWindowEnabled());
    g_objChatMsgList.Clear();
    EXPECT_EQ(ui.CheckSkillKind5(), 1);
    EXPECT_FALSE(LineShown("a plain weapon in hand"));
}

TEST_F(BattleCommands, AShootersQuickMagicNeedsABaseTypeZeroWeaponInPositionFour) {
    GameDataSetQuery()->SetStr(201640, "a plain weapon in hand");
    g_objHero.SetProfession(11);
    GiveListedSkill(500001, 1, 0);
    struct Case {
        const char* what;
        std::uint32_t idWeapon; // 0: none in hand
        bool bPasses;
    };
    const Case cases[] = {
        {"nothing in hand", 0, false},
        {"position 4, base type 10000", 510003, false},
        {"position 5", 400003, false},
        {"position 4, base type 0", 500003, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartRound(30);
        g_objHero.SetEquipment(4, c.idWeapon != 0 ? std::make_unique<CItem>(7002, c.idWeapon)
                                                  : nullptr);
        g_objHero.SetActiveWeaponPos(4);
        CDlgBattleCmdHero& bar = Gi().m_CDlgBattleCmdHero;
        bar.AddQuickMagic(50000101);
        ASSERT_TRUE(bar.IsWindowVisible());
        g_objChatMsgList.Clear();
        ClickOn(bar, HEROBAR_IDC_QUICK1);
        EXPECT_EQ(LineShown("a plain weapon in hand"), !c.bPasses);
        const std::vector<peer::Record> sent = Sent1041();
        ASSERT_EQ(sent.size(), c.bPasses ? 1u : 0u);
        if (c.bPasses) {
            EXPECT_EQ(sent[0].Get<std::uint32_t>(4), 99u); // magic
            EXPECT_EQ(sent[0].Get<std::uint32_t>(32), 500001u);
        }
    }
}

// The status panel hangs from the fighter's place on a real battle field.
struct BattleFieldFirst {
    BattleFieldFirst() {
        SetBattleMapFactory(&CreateNewTessary);
        if (CBattle* pOld = PeekDefaultBattle())
            pOld->Release();
    }
    ~BattleFieldFirst() {
        if (CBattle* p = PeekDefaultBattle())
            p->Release();
        SetBattleMapFactory(nullptr);
    }
};
class BattleStatusPanel : private BattleFieldFirst, public BattleCommands {};

TEST_F(BattleStatusPanel, ShowsThePointedFightersStatusesUntilThePointerLeaves) {
    ASSERT_NE(QueryDefaultBattle()->GetBattleMap(), nullptr);
    plat::ScopedRecording recording{true};
    CBattleUI& ui = CBattleUI::Instance();
    const auto SetTexts = [] {
        GameDataSetQuery()->SetStr(201690, "Bad");
        GameDataSetQuery()->SetStr(201691, "Good");
        GameDataSetQuery()->SetStr(201692, "%d left");
        GameDataSetQuery()->SetStr(201693, "%s level %d");
    };
    SetTexts();
    // The shipped statuses: the demo's poison at level 2, a bad one lasting
    // 2 rounds, and swiftness, a good one without an end.
    ASSERT_GT(LoadRoleDataFile(testsupport::ShippedRoleData("statuses.txt").string()), 0);
    const std::uint32_t statuses[] = {130102, 120201};
    for (std::uint32_t id : statuses)
        GameDataSetQuery()->SetAni("ani/SkillStatus.Ani", std::to_string(id / 100), {{25, 25}});
    for (const char* psz :
         {"SkillStatus_PitchOnRim_Red", "SkillStatus_Benign", "SkillStatus_Badness"})
        GameDataSetQuery()->SetAni("ani/control.ani", psz, {{25, 25}});
    StartRound(30);
    IFighterInfo* pPhantling = Fighter(FIGHTER_PHANTLING, kPhantling);
    ASSERT_NE(pPhantling, nullptr);
    for (std::uint32_t id : statuses)
        pPhantling->GetFighter()->AddStatus(id, 255, 0); // got in round 2
    QueryDefaultBattle()->SetRound(3);
    for (int nType : {FIGHTER_PLAYER, FIGHTER_MONSTER})
        plat::roleview::SetHitBox(Fighter(nType, nType == FIGHTER_PLAYER ? kBattleHero : kMonster)
                                      ->GetFighter()
                                      ->GetView(),
                                  0, 0, -1, -1);
    plat::roleview::SetHitBox(pPhantling->GetFighter()->GetView(), 300, 300, 340, 380);
    const auto PointAt = [this, &ui](POINT pt) {
        m_pDlg->WindowProc(
            WM_MOUSEMOVE, 0,
            MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y)));
        QueryDefaultBattle()->Process();
        ui.HandleMouse(BATTLEMOUSE_MOVE, pt);
    };
    const auto Draw = [&ui] {
        plat::gfx::Reset();
        ui.ShowSkillStatus();
        return plat::gfx::Strings();
    };
    const auto StringAt = [](const std::string& text) {
        for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::String))
            if (c.text == text)
                return POINT{c.x1, c.y1};
        return POINT{-1, -1};
    };

    PointAt(POINT{320, 340});
    std::vector<std::string> shown = Draw();
    ASSERT_EQ(shown, (std::vector<std::string>{"Bad", "1 left", "Good"}));
    // The bad statuses come first; the good ones stand one column right.
    const POINT bad = StringAt("Bad");
    const POINT good = StringAt("Good");
    EXPECT_EQ(good.x, bad.x + 110);
    EXPECT_EQ(good.y, bad.y);
    std::vector<POINT> icons;
    for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
        icons.push_back(POINT{c.x1, c.y1});
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].x, bad.x);
    EXPECT_EQ(icons[0].y, bad.y + 34);
    EXPECT_EQ(icons[1].x, good.x);
    // The panel lies over the fighters' name lines on an opaque ground of its
    // own, laid before its texts and icons and under all of them.
    {
        const std::vector<plat::gfx::DrawCall> drawn = plat::gfx::Journal();
        const auto heading = std::find_if(drawn.begin(), drawn.end(), [](const auto& c) {
            return c.kind == plat::gfx::DrawKind::String && c.text == "Bad";
        });
        const auto ground = std::find_if(drawn.begin(), heading, [&](const auto& c) {
            return c.kind == plat::gfx::DrawKind::Block && (c.colour >> 24) >= 0xF0u &&
                   c.x1 <= bad.x && c.y1 <= bad.y && c.x2 >= good.x + 110 &&
                   c.y2 >= icons[0].y + 25;
        });
        EXPECT_NE(ground, heading);
    }

    // Over the bad icon: its rim and its tip, placed left of the icon.
    PointAt(POINT{icons[0].x + 5, icons[0].y + 5});
    shown = Draw();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Poison level 2"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Loses life at the end of each round."),
              shown.end());
    bool bRim = false;
    bool bBadTip = false;
    for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Picture)) {
        bRim |= c.text.find("SkillStatus_PitchOnRim_Red") != std::string::npos &&
                c.x1 == icons[0].x + 1 && c.y1 == icons[0].y + 1;
        bBadTip |= c.text.find("SkillStatus_Badness") != std::string::npos && c.x1 < icons[0].x;
    }
    EXPECT_TRUE(bRim);
    EXPECT_TRUE(bBadTip);

    // Resting on the panel keeps it; two seconds after the pointer left both
    // the fighter and the panel it goes.
    for (int i = 0; i < 2; ++i) {
        m_clock.Advance(1500);
        EXPECT_FALSE(Draw().empty());
    }
    PointAt(POINT{5, 590});
    m_clock.Advance(2000);
    EXPECT_FALSE(Draw().empty());
    m_clock.Advance(1);
    EXPECT_TRUE(Draw().empty());

    // Without the data set's pictures each icon is the tile of its status's
    // name, and the tip keeps an opaque box under its lines.
    GameDataSetQuery()->Clear();
    SetTexts();
    PointAt(POINT{320, 340});
    ASSERT_FALSE(Draw().empty());
    std::vector<std::string> tiles;
    for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
        if (c.x1 == icons[0].x || c.x1 == icons[1].x)
            tiles.push_back(c.face);
    EXPECT_EQ(tiles, (std::vector<std::string>{"Poison", "Swiftness"}));
    PointAt(POINT{icons[0].x + 5, icons[0].y + 5});
    shown = Draw();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Loses life at the end of each round."),
              shown.end());
    bool bTipBox = false;
    for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Block))
        bTipBox |= c.x1 < icons[0].x && c.y1 == icons[0].y && (c.colour >> 24) == 0xFFu;
    EXPECT_TRUE(bTipBox);
    PointAt(POINT{5, 590});
    m_clock.Advance(2001);
    EXPECT_TRUE(Draw().empty());

    // A common monster shows no panel.
    plat::roleview::SetHitBox(pPhantling->GetFighter()->GetView(), 0, 0, -1, -1);
    plat::roleview::SetHitBox(Fighter(FIGHTER_MONSTER, kMonster)->GetFighter()->GetView(), 300, 300,
                              340, 380);
    Fighter(FIGHTER_MONSTER, kMonster)->GetFighter()->AddStatus(30100105, 255, 0);
    PointAt(POINT{320, 340});
    EXPECT_TRUE(Draw().empty());
    plat::gfx::Reset();
}

// Every battle frame hands the cursor to the battle, so a fighter picked up
// in the field follows it.
TEST_F(BattleCommands, EachBattleFrameHandsTheCursorToTheBattle) {
    const POINT pt{321, 234};
    YvGuiMgrQuery()->DispatchMessage(
        WM_MOUSEMOVE, 0,
        MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y)));
    m_pDlg->RunGameFrame();
    POINT anchor{}, mouse{};
    QueryDefaultBattle()->GetDragPoints(&anchor, &mouse);
    EXPECT_EQ(mouse.x, pt.x);
    EXPECT_EQ(mouse.y, pt.y);
}

// The battle's begin: the screen turns over ("allTransposition") unless the
// hero only watches, the region guard's buttons leave the field, and a
// watcher gets the leave-team button.
TEST_F(BattleCommands, TheBeginTurnsTheScreenAndClearsTheGuardButtons) {
    const unsigned guard[] = {MAINBTN_PROTECT_1, MAINBTN_PROTECT_2, MAINBTN_WARNING,
                              MAINBTN_RECALL_1,  MAINBTN_RECALL_2,  MAINBTN_PORTRAIT_1,
                              MAINBTN_PORTRAIT_2};
    struct Case {
        int nWatch;
        bool bTurns;
        bool bLeaveTeam;
    };
    for (const Case& c : {Case{0, true, false}, Case{2, false, true}}) {
        SCOPED_TRACE(c.nWatch);
        m_pDlg->m_effectSet.RemoveEffect("allTransposition");
        for (unsigned id : guard)
            m_pDlg->m_dlgMainButtons.ShowButton(id, true);
        m_pDlg->m_dlgMainButtons.ShowButton(MAINBTN_LEAVE_TEAM, false);
        QueryDefaultBattle()->SetWatchMode(c.nWatch);
        // The hero was walking toward the held cursor when the battle came.
        m_pDlg->m_bWalkHoldReady = true;
        m_pDlg->m_bLeftHeld = true;
        m_pDlg->DispatchCommand(1103, 0); // the fighters are all there
        testshell::PumpAll();
        EXPECT_FALSE(m_pDlg->IsWalkHoldReady());
        EXPECT_FALSE(m_pDlg->IsLeftHeld());
        EXPECT_EQ(m_pDlg->m_effectSet.HasEffect("allTransposition"), c.bTurns);
        for (unsigned id : guard)
            EXPECT_FALSE(m_pDlg->m_dlgMainButtons.IsButtonShown(id)) << id;
        EXPECT_EQ(m_pDlg->m_dlgMainButtons.IsButtonShown(MAINBTN_LEAVE_TEAM), c.bLeaveTeam);
    }
    QueryDefaultBattle()->SetWatchMode(0);
}

} // namespace
