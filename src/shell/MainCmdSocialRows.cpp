// The social rows of the command table and their neighbours: the answers
// the family, legion, totem, relations, coat trade-in and gem windows get
// from the shared box, the hero's family answers, the legion questions the
// server's requests raise, the material shops' goods, and the windows told
// that the hero's equipment, attributes, team or legion changed.
#include "foundation/uicmd/UiCommandIds.h"
#include "shell/MainDlg.h"

#include "feature/FamilyData.h"
#include "feature/SynData.h"
#include "foundation/BaseFunc.h"
#include "role/Hero.h"
#include "shell/SetupIni.h"
#include "ui/base/DlgMessageBox.h"
#include "world/GamePlayerSet.h"

#include <cstdint>
#include <string>
#include <utility>

namespace {

// The word of the invitation line that the answer sends back.
constexpr int SOCIAL_FAMILY_INVITE_WORD = 1;

// The legion questions of the server's requests.
constexpr int SOCIAL_MSGBOX_SYN_APPLY = 3;
constexpr int SOCIAL_MSGBOX_SYN_INVITE = 4;
constexpr std::size_t SOCIAL_SYN_APPLICANT_SHOWN = 16;

// The windows the rows reach.
constexpr unsigned SOCIAL_DLG_NPC_TALK = 173;
constexpr unsigned SOCIAL_DLG_TEXT_PROMPT = 524;
constexpr unsigned SOCIAL_DLG_CORPS = 349;
constexpr unsigned SOCIAL_DLG_CORPS_DIPLOMACY = 393;
constexpr unsigned SOCIAL_DLG_EQUIP_VIEW = 258;
constexpr unsigned SOCIAL_DLG_EQUIPMENT = 453;
constexpr unsigned SOCIAL_DLG_HERO_ATTRIBUTE = 289;
constexpr unsigned SOCIAL_DLG_WEAPON_MASTERY = 485;
constexpr unsigned SOCIAL_DLG_SKILL_TREE = 456;
constexpr unsigned SOCIAL_DLG_STATUS_HEAD = 503;
constexpr unsigned SOCIAL_DLG_TEAM_CREATE = 426;
constexpr unsigned SOCIAL_DLG_TEAM_LEADER = 427;
constexpr unsigned SOCIAL_DLG_TEAM_MEMBER = 428;
constexpr unsigned SOCIAL_DLG_NOBILITY_RANK = 429;
constexpr int SOCIAL_NPC_TALK_PROMPT = 1;

// The windows that show what the hero's attributes feed: the skill tree,
// the status head, the bag's money, the equipment, the attribute sheet,
// the combat power, the Phantling power, official board and main window,
// the experience balls and the point reset.
constexpr unsigned kSocialHeroAttrWindows[] = {456, 503, 288, 453, 289, 463,
                                               467, 496, 379, 517, 552};

// The legion window's pages other than the diplomacy page.
constexpr unsigned kSocialCorpsPages[] = {356, 359, 360, 350, 398};

void SocialRefresh(CDlgGameInterface& ui, unsigned nDialogId) {
    if (CMyYvDialog* pDlg = ui.GetWindow(nDialogId))
        pDlg->Refresh();
}

} // namespace

