#include "ui/social/DlgRelationList.h"

#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/TeacherData.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/ItemTypes.h"
#include "world/GamePlayerSet.h"

#include <cstring>

namespace {

// A master needs this item from level 40 on; masters take students from
// level 50 on, ten levels above them.
constexpr std::uint32_t kMasterLetter = 8000024;
constexpr std::uint32_t kRelationLevel = 40;
constexpr std::uint32_t kTeachLevel = 50;
constexpr std::uint32_t kMasterGap = 10;

void RelationLine(std::uint32_t idText) {
    g_objChatMsgList.AddMsg(CHero::DataSetText(idText), CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
}

bool HeroHasItemType(std::uint32_t idType) {
    for (int i = 0; i < g_objHero.GetItemAmount(); ++i)
        if (const CItem* pItem = g_objHero.GetItemByIndex(i); pItem && pItem->GetType() == idType)
            return true;
    return false;
}

} // namespace

void CDlgRelationList::OnClickApplyAsStudent(std::uint32_t idPlayer) {
    CPlayer* pPlayer = g_objPlayerSet.GetPlayer(idPlayer, 0);
    if (pPlayer == nullptr || idPlayer == g_objHero.GetID()) {
        PostMainDlgCmd(UICMD_PICK_MODE_33, 0);
        return;
    }
    CTeacherData& teacher = g_objHero.GetTeacherData();
    const std::uint32_t nLevel = g_objHero.GetLevel();
    if (teacher.GetTeacherName()[0] != '\0') {
        RelationLine(200742);
    } else if (nLevel >= kRelationLevel && pPlayer->GetLevel() < nLevel + kMasterGap) {
        RelationLine(200741);
    } else if (teacher.IsStudent(idPlayer)) {
        RelationLine(200743);
    } else if (nLevel >= kRelationLevel && !HeroHasItemType(kMasterLetter)) {
        // The letter's name from the item-type table; empty without it.
        SItemTypeInfo info;
        const std::string name = GetItemTypeInfo(kMasterLetter, info) ? info.szName : "";
        char szLine[256];
        SafeFormat(szLine, CHero::DataSetText(200744), name.c_str());
        g_objChatMsgList.AddMsg(szLine, CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
    } else {
        KeepRole(idPlayer);
        teacher.ApplyAsStudent(idPlayer);
    }
    ShowDialog(5);
}

void CDlgRelationList::OnClickInviteStudent(std::uint32_t idPlayer) {
    CPlayer* pPlayer = g_objPlayerSet.GetPlayer(idPlayer, 0);
    if (pPlayer == nullptr || idPlayer == g_objHero.GetID()) {
        PostMainDlgCmd(UICMD_PICK_MODE_34, 0);
        return;
    }
    if (g_objHero.GetLevel() < kTeachLevel) {
        RelationLine(201127);
        return;
    }
    CTeacherData& teacher = g_objHero.GetTeacherData();
    const char* pszMaster = teacher.GetTeacherName();
    if (teacher.IsStudent(idPlayer) ||
        (pszMaster[0] != '\0' && std::strcmp(pszMaster, pPlayer->GetName()) == 0)) {
        RelationLine(200743);
    } else {
        KeepRole(idPlayer);
        teacher.InviteStudent(idPlayer);
    }
    ShowDialog(5);
}

void CDlgRelationList::ApplyAsStudent() {
    if (m_idKeptRole != 0)
        g_objHero.GetTeacherData().ApplyAsStudent(m_idKeptRole);
}

void CDlgRelationList::InviteStudent() {
    if (m_idKeptRole != 0)
        g_objHero.GetTeacherData().InviteStudent(m_idKeptRole);
}

void CDlgRelationList::LeaveTeacher() {
    g_objHero.GetTeacherData().LeaveTeacher();
}

void CDlgRelationList::ExpelStudent() {
    CTeacherData& teacher = g_objHero.GetTeacherData();
    if (m_strExpel.empty())
        return;
    if (const SStudent* pStudent = teacher.FindStudentByName(m_strExpel.c_str()))
        teacher.ExpelStudent(pStudent->id);
}
