#pragma once
// The equipment view (dialog 258): the equipment of the hero or of another
// role. The command rows give it the role to show and have it redraw its
// equipment pictures.
#include "ui/main/ItemWindow.h"

#include <cstdint>

class CDlgEquipView : public CItemWindow<258, 130> {
public:
    // Shows the view, when hidden, for the player the look preview copied
    // last: the player set's role of that id (never the hero; 0 for one
    // gone from view).
    void ShowTargetPlayer();
    void SetRoleId(std::uint32_t idRole) { m_idRole = idRole; }
    std::uint32_t GetRoleId() const { return m_idRole; }
    // Re-reads the pictures of the shown role's equipment.
    void RefreshEquipPictures() { ++m_nPictureRefreshes; }
    unsigned GetPictureRefreshCount() const { return m_nPictureRefreshes; }

private:
    std::uint32_t m_idRole = 0;
    unsigned m_nPictureRefreshes = 0;
};
