#include "ui/battle/BattleUI.h"

#include "battle/Battle.h"
#include "network/msg/MsgBattle.h"
#include "role/Hero.h"
#include "role/MagicSet.h"
#include "role/Player.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "ui/base/MyYvDialog.h"
#include "ui/battle/DlgBattleCmdHero.h"
#include "ui/main/DlgSkillList.h"
#include "world/GamePlayerSet.h"

CBattleUI& CBattleUI::Instance() {
    static CBattleUI s_objBattleUI;
    return s_objBattleUI;
}

void CBattleUI::StartRound(int nSeconds) {
    if (CBattle* pBattle = QueryDefaultBattle())
        pBattle->BeginCommandInput();
    m_tRoundStart = timeGetTime();
    m_nRoundSeconds = nSeconds;
}

void CBattleUI::EndRound() {
    ++m_nRoundsEnded;
    m_nRoundSeconds = 0;
}

void CBattleUI::OnRoundShown() {}

void CBattleUI::OnBattleBegin() {
    m_bInBattle = true;
    m_bLeaving = false;
    m_nRoundsEnded = 0;
}

void CBattleUI::MarkLeave() {
    if (!m_bInBattle)
        return;
    m_bLeaving = true;
    m_tLeave = timeGetTime();
}

void CBattleUI::Process() {
    if (!m_bLeaving || timeGetTime() - m_tLeave < kLeaveDelayMs)
        return;
    m_bLeaving = false;
    m_bInBattle = false;
    if (CBattle* pBattle = PeekDefaultBattle())
        pBattle->End();
    if (m_fnShowGameWindows)
        m_fnShowGameWindows();
    if (m_idPendingBoss != 0) {
        if (CPlayer* pRole = g_objPlayerSet.GetPlayer(m_idPendingBoss, TRUE))
            pRole->ShowBossResult();
        m_idPendingBoss = 0;
    }
}

void CBattleUI::KeepNoticeValue(int nValue) {
    m_nNoticeValue = nValue;
    if (m_pHeroBar != nullptr)
        m_pHeroBar->SetNoticeValue(nValue);
}

void CBattleUI::ShowResult() {
    if (m_pResultWindow != nullptr)
        m_pResultWindow->ShowDialog(5);
}

void CBattleUI::PrepareNextCommand() {
    if (m_bBusy)
        return;
    ++m_nPrepared;
}

bool CBattleUI::SelectSkill(int idSkill) {
    constexpr int kCommandInput = 3;
    CBattle* pBattle = PeekDefaultBattle();
    if (idSkill == 0 || pBattle == nullptr || pBattle->GetState() != kCommandInput)
        return false;
    if (g_objHero.GetMagicSet().Find(idSkill) == nullptr)
        return false;
    m_idPendingSkill = idSkill;
    return true;
}

bool CBattleUI::UseSkillOnFighter(int nTargetType, OBJID idTarget) {
    CBattle* pBattle = PeekDefaultBattle();
    if (pBattle == nullptr || m_idPendingSkill == 0)
        return false;
    const CRoleRecord* pSkill = g_objHero.GetMagicSet().Find(m_idPendingSkill);
    if (pSkill == nullptr || pBattle->GetFighterInfo(FIGHTER_PLAYER, g_objHero.GetID()) == nullptr)
        return false;
    CMsgBattleCommand msg;
    if (msg.Create(BATTLECMD_MAGIC, pBattle->GetRound(), g_objHero.GetID(), FIGHTER_PLAYER,
                   idTarget, nTargetType, pSkill->U32(MAGICTYPE_ID), pSkill->U32(MAGICTYPE_LEVEL),
                   1))
        msg.Send();
    m_idPendingSkill = 0;
    PrepareNextCommand();
    return true;
}

bool CBattleUI::QuickCommand(int nLetter) {
    for (int c : BATTLE_QUICK_LETTERS) {
        if (c == nLetter) {
            m_nLastQuick = nLetter;
            return true;
        }
    }
    return false;
}

void CBattleUI::Reset() {
    m_nNoticeValue = 0;
    m_bBusy = false;
    m_nPrepared = 0;
    m_idPendingSkill = 0;
    m_nSkillWord = 0;
    m_nLastQuick = 0;
    m_bPickingTarget = false;
    m_idPendingBoss = 0;
    m_bInBattle = false;
    m_bLeaving = false;
    m_tLeave = 0;
    m_tRoundStart = 0;
    m_nRoundSeconds = 0;
    m_nRoundsEnded = 0;
}

void CBattleUI::OpenSkillList(OBJID idFighter) {
    if (m_pSkillList != nullptr)
        m_pSkillList->ShowFor(idFighter == g_objHero.GetID() ? 0 : static_cast<int>(idFighter));
}

void CBattleUI::CancelCommand() {
    if (m_pSkillList != nullptr)
        m_pSkillList->Reset();
}

void CBattleUI::SendLeaveTeam() {
    constexpr int kLeaveTeam = 10;
    CBattle* pBattle = PeekDefaultBattle();
    CMsgBattleCommand msg;
    if (msg.Create(kLeaveTeam, pBattle != nullptr ? pBattle->GetRound() : 0, g_objHero.GetID(),
                   FIGHTER_PLAYER, 0, 0, 0, 0, 0))
        msg.Send();
}
