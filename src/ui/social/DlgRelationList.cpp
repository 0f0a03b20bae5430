#include "ui/social/DlgRelationList.h"

#include "feature/TeacherData.h"
#include "role/Hero.h"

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
