/*
 * Keeps tables of id, slot, kind and quality beside the library grid's own filled flag, and turns
 * the mouse into commands posted to the main dialog. A cell counts as filled when GetGridAble is
 * true and TableIndex finds it in the tables; table values may outlive the flag. The press
 * handlers set m_ptCur before they post, because BeginDrag, SwapDrag and GetCellInfo take their
 * cell from it. BeginDrag copies that cell into the m_nDrag fields, which SwapDrag exchanges and
 * RestoreDrag writes back. Drawing reads the same tables and asks GridLink for live item data.
 */
#include "ui/base/MyYvGrid.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "ui/base/UiBaseShared.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "foundation/gametext/GameText.h"
#include "foundation/uicmd/UiCommand.h"
#include "gfx/CMyBitmap.h"
#include "gui/YvFaces.h"
#include "ui/base/GridLink.h"
#include "ui/base/ItemTypes.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/MyYvDialog.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

using namespace uibase;

namespace {

constexpr const char* kSource = "Orlent/MyYvGrid";

// The soft assertions of this file carry the line numbers their log readers
// know, whatever line the check stands on here.
void AssertFailed(const char* expr, int nLine) {
    // Writes a log entry and returns, so the caller still has to leave with its own failure value.
    LogMsg(BRISEL_LOG_STAR "ASSERT(%s) in %d line of %s" BRISEL_LOG_STAR, expr, nLine, kSource);
}

// A cell's picture, or where it is missing the tile named for what the
// cell holds.
void DrawStretched(const char* file, const char* section, int x, int y, int srcW, int srcH, int w,
                   int h, std::string_view label) {
    // The source area is fixed by the caller and not read from the picture; it is stretched to w
    // by h.
    const CMyRect src{0, 0, srcW, srcH};
    yvgui::ShowPictureOrTile(file, section, 0, RECT{x, y, x + w, y + h}, label, &src);
}

// What a cell's tile says where its picture is missing.
std::string CellName(int nContentKind, int id) {
    // Stays empty for an unknown item type or when no grid link is set, which gives a tile without
    // a label.
    std::string name;
    if (nContentKind == GRIDCONTENT_ITEM) {
        SItemTypeInfo info;
        if (GetItemTypeInfo(static_cast<std::uint32_t>(id), info))
            name = info.szName;
    } else if (IGridLink* link = GridLink()) {
        link->GetCellName(nContentKind, id, name);
    }
    return name;
}

// No battle object counts as no battle.
bool GridBattleActive() {
    CBattle* battle = QueryDefaultBattle();
    return battle && battle->IsActive();
}

// Grid kinds whose item cells show the item's plus level and amount: the
// bag, item bar and giving window, the second list, both trade offers, both
// warehouses, and (plus levels only) the Phantling backpack. The skill bar's
// item cells show none.
bool ShowsItemState(int kind) {
    switch (kind) {
    case 4:
    case 5:
    case 6:
    case 8:
    case 9:
    case 10:
    case 34:
    case 40:
    case 47:
        return true;
    default:
        return false;
    }
}

} // namespace

// Both sizes keep their low 8 bits, so 256 columns become 0. A grid of 16 by 10 has 160 cells and
// is accepted, but the 32 from index 128 on are refused by SetGridItem and skipped by TableIndex;
// the log entry is the one sign of it.
int CMyYvGrid::PreSetParam(int nColumns, int nRows, int nKind) {
    m_ucGridKind = static_cast<std::uint8_t>(nKind);
    CYvGrid::PreSetParam(nColumns & 0xFF, nRows & 0xFF);
    if (GetGridCount() > GRID_TABLE_SIZE)
        LogMsg("grid kind %d: %d x %d cells, those beyond %d stay empty", nKind, GetColumns(),
               GetRows(), GRID_TABLE_SIZE);
    return 1;
}

// Resets input and dragging to enabled along with the tables. The content kinds, the grid kind and
// the drag fields keep their values.
int CMyYvGrid::InitData() {
    CYvGrid::InitData();
    m_bInputEnable = 1;
    m_bDragEnable = 1;
    ClearCellValues();
    return 1;
}

