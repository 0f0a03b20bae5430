// The command rows of the team: invitations and applications with their
// answers, the team's changes and panels, a player's request to join, the
// end of a follow and the team channel.
#include "chatext/ChatExt.h"
#include "feature/Item.h"
#include "feature/SynData.h"
#include "feature/TrainingGround.h"
#include "foundation/BaseFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgAuction.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "shell/MainDlg.h"
#include "shell/SetupIni.h"
#include "shell/ShellShared.h"
#include "shell/ShellTrace.h"
#include "shell/WorldClick.h"
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/login/LoginLinks.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/MainWindowIds.h"
#include "world/AutoRun.h"
#include "world/GamePlayerSet.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <utility>

using namespace shellshared;

namespace {
// The team follow ended: its question goes, the follow stops.
constexpr int MSGBOX_TEAM_FOLLOW = 39;

// Serves both as the one argument the reset row accepts and as the value it hands on to the chat
// manager.
constexpr int TEAM_CHAT_RESET = 1;

constexpr int MSGBOX_TEAM_JOIN = 225;
constexpr std::uint32_t TEXT_TEAM_JOIN = 251295;

// These kinds share one numbering with the MSGBOX_ constants above, since all of them end up in
// nKind. A new kind must differ from every one in use.
constexpr int kBoxTeamApply = 1;
constexpr int kBoxTeamInvite = 2;
// Counted in bytes, not in characters.
constexpr std::size_t TEAM_APPLICANT_SHOWN = 16;

} // namespace

// The answer rows act on the hero directly, while the ASK rows only put up a box and change
// nothing in the team.
void COrlentDlg::SetTeamCommands() {
    CDlgGameInterface& ui = m_dlgGameInterface;
    SetCommand(UICMD_TEAM_APPLY_REFUSE, [](int) { g_objHero.RefuseTeamApply(); });
    SetCommand(UICMD_TEAM_INVITE_ACCEPT, [](int) { g_objHero.AcceptTeamInvite(); });
    SetCommand(UICMD_TEAM_INVITE_REFUSE, [](int) { g_objHero.RefuseTeamInvite(); });
    // The team panel that fits the hero's team becomes the current one; it
    // takes the old one's place only where that was shown.
    SetCommand(UICMD_TEAM_CHANGED, [this, &ui](int) {
        // The member count is tested first, so a hero without a team gets the create panel
        // whatever IsTeamLeader says.
        const unsigned nWanted = g_objHero.GetTeamMemberAmount() == 0 ? IDD_CDlgTeamCreate
                                 : g_objHero.IsTeamLeader()           ? IDD_CDlgTeamLeader
                                                                      : IDD_CDlgTeamMember;
        if (nWanted != m_nTeamPanel) {
            if (GameWindowShown(m_nTeamPanel)) {
                ShowGameWindow(m_nTeamPanel, false);
                ShowGameWindow(nWanted, true);
            }
            // The new panel is remembered even when the old one was hidden. A hero who joins a
            // team with the create panel closed sees no window open, yet the member panel is now
            // the current one.
            m_nTeamPanel = nWanted;
        }
        // Runs even if the panel stays the same, as the team can change without the hero's own
        // part in it changing.
        ui.m_CDlgTeamHeads.RefreshRanks();
    });
    SetCommand(UICMD_TEAM_INVITE_ASK, [this](int) {
        // The box lists who invites: the lines the team message built.
        const std::string text = g_objHero.GetTeamInviteText();
        SMsgBoxParam param;
        param.nKind = kBoxTeamInvite;
        // The pointer leads into the local text, which must live until the box call is done.
        param.pszText = text.c_str();
        m_dlgMsgBox.ShowMsgBox(param);
    });
    SetCommand(UICMD_TEAM_APPLY_ASK, [this](int) {
        std::string name = g_objHero.GetTeamApplicantName();
        // A plain cut at byte 16 could split a double-byte character: after 15 single-byte
        // letters, its second half would be byte 17. Only this copy is shortened.
        if (name.size() > TEAM_APPLICANT_SHOWN)
            name.resize(DbcsFitLength(name.c_str(), name.size(), TEAM_APPLICANT_SHOWN));
        SMsgBoxParam param;
        param.nKind = kBoxTeamApply;
        param.pszText = name.c_str();
        m_dlgMsgBox.ShowMsgBox(param);
    });
    SetCommand(UICMD_TEAM_CHAT_RESET, [](int nFlag) {
        if (nFlag != TEAM_CHAT_RESET)
            return;
        // Without a chat manager the reset is skipped.
        if (IChatMgr* pChat = ChaterInfoMgrQuery())
            pChat->ResetTeamChat("", TEAM_CHAT_RESET);
    });
    SetCommand(UICMD_TEAM_JOIN_ASK, [this](int idPlayer) {
        CPlayer* pPlayer = g_objPlayerSet.GetPlayer(static_cast<OBJID>(idPlayer), 0);
        // The question names the player from the role, so a request from a player no longer in the
        // set is dropped.
        if (pPlayer == nullptr)
            return;
        char szText[256];
        SafeFormat(szText, CHero::DataSetText(TEXT_TEAM_JOIN), pPlayer->GetName());
        SMsgBoxParam param;
        param.nKind = MSGBOX_TEAM_JOIN;
        param.pszText = szText;
        // The id goes with the box so the answer can name the player again; the role pointer is
        // not kept.
        param.nParam1 = idPlayer;
        m_dlgMsgBox.ShowMsgBox(param);
    });
    SetCommand(UICMD_TEAM_FOLLOW_END, [this](int) {
        PostMainDlgCmd(UICMD_TEAM_CONFIRM, 0);
        m_dlgMsgBox.CloseKind(MSGBOX_TEAM_FOLLOW);
    });
    SetCommand(UICMD_TEAM_PANELS_HIDE, [this, &ui](int) {
        // The current panel may be one of the two named ones and so come up twice; the second pass
        // finds it already hidden and skips it. The create panel is closed only when it is the
        // current one. m_nTeamPanel itself stays as it is.
        for (unsigned nId : {m_nTeamPanel, IDD_CDlgTeamMember, IDD_CDlgTeamLeader}) {
            CMyYvDialog* pPanel = ui.GetWindow(nId);
            if (pPanel != nullptr && pPanel->IsWindowVisible())
                pPanel->ShowDialog(0);
        }
    });
}
