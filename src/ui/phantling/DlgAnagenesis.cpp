#include "ui/phantling/DlgAnagenesis.h"

#include "feature/Anagenesis.h"
#include "role/Hero.h"

void CDlgAnagenesis::RequestFeed(int nKind) {
    if (m_idSelected == 0 || nKind < 0)
        return;
    g_objHero.GetAnagenesis().RequestFeed(m_idSelected, static_cast<std::uint8_t>(nKind));
}

bool CDlgAnagenesis::SetChoice(const std::vector<std::uint32_t>& vecIds) {
    if (vecIds.size() > CHOICE_MAX)
        return false;
    m_vecChoice = vecIds;
    return true;
}

bool CDlgAnagenesis::RequestTransform() {
    if (m_vecChoice.empty())
        return false;
    return g_objHero.GetAnagenesis().RequestTransform(m_vecChoice.data(),
                                                      static_cast<int>(m_vecChoice.size()));
}
