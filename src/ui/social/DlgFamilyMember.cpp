#include "ui/social/DlgFamilyMember.h"

#include "role/Hero.h"

void CDlgFamilyMember::SendHandOver() {
    g_objHero.AbdicateFamily(m_strKept.c_str());
}

void CDlgFamilyMember::SendExpel() {
    g_objHero.ExpelFamilyMember(m_strKept.c_str());
}
