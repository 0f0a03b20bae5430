// The legion records: the action record's answers and events (type 1107)
// and the summary of a role's membership (type 1106). They fill the hero's
// legion data, the roles' legion fields and the legion name cache, and tell
// the windows.
#include "feature/HeroFeatures.h"
#include "feature/Phantling.h"
#include "feature/PhantlingTotem.h"
#include "feature/SynContribution.h"
#include "feature/SynData.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "world/GamePlayerSet.h"

#include <climits>
#include <cstring>
#include <strings.h>

using namespace handlershared;

namespace {

// Written to the name cache both when SYNACT_KNOWN arrives and when the hero's summary names a
// legion.
constexpr int SYN_STATE_KNOWN = 2;
constexpr char ORDER_EFFECT[] = "MilitaryOrdersReceived";

// These are the action numbers of the record itself: HandleSyndicate compares them with the
// received action, and HandleSynInfo sends SYNACT_NAME in its query. They cannot be renumbered
// freely; a number without an entry falls to the default case and changes nothing.
enum : int {
    SYNACT_APPLY = 1,
    SYNACT_INVITE = 2,
    SYNACT_LEAVE = 5,
    SYNACT_KICK = 6,
    SYNACT_NAME = 7,
    SYNACT_KNOWN = 10,
    SYNACT_DISBAND = 11,
    SYNACT_MEMBERS = 13,
    SYNACT_BILLBOARD = 14,
    SYNACT_BILLBOARD2 = 15,
    SYNACT_ADD_MEMBERS = 16,
    SYNACT_DEL_MEMBERS = 17,
    SYNACT_UPDATE_MEMBERS = 18,
    SYNACT_TOTEM_CANCELLED = 23,
    SYNACT_TOTEM_REGISTERED = 25,
    SYNACT_TOTEM_TEXT = 26,
    SYNACT_TOTEM_ENDED = 28,
    SYNACT_TOTEM_NOTICE = 29,
    SYNACT_TOTEM_OPENED = 30,
    SYNACT_REQUEST_610 = 31,
    SYNACT_REQUEST_611 = 33,
    SYNACT_REQUEST_510 = 35,
    SYNACT_REQUEST_511 = 37,
    SYNACT_RANK = 43,
    SYNACT_MEMBER_CARD = 44,
    SYNACT_FUNDS = 45,
    SYNACT_TOTEM_LEVEL = 46,
    SYNACT_RESULT = 47,
    SYNACT_ALLIES = 48,
    SYNACT_ADD_ALLY = 49,
    SYNACT_DEL_ALLY = 50,
    SYNACT_ENEMIES = 51,
    SYNACT_ADD_ENEMY = 52,
    SYNACT_DEL_ENEMY = 53,
    SYNACT_SYN_INFO = 54,
    SYNACT_ALLY_REQUEST = 55,
    SYNACT_TEXT57 = 57,
    SYNACT_OFFICERS = 58,
    SYNACT_ROSE_LIST = 62,
    SYNACT_ROLE_LEGION = 63,
    SYNACT_THRESHOLDS = 64,
    SYNACT_CONTRIBUTION_RANK = 65,
    SYNACT_TOTEM_DETAIL = 66,
    SYNACT_ORDER = 67,
    SYNACT_WORD = 68,
    SYNACT_MEMBER_STATUS = 69,
};
// A relation list's clear, add and delete come in this order after its first
// action: the list's step is the action less the first.
static_assert(SYNACT_DEL_ALLY == SYNACT_ALLIES + 2 && SYNACT_DEL_ENEMY == SYNACT_ENEMIES + 2);

// None of the hero's Phantlings serves the legion's totems any more.
void ClearTotemMarks() {
    for (int i = 0; i < g_objHero.GetPhantlingAmount(); ++i)
        if (CPhantling* pPhantling = g_objHero.GetPhantlingByIndex(i))
            pPhantling->m_bTotemMark = 0;
}

// The hero left its legion.
void LeaveLegion() {
    // Only the billboard command is posted here. The callers, the leave action and Kick, post the
    // legion and attribute commands themselves once this has cleared the data.
    ClearTotemMarks();
    g_objHero.ClearSyndicate();
    g_objHero.SetSynBillboard("");
    g_objHero.SetSynBillboardLoaded(0);
    PostCmdToMainWnd(UICMD_SYN_BILLBOARD, 0);
}

// The allies' and the enemies' lists change alike: step 0 brings the whole
// list, 1 adds the named line, 2 removes the id; the diplomacy window shows
// the change.
struct SRelationList {
    // Pointers to members let one function serve both lists. The result of add is not used by
    // UpdateRelations.
    void (CSynData::*clear)();
    bool (CSynData::*add)(const char*);
    void (CSynData::*del)(std::uint32_t);
};
constexpr SRelationList kAllies{&CSynData::ClearAllies, &CSynData::AddAlly, &CSynData::DelAlly};
constexpr SRelationList kEnemies{&CSynData::ClearEnemies, &CSynData::AddEnemy, &CSynData::DelEnemy};

// The step is the action less the list's first action: SYNACT_ADD_ALLY gives 49 - 48 = 1 and
// SYNACT_DEL_ENEMY gives 53 - 51 = 2. The last branch takes every step other than 0 and 1, so a
// new action in this range would delete unless it gets a branch of its own.
void UpdateRelations(CSynData& syn, const SRelationList& list, int nStep, const CMsgSyndicate& msg,
                     const char* pszFirst) {
    if (nStep == 0) {
        (syn.*list.clear)();
        // The list was emptied just before, so a message without lines leaves it empty.
        ForEachLine(msg, [&](const char* line) { (syn.*list.add)(line); });
    } else if (nStep == 1) {
        (syn.*list.add)(pszFirst);
    } else {
        (syn.*list.del)(msg.GetId());
    }
    PostCmdToMainWnd(UICMD_SYN_DIPLOMACY_LIST, 0);
}

// Two words of a line, each cut to 32 bytes; false without both.
bool TwoWords(const char* pszLine, char (&first)[32], char (&second)[32]) {
    // The arrays come in by reference, so sizeof gives their 32 bytes; with plain pointer
    // parameters it would give the size of a pointer.
    const synline::SField fields[] = {{'s', first, sizeof first}, {'s', second, sizeof second}};
    return synline::Scan(pszLine, fields, 2) == 2;
}

// The message names the inviting role, and the legion's id is taken from that role's own data. An
// inviter missing from the player set therefore ends the invitation without a question, as does a
// line with fewer than two words.
void Invite(const CMsgSyndicate& msg, const char* pszLine) {
    CPlayer* pRole = g_objPlayerSet.GetPlayer(msg.GetId(), 0);
    char szFirst[32];
    char szSecond[32];
    if (!pRole || !TwoWords(pszLine, szFirst, szSecond))
        return;
    CSynData& syn = g_objHero.GetSynData();
    syn.SetRequestRole(msg.GetId());
    // The id stays stored after the question is posted; HandleSynInfo reads it again when a
    // summary arrives without a legion.
    syn.SetInviteSyn(pRole->GetSyndicateId());
    // The line's second word is passed ahead of its first.
    syn.SetInviteNames(msg.GetId(), szSecond, szFirst);
    PostCmdToMainWnd(UICMD_SYN_INVITE_ASK, 0);
}

void Kick(const char* pszLine) {
    char szFirst[32];
    char szSecond[32];
    // The second word names the role that was put out, compared without regard to case. A line
    // about somebody else changes nothing here, not even the member list.
    if (!TwoWords(pszLine, szFirst, szSecond) || strcasecmp(szSecond, g_objHero.GetName()) != 0)
        return;
    // The data is cleared before the commands below are posted, so windows reading it in answer to
    // them find no legion.
    LeaveLegion();
    PostCmdToMainWnd(UICMD_LEGION_CHANGED, 0);
    PostCmdToMainWnd(UICMD_SYN_OPEN_BASE, 0);
    PostCmdToMainWnd(UICMD_HERO_ATTR_CHANGED2, 0);
}

// Receives the answer to the query HandleSynInfo sends, and any other name record. The name is cut
// to a 32-byte buffer and goes into the cache for whichever legion the message names.
void NameAnswer(const CMsgSyndicate& msg, const char* pszLine) {
    char szText[32];
    synline::CopyBounded(szText, sizeof szText, pszLine);
    g_objPlayerSet.SetSyndicateName(msg.GetId(), "", LegionShownName(szText));
    // Id 0 stands for no legion. Without the first test a record with id 0 would match a hero who
    // belongs to none and refresh its windows.
    if (msg.GetId() != 0 && msg.GetId() == g_objHero.GetSyndicateId()) {
        PostCmdToMainWnd(UICMD_LEGION_CHANGED, 0);
        PostCmdToMainWnd(UICMD_HERO_ATTR_CHANGED2, 0);
    }
}

void RankChange(const CMsgSyndicate& msg) {
    const std::uint32_t nRank = static_cast<std::uint32_t>(msg.GetValue());
    // The message's id is a role here, not a legion, and its value carries the rank.
    if (msg.GetId() == g_objHero.GetID()) {
        g_objHero.SetSyndicateRank(nRank);
        PostCmdToMainWnd(UICMD_HERO_ATTR_CHANGED2, 0);
        // The coach is told only of a hero made leader whose level stage is not 0; HandleSynInfo
        // makes the same call by comparing the level with COACH_LEVEL.
        if (nRank == SYNRANK_LEADER && g_objHero.GetLevelStage() != 0)
            SendHeroCoach(COACH_LEGION_LEADER);
        return;
    }
    if (CPlayer* pRole = g_objPlayerSet.GetPlayer(msg.GetId(), 0))
        pRole->SetSyndicateRank(nRank);
}

void RoleLegion(const CMsgSyndicate& msg, const char* pszLine) {
    std::uint32_t idSyn = 0;
    char szName[32];
    std::uint32_t nRank = 0;
    // The name is not used afterwards, but it stands between the two numbers and has to be read to
    // reach the rank. A line holding 120, a name and 50 gives legion 120 and rank 50.
    const synline::SField fields[] = {
        {'u', &idSyn, 0}, {'s', szName, sizeof szName}, {'u', &nRank, 0}};
    // All three fields must be read before the role is touched, so a short line cannot change the
    // id without the rank.
    if (synline::Scan(pszLine, fields, 3) < 3)
        return;
    if (CPlayer* pRole = g_objPlayerSet.GetPlayer(msg.GetId(), 0)) {
        pRole->SetSyndicateId(idSyn);
        pRole->SetSyndicateRank(nRank);
    }
}

void MilitaryOrder(const char* pszLine) {
    // A hero who leads the legion gets neither the text nor the effect.
    if (g_objHero.GetSyndicateRank() == SYNRANK_LEADER)
        return;
    g_objHero.GetSynData().SetMilitaryOrder(pszLine);
    g_objHero.AddEffect(ORDER_EFFECT);
    PostCmdToMainWnd(UICMD_SYN_RANK_SINK, 0);
}

void TotemEnded(const CMsgSyndicate& msg) {
    // Serves both the cancelled and the ended action. When the hero holds no Phantling with this
    // id, no window is told either.
    if (CPhantling* pPhantling = g_objHero.GetPhantling(msg.GetId()))
        pPhantling->m_bTotemMark = 0;
    else
        return;
    PostCmdToMainWnd(UICMD_TOTEM_REGISTER_MODE_5, static_cast<int>(msg.GetId()));
}

void TotemRegistered(const CMsgSyndicate& msg, const char* pszLine) {
    std::uint32_t dwA = 0;
    std::uint32_t dwB = 0;
    const synline::SField fields[] = {{'u', &dwA, 0}, {'u', &dwB, 0}};
    CPhantling* pPhantling = g_objHero.GetPhantling(msg.GetId());
    // The Phantling and both numbers are needed before anything is written, so the mark and the
    // registration change together or not at all.
    if (!pPhantling || synline::Scan(pszLine, fields, 2) < 2)
        return;
    pPhantling->m_bTotemMark = 1;
    g_objHero.GetPhantlingTotem().SetRegistration(msg.GetId(), dwA, dwB);
    PostCmdToMainWnd(UICMD_TOTEM_REGISTER_MODE_3, 0);
}

// Turns actions 31, 33, 35 and 37 into 610, 611, 510 and 511. The default stands for 37, so
// another action passed in would also come out as 511.
int RequestCode(int nAction) {
    switch (nAction) {
    case SYNACT_REQUEST_610:
        return 610;
    case SYNACT_REQUEST_611:
        return 611;
    case SYNACT_REQUEST_510:
        return 510;
    default:
        return 511;
    }
}

} // namespace

