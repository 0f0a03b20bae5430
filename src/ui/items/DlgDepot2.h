#pragma once
// The second warehouse (dialog 450): opened at an NPC, it asks for the
// warehouse's money and items and starts on its first page.
#include "ui/main/ItemWindow.h"

#include <cstdint>

class CDlgDepot2 : public CItemWindow<450, 130> {
public:
    // Only while shown: asks for the NPC's money and the warehouse's items.
    // False when the window is hidden.
    bool OpenForNpc(std::uint32_t idNpc);
    int GetPage() const { return m_nPage; }

private:
    int m_nPage = 0;
};
