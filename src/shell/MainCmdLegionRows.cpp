// The command rows of the legion and the family: applications, invitations
// and requests with their answers, member actions, diplomacy, the billboard,
// the legion's Phantling totems, and the family's members and relations.
#include "feature/FamilyData.h"
#include "feature/Item.h"
#include "feature/SynData.h"
#include "foundation/BaseFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgDoubleExp.h"
#include "network/msg/MsgName.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "shell/MainDlg.h"
#include "shell/SetupIni.h"
#include "shell/ShellShared.h"
#include "shell/ShellTrace.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/chat/VentickSink.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/MainWindowIds.h"
#include "world/AutoRun.h"
#include "world/GamePlayerSet.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

using namespace shellshared;

namespace {

// The legion applicant's question: the applicant's two names.
constexpr int MSGBOX_SYN_APPLY = 101;
constexpr std::uint32_t TEXT_SYN_APPLY = 200427;
// The legion named to become an enemy, asked before it is weighed.
constexpr int MSGBOX_SYN_ENEMY_NAME = 102;
constexpr std::uint32_t TEXT_SYN_ENEMY_NAME_ASK = 200429;

// The legion request question: the request kind picks its text.
constexpr int MSGBOX_SYN_REQUEST = 66;
// Pairs a request kind, as UICMD_SYN_REQUEST_ASK receives it, with the id of the question's text.
// Text id 0 means "no such kind" to the callers, so a row must not use it.
struct SSynRequestText {
    int nRequest;
    std::uint32_t idText;
};
constexpr SSynRequestText kSynRequestTexts[] = {
    {31, 200103}, {33, 200117}, {35, 200122}, {37, 200126}};

// Walks the table and returns the first match, so a kind listed twice would use its earlier row.
// Kind 33 gives 200117; kind 34 has no row and gives 0, on which the request handler returns
// without asking.
std::uint32_t SynRequestText(int nRequest) {
    for (const SSynRequestText& row : kSynRequestTexts)
        if (row.nRequest == nRequest)
            return row.idText;
    return 0;
}

// The registration window's modes after the server's totem answers; after
// a registration or a cancellation the totem list and the hero's own
// registrations ask their pages again.
struct SHeroTotemModeRow {
    std::uint32_t nCmd;
    // The modes are set from left to right and a 0 is skipped: {5, 1} sets mode 5 and then mode 1,
    // while {3, 0} sets just mode 3. Swapping two modes changes which one the window is given
    // last.
    int nModes[2]; // 0: no second mode
    bool bQueryPage;
};
constexpr SHeroTotemModeRow kHeroTotemModeRows[] = {{UICMD_TOTEM_REGISTER_MODE_3, {3, 0}, true},
                                                    {UICMD_TOTEM_REGISTER_MODE_5, {5, 1}, true},
                                                    {UICMD_TOTEM_REGISTER_MODE_6, {6, 1}, false},
                                                    {UICMD_TOTEM_REGISTER_MODE_4, {4, 0}, false}};

// The word of the invitation line that the answer sends back.
constexpr int SOCIAL_FAMILY_INVITE_WORD = 1;

// The legion questions of the server's requests.
constexpr int SOCIAL_MSGBOX_SYN_APPLY = 3;
constexpr int SOCIAL_MSGBOX_SYN_INVITE = 4;
// A limit in bytes, not characters: a double-byte character uses two of the sixteen.
constexpr std::size_t SOCIAL_SYN_APPLICANT_SHOWN = 16;

} // namespace

