/*
 * Holds the state of one drag and passes its events to the windows registered by id. BeginDragFrom
 * asks a window to pick its content up, and StartDrag stores that content and marks the drag as
 * running. The two drop calls note the receiver's id and forward to it without ending the drag
 * themselves. EndDrag and ReleaseDrag share FinishDrag, which differs only in the callback it is
 * given. Wherever m_bDragging changes, the GUI's carrying flag is set with it, so the two stay in
 * step.
 */
#include "ui/base/DragManager.h"
#include "ui/base/UiBaseShared.h"

#include "dataset/GameDataSet.h"
#include "feature/Phantling.h"
#include "gui/YvFaces.h"
#include "gui/YvGui.h"
#include "role/Dummy.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/base/ItemTypes.h"
#include "ui/base/TipWnd.h"

#include <cstdio>

using namespace uibase;

namespace {

// The dragged Phantling stands this far below the cursor.
constexpr int kDragViewDrop = 70;
constexpr int kDragViewTilt = -20;
constexpr float kDragViewStartAngle = -45.0f;

} // namespace

CDragManager::CDragManager() {
    Reset();
}

CDragManager::~CDragManager() = default;

// Clears the drag but keeps the registered targets and the drag view. The constructor runs it too,
// so GuiMgr() must be usable by then.
int CDragManager::Reset() {
    m_bDragging = 0;
    GuiMgr()->SetCarrying(false);
    m_nTargetId = 0;
    m_info = SDragInfo{};
    return 0;
}

// The map borrows the pointer and has no way to drop an entry, so a receiver must outlive every
// lookup of its id.
void CDragManager::RegisterTarget(int id, CItemDropTarget* p) {
    if (p)
        m_mapTargets[id] = p;
}

CItemDropTarget* CDragManager::FindTarget(int id) const {
    auto it = m_mapTargets.find(id);
    return it == m_mapTargets.end() ? nullptr : it->second;
}

// A running drag is left alone and its flag returned; an unknown id gives 0.
int CDragManager::BeginDragFrom(int id) {
    if (m_bDragging)
        return m_bDragging;
    CItemDropTarget* p = FindTarget(id);
    if (!p)
        return 0;
    // Set before the call so that BeginDrag can read its own id through GetTargetId.
    m_nTargetId = id;
    return p->BeginDrag();
}

void CDragManager::DropOnTarget(int id) {
    if (CItemDropTarget* p = FindTarget(id)) {
        m_nTargetId = id;
        p->OnDrop();
    }
}

void CDragManager::DropOnDialog(int id) {
    if (CItemDropTarget* p = FindTarget(id)) {
        m_nTargetId = id;
        p->OnDropDialog();
    }
}

int CDragManager::StartDrag(int bDragging, const SDragInfo* pInfo) {
    // A Phantling picked up (not the same drag taking a new id) shows as
    // its figure from the start.
    if (bDragging && !m_bDragging && pInfo != nullptr && pInfo->nKind == GRIDCONTENT_PHANTLING)
        SetPhantlingView(*pInfo);
    // Must follow the check above, which needs the old flag to tell a new drag from a running one.
    m_bDragging = bDragging;
    GuiMgr()->SetCarrying(bDragging != 0);
    // A null pInfo keeps the earlier content, so the flag can change alone.
    if (pInfo)
        m_info = *pInfo;
    return bDragging;
}

void CDragManager::SetPhantlingView(const SDragInfo& info) {
    // The record names the Phantling by its id in the extra data; a cell
    // that holds a Phantling names it by its id.
    const CPhantling* p = g_objHero.GetPhantling(static_cast<OBJID>(info.nData));
    // When neither id finds a Phantling, the look stays 0 and ShowDragIcon draws no figure.
    if (p == nullptr)
        p = g_objHero.GetPhantling(static_cast<OBJID>(info.nId));
    SDragView view;
    view.fAngle = kDragViewStartAngle;
    if (p != nullptr) {
        const std::uint32_t idType = p->GetType();
        const CRoleRecord* pFigure =
            RoleDataQuery() != nullptr
                ? RoleDataQuery()->NeedRecord(ROLETABLE_PREVIEW_FIGURE, idType, "previewfigure",
                                              "drag view")
                : nullptr;
        if (pFigure != nullptr) {
            view.nLook = static_cast<int>(pFigure->U32(PREVIEWFIGURE_LOOK));
            view.nX = pFigure->I32(PREVIEWFIGURE_OFFSET_X);
            view.nY = pFigure->I32(PREVIEWFIGURE_OFFSET_Y);
            view.nZoom = pFigure->I32(PREVIEWFIGURE_ZOOM);
        } else {
            view.nLook = static_cast<int>(GetPhantlingLook(idType));
        }
    }
    // Replacing the whole view drops any turn left from an earlier drag.
    m_view = view;
}

