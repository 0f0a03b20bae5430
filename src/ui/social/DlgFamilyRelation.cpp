#include "ui/social/DlgFamilyRelation.h"

#include "feature/ChatMsgList.h"
#include "feature/FamilyData.h"
#include "role/Hero.h"

#include <cstring>

namespace {

constexpr std::uint32_t TEXT_FAMILY_ALREADY_ENEMY = 200312;
constexpr std::uint32_t TEXT_FAMILY_IS_ALLY = 200352;

bool FamilyListed(const std::vector<SFamilyRecord>& set, const char* pszName) {
    for (const SFamilyRecord& r : set)
        if (std::strcmp(r.szName, pszName) == 0)
            return true;
    return false;
}

void FamilyRedLine(std::uint32_t idText) {
    g_objChatMsgList.AddMsg(CHero::DataSetText(idText), CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
}

} // namespace

void CDlgFamilyRelation::KeepRemoval(int nMode, const char* pszName) {
    m_nKeptMode = nMode;
    m_strKept = pszName != nullptr ? pszName : "";
}

void CDlgFamilyRelation::SendRequest() {
    if (m_nKeptMode == MODE_ALLY)
        g_objHero.DelAllyFamilyByName(m_strKept.c_str());
    else if (m_nKeptMode == MODE_ENEMY)
        g_objHero.DelEnemyFamilyByName(m_strKept.c_str());
}

void CDlgFamilyRelation::OnNameEntered() {
    const CFamilyData& family = g_objHero.GetFamilyData();
    const char* pszName = family.GetEnteredName();
    if (pszName[0] == '\0')
        return;
    if (FamilyListed(family.GetEnemies(), pszName)) {
        FamilyRedLine(TEXT_FAMILY_ALREADY_ENEMY);
        return;
    }
    if (FamilyListed(family.GetAllies(), pszName)) {
        FamilyRedLine(TEXT_FAMILY_IS_ALLY);
        return;
    }
    g_objHero.AddEnemyFamilyByName(pszName);
}
