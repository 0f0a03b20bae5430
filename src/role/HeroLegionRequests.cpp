// The hero's legion answers and the member window's requests: each is one
// legion action record, sent only when what it names is there.
#include "role/Hero.h"

#include "feature/ChatMsgList.h"
#include "feature/SynData.h"
#include "network/msg/MsgSyndicate.h"

#include <cstring>

namespace {

// Turns the hero's legion answers and requests into legion action records. The methods choose an
// action code and mostly pass it to one of three small senders, which carry an id alone, an id
// with a short answer, or an id with a name. Who is being answered comes from the pending request
// in the legion data, and the member lookups read the records held there. A request returns no
// result to its caller; a few print a red line once their record could be built.
enum : std::uint16_t {
    SYNACT_APPLY_JOIN = 1,
    SYNACT_INVITE = 2,
    SYNACT_ANSWER_INVITE = 3,
    SYNACT_ANSWER_APPLY = 4,
    SYNACT_EXPEL = 6,
    SYNACT_DONATE = 8,
    SYNACT_BASE_INFO = 9,
    SYNACT_ABDICATE = 12,
    SYNACT_MEMBERS = 13,
    SYNACT_DISMISS_VICE = 40,
    SYNACT_DISMISS_AIDE = 41,
    SYNACT_RESIGN = 42,
    SYNACT_QUERY_ALLIES = 48,
    SYNACT_END_ALLIANCE = 50,
    SYNACT_QUERY_ENEMIES = 51,
    SYNACT_ADD_ENEMY_NAME = 52,
    SYNACT_END_ENMITY = 53,
    SYNACT_QUERY_INFO = 54,
    SYNACT_ALLIANCE = 55,
    SYNACT_ANSWER_ALLIANCE = 56,
    SYNACT_DECLARE_ENEMY = 57,
    SYNACT_ORDER = 67,
    SYNACT_OFFICERS = 58,
    SYNACT_MEMBER_DETAIL = 44,
    SYNACT_CONTRIBUTION_RANK = 65,
    SYNACT_APPOINT_HONORARY = 59,
    SYNACT_EXTEND_HONORARY = 60,
    SYNACT_DISMISS_OFFICER = 61,
};
constexpr std::uint16_t SYN_REFUSE = 0;
// Some records carry the answer in the id field and others in the short answer field, depending on
// the action.
constexpr std::uint32_t SYN_ACCEPT = 1;
constexpr std::uint32_t TEXT_SYN_NONE = 100074;
constexpr std::uint32_t TEXT_SYN_MONEY_SHORT = 100075;
constexpr std::uint32_t TEXT_SYN_APPLIED = 200378;
constexpr std::uint32_t TEXT_SYN_INVITED = 200379;
constexpr std::uint32_t TEXT_SYN_ALLIANCE_ASKED = 200424;
constexpr std::uint32_t TEXT_SYN_ORDER_SENT = 200955;

void SynRedLine(std::uint32_t idText) {
    g_objChatMsgList.AddMsg(CHero::DataSetText(idText), CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
}

// Null and the empty string both count as nothing given. The order text is tested with this as
// well as names.
bool SynNameGiven(const char* psz) {
    return psz != nullptr && psz[0] != '\0';
}

// The result tells whether the record could be built, not whether sending it worked. Callers use
// it to decide on their red line.
bool SendSynAction(std::uint16_t usAction, std::uint32_t id) {
    CMsgSyndicate msg;
    if (!msg.Create(usAction, id))
        return false;
    msg.Send();
    return true;
}

// The last field is not an answer for every action: the contribution ranking puts its page number
// there.
void SendSynAnswer(std::uint16_t usAction, std::uint32_t idRole, std::uint16_t usAnswer) {
    CMsgSyndicate msg;
    if (msg.Create(usAction, idRole, usAnswer))
        msg.Send();
}

// The empty name check sits here, so the methods that only forward a name need none of their own.
// What the id means depends on the action: 0, a rank or an answer.
void SendSynName(std::uint16_t usAction, std::uint32_t id, const char* pszName) {
    if (!SynNameGiven(pszName))
        return;
    CMsgSyndicate msg;
    if (msg.Create(usAction, id, pszName))
        msg.Send();
}

// The positions a request asks for or a leader confers, each with the
// action that answers a request for it and the one that confers it (0: none).
struct SPositionActions {
    int nPosition;
    int nAnswer;
    int nConfer;
};
// Position 610, for example, is conferred with action 31, and a request for it is answered with
// 32. Position 990 can be conferred but has no answer action.
constexpr SPositionActions kPositionActions[] = {
    {610, 32, 31}, {611, 34, 33}, {510, 36, 35}, {511, 38, 37}, {990, 0, 39},
};

// One of a position's actions; 0 for a position without it.
int PositionAction(int nPosition, int SPositionActions::*pAction) {
    // The member pointer picks the column, so one search serves both uses: 510 with nAnswer gives
    // 36, with nConfer 35. A position missing from the table gives 0.
    for (const SPositionActions& row : kPositionActions)
        if (row.nPosition == nPosition)
            return row.*pAction;
    return 0;
}

// Several positions share an action: 990 gives 40, 510 gives 41 and 840 gives 61. Only the action
// and the name are sent, so the exact position is not part of the record. 0 means that no
// dismissal exists.
int DismissAction(int nPosition) {
    switch (nPosition) {
    case 990:
        return SYNACT_DISMISS_VICE;
    case 510:
    case 511:
    case 610:
    case 611:
        return SYNACT_DISMISS_AIDE;
    case 680:
    case 840:
    case 880:
    case 980:
        return SYNACT_DISMISS_OFFICER;
    default:
        return 0;
    }
}

// The accept or refuse value travels as the id, and the name tells whose request it is. For
// request code 611 the action is 34, sent with 1 to accept or 0 to refuse. Code 990 has no answer
// action, so nothing goes out.
void AnswerSynRequest(CSynData& syn, std::uint32_t dwAnswer) {
    const int nAction = PositionAction(syn.GetRequestCode(), &SPositionActions::nAnswer);
    if (nAction != 0)
        SendSynName(static_cast<std::uint16_t>(nAction), dwAnswer, syn.GetRequestName());
}

// Compares names exactly, including case, among the member records held at the moment. The result
// points into the legion data, so it should not be kept.
const SSynMember* FindSynMember(CSynData& syn, const char* pszName) {
    if (!SynNameGiven(pszName))
        return nullptr;
    for (int i = 0; i < syn.GetMemberAmount(); ++i) {
        const SSynMember* pMember = syn.GetMember(i);
        if (pMember != nullptr && std::strcmp(pMember->szName, pszName) == 0)
            return pMember;
    }
    return nullptr;
}

} // namespace

void CHeroLegion::ApplyToSyndicate(std::uint32_t dwAmount) {
    // The legion is checked before the money, so a hero without one is told that first.
    if (Self().GetSyndicateId() == 0) {
        Self().AddSystemLine(TEXT_SYN_NONE, CHAT_CHANNEL_HINT_SECOND);
        return;
    }
    // An amount equal to the hero's money is accepted: with 500, a gift of 500 goes out and one of
    // 501 is refused. The money is not reduced here.
    if (Self().GetMoney() < dwAmount) {
        Self().AddSystemLine(TEXT_SYN_MONEY_SHORT, CHAT_CHANNEL_HINT_SECOND);
        return;
    }
    SendSynAction(SYNACT_DONATE, dwAmount);
}

// An application and an invitation share the same stored role id; only the action code tells which
// of the two is answered. The stored request is not cleared here.
void CHeroLegion::AcceptSynApply() {
    SendSynAnswer(SYNACT_ANSWER_APPLY, Self().GetSynData().GetRequestRole(), SYN_ACCEPT);
}

void CHeroLegion::AcceptSynInvite() {
    SendSynAnswer(SYNACT_ANSWER_INVITE, Self().GetSynData().GetRequestRole(), SYN_ACCEPT);
}

void CHeroLegion::RefuseSynApply() {
    SendSynAnswer(SYNACT_ANSWER_APPLY, Self().GetSynData().GetRequestRole(), SYN_REFUSE);
}

void CHeroLegion::RefuseSynInvite() {
    SendSynAnswer(SYNACT_ANSWER_INVITE, Self().GetSynData().GetRequestRole(), SYN_REFUSE);
}

void CHeroLegion::AcceptSynRequest() {
    AnswerSynRequest(Self().GetSynData(), SYN_ACCEPT);
}

void CHeroLegion::RefuseSynRequest() {
    AnswerSynRequest(Self().GetSynData(), SYN_REFUSE);
}

void CHeroLegion::AbdicateSyn(const char* pszName) {
    SendSynName(SYNACT_ABDICATE, 0, pszName);
}

// Positions other than 610, 611, 510, 511 and 990 have no confer action and send nothing. Position
// 990 goes out as action 39.
void CHeroLegion::ConferSynPosition(int nPosition, const char* pszName) {
    if (const int nAction = PositionAction(nPosition, &SPositionActions::nConfer))
        SendSynName(static_cast<std::uint16_t>(nAction), 0, pszName);
}

// Takes more positions than ConferSynPosition does: 680, 840, 880 and 980 can be dismissed here,
// though that method sends nothing for them.
void CHeroLegion::DismissSynPosition(int nPosition, const char* pszName) {
    if (const int nAction = DismissAction(nPosition))
        SendSynName(static_cast<std::uint16_t>(nAction), 0, pszName);
}

void CHeroLegion::ExpelSynMember(const char* pszName) {
    SendSynName(SYNACT_EXPEL, 0, pszName);
}

void CHeroLegion::ResignSynPosition() {
    SendSynAction(SYNACT_RESIGN, 0);
}

// The rank travels in the id field and is not checked against a range here.
void CHeroLegion::AppointSynHonorary(const char* pszName, std::uint32_t nRank) {
    SendSynName(SYNACT_APPOINT_HONORARY, nRank, pszName);
}

void CHeroLegion::ExtendSynHonorary(const char* pszName) {
    SendSynName(SYNACT_EXTEND_HONORARY, 0, pszName);
}

void CHeroLegion::AddEnemySynByName(const char* pszName) {
    SendSynName(SYNACT_ADD_ENEMY_NAME, 0, pszName);
}

void CHeroLegion::QueryAllySyns() {
    SendSynAction(SYNACT_QUERY_ALLIES, 0);
}

void CHeroLegion::QueryEnemySyns() {
    SendSynAction(SYNACT_QUERY_ENEMIES, 0);
}

// Knows only the member records held, so a member whose record is not there yet gives false.
bool CHeroLegion::IsSynMember(const char* pszName) {
    return FindSynMember(Self().GetSynData(), pszName) != nullptr;
}

// False covers both an offline member and a name without a record; IsSynMember tells the two
// apart.
bool CHeroLegion::IsSynMemberOnline(const char* pszName) {
    const SSynMember* pMember = FindSynMember(Self().GetSynData(), pszName);
    return pMember != nullptr && pMember->nOnline != 0;
}

// The starting member goes in the id field as given, without a check against the member count.
void CHeroLegion::QuerySynMembers(std::uint32_t dwFirst) {
    SendSynAction(SYNACT_MEMBERS, dwFirst);
}

void CHeroLegion::QuerySynOfficers() {
    SendSynAction(SYNACT_OFFICERS, 0);
}

void CHeroLegion::QuerySynInfo(const char* pszName) {
    SendSynName(SYNACT_QUERY_INFO, 0, pszName);
}

// Asked also without a legion (id 0): the server answers with what the hero
// may still need to see.
void CHeroLegion::QuerySynBaseInfo() {
    SendSynAction(SYNACT_BASE_INFO, Self().GetSyndicateId());
}

// The red line means that the request was built and handed to Send, not that the legion took the
// hero in.
void CHeroLegion::ApplyJoinSyn(std::uint32_t idRole) {
    if (SendSynAction(SYNACT_APPLY_JOIN, idRole))
        SynRedLine(TEXT_SYN_APPLIED);
}

void CHeroLegion::InviteToSyn(std::uint32_t idRole) {
    if (SendSynAction(SYNACT_INVITE, idRole))
        SynRedLine(TEXT_SYN_INVITED);
}

void CHeroLegion::RequestAlliance(std::uint32_t idRole) {
    if (SendSynAction(SYNACT_ALLIANCE, idRole))
        SynRedLine(TEXT_SYN_ALLIANCE_ASKED);
}

void CHeroLegion::DeclareEnemy(std::uint32_t idSyn) {
    SendSynAction(SYNACT_DECLARE_ENEMY, idSyn);
}

void CHeroLegion::RequestEndAlliance(const char* pszName) {
    SendSynName(SYNACT_END_ALLIANCE, 0, pszName);
}

void CHeroLegion::RequestEndEnmity(const char* pszName) {
    SendSynName(SYNACT_END_ENMITY, 0, pszName);
}

void CHeroLegion::QuerySynContributionRank(int nKind, int nPage) {
    // Checked before the cast, which would turn -1 into 4294967295.
    if (nKind < 0 || nKind > 4)
        return;
    // The page keeps only its low 16 bits, so pages have to stay within 0 to 65535.
    SendSynAnswer(SYNACT_CONTRIBUTION_RANK, static_cast<std::uint32_t>(nKind),
                  static_cast<std::uint16_t>(nPage));
}

void CHeroLegion::QuerySynMemberDetail(const char* pszName) {
    // SendSynName would refuse an empty name too, but by then the member query would already have
    // begun.
    if (!SynNameGiven(pszName))
        return;
    // Begun before the record goes out, so that the legion data is ready for the name when the
    // answer arrives.
    Self().GetSynData().BeginMemberQuery(pszName);
    SendSynName(SYNACT_MEMBER_DETAIL, 0, pszName);
}

void CHeroLegion::AnswerAllyApply(const char* pszName, bool bAccept) {
    // The id field holds the answer, 1 or 0, and the name says whose alliance request it belongs
    // to.
    SendSynName(SYNACT_ANSWER_ALLIANCE, bAccept ? SYN_ACCEPT : 0, pszName);
}

// Builds its record itself, because SendSynName does not report whether one was made, and the red
// line must appear only if it was.
void CHeroLegion::SendSynOrder(const char* pszText) {
    if (!SynNameGiven(pszText))
        return;
    CMsgSyndicate msg;
    if (!msg.Create(SYNACT_ORDER, 0, pszText))
        return;
    msg.Send();
    SynRedLine(TEXT_SYN_ORDER_SENT);
}
