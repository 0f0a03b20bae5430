#include "ui/social/DlgTotemList.h"

#include "feature/PhantlingTotem.h"
#include "role/Hero.h"

void CDlgTotemList::QueryPage() {
    g_objHero.GetPhantlingTotem().QueryPage(m_dwPage, m_usKind);
}

void CDlgTotemList::QueryDetail() {
    if (m_nSpeciesToOpen >= 0)
        g_objHero.GetPhantlingTotem().QueryDetail(static_cast<std::uint32_t>(m_nSpeciesToOpen));
}
