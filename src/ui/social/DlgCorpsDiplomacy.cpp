#include "ui/social/DlgCorpsDiplomacy.h"

#include "feature/ChatMsgList.h"
#include "feature/SynData.h"
#include "role/Hero.h"
#include "world/GamePlayerSet.h"

#include <cstring>
#include <strings.h>
#include <vector>

namespace {

constexpr std::uint32_t TEXT_LEGION_IS_ALLY = 200433;
constexpr std::uint32_t TEXT_LEGION_IS_ENEMY = 200434;
constexpr std::uint32_t TEXT_LEGION_IS_OWN = 200490;

void LegionRedLine(std::uint32_t idText) {
    g_objChatMsgList.AddMsg(CHero::DataSetText(idText), CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
}

bool LegionListed(const std::vector<SSynRelation>& set, const char* pszName) {
    for (const SSynRelation& r : set)
        if (std::strcmp(r.szName, pszName) == 0)
            return true;
    return false;
}

} // namespace

bool CDlgCorpsDiplomacy::OnNameEntered(const char* pszName) {
    if (pszName == nullptr || pszName[0] == '\0')
        return false;
    const CSynData& syn = g_objHero.GetSynData();
    if (LegionListed(syn.GetAllies(), pszName)) {
        LegionRedLine(TEXT_LEGION_IS_ALLY);
        return true;
    }
    if (LegionListed(syn.GetEnemies(), pszName)) {
        LegionRedLine(TEXT_LEGION_IS_ENEMY);
        return true;
    }
    const std::uint32_t idOwn = g_objHero.GetSyndicateId();
    const char* pszOwn = idOwn != 0 ? g_objPlayerSet.GetSyndicateName(idOwn) : nullptr;
    if (pszOwn != nullptr && strcasecmp(pszOwn, pszName) == 0) {
        LegionRedLine(TEXT_LEGION_IS_OWN);
        return true;
    }
    g_objHero.AddEnemySynByName(pszName);
    return true;
}

void CDlgCorpsDiplomacy::QueryLists() {
    g_objHero.QueryAllySyns();
    g_objHero.QueryEnemySyns();
}
