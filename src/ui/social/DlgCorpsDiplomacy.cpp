#include "ui/social/DlgCorpsDiplomacy.h"

#include "feature/ChatMsgList.h"
#include "feature/SynData.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "time/TimeSource.h"
#include "ui/social/DlgCorps.h"
#include "world/GamePlayerSet.h"

#include <cstring>
#include <strings.h>
#include <vector>

namespace {

constexpr std::uint32_t TEXT_LEGION_IS_ALLY = 200433;
constexpr std::uint32_t TEXT_LEGION_IS_ENEMY = 200434;
constexpr std::uint32_t TEXT_LEGION_IS_OWN = 200490;
constexpr std::uint32_t TEXT_ALLY_NO_LEGION = 200446;
constexpr std::uint32_t TEXT_ALLY_ALREADY = 200422;
constexpr std::uint32_t TEXT_ALLY_IS_ENEMY = 200438;
constexpr std::uint32_t TEXT_ALLY_NOT_LEADER = 200423;
constexpr std::uint32_t TEXT_ALLY_REPEAT = 200425;
constexpr std::uint32_t TEXT_ENEMY_NO_LEGION = 200432;

bool LegionListedId(const std::vector<SSynRelation>& set, std::uint32_t id) {
    for (const SSynRelation& r : set)
        if (r.id == id)
            return true;
    return false;
}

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

void CDlgCorpsDiplomacy::ReopenWithDiplomacy() {
    if (m_pCorps == nullptr || m_pCorps->IsWindowVisible())
        return;
    m_pCorps->ShowDialog(5);
    m_pCorps->OpenBasePage();
    m_pCorps->SelectDiplomacyPage();
}

void CDlgCorpsDiplomacy::OnClickAlly(std::uint32_t idPlayer) {
    if (idPlayer == 0 || g_objHero.GetSyndicateId() == 0) {
        ReopenWithDiplomacy();
        return;
    }
    CPlayer* pPlayer = g_objPlayerSet.GetPlayer(idPlayer, 0);
    const CSynData& syn = g_objHero.GetSynData();
    std::uint32_t idRefusal = 0;
    if (pPlayer == nullptr || idPlayer == g_objHero.GetID())
        idRefusal = 0;
    else if (pPlayer->GetSyndicateId() == 0)
        idRefusal = TEXT_ALLY_NO_LEGION;
    else if (LegionListedId(syn.GetAllies(), pPlayer->GetSyndicateId()))
        idRefusal = TEXT_ALLY_ALREADY;
    else if (LegionListedId(syn.GetEnemies(), pPlayer->GetSyndicateId()))
        idRefusal = TEXT_ALLY_IS_ENEMY;
    else if (!pPlayer->IsSyndicateLeader())
        idRefusal = TEXT_ALLY_NOT_LEADER;
    else if (pPlayer->GetSyndicateId() == g_objHero.GetSyndicateId())
        idRefusal = TEXT_LEGION_IS_OWN;
    else {
        // The guard is for the player asked, not for the legion.
        const std::uint32_t dwNow = timeGetTime();
        if (idPlayer == m_idLastAlly && dwNow - m_dwLastAllyTime < ALLY_REPEAT_MS) {
            LegionRedLine(TEXT_ALLY_REPEAT);
            ReopenWithDiplomacy();
            return;
        }
        g_objHero.RequestAlliance(idPlayer);
        m_idLastAlly = idPlayer;
        m_dwLastAllyTime = dwNow;
        ReopenWithDiplomacy();
        return;
    }
    if (idRefusal != 0)
        LegionRedLine(idRefusal);
    PostMainDlgCmd(UICMD_PICK_MODE_10, 0);
}

void CDlgCorpsDiplomacy::OnClickEnemy(std::uint32_t idPlayer) {
    if (idPlayer == 0 || g_objHero.GetSyndicateId() == 0) {
        ReopenWithDiplomacy();
        return;
    }
    CPlayer* pPlayer = g_objPlayerSet.GetPlayer(idPlayer, 0);
    if (pPlayer == nullptr || idPlayer == g_objHero.GetID()) {
        PostMainDlgCmd(UICMD_PICK_MODE_11, 0);
        return;
    }
    const CSynData& syn = g_objHero.GetSynData();
    const std::uint32_t idSyn = pPlayer->GetSyndicateId();
    std::uint32_t idRefusal = 0;
    if (idSyn == 0)
        idRefusal = TEXT_ENEMY_NO_LEGION;
    else if (LegionListedId(syn.GetAllies(), idSyn))
        idRefusal = TEXT_LEGION_IS_ALLY;
    else if (LegionListedId(syn.GetEnemies(), idSyn))
        idRefusal = TEXT_LEGION_IS_ENEMY;
    else if (idSyn == g_objHero.GetSyndicateId())
        idRefusal = TEXT_LEGION_IS_OWN;
    if (idRefusal != 0) {
        LegionRedLine(idRefusal);
        PostMainDlgCmd(UICMD_PICK_MODE_11, 0);
        return;
    }
    ReopenWithDiplomacy();
    g_objHero.DeclareEnemy(idSyn);
}
