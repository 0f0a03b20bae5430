// The battle's command input in the running main dialog: a battle of the
// hero, its Phantling and a monster; the player's clicks on the bars and on
// the battle field, on the manual clock, and the battle commands (1041) the
// test peer receives.
#include "HoveredTip.h"
#include "InBattleDlgFixture.h"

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

constexpr OBJID kBattleHero = 1000444;
constexpr OBJID kPhantling = 3000444;
constexpr OBJID kMonster = 4000444;

class BattleCommands : public testshell::InBattleDlg {
protected:
    BattleCommands() : InBattleDlg(kBattleHero, kPhantling, kMonster, 600000) {
        auto pPhantling = std::make_unique<CPhantling>();
        pPhantling->m_id = kPhantling;
        g_objHero.AddPhantling(std::move(pPhantling));
        CBattleUI::Instance().OnBattleBegin();
    }
    ~BattleCommands() override {
        SetMousePick(0, 0, -1);
        g_objHero.GetMagicSet().Clear();
        g_objHero.SetEquipment(4, nullptr);
        g_objHero.SetActiveWeaponPos(0);
        g_objHero.SetProfession(0);
        RoleDataQuery()->Clear();
        RoleDataExQuery()->Clear();
        GameDataSetQuery()->Clear();
    }

    // A skill of the hero that the skill list offers (allowed for the
    // profession group 1), aimed at nobody, used at most nLimit times a
    // battle (0: no limit).
    static void GiveListedSkill(int idSkill, int nLevel, int nLimit) {
        const auto id = static_cast<std::uint32_t>(idSkill);
        const auto level = static_cast<std::uint32_t>(nLevel);
        CRoleRecord skill;
        skill.PutU32(MAGICTYPE_ID, id);
        skill.PutU32(MAGICTYPE_LEVEL, level);
        skill.PutU32(MAGICTYPE_TYPE, 1002);
        skill.PutU32(MAGICTYPE_USE_LIMIT, static_cast<std::uint32_t>(nLimit));
        RoleDataQuery()->SetRecord(ROLETABLE_MAGIC_TYPE, RoleKey(id, level), skill);
        CRoleRecord allow;
        allow.PutU32(PROFESSIONSKILL_ALLOWED, 1);
        RoleDataExQuery()->SetRecord(ROLETABLE_PROFESSION_SKILL, RoleKey(id, 1), allow);
        ASSERT_NE(g_objHero.GetMagicSet().AddMagic(idSkill, nLevel, 0), nullptr);
    }
    static bool LineShown(const std::string& text) { return testshell::ChatShows(text); }

    static IFighterInfo* Fighter(int nType, OBJID id) {
        return QueryDefaultBattle()->GetFighterInfo(nType, id);
    }
    // The pointer moved over the battle field, through the main dialog's own
    // mouse dispatch, and the battle's frame step that looks for the fighter
    // under it; the point as the mouse messages carry it.
    LPARAM PointAtField(POINT pt) {
        const LPARAM at =
            MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y));
        m_pDlg->WindowProc(WM_MOUSEMOVE, 0, at);
        QueryDefaultBattle()->Process();
        return at;
    }
    // A press and release there.
    void ClickField(POINT pt) {
        const LPARAM at = PointAtField(pt);
        m_pDlg->WindowProc(WM_LBUTTONDOWN, 0, at);
        m_pDlg->WindowProc(WM_LBUTTONUP, 0, at);
    }
    // Only moves: the next move shows what a press there would do.
    void MoveOverField(POINT pt) { m_pDlg->WindowProc(WM_MOUSEMOVE, 0, PointAtField(pt)); }
    // The round's command input of nSeconds, past the begin's block.
    void StartRound(int nSeconds) {
        m_clock.Advance(BATTLE_COMMAND_BLOCK_MS);
        m_pDlg->DispatchCommand(1098, nSeconds);
    }
};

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

