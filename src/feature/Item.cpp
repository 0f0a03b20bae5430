#include "feature/Item.h"

#include "dataset/GameDataSet.h"
#include "feature/ItemTypeLayout.h"
#include "foundation/BaseFunc.h"
#include "foundation/VornCommon.h"
#include "roledata/RoleData.h"

std::uint32_t GetItemSuitId(std::uint32_t idType) {
    IRoleData* pEx = RoleDataExQuery();
    const CRoleRecord* pType = pEx ? pEx->GetRecord(ROLETABLE_ITEM_TYPE, idType) : nullptr;
    return pType ? pType->U32(ITEMTYPE_SUIT_ID) : 0;
}

int GetSuitPieceAmount(std::uint32_t idSuit) {
    IRoleData* pEx = RoleDataExQuery();
    const CRoleRecord* pSuit = pEx ? pEx->GetRecord(ROLETABLE_SUIT_PIECES, idSuit) : nullptr;
    if (!pSuit)
        return 0;
    // The table is data of ours, but read like any outside file: a count the
    // sub-slots cannot hold would name a suit that is never complete.
    const std::uint32_t dwAmount = pSuit->U32(SUIT_PIECE_AMOUNT);
    if (dwAmount > static_cast<std::uint32_t>(ITEM_STATE_FLAG_AMOUNT)) {
        LogMsg("suit %u: piece count %u refused", idSuit, dwAmount);
        return 0;
    }
    return static_cast<int>(dwAmount);
}

std::uint8_t GetItemTypeRestrict(std::uint32_t idType) {
    IRoleData* pEx = RoleDataExQuery();
    const CRoleRecord* pType = pEx ? pEx->GetRecord(ROLETABLE_ITEM_TYPE_INFO, idType) : nullptr;
    return pType ? pType->U8(ItemTypeLayout::RESTRICT) : 0;
}

int GetItemTypePosition(std::uint32_t idType) {
    IRoleData* pEx = RoleDataExQuery();
    const CRoleRecord* pType = pEx ? pEx->GetRecord(ROLETABLE_ITEM_TYPE_INFO, idType) : nullptr;
    return pType ? pType->U8(ItemTypeLayout::POSITION) : 0;
}

int GetItemTypeMaxStack(std::uint32_t idType) {
    IRoleData* pEx = RoleDataExQuery();
    const CRoleRecord* pType = pEx ? pEx->GetRecord(ROLETABLE_ITEM_TYPE_INFO, idType) : nullptr;
    return pType ? pType->U8(ItemTypeLayout::COUNT) : 0;
}

std::string& CItem::CopyQualityText(std::string& out) const {
    out.clear();
    if (!IsEquipment())
        return out;
    const std::uint32_t digit = m_idType % 10;
    out = GameDataSetQuery()->GetStr(160000 + (digit >= 1 && digit <= 4 ? digit : 0));
    return out;
}

bool CItem::Create(std::uint32_t id, std::uint32_t idType) {
    if (id == 0 || idType == 0)
        return false;
    IRoleData* pEx = RoleDataExQuery();
    const CRoleRecord* r = pEx ? pEx->GetRecord(ROLETABLE_ITEM_TYPE_INFO, idType) : nullptr;
    if (r == nullptr)
        return false;
    namespace IL = ItemTypeLayout;
    m_id = id;
    m_idType = idType;
    VornStrCopy(m_szName, r->Text(IL::NAME, IL::NAME_SIZE).c_str(), sizeof(m_szName));
    m_ucReqProfession = r->U8(IL::REQ_PROFESSION);
    m_ucReqLevel = r->U8(IL::REQ_LEVEL);
    m_ucReqSex = r->U8(IL::REQ_SEX);
    m_ucCount = r->U8(IL::COUNT);
    m_dwPrice = r->U32(IL::PRICE);
    m_dwPrice2 = r->U32(IL::PRICE2);
    m_usMaxDurability = r->U16(IL::MAX_DURABILITY);
    for (int i = 0; i < 10; ++i)
        m_usAttr[i] = r->U16(IL::ATTR + 2 * static_cast<std::size_t>(i));
    m_dwMaxPlus = r->U32(IL::MAX_PLUS);
    m_dwReqWeaponLevel = r->U32(IL::REQ_WEAPON_LEVEL);
    const std::uint8_t ucPos = r->U8(IL::POSITION);
    m_bEquipment = ucPos >= 1 && ucPos <= 9 ? 1 : 0;
    m_bValid = 1;
    LoadSuit();
    return true;
}
