#include "feature/Item.h"

#include "foundation/BaseFunc.h"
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