void CMyYvGrid::ClearCellValues() {
    std::fill(std::begin(m_ucQuality), std::end(m_ucQuality), std::uint8_t{0});
    std::fill(std::begin(m_nSlot), std::end(m_nSlot), 0);
    std::fill(std::begin(m_nId), std::end(m_nId), 0);
    std::fill(std::begin(m_nSlotData), std::end(m_nSlotData), 0);
    std::fill(std::begin(m_nCount), std::end(m_nCount), 0);
}

// Gives one bounds test for both limits, the grid's size and the table size. Index 127 is returned
// as it is, 128 becomes -1, so a result of 0 or more may index the tables directly.
int CMyYvGrid::TableIndex(POINT pos) const {
    if (!IsValidPos(pos))
        return -1;
    const int index = GetGridIndex(pos);
    return index < GRID_TABLE_SIZE ? index : -1;
}

// Overwrites whatever the cell holds and marks it filled. Slot data and count are left alone,
// since slot data has its own setter. Kind and quality are cut to 8 bits, so 300 would be stored
// as 44.
bool CMyYvGrid::SetGridItem(POINT pos, int nId, int nSlot, int nKind, int nQuality) {
    const int index = GetGridIndex(pos);
    if (index < 0 || index >= GRID_TABLE_SIZE) {
        AssertFailed("FALSE", 830);
        return false;
    }
    SetGridAble(pos, true);
    m_nId[index] = nId;
    m_nSlot[index] = nSlot;
    m_ucKind[index] = static_cast<std::uint8_t>(nKind);
    m_ucQuality[index] = static_cast<std::uint8_t>(nQuality);
    return true;
}

// Returns the index of the cell that was filled, or -1. With 8 columns, x 3 and y 2 give 3 + 8 * 2
// = 19.
int CMyYvGrid::AddGridItem(int x, int y, int nId, int nSlot, int nKind, int nQuality, bool bAuto) {
    // Id 0 stands for no content, so it is turned away without a log entry, unlike a position
    // outside the grid.
    if (nId == 0)
        return -1;
    if (bAuto)
        return AddGridItemAuto(nId, nSlot, nKind, nQuality);
    if (x >= 0 && y >= 0 && x < GetColumns() && y < GetRows())
        return SetGridItem(POINT{x, y}, nId, nSlot, nKind, nQuality) ? x + GetColumns() * y : -1;
    AssertFailed("FALSE", 810);
    return -1;
}

// Scans row by row and takes the first cell that is not filled. An id already in the grid is not
// looked for, so adding it twice uses two cells.
int CMyYvGrid::AddGridItemAuto(int nId, int nSlot, int nKind, int nQuality) {
    for (int row = 0; row < GetRows(); ++row)
        for (int col = 0; col < GetColumns(); ++col) {
            const POINT pos{col, row};
            // Only cells the tables hold can be filled.
            if (GetGridIndex(pos) >= GRID_TABLE_SIZE)
                return -1;
            if (!GetGridAble(pos) && SetGridItem(pos, nId, nSlot, nKind, nQuality))
                return GetGridIndex(pos);
        }
    return -1;
}

// Takes the row before the column, the reverse of the x, y order of AddGridItem; callers here pass
// cell.y, cell.x.
void CMyYvGrid::RemoveGridItem(int nRow, int nColumn, bool bAll) {
    if (bAll) {
        RemoveAllItems();
    } else {
        const POINT pos{nColumn, nRow};
        RemoveGrid(pos);
        // Clearing the flag is what empties the cell. Its id, slot, kind and quality stay in the
        // tables until they are overwritten, so code that needs the present content must test the
        // flag too.
        SetGridAble(pos, false);
    }
    // The hook of a derived grid runs after both ways of removing, when the flags are already up
    // to date.
    RefreshItems();
}

