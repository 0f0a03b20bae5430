// The hero's own team: the member list the team records fill, the pending
// request, the invitation text, and the team requests the windows and the
// automatic team-up send.
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"

#include "feature/ChatMsgList.h"
#include "feature/Trade.h"
#include "foundation/ListBound.h"
#include "foundation/uicmd/UiCommand.h"
#include "gamemap/IGamemap.h"
#include "network/msg/MsgTeam.h"
#include "role/PlayerWorld.h"
#include "role/RoleInfo.h"

#include <algorithm>
#include <cstring>

namespace {

// The team invitation text a window shows, at most this long.
constexpr std::size_t TEAM_INVITE_TEXT_MAX = 16384;

// Taken from CTeamData so that the checks here and the member list keep the same limit.
constexpr int TEAM_MEMBER_LIMIT = CTeamData::MEMBER_LIMIT;
constexpr int TEAM_JOINED_RUN_STOP_ARG = 5;

constexpr std::uint32_t TEXT_TEAM_ALREADY = 100093;
constexpr std::uint32_t TEXT_TEAM_NONE = 100095;
constexpr std::uint32_t TEXT_TEAM_NOT_LEADING = 100097;
constexpr std::uint32_t TEXT_TEAM_NOT_LEADER = 100098;
constexpr std::uint32_t TEXT_INVITE_HEADING = 250218;
constexpr std::uint32_t TEXT_INVITE_LINE = 250217;
// The base of the profession names: the class, 1 to 5, is added to it, so the first name used is
// 160009.
constexpr std::uint32_t TEXT_PROFESSION_FIRST = 160008;
constexpr std::uint32_t TEXT_TEAM_IN_ONE = 100094;
constexpr std::uint32_t TEXT_HERO_BUSY = 251003;
constexpr std::uint32_t TEXT_ROLE_BUSY = 251004;
constexpr std::uint32_t TEXT_TEAM_FULL_THERE = 251005;
constexpr std::uint32_t TEXT_TEAM_CLOSED = 251006;
constexpr std::uint32_t TEXT_APPLIED = 251007;
constexpr std::uint32_t TEXT_PLAYER_BUSY = 251008;
constexpr std::uint32_t TEXT_TEAM_FULL = 251009;
constexpr std::uint32_t TEXT_INVITED = 251010;
constexpr std::uint32_t TEXT_NO_TEAM_THERE = 251011;
constexpr std::uint32_t TEXT_NOT_A_PLAYER = 251012;
constexpr std::uint32_t TEXT_PLAYER_GONE = 251013;
constexpr std::uint32_t TEXT_INVITE_NOT_HERE = 251022;
constexpr std::uint32_t TEXT_APPLY_NOT_HERE = 251023;
constexpr std::uint32_t TEXT_TEAM_SHUT = 251298;

constexpr DWORD STATUS_TEAM_SHUT = 0x200000;

// A role in a special region or with status bit 5 takes no team requests.
bool IsKeptFromTeams(const CRole& role) {
    return role.TestStatus(ROLESTATUS_SPECIAL_REGION, 0) || role.TestStatus(ROLESTATUS_BIT5, 0);
}

// Shows a red hint line. Despite the name it also carries the lines shown when an invitation or
// application goes out. A missing text gives an empty line, not a null pointer.
void TeamRefusal(std::uint32_t idText) {
    const char* pszText = CHero::DataSetText(idText);
    g_objChatMsgList.AddMsg(pszText ? pszText : "", CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
}

} // namespace

// Only a newly added member stops the automatic run, and only while the hero is not the leader. An
// id that AddMember does not report as new leaves the run alone.
CTeamMember* CHero::AddTeamMember(OBJID id) {
    bool bAdded = false;
    CTeamMember* pMember = m_objTeam.AddMember(id, &bAdded);
    if (bAdded && !IsTeamLeader()) {
        StopAutoRun();
        PostCmdToMainWnd(UICMD_AUTORUN_EVENT, TEAM_JOINED_RUN_STOP_ARG);
    }
    return pMember;
}

// Empties the members and the counters only; the pending request, invitation text and destination
// are left to ResetTeamRequests.
void CHero::ClearTeam() {
    m_objTeam.Clear();
    std::fill(std::begin(m_nTeamCounter), std::end(m_nTeamCounter), 0);
}

void CHero::UpdateTeamPresence() {
    IPlayerWorld& world = PlayerWorld();
    // A member counts as present when the player world can find its id.
    m_objTeam.UpdatePresence(
        GetID(), [&world](std::uint32_t id) { return world.FindPlayer(id, false) != nullptr; });
}

void CHero::RelinkTeamFollowers() {
    RefreshTeamFollowLinks();
}

std::uint32_t CHero::GetTeamLookCode() const {
    // Packs three values into one decimal number: look 3, sex 1 and head 12 give 3 + 1000 + 120000
    // = 121003.
    return static_cast<std::uint32_t>(m_Info.nLook + GetSex() * 1000 +
                                      static_cast<int>(m_Info.usHead) * 10000);
}

// The requester is replaced only when the player is found, since the name comes from that role. On
// false the earlier requester stays, and the answers below would still go to it.
bool CHero::SetTeamApplicant(OBJID id) {
    CPlayer* pRole = PlayerWorld().FindPlayer(id, false);
    if (pRole == nullptr)
        return false;
    m_objTeam.SetRequester(id, pRole->GetName());
    return true;
}

void CHero::AddTeamInviteLine(const char* pszName, std::uint32_t dwProfession,
                              std::uint32_t dwLevel) {
    const char* pszSafeName = pszName ? pszName : "";
    char line[CHAT_MSG_FORMAT_SIZE];
    // The heading is written once, when the text is empty, with the name from the first record.
    // Later records add only their own line.
    if (m_strTeamInvite.empty()) {
        SafeFormatN(line, sizeof line, DataSetText(TEXT_INVITE_HEADING), pszSafeName);
        m_strTeamInvite += line;
        m_strTeamInvite += '\n';
    }
    // The tens of the profession are its class: 25 gives class 2 and text 160010. Classes outside
    // 1 to 5, such as 63 with class 6, get an empty name.
    const std::uint32_t dwClass = dwProfession / 10;
    const char* pszProfession =
        dwClass >= 1 && dwClass <= 5 ? DataSetText(TEXT_PROFESSION_FIRST + dwClass) : "";
    SafeFormatN(line, sizeof line, DataSetText(TEXT_INVITE_LINE), pszSafeName,
                pszProfession ? pszProfession : "", dwLevel);
    // One line a record: the text stays as long as a window can show.
    if (m_strTeamInvite.size() + std::strlen(line) + 1 > TEAM_INVITE_TEXT_MAX) {
        // The cap itself is passed as the size, which stands for a full list. The result is not
        // needed: the line is dropped either way and the text gathered so far stays.
        ListHasRoom(SERVER_LIST_CAP, "team invitation lines");
        return;
    }
    m_strTeamInvite += line;
    m_strTeamInvite += '\n';
}

// The sums go through unsigned because signed overflow is undefined in C++. Adding 1 to 2147483647
// gives -2147483648.
void CHero::AddTeamCounters(std::int32_t a, std::int32_t b, std::int32_t c) {
    // The counters wrap as the server's words do.
    m_nTeamCounter[0] = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_nTeamCounter[0]) +
                                                  static_cast<std::uint32_t>(a));
    m_nTeamCounter[1] = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_nTeamCounter[1]) +
                                                  static_cast<std::uint32_t>(b));
    m_nTeamCounter[2] = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_nTeamCounter[2]) +
                                                  static_cast<std::uint32_t>(c));
}

