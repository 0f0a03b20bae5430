// The hero's family and legion requests that answer a window's question:
// each builds one record with its action and the kept name and sends it.
#include "role/Hero.h"

#include "network/msg/MsgFamily.h"
#include "network/msg/MsgSyndicate.h"

#include <cstdint>

namespace {

enum : std::uint16_t {
    FAMILYACT_ANSWER_INVITE = 10,
    FAMILYACT_ANSWER_APPLY = 12,
    FAMILYACT_ADD_ENEMY = 14,
    FAMILYACT_DEL_ENEMY = 15,
    FAMILYACT_DEL_ALLY = 20,
    FAMILYACT_ABDICATE = 21,
    FAMILYACT_EXPEL = 22,
};

enum : std::uint16_t {
    SYNACT_DISMISS_VICE = 40,
    SYNACT_DISMISS_AIDE = 41,
    SYNACT_QUERY_ALLIES = 48,
    SYNACT_QUERY_ENEMIES = 51,
    SYNACT_ADD_ENEMY_NAME = 52,
    SYNACT_APPOINT_HONORARY = 59,
    SYNACT_EXTEND_HONORARY = 60,
    SYNACT_DISMISS_HONORARY = 61,
};

// A null name and an empty one both count as no name.
bool SocialHasName(const char* pszName) {
    return pszName != nullptr && pszName[0] != '\0';
}

// Without a name nothing is sent and the caller is not told. The same holds when the record cannot
// be built, so callers must not take a return as proof of a request.
void SocialSendFamily(std::uint16_t usAction, std::uint32_t dwValue, const char* pszName) {
    if (!SocialHasName(pszName))
        return;
    CMsgFamily msg;
    if (msg.Create(usAction, dwValue, pszName))
        msg.Send();
}

// The legion twin of SocialSendFamily, with the same rule: no name, no record. Requests that carry
// no name cannot go through here.
void SocialSendSyndicate(std::uint16_t usAction, std::uint32_t dwValue, const char* pszName) {
    if (!SocialHasName(pszName))
        return;
    CMsgSyndicate msg;
    if (msg.Create(usAction, dwValue, pszName))
        msg.Send();
}

// The dismissal's action by the position held: the vice-leader, the aides
// (one action for all four), the honorary officers.
std::uint16_t SocialDismissAction(std::uint32_t nCode) {
    // The aides' four codes share one action and so do the honorary officers' four. Code 611 gives
    // 41, for example, and 840 gives 61.
    switch (nCode) {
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
        return SYNACT_DISMISS_HONORARY;
    default:
        // No action in the list above is 0, so the caller can read it as a position that cannot be
        // dismissed.
        return 0;
    }
}

} // namespace

void CHero::AnswerFamilyInvite(const char* pszName, int nAccept) {
    // Whatever nonzero value the window passes, the record carries exactly 1 for yes and 0 for no.
    SocialSendFamily(FAMILYACT_ANSWER_INVITE, nAccept != 0 ? 1 : 0, pszName);
}

void CHero::AnswerFamilyApply(const char* pszName, int nAccept) {
    SocialSendFamily(FAMILYACT_ANSWER_APPLY, nAccept != 0 ? 1 : 0, pszName);
}

void CHero::AbdicateFamily(const char* pszName) {
    SocialSendFamily(FAMILYACT_ABDICATE, 0, pszName);
}

void CHero::ExpelFamilyMember(const char* pszName) {
    SocialSendFamily(FAMILYACT_EXPEL, 0, pszName);
}

void CHero::AddEnemyFamilyByName(const char* pszName) {
    SocialSendFamily(FAMILYACT_ADD_ENEMY, 0, pszName);
}

void CHero::DelEnemyFamilyByName(const char* pszName) {
    SocialSendFamily(FAMILYACT_DEL_ENEMY, 0, pszName);
}

void CHero::DelAllyFamilyByName(const char* pszName) {
    SocialSendFamily(FAMILYACT_DEL_ALLY, 0, pszName);
}

void CHero::DismissSynPosition(std::uint32_t nCode, const char* pszName) {
    // The position code only picks the action and is not sent itself; the value stays 0. An
    // unknown code, such as 700, ends here without a request.
    if (const std::uint16_t usAction = SocialDismissAction(nCode); usAction != 0)
        SocialSendSyndicate(usAction, 0, pszName);
}

void CHero::AppointSynHonorary(const char* pszName, std::uint32_t nCode) {
    // Here the position code travels as the record's value under one fixed action, while a
    // dismissal turns the code into the action.
    SocialSendSyndicate(SYNACT_APPOINT_HONORARY, nCode, pszName);
}

void CHero::ExtendSynHonorary(const char* pszName) {
    SocialSendSyndicate(SYNACT_EXTEND_HONORARY, 0, pszName);
}

void CHero::AddEnemySynByName(const char* pszName) {
    SocialSendSyndicate(SYNACT_ADD_ENEMY_NAME, 0, pszName);
}

// The query names nobody, so it builds its record directly; SocialSendSyndicate would drop it for
// the missing name.
void CHero::QueryAllySyns() {
    CMsgSyndicate msg;
    if (msg.Create(SYNACT_QUERY_ALLIES, 0))
        msg.Send();
}

// Built directly for the same reason as QueryAllySyns.
void CHero::QueryEnemySyns() {
    CMsgSyndicate msg;
    if (msg.Create(SYNACT_QUERY_ENEMIES, 0))
        msg.Send();
}