// Binds each command id to a handler that runs later, when the command arrives. The handlers hold
// "this" or a reference to the game interface, so they must not be run once this dialog is gone.
// Loop values such as the row or the answer are captured by copy, which gives each handler its
// own.
void COrlentDlg::SetLegionCommands() {
    CDlgGameInterface& ui = m_dlgGameInterface;
    for (const SHeroTotemModeRow& row : kHeroTotemModeRows)
        SetCommand(row.nCmd, [&ui, row](int) {
            for (int nMode : row.nModes)
                if (nMode != 0)
                    ui.m_CDlgTotemRegister.SetMode(nMode);
            if (!row.bQueryPage)
                return;
            // The totem list asks for its page whether it is open or not; the legion's own totem
            // window asks just while it is visible.
            ui.m_CDlgTotemList.QueryPage();
            if (ui.m_CDlgCorpsTotem.IsWindowVisible())
                ui.m_CDlgCorpsTotem.QueryPage();
        });
    // The argument is the id of the legion applied to; 0 names no legion and sends nothing.
    SetCommand(UICMD_SYN_APPLY, [](int nAmount) {
        if (nAmount != 0)
            g_objHero.ApplyToSyndicate(static_cast<std::uint32_t>(nAmount));
    });
    SetCommand(UICMD_SYN_APPLY_REFUSE, [](int) { g_objHero.RefuseSynApply(); });
    SetCommand(UICMD_SYN_INVITE_REFUSE, [](int) { g_objHero.RefuseSynInvite(); });
    // The legion window closes only when DoAbdicate returns true; otherwise it stays as it is.
    SetCommand(UICMD_SYN_MEMBER_ABDICATE, [this](int) {
        if (m_dlgGameInterface.m_CDlgCorpsMember.DoAbdicate())
            ShowGameWindow(IDD_CDlgCorps, false);
    });
    SetCommand(UICMD_SYN_MEMBER_CONFER,
               [this](int) { m_dlgGameInterface.m_CDlgCorpsMember.DoConfer(); });
    SetCommand(UICMD_SYN_REQUEST_ACCEPT, [](int) { g_objHero.AcceptSynRequest(); });
    SetCommand(UICMD_SYN_REQUEST_REFUSE, [](int) { g_objHero.RefuseSynRequest(); });
    SetCommand(UICMD_SYN_MEMBER_RESIGN,
               [this](int) { m_dlgGameInterface.m_CDlgCorpsMember.DoResign(); });
    SetCommand(UICMD_TOTEM_QUERY,
               [this](int) { m_dlgGameInterface.m_CDlgTotemList.QueryDetail(); });
    SetCommand(UICMD_SYN_MEMBER_DISMISS_AIDE,
               [this](int) { m_dlgGameInterface.m_CDlgCorpsMember.DoDismiss(); });
    SetCommand(UICMD_SYN_MEMBER_EXPEL,
               [this](int) { m_dlgGameInterface.m_CDlgCorpsMember.DoExpel(); });
    SetCommand(UICMD_FAMILY_NAME_ENTERED, [&ui](int) { ui.m_CDlgFamilyRelation.OnNameEntered(); });
    // Accepting and refusing share one handler body, and the pair supplies the 1 or 0 to send. The
    // value is copied by an init-capture because C++17 does not let a lambda capture a structured
    // binding by its bare name.
    for (const auto& [nCmd, nAccept] :
         {std::pair{UICMD_FAMILY_INVITE_ACCEPT, 1}, {UICMD_FAMILY_INVITE_REFUSE, 0}})
        SetCommand(nCmd, [nAccept = nAccept](int) {
            // The word is read when the answer is given, not when the command is bound, so it
            // belongs to the invitation held at that moment.
            g_objHero.AnswerFamilyInvite(
                g_objHero.GetFamilyData().GetInviteName(SOCIAL_FAMILY_INVITE_WORD), nAccept);
        });
    for (const auto& [nCmd, nAccept] :
         {std::pair{UICMD_FAMILY_APPLY_ACCEPT, 1}, {UICMD_FAMILY_APPLY_REFUSE, 0}})
        SetCommand(nCmd, [nAccept = nAccept](int) {
            // The applicant is likewise looked up at the time of the answer; the command's own
            // argument is not used.
            g_objHero.AnswerFamilyApply(g_objHero.GetFamilyData().GetApplicant(), nAccept);
        });
    SetCommand(UICMD_FAMILY_MEMBER_HAND_OVER, [&ui](int) { ui.m_CDlgFamilyMember.SendHandOver(); });
    SetCommand(UICMD_FAMILY_MEMBER_EXPEL, [&ui](int) { ui.m_CDlgFamilyMember.SendExpel(); });
    for (std::uint32_t nCmd : {UICMD_FAMILY_RELATION_SEND_A, UICMD_FAMILY_RELATION_SEND_B})
        SetCommand(nCmd, [&ui](int) { ui.m_CDlgFamilyRelation.SendRequest(); });
    SetCommand(UICMD_TOTEM_CANCEL, [&ui](int) { ui.m_CDlgTotemRegister.CancelRegister(); });
    // The legion name the prompt or the server named: the legion window
    // opens on its diplomacy page before the name is weighed.
    SetCommand(UICMD_SYN_DIPLOMACY_NAME, [&ui](int) {
        // The name comes from the shared g_strSynTargetName, not from the argument, so it has to
        // be set before this command is sent. The question of UICMD_ASK_KIND102 depends on the
        // same string.
        ui.m_CDlgCorpsDiplomacy.OnNameEntered(g_strSynTargetName);
        ui.m_CDlgNameInput.CloseIfKind(CDlgNameInput::KIND_LEGION);
    });
    SetCommand(UICMD_ASK_KIND102, [this](int) {
        AskFormatted(m_dlgMsgBox, MSGBOX_SYN_ENEMY_NAME,
                     CHero::DataSetText(TEXT_SYN_ENEMY_NAME_ASK),
                     static_cast<const char*>(g_strSynTargetName));
    });
    SetCommand(UICMD_SYN_MEMBER_DISMISS_OFFICER, [&ui](int) { ui.m_CDlgCorpsMember.DoDismiss(); });
    SetCommand(UICMD_SYN_RECORD_APPOINT, [&ui](int) { ui.m_CDlgCorpsMember.DoAppointOfficer(); });
    SetCommand(UICMD_SYN_RECORD_EXTEND, [&ui](int) { ui.m_CDlgCorpsMember.DoExtendTerm(); });
    SetCommand(UICMD_SYN_TOTEM_CANCEL, [&ui](int) { ui.m_CDlgCorpsTotem.CancelRegister(); });
    SetCommand(UICMD_SYN_INVITE_PLAYER_ASK, [this](int) {
        // The request holds a role id, and the name for the question comes from the player with
        // that id. When the player set does not have that player, no question is raised.
        const CPlayer* pPlayer =
            g_objPlayerSet.GetPlayer(g_objHero.GetSynData().GetRequestRole(), 0);
        if (pPlayer == nullptr)
            return;
        // A copy, so that cutting it for display leaves the player's own name alone.
        std::string name = pPlayer->GetName();
        // A name of 16 bytes or fewer stays whole. For a longer one DbcsFitLength works out the
        // length to keep, because a plain resize to 16 could split a double-byte character in two.
        if (name.size() > SOCIAL_SYN_APPLICANT_SHOWN)
            name.resize(DbcsFitLength(name.c_str(), name.size(), SOCIAL_SYN_APPLICANT_SHOWN));
        SMsgBoxParam param;
        param.nKind = SOCIAL_MSGBOX_SYN_APPLY;
        param.pszText = name.c_str();
        m_dlgMsgBox.ShowMsgBox(param);
    });
    SetCommand(UICMD_SYN_INVITE_ASK, [this](int) {
        // Held in a local because the box parameter takes a bare pointer, which has to stay valid
        // through the ShowMsgBox call.
        const std::string name =
            g_objPlayerSet.GetSyndicateName(g_objHero.GetSynData().GetInviteSyn());
        SMsgBoxParam param;
        param.nKind = SOCIAL_MSGBOX_SYN_INVITE;
        param.pszText = name.c_str();
        m_dlgMsgBox.ShowMsgBox(param);
    });
    SetCommand(UICMD_LEGION_CHANGED, [this, &ui](int) {
        // A hero in a legion has the window refreshed even while it is hidden. A hero whose legion
        // id is 0, for instance after leaving, has it refreshed only if it is open, so that an
        // open window does not keep showing the old state.
        if (GameWindowShown(IDD_CDlgCorps) || g_objHero.GetSyndicateId() != 0)
            ui.m_CDlgCorps.Refresh();
        if (GameWindowShown(IDD_CDlgEquipView))
            ui.m_CDlgEquipView.Refresh();
    });
    SetCommand(UICMD_SYN_BILLBOARD,
               [&ui](int) { ui.m_CDlgCorpsBillboard.Refresh(g_objHero.GetSynBillboard()); });
    SetCommand(UICMD_SYN_MEMBERS_CHANGED, [&ui](int) {
        ui.m_CDlgCorpsMember.Refresh();
        RefreshWindows(ui, {IDD_CDlgCorpsMemberCard});
    });
    SetCommand(UICMD_SYN_MEMBER_CARD,
               [&ui](int) { RefreshWindows(ui, {IDD_CDlgCorpsMemberCard}); });
    SetCommand(UICMD_TOTEM_REGISTRATION, [&ui](int) { ui.m_CDlgTotemList.RefreshRegistration(); });
    SetCommand(UICMD_TOTEM_LIST, [&ui](int) { ui.m_CDlgTotemList.RefreshList(); });
    SetCommand(UICMD_SYN_REQUEST_ASK, [this](int nRequest) {
        const std::uint32_t idText = SynRequestText(nRequest);
        if (idText == 0)
            return;
        AskFormatted(m_dlgMsgBox, MSGBOX_SYN_REQUEST, CHero::DataSetText(idText),
                     g_objHero.GetSynData().GetRequestName());
    });
    SetCommand(UICMD_SYN_MEMBER_RESULT, [](int) { CDlgCorpsMember::ShowAppointNotice(); });
    SetCommand(UICMD_SYN_OPEN_BASE, [this, &ui](int) {
        // The command works on an open legion window and does not open a closed one.
        if (!ui.m_CDlgCorps.IsWindowVisible())
            return;
        // The window is closed, shown again and only then turned to its base page; the page has to
        // be chosen last so that it applies to the window as reopened.
        ShowGameWindow(ui.m_CDlgCorps.IDD, false);
        ShowGameWindow(ui.m_CDlgCorps.IDD, true);
        ui.m_CDlgCorps.OpenBasePage();
    });
    // The seat records arrived: the chooser shows them, also when it is
    // already open.
    SetCommand(UICMD_SYN_APPOINT, [&ui](int) {
        ui.m_CDlgCorpsAppoint.ShowDialog(5);
        ui.m_CDlgCorpsAppoint.Refresh();
    });
    SetCommand(UICMD_SYN_DIPLOMACY_SELECTED,
               [this](int) { m_dlgGameInterface.m_CDlgCorpsDiplomacy.RefreshSelected(); });
    SetCommand(UICMD_SYN_APPLY_ASK, [this](int) {
        const CSynData& syn = g_objHero.GetSynData();
        AskFormatted(m_dlgMsgBox, MSGBOX_SYN_APPLY, CHero::DataSetText(TEXT_SYN_APPLY),
                     syn.GetSynApplyName(), syn.GetSynApplyName2());
    });
    // The legion's orders: an icon for every member but the leader, who
    // gave them; opening it shows the announcement again.
    SetCommand(UICMD_SYN_RANK_SINK, [](int) {
        // The rank is tested when the command arrives, so it is the hero's rank at that moment
        // that decides about the icon.
        if (g_objHero.GetSyndicateRank() != SYNRANK_LEADER)
            VentickSink().AddNotify("", 0, NOTIFY_KIND_SYN_ORDERS);
    });
    SetCommand(UICMD_SYN_AFFICHE_OPEN, [this](int) {
        // The rank is tested again, since the hero may have become leader between the arrival of
        // the icon and its opening.
        if (g_objHero.GetSyndicateRank() == SYNRANK_LEADER)
            return;
        CDlgCorpsAffiche& affiche = m_dlgGameInterface.m_CDlgCorpsAffiche;
        // An announcement already on screen is taken down first, so that the call below shows it
        // afresh.
        if (affiche.IsWindowVisible())
            affiche.ShowDialog(0);
        affiche.ShowDialog(5);
        // Removes the icon by the kind it was added with; the two calls have to keep using the
        // same kind.
        VentickSink().RemoveNotify("", NOTIFY_KIND_SYN_ORDERS);
    });
}