TEST_F(BattleCommands, TheResultStaysTwoSecondsAndTheEndFollowsInTheNextFrame) {
    CBattleUI& ui = CBattleUI::Instance();
    CHero::SBattleResult& result = g_objHero.GetBattleResult();
    result.ucKind = 3;
    result.ucResult = 1;
    m_pDlg->DispatchCommand(1364, 0);
    m_pDlg->DispatchCommand(1101, 0);
    ui.ProcessResult();
    EXPECT_TRUE(Gi().m_CDlgBattleResult.IsWindowVisible());
    m_clock.Advance(BATTLE_RESULT_MS - 1);
    ui.ProcessResult();
    EXPECT_TRUE(Gi().m_CDlgBattleResult.IsWindowVisible());
    EXPECT_TRUE(QueryDefaultBattle()->IsActive());
    m_clock.Advance(1);
    ui.ProcessResult();
    EXPECT_FALSE(Gi().m_CDlgBattleResult.IsWindowVisible());
    EXPECT_TRUE(QueryDefaultBattle()->IsActive());
    ui.ProcessResult();
    EXPECT_FALSE(QueryDefaultBattle()->IsActive());
    EXPECT_TRUE(m_pDlg->m_effectSet.HasEffect("pk_win"));
}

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
    int rows[2] = {-1, -1};
    ASSERT_TRUE(m_pDlg->m_effectSet.FindEffect("danger_red", rows));
    m_pDlg->m_effectSet.RemoveEffect("danger_red");
    g_objHero.Jump(5, 5, 133, 1);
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
    const std::uint32_t dwBaseLife = pPhantling->GetMaxLife();
    // A battle that did not end (another test's) may have left its gains.
    const int nHeroLife = g_objHero.GetBattleLifeBonus();
    const int nHeroMana = g_objHero.GetBattleManaBonus();
    using Value = COrlentDlg::SFighterValue;
    for (const Value& v : {Value{static_cast<std::int32_t>(kPhantling), 2, 1, 50},
                           Value{static_cast<std::int32_t>(kPhantling), 2, 8, 7},
                           Value{static_cast<std::int32_t>(kPhantling), 2, 10, 5},
                           Value{static_cast<std::int32_t>(kBattleHero), 1, 1, 100},
                           Value{static_cast<std::int32_t>(kBattleHero), 1, 3, 20}})
        m_pDlg->ApplyFighterValue(&v);
    ASSERT_EQ(pPhantling->GetMaxLife(), dwBaseLife + 50);
    ASSERT_EQ(pPhantling->m_nBattleAgilityBonus, 5);
    ASSERT_EQ(g_objHero.GetBattleLifeBonus(), nHeroLife + 100);
    ASSERT_EQ(g_objHero.GetBattleManaBonus(), nHeroMana + 20);

    m_pDlg->DispatchCommand(1101, 0);
    CBattleUI::Instance().ProcessResult();
    ASSERT_FALSE(QueryDefaultBattle()->IsActive());
    EXPECT_EQ(pPhantling->m_nBattleLifeBonus, 0);
    EXPECT_EQ(pPhantling->m_nBattleAttackBonus, 0);
    EXPECT_EQ(pPhantling->m_nBattleAgilityBonus, 0);
    EXPECT_EQ(pPhantling->m_nBattleManaBonus, 0);
    EXPECT_EQ(g_objHero.GetBattleLifeBonus(), 0);
    EXPECT_EQ(g_objHero.GetBattleManaBonus(), 0);
}

