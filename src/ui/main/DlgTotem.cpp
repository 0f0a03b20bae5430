/*
 * Requests the totem page held in m_dwPage for kind m_usKind.
 */
#include "ui/main/DlgTotem.h"

#include "feature/PhantlingTotem.h"
#include "role/Hero.h"

void CDlgTotemList::QueryPage() {
    g_objHero.GetPhantlingTotem().QueryPage(m_dwPage, m_usKind);
}
