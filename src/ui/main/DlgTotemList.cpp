/*
 * Sends the chosen species, tested first because the cast would turn -1 into 4294967295.
 */
#include "ui/main/DlgTotemList.h"

#include "feature/PhantlingTotem.h"
#include "role/Hero.h"

void CDlgTotemList::QueryDetail() {
    if (m_nSpeciesToOpen >= 0)
        g_objHero.GetPhantlingTotem().QueryDetail(static_cast<std::uint32_t>(m_nSpeciesToOpen));
}
