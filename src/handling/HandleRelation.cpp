// The family record (type 1312): the hero's family information, members,
// allied and enemy families, invitations and notices, and other roles'
// family ids.
#include "feature/FamilyData.h"
#include "feature/SynData.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "role/Hero.h"
#include "role/Player.h"
#include "world/GamePlayerSet.h"

#include <cstring>

using namespace handlershared;

namespace {

// Shared by the actions that end the hero's membership. The data is cleared before the commands
// are posted, so that windows redraw from the empty state.
void ResetFamily() {
    g_objHero.ResetFamily();
    PostCmdToMainWnd(UICMD_FAMILY_RESET, 0);
    PostCmdToMainWnd(UICMD_HERO_ATTR_CHANGED2, 0);
}

// Sets the family of the role named by the record's id. The line must give both numbers, family id
// then position, and nothing is changed if the role is not found or a number is missing.
void RoleFamily(const CMsgFamily& msg, const char* pszLine) {
    std::uint32_t idFamily = 0;
    std::uint32_t nPosition = 0;
    const synline::SField fields[] = {{'u', &idFamily, 0}, {'u', &nPosition, 0}};
    CPlayer* pRole = g_objPlayerSet.GetPlayer(msg.GetId(), 0);
    if (!pRole || synline::Scan(pszLine, fields, 2) < 2)
        return;
    pRole->SetFamilyId(idFamily);
    // The rank is kept in eight bits, so a position of 256 would become 0.
    pRole->SetFamilyRank(static_cast<std::uint8_t>(nPosition));
}

// "%s %u %u %u %u": the member's name, value, position, an unused number
// and the online flag; false without all five.
struct SMemberLine {
    char szName[32] = {};
    std::uint32_t n[4] = {};
};
// Scan returns the number of fields it filled, so anything below five fails. Callers drop the line
// then, since out may be partly filled.
bool ReadMemberLine(const char* pszLine, SMemberLine& out) {
    const synline::SField fields[] = {{'s', out.szName, sizeof out.szName},
                                      {'u', &out.n[0], 0},
                                      {'u', &out.n[1], 0},
                                      {'u', &out.n[2], 0},
                                      {'u', &out.n[3], 0}};
    return synline::Scan(pszLine, fields, 5) == 5;
}

// The parameters are references to arrays, so sizeof gives the full 32 bytes. With plain pointers
// it would give the pointer's size and the limit would be wrong.
bool RelationTwoWords(const char* pszLine, char (&first)[32], char (&second)[32]) {
    const synline::SField fields[] = {{'s', first, sizeof first}, {'s', second, sizeof second}};
    return synline::Scan(pszLine, fields, 2) == 2;
}

} // namespace

