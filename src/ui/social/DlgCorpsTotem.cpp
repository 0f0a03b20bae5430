#include "ui/social/DlgCorpsTotem.h"

#include "feature/PhantlingTotem.h"
#include "role/Hero.h"

void CDlgCorpsTotem::CancelRegister() {
    if (m_idPending == 0)
        return;
    g_objHero.GetPhantlingTotem().CancelRegister(m_idPending);
    m_idPending = 0;
}