// Clears the kinds as well, which ClearCellValues leaves out. It does not call RefreshItems;
// RemoveGridItem does that after it.
void CMyYvGrid::RemoveAllItems() {
    RemoveAll();
    ClearCellValues();
    std::fill(std::begin(m_ucKind), std::end(m_ucKind), std::uint8_t{0});
}

// GetDragInfo and GetCellInfo look this table up by the slot index of a cell, not by the cell's
// place in the grid.
void CMyYvGrid::SetSlotData(int nIndex, int nValue) {
    if (nIndex < 0 || nIndex >= GRID_TABLE_SIZE) {
        AssertFailed("false", 1124);
        return;
    }
    m_nSlotData[nIndex] = nValue;
}

int CMyYvGrid::GetSlotData(int nIndex) const {
    if (nIndex < 0 || nIndex >= GRID_TABLE_SIZE) {
        AssertFailed("false", 1135);
        return 0;
    }
    return m_nSlotData[nIndex];
}

// Returns the stored id whether or not the cell is still filled; GetGridItemId is the one that
// answers 0 for an emptied cell.
int CMyYvGrid::GetIdAt(int nIndex) const {
    if (nIndex < 0 || nIndex >= GRID_TABLE_SIZE) {
        AssertFailed("FALSE", 1084);
        return 0;
    }
    return m_nId[nIndex];
}

// The index is checked before the flag, so a position outside the tables is logged while an empty
// cell quietly gives 0.
int CMyYvGrid::GetGridItemId(int x, int y) const {
    const POINT pos{x, y};
    const int index = GetGridIndex(pos);
    if (index < 0 || index >= GRID_TABLE_SIZE) {
        AssertFailed("FALSE", 1188);
        return 0;
    }
    return GetGridAble(pos) ? m_nId[index] : 0;
}

int CMyYvGrid::GetQualityAt(int nIndex) const {
    return nIndex >= 0 && nIndex < GRID_TABLE_SIZE ? m_ucQuality[nIndex] : 0;
}

int CMyYvGrid::GetKindAt(int nIndex) const {
    return nIndex >= 0 && nIndex < GRID_TABLE_SIZE ? m_ucKind[nIndex] : 0;
}

int CMyYvGrid::GetSlotAt(int nIndex) const {
    return nIndex >= 0 && nIndex < GRID_TABLE_SIZE ? m_nSlot[nIndex] : 0;
}

// ---- drag ----

void CMyYvGrid::BeginDrag(bool bRemove) {
    // A second call during a drag must not replace the saved content, or the first dragged content
    // would be lost.
    if (m_bDragging)
        return;
    // m_ptCur has to hold the source cell by now. A cell outside the tables starts a drag whose
    // id, kind, slot and quality are all 0.
    m_ptDragSrc = m_ptCur;
    m_bDragging = 1;
    const int index = TableIndex(m_ptDragSrc);
    m_nDragId = index >= 0 ? m_nId[index] : 0;
    m_nDragKind = index >= 0 ? m_ucKind[index] : 0;
    m_nDragSlot = index >= 0 ? m_nSlot[index] : 0;
    m_nDragQuality = index >= 0 ? m_ucQuality[index] : 0;
    // The removal comes after the copy because it runs RefreshItems, where a derived grid may
    // rewrite the cells.
    if (bRemove)
        RemoveGridItem(m_ptDragSrc.y, m_ptDragSrc.x, false);
    RefreshItems();
}

// Writes the drag fields back to the source cell. After a swap these hold the other cell's
// content, so the exchange is completed: with A taken from cell 2 and swapped onto B in cell 5,
// cell 5 has A and this call puts B into cell 2.
void CMyYvGrid::RestoreDrag() {
    if (!m_bDragging)
        return;
    // The flag falls before RefreshItems runs, so the hook sees the drag as over.
    m_bDragging = 0;
    SetGridItem(m_ptDragSrc, m_nDragId, m_nDragSlot, m_nDragKind, m_nDragQuality);
    RefreshItems();
}

