#pragma once
// What the two material shops beside the equipment upgrade and improvement
// windows share: the goods each offers for the equipment in its window.
#include "ui/main/ItemWindow.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The goods of a material shop: its four materials that the equipment
// type's material record takes, in list order.
class CMaterialShopGoods {
public:
    const std::vector<std::uint32_t>& GetGoods() const { return m_vecGoods; }

protected:
    // Type 0: all four while the window is shown, none while it is hidden.
    // Another type: those its material record takes; none without a record.
    void FillGoods(std::uint32_t dwItemType, bool bShown, std::uint32_t dwFirstMaterial,
                   std::size_t nFirstField);

private:
    std::vector<std::uint32_t> m_vecGoods;
};
