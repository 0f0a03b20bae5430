#pragma once
// The long-term booth browser (dialog 437): the booth whose goods it lists.
#include "ui/main/ItemWindow.h"

#include <cstdint>

class CDlgLongBoothList : public CItemWindow<437, 130> {
public:

    void SetBoothId(std::uint32_t id) { m_idBooth = id; }
    std::uint32_t GetBoothId() const { return m_idBooth; }

private:
    std::uint32_t m_idBooth = 0;
};
