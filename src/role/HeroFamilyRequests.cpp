// The hero's family requests: each builds one family record with its action
// and its value or text and sends it at once; and what the family windows ask
// of the hero's family (its leader, position texts, relations, names).
#include "role/Hero.h"

#include "feature/ChatMsgList.h"
#include "feature/FamilyData.h"
#include "network/msg/MsgFamily.h"

#include <cstdint>
#include <cstring>

namespace {

// The number goes into the record unchanged as the request's action, so each value must stay the
// one the server expects; the order of the lines here has no effect. Requests and their answers
// are separate actions: invite 9 is answered by 10, apply 11 by 12 and ally 17 by 18.
enum : std::uint16_t {
    FAMILYACT_NAME = 3,
    FAMILYACT_MEMBERS = 4,
    FAMILYACT_MEMBER_DETAIL = 8,
    FAMILYACT_INVITE = 9,
    FAMILYACT_APPLY = 11,
    FAMILYACT_ALLY = 17,
    FAMILYACT_ANSWER_ALLY = 18,
    FAMILYACT_QUIT = 23,
    FAMILYACT_NOTICE = 24,
    FAMILYACT_PUBLISH = 25,
    FAMILYACT_DONATE = 26,
    FAMILYACT_ANSWER_INVITE = 10,
    FAMILYACT_ANSWER_APPLY = 12,
    FAMILYACT_ADD_ENEMY = 14,
    FAMILYACT_DEL_ENEMY = 15,
    FAMILYACT_DEL_ALLY = 20,
    FAMILYACT_ABDICATE = 21,
    FAMILYACT_EXPEL = 22,
};

constexpr std::uint32_t TEXT_FAMILY_APPLIED = 200378;
constexpr std::uint32_t TEXT_FAMILY_ASKED = 200379;

// Pairs a position number with the id of its text. GetFamilyRankText walks the rows from the top,
// so they need no sorting.
struct SFamilyRankText {
    std::uint32_t nPosition;
    std::uint32_t idText;
};
constexpr SFamilyRankText kFamilyRankTexts[] = {{100, 200315}, {10, 200316}, {11, 200317}};

// True when the record was both built and handed over: a failing Create stops the expression
// before Send. Donations pass this result on and SendFamilyRole bases its red line on it; the
// plain queries ignore it.
bool SendFamilyValue(std::uint16_t usAction, std::uint32_t dwValue) {
    CMsgFamily msg;
    return msg.Create(usAction, dwValue) && msg.Send();
}

// The line follows the request only when it went out.
void FamilyRedLine(std::uint32_t idText) {
    g_objChatMsgList.AddMsg(CHero::DataSetText(idText), CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
}

bool FamilyNameGiven(const char* pszName) {
    return pszName != nullptr && pszName[0] != '\0';
}

// Without a name nothing is sent and the caller is not told. dwValue carries the yes or no of an
// answer and is 0 for the other name requests.
void SendFamilyName(std::uint16_t usAction, std::uint32_t dwValue, const char* pszName) {
    if (!FamilyNameGiven(pszName))
        return;
    CMsgFamily msg;
    if (msg.Create(usAction, dwValue, pszName))
        msg.Send();
}

// Id 0 ends the test before anything is built, so inviting role 0 neither sends nor shows a line.
void SendFamilyRole(std::uint16_t usAction, std::uint32_t idRole, std::uint32_t idText) {
    if (idRole != 0 && SendFamilyValue(usAction, idRole))
        FamilyRedLine(idText);
}

} // namespace

// nAccept is reduced to 0 or 1 before it goes out: a window that passes 5 sends 1. The answers to
// applications and alliances do the same.
void CHeroFamily::AnswerFamilyInvite(const char* pszName, int nAccept) {
    SendFamilyName(FAMILYACT_ANSWER_INVITE, nAccept != 0 ? 1 : 0, pszName);
}

void CHeroFamily::AnswerFamilyApply(const char* pszName, int nAccept) {
    SendFamilyName(FAMILYACT_ANSWER_APPLY, nAccept != 0 ? 1 : 0, pszName);
}

void CHeroFamily::AbdicateFamily(const char* pszName) {
    SendFamilyName(FAMILYACT_ABDICATE, 0, pszName);
}

void CHeroFamily::ExpelFamilyMember(const char* pszName) {
    SendFamilyName(FAMILYACT_EXPEL, 0, pszName);
}

void CHeroFamily::AddEnemyFamilyByName(const char* pszName) {
    SendFamilyName(FAMILYACT_ADD_ENEMY, 0, pszName);
}

void CHeroFamily::DelEnemyFamilyByName(const char* pszName) {
    SendFamilyName(FAMILYACT_DEL_ENEMY, 0, pszName);
}

void CHeroFamily::DelAllyFamilyByName(const char* pszName) {
    SendFamilyName(FAMILYACT_DEL_ALLY, 0, pszName);
}

void CHeroFamily::AnswerFamilyAlly(const char* pszName, int nAccept) {
    SendFamilyName(FAMILYACT_ANSWER_ALLY, nAccept != 0 ? 1 : 0, pszName);
}

void CHeroFamily::QueryFamilyMemberDetail(const char* pszName) {
    SendFamilyName(FAMILYACT_MEMBER_DETAIL, 0, pszName);
}

void CHeroFamily::QueryFamilyMembers() {
    SendFamilyValue(FAMILYACT_MEMBERS, 0);
}

// The request leaves at once with no question to the player, so a confirmation has to come before
// this call.
void CHeroFamily::LeaveFamily() {
    SendFamilyValue(FAMILYACT_QUIT, 0);
}

void CHeroFamily::QueryFamilyNotice() {
    SendFamilyValue(FAMILYACT_NOTICE, 0);
}

// An empty notice is a valid request, unlike an empty name. Null becomes "", and the record is
// built here because SendFamilyName would drop an empty text.
void CHeroFamily::PublishFamilyNotice(const char* pszText) {
    CMsgFamily msg;
    if (msg.Create(FAMILYACT_PUBLISH, 0, pszText != nullptr ? pszText : ""))
        msg.Send();
}

// False means nothing was donated: the amount was 0, did not fit, or the send failed. The limit is
// 4294967295; 5000000000 arrives as dwHigh 1 and dwLow 705032704 and is refused.
bool CHeroFamily::DonateFamilyMoney(std::uint32_t dwLow, std::uint32_t dwHigh) {
    // The amount field is 32 bits wide: a larger amount is refused rather
    // than sent as its low half.
    if (dwHigh != 0 || dwLow == 0)
        return false;
    return SendFamilyValue(FAMILYACT_DONATE, dwLow);
}

void CHeroFamily::InviteToFamily(std::uint32_t idRole) {
    SendFamilyRole(FAMILYACT_INVITE, idRole, TEXT_FAMILY_ASKED);
}

void CHeroFamily::ApplyJoinFamily(std::uint32_t idRole) {
    SendFamilyRole(FAMILYACT_APPLY, idRole, TEXT_FAMILY_APPLIED);
}

void CHeroFamily::RequestFamilyAlly(std::uint32_t idFamilyLeader) {
    SendFamilyRole(FAMILYACT_ALLY, idFamilyLeader, TEXT_FAMILY_ASKED);
}

// Null means that no name is known yet, so a caller shows a placeholder and asks again later. A
// name that is found points into the map entry, so it must not be kept after that entry changes or
// goes.
const char* CHeroFamily::GetFamilyName(std::uint32_t idFamily) {
    if (idFamily == 0)
        return nullptr;
    auto it = m_mapFamilyName.find(idFamily);
    if (it != m_mapFamilyName.end())
        return it->second.c_str();
    CFamilyData& family = Self().GetFamilyData();
    // Repeated lookups of one missing id send a single request: the first call for id 7 asks and
    // stores 7, and the next finds 7 stored and stays quiet. One id is remembered at a time, so a
    // lookup of another missing id replaces it.
    if (family.GetNameAsked() != idFamily)
        SendFamilyValue(FAMILYACT_NAME, idFamily);
    family.SetNameAsked(idFamily);
    return nullptr;
}

bool CHeroFamily::IsFamilyLeader() {
    const char* pszLeader = Self().GetFamilyData().GetInfo().szLeader;
    // The empty test comes first because an empty leader name would otherwise match a hero whose
    // name is still empty. The names are compared case-sensitively.
    return pszLeader[0] != '\0' && std::strcmp(pszLeader, Self().GetName()) == 0;
}

// A position outside the table gets text id 0: position 10 gives text 200316, while 12 gives text
// 0.
const char* CHeroFamily::GetFamilyRankText(std::uint32_t nPosition) {
    for (const SFamilyRankText& row : kFamilyRankTexts)
        if (row.nPosition == nPosition)
            return CHero::DataSetText(row.idText);
    return CHero::DataSetText(0);
}

int CHeroFamily::GetFamilyRelation(std::uint32_t idFamily) {
    return Self().GetFamilyData().GetRelation(idFamily);
}