bool CDragManager::GetDragInfo(SDragInfo* pOut) const {
    if (!m_bDragging || !pOut)
        return false;
    *pOut = m_info;
    return true;
}

void CDragManager::EndDrag() {
    FinishDrag(&CItemDropTarget::OnDragEnd);
}

void CDragManager::ReleaseDrag() {
    FinishDrag(&CItemDropTarget::OnDragRelease);
}

void CDragManager::FinishDrag(void (CItemDropTarget::*pTell)()) {
    if (!m_bDragging)
        return;
    // The source is found by the kind stored with the content, not by m_nTargetId, which may name
    // the last drop target.
    if (CItemDropTarget* p = FindTarget(m_info.nSrcKind)) {
        m_nTargetId = 0;
        (p->*pTell)();
    }
    // Cleared after the callback, so the source can still read the content through GetDragInfo
    // while it handles the end.
    m_bDragging = 0;
    GuiMgr()->SetCarrying(false);
}

// The result tells whether a drag runs, not whether a picture was drawn.
bool CDragManager::ShowDragIcon(int x, int y) const {
    if (!m_bDragging)
        return false;
    char name[48];
    switch (m_info.nKind) {
    case GRIDCONTENT_ITEM: {
        std::snprintf(name, sizeof name, "Item%u", static_cast<unsigned>(m_info.nId));
        // The carried item shows, as its named tile where its picture is
        // missing.
        // The icon keeps its own size; only the tile fills a cell.
        if (CMyPicture* pic = Frame0(kItemAni, name)) {
            pic->Show(x - 16, y - 16);
            break;
        }
        SItemTypeInfo type;
        const bool known = GetItemTypeInfo(static_cast<std::uint32_t>(m_info.nId), type);
        // The tile is a 32 by 32 square around the cursor: at (100, 100) it spans 84 to 116 both
        // ways.
        yvgui::ShowPictureOrTile(kItemAni, name, 0, RECT{x - 16, y - 16, x + 16, y + 16},
                                 known ? type.szName : std::string());
        break;
    }
    case GRIDCONTENT_BUTTON:
        std::snprintf(name, sizeof name, "ButtonA%d", m_info.nId);
        if (CMyPicture* pic = Frame0(kControlAni, name))
            pic->Show(x - 16, y - 16);
        break;
    case GRIDCONTENT_MAGIC:
        std::snprintf(name, sizeof name, "%u", static_cast<unsigned>(m_info.nId));
        if (CMyPicture* pic = Frame0("ani/Magic.Ani", name)) {
            const CMyRect src{0, 0, 64, 64};
            pic->ShowEx(x - 20, y - 20, &src, 30, 30);
        }
        break;
    case GRIDCONTENT_XPSKILL:
        std::snprintf(name, sizeof name, "XpSkillType%d", m_info.nId);
        if (CMyPicture* pic = Frame0("ani/Magic.Ani", name))
            pic->Show(x - 16, y - 16);
        break;
    case GRIDCONTENT_PHANTLING:
        if (m_view.nLook == 0)
            break;
        if (m_pViewRole == nullptr)
            m_pViewRole = std::make_unique<CDummy>();
        // The role is kept from drag to drag, so the look is set again on each draw.
        m_pViewRole->SetLook(m_view.nLook);
        m_pViewRole->Process();
        m_pViewRole->Show(POINT{x + m_view.nX, y + m_view.nY + kDragViewDrop}, m_view.nZoom,
                          kDragViewTilt, static_cast<int>(m_view.fAngle), 0);
        break;
    default:
        break;
    }
    return true;
}
