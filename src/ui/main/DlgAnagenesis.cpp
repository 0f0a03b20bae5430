/*
 * Passes on a feed request for the selected id, ignoring an empty selection or negative kind.
 */
#include "ui/main/DlgAnagenesis.h"

#include "feature/Anagenesis.h"
#include "role/Hero.h"

void CDlgAnagenesis::RequestTransform(int nKind) {
    if (m_idSelected == 0 || nKind < 0)
        return;
    g_objHero.GetAnagenesis().RequestFeed(m_idSelected, static_cast<std::uint8_t>(nKind));
}
