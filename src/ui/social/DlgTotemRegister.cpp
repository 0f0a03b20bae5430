#include "ui/social/DlgTotemRegister.h"

#include "feature/PhantlingTotem.h"
#include "role/Hero.h"

void CDlgTotemRegister::CancelRegister() {
    if (m_idCancel != 0)
        g_objHero.GetPhantlingTotem().CancelRegister(m_idCancel);
}
