#include "ui/items/MaterialShopGoods.h"

#include "roledata/RoleData.h"

namespace {
constexpr int MATERIAL_SHOP_GOODS = 4;
} // namespace

void CMaterialShopGoods::FillGoods(std::uint32_t dwItemType, bool bShown,
                                   std::uint32_t dwFirstMaterial, std::size_t nFirstField) {
    m_vecGoods.clear();
    if (dwItemType == 0) {
        if (bShown)
            for (int i = 0; i < MATERIAL_SHOP_GOODS; ++i)
                m_vecGoods.push_back(dwFirstMaterial + static_cast<std::uint32_t>(i));
        return;
    }
    IRoleDataEx* ex = RoleDataExQuery();
    const CRoleRecord* pRecord = ex ? ex->GetRecord(ROLETABLE_ITEM_MATERIAL, dwItemType) : nullptr;
    if (pRecord == nullptr)
        return;
    for (int i = 0; i < MATERIAL_SHOP_GOODS; ++i)
        if (pRecord->U32(nFirstField + static_cast<std::size_t>(i) * MaterialLayout::STEP) != 0)
            m_vecGoods.push_back(dwFirstMaterial + static_cast<std::uint32_t>(i));
}
