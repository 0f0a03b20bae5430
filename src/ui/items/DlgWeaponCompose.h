#pragma once
// The weapon composition window (dialog 494), as far as the main dialog's
// rows drive it: the effect of an added piece, besides its item grid.
#include "ui/main/ItemWindow.h"

constexpr unsigned DLG_WEAPON_COMPOSE = 494;

class CDlgWeaponCompose : public CItemWindow<DLG_WEAPON_COMPOSE, 130> {
public:
    // The server took a piece: the window plays its add effect.
    void PlayAddEffect() { ++m_nAddEffects; }
    unsigned GetAddEffects() const { return m_nAddEffects; }

private:
    unsigned m_nAddEffects = 0;
};
