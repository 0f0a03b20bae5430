// The nobility record (type 1203): the donation summary, the ranking page,
// the hero's and other roles' ranks with their effects, the rank threshold
// and the titled players.
#include "feature/Nobility.h"
#include "feature/SynData.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"
#include "world/GamePlayerSet.h"

#include <cstdint>

namespace {

// Turns one nobility message into changes of the hero's CNobility and commands for the windows.
// HandleNobility copies string 0 into a line buffer and lets the action pick the branch; a rank
// message goes on to NobilityRank, which treats the hero and other roles apart and may end in
// NobilityPlayRank. State is stored before the commands are posted, so a window that rereads it
// finds the new values.
void NobilityPlayRank(CPlayer& role, int nRank) {
    const char* pszEffect = CNobility::GetRankEffect(nRank, role.GetSex());
    if (*pszEffect != '\0')
        role.AddEffect(pszEffect);
    handlershared::SetRoleRankMark(role, nRank);
}

// Another role's line "%u %I64u %u": the third field is its rank; a line
// that does not read gives rank 0.
int NobilityRoleRank(const char* pszLine) {
    std::uint32_t dwFirst = 0, dwRank = 0;
    std::uint64_t u64Donation = 0;
    const synline::SField fields[] = {
        {'u', &dwFirst, 0}, {'L', &u64Donation, 0}, {'u', &dwRank, 0}};
    // Fewer than three fields means no rank, so a line such as "7 500" gives 0.
    return synline::Scan(pszLine, fields, 3) < 3 ? 0 : static_cast<int>(dwRank);
}

void NobilityRank(const CMsgNobility& msg, CNobility& nobility, const char* pszFirst) {
    const std::uint32_t idRole = msg.GetRoleId();
    if (idRole == g_objHero.GetID()) {
        // Read before SetHeroInfo replaces it; taken afterwards, the comparison below would find
        // no change and the effect would not play.
        const int nOld = nobility.GetHeroRank();
        nobility.SetHeroInfo(pszFirst);
        if (nobility.GetHeroRank() != nOld)
            NobilityPlayRank(g_objHero, nobility.GetHeroRank());
        PostCmdToMainWnd(UICMD_HERO_ATTR_CHANGED2, 0);
        PostCmdToMainWnd(UICMD_NOBILITY_SHOWN, 0);
        PostCmdToMainWnd(UICMD_NOBLE_MINI, 0);
        PostCmdToMainWnd(UICMD_MERIT_RANK_LIST, 0);
        return;
    }
    const int nRank = NobilityRoleRank(pszFirst);
    // Stored by id first, so the rank is kept even when the role is not in view.
    nobility.SetRoleRanks(idRole, nRank);
    if (CPlayer* pRole = g_objPlayerSet.GetPlayer(idRole, 0)) {
        pRole->SetNobilityRank(static_cast<std::uint8_t>(nRank));
        // Unlike the hero's, another role's rank is played on each message, changed or not.
        NobilityPlayRank(*pRole, nRank);
    }
    PostCmdToMainWnd(UICMD_NOBILITY_SHOWN, 0);
}

} // namespace

void HandleNobility(const CMsgNobility& msg) {
    CNobility& nobility = g_objHero.GetNobility();
    char szLine[LINE_SIZE];
    msg.GetString(0, szLine, sizeof szLine);
    switch (msg.GetAction()) {
    case NOBILITYACT_DONATE:
        nobility.SetSummary(szLine);
        nobility.ShowDonationNotice();
        PostCmdToMainWnd(UICMD_NOBLE_MINI, 0);
        PostCmdToMainWnd(UICMD_NOBILITY_REFRESH, 0);
        PostCmdToMainWnd(UICMD_MERIT_RANK_LIST, 0);
        break;
    case NOBILITYACT_PAGE:
        // A page replaces the records shown before it; without this the lines would pile up across
        // pages.
        nobility.ClearRankRecords();
        nobility.SetListTotal(msg.GetListValue(0), msg.GetListValue(1));
        handlershared::ForEachLine(msg, [&](const char* line) { nobility.AddRankRecord(line); });
        PostCmdToMainWnd(UICMD_MERIT_RANK_LIST, 0);
        break;
    case NOBILITYACT_RANK:
        NobilityRank(msg, nobility, szLine);
        break;
    case NOBILITYACT_THRESHOLD:
        nobility.SetPageState(msg.GetPageByte(0), msg.GetPageByte(1), msg.GetAmount());
        PostCmdToMainWnd(UICMD_NOBILITY_REFRESH, 0);
        PostCmdToMainWnd(UICMD_MERIT_RANK_LIST, 0);
        break;
    case NOBILITYACT_NAMES:
        // As with a page, the names sent are the whole new list.
        nobility.ClearNameRecords();
        handlershared::ForEachLine(msg, [&](const char* line) { nobility.AddNameRecord(line); });
        PostCmdToMainWnd(UICMD_NOBLE_MINI, 0);
        break;
    default:
        break;
    }
}