// Exchanges the dragged content with that of the current cell, and the drag goes on with what the
// cell held.
void CMyYvGrid::SwapDrag() {
    if (!m_bDragging)
        return;
    const int index = TableIndex(m_ptCur);
    if (index < 0)
        return;
    // These four must be read before SetGridItem overwrites the cell.
    const int id = m_nId[index];
    const int slot = m_nSlot[index];
    const int kind = m_ucKind[index];
    const int quality = m_ucQuality[index];
    SetGridItem(m_ptCur, m_nDragId, m_nDragSlot, m_nDragKind, m_nDragQuality);
    m_nDragId = id;
    m_nDragSlot = slot;
    m_nDragKind = kind;
    m_nDragQuality = quality;
    RefreshItems();
}

// Ends the drag without putting anything back. The drag fields keep their values, so GetDragItemId
// and GetDragIndex still answer afterwards.
void CMyYvGrid::EndDrag() {
    m_bDragging = 0;
    RefreshItems();
}

// On failure the caller's structure is left untouched. A slot index outside the tables is logged
// by GetSlotData and gives 0 as its data.
bool CMyYvGrid::GetDragInfo(SDragInfo* pOut) const {
    if (!m_bDragging || !pOut)
        return false;
    *pOut = SDragInfo{m_ucGridKind,  GetSlotData(m_nDragSlot), m_nDragKind, m_nDragSlot, m_nDragId,
                      m_nDragQuality};
    return true;
}

// Describes the cell of m_ptCur without needing a drag. The filled flag is not tested, so an
// emptied cell reports the values it last held.
bool CMyYvGrid::GetCellInfo(SDragInfo* pOut) const {
    const int index = TableIndex(m_ptCur);
    if (index < 0 || !pOut)
        return false;
    *pOut = SDragInfo{m_ucGridKind, GetSlotData(m_nSlot[index]), m_ucKind[index], m_nSlot[index],
                      m_nId[index], m_ucQuality[index]};
    return true;
}

// ---- mouse ----

bool CMyYvGrid::MainDragging() {
    // The main dialog is asked because m_bDragging knows this grid's own drags, while content may
    // also arrive from another window. Without a main dialog there is no drag.
    IUiMainDlg* main = UiMainDlg();
    return main && main->IsDragging();
}

// The library expects a point relative to the grid: with the grid at 100, 200 the point 140, 230
// becomes 40, 30.
bool CMyYvGrid::CellFromScreen(POINT pt, POINT& cell) const {
    return GridFromPoint(POINT{pt.x - m_rect.left, pt.y - m_rect.top}, cell);
}

void CMyYvGrid::OnLButtonDown(unsigned nFlags, POINT pt) {
    if (!m_bInputEnable)
        return;
    // A shift click on this bag ends here and does not reach the library handler either.
    if ((nFlags & MK_SHIFT) && m_ucGridKind == GRIDKIND_HERO_BAG)
        return;
    POINT cell{};
    // Enabled and filled are separate flags: a disabled cell ignores the press even when it holds
    // something.
    if (!CellFromScreen(pt, cell) || !GetGridEnable(cell))
        return;
    const int index = TableIndex(cell);
    const bool filled = GetGridAble(cell) && index >= 0;
    // A press in this bar chooses an item instead of lifting it. During a drag it falls through to
    // the drop handling below.
    if (filled && m_ucGridKind == GRIDKIND_REFINE_BAR && !MainDragging()) {
        m_nHoverSlot = m_nSlot[index];
        if (CYvDialog* owner = GetParentDlg())
            owner->PostMessageA(GRID_MSG_ITEM_CHOSEN, static_cast<WPARAM>(m_nHoverSlot), 0);
    } else if (filled && m_bDragEnable) {
        if (MainDragging()) {
            // Set before posting, so that whoever handles the command finds the target cell
            // through GetCurCell or GetCellInfo.
            m_ptCur = cell;
            // Content that is not an item is simply replaced: the old cell is emptied first, then
            // the ordinary drop is posted. An item stays in place, and a different command leaves
            // the decision to the dialog.
            if (m_ucKind[index] != GRIDCONTENT_ITEM) {
                RemoveGridItem(cell.y, cell.x, false);
                PostMainDlgCmd(UICMD_DRAG_DROP, m_ucGridKind);
            } else {
                m_ptDown = pt;
                PostMainDlgCmd(UICMD_DRAG_DROP_DIALOG, m_ucGridKind);
            }
        } else if (m_ucKind[index] == GRIDCONTENT_ITEM || m_ucGridKind == GRIDKIND_SKILL_BAR) {
            // Items can be lifted from a grid of any kind, other content from the skill bar alone.
            m_ptCur = cell;
            m_ptDown = pt;
            PostMainDlgCmd(UICMD_DRAG_BEGIN, m_ucGridKind);
        }
    } else if (!filled && MainDragging()) {
        // An empty cell takes a drop even when m_bDragEnable is off, since that flag is tested for
        // filled cells.
        m_ptCur = cell;
        PostMainDlgCmd(UICMD_DRAG_DROP, m_ucGridKind);
    }
    CYvGrid::OnLButtonDown(nFlags, pt);
}

