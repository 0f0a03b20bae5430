#pragma once
// Drag and drop between game windows. Something is picked up with one left
// click and put down with another; the main dialog owns the one manager,
// which keeps what is dragged and, per drag-source id, the window that
// answers for it. Grids and images never call the manager: they post UI
// commands (10 begin, 11 drop, 12 drop on an item cell, 17 change the id)
// and the main dialog's command table calls it. While a drag runs the main
// dialog draws the dragged icon at the cursor every frame.
#include "ui/base/MyYvGrid.h" // SDragInfo

#include <map>
#include <memory>

class CDummy;

// A window that takes part in drag and drop, registered under its id.
class CItemDropTarget {
public:
    virtual ~CItemDropTarget() = default;
    // UI command 10 with the window's id and no drag running: pick the
    // content up (the grid's BeginDrag, GetDragInfo, then StartDrag).
    virtual int BeginDrag() = 0;
    // UI command 11: a click on an empty or non-item cell during a drag.
    virtual void OnDrop() = 0;
    // UI command 12: a click on an item cell during a drag.
    virtual void OnDropDialog() = 0;
    // EndDrag of the manager for the drag's source: put the content back.
    virtual void OnDragEnd() = 0;
    // ReleaseDrag of the manager for the drag's source: the drag ends and
    // nothing is put back.
    virtual void OnDragRelease() {}
};

// What a dragged Phantling (content kind 4) is drawn as: a look-preview
// role of that look, moved by the offsets, at the zoom, turned by the angle.
struct SDragView {
    int nLook = 0;
    int nX = 0;
    int nY = 0;
    int nZoom = 100;
    float fAngle = -45.0f;
};

class CDragManager {
public:
    CDragManager();
    virtual ~CDragManager();
    CDragManager(const CDragManager&) = delete;
    CDragManager& operator=(const CDragManager&) = delete;

    int Reset();
    // A null receiver is ignored; an earlier receiver of the id is replaced.
    void RegisterTarget(int id, CItemDropTarget* p);
    CItemDropTarget* FindTarget(int id) const;

    int BeginDragFrom(int id);
    void DropOnTarget(int id);
    void DropOnDialog(int id);
    int StartDrag(int bDragging, const SDragInfo* pInfo);
    bool GetDragInfo(SDragInfo* pOut) const;
    int GetDragData() const { return m_info.nData; }
    int GetDragContentKind() const { return m_info.nKind; }
    int GetDragIndex() const { return m_info.nSlot; }
    int GetDragId() const { return m_info.nId; }
    int GetDragSrcKind() const { return m_info.nSrcKind; }
    int GetTargetId() const { return m_nTargetId; }
    bool IsDragging() const { return m_bDragging != 0; }
    void EndDrag();
    void ReleaseDrag();
    // Draws the dragged content at the cursor (client coordinates); false
    // when no drag runs.
    bool ShowDragIcon(int x, int y) const;
    // The drag view of a dragged Phantling. A Phantling drag's start sets it
    // from the Phantling's type (its preview figure: look, offsets and zoom;
    // without one the type's look as it is) with the angle -45; the wheel
    // turns it while the drag runs.
    void SetDragView(const SDragView& view) { m_view = view; }
    const SDragView& GetDragView() const { return m_view; }
    void TurnDragView(float fDegrees) { m_view.fAngle += fDegrees; }

private:
    void SetPhantlingView(const SDragInfo& info);
    // Ends a running drag, first telling the source's target how (put back
    // or released).
    void FinishDrag(void (CItemDropTarget::*pTell)());

    int m_bDragging = 0;
    int m_nTargetId = 0;
    SDragInfo m_info{};
    std::map<int, CItemDropTarget*> m_mapTargets;
    SDragView m_view;
    // Made when a Phantling is first drawn at the cursor.
    mutable std::unique_ptr<CDummy> m_pViewRole;
};
