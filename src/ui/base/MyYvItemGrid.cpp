/*
 * Extends the base grid with per-item decoration: quality effects on cells, a mark on items listed
 * as put in, and colour blocks keyed by item id. Quality effects are attached when an item is set
 * or the grid is refreshed, while marks and colours are looked up again from slot data on each
 * draw. The same put-in list also gates the mouse, so a marked item stays visible but passes no
 * clicks or moves to the base grid.
 */
#include "ui/base/MyYvItemGrid.h"
#include "ui/base/UiBaseShared.h"

#include "dataset/GameDataSet.h"
#include "feature/Item.h"
#include "foundation/BaseFunc.h"
#include "gfx/CMyBitmap.h"
#include "role/Hero.h"

#include <algorithm>

using namespace uibase;

namespace {

// Disabled cells are drawn under this grey.
constexpr DWORD kDisabledMask = 0x809c9c9c;

} // namespace

bool CMyYvItemGrid::SetGridItem(POINT pos, int nId, int nSlot, int nKind, int nQuality) {
    if (!CMyYvGrid::SetGridItem(pos, nId, nSlot, nKind, nQuality))
        return false;
    // Runs only once the base grid has accepted the item, so a refused item leaves the cell's
    // effects as they were.
    UpdateItemEffect(pos, nId, nQuality);
    return true;
}

void CMyYvItemGrid::UpdateItemEffect(POINT pos, int, int nQuality) {
    const int index = GetGridIndex(pos);
    if (index < 0 || index >= GRID_TABLE_SIZE) {
        LogMsg(BRISEL_LOG_STAR "ASSERT(%s) in %d line of %s" BRISEL_LOG_STAR, "FALSE", 35,
               "Orlent/MyYvItemGrid");
        return;
    }
    // Only the low byte counts: 0x103 gives quality 3, which adds the third effect and deletes the
    // other three. A quality outside 1 to 4 clears all four.
    const int quality = nQuality & 0xFF;
    for (int q = 1; q <= 4; ++q) {
        const char* name = kQualityEffects[q - 1];
        if (q == quality)
            AddGridEffect(pos, name);
        else
            DeleteGridEffect(pos, name);
    }
}

void CMyYvItemGrid::RefreshItems() {
    for (int row = 0; row < GetRows(); ++row)
        for (int col = 0; col < GetColumns(); ++col) {
            const POINT pos{col, row};
            const int index = TableIndex(pos);
            // Cells beyond the tables hold nothing to refresh.
            if (index < 0)
                continue;
            UpdateItemEffect(pos, m_nId[index], m_ucQuality[index]);
        }
}

void CMyYvItemGrid::AddPutInItem(int id) {
    // Id 0 stands for an empty slot, so it is kept out of the list; duplicates are dropped too.
    if (id == 0 || IsPutIn(id))
        return;
    m_vecPutIn.push_back(id);
}

void CMyYvItemGrid::RemovePutInItem(int id) {
    std::erase(m_vecPutIn, id);
}

bool CMyYvItemGrid::IsPutIn(int id) const {
    return std::find(m_vecPutIn.begin(), m_vecPutIn.end(), id) != m_vecPutIn.end();
}

bool CMyYvItemGrid::IsPutInAt(POINT rel) const {
    POINT cell{};
    if (!GridFromPoint(rel, cell))
        return false;
    const int index = GetGridIndex(cell);
    if (index >= GetGridCount() || index >= GRID_TABLE_SIZE)
        return false;
    // Goes from point to cell to slot to item id, since the list holds ids rather than positions.
    return IsPutIn(GetSlotData(m_nSlot[index]));
}

int CMyYvItemGrid::GetSlotDataAt(POINT pos) const {
    const int index = TableIndex(pos);
    // A cell that is not able reads as 0, just like an empty one, so it gets no marks either.
    if (index < 0 || !GetGridAble(pos))
        return 0;
    return GetSlotData(m_nSlot[index]);
}

int CMyYvItemGrid::SetSlotDataAt(int nIndex, int nValue) {
    SetSlotData(nIndex, nValue);
    // Returns the row of the slot: index 13 in a grid of 5 columns gives 2. Without columns it
    // gives 0 instead of dividing by zero.
    return GetColumns() == 0 ? 0 : nIndex / GetColumns();
}