void CMyYvGrid::OnLButtonUp(unsigned nFlags, POINT pt) {
    // Releasing a dragged button, magic or XP skill outside the skill bar posts its drop at once.
    // Items post nothing here; they are dropped by a later press. The numbers 14 and 22 are also
    // the default drag sources of the image control's types 3 and 4.
    if (m_ucGridKind != GRIDKIND_SKILL_BAR) {
        switch (m_nDragKind) {
        case GRIDCONTENT_BUTTON:
            PostMainDlgCmd(UICMD_DRAG_DROP, 13);
            break;
        case GRIDCONTENT_MAGIC:
            PostMainDlgCmd(UICMD_DRAG_DROP, 14);
            break;
        case GRIDCONTENT_XPSKILL:
            PostMainDlgCmd(UICMD_DRAG_DROP, 22);
            break;
        default:
            break;
        }
    }
    CYvGrid::OnLButtonUp(nFlags, pt);
}

// Uses, buys or stores the content of a filled cell, depending on the grid kind. The event is not
// passed to the library handler.
void CMyYvGrid::OnRButtonDown(unsigned, POINT pt) {
    if (!m_bInputEnable)
        return;
    POINT cell{};
    if (!CellFromScreen(pt, cell) || !GetGridAble(cell))
        return;
    const int index = TableIndex(cell);
    if (index < 0)
        return;
    switch (m_ucGridKind) {
    case GRIDKIND_SKILL_BAR:
        // Keeping the slot here lets GetDragIndex name the used cell while the posted command is
        // still waiting.
        m_nDragSlot = m_nSlot[index];
        PostMainDlgCmd(UICMD_USE_SKILL_ICON, m_nId[index]);
        break;
    case GRIDKIND_SHOP_SELL:
        m_nDragId = m_nId[index];
        PostMainDlgCmd(UICMD_SHOP_BUY, m_nDragId);
        break;
    case GRIDKIND_HERO_BAG:
    case GRIDKIND_BAG2:
        // The two bags tell their own dialog, each with its own command, whereas the item bar
        // below sends the first bag's command to the main dialog.
        m_nDragSlot = m_nSlot[index];
        if (CYvDialog* owner = GetParentDlg())
            owner->PostMessageA(WM_MAINCMD,
                                m_ucGridKind == GRIDKIND_HERO_BAG ? UICMD_USE_GRID_ITEM_BAG
                                                                  : UICMD_USE_GRID_ITEM_BAG2,
                                m_nDragSlot);
        break;
    case GRIDKIND_ITEM_BAR:
        m_nDragSlot = m_nSlot[index];
        PostMainDlgCmd(UICMD_USE_GRID_ITEM_BAG, m_nDragSlot);
        break;
    case GRIDKIND_EMONEY_SHOP:
        // The order matters to the receiver's queue: the drop with 37 is posted ahead of the
        // purchase.
        PostMainDlgCmd(UICMD_DRAG_DROP, 37);
        PostMainDlgCmd(UICMD_SHOP_BUY, m_nId[index]);
        break;
    case GRIDKIND_GATHER_BAG:
        // Nothing is put into the gathering bag during this grid's own drag or in an active
        // battle. What is passed on is the slot data, not the cell's id.
        if (!m_bDragging && !GridBattleActive())
            if (IGridLink* link = GridLink())
                link->PutInGatheringBag(GetSlotData(m_nSlot[index]));
        break;
    default:
        break;
    }
}

