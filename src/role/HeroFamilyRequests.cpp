// The hero's family requests that answer a window's question: each builds
// one family record with its action and the kept name and sends it.
#include "role/Hero.h"

#include "network/msg/MsgFamily.h"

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

bool FamilyNameGiven(const char* pszName) {
    return pszName != nullptr && pszName[0] != '\0';
}

void SendFamilyName(std::uint16_t usAction, std::uint32_t dwValue, const char* pszName) {
    if (!FamilyNameGiven(pszName))
        return;
    CMsgFamily msg;
    if (msg.Create(usAction, dwValue, pszName))
        msg.Send();
}

} // namespace

void CHero::AnswerFamilyInvite(const char* pszName, int nAccept) {
    SendFamilyName(FAMILYACT_ANSWER_INVITE, nAccept != 0 ? 1 : 0, pszName);
}

void CHero::AnswerFamilyApply(const char* pszName, int nAccept) {
    SendFamilyName(FAMILYACT_ANSWER_APPLY, nAccept != 0 ? 1 : 0, pszName);
}

void CHero::AbdicateFamily(const char* pszName) {
    SendFamilyName(FAMILYACT_ABDICATE, 0, pszName);
}

void CHero::ExpelFamilyMember(const char* pszName) {
    SendFamilyName(FAMILYACT_EXPEL, 0, pszName);
}

void CHero::AddEnemyFamilyByName(const char* pszName) {
    SendFamilyName(FAMILYACT_ADD_ENEMY, 0, pszName);
}

void CHero::DelEnemyFamilyByName(const char* pszName) {
    SendFamilyName(FAMILYACT_DEL_ENEMY, 0, pszName);
}

void CHero::DelAllyFamilyByName(const char* pszName) {
    SendFamilyName(FAMILYACT_DEL_ALLY, 0, pszName);
}