// An index outside 0 to 2 reads as 0, which a caller cannot tell from a counter at zero.
std::int32_t CHero::GetTeamCounter(int nIndex) const {
    return nIndex >= 0 && nIndex < 3 ? m_nTeamCounter[nIndex] : 0;
}

void CHero::SetTeamDestination(int x, int y) {
    m_ptTeamDestination = POINT{x, y};
    // The flag is set for (0, 0) as well, so it tells that a destination has arrived, not that a
    // run is under way. ResetTeamRequests takes it back.
    m_bTeamDestination = 1;
    // The leader's run shows as the mini-map's travel target, with its way
    // arrow; the leader's (0, 0) ends the run, and the target goes.
    if (x == 0 && y == 0)
        m_objMiniMap.DropTarget();
    else
        m_objMiniMap.SetTarget(x, y);
}

// Drops what is pending around the team, together with the trade and the business figures. The
// member list and the counters are not touched; ClearTeam empties those.
void CHero::ResetTeamRequests() {
    m_objTeam.ClearRequester();
    m_strTeamInvite.clear();
    m_bTeamAutoAccept = 0;
    m_bTeamOption2 = 0;
    m_dwTeamFlag = 0;
    m_vecTeamRequest.clear();
    m_bTeamDestination = 0;
    m_ptTeamDestination = POINT{};
    GetTrade().Reset();
    ClearBusinessInfo();
    ClearBusinessIncome();
}