TEST_F(BattleCommands, TheBattleTakesTheWorldModeAndTheEndGivesTheWorldBack) {
    CBattleUI& ui = CBattleUI::Instance();
    IGamemap* pMap = QueryDefaultGamemap();
    ASSERT_NE(pMap, nullptr);
    const auto ViewOrigin = [pMap] {
        POINT pt{};
        pMap->ScreenToWorld(0, 0, &pt.x, &pt.y);
        return pt;
    };
    EXPECT_FALSE(RoleDataQuery()->IsWorldMode()) << "the fixture's battle began";

    // A battle's begin gives the tool windows back whatever disabled them.
    for (unsigned id : kToolbarToolWindows)
        Gi().GetCtrl(id)->EnableWindow(false);
    ui.OnBattleBegin();
    for (unsigned id : kToolbarToolWindows)
        EXPECT_TRUE(Gi().GetCtrl(id)->IsWindowEnabled()) << id;

    // The battle's hint cards and the world view moved away from the hero.
    CCardManager* pCards = g_objHero.GetCardManager();
    ASSERT_NE(pCards, nullptr);
    pCards->Clear();
    ASSERT_NE(pCards->AddCard(20011), nullptr);
    m_pDlg->m_dlgMainButtons.ShowButton(MAINBTN_SMALL_CARD, false);
    for (unsigned id : kToolbarToolWindows)
        Gi().GetCtrl(id)->EnableWindow(false);
    const POINT away{40000, 30000};
    pMap->SetViewOrigin(&away);
    POINT hero{};
    g_objHero.GetWorldPos(&hero);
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
    m_clock.Advance(BATTLE_CAMERA_RESTORE_MS - 1);
    ui.ProcessInput();
    EXPECT_EQ(ViewOrigin().x, away.x);
    EXPECT_TRUE(ui.IsCameraRestorePending());
    m_clock.Advance(1);
    ui.ProcessInput();
    EXPECT_EQ(ViewOrigin().x, restored.x);
    EXPECT_EQ(ViewOrigin().y, restored.y);
    EXPECT_FALSE(ui.IsCameraRestorePending());
    pMap->SetViewOrigin(&away);
    m_clock.Advance(BATTLE_CAMERA_RESTORE_MS);
    ui.ProcessInput();
    EXPECT_EQ(ViewOrigin().x, away.x);

    // Without cards the tray stays as it is.
    pCards->Clear();
    m_pDlg->m_dlgMainButtons.ShowButton(MAINBTN_SMALL_CARD, false);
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
    cage.SetPending(7001, 1, 0);
    ASSERT_TRUE(cage.CommitPending());
    ASSERT_EQ(cage.GetRecords().size(), 1u);
    m_pDlg->m_dlgMainButtons.HideGroupButton();
    QueryDefaultBattle()->SetHwnd(nullptr);
    m_pDlg->DispatchCommand(UICMD_BATTLE_BEGIN, 0);
    EXPECT_TRUE(cage.GetRecords().empty());
    EXPECT_TRUE(m_pDlg->m_dlgMainButtons.IsGroupMemberShown(0));
    EXPECT_EQ(QueryDefaultBattle()->GetHwnd(), m_pDlg->FrameWnd());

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
        SCOPED_TRACE(static_cast<int>(c.ucKind) * 10 + c.ucResult);
        QueryDefaultBattle()->SetActive(true);
        CHero::SBattleResult& result = g_objHero.GetBattleResult();
        result.ucKind = c.ucKind;
        result.ucResult = c.ucResult;
        m_pDlg->DispatchCommand(1101, 0);
        CBattleUI::Instance().ProcessResult();
        for (const char* pszName : names) {
            const bool bExpected = c.pszEffect != nullptr && std::string(c.pszEffect) == pszName;
            EXPECT_EQ(m_pDlg->m_effectSet.HasEffect(pszName), bExpected) << pszName;
            m_pDlg->m_effectSet.RemoveEffect(pszName);
        }
        CBattleUI::Instance().OnBattleBegin();
    }
}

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
    for (CYvDialog* pDlg : YvGuiMgrQuery()->GetDialogs())
        if (pDlg != nullptr && pDlg->IsWindowVisible() && pDlg->GetDialogID() != 130) {
            RECT rc{};
            pDlg->GetWindowRect(rc);
            aside.emplace_back(pDlg, rc);
        }
    for (auto& [pDlg, rc] : aside)
        pDlg->MoveWindow(-10000, -10000, rc.right - rc.left, rc.bottom - rc.top);
    const POINT first{QueryDefaultBattle()->GetNullPos().x, 200};
    struct Case {
        const char* what;
        std::vector<RECT> windows;
        POINT expected;
    };
    const auto Around = [](POINT pt, int nReach) {
        return RECT{pt.x - nReach, pt.y - nReach, pt.x + nReach + 1, pt.y + nReach + 1};
    };
    const POINT second{first.x + 300, first.y - 125};
    const POINT third{first.x - 300, first.y + 200};
    const POINT fourth{first.x + 300, first.y + 200};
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
        std::vector<std::unique_ptr<CYvDialog>> windows;
        for (const RECT& rc : c.windows) {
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
    for (auto& [pDlg, rc] : aside)
        pDlg->MoveWindow(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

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
    const plat::ScopedRecording recording{true};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_objHero.SetLevel(10);
        g_objHero.SetExp(1300);
        g_objHero.SetProfession(static_cast<std::uint32_t>(c.nProfession));
        pPet->m_nLevel = 5;
        pPet->m_i64Exp = 450;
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
        m_pDlg->DispatchCommand(1364, 0);
        ui.ProcessResult();
        ASSERT_TRUE(dlg.IsWindowVisible());

        // The shown sections stack, each from the bottom-left corner of the
        // one before; a section not shown takes no room.
        EXPECT_EQ(dlg.IsSectionShown(CDlgBattleResult::SECTION_PET), c.bDeployed);
        EXPECT_EQ(dlg.IsSectionShown(CDlgBattleResult::SECTION_SOULS), c.nProfession == 31);
        RECT prev{};
        bool bFirst = true;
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
        EXPECT_EQ(dlg.GetUpgradedCount(), c.bPetUp ? 1 : 0);

        // The bars fill in one second with the star at the fill's end.
        for (int i = 0; i < 3; ++i) {
            if (i > 0)
                m_clock.Advance(500);
            plat::gfx::Reset();
            dlg.Show();
            EXPECT_EQ(Bar(BATTLERESULT_IDC_HERO_BAR)->GetPos(), c.nHeroFill[i]) << i;
            if (c.bDeployed) {
                EXPECT_EQ(Bar(BATTLERESULT_IDC_PET_BAR)->GetPos(), c.nPetFill[i]) << i;
            }
            int nStars = 0;
            for (const auto& call : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
                nStars += call.text.find("Expbar_star") != std::string::npos;
            EXPECT_EQ(nStars, i < 2 ? (c.bDeployed ? 2 : 1) : 0) << i;
        }
        // The hero's gain in digits, the last four small: written as digits
        // where the pictures are missing, in order.
        std::string digits;
        RECT rcExp{};
        dlg.GetCtrl(BATTLERESULT_IDC_HERO_EXP)->GetWindowRect(rcExp);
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

        m_clock.Advance(BATTLE_RESULT_MS);
        ui.ProcessResult();
        EXPECT_FALSE(dlg.IsWindowVisible());
        g_objHero.ClearBattleResult();
    }
    pPet->m_nState = 0;
}

TEST_F(BattleCommands, TheResultListsWonItemsThenPhantlingsByKey) {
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
    g_objHero.GetCaptureCage().AddEntry(5001, 7001, 2);
    CHero::SBattleResult& result = g_objHero.GetBattleResult();
    result.vecItem = {801, 802, 803, 999};
    result.vecId = {5001, 4242};
    CDlgBattleResult& dlg = Gi().m_CDlgBattleResult;
    dlg.Refresh();
    EXPECT_EQ(dlg.GetWonItems(), (std::map<std::uint32_t, int>{{410010, 2}, {1000000, 1}}));
    EXPECT_EQ(dlg.GetWonPhantlings(), (std::map<std::uint32_t, int>{{70012, 1}}));
    ASSERT_FALSE(dlg.GetItemLines().empty());
    EXPECT_EQ(dlg.GetItemLines()[0].rfind("Bronze Blade x2; Life Potion x1", 0), 0u)
        << dlg.GetItemLines()[0];
    EXPECT_NE(dlg.GetItemLines().back().find("(wild) x1"), std::string::npos);
    g_objHero.GetCaptureCage().RemoveEntry(5001, false);
    g_objHero.ClearItems();
    g_objHero.ClearBattleResult();
    RoleDataExQuery()->Clear();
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
