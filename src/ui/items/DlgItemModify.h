#pragma once
// The item modification window (dialog 405): improves an item with ore at
// the NPC that opened it.
#include "ui/main/ItemWindow.h"

#include <cstdint>

class CDlgItemModify : public CItemWindow<405, 130> {
public:
    // The NPC whose service the window's request names.
    void SetNpc(std::uint32_t idNpc) { m_idNpc = idNpc; }
    std::uint32_t GetNpc() const { return m_idNpc; }

private:
    std::uint32_t m_idNpc = 0;
};
