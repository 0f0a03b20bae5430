// The team records: team events, the member list and invitations, the team
// counters, and the team's moves on the map.
#include "feature/ChatMsgList.h"
#include "feature/FriendList.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "network/msg/MsgAction.h"
#include "role/Hero.h"
#include "role/RoleInfo.h"
#include "time/TimeSource.h"
#include "world/GamePlayerSet.h"

#include <cstdio>
#include <cstring>

namespace {

// Applies team records to two separate stores: the hero's own member list, and the player set's
// teams of other players. Most events first ask whether the id belongs to the hero's team and then
// change one store or the other. Entry 0 of the hero's list is taken as the leader throughout.
// Names, indexes and leader ids are read before the list changes, because the later steps still
// need them. Step and jump records set the members' synchronised positions and give only the
// leader a movement.
constexpr std::uint32_t TEXT_TEAM_LEFT_HERO = 100107;
constexpr std::uint32_t TEXT_TEAM_LEFT_MEMBER = 100108;
constexpr std::uint32_t TEXT_TEAM_DISMISSED = 100109;
constexpr std::uint32_t TEXT_TEAM_KICKED_HERO = 100110;
constexpr std::uint32_t TEXT_TEAM_KICKED_MEMBER = 100111;
constexpr std::uint32_t TEXT_TEAM_FLAG_ON = 100112;
constexpr std::uint32_t TEXT_TEAM_FLAG_OFF = 100113;
constexpr std::uint32_t TEXT_TEAM_CREATED = 250239;
constexpr std::uint32_t TEXT_TEAM_REFUSED = 251086;
constexpr std::uint32_t TEXT_TEAM_NEW_LEADER = 251021;
// Notices about a member: (about the hero, the hero leads, another), each
// first for a friend.
constexpr std::uint32_t TEXT_NOTICE_FIRST = 251014;

// While the hero has this status, an invitation is put to the player even when automatic joining
// is on.
constexpr DWORD STATUS_NO_AUTO_JOIN = 0x20000;

void TeamLine(std::uint32_t idText) {
    g_objChatMsgList.AddMsg(CHero::DataSetText(idText), CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
}

// The text found by its id is the format string, so the arguments must fit its placeholders in
// number and type.
template <class... A> void TeamLineF(std::uint32_t idText, const A&... args) {
    g_objChatMsgList.AddMsgF(CHAT_CHANNEL_HINT_SECOND, CHero::DataSetText(idText), args...);
}

// The result is null for a role that is not in the player set, so callers test it. They pass false
// where the hero is dealt with separately.
CPlayer* RoleOf(OBJID id, bool bHeroIncluded) {
    return g_objPlayerSet.GetPlayer(id, bHeroIncluded ? 1 : 0);
}

// The old links are cleared before new ones are worked out from the team as it now stands, so call
// this after the team has changed. A null role is accepted.
void Relink(CPlayer* pRole) {
    if (pRole == nullptr)
        return;
    pRole->ClearFollowLinks();
    pRole->UpdateFollowLink();
}

void RelinkHero() {
    g_objHero.ClearFollowLinks();
    g_objHero.UpdateFollowLink();
}

// A leader that carried a member on its back lets it down when the team
// changes.
void LeaderDropsPassenger(OBJID idLeader) {
    // Leader id 0 is what the player set gives for a role without a team, and it is skipped
    // without a lookup. The hero is included in the lookup because the hero may be the leader.
    if (CPlayer* pLeader = idLeader != 0 ? RoleOf(idLeader, true) : nullptr)
        pLeader->DropCarriedRole();
}

// The hero's team is created: the hero is its first member.
void OnHeroCreatedTeam() {
    // An old team must go first: the hero has to become entry 0, the leader's place.
    g_objHero.ClearTeam();
    if (CTeamMember* pSelf = g_objHero.AddTeamMember(g_objHero.GetID())) {
        pSelf->bPresent = 1;
        pSelf->dwLook = g_objHero.GetTeamLookCode();
        pSelf->dwLife = static_cast<std::uint32_t>(g_objHero.GetAttrib(1));
        pSelf->dwMaxLife = static_cast<std::uint32_t>(g_objHero.GetMaxLife());
        // A name longer than the field is cut, and the result is still terminated.
        std::snprintf(pSelf->szName, sizeof pSelf->szName, "%s", g_objHero.GetName());
        pSelf->id = g_objHero.GetID();
        pSelf->dwLevel = g_objHero.GetLevel();
        pSelf->dwProfession = g_objHero.GetProfession();
    }
    g_objHero.SendLeaderRequest();
    g_objHero.SetTeamAutoAccept(true);
    g_objHero.SetTeamOption2(true);
    g_objHero.ClearTeamRequests();
    TeamLine(TEXT_TEAM_CREATED);
    PostCmdToMainWnd(UICMD_TEAM_CHANGED, 0);
    PostCmdToMainWnd(UICMD_NOBILITY_RANK_REFRESH, 0);
    PostCmdToMainWnd(UICMD_TEAM_CHAT_RESET, 0);
    // The argument is the member's index: the hero is entry 0 here, as HandleTeamMember passes the
    // index of the entry it has just added.
    PostCmdToMainWnd(UICMD_TEAM_SELF_CHANGED, 0);
}

// A member left (action 2) or was kicked (action 7).
void OnMemberLeft(OBJID id, bool bKicked) {
    // Three cases follow: the hero itself goes, a member of the hero's team goes, or somebody of
    // another team goes.
    if (id == g_objHero.GetID()) {
        // The leader's record (and, when kicked, the hero's own) must be
        // there; the soft assertion names the record that is missing.
        const CTeamMember* pLeaderInfo = g_objHero.GetTeamMemberByIndex(0);
        const CTeamMember* pMemberInfo = g_objHero.GetTeamMember(id);
        // With a record missing, the function returns before anything has changed, so the team is
        // not left half dissolved.
        if (!bKicked) {
            const CTeamMember* pMember = pLeaderInfo;
            if (pMember == nullptr) {
                ASSERT(pMember);
                return;
            }
        } else if (pLeaderInfo == nullptr) {
            ASSERT(pLeaderInfo);
            return;
        } else if (pMemberInfo == nullptr) {
            ASSERT(pMemberInfo);
            return;
        }
        // The others go on as a team of their own, without the hero.
        const OBJID idLeader = pLeaderInfo->id;
        // The leader's id was copied out of the record because it is still needed after ClearTeam
        // has emptied the list.
        LeaderDropsPassenger(idLeader);
        // When the hero was the leader, no team is set up for the others here.
        if (idLeader != g_objHero.GetID()) {
            g_objPlayerSet.AddTeam(idLeader);
            // Entry 0 is the leader, whom AddTeam has just been given, so the loop starts at 1.
            // With leader L, hero H and member M, H is skipped and M is added under L.
            for (int i = 1; i < g_objHero.GetTeamMemberAmount(); ++i) {
                const OBJID idMember = g_objHero.GetTeamMemberByIndex(i)->id;
                if (idMember == g_objHero.GetID())
                    continue;
                // After a kick, members whose role is not in the player set are left out; after a
                // leave they are added all the same.
                if (bKicked && RoleOf(idMember, false) == nullptr)
                    continue;
                g_objPlayerSet.AddTeamMember(idMember, idLeader);
            }
        }
        // The list is cleared before the links are renewed, so that the hero's links are worked
        // out without the old team.
        g_objHero.ClearJumpState();
        g_objHero.ClearTeam();
        RelinkHero();
        if (idLeader != g_objHero.GetID())
            g_objPlayerSet.RebuildTeamChain(idLeader);
        TeamLine(bKicked ? TEXT_TEAM_KICKED_HERO : TEXT_TEAM_LEFT_HERO);
        PostCmdToMainWnd(UICMD_TEAM_CHAT_RESET, 1);
        CMsgAction msg;
        IGamemap* pMap = g_objHero.GetGameMap();
        // The jump names the hero's current cell both as start and as target, so it reports the
        // position without asking for a move. Without a map the map id is 0.
        if (msg.Create(g_objHero.GetID(), g_objHero.m_Info.GetCellX(), g_objHero.m_Info.GetCellY(),
                       g_objHero.GetDir(), actionJump, g_objHero.m_Info.GetCellX(),
                       g_objHero.m_Info.GetCellY(), timeGetTime(), 0,
                       pMap ? static_cast<std::uint32_t>(pMap->GetMapDocId()) : 0))
            msg.Send();
        PostCmdToMainWnd(UICMD_TEAM_FOLLOW_END, 0);
        PostCmdToMainWnd(UICMD_TEAM_CHANGED, 0);
        PostCmdToMainWnd(UICMD_NOBILITY_RANK_REFRESH, 0);
        return;
    }
    if (g_objHero.IsTeamMember(id)) {
        // The index is looked up while the member is still listed, because the window command
        // carries its place in the old list. With L, A, B listed and B leaving, it is 2.
        int nIndex = 0;
        for (; nIndex < g_objHero.GetTeamMemberAmount(); ++nIndex)
            if (g_objHero.GetTeamMemberByIndex(nIndex)->id == id)
                break;
        if (const CTeamMember* pLeader = g_objHero.GetTeamMemberByIndex(0))
            LeaderDropsPassenger(pLeader->id);
        const CTeamMember* pMember = g_objHero.GetTeamMember(id);
        // The line is written before RemoveTeamMember, since the name comes from the record about
        // to go.
        TeamLineF(bKicked ? TEXT_TEAM_KICKED_MEMBER : TEXT_TEAM_LEFT_MEMBER, pMember->szName);
        PostCmdToMainWnd(UICMD_TEAM_MEMBER_LEFT, nIndex);
        g_objHero.RemoveTeamMember(id);
        g_objHero.RelinkTeamFollowers();
        // The hero's own departure was handled above, so the lookup can leave the hero out.
        if (CPlayer* pRole = RoleOf(id, false)) {
            Relink(pRole);
            pRole->ClearJumpState();
        }
        PostCmdToMainWnd(UICMD_STAGE_TEAM_CHECK, 0);
        PostCmdToMainWnd(UICMD_TEAM_CHANGED, 0);
        PostCmdToMainWnd(UICMD_NOBILITY_RANK_REFRESH, 0);
        return;
    }
    // The id is in another team. Its leader is read before the member is deleted, because the
    // chain is rebuilt from that leader afterwards.
    const OBJID idLeader = g_objPlayerSet.GetTeamLeaderId(id);
    if (idLeader == 0)
        return;
    LeaderDropsPassenger(idLeader);
    g_objPlayerSet.DelTeamMember(id);
    g_objPlayerSet.RebuildTeamChain(idLeader);
    if (CPlayer* pRole = RoleOf(id, false)) {
        Relink(pRole);
        pRole->ClearJumpState();
    }
}

// For a team other than the hero's, the id itself is the key under which the player set drops the
// team.
void OnDismissed(OBJID id) {
    if (!g_objHero.IsTeamMember(id)) {
        g_objPlayerSet.DelTeam(id);
        return;
    }
    g_objHero.ClearTeam();
    RelinkHero();
    TeamLine(TEXT_TEAM_DISMISSED);
    PostCmdToMainWnd(UICMD_TEAM_CHAT_RESET, 1);
    PostCmdToMainWnd(UICMD_TEAM_CHANGED, 0);
    PostCmdToMainWnd(UICMD_TEAM_FOLLOW_END, 0);
}

void OnNewLeader(OBJID id) {
    if (!g_objHero.IsTeamMember(id)) {
        // The old leader must be read before SetTeamLeader changes the answer; it is the old
        // leader who lets the passenger down.
        const OBJID idOldLeader = g_objPlayerSet.GetTeamLeaderId(id);
        g_objPlayerSet.SetTeamLeader(id);
        LeaderDropsPassenger(idOldLeader);
        // The leader is asked for again after the change, and 0 means there is no team whose chain
        // could be rebuilt.
        if (const OBJID idLeader = g_objPlayerSet.GetTeamLeaderId(id))
            g_objPlayerSet.RebuildTeamChain(idLeader);
        return;
    }
    const CTeamMember* pLeader = g_objHero.GetTeamMemberByIndex(0);
    const CTeamMember* pNewLeader = g_objHero.GetTeamMember(id);
    if (pLeader == nullptr) {
        ASSERT(pLeader);
        return;
    }
    if (pNewLeader == nullptr) {
        ASSERT(pNewLeader);
        return;
    }
    // Letting down the passenger and writing the chat line both need the old leader, so they come
    // before SetTeamLeader.
    LeaderDropsPassenger(pLeader->id);
    TeamLineF(TEXT_TEAM_NEW_LEADER, pNewLeader->szName, pLeader->szName);
    g_objHero.SetTeamLeader(id);
    g_objHero.RelinkTeamFollowers();
    // When the hero takes over the lead, applicants are accepted automatically from now on, and
    // the hero's cell and map are sent at once.
    if (id == g_objHero.GetID()) {
        g_objHero.SetTeamAutoAccept(true);
        IGamemap* pMap = g_objHero.GetGameMap();
        CMsgTeamPos msg;
        if (msg.Create(g_objHero.m_Info.GetCellX(), g_objHero.m_Info.GetCellY(),
                       pMap ? static_cast<std::uint32_t>(pMap->GetMapDocId()) : 0u))
            msg.Send();
    }
    PostCmdToMainWnd(UICMD_TEAM_CHANGED, 0);
    PostCmdToMainWnd(UICMD_NOBILITY_RANK_REFRESH, 0);
    PostCmdToMainWnd(UICMD_STAGE_TEAM_CHECK, 0);
    PostCmdToMainWnd(UICMD_TEAM_FOLLOW_END, 0);
}

void OnMemberNotice(OBJID id) {
    const CTeamMember* pMember = g_objHero.GetTeamMember(id);
    if (pMember == nullptr)
        return;
    const CFriendList& friends = g_objHero.GetFriendList();
    // For a notice about the hero, the friend test and the name concern the leader: 251014 if the
    // leader is a friend, otherwise 251015.
    if (id == g_objHero.GetID()) {
        const CTeamMember* pLeader = g_objHero.GetTeamMemberByIndex(0);
        const bool bFriend = pLeader && friends.GetFriend(pLeader->id) != nullptr;
        TeamLineF(TEXT_NOTICE_FIRST + (bFriend ? 0 : 1), pLeader ? pLeader->szName : "");
        return;
    }
    const bool bFriend = friends.GetFriend(id) != nullptr;
    // About another member, a leading hero gets 251016 for a friend and 251017 otherwise; a hero
    // who does not lead gets 251018 or 251019.
    const std::uint32_t idBase = TEXT_NOTICE_FIRST + (g_objHero.IsTeamLeader() ? 2 : 4);
    TeamLineF(idBase + (bFriend ? 0 : 1), pMember->szName);
}

// A joins B's team and jumps in behind B.
void OnJoinBehind(OBJID idA, OBJID idB) {
    // Both roles must be in the player set; otherwise there is neither a jump nor an entry in the
    // team.
    CPlayer* pA = RoleOf(idA, true);
    CPlayer* pB = RoleOf(idB, true);
    if (pA == nullptr || pB == nullptr)
        return;
    const int nDir = pB->GetDir();
    CCommand cmd;
    cmd.iType = _COMMAND_JUMP;
    // Taking B's facing step away from B's cell gives the cell behind. With B at (50, 40) and a
    // step of (1, 0), A jumps to (49, 40).
    cmd.posCell = POINT{pB->m_Info.GetCellX() - DirDx(nDir), pB->m_Info.GetCellY() - DirDy(nDir)};
    pA->SetCommand(&cmd);
    // If B has no team yet, B itself is taken as the leader under whom A is entered.
    OBJID idLeader = g_objPlayerSet.GetTeamLeaderId(idB);
    if (idLeader == 0)
        idLeader = idB;
    g_objPlayerSet.AddTeamMember(idA, idLeader);
}

} // namespace

// The meaning of the id depends on the action: the hero or another player, an applicant, a leaving
// member or a new leader. An action not listed here changes nothing.
void HandleTeam(const CMsgTeam& msg) {
    const OBJID id = msg.GetRoleId();
    switch (msg.GetAction()) {
    case TEAMACT_CREATE:
        if (id == g_objHero.GetID())
            OnHeroCreatedTeam();
        else
            g_objPlayerSet.AddTeam(id);
        break;
    case TEAMACT_APPLY:
        // An applicant that SetTeamApplicant turns down is neither accepted nor asked about.
        if (!g_objHero.SetTeamApplicant(id))
            break;
        if (g_objHero.IsTeamAutoAccept())
            g_objHero.AcceptTeamApply();
        else
            PostCmdToMainWnd(UICMD_TEAM_APPLY_ASK, 0);
        break;
    case TEAMACT_LEAVE:
        OnMemberLeft(id, false);
        break;
    case TEAMACT_DISMISS:
        OnDismissed(id);
        break;
    case TEAMACT_KICK:
        OnMemberLeft(id, true);
        break;
    case TEAMACT_FLAG_ON:
    // Both actions share the leader check, because the chat line names the leader. Without a
    // leader's record the flag stays as it was.
    case TEAMACT_FLAG_OFF: {
        const CTeamMember* pLeaderInfo = g_objHero.GetTeamMemberByIndex(0);
        if (pLeaderInfo == nullptr) {
            ASSERT(pLeaderInfo);
            break;
        }
        const bool bOn = msg.GetAction() == TEAMACT_FLAG_ON;
        if (bOn)
            g_objHero.SetTeamFlag();
        else
            g_objHero.ClearTeamFlag();
        TeamLineF(bOn ? TEXT_TEAM_FLAG_ON : TEXT_TEAM_FLAG_OFF, pLeaderInfo->szName);
        PostCmdToMainWnd(UICMD_TEAM_CHANGED, 0);
        break;
    }
    case TEAMACT_REFUSE_APPLY:
        TeamLine(TEXT_TEAM_REFUSED);
        break;
    case TEAMACT_LEADER_REQUEST:
        g_objHero.DeleteTeamMembers();
        PostCmdToMainWnd(UICMD_TEAM_LEADER_LIST, 0);
        break;
    case TEAMACT_NEW_LEADER:
        OnNewLeader(id);
        break;
    case TEAMACT_MEMBER_NOTICE:
        OnMemberNotice(id);
        break;
    case TEAMACT_JOIN_BEHIND:
        // B's id comes in two halves, the low one first. Values 0x4240 and 0x000F make 0x000F4240,
        // which is 1000000. The cast comes before the shift so that the high half is moved in the
        // id's own type.
        OnJoinBehind(id, static_cast<OBJID>(msg.GetValue1()) | static_cast<OBJID>(msg.GetValue2())
                                                                   << 16);
        break;
    case TEAMACT_DESTINATION:
        g_objHero.SetTeamDestination(msg.GetValue1(), msg.GetValue2());
        break;
    case TEAMACT_PLAYER_REQUEST:
        PostCmdToMainWnd(UICMD_TEAM_JOIN_ASK, static_cast<int>(id));
        break;
    default:
        break;
    }
}

void HandleTeamMember(const CMsgTeamMember& msg) {
    const int nCount = msg.GetEntryCount();
    SMsgTeamMemberEntry entry{};
    if (msg.GetKind() == TEAMMEMBER_INVITERS) {
        // The first inviter must be readable, since it becomes the applicant that an automatic
        // acceptance then answers.
        if (nCount < 1 || !msg.GetEntry(0, entry))
            return;
        g_objHero.SetTeamApplicant(entry.id);
        g_objHero.ClearTeamInviteText();
        if (g_objHero.IsTeamAutoJoin() && !g_objHero.TestStatus(STATUS_NO_AUTO_JOIN, 0)) {
            g_objHero.AcceptTeamInvite();
            return;
        }
        // The loop begins at 0 again, so the first inviter is listed along with the others.
        // Entries that cannot be read are skipped.
        for (int i = 0; i < nCount; ++i)
            if (msg.GetEntry(i, entry))
                g_objHero.AddTeamInviteLine(entry.szName, entry.usProfession, entry.usLevel);
        PostCmdToMainWnd(UICMD_TEAM_INVITE_ASK, 0);
        return;
    }
    // Only this kind replaces the team; any other kind that gets here adds its entries to the
    // members already listed.
    if (msg.GetKind() == TEAMMEMBER_NEW_LIST) {
        g_objHero.ClearTeam();
        PostCmdToMainWnd(UICMD_TEAM_CHAT_RESET, 1);
    }
    for (int i = 0; i < nCount; ++i) {
        if (!msg.GetEntry(i, entry))
            continue;
        CTeamMember* pInfo = g_objHero.AddTeamMember(entry.id);
        if (pInfo == nullptr) {
            ASSERT(pInfo);
            continue;
        }
        pInfo->bPresent = 1;
        pInfo->dwLook = entry.dwLook;
        pInfo->dwLife = entry.usLife;
        pInfo->dwMaxLife = entry.usMaxLife;
        pInfo->id = entry.id;
        pInfo->dwLevel = entry.usLevel;
        pInfo->dwProfession = entry.usProfession;
        // The name is copied as a block of fixed size, so the last byte is set to zero in case the
        // name fills the field.
        std::memcpy(pInfo->szName, entry.szName, sizeof pInfo->szName);
        pInfo->szName[sizeof pInfo->szName - 1] = '\0';
        PostCmdToMainWnd(UICMD_TEAM_SELF_CHANGED, g_objHero.GetTeamMemberAmount() - 1);
    }
    // The hero's list now holds this team, so the player set's entry under the same leader is
    // dropped. Otherwise the team would be kept in both stores.
    if (const CTeamMember* pLeader = g_objHero.GetTeamMemberByIndex(0))
        g_objPlayerSet.DelTeam(pLeader->id);
    g_objHero.RelinkTeamFollowers();
    PostCmdToMainWnd(UICMD_TEAM_CHANGED, 0);
    PostCmdToMainWnd(UICMD_NOBILITY_RANK_REFRESH, 0);
}

void HandleTeamCounters(const CMsgTeamCounters& msg) {
    g_objHero.AddTeamCounters(msg.GetValue(0), msg.GetValue(1), msg.GetValue(2));
}

namespace {

// Every listed member (the hero excepted) and the hero take the cell as
// their synchronised position; roles now out of range leave the set.
void SyncTeamTo(const CMsgTeamPos& msg, const POINT& cell, bool bHeroToo) {
    for (int i = 0; i < msg.GetMemberCount(); ++i) {
        const OBJID idMember = msg.GetMemberId(i);
        // Id 0 marks no member, and the hero is left to the flag below.
        if (idMember == 0 || idMember == g_objHero.GetID())
            continue;
        if (CPlayer* pRole = RoleOf(idMember, false))
            pRole->SetSyncPos(cell.x, cell.y);
    }
    if (bHeroToo) {
        g_objHero.SetSyncPos(cell.x, cell.y);
        // This comes after the hero's new position is set, because range is measured from there.
        g_objPlayerSet.DelOutOfRangePlayers(g_objHero.GetSyncX(), g_objHero.GetSyncY());
    }
}

// Range is measured from the hero's displayed cell, not the synchronised one. Without a map the
// answer is false, and callers then remove the leader.
bool IsInHeroRange(const POINT& cell) {
    IGamemap* pMap = g_objHero.GetGameMap();
    if (pMap == nullptr)
        return false;
    const POINT hero{g_objHero.m_Info.GetCellX(), g_objHero.m_Info.GetCellY()};
    return pMap->IsOutOfView(&hero, &cell) == 0;
}

void RunStep(CPlayer* pRole, int nDir) {
    CCommand cmd;
    cmd.iType = _COMMAND_RUNSTEP;
    cmd.nDir = nDir;
    pRole->SetCommand(&cmd);
}

constexpr const char* kTeamPosRecord = "team position (2070)";

// The leader's jump waits in its jump queue: the time the leader sent it
// with spaces its jumps as the leader made them.
void QueueLeaderJump(CPlayer* pLeader, const CMsgTeamPos& msg, const POINT& cell) {
    pLeader->AddJumpRequest(cell.x, cell.y, -1, static_cast<int>(msg.GetTime()));
}

} // namespace

// The first id in the record is the leader, and only the leader gets a movement. A step carries a
// direction, so its target has to be worked out; a jump carries its target cell.
void HandleTeamPos(const CMsgTeamPos& msg) {
    if (msg.GetMemberCount() == 0)
        return;
    const OBJID idLeader = msg.GetMemberId(0);
    const bool bHeroTeam = g_objHero.IsTeamMember(idLeader);
    if (msg.GetKind() == TEAMPOS_STEP) {
        const int nDir = msg.GetDir();
        // Directions run from 0 to 7. Others are dropped before a cell is worked out from them.
        if (nDir < 0 || nDir > 7) {
            LogMsg("team step with direction %d dropped", nDir);
            return;
        }
        POINT cell{0, 0};
        // For the hero's own step, the target is counted from the synchronised position and no run
        // command is given; only the positions are brought up to date.
        if (idLeader == g_objHero.GetID()) {
            if (handlershared::StepCell(kTeamPosRecord, g_objHero.GetSyncX(), g_objHero.GetSyncY(),
                                        nDir, cell))
                SyncTeamTo(msg, cell, true);
            return;
        }
        CPlayer* pLeader = RoleOf(idLeader, false);
        if (pLeader == nullptr)
            return;
        // The target depends on the leader's present cell, so without the leader, or with a cell
        // StepCell refuses, no member moves.
        if (!handlershared::StepCell(kTeamPosRecord, pLeader->m_Info.GetCellX(),
                                     pLeader->m_Info.GetCellY(), nDir, cell))
            return;
        if (bHeroTeam) {
            RunStep(pLeader, nDir);
            SyncTeamTo(msg, cell, true);
            return;
        }
        SyncTeamTo(msg, cell, false);
        if (IsInHeroRange(cell)) {
            RunStep(pLeader, nDir);
        } else {
            // A leader stepping out of the hero's view is removed first, and only then are the
            // lost teams cleared away. The role pointer must not be used after this.
            g_objPlayerSet.DelPlayer(idLeader, 1);
            g_objPlayerSet.DelLostTeams();
        }
        return;
    }
    if (msg.GetKind() != TEAMPOS_JUMP)
        return;
    // A jump off the cells a map can have moves nobody.
    if (!handlershared::CellInRange(kTeamPosRecord, msg.GetX(), msg.GetY()))
        return;
    const POINT cell{msg.GetX(), msg.GetY()};
    if (bHeroTeam) {
        SyncTeamTo(msg, cell, true);
        // The hero's own jump is not queued; for another leader, the positions are already set
        // even if the role is not in the set.
        if (idLeader != g_objHero.GetID())
            if (CPlayer* pLeader = RoleOf(idLeader, false))
                QueueLeaderJump(pLeader, msg, cell);
        return;
    }
    // The record names the target itself, so the listed members take it even when the leader's
    // role is not found, unlike in a step.
    SyncTeamTo(msg, cell, false);
    CPlayer* pLeader = RoleOf(idLeader, false);
    if (pLeader == nullptr)
        return;
    if (IsInHeroRange(cell)) {
        QueueLeaderJump(pLeader, msg, cell);
    } else {
        g_objPlayerSet.DelPlayer(idLeader, 1);
        g_objPlayerSet.DelLostTeams();
    }
}
