// The social rows of the command table and their neighbours: the answers
// the family, legion, totem, relations, coat trade-in and gem windows get
// from the shared box, the hero's family answers, the legion questions the
// server's requests raise, the material shops' goods, and the windows told
// that the hero's equipment, attributes, team or legion changed.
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

// The family answers: accept on the first id of each pair.
constexpr std::uint32_t UICMD_FAMILY_INVITE_ACCEPT = 145;
constexpr std::uint32_t UICMD_FAMILY_INVITE_REFUSE = 146;
constexpr std::uint32_t UICMD_FAMILY_APPLY_ACCEPT = 147;
constexpr std::uint32_t UICMD_FAMILY_APPLY_REFUSE = 148;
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
    SetCommand(144, [&ui](int) { ui.m_CDlgFamilyRelation.OnNameEntered(); });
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
    SetCommand(149, [&ui](int) { ui.m_CDlgFamilyMember.SendHandOver(); });
    SetCommand(150, [&ui](int) { ui.m_CDlgFamilyMember.SendExpel(); });
    for (std::uint32_t nCmd : {151u, 152u})
        SetCommand(nCmd, [&ui](int) { ui.m_CDlgFamilyRelation.SendRequest(); });

    // ---- Legion and totems. ----
    SetCommand(153, [&ui](int) { ui.m_CDlgTotemRegister.CancelRegister(); });
    SetCommand(164, [&ui](int) { ui.m_CDlgCorpsTotem.CancelRegister(); });
    // The legion name the prompt or the server named: a hidden legion
    // window opens on its diplomacy page before the name is weighed.
    SetCommand(158, [this, &ui](int) {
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
    SetCommand(160, [&ui](int) { ui.m_CDlgCorpsMember.DoDismiss(); });
    SetCommand(161, [&ui](int) { ui.m_CDlgCorpsMember.DoAppointOfficer(); });
    SetCommand(162, [&ui](int) { ui.m_CDlgCorpsMember.DoExtendTerm(); });
    SetCommand(1032, [this](int) {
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
    SetCommand(1033, [this](int) {
        const std::string name =
            g_objPlayerSet.GetSyndicateName(g_objHero.GetSynData().GetInviteSyn());
        SMsgBoxParam param;
        param.nKind = SOCIAL_MSGBOX_SYN_INVITE;
        param.pszText = name.c_str();
        m_dlgMsgBox.ShowMsgBox(param);
    });
    SetCommand(1034, [this, &ui](int) {
        if (GameWindowShown(SOCIAL_DLG_CORPS) || g_objHero.GetSyndicateId() != 0)
            ui.m_CDlgCorps.Refresh();
        if (GameWindowShown(SOCIAL_DLG_EQUIP_VIEW))
            ui.m_CDlgEquipView.Refresh();
    });
    SetCommand(1044, [&ui](int) { ui.m_CDlgCorpsBillboard.Refresh(g_objHero.GetSynBillboard()); });

    SetCommand(163, [this, &ui](int) { ui.m_CDlgCoatExchange.SendExchange(m_idCurrentNpc); });
    SetCommand(171, [&ui](int) { ui.m_CDlgGemInlay.ConfirmRemove(); });
    SetCommand(
        177, [&ui](int nType) { ui.m_CDlgUpgradeShop.Refresh(static_cast<std::uint32_t>(nType)); });
    SetCommand(
        178, [&ui](int nType) { ui.m_CDlgImproveShop.Refresh(static_cast<std::uint32_t>(nType)); });

    // ---- Master and students. ----
    SetCommand(165, [&ui](int) { ui.m_CDlgRelationList.ApplyAsStudent(); });
    SetCommand(166, [&ui](int) { ui.m_CDlgRelationList.LeaveTeacher(); });
    SetCommand(167, [&ui](int) { ui.m_CDlgRelationList.InviteStudent(); });
    SetCommand(168, [&ui](int) { ui.m_CDlgRelationList.ExpelStudent(); });

    // ---- The hero's windows. ----
    // The NPC talk box and the text prompt share their place: neither
    // opens over the other. A talk ends the press-and-hold walk.
    SetCommand(1017, [this](int nWhich) {
        m_bWalkHoldReady = false;
        if (GameWindowShown(SOCIAL_DLG_NPC_TALK) || GameWindowShown(SOCIAL_DLG_TEXT_PROMPT))
            return;
        ShowGameWindow(
            nWhich == SOCIAL_NPC_TALK_PROMPT ? SOCIAL_DLG_TEXT_PROMPT : SOCIAL_DLG_NPC_TALK, true);
    });
    SetCommand(1019, [&ui](int) {
        SocialRefresh(ui, SOCIAL_DLG_EQUIPMENT);
        SocialRefresh(ui, SOCIAL_DLG_HERO_ATTRIBUTE);
    });
    // The team panel that fits the hero's team becomes the current one; it
    // takes the old one's place only where that was shown.
    SetCommand(1020, [this, &ui](int) {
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
    SetCommand(1023, [&ui](int) { SocialRefresh(ui, SOCIAL_DLG_WEAPON_MASTERY); });
    // The settings make their section name from the hero's name each time
    // they read or write it; nothing is kept here.
    SetCommand(1024, [](int) { (void)CharacterSettingsSection(g_objHero.GetName()); });
    SetCommand(1027, [&ui](int) {
        for (unsigned nId : kSocialHeroAttrWindows)
            SocialRefresh(ui, nId);
    });
    SetCommand(1030, [&ui](int) { SocialRefresh(ui, SOCIAL_DLG_SKILL_TREE); });
    SetCommand(1043, [&ui](int) { SocialRefresh(ui, SOCIAL_DLG_STATUS_HEAD); });
    // The interface's notices that it has nothing to do for.
    for (std::uint32_t nCmd : {1051u, 1054u})
        SetCommand(nCmd, [](int) {});
}