void CMyYvItemGrid::SetSlotEnable(int nIndex, bool bEnable) {
    if (GetColumns() == 0)
        return;
    // Slots count row by row, so index 13 with 5 columns is column 3, row 2.
    SetGridEnable(POINT{nIndex % GetColumns(), nIndex / GetColumns()}, bEnable);
    if (!bEnable)
        SetMaskColor(kDisabledMask);
}

void CMyYvItemGrid::SetItemColor(int id, std::uint32_t dwColor) {
    if (id != 0)
        m_mapItemColor[id] = dwColor;
}

void CMyYvItemGrid::RemoveItemColor(int id) {
    if (id != 0)
        m_mapItemColor.erase(id);
}

void CMyYvItemGrid::OnLButtonDown(unsigned nFlags, POINT pt) {
    // A press over a put-in item is swallowed here, before the base grid can act on it.
    if (!PutInUnder(pt))
        CMyYvGrid::OnLButtonDown(nFlags, pt);
}

void CMyYvItemGrid::OnLButtonUp(unsigned nFlags, POINT pt) {
    if (!PutInUnder(pt))
        CMyYvGrid::OnLButtonUp(nFlags, pt);
}

void CMyYvItemGrid::OnLButtonDblClk(unsigned, POINT pt) {
    // The double click is never passed on; the test only mirrors the others.
    (void)PutInUnder(pt);
}

void CMyYvItemGrid::OnRButtonDown(unsigned nFlags, POINT pt) {
    if (!PutInUnder(pt))
        CMyYvGrid::OnRButtonDown(nFlags, pt);
}

void CMyYvItemGrid::OnMouseMove(unsigned nFlags, POINT pt) {
    if (!PutInUnder(pt))
        CMyYvGrid::OnMouseMove(nFlags, pt);
}

int CMyYvItemGrid::Show() {
    // A hidden grid draws no marks either.
    if (!CMyYvGrid::Show())
        return 0;
    // Marks come after the base drawing so that they lie over the cells.
    for (int row = 0; row < GetRows(); ++row)
        for (int col = 0; col < GetColumns(); ++col)
            ShowCellMarks(POINT{col, row});
    return 1;
}

void CMyYvItemGrid::ShowCellMarks(POINT pos) {
    const int id = GetSlotDataAt(pos);
    if (id == 0)
        return;
    const POINT at = GetGridPnt(pos);
    if (IsPutIn(id))
        if (CAni* ani = GameDataSetQuery()->GetDataAni(kControlAni, "Equip_HasPutIn", 1))
            if (CMyPicture* pic = ani->GetFrame(0))
                pic->Show(at.x, at.y);
    // Drawn last, so the colour block covers the put-in picture when an item has both.
    for (const auto& [key, colour] : m_mapItemColor)
        if (key == id)
            CMyBitmap::ShowBlock(at.x, at.y, at.x + GetGridWidth(), at.y + GetGridHeight(), colour);
}

void PlayQiMark(CMyYvItemGrid& grid, POINT pos, const CItem* pItem) {
    if (pItem == nullptr || !pItem->IsEquipment())
        return;
    std::uint32_t dwQi = 0;
    if (g_objHero.QueryItemExtInfo(pItem->GetID(), &dwQi) == 0 || dwQi == 0)
        return;
    const std::uint32_t idType = pItem->GetType();
    char szName[32];
    // Position 7 uses one digit of the type: 410123 with qi 5 gives "qi_1_05". Elsewhere the same
    // type gives "qi_410_05", and a seven-digit type such as 1050123 is cut by 10000 to stay at
    // three digits, "qi_105_05".
    if (pItem->GetPosition() == 7)
        std::snprintf(szName, sizeof szName, "qi_%u_%02u", idType / 10000 % 10, dwQi);
    else
        std::snprintf(szName, sizeof szName, "qi_%03u_%02u",
                      idType / 1000 < 1000 ? idType / 1000 : idType / 10000, dwQi);
    // Deleted before being added, so that repeated calls for the same cell do not pile up the same
    // effect.
    grid.DeleteGridEffect(pos, szName);
    grid.AddGridEffect(pos, szName);
}