// Each action changes the family data first and posts its window commands afterwards. The first
// string is read once, up front, for the actions that work on a text line; the list actions walk
// the record's entries instead.
void HandleFamily(const CMsgFamily& msg) {
    CFamilyData& family = g_objHero.GetFamilyData();
    char szFirst[LINE_SIZE];
    msg.GetString(0, szFirst, sizeof szFirst);
    switch (msg.GetAction()) {
    case 1:
        // An information record with id 0 means that the hero has no family, so it resets just as
        // actions 22, 23 and 27 do.
        if (msg.GetId() == 0) {
            ResetFamily();
            break;
        }
        // The information names the hero's own family: the hero sheet, the
        // family channel and the name over the hero read it from the hero.
        if (family.SetInfo(szFirst))
            g_objHero.SetFamilyId(family.GetInfo().idFamily);
        // Posted even if SetInfo turned the line down; in that case the hero's family id stays as
        // it was.
        PostCmdToMainWnd(UICMD_FAMILY_INFO, 0);
        PostCmdToMainWnd(UICMD_FAMILY_INFO2, 0);
        PostCmdToMainWnd(UICMD_HERO_ATTR_CHANGED2, 0);
        break;
    case 22:
    case 23:
    case 27:
        ResetFamily();
        break;
    case 2:
        RoleFamily(msg, szFirst);
        break;
    case 4: {
        // The record holds a whole list, so the old members go first. Entries are read until
        // GetMember refuses an index, and a record without entries leaves an empty list that is
        // still shown.
        family.ClearMembers();
        SMsgFamilyMember entry{};
        for (int i = 0; msg.GetMember(i, entry); ++i)
            family.AddMember(entry.szName, entry.idRole, entry.usValue, entry.ucFlag);
        family.SortMembers();
        PostCmdToMainWnd(UICMD_FAMILY_MEMBERS, 0);
        break;
    }
    case 5: {
        SMemberLine line;
        if (!ReadMemberLine(szFirst, line))
            break;
        // n[2] is the unused number, so the online flag comes from n[3]. A line "Ann 7 3 0 1" adds
        // Ann with value 7, position 3 and flag 1.
        family.AddMember(line.szName, line.n[0], line.n[1], line.n[3]);
        family.SortMembers();
        PostCmdToMainWnd(UICMD_FAMILY_MEMBERS, 0);
        break;
    }
    case 6:
        // The first string is the member's name, which is the only key used for removal.
        family.DelMember(szFirst);
        family.SortMembers();
        PostCmdToMainWnd(UICMD_FAMILY_MEMBERS, 0);
        break;
    case 7: {
        SMemberLine line;
        if (!ReadMemberLine(szFirst, line))
            break;
        family.UpdateMember(line.szName, line.n[0], line.n[1], line.n[3]);
        family.SortMembers();
        PostCmdToMainWnd(UICMD_FAMILY_INFO, 0);
        PostCmdToMainWnd(UICMD_FAMILY_MEMBERS, 0);
        PostCmdToMainWnd(UICMD_FAMILY_DETAIL, 0);
        // The hero is recognised by name, as the line carries no id that is compared here. A
        // change to the hero's own entry also refreshes the hero sheet.
        if (std::strcmp(line.szName, g_objHero.GetName()) == 0)
            PostCmdToMainWnd(UICMD_HERO_ATTR_CHANGED2, 0);
        break;
    }
    case 8: {
        unsigned char block[FAMILY_NOTICE_SIZE];
        // The block has a fixed size. If the record is too short for it, the previous detail is
        // kept and no command is posted.
        if (!msg.GetNotice(block)) {
            LogMsg("family record: detail block past the record's end");
            break;
        }
        family.SetDetail(block);
        PostCmdToMainWnd(UICMD_FAMILY_DETAIL, 0);
        break;
    }
    case 9: {
        char szA[32];
        char szB[32];
        // Both words are needed; a shorter line leaves the earlier invitation in place.
        if (!RelationTwoWords(szFirst, szA, szB))
            break;
        family.SetInvite(szA, szB);
        PostCmdToMainWnd(UICMD_FAMILY_INVITE, 0);
        break;
    }
    case 10:
    case 12:
        // Here the command carries the record's id, whereas action 11 stores the applicant's name
        // and posts 0.
        PostCmdToMainWnd(UICMD_FAMILY_ANSWER, static_cast<int>(msg.GetId()));
        break;
    case 11:
        family.SetApplicant(szFirst);
        PostCmdToMainWnd(UICMD_FAMILY_ANSWER, 0);
        break;
    case 13: {
        // Action 13 replaces the whole enemy list. Actions 14 and 15 change one entry: adding
        // takes id and name, deleting takes the name alone.
        family.ClearEnemies();
        SMsgFamilyRecord entry{};
        for (int i = 0; msg.GetFamily(i, entry); ++i)
            family.AddEnemy(entry.idFamily, entry.szName);
        PostCmdToMainWnd(UICMD_FAMILY_ENEMIES, 0);
        break;
    }
    case 14:
        family.AddEnemy(msg.GetId(), szFirst);
        PostCmdToMainWnd(UICMD_FAMILY_ENEMIES, 0);
        break;
    case 15:
        family.DelEnemy(szFirst);
        PostCmdToMainWnd(UICMD_FAMILY_ENEMIES, 0);
        break;
    case 16: {
        // Allies follow the same scheme as enemies: the whole list here, one entry added by action
        // 19 or deleted by action 20.
        family.ClearAllies();
        SMsgFamilyRecord entry{};
        for (int i = 0; msg.GetFamily(i, entry); ++i)
            family.AddAlly(entry.idFamily, entry.szName);
        PostCmdToMainWnd(UICMD_FAMILY_ALLIES, 0);
        break;
    }
    case 17: {
        char szA[32];
        char szB[32];
        if (!RelationTwoWords(szFirst, szA, szB))
            break;
        // The words go in reversed order, unlike the invitation: a line "A B" is stored as
        // SetAllyRequest("B", "A").
        family.SetAllyRequest(szB, szA);
        PostCmdToMainWnd(UICMD_FAMILY_ALLY_REQUEST, 0);
        break;
    }
    case 19:
        family.AddAlly(msg.GetId(), szFirst);
        PostCmdToMainWnd(UICMD_FAMILY_ALLIES, 0);
        break;
    case 20:
        family.DelAlly(szFirst);
        PostCmdToMainWnd(UICMD_FAMILY_ALLIES, 0);
        break;
    case 21:
        // Nothing is stored for this action; the information windows are only told to refresh.
        PostCmdToMainWnd(UICMD_FAMILY_INFO, 0);
        PostCmdToMainWnd(UICMD_FAMILY_INFO2, 0);
        break;
    case 24:
    case 25:
        family.SetNotice(szFirst);
        PostCmdToMainWnd(UICMD_FAMILY_NOTICE, 0);
        break;
    case 28:
        family.SetFunds(msg.GetValue16(), msg.GetValue20());
        PostCmdToMainWnd(UICMD_FAMILY_INFO2, 0);
        break;
    default:
        break;
    }
}
