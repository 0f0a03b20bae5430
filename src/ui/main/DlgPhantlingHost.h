#pragma once
// The Phantling window host (dialog 363) as far as the observe rows drive
// it: the edited copy of the battle line-up, whose slot the server's
// observe answer names.
#include "ui/base/MyYvDialog.h"

#include <cstdint>

class CDlgPhantlingHost : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 363;
    static constexpr unsigned OWNER = 130;

    CDlgPhantlingHost() : CMyYvDialog(IDD) {}

    // The edited line-up takes the Phantling into its slot.
    void SetEditLineupSlot(std::uint32_t idPhantling) { m_idEditSlot = idPhantling; }
    std::uint32_t GetEditLineupSlot() const { return m_idEditSlot; }
    void ClearEditLineup() { m_idEditSlot = 0; }

private:
    std::uint32_t m_idEditSlot = 0;
};