void CMyYvGrid::OnMouseMove(unsigned nFlags, POINT pt) {
    CYvGrid::OnMouseMove(nFlags, pt);
    POINT cell{};
    if (!CellFromScreen(pt, cell)) {
        m_bHover = 0;
        PostMainDlgCmd(static_cast<int>(UICMD_HIDE_TIP), 0);
        return;
    }
    const int index = TableIndex(cell);
    if (!GetGridAble(cell) || index < 0) {
        // The test of m_bHover keeps moves across empty cells from posting a hide command each
        // time.
        if (m_bHover) {
            m_bHover = 0;
            PostMainDlgCmd(static_cast<int>(UICMD_HIDE_TIP), 0);
        }
        return;
    }
    // m_bHover has to be part of this, because column and row keep the last cell after the pointer
    // has left it.
    const bool sameCell = m_bHover && m_nHoverCol == cell.x && m_nHoverRow == cell.y;
    if (!sameCell) {
        if (IGridLink* link = GridLink()) {
            if (m_ucGridKind == GRIDKIND_HERO_BAG)
                link->OnBagGridHover(index, m_nSlot[index]);
            else if (m_ucGridKind == GRIDKIND_PHANTLING_BAG)
                link->OnPhantlingBagGridHover(m_nSlot[index]);
        }
    }
    // Button cells get no hover state and no tip, though the link above has already been told
    // about the cell.
    if (m_ucKind[index] == GRIDCONTENT_BUTTON || sameCell)
        return;
    m_bHover = 1;
    m_nHoverCol = cell.x;
    m_nHoverRow = cell.y;
    m_nHoverSlot = m_nSlot[index];
    m_nHoverId = m_nId[index];
    // Places the tip at the lower right corner of the cell: column 2, a width of 40 and a left
    // edge of 100 give 3 * 40 + 100 = 220. The position is posted before the kind below.
    const LPARAM at = PackPoint((cell.x + 1) * GetGridWidth() + m_rect.left,
                                (cell.y + 1) * GetGridHeight() + m_rect.top);
    switch (m_ucKind[index]) {
    case GRIDCONTENT_MAGIC:
    case GRIDCONTENT_XPSKILL:
        PostMainDlgCmd(UICMD_TIP_SET_POS, static_cast<int>(at));
        PostMainDlgCmd(UICMD_TIP_SET_KIND8, m_nHoverId);
        break;
    case GRIDCONTENT_PHANTLING:
        // No tip command is posted for this content; only the hover fields are updated.
        break;
    default:
        PostMainDlgCmd(UICMD_TIP_SET_POS, static_cast<int>(at));
        PostMainDlgCmd(UICMD_TIP_SET_KIND4, m_ucGridKind);
        break;
    }
}

void CMyYvGrid::OnMouseMoveOut() {
    CYvGrid::OnMouseMoveOut();
    m_bHover = 0;
    PostMainDlgCmd(static_cast<int>(UICMD_HIDE_TIP), 0);
}

// ---- drawing ----

int CMyYvGrid::Show() {
    // Cleared for each frame, then set by ShowCell if the hovered cell is a talent. The box is
    // drawn after the library's Show, so that no cell paints over it.
    m_bTalentHover = false;
    if (!CYvGrid::Show())
        return 0;
    if (m_bTalentHover)
        ShowTalentBox();
    return 1;
}

