// The command rows of the battle windows: the hero's command bar, the
// Phantling pick, the PK choice, the XP skill bar's mode, battle invitations,
// effects on fighters, and the battle grave with its souls. The rounds'
// rows stand with the battle in MainDlg.cpp.
#include "battle/Battle.h"
#include "battle/Fighter.h"
#include "dataset/GameDataSet.h"
#include "feature/BattleGrave.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/TrainingGround.h"
#include "foundation/BaseFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgAuction.h"
#include "role/Hero.h"
#include "role/HeroBattle.h"
#include "role/Player.h"
#include "shell/MainDlg.h"
#include "shell/ShellShared.h"
#include "shell/ShellTrace.h"
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/ItemTipBuilder.h"
#include "ui/battle/BattleUI.h"
#include "ui/main/DlgGameInterface.h"
#include "world/GamePlayerSet.h"

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>

using namespace shellshared;

namespace {
// The grave button stands in the bottom right corner of the game screen.
constexpr int GRAVE_RIGHT = 1024;
constexpr int GRAVE_BASE_Y = 654;

struct SGraveRow {
    std::uint32_t nCmd;
    int nType;
    int nFlag;
    bool bNoSoul;
};
constexpr SGraveRow kGraveRows[] = {
    {UICMD_GRAVE_SOUL_PHANTLING_DOWN, FIGHTER_PHANTLING, 0, false},
    {UICMD_GRAVE_SOUL_PHANTLING_KNOCKED, FIGHTER_PHANTLING, 1, false},
    {UICMD_GRAVE_SOUL_PLAYER_DOWN, FIGHTER_PLAYER, 0, false},
    {UICMD_GRAVE_SOUL_PLAYER_KNOCKED, FIGHTER_PLAYER, 1, false},
    {UICMD_GRAVE_SOUL_PLAYER_MARKED, FIGHTER_PLAYER, 1, true},
};

// The mouse mode of the PK target pick.
constexpr int MOUSE_MODE_PK_PICK = 26;
// A fallen player the grave lists stands in the player set as a player.
constexpr int GRAVE_PLAYER_ROLE_KIND = 11;
constexpr int GRAVE_PLAYER_VIEW_KIND = 1;

// The player role of a fallen player fighter, made when it is not in view,
// so the grave's window can show and pick it.
void EnsureGravePlayer(IFighterInfo& fighter) {
    const OBJID id = fighter.GetID();
    if (g_objPlayerSet.GetPlayer(id, TRUE) != nullptr || !g_objPlayerSet.HasRoomForRole())
        return;
    auto* pRole = new CPlayer;
    pRole->SetRoleKind(GRAVE_PLAYER_ROLE_KIND);
    const CFighter* pBody = fighter.GetFighter();
    const int nLook = pBody != nullptr ? pBody->GetLook() % 1000 : 0;
    if (!pRole->CreateAt(nLook, GRAVE_PLAYER_VIEW_KIND, id, nullptr))
        LogMsg("the grave's player %u has no view (look %d)", static_cast<unsigned>(id), nLook);
    const char* pszName = fighter.GetName();
    pRole->SetName(pszName != nullptr ? pszName : "");
    if (!g_objPlayerSet.AddPlayer(pRole))
        delete pRole;
}
// The question of a pending battle invitation.
constexpr int MSGBOX_BATTLE_INVITE = 1001;
constexpr int SOUND_BATTLE_INVITE = 50001;

constexpr int FIGHTER_TYPE_PLAYER = 1;
constexpr int FIGHTER_TYPE_PHANTLING = 2;

// The question's text by the invitation's kind; 0 for kinds it does not ask.
std::uint32_t BattleInviteText(int nKind) {
    switch (nKind) {
    case 3:
        return 150127;
    case 4:
        return 150128;
    case 5:
        return 150125;
    case 6:
        return 150126;
    default:
        return 0;
    }
}

} // namespace

