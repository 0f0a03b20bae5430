// The battle's life from the server: the battle record (1040) and the echo
// of a battle command (1041).
#include "battle/Battle.h"
#include "battle/FighterKinds.h"
#include "dataset/GameDataSet.h"
#include "feature/BattleGrave.h"
#include "feature/CaptureCage.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "network/msg/MsgAction.h"
#include "network/msg/MsgBattle.h"
#include "role/Hero.h"
#include "role/JumpMessage.h"
#include "role/PlayerWorld.h"
#include "ui/battle/BattleUI.h"
#include "ui/battle/DlgBattleCmdHero.h"
#include "world/AutoRun.h"
#include "world/GamePlayerSet.h"

#include <cstdio>

namespace {

constexpr int ACTION_ENTER_BATTLE = 235;
constexpr int TEXT_AUTORUN_STOPPED_BY_BATTLE = 150047;
constexpr int CARD_DEFAULT_REFUSED = 30005;

// A battle is set up without its battle-map document: logged, and the
// set-up goes on.
void CheckDoc(const SMsgBattle& rec) {
    if (rec.idTessaryDoc == 0)
        LogMsg(BRISEL_LOG_STAR "ASSERT(m_pInfo->idTessaryDoc) in %d line of %s" BRISEL_LOG_STAR,
               __LINE__, "3DRole/Network/MsgBattle");
}

// The round a record gives is kept only when the battle can count it;
// otherwise the battle keeps the round it has.
void SetRoundFrom(CBattle& battle, const SMsgBattle& rec) {
    // The sub-type goes into the label of the range check, so a refused round can be traced to the
    // kind of record that brought it.
    char szWhat[32];
    std::snprintf(szWhat, sizeof szWhat, "round of sub-type %u",
                  static_cast<unsigned>(rec.ucSubType));
    if (handlershared::ValueInRange("CMsgBattle", szWhat, rec.dwRound, 0, CBattle::ROUND_MAX))
        battle.SetRound(static_cast<int>(rec.dwRound));
}

// An id of 0 names nobody. Without that test such a record would match a hero whose own id is
// still 0.
bool IsHero(const SMsgBattle& rec) {
    return rec.idRole != 0 && rec.idRole == g_objHero.GetID();
}

// Does nothing, and posts no event, unless the auto-run is going. bTell adds the chat line; if its
// text is missing the run is stopped all the same. EnterBattle passes event 6, WatchBattle event
// 5.
void StopAutoRun(bool bTell, int nEvent) {
    CAutoRun* pRun = g_objHero.GetAutoRun();
    if (!pRun || !pRun->IsRunning())
        return;
    if (bTell)
        if (const char* pszText = GameDataSetQuery()->GetStr(TEXT_AUTORUN_STOPPED_BY_BATTLE))
            g_objChatMsgList.AddMsg(pszText, CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
    pRun->Stop();
    PostCmdToMainWnd(UICMD_AUTORUN_EVENT, nEvent);
}

void EnterBattle(const SMsgBattle& rec) {
    // Someone else's entry merely marks that player, if known here; the default battle and the
    // hero stay untouched.
    if (!IsHero(rec)) {
        if (CPlayer* p = g_objPlayerSet.GetPlayer(rec.idRole, FALSE)) {
            p->SetInBattle(true);
            p->AddEffect("battletop_appear");
            p->SetBattleMark(1);
        }
        return;
    }
    CheckDoc(rec);
    // A new battle: none of the hero's Phantlings has joined it yet.
    for (int i = 0; i < g_objHero.GetPhantlingAmount(); ++i)
        if (CPhantling* p = g_objHero.GetPhantlingByIndex(i); p && p->m_bJoinedBattle != 0)
            p->m_bJoinedBattle = 0;
    // Results of the last battle go first: BossResult leaves a role id in the battle UI, and 0
    // takes it back.
    CBattleUI::Instance().SetPendingBossRole(0);
    g_objHero.SetBossResult(0, 0);
    StopAutoRun(true, 6);

    IPlayerWorld& world = PlayerWorld();
    const int nTeam = world.GetTeamMemberAmount();
    // A hero who is alone or first in the team stops and drops the jumps of itself and the whole
    // team. With the team list 7, 3 this runs for hero 7 but not for hero 3. The test for 0
    // members comes first, so member 0 is not asked of an empty team.
    if (nTeam == 0 || world.GetTeamMemberId(0) == g_objHero.GetID()) {
        g_objHero.Stand();
        if (CJumpMessage* pJump = g_objHero.GetJumpMessage())
            pJump->Clear();
        for (int i = 0; i < nTeam; ++i)
            if (CPlayer* p = g_objPlayerSet.GetPlayer(world.GetTeamMemberId(i), FALSE))
                p->ClearJumpState();
    }
    // The server gets its answer before the battle is reset and its map loaded. If the message
    // can't be built, the set-up still goes on.
    CMsgAction action;
    if (action.Create(ACTION_ENTER_BATTLE))
        action.Send();
    // In a team the effect goes to the first member instead of the hero; if that player isn't
    // known here, nobody shows it.
    if (nTeam > 0) {
        if (CPlayer* pLeader = g_objPlayerSet.GetPlayer(world.GetTeamMemberId(0), FALSE))
            pLeader->AddEffect("EnterBattle");
    } else {
        g_objHero.AddEffect("EnterBattle");
    }
    // Watch mode 0 and a cleared end-report flag are what Finish looks at later: with both like
    // this it asks for no grave list.
    if (CBattle* pBattle = QueryDefaultBattle()) {
        pBattle->Reset();
        pBattle->LoadMap(static_cast<int>(rec.idTessaryDoc));
        pBattle->SetWatchMode(0);
        pBattle->SetEndReportFlag(false);
    }
    g_objHero.StartBattleEntry();
    g_objHero.AddEffect("battletop_appear");
    g_objHero.SetBattleMark(1);
}

// The last two digits of each value are cut off by the whole-number division, so 1203 sets
// formation 12.
void SetFormations(CBattle& battle, const SMsgBattle& rec) {
    battle.SetCampFormation(2, static_cast<int>(rec.dwFormation2 / 100));
    battle.SetCampFormation(1, static_cast<int>(rec.dwFormation1 / 100));
}

// Sub-type 5: watching another battle.
void WatchBattle(const SMsgBattle& rec) {
    CheckDoc(rec);
    // Quiet, unlike in EnterBattle: the run stops with its own event number and no line in the
    // chat.
    StopAutoRun(false, 5);
    CBattle* pBattle = QueryDefaultBattle();
    if (!pBattle)
        return;
    pBattle->Reset();
    pBattle->LoadMap(static_cast<int>(rec.idTessaryDoc));
    // The camp is taken as it comes, even 0, while Reconnect leaves the camp alone on 0.
    pBattle->SetHeroCamp(static_cast<int>(rec.dwValue));
    SetFormations(*pBattle, rec);
    SetRoundFrom(*pBattle, rec);
    // Both modes are non-zero, 2 for a hero in a team and 1 for one alone, which makes Finish ask
    // for the grave list.
    pBattle->SetWatchMode(PlayerWorld().GetTeamMemberAmount() > 0 ? 2 : 1);
}

// Sub-types 8, 12, 13: the hero comes back into its battle.
void Reconnect(const SMsgBattle& rec, int nWatchMode, bool bFormations) {
    // Another fighter coming back just loses its disconnected mark, the one BATTLE_FIGHTER_OFFLINE
    // sets with a 1. The battle is neither reset nor loaded again.
    if (!IsHero(rec)) {
        if (CBattle* pBattle = QueryDefaultBattle())
            pBattle->SetFighterDisconnected(rec.idRole, rec.ucFighterType, 0);
        return;
    }
    CheckDoc(rec);
    CBattle* pBattle = QueryDefaultBattle();
    if (!pBattle)
        return;
    // The set-up is shorter than in EnterBattle: no action is sent, and the auto-run and the
    // Phantlings' joined marks are left as they are. Reset has to stay ahead of the settings that
    // follow it.
    pBattle->Reset();
    pBattle->LoadMap(static_cast<int>(rec.idTessaryDoc));
    pBattle->SetWatchMode(nWatchMode);
    SetRoundFrom(*pBattle, rec);
    // With this flag set Finish asks for the grave list even in watch mode 0, so a hero back in
    // its fight gets the list too.
    pBattle->SetEndReportFlag(true);
    if (bFormations)
        SetFormations(*pBattle, rec);
    // 0 names no camp, so the battle keeps the one it has.
    if (rec.dwValue != 0)
        pBattle->SetHeroCamp(static_cast<int>(rec.dwValue));
    g_objHero.StartBattleEntry();
}

void Finish(const SMsgBattle& rec) {
    // The battle begins: the fallen of the last one and the catches made in
    // it are forgotten before the grave list is asked for.
    if (CBattleGrave* pGrave = g_objHero.GetBattleGrave())
        pGrave->Clear();
    g_objHero.GetCaptureCage().ClearRecords();
    if (CBattle* pBattle = QueryDefaultBattle()) {
        pBattle->FinishBattle(rec.dwValue != 0);
        pBattle->SetBattleType(static_cast<int>(rec.dwBattleType));
        // The request goes out for a watched battle or one come back to. A hero that entered
        // through EnterBattle has mode 0 and no flag, and sends nothing.
        if (pBattle->GetWatchMode() != 0 || pBattle->GetEndReportFlag()) {
            CMsgBattleGrave grave;
            if (grave.Create())
                grave.Send();
        }
    }
    // Posted even when there is no default battle, since the windows are told in either case.
    PostCmdToMainWnd(UICMD_BATTLE_BEGIN, 0);
}

void BossResult(const SMsgBattle& rec) {
    CPlayer* pRole = g_objPlayerSet.GetPlayer(rec.idBossRole, TRUE);
    if (!pRole)
        return;
    // A value of 2 becomes 1 and everything else becomes -1, so 0 and 1 count the same.
    pRole->SetBossResult(rec.idRole, rec.dwValue == 2 ? 1 : -1);
    // A role that is neither the hero nor a team member shows its result at once. For the others
    // the id is put by in the battle UI, where the next EnterBattle of the hero clears it.
    if (pRole->GetID() != g_objHero.GetID() && !PlayerWorld().IsTeamMember(pRole->GetID()))
        pRole->ShowBossResult();
    else
        CBattleUI::Instance().SetPendingBossRole(pRole->GetID());
}

} // namespace

void HandleBattle(const CMsgBattle& msg) {
    const SMsgBattle rec = msg.Get();
    switch (rec.ucSubType) {
    case BATTLE_ENTER:
        EnterBattle(rec);
        break;
    case BATTLE_ROUND_NOTICE:
        PostCmdToMainWnd(UICMD_BATTLE_ROUND_NOTICE, static_cast<int>(rec.dwValue));
        break;
    case BATTLE_ROUND_SHOWN:
        PostCmdToMainWnd(UICMD_BATTLE_ROUND_SHOWN, 0);
        break;
    case BATTLE_NEXT_ROUND:
        PostCmdToMainWnd(UICMD_BATTLE_NEXT_ROUND, 0);
        break;
    // The hero's own leaving is left to the main window, which gets a command; another player
    // simply loses the in-battle state here.
    case BATTLE_LEAVE:
        if (IsHero(rec))
            PostCmdToMainWnd(UICMD_BATTLE_LEAVE, 0);
        else if (CPlayer* p = g_objPlayerSet.GetPlayer(rec.idRole, FALSE))
            p->SetInBattle(false);
        break;
    case BATTLE_WATCH:
        WatchBattle(rec);
        break;
    case BATTLE_REMOVE_FIGHTER:
        if (CBattle* pBattle = QueryDefaultBattle())
            pBattle->DelFighter(rec.ucFighterType, rec.idRole);
        break;
    // The three reconnect cases differ in what they hand to Reconnect: watch mode 0 for the fight,
    // 1 for watching, 2 for the plain one, which also leaves the formations out.
    case BATTLE_RECONNECT_FIGHT:
        Reconnect(rec, 0, true);
        break;
    case BATTLE_FIGHTER_OFFLINE:
        if (CBattle* pBattle = QueryDefaultBattle())
            pBattle->SetFighterDisconnected(rec.idRole, rec.ucFighterType, 1);
        break;
    case BATTLE_FINISHED:
        Finish(rec);
        break;
    // Changes the round and nothing else; a number out of range leaves the old one standing.
    case BATTLE_ROUND_NUMBER:
        if (CBattle* pBattle = QueryDefaultBattle())
            SetRoundFrom(*pBattle, rec);
        break;
    case BATTLE_RECONNECT_WATCH:
        Reconnect(rec, 1, true);
        break;
    case BATTLE_RECONNECT_PLAIN:
        Reconnect(rec, 2, false);
        break;
    case BATTLE_PK_WIN:
        if (CPlayer* p = g_objPlayerSet.GetPlayer(rec.idRole, TRUE))
            p->AddEffect("pk_winS");
        break;
    case BATTLE_FIGHTER_LEAVES:
        if (CBattle* pBattle = QueryDefaultBattle())
            pBattle->FighterLeave(rec.idRole, rec.ucFighterType);
        break;
    case BATTLE_BOSS_RESULT:
        BossResult(rec);
        break;
    // The value travels in dwRound here, not in dwValue. Read as signed, 0xFFFFFFFF becomes -1 and
    // falls below the lower bound of 0, so it is not posted.
    case BATTLE_NOTICE:
        // The value names a skill for the hero bar's quick list.
        if (handlershared::ValueInRange("CMsgBattle", "notice value of sub-type 17",
                                        static_cast<std::int32_t>(rec.dwRound), 0,
                                        CDlgBattleCmdHero::QUICK_NOTICE_MAX))
            PostCmdToMainWnd(UICMD_BATTLE_NOTICE_VALUE, static_cast<int>(rec.dwRound));
        break;
    default:
        break;
    }
}

void HandleBattleCommand(const CMsgBattleCommand& msg) {
    const SMsgBattleCommand rec = msg.Get();
    // The echo of a default command never reaches a fighter. A second value of 0 adds the refusal
    // card, any other value passes without a sign.
    if (rec.dwCode == BATTLECMD_DEFAULT_PHANTLING || rec.dwCode == BATTLECMD_DEFAULT_HERO) {
        if (rec.dwValue2 == 0)
            if (CCardManager* pCards = g_objHero.GetCardManager())
                pCards->AddCard(CARD_DEFAULT_REFUSED);
        return;
    }
    CBattle* pBattle = QueryDefaultBattle();
    if (!pBattle)
        return;
    // Type and id together find the fighter whose command has arrived; if the battle doesn't have
    // it, the echo is dropped.
    if (IFighterInfo* pFighter =
            pBattle->GetFighterInfo(static_cast<int>(rec.dwActorType), rec.idActor))
        pFighter->SetCommandReady(1);
}