// Sorts the record by its action. What the message's id means depends on that action: a role for
// an invitation, a rank or a member's status, a legion for a name or a disbanding, a Phantling for
// a totem's registration or end. Small changes are made in place, longer ones in the functions
// above; the data is filled first and the windows are told afterwards.
void HandleSyndicate(const CMsgSyndicate& msg) {
    CSynData& syn = g_objHero.GetSynData();
    char szFirst[LINE_SIZE];
    msg.GetString(0, szFirst, sizeof szFirst);
    // Tells a message without lines from one whose first line is empty; the billboard and the
    // totem text are replaced only when a line was sent.
    const bool bHasLine = msg.GetStringCount() > 0;
    const int nAction = msg.GetAction();
    switch (nAction) {
    case SYNACT_APPLY:
        syn.SetRequestRole(msg.GetId());
        PostCmdToMainWnd(UICMD_SYN_INVITE_PLAYER_ASK, 0);
        break;
    case SYNACT_INVITE:
        Invite(msg, szFirst);
        break;
    case SYNACT_LEAVE:
        // The message's id is not looked at: this action concerns the hero itself.
        LeaveLegion();
        PostCmdToMainWnd(UICMD_LEGION_CHANGED, 0);
        PostCmdToMainWnd(UICMD_HERO_ATTR_CHANGED2, 0);
        break;
    case SYNACT_KICK:
        Kick(szFirst);
        break;
    case SYNACT_NAME:
        NameAnswer(msg, szFirst);
        break;
    case SYNACT_KNOWN:
        g_objPlayerSet.GetSyndicateName(msg.GetId());
        g_objPlayerSet.SetSyndicateState(msg.GetId(), SYN_STATE_KNOWN);
        PostCmdToMainWnd(UICMD_LEGION_CHANGED, 0);
        break;
    case SYNACT_DISBAND:
        // The hero's own legion dissolved: its billboard goes with it and is
        // asked afresh for a next legion.
        if (msg.GetId() != 0 && msg.GetId() == g_objHero.GetSyndicateId()) {
            g_objHero.SetSynBillboardLoaded(0);
            PostCmdToMainWnd(UICMD_SYN_BILLBOARD, 0);
        }
        // The cache entry is cleared for whichever legion dissolved, and the two commands below
        // follow in each case.
        g_objPlayerSet.ClearSyndicate(msg.GetId());
        PostCmdToMainWnd(UICMD_LEGION_CHANGED, 0);
        PostCmdToMainWnd(UICMD_HERO_ATTR_CHANGED2, 0);
        break;
    case SYNACT_MEMBERS:
        // This action brings the whole list, so the old one goes first. SYNACT_ADD_MEMBERS reads
        // the same kind of lines but adds them to what is held.
        syn.ClearMembers();
        ForEachLine(msg, [&](const char* line) { syn.AddMember(line); });
        PostCmdToMainWnd(UICMD_SYN_MEMBERS_CHANGED, 0);
        break;
    case SYNACT_BILLBOARD:
    case SYNACT_BILLBOARD2:
        if (bHasLine) {
            g_objHero.SetSynBillboard(szFirst);
            g_objHero.SetSynBillboardLoaded(1);
            PostCmdToMainWnd(UICMD_SYN_BILLBOARD, 0);
        }
        break;
    case SYNACT_ADD_MEMBERS:
        ForEachLine(msg, [&](const char* line) { syn.AddMember(line); });
        PostCmdToMainWnd(UICMD_SYN_MEMBERS_CHANGED, 0);
        break;
    case SYNACT_DEL_MEMBERS:
        // Here a line is handed over as the member's name, not as a full member record.
        ForEachLine(msg, [&](const char* line) { syn.DelMemberByName(line); });
        PostCmdToMainWnd(UICMD_SYN_MEMBERS_CHANGED, 0);
        break;
    case SYNACT_UPDATE_MEMBERS:
        ForEachLine(msg, [&](const char* line) { syn.UpdateMember(line); });
        PostCmdToMainWnd(UICMD_SYN_MEMBERS_CHANGED, 0);
        PostCmdToMainWnd(UICMD_HERO_ATTR_CHANGED2, 0);
        break;
    case SYNACT_TOTEM_CANCELLED:
    case SYNACT_TOTEM_ENDED:
        TotemEnded(msg);
        break;
    case SYNACT_TOTEM_REGISTERED:
        TotemRegistered(msg, szFirst);
        break;
    case SYNACT_TOTEM_TEXT:
        if (bHasLine)
            g_objHero.GetPhantlingTotem().SetText(szFirst);
        // Posted even when no line came; the text held before then stays.
        PostCmdToMainWnd(UICMD_TOTEM_REGISTER_MODE_4, 0);
        break;
    case SYNACT_TOTEM_NOTICE:
        // Nothing is stored for a notice; the id reaches the window as the command's parameter.
        PostCmdToMainWnd(UICMD_TOTEM_REGISTER_MODE_6, static_cast<int>(msg.GetId()));
        break;
    case SYNACT_TOTEM_OPENED:
        // The window is told only when MarkRecord reports success for this id.
        if (g_objHero.GetPhantlingTotem().MarkRecord(msg.GetId()))
            PostCmdToMainWnd(UICMD_TOTEM_REGISTRATION, 0);
        break;
    case SYNACT_TOTEM_LEVEL:
        g_objHero.GetPhantlingTotem().SetLevelValue(msg.GetValue());
        break;
    case SYNACT_REQUEST_610:
    case SYNACT_REQUEST_611:
    case SYNACT_REQUEST_510:
    case SYNACT_REQUEST_511:
        syn.SetRequest(szFirst, RequestCode(nAction));
        // The window receives the raw action while the stored request holds the translated code:
        // action 31 is posted as 31 and stored as 610.
        PostCmdToMainWnd(UICMD_SYN_REQUEST_ASK, nAction);
        break;
    case SYNACT_RANK:
        RankChange(msg);
        break;
    case SYNACT_MEMBER_CARD:
        // The window opens only on a line SetMemberCard accepted; SYNACT_SYN_INFO and
        // SYNACT_ALLY_REQUEST follow the same rule.
        if (syn.SetMemberCard(szFirst))
            PostCmdToMainWnd(UICMD_SYN_MEMBER_CARD, 0);
        break;
    case SYNACT_FUNDS:
        g_objHero.SetSyndicateFunds(msg.GetAmountLow(), msg.GetAmountHigh());
        PostCmdToMainWnd(UICMD_LEGION_CHANGED, 0);
        break;
    case SYNACT_RESULT:
        syn.SetResultText(szFirst);
        PostCmdToMainWnd(UICMD_SYN_MEMBER_RESULT, 0);
        break;
    case SYNACT_ALLIES:
    case SYNACT_ADD_ALLY:
    case SYNACT_DEL_ALLY:
        // UpdateRelations gets the distance from the list's first action, 0 to 2, which the
        // static_assert above keeps in order.
        UpdateRelations(syn, kAllies, nAction - SYNACT_ALLIES, msg, szFirst);
        break;
    case SYNACT_ENEMIES:
    case SYNACT_ADD_ENEMY:
    case SYNACT_DEL_ENEMY:
        UpdateRelations(syn, kEnemies, nAction - SYNACT_ENEMIES, msg, szFirst);
        break;
    case SYNACT_SYN_INFO:
        if (syn.SetSynInfo(szFirst))
            PostCmdToMainWnd(UICMD_SYN_DIPLOMACY_SELECTED, 0);
        break;
    case SYNACT_ALLY_REQUEST:
        if (syn.SetAllyRequest(szFirst))
            PostCmdToMainWnd(UICMD_SYN_APPLY_ASK, 0);
        break;
    case SYNACT_TEXT57: {
        char szName[32];
        // The line buffer is LINE_SIZE long, the name's only 32 bytes, so a longer line is cut
        // before it becomes the target name.
        synline::CopyBounded(szName, sizeof szName, szFirst);
        g_strSynTargetName = szName;
        PostCmdToMainWnd(UICMD_ASK_KIND102, 0);
        break;
    }
    case SYNACT_OFFICERS:
        syn.ClearOfficerRecords();
        ForEachLine(msg, [&](const char* line) { syn.AddOfficerRecord(line); });
        PostCmdToMainWnd(UICMD_SYN_APPOINT, 0);
        break;
    case SYNACT_ROLE_LEGION:
        RoleLegion(msg, szFirst);
        break;
    case SYNACT_ROSE_LIST: {
        CSynContribution& ranks = g_objHero.GetSynContribution();
        // The list is begun with the message's id before the lines are added to it.
        ranks.BeginRoseList(msg.GetId());
        ForEachLine(msg, [&](const char* line) { ranks.AddRoseLine(line); });
        PostCmdToMainWnd(UICMD_SYN_CONTRIBUTE_LIST, 0);
        break;
    }
    case SYNACT_THRESHOLDS:
        g_objHero.GetSynContribution().SetThresholds(szFirst);
        break;
    case SYNACT_CONTRIBUTION_RANK: {
        CSynContribution& ranks = g_objHero.GetSynContribution();
        // Both numbers are narrowed to 16 bits, so only the low half counts: 70000 would arrive as
        // 4464.
        ranks.BeginRankPage(msg.GetId(), static_cast<std::uint16_t>(msg.GetValue()),
                            static_cast<std::uint16_t>(msg.GetValue2()));
        ForEachLine(msg, [&](const char* line) { ranks.AddRankLine(line); });
        PostCmdToMainWnd(UICMD_SYN_CONTRIBUTE_RANK, 0);
        break;
    }
    case SYNACT_TOTEM_DETAIL: {
        CPhantlingTotem& totem = g_objHero.GetPhantlingTotem();
        // Clearing comes first, so that the value and the lines set below belong to this message
        // alone.
        totem.ClearDetails();
        totem.SetDetailValue(msg.GetId(), static_cast<std::uint32_t>(msg.GetValue()));
        ForEachLine(msg, [&](const char* line) { totem.AddDetailLine(line); });
        PostCmdToMainWnd(UICMD_SYN_TOTEM_LIST, 0);
        break;
    }
    case SYNACT_ORDER:
        MilitaryOrder(szFirst);
        break;
    case SYNACT_WORD:
        // The legion's word is the combat-power bonus its members get.
        syn.SetWord(msg.GetValue());
        // The same value is kept in two places, the legion data and the hero's power bonus, and
        // the two must change together.
        g_objHero.SetSynPowerBonus(msg.GetValue());
        break;
    case SYNACT_MEMBER_STATUS:
        // The status is held as 0 or 1: a value of 1 gives 1, and any other value, 2 for example,
        // gives 0. An unknown member is passed over, though the commands below are still posted.
        if (SSynMember* pMember = syn.FindMemberById(msg.GetId()))
            pMember->nStatus = msg.GetValue() == 1 ? 1 : 0;
        PostCmdToMainWnd(UICMD_SYN_MEMBERS_CHANGED, 0);
        PostCmdToMainWnd(UICMD_LEGION_CHANGED, 0);
        break;
    default:
        break;
    }
}