void COrlentDlg::ShowGraveWithCount(int nCount) {
    // In the bottom right corner of the battle view, risen already.
    const RECT rc = GetGraveRect();
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    ShowGraveButton(RECT{GRAVE_RIGHT - w, GRAVE_BASE_Y - h, GRAVE_RIGHT, GRAVE_BASE_Y}, nCount);
    RefreshGraveEffect();
}

void COrlentDlg::OnGraveSoul(int nType, std::uint32_t idFighter, int nFlag, bool bNoSoul) {
    if (!m_dlgMainButtons.IsButtonShown(MAINBTN_GRAVE)) {
        const RECT rc = GetGraveRect();
        const int w = rc.right - rc.left;
        m_dlgMainButtons.ShowButton(MAINBTN_GRAVE, true);
        m_dlgMainButtons.MoveButton(MAINBTN_GRAVE, GRAVE_RIGHT - w, GRAVE_BASE_Y, w,
                                    rc.bottom - rc.top);
        m_bGraveBusy = true;
        m_tGrave = timeGetTime();
        m_nGraveCount = 0;
    }
    CBattle* pBattle = QueryDefaultBattle();
    IFighterInfo* pFighter = pBattle ? pBattle->GetFighterInfo(nType, idFighter) : nullptr;
    if (pFighter == nullptr)
        return;
    const bool bOwnSide = pFighter->GetCamp() == pBattle->GetHeroCamp();
    if (CBattleGrave* pGrave = g_objHero.GetBattleGrave()) {
        if (nType == FIGHTER_PHANTLING)
            pGrave->AddPhantling(idFighter, bOwnSide, nFlag,
                                 pBattle->GetPhantlingOwnerId(idFighter));
        else {
            EnsureGravePlayer(*pFighter);
            pGrave->AddRole(idFighter, bOwnSide, nFlag);
        }
    }
    if (bNoSoul)
        return;
    const BattlePoint* pPos = pFighter->GetPos();
    AddSoulFly(pPos ? pPos->x : 0, pPos ? pPos->y : 0);
}