// True only when the record was both built and sent. It says nothing of the answer, and no request
// here changes the member list itself.
bool CHero::SendTeamAction(std::uint32_t idRole, int nAction) {
    CMsgTeam msg;
    return msg.Create(idRole, nAction) && msg.Send();
}

// Membership is tested first so that a hero without a team gets a different line from a member who
// does not lead. It shows the refusal itself, so callers just stop on false.
bool CHero::CheckTeamLeader() {
    if (m_objTeam.GetMemberAmount() == 0) {
        TeamRefusal(TEXT_TEAM_NOT_LEADING);
        return false;
    }
    if (!IsTeamLeader()) {
        TeamRefusal(TEXT_TEAM_NOT_LEADER);
        return false;
    }
    return true;
}

void CHero::CreateTeam() {
    if (m_objTeam.GetMemberAmount() != 0) {
        TeamRefusal(TEXT_TEAM_ALREADY);
        return;
    }
    SendTeamAction(GetID(), TEAMACT_CREATE);
}

void CHero::LeaveTeam() {
    if (m_objTeam.GetMemberAmount() == 0) {
        TeamRefusal(TEXT_TEAM_NONE);
        return;
    }
    SendTeamAction(GetID(), TEAMACT_LEAVE);
}

// The answer goes to the requester kept in the team data, which the accepting and refusing of
// invitations and applications all share. SetTeamApplicant must have stored the right player
// before.
void CHero::AcceptTeamInvite() {
    if (m_objTeam.GetMemberAmount() != 0) {
        TeamRefusal(TEXT_TEAM_ALREADY);
        return;
    }
    SendTeamAction(m_objTeam.GetRequesterId(), TEAMACT_ACCEPT_INVITE);
}

// Refusing needs no membership check, so it works for a hero already in a team too.
void CHero::RefuseTeamInvite() {
    SendTeamAction(m_objTeam.GetRequesterId(), TEAMACT_REFUSE_INVITE);
}

void CHero::AcceptTeamApply() {
    if (CheckTeamLeader())
        SendTeamAction(m_objTeam.GetRequesterId(), TEAMACT_ACCEPT_APPLY);
}

void CHero::RefuseTeamApply() {
    SendTeamAction(m_objTeam.GetRequesterId(), TEAMACT_REFUSE_APPLY);
}

void CHero::KickTeamMember(OBJID id) {
    if (CheckTeamLeader())
        SendTeamAction(id, TEAMACT_KICK);
}

void CHero::SendLeaderRequest() {
    if (CheckTeamLeader())
        SendTeamAction(GetID(), TEAMACT_LEADER_REQUEST);
}

// On true pPlayer is never null. On false it may be null or already set, so callers use it only
// after true. bQuiet silences just the case of a hero without a team; the later refusals still
// show their line.
bool CHero::CheckTeamInvite(OBJID idPlayer, bool bQuiet, CPlayer*& pPlayer) {
    pPlayer = nullptr;
    // An invitation to oneself is dropped without a line.
    if (idPlayer == GetID())
        return false;
    pPlayer = PlayerWorld().FindPlayer(idPlayer, false);
    if (pPlayer == nullptr) {
        TeamRefusal(TEXT_PLAYER_GONE);
        return false;
    }
    // The automatic team-up asks nothing of a hero without a team.
    if (bQuiet && m_objTeam.GetMemberAmount() == 0)
        return false;
    if (!CheckTeamLeader())
        return false;
    if (IsKeptFromTeams(*this)) {
        TeamRefusal(TEXT_HERO_BUSY);
        return false;
    }
    // The companion's id is excluded on its own, whatever IsPlayerId says of it.
    if (!IsPlayerId(idPlayer) || idPlayer == ID_COMPANION) {
        TeamRefusal(TEXT_NOT_A_PLAYER);
        return false;
    }
    if (IsKeptFromTeams(*pPlayer)) {
        TeamRefusal(TEXT_PLAYER_BUSY);
        return false;
    }
    if (GetTeamMemberAmount() >= TEAM_MEMBER_LIMIT) {
        TeamRefusal(TEXT_TEAM_FULL);
        return false;
    }
    return true;
}

void CHero::InviteToTeam(OBJID idPlayer) {
    CPlayer* pPlayer = nullptr;
    if (!CheckTeamInvite(idPlayer, false, pPlayer))
        return;
    IGamemap* pMap = GetGameMap();
    // Without a map the cell counts as not steep, so the invitation goes on.
    const bool bSteep = pMap != nullptr && pMap->IsSteepCell(m_Info.GetCellX(), m_Info.GetCellY());
    // From a steep cell only a player whose movement is locked can be invited.
    if (bSteep && !pPlayer->IsMoveLocked()) {
        TeamRefusal(TEXT_INVITE_NOT_HERE);
        return;
    }
    // The line appears before the request is sent and the result of sending is not looked at, so
    // it confirms the attempt and not an answer.
    TeamRefusal(TEXT_INVITED);
    SendTeamAction(idPlayer, TEAMACT_INVITE);
}