void CMyYvGrid::ShowTalentBox() const {
    IGridLink* link = GridLink();
    std::string name, desc, extra;
    int kind = 0;
    // Without a link or talent data no box appears.
    if (!link || !link->GetTalentInfo(m_nHoverId, name, desc, kind, extra))
        return;
    CMySize font{};
    CMyBitmap::GetFontSize(font);
    const int lineH = font.cy + 2;
    // A font of 8 by 16 gives a text width of 160 and a line height of 18; one name line and three
    // description lines then make a height of 18 + 54 + 2 = 74.
    const int bw = font.cx * 20;
    const int nameLines = CountTextLines(bw, name.c_str());
    const int descLines = CountTextLines(bw, desc.c_str());
    // The third text is counted and drawn for kind 1 alone, so both tests have to stay in step.
    const int extraLines = kind == 1 ? CountTextLines(bw, extra.c_str()) : 0;
    const int bh = nameLines * lineH + descLines * lineH + 2 + extraLines * lineH;
    const int w = GetGridWidth();
    int left = m_rect.left + (GetGapX() + w) * (m_nHoverCol - 1) + 4 + w / 2 - bw / 2;
    int top = m_rect.top + (GetGapY() + GetGridHeight()) * (m_nHoverRow - 1) + 2 + w;
    // Keeps the box on the screen. The inner max is needed because std::clamp requires its lower
    // limit not to exceed the upper one, which a box wider than the screen would break.
    left = std::clamp(left, 0, std::max(0, CMyBitmap::GetScreenWidth() - bw));
    top = std::clamp(top, 0, std::max(0, CMyBitmap::GetScreenHeight() - bh));
    CMyBitmap::ShowBlock(left - 2, top - 2, left + bw + 2, top + bh + 2, 0x80000000);
    CMyBitmap::ShowString(left, top, 0xff00ff00, name.c_str());
    const int descTop = top + nameLines * lineH;
    ShowTextBlock(left, descTop, bw, descLines * lineH, desc.c_str(), 0xffffff, false, 0x80000000);
    if (kind == 1)
        ShowTextBlock(left, descTop + descLines * lineH, bw, extraLines * lineH, extra.c_str(),
                      0xffffff, false, 0x80000000);
}

void CMyYvGrid::ShowPlusLevel(int x, int y, int w, int nPlus) const {
    if (nPlus <= 0)
        return;
    char text[16];
    const int len = std::snprintf(text, sizeof text, "+%d", nPlus);
    // Each glyph takes 9 pixels: "+12" has three and starts 27 pixels left of the cell's right
    // edge. A missing picture leaves a gap, as the position still moves on.
    int px = len < 1 ? 0 : x + w - 9 * len;
    for (int i = 0; i < len; ++i, px += 9) {
        char section[40];
        if (text[i] == '+')
            std::snprintf(section, sizeof section, "Equip_PlusPic");
        else
            std::snprintf(section, sizeof section, "Conjured_LevNumMiddle%d", text[i] - '0');
        if (CMyPicture* pic = Frame0(kControlAni, section))
            pic->Show(px, y);
    }
}