void COrlentDlg::SetBattleWindowCommands() {
    CDlgGameInterface& ui = m_dlgGameInterface;
    for (const SGraveRow& row : kGraveRows)
        SetCommand(row.nCmd, [this, row](int idFighter) {
            OnGraveSoul(row.nType, static_cast<std::uint32_t>(idFighter), row.nFlag, row.bNoSoul);
        });
    SetCommand(UICMD_PK_CHOOSE, [this, &ui](int) {
        // The click on the player the pick waits for challenges with the
        // kind of fight the PK choice kept.
        g_objHero.GetHeroBattle().SetChallengeMode(ui.m_CDlgPkChoice.GetMode());
        SetMouseMode(MOUSE_MODE_PK_PICK, 1, nullptr);
        m_bBattleTarget = true;
        CBattleUI::Instance().StartTargetSelection();
    });
    SetCommand(UICMD_SYNC_HERO_FIGHTER, [](int) {
        IFighterInfo* pFighter =
            QueryDefaultBattle()->GetFighterInfo(FIGHTER_TYPE_PLAYER, g_objHero.GetID());
        const char* pszEffect = g_objHero.GetLevelUpEffect();
        if (pFighter != nullptr && pszEffect != nullptr && *pszEffect != '\0')
            pFighter->AddEffect(pszEffect, 0, 1);
    });
    for (const auto& [nCmd, nMode] :
         {std::pair{UICMD_XP_SKILL_BAR_MODE_1, 1}, std::pair{UICMD_XP_SKILL_BAR_MODE_0, 0}})
        SetCommand(nCmd, [&ui, nMode = nMode](int) {
            if (ui.m_CDlgXpSkillBar.IsWindowEnabled())
                ui.m_CDlgXpSkillBar.SetAction118Mode(nMode != 0);
        });
    SetCommand(UICMD_BATTLE_ROLE_UPDATE, [](int nRole) {
        if (!InRunningBattle())
            return;
        const OBJID id = static_cast<OBJID>(nRole);
        IFighterInfo* pFighter = QueryDefaultBattle()->GetFighterInfo(FIGHTER_TYPE_PLAYER, id);
        CPlayer* pPlayer = g_objPlayerSet.GetPlayer(id, TRUE);
        if (pFighter == nullptr || pPlayer == nullptr)
            return;
        pFighter->SetSubName(pPlayer->GetTitleName());
    });
    SetCommand(UICMD_BATTLE_SET_ROUND, [](int nRound) { QueryDefaultBattle()->SetRound(nRound); });
    SetCommand(UICMD_BATTLE_BAR_UPDATE,
               [this](int) { m_dlgGameInterface.m_CDlgBattleCmdHero.Refresh(); });
    // The battle sends its hero row with it; the row it keeps is the one read.
    SetCommand(UICMD_BATTLE_BAR_FRONT, [this](int) {
        m_dlgGameInterface.m_CDlgBattleCmdHero.SetFrontByRow(
            QueryDefaultBattle()->GetPhantlingRow());
    });
    SetCommand(UICMD_BATTLE_NEXT_COMMAND, [](int) { CBattleUI::Instance().ContinueIfBarShown(); });
    SetCommand(UICMD_BATTLE_INVITE, [this](int) {
        CHeroBattle& invite = g_objHero.GetHeroBattle();
        const std::uint32_t nText = BattleInviteText(invite.GetInviteMode());
        if (nText == 0)
            return;
        // The data set's text is the format; the name is only ever an argument.
        AskFormatted(m_dlgMsgBox, MSGBOX_BATTLE_INVITE, GameDataSetQuery()->GetStr(nText),
                     invite.GetInviterName());
        MsgBoxHost()->PlayEffectSound(SOUND_BATTLE_INVITE);
    });
    SetCommand(UICMD_PET_LEVELUP_EFFECT, [](int nPhantling) {
        IFighterInfo* pFighter = QueryDefaultBattle()->GetFighterInfo(
            FIGHTER_TYPE_PHANTLING, static_cast<OBJID>(nPhantling));
        if (pFighter != nullptr)
            pFighter->AddEffect("PetLevelup", 0, 1);
    });
    for (std::uint32_t nCmd : {UICMD_GRAVE_REMOVE_PHANTLING, UICMD_GRAVE_REMOVE_ENTRY})
        SetCommand(nCmd, [this, nCmd](int nArg) {
            if (CBattleGrave* pGrave = g_objHero.GetBattleGrave()) {
                if (nCmd == UICMD_GRAVE_REMOVE_PHANTLING)
                    pGrave->DelPhantling(static_cast<std::uint32_t>(nArg));
                else
                    pGrave->DelEntry(static_cast<std::uint32_t>(nArg));
            }
            // A removal the count never saw leaves it at 0.
            if (m_nGraveCount > 0)
                --m_nGraveCount;
            RefreshGraveEffect();
            if (m_nGraveCount == 0)
                HideGraveButton();
        });
    SetCommand(UICMD_BATTLE_PET_PICK_PHANTLING, [](int nId) {
        CBattleUI::Instance().UseSkillOnFighter(FIGHTER_TYPE_PHANTLING, static_cast<OBJID>(nId));
    });
    SetCommand(UICMD_BATTLE_PET_PICK_PLAYER, [](int nId) {
        CBattleUI::Instance().UseSkillOnFighter(FIGHTER_TYPE_PLAYER, static_cast<OBJID>(nId));
    });
    SetCommand(UICMD_BATTLE_POWER_EFFECT,
               [&ui](int nChange) { ui.m_CDlgBattlePowerBar.PlayChangeEffect(nChange); });
    SetCommand(UICMD_BATTLE_NOTICE_VALUE,
               [](int nValue) { CBattleUI::Instance().SetQuickMagic(nValue); });
}
