/*
 * Passes the totem windows' kept choices on to the hero's totem data. An id of 0 means nothing to
 * cancel; CDlgCorpsTotem clears its id after cancelling, CDlgTotemRegister keeps it.
 */
#include "ui/social/DlgTotem.h"

#include "feature/PhantlingTotem.h"
#include "role/Hero.h"

void CDlgTotemList::QueryPage() {
    g_objHero.GetPhantlingTotem().QueryPage(m_dwPage, m_usKind);
}

void CDlgTotemList::QueryDetail() {
    if (m_nSpeciesToOpen >= 0)
        g_objHero.GetPhantlingTotem().QueryDetail(static_cast<std::uint32_t>(m_nSpeciesToOpen));
}

void CDlgCorpsTotem::CancelRegister() {
    if (m_idPending == 0)
        return;
    g_objHero.GetPhantlingTotem().CancelRegister(m_idPending);
    m_idPending = 0;
}

void CDlgTotemRegister::CancelRegister() {
    if (m_idCancel != 0)
        g_objHero.GetPhantlingTotem().CancelRegister(m_idCancel);
}