// Shares the checks with InviteToTeam but leaves out the steep cell test and the confirming line.
void CHero::InviteToTeamQuiet(OBJID idPlayer) {
    CPlayer* pPlayer = nullptr;
    if (CheckTeamInvite(idPlayer, true, pPlayer))
        SendTeamAction(idPlayer, TEAMACT_INVITE);
}

// The reverse of the invitation's condition: here the hero must not be in a team.
bool CHero::CheckTeamApply() {
    if (m_objTeam.GetMemberAmount() != 0) {
        TeamRefusal(TEXT_TEAM_IN_ONE);
        return false;
    }
    if (IsKeptFromTeams(*this)) {
        TeamRefusal(TEXT_HERO_BUSY);
        return false;
    }
    return true;
}

// The role may be an ordinary member: the request is redirected to that team's leader.
void CHero::ApplyToJoinTeam(OBJID idRole) {
    if (!CheckTeamApply())
        return;
    IPlayerWorld& world = PlayerWorld();
    // Only roles in view are asked for; any other id sends nothing.
    CPlayer* pRole = world.FindPlayer(idRole, false);
    // The null test has to come before IsInTeam, which is called through the pointer.
    if (!IsPlayerId(idRole) || pRole == nullptr || !pRole->IsInTeam()) {
        TeamRefusal(TEXT_NO_TEAM_THERE);
        return;
    }
    if (IsKeptFromTeams(*pRole)) {
        TeamRefusal(TEXT_ROLE_BUSY);
        return;
    }
    if (pRole->GetFlag113() == 0) {
        TeamRefusal(TEXT_TEAM_CLOSED);
        return;
    }
    if (pRole->TestStatus(STATUS_TEAM_SHUT, 0)) {
        TeamRefusal(TEXT_TEAM_SHUT);
        return;
    }
    IGamemap* pMap = GetGameMap();
    const bool bSteep =
        pMap != nullptr && pMap->IsSteepCell(pRole->m_Info.GetCellX(), pRole->m_Info.GetCellY());
    // Mirrors the invitation: the other role's cell is tested, and the hero is the one whose
    // movement must be locked.
    if (bSteep && !IsMoveLocked()) {
        TeamRefusal(TEXT_APPLY_NOT_HERE);
        return;
    }
    // A role with the leader status is its own leader; for another member the world is asked, and
    // 0 means that no leader is known.
    const OBJID idLeader =
        pRole->TestStatus(STATUS_TEAM_LEADER, 0) ? idRole : world.GetTeamLeaderId(idRole);
    // Members are looked up by slot, so an id in the last one means a full team; with a limit of 5
    // that would be slot 4. An unknown leader gets the same line as a full team.
    if (idLeader == 0 || world.GetCachedTeamMember(idLeader, TEAM_MEMBER_LIMIT - 1) != 0) {
        TeamRefusal(TEXT_TEAM_FULL_THERE);
        return;
    }
    TeamRefusal(TEXT_APPLIED);
    SendTeamAction(idLeader, TEAMACT_APPLY);
}

// Takes the leader's own id, so a role without the leader status is turned away rather than
// resolved to its leader. It sends without a confirming line.
void CHero::ApplyToTeamLeader(OBJID idLeader) {
    if (!CheckTeamApply())
        return;
    CPlayer* pLeader = PlayerWorld().FindPlayer(idLeader, false);
    if (!IsPlayerId(idLeader) || pLeader == nullptr ||
        !pLeader->TestStatus(STATUS_TEAM_LEADER, 0)) {
        TeamRefusal(TEXT_NO_TEAM_THERE);
        return;
    }
    if (IsKeptFromTeams(*pLeader)) {
        TeamRefusal(TEXT_ROLE_BUSY);
        return;
    }
    // Fullness is read from the size the leader's role carries, not from the cached member slots
    // that ApplyToJoinTeam looks at.
    if (pLeader->GetTeamSize() >= static_cast<std::uint32_t>(TEAM_MEMBER_LIMIT)) {
        TeamRefusal(TEXT_TEAM_FULL_THERE);
        return;
    }
    if (pLeader->GetFlag113() == 0) {
        TeamRefusal(TEXT_TEAM_CLOSED);
        return;
    }
    SendTeamAction(idLeader, TEAMACT_APPLY);
}