void CMyYvGrid::ShowCell(int nColumn, int nRow) {
    const POINT pos{nColumn, nRow};
    const int index = TableIndex(pos);
    // An empty cell draws nothing at all, not even the cell background below.
    if (index < 0 || !GetGridAble(pos))
        return;
    const POINT at = GetGridPnt(pos);
    const int x = at.x;
    const int y = at.y;
    const int w = GetGridWidth();
    const int h = GetGridHeight();
    if (!m_strCellBack.empty())
        if (CMyPicture* pic = Frame0(kControlAni, m_strCellBack.c_str()))
            pic->ShowEx(x + 3, y + 2, nullptr, w + 4, h + 4);
    char name[48];
    const int id = m_nId[index];
    switch (m_ucKind[index]) {
    case GRIDCONTENT_ITEM: {
        std::snprintf(name, sizeof name, "Item%u", static_cast<unsigned>(id));
        DrawStretched(kItemAni, name, x, y, 64, 64, w, h, CellName(GRIDCONTENT_ITEM, id));
        int amount = 0;
        bool showAmount = false;
        SGridItemView item;
        IGridLink* link = GridLink();
        if (m_ucGridKind == GRIDKIND_GATHER_BAG) {
            // The amount is the last two decimal digits of the slot data: 1203 shows 3, and 1200
            // shows no number.
            amount = m_nSlotData[index] % 100;
            showAmount = amount != 0;
        } else if (ShowsItemState(m_ucGridKind) && link &&
                   link->GetCellItem(m_ucGridKind, m_nSlot[index], index, item)) {
            // The plus level sits above the lower four digits of the addition: 30125 gives +3.
            ShowPlusLevel(x, y, w, static_cast<int>(item.dwAddition / 10000));
            amount = item.nAmount;
            // The Phantling backpack shows plus levels only.
            showAmount = m_ucGridKind != GRIDKIND_PHANTLING_BAG && item.nAmountLimit >= 2;
        }
        if (showAmount) {
            char text[16];
            std::snprintf(text, sizeof text, "%d", amount);
            // The dark copy one pixel lower right acts as a shadow for the light digits.
            CMyBitmap::ShowString(x + 6, y + 6, 0x000000, text);
            CMyBitmap::ShowString(x + 5, y + 5, 0xffffff, text);
        }
        break;
    }
    case GRIDCONTENT_BUTTON:
        std::snprintf(name, sizeof name, "ButtonA%d", id);
        if (CMyPicture* pic = Frame0(kControlAni, name))
            pic->Show(x + 3, y + 5);
        break;
    case GRIDCONTENT_MAGIC:
        std::snprintf(name, sizeof name, "%u", static_cast<unsigned>(id));
        DrawStretched(kMagicAni, name, x + 2, y + 4, 64, 64, w - 3, h - 3,
                      CellName(GRIDCONTENT_MAGIC, id));
        break;
    case GRIDCONTENT_XPSKILL:
        std::snprintf(name, sizeof name, "XpSkillType%d", id);
        DrawStretched(kMagicAni, name, x + 2, y + 4, 50, 50, w - 3, h - 3,
                      CellName(GRIDCONTENT_XPSKILL, id));
        break;
    case GRIDCONTENT_PHANTLING: {
        IGridLink* link = GridLink();
        if (!link)
            break;
        std::string file, section;
        if (m_ucGridKind == GRIDKIND_TRADE_OTHER || m_ucGridKind == GRIDKIND_TRADE_OWN) {
            int entry = 0;
            // In the trade grids a cell whose entry is no longer found is left blank.
            if (!link->FindTradePhantling(m_ucGridKind, id, entry))
                break;
            const POINT cursor = YvGuiMgrQuery()->GetCursorPos();
            // Hovering is tested while drawing, on a fixed 32 by 32 area, and is reported again
            // for each frame the pointer stays there.
            if (cursor.x >= x + 4 && cursor.x < x + 4 + 32 && cursor.y >= y + 2 &&
                cursor.y < y + 2 + 32)
                link->SetTradeHoverItem(entry, x + 4, y + 2, m_ucGridKind);
        }
        // A Phantling without a portrait shows as its named tile.
        if (!link->GetPhantlingFace(id, file, section)) {
            file = kPhantlingFaceAni;
            section = std::to_string(id);
        }
        yvgui::ShowPictureOrTile(file.c_str(), section.c_str(), 0,
                                 RECT{x + 4, y + 2, x + 4 + w - 3, y + 2 + h - 3},
                                 CellName(GRIDCONTENT_PHANTLING, id));
        break;
    }
    case GRIDCONTENT_TALENT:
        // Ids that differ in the last two digits share a picture: 1201 and 1203 both use section
        // 12. The label still uses the full id.
        std::snprintf(name, sizeof name, "%u", static_cast<unsigned>(id) / 100);
        DrawStretched(kTalentAni, name, x + 4, y + 2, 64, 64, w - 3, h - 3,
                      CellName(GRIDCONTENT_TALENT, id));
        if (m_bHover && m_nHoverCol == nColumn && m_nHoverRow == nRow)
            m_bTalentHover = true;
        break;
    default:
        break;
    }
}
