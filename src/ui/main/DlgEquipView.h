#pragma once
// The equipment view (dialog 258): the equipment of the hero or of another
// role. The command rows give it the role to show and have it redraw its
// equipment pictures; its Phantling button opens the Phantling host on the
// shown player's Phantlings.
#include "ui/base/MyYvControls.h"
#include "ui/main/ItemWindow.h"

#include <cstdint>

class CDlgPhantlingHost;

class CDlgEquipView : public CItemWindow<258, 130> {
public:
    enum : unsigned {
        IDC_PHANTLINGS = 3081,
    };

    // Shows the view, when hidden, for the player the look preview copied
    // last: the player set's role of that id (never the hero; 0 for one
    // gone from view).
    void ShowTargetPlayer();
    void SetRoleId(std::uint32_t idRole) { m_idRole = idRole; }
    std::uint32_t GetRoleId() const { return m_idRole; }
    // Re-reads the pictures of the shown role's equipment.
    void RefreshEquipPictures() { ++m_nPictureRefreshes; }
    unsigned GetPictureRefreshCount() const { return m_nPictureRefreshes; }

    void SetHost(CDlgPhantlingHost* pHost) { m_pHost = pHost; }
    // Toggles the host on the shown player's Phantlings: a new opening
    // forgets the Phantlings observed before and asks the server for the
    // player's.
    void OnPhantlings();

    void DoDataExchange() override;
    void MessageMap() override;
    int OnInitDialog() override;

private:
    CMyYvButton m_btnPhantlings;
    CDlgPhantlingHost* m_pHost = nullptr; // not owned
    std::uint32_t m_idRole = 0;
    unsigned m_nPictureRefreshes = 0;
};
