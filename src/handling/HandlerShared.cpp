/*
 * Gives the message handlers their common steps: small updates of the hero, its team record and a
 * role's effects, and checks on the numbers a record brings. CellInRange, StepCell and
 * ValueInRange refuse a bad value and leave the decision to the caller, while HeldInRange moves it
 * to the nearest bound; either way a log line tells of it. No state is kept here: changes land in
 * g_objHero or in the role passed in.
 */
#include "handling/HandlerShared.h"

#include "feature/CardManager.h"
#include "feature/Item.h"
#include "feature/Nobility.h"
#include "feature/TeamData.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgCoach.h"
#include "role/Hero.h"
#include "role/RoleInfo.h"
#include "roledata/RoleData.h"

#include <cstring>

namespace handlershared {

void AddCard(int nCard) {
    if (CCardManager* pCards = g_objHero.GetCardManager())
        pCards->AddCard(nCard);
}

void UpdateOwnTeamRecord() {
    const int nIndex = g_objHero.GetOwnTeamIndex();
    CTeamMember* pSelf = g_objHero.GetTeamMemberByIndex(nIndex);
    if (!pSelf)
        return;
    pSelf->dwLook = static_cast<std::uint32_t>(g_objHero.GetFace());
    pSelf->dwLevel = g_objHero.GetLevel();
    pSelf->dwProfession = g_objHero.GetProfession();
    Post(UICMD_TEAM_SELF_CHANGED, nIndex);
}

// The role's earlier rank is not known here, so every mark is taken off before the one for this
// rank and sex goes on. An empty mark means the role is left without one.
void SetRoleRankMark(CPlayer& role, int nRank) {
    int nAmount = 0;
    const char* const* ppMarks = CNobility::GetRankMarks(nAmount);
    for (int i = 0; i < nAmount; ++i)
        role.DelEffect(ppMarks[i]);
    const char* pszMark = CNobility::GetRankMark(nRank, role.GetSex());
    if (*pszMark != '\0')
        role.AddEffect(pszMark);
}

int PhantlingTypeMount(std::uint32_t idType) {
    IRoleDataEx* ex = RoleDataExQuery();
    const CRoleRecord* pType = ex ? ex->GetRecord(ROLETABLE_PHANTLING_TYPE, idType) : nullptr;
    return pType ? pType->I32(PHANTLING_TYPE_MOUNT) : 0;
}

void SendHeroCoach(int nAction) {
    CMsgCoach msg;
    if (msg.Create(nAction, g_objHero.GetID(), 0))
        msg.Send();
}

// The result is either a literal or the caller's own pointer, so it must not outlive pszText. Six
// bytes are shown as they are, seven become "...".
const char* LegionShownName(const char* pszText) {
    constexpr std::size_t kLegionTextMax = 6;
    return std::strlen(pszText) > kLegionTextMax ? "..." : pszText;
}

bool CellInRange(const char* pszRecord, long long x, long long y) {
    if (x >= CELL_MIN && x <= CELL_MAX && y >= CELL_MIN && y <= CELL_MAX)
        return true;
    LogMsg("%s: cell (%lld, %lld) refused", pszRecord, x, y);
    return false;
}

bool StepCell(const char* pszRecord, int x, int y, int nDir, POINT& cell) {
    // The mask keeps the table index within 0 to 7, so a direction of 9 counts as 1. The sum is
    // made in the wide type, so it cannot overflow before the range check. On refusal the caller's
    // cell is left untouched.
    const long long nx = static_cast<long long>(x) + ROLE_DIR_DX[nDir & 7];
    const long long ny = static_cast<long long>(y) + ROLE_DIR_DY[nDir & 7];
    if (!CellInRange(pszRecord, nx, ny))
        return false;
    cell = POINT{static_cast<int>(nx), static_cast<int>(ny)};
    return true;
}

long long HeldInRange(const char* pszRecord, const char* pszWhat, long long nValue, long long nMin,
                      long long nMax) {
    // With bounds 0 and 100, 120 comes back as 100 and is logged; 50 comes back unchanged and
    // unlogged.
    const long long nHeld = nValue < nMin ? nMin : nValue > nMax ? nMax : nValue;
    if (nHeld != nValue)
        LogMsg("%s: %s %lld held at %lld", pszRecord, pszWhat, nValue, nHeld);
    return nHeld;
}

void LogAssertIn(const char* pszFile, const char* pszExpr, int nLine) {
    LogMsg(BRISEL_LOG_STAR "ASSERT(%s) in %d line of %s" BRISEL_LOG_STAR, pszExpr, nLine, pszFile);
}

bool ValueInRange(const char* pszRecord, const char* pszWhat, long long nValue, long long nMin,
                  long long nMax) {
    if (nValue >= nMin && nValue <= nMax)
        return true;
    LogMsg("%s: %s %lld refused (outside %lld to %lld)", pszRecord, pszWhat, nValue, nMin, nMax);
    return false;
}

} // namespace handlershared