void COrlentDlg::SetSocialRowCommands() {
    CDlgGameInterface& ui = m_dlgGameInterface;

    // ---- Family. ----
    SetCommand(UICMD_FAMILY_NAME_ENTERED, [&ui](int) { ui.m_CDlgFamilyRelation.OnNameEntered(); });
    for (const auto& [nCmd, nAccept] :
         {std::pair{UICMD_FAMILY_INVITE_ACCEPT, 1}, {UICMD_FAMILY_INVITE_REFUSE, 0}})
        SetCommand(nCmd, [nAccept = nAccept](int) {
            g_objHero.AnswerFamilyInvite(
                g_objHero.GetFamilyData().GetInviteName(SOCIAL_FAMILY_INVITE_WORD), nAccept);
        });
    for (const auto& [nCmd, nAccept] :
         {std::pair{UICMD_FAMILY_APPLY_ACCEPT, 1}, {UICMD_FAMILY_APPLY_REFUSE, 0}})
        SetCommand(nCmd, [nAccept = nAccept](int) {
            g_objHero.AnswerFamilyApply(g_objHero.GetFamilyData().GetApplicant(), nAccept);
        });
    SetCommand(UICMD_FAMILY_MEMBER_HAND_OVER, [&ui](int) { ui.m_CDlgFamilyMember.SendHandOver(); });
    SetCommand(UICMD_FAMILY_MEMBER_EXPEL, [&ui](int) { ui.m_CDlgFamilyMember.SendExpel(); });
    for (std::uint32_t nCmd : {UICMD_FAMILY_RELATION_SEND_A, UICMD_FAMILY_RELATION_SEND_B})
        SetCommand(nCmd, [&ui](int) { ui.m_CDlgFamilyRelation.SendRequest(); });

    // ---- Legion and totems. ----
    SetCommand(UICMD_TOTEM_CANCEL, [&ui](int) { ui.m_CDlgTotemRegister.CancelRegister(); });
    SetCommand(UICMD_SYN_TOTEM_CANCEL, [&ui](int) { ui.m_CDlgCorpsTotem.CancelRegister(); });
    // The legion name the prompt or the server named: a hidden legion
    // window opens on its diplomacy page before the name is weighed.
    SetCommand(UICMD_SYN_DIPLOMACY_NAME, [this, &ui](int) {
        const std::string name = g_objHero.GetSynData().GetText57();
        if (!name.empty() && !GameWindowShown(SOCIAL_DLG_CORPS)) {
            ShowGameWindow(SOCIAL_DLG_CORPS, true);
            for (unsigned nPage : kSocialCorpsPages)
                ShowGameWindow(nPage, false);
            ShowGameWindow(SOCIAL_DLG_CORPS_DIPLOMACY, true);
            SocialRefresh(ui, SOCIAL_DLG_CORPS_DIPLOMACY);
            g_objHero.QueryAllySyns();
            g_objHero.QueryEnemySyns();
        }
        ui.m_CDlgCorpsDiplomacy.OnNameEntered(name.c_str());
        ui.m_CDlgNameInput.CloseIfKind(CDlgNameInput::KIND_LEGION);
    });
    SetCommand(UICMD_SYN_MEMBER_DISMISS_AGAIN, [&ui](int) { ui.m_CDlgCorpsMember.DoDismiss(); });
    SetCommand(UICMD_SYN_RECORD_APPOINT, [&ui](int) { ui.m_CDlgCorpsMember.DoAppointOfficer(); });
    SetCommand(UICMD_SYN_RECORD_EXTEND, [&ui](int) { ui.m_CDlgCorpsMember.DoExtendTerm(); });
    SetCommand(UICMD_SYN_INVITE_PLAYER_ASK, [this](int) {
        const CPlayer* pPlayer =
            g_objPlayerSet.GetPlayer(g_objHero.GetSynData().GetRequestRole(), 0);
        if (pPlayer == nullptr)
            return;
        std::string name = pPlayer->GetName();
        if (name.size() > SOCIAL_SYN_APPLICANT_SHOWN)
            name.resize(DbcsFitLength(name.c_str(), name.size(), SOCIAL_SYN_APPLICANT_SHOWN));
        SMsgBoxParam param;
        param.nKind = SOCIAL_MSGBOX_SYN_APPLY;
        param.pszText = name.c_str();
        m_dlgMsgBox.ShowMsgBox(param);
    });
    SetCommand(UICMD_SYN_INVITE_ASK, [this](int) {
        const std::string name =
            g_objPlayerSet.GetSyndicateName(g_objHero.GetSynData().GetInviteSyn());
        SMsgBoxParam param;
        param.nKind = SOCIAL_MSGBOX_SYN_INVITE;
        param.pszText = name.c_str();
        m_dlgMsgBox.ShowMsgBox(param);
    });
    SetCommand(UICMD_LEGION_CHANGED, [this, &ui](int) {
        if (GameWindowShown(SOCIAL_DLG_CORPS) || g_objHero.GetSyndicateId() != 0)
            ui.m_CDlgCorps.Refresh();
        if (GameWindowShown(SOCIAL_DLG_EQUIP_VIEW))
            ui.m_CDlgEquipView.Refresh();
    });
    SetCommand(UICMD_SYN_BILLBOARD,
               [&ui](int) { ui.m_CDlgCorpsBillboard.Refresh(g_objHero.GetSynBillboard()); });

    SetCommand(UICMD_COAT_EXCHANGE,
               [this, &ui](int) { ui.m_CDlgCoatExchange.SendExchange(m_idCurrentNpc); });
    SetCommand(UICMD_GEM_RESULT, [&ui](int) { ui.m_CDlgGemInlay.ConfirmRemove(); });
    SetCommand(UICMD_UPGRADE_SHOP_REFRESH, [&ui](int nType) {
        ui.m_CDlgUpgradeShop.Refresh(static_cast<std::uint32_t>(nType));
    });
    SetCommand(UICMD_IMPROVE_SHOP_REFRESH, [&ui](int nType) {
        ui.m_CDlgImproveShop.Refresh(static_cast<std::uint32_t>(nType));
    });

    // ---- Master and students. ----
    SetCommand(UICMD_TEACHER_APPLY_AS_STUDENT,
               [&ui](int) { ui.m_CDlgRelationList.ApplyAsStudent(); });
    SetCommand(UICMD_TEACHER_LEAVE, [&ui](int) { ui.m_CDlgRelationList.LeaveTeacher(); });
    SetCommand(UICMD_TEACHER_INVITE_STUDENT, [&ui](int) { ui.m_CDlgRelationList.InviteStudent(); });
    SetCommand(UICMD_TEACHER_EXPEL_STUDENT, [&ui](int) { ui.m_CDlgRelationList.ExpelStudent(); });

    // ---- The hero's windows. ----
    // The NPC talk box and the text prompt share their place: neither
    // opens over the other. A talk ends the press-and-hold walk.
    SetCommand(UICMD_NPC_TALK_SHOW, [this](int nWhich) {
        m_bWalkHoldReady = false;
        if (GameWindowShown(SOCIAL_DLG_NPC_TALK) || GameWindowShown(SOCIAL_DLG_TEXT_PROMPT))
            return;
        ShowGameWindow(
            nWhich == SOCIAL_NPC_TALK_PROMPT ? SOCIAL_DLG_TEXT_PROMPT : SOCIAL_DLG_NPC_TALK, true);
    });
    SetCommand(UICMD_EQUIP_CHANGED, [&ui](int) {
        SocialRefresh(ui, SOCIAL_DLG_EQUIPMENT);
        SocialRefresh(ui, SOCIAL_DLG_HERO_ATTRIBUTE);
    });
    // The team panel that fits the hero's team becomes the current one; it
    // takes the old one's place only where that was shown.
    SetCommand(UICMD_TEAM_CHANGED, [this, &ui](int) {
        const unsigned nWanted = g_objHero.GetTeamMemberAmount() == 0 ? SOCIAL_DLG_TEAM_CREATE
                                 : g_objHero.IsTeamLeader()           ? SOCIAL_DLG_TEAM_LEADER
                                                                      : SOCIAL_DLG_TEAM_MEMBER;
        if (nWanted != m_nTeamPanel) {
            if (GameWindowShown(m_nTeamPanel)) {
                ShowGameWindow(m_nTeamPanel, false);
                ShowGameWindow(nWanted, true);
            }
            m_nTeamPanel = nWanted;
        }
        SocialRefresh(ui, SOCIAL_DLG_NOBILITY_RANK);
    });
    SetCommand(UICMD_WEAPON_MASTERY_CHANGED,
               [&ui](int) { SocialRefresh(ui, SOCIAL_DLG_WEAPON_MASTERY); });
    // The settings make their section name from the hero's name each time
    // they read or write it; nothing is kept here.
    SetCommand(UICMD_SETTINGS_KEY_FIX,
               [](int) { (void)CharacterSettingsSection(g_objHero.GetName()); });
    SetCommand(UICMD_HERO_ATTR_CHANGED, [&ui](int) {
        for (unsigned nId : kSocialHeroAttrWindows)
            SocialRefresh(ui, nId);
    });
    SetCommand(UICMD_SKILL_TREE_CHANGED, [&ui](int) { SocialRefresh(ui, SOCIAL_DLG_SKILL_TREE); });
    SetCommand(UICMD_STATUS_HEAD_CHANGED,
               [&ui](int) { SocialRefresh(ui, SOCIAL_DLG_STATUS_HEAD); });
    // The interface's notices that it has nothing to do for.
    for (std::uint32_t nCmd : {UICMD_INTERFACE_NOTIFY_1051, UICMD_INTERFACE_NOTIFY_1054})
        SetCommand(nCmd, [](int) {});
}