// A summary about another role sets just that role's legion id and rank and ends there. One about
// the hero fills all its legion fields, clears them again if it has no legion, tells the windows
// and then asks for the legion's name.
void HandleSynInfo(const CMsgSynInfo& msg) {
    const SMsgSynInfo info = msg.GetInfo();
    if (info.idRole != g_objHero.GetID()) {
        if (CPlayer* pRole = g_objPlayerSet.GetPlayer(info.idRole, 0)) {
            pRole->SetSyndicateId(info.idSyn);
            pRole->SetSyndicateRank(info.usRank);
        }
        return;
    }
    CSynData& syn = g_objHero.GetSynData();
    // An invitation is still remembered, yet the summary reports no legion: the cached legion
    // states are reset.
    if (syn.GetInviteSyn() != 0 && info.idSyn == 0)
        g_objPlayerSet.ResetSyndicateStates();

    char szLeader[32];
    char szName2[32];
    msg.GetLeaderName(szLeader, sizeof szLeader);
    msg.GetSecondName(szName2, sizeof szName2);
    g_objHero.SetSyndicateId(info.idSyn);
    g_objHero.SetSyndicateRank(info.usRank);
    g_objHero.SetSyndicateContribution(static_cast<int>(info.dwContribution));
    g_objHero.SetSyndicateFunds(info.dwFundsLow, info.dwFundsHigh);
    g_objHero.SetSyndicateLeaderName(szLeader);
    g_objHero.SetSynName2(szName2);
    // The windows count pages with it: a count past an int is held there.
    g_objHero.SetSyndicateMemberCount(static_cast<int>(handlershared::HeldInRange(
        "legion summary (1106)", "member count", info.dwMembers, 0, INT_MAX)));
    // The high half is widened before the shift, because shifting a 32-bit value by 32 is
    // undefined. High 1 and low 5 give 4294967301.
    syn.SetWideValue(static_cast<std::uint64_t>(info.dwWideHigh) << 32 | info.dwWideLow);
    g_objHero.SetSynFlag(info.ucByte);
    // The contribution stored with the hero above goes into the summary values as well, as the
    // first of the four.
    const std::uint32_t four[4] = {info.dwContribution, info.dwValueB, info.dwValueC,
                                   info.dwValueD};
    std::uint32_t five[5];
    // Copies 20 bytes, five 32-bit values, so dwValues must hold at least that many.
    std::memcpy(five, info.dwValues, sizeof five);
    syn.SetSummaryValues(four, five);

    if (info.usRank == SYNRANK_LEADER && g_objHero.GetLevel() >= COACH_LEVEL)
        SendHeroCoach(COACH_LEGION_LEADER);
    // Runs after the setters above: they have already stored this record's values, and clearing
    // any earlier would let them fill the fields again for a hero without a legion.
    if (info.idSyn == 0) {
        ClearTotemMarks();
        g_objHero.ClearSyndicate();
    } else
        g_objPlayerSet.SetSyndicateState(info.idSyn, SYN_STATE_KNOWN);
    PostCmdToMainWnd(UICMD_LEGION_CHANGED, 0);
    PostCmdToMainWnd(UICMD_SYN_MEMBERS_CHANGED, 0);
    PostCmdToMainWnd(UICMD_HERO_ATTR_CHANGED2, 0);
    if (info.idSyn != 0) {
        // The summary carries no legion name, so it is asked for by id. The reply comes back under
        // the same action and ends in NameAnswer, which refreshes the windows again.
        CMsgSyndicate query;
        if (query.Create(static_cast<std::uint16_t>(SYNACT_NAME), info.idSyn))
            query.Send();
    }
}
