// The main dialog's rows for the start-up, login, game-entry and battle
// paths. The battle's rounds and the drag and box rows stand in MainDlg.cpp.
#include "battle/Battle.h"
#include "battle/Fighter.h"
#include "dataset/GameDataSet.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "role/HeroBattle.h"
#include "shell/MainDlg.h"
#include "shell/ShellShared.h"
#include "ui/battle/BattleUI.h"
#include "world/GamePlayerSet.h"

#include "foundation/uicmd/UiCommand.h"

using namespace shellshared;

namespace {

// The mouse mode of the PK target pick.
constexpr int MOUSE_MODE_PK_PICK = 26;
// The question of a pending battle invitation.
constexpr int MSGBOX_BATTLE_INVITE = 1001;
constexpr int SOUND_BATTLE_INVITE = 50001;
// The system command's argument that logs out (0-2 quit).
constexpr int SYSTEM_LOG_OUT = 3;
// The exit request that Esc and the leave buttons make.
constexpr int EXIT_BY_COMMAND = 1;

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

void COrlentDlg::SetEntryCommands() {
    // Esc, or the leave buttons of the login layer (argument non-zero).
    SetCommand(UICMD_ESCAPE, [this](int nParam) {
        if (m_bExitConfirmReady)
            return;
        if (!m_bEnteredGame && nParam == 0) {
            // The first login-layer screen that is up takes the key.
            if (m_wndLogin.IsShown())
                m_dlgLogin.SendEscapeKey();
            else if (m_dlgRoleCreate.IsShown())
                m_roleCreate.SetFlashVar("VAR_SETKEYDOWN", "0");
            else if (m_dlgLoading.IsShown())
                m_dlgLoadingWnd.SetFlashVar("VAR_SETKEYDOWN", "0");
            else
                RequestExit(EXIT_BY_COMMAND);
            return;
        }
        if (nParam == 0 && m_dlgLoading.IsShown()) {
            m_dlgLoadingWnd.SetFlashVar("VAR_SETKEYDOWN", "0");
            return;
        }
        SaveCharacterSettings();
        RequestExit(EXIT_BY_COMMAND);
        if (!m_bEnteredGame && m_fnRunEnd)
            m_fnRunEnd(0);
    });
    SetCommand(UICMD_MINIMIZE, [this](int) {
        if (m_bExitConfirmReady)
            return;
        m_bFrameMinimised = true;
        if (m_pTitleBar != nullptr)
            m_pTitleBar->ShowWindow(0);
    });
    SetCommand(UICMD_EXIT_CONFIRM_CLOSED, [this](int) {
        m_bExitConfirmReady = false;
        if (m_bEnteredGame || m_dlgLogin.IsWindowEnabled())
            return;
        m_dlgLogin.EnableWindow(true);
        m_wndLogin.ShowDialog(true);
    });
    // Log-out is the system command's fourth choice; it runs after this one.
    SetCommand(UICMD_LOG_OUT, [](int) { PostMainDlgCmd(UICMD_SYSTEM, SYSTEM_LOG_OUT); });
    SetCommand(UICMD_SETTINGS_LOAD, [this](int) { LoadCharacterSettings(); });
    SetCommand(UICMD_SYNC_HERO_FIGHTER, [](int) {
        IFighterInfo* pFighter =
            QueryDefaultBattle()->GetFighterInfo(FIGHTER_TYPE_PLAYER, g_objHero.GetID());
        const char* pszEffect = g_objHero.GetLevelUpEffect();
        if (pFighter != nullptr && pszEffect != nullptr && *pszEffect != '\0')
            pFighter->AddEffect(pszEffect, 0, 1);
    });
    SetCommand(UICMD_HERO_RESET, [this](int) {
        QueryDefaultBattle()->Reset();
        CBattleUI::Instance().Reset();
        CloseCurrentToolbarWindow();
        if (m_dlgHeroBag.IsShown())
            m_dlgHeroBag.ShowDialog(false);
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
    SetCommand(UICMD_BATTLE_INVITE, [this](int) {
        CHeroBattle& invite = g_objHero.GetHeroBattle();
        const std::uint32_t nText = BattleInviteText(invite.GetInviteMode());
        if (nText == 0)
            return;
        // The data set's text is the format; the name is only ever an argument.
        char szText[256];
        SafeFormat(szText, GameDataSetQuery()->GetStr(nText), invite.GetInviterName());
        SMsgBoxParam param;
        param.nKind = MSGBOX_BATTLE_INVITE;
        param.pszText = szText;
        m_dlgMsgBox.ShowMsgBox(param);
        MsgBoxHost()->PlayEffectSound(SOUND_BATTLE_INVITE);
    });
    SetCommand(UICMD_PK_CHOOSE, [this](int) {
        SetMouseMode(MOUSE_MODE_PK_PICK, 1, nullptr);
        m_bBattleTarget = true;
        CBattleUI::Instance().StartTargetSelection();
    });
    SetCommand(UICMD_BATTLE_BAR_UPDATE,
               [this](int) { m_dlgGameInterface.m_CDlgBattleCmdHero.Refresh(); });
    // The battle sends its hero row with it; the row it keeps is the one read.
    SetCommand(UICMD_BATTLE_BAR_FRONT, [this](int) {
        m_dlgGameInterface.m_CDlgBattleCmdHero.SetFrontByRow(
            QueryDefaultBattle()->GetPhantlingRow());
    });
    SetCommand(UICMD_BATTLE_NEXT_COMMAND, [](int) {
        CBattleUI& ui = CBattleUI::Instance();
        if (!ui.IsBusy())
            ui.PrepareNextCommand();
    });
    SetCommand(UICMD_BATTLE_PET_PICK_PHANTLING, [](int nId) {
        CBattleUI::Instance().UseSkillOnFighter(FIGHTER_TYPE_PHANTLING, static_cast<OBJID>(nId));
    });
    SetCommand(UICMD_BATTLE_PET_PICK_PLAYER, [](int nId) {
        CBattleUI::Instance().UseSkillOnFighter(FIGHTER_TYPE_PLAYER, static_cast<OBJID>(nId));
    });
    SetCommand(UICMD_BATTLE_NOTICE_VALUE,
               [](int nValue) { CBattleUI::Instance().KeepNoticeValue(nValue); });
    SetCommand(UICMD_PET_LEVELUP_EFFECT, [](int nPhantling) {
        IFighterInfo* pFighter = QueryDefaultBattle()->GetFighterInfo(
            FIGHTER_TYPE_PHANTLING, static_cast<OBJID>(nPhantling));
        if (pFighter != nullptr)
            pFighter->AddEffect("PetLevelup", 0, 1);
    });
}
