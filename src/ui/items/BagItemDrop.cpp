/*
 * Reads the running drag for the windows that work on bag items, and keeps the one pointer to the
 * bag's grid through which they mark and unmark items. The pointer starts null and is set from
 * outside, so the code here tests it before each use. Sounds and name cutting are small helpers
 * that share no state with the drag.
 */
#include "ui/items/BagItemDrop.h"

#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/DragManager.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvItemGrid.h"

#include <cstring>

namespace {
constexpr int BAGDROP_GRID_KIND = 4;
CMyYvItemGrid* g_pHeroBagGrid = nullptr;
} // namespace

SBagDrag CurrentBagDrag() {
    SBagDrag drag;
    const CDragManager* pMgr = MainDragManager();
    // With no drag under way the record goes back with its defaults: all flags false, both ids 0.
    if (pMgr == nullptr || !pMgr->IsDragging())
        return drag;
    drag.bDragging = true;
    drag.bFromBag = pMgr->GetDragSrcKind() == BAGDROP_GRID_KIND;
    if (!drag.bFromBag)
        return drag;
    // Without a registered grid bGridDragging stays false, yet the ids below are still filled from
    // the manager.
    const CMyYvItemGrid* pGrid = HeroBagGrid();
    drag.bGridDragging = pGrid != nullptr && pGrid->IsDragging();
    drag.idItem = static_cast<std::uint32_t>(pMgr->GetDragData());
    drag.idType = static_cast<std::uint32_t>(pMgr->GetDragId());
    return drag;
}

CDragManager* OwnGridDrag(CItemDropTarget& target, int nOwnKind) {
    CDragManager* pMgr = MainDragManager();
    if (pMgr == nullptr || !pMgr->IsDragging())
        return nullptr;
    if (pMgr->GetDragSrcKind() != nOwnKind) {
        // The drop is handled in full here, so a caller that gets null must stop and not handle it
        // again.
        target.OnDrop();
        return nullptr;
    }
    return pMgr;
}

void AcceptBagDrop(bool bSync) {
    if (bSync)
        SendMainDlgCmd(static_cast<int>(UICMD_DRAG_DROP), DROP_END_DRAG);
    else
        PostMainDlgCmd(static_cast<int>(UICMD_DRAG_DROP), DROP_END_DRAG);
}

CMyYvItemGrid* HeroBagGrid() {
    return g_pHeroBagGrid;
}

void SetHeroBagGrid(CMyYvItemGrid* pGrid) {
    g_pHeroBagGrid = pGrid;
}

void MarkInBag(std::uint32_t idItem) {
    // Id 0 stands for no item, so a window may pass an empty place's id without testing it.
    if (CMyYvItemGrid* pGrid = HeroBagGrid(); pGrid != nullptr && idItem != 0)
        pGrid->AddPutInItem(static_cast<int>(idItem));
}

void UnmarkInBag(std::uint32_t idItem) {
    if (CMyYvItemGrid* pGrid = HeroBagGrid(); pGrid != nullptr && idItem != 0)
        pGrid->RemovePutInItem(static_cast<int>(idItem));
}

void PlayItemSound(int idSound) {
    if (IMsgBoxHost* pHost = MsgBoxHost())
        pHost->PlayEffectSound(idSound);
}

std::string CutName(const char* pszName, std::size_t nMax) {
    if (pszName == nullptr)
        return {};
    const std::size_t len = std::strlen(pszName);
    return std::string(pszName, DbcsFitLength(pszName, len, nMax));
}
