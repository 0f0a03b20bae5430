/*
 * Turns an event at a screen point into a map effect: the point gives a cell, the cell's terrain
 * and the event select a record, and that record's cool-down and effect name decide whether
 * anything is added to the map.
 */
#include "shell/MapCellTrigger.h"

#include "gamemap/IGamemap.h"
#include "roledata/RoleData.h"

#include <string>

const CRoleRecord* CMapCellTrigger::FindEntry(IGamemap& map, POINT cell, int nEvent) const {
    const int nType = map.GetTerrain(cell.x, cell.y);
    IRoleData* pData = RoleDataQuery();
    const int nAmount = pData->GetRecordAmount(ROLETABLE_CELL_TRIGGER);
    for (int i = 0; i < nAmount; ++i) {
        const CRoleRecord* pRec = pData->GetRecordByIndex(ROLETABLE_CELL_TRIGGER, i);
        if (pRec != nullptr && pRec->I32(CellTriggerLayout::TERRAIN) == nType &&
            pRec->I32(CellTriggerLayout::EVENT) == nEvent)
            return pRec;
    }
    return nullptr;
}

bool CMapCellTrigger::Fire(int nEvent, POINT pt) {
    if (nEvent < CELL_TRIGGER_CLICK || nEvent > CELL_TRIGGER_HOVER)
        return false;
    IGamemap* pMap = QueryDefaultGamemap();
    if (pMap == nullptr)
        return false;
    POINT cell{};
    pMap->ScreenToCell(pt.x, pt.y, &cell.x, &cell.y);
    const CRoleRecord* pEntry = FindEntry(*pMap, cell, nEvent);
    if (pEntry == nullptr)
        return false;
    if (nEvent != CELL_TRIGGER_CLICK) {
        const DWORD dwCoolDown = pEntry->U32(CellTriggerLayout::COOL_DOWN);
        // One timestamp per event kind, shared by all cell types: a hover effect on one type also
        // delays the next hover on another. The reference lets the later assignment update the
        // member.
        DWORD& dwLast = nEvent == CELL_TRIGGER_HOLD ? m_dwLastHold : m_dwLastHover;
        const DWORD now = timeGetTime();
        // Unsigned subtraction survives the timer's wrap: last 0xFFFFFFF0 and now 0x10 give 32 ms
        // elapsed.
        if (dwCoolDown == 0 || now - dwLast < dwCoolDown)
            return false;
        dwLast = now;
    }
    const std::string name =
        pEntry->Text(CellTriggerLayout::EFFECT, CellTriggerLayout::EFFECT_SIZE);
    if (name.empty())
        return false;
    // The effect is placed from the screen point itself, not from the cell found above.
    POINT world{};
    pMap->ScreenToWorld(pt.x, pt.y, &world.x, &world.y);
    pMap->AddEffect(&world, name.c_str(), 1, -1);
    ++m_nFired;
    return true;
}
