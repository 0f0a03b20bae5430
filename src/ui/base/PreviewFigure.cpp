/*
 * Looks up a type's record in the role data and copies three of its fields. Missing role data and
 * a missing record both end as the same null pointer.
 */
#include "ui/base/PreviewFigure.h"

#include "roledata/RoleData.h"
#include "ui/base/TipWnd.h"

bool ReadPreviewFigure(std::uint32_t idType, int& nX, int& nY, int& nZoom) {
    IRoleData* pRole = RoleDataQuery();
    const CRoleRecord* pFigure =
        pRole != nullptr
            ? pRole->NeedRecord(ROLETABLE_PREVIEW_FIGURE, idType, "previewfigure", "preview figure")
            : nullptr;
    if (pFigure == nullptr)
        return false;
    nX = pFigure->I32(PREVIEWFIGURE_OFFSET_X);
    nY = pFigure->I32(PREVIEWFIGURE_OFFSET_Y);
    nZoom = pFigure->I32(PREVIEWFIGURE_ZOOM);
    return true;
}
