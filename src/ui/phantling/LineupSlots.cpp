/*
 * Translates between portrait controls of the line-up window and the places of the line-up they
 * show. A control id is first resolved by HitOf to an area and an index. The members then turn
 * that hit into a position code, a Phantling id or an attribute index. What the grid and the small
 * rows mean depends on the page given at construction, so GroupOfArea and AreaOfGroup hold the
 * page rules for the others. Nothing is cached: Phantling ids are read from the host, or from the
 * line-up passed in, at the time of the call.
 */
#include "ui/phantling/LineupSlots.h"

#include "ui/base/WindowUtils.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "ui/phantling/DlgPhantlingMain.h"

#include <algorithm>

namespace {

using SlotsMain = CDlgPhantlingMain;

// The follower groups by index: 0 is group 40.
constexpr int SLOTS_GROUP_50 = 1;
constexpr int SLOTS_GROUP_60 = 2;

} // namespace

// Searches the single portraits first, then the id tables, and the first match wins. The index is
// the position within the matching table, so PortraitOf can use it without a range check. An id
// found nowhere gives Area::None with index 0.
CLineupSlots::SHit CLineupSlots::HitOf(unsigned nCtrlId) {
    if (nCtrlId == SlotsMain::IDC_LEADER)
        return {Area::Leader, 0};
    if (nCtrlId == SlotsMain::IDC_MOUNT)
        return {Area::Mount, 0};
    if (int i = IndexIn(SlotsMain::kDeputyIds, nCtrlId); i >= 0)
        return {Area::Deputy, i};
    if (int i = IndexIn(SlotsMain::kAdvisorIds, nCtrlId); i >= 0)
        return {Area::Advisor, i};
    if (int i = IndexIn(SlotsMain::kRow1Ids, nCtrlId); i >= 0)
        return {Area::Row1, i};
    if (int i = IndexIn(SlotsMain::kRow2Ids, nCtrlId); i >= 0)
        return {Area::Row2, i};
    if (int i = IndexIn(SlotsMain::kRow3Ids, nCtrlId); i >= 0)
        return {Area::Row3, i};
    for (const auto* pTable :
         {&SlotsMain::kCellBgIds, &SlotsMain::kCellPortraitIds, &SlotsMain::kCellStarIds,
          &SlotsMain::kCellLevelIds, &SlotsMain::kCellNameIds})
        if (int i = IndexIn(*pTable, nCtrlId); i >= 0)
            return {Area::Cell, i};
    // The mark tables are bounded by CELL_AMOUNT: a mark at a later index belongs to no cell and
    // must not yield an index past the nine portraits.
    for (const auto* pTable : {&SlotsMain::kMarkAIds, &SlotsMain::kMarkBIds, &SlotsMain::kMarkCIds})
        if (int i = IndexIn(*pTable, nCtrlId); i >= 0 && i < SlotsMain::CELL_AMOUNT)
            return {Area::Cell, i};
    return {};
}

// For a cell the result is its portrait, whichever of the cell's controls was hit. Comparing the
// result with the original id therefore tells whether that id was the portrait itself.
unsigned CLineupSlots::PortraitOf(SHit hit) {
    const auto k = static_cast<std::size_t>(hit.nIndex);
    switch (hit.area) {
    case Area::Leader:
        return SlotsMain::IDC_LEADER;
    case Area::Mount:
        return SlotsMain::IDC_MOUNT;
    case Area::Deputy:
        return SlotsMain::kDeputyIds[k];
    case Area::Advisor:
        return SlotsMain::kAdvisorIds[k];
    case Area::Cell:
    case Area::Row1:
    case Area::Row2:
    case Area::Row3:
        return (*PortraitsOf(hit.area))[k];
    case Area::None:
        break;
    }
    return 0;
}

const std::array<unsigned, 9>* CLineupSlots::PortraitsOf(Area area) {
    switch (area) {
    case Area::Cell:
        return &SlotsMain::kCellPortraitIds;
    case Area::Row1:
        return &SlotsMain::kRow1Ids;
    case Area::Row2:
        return &SlotsMain::kRow2Ids;
    case Area::Row3:
        return &SlotsMain::kRow3Ids;
    default:
        return nullptr;
    }
}

// The grid takes the group of its page and the two rows take the remaining groups in ascending
// order. Page 40 gives grid 0, rows 1 and 2; page 50 gives 1, then 0 and 2; page 60 gives 2, then
// 0 and 1. On the commander page the grid shows no group, so the rows give 1 and 2 and the third
// row gives 0.
int CLineupSlots::GroupOfArea(Area area) const {
    switch (area) {
    case Area::Cell:
        return m_nPage >= 40 && m_nPage <= 60 ? (m_nPage - 40) / 10 : -1;
    case Area::Row1:
        return m_nPage == 30 || m_nPage == 40 ? SLOTS_GROUP_50 : 0;
    case Area::Row2:
        return m_nPage == 60 ? SLOTS_GROUP_50 : SLOTS_GROUP_60;
    case Area::Row3:
        return 0;
    default:
        return -1;
    }
}

// Inverse of GroupOfArea. The commander page must be tested before the rows, as only there does
// group 0 stand in the third row; a group outside 0-2 ends as Area::None.
CLineupSlots::Area CLineupSlots::AreaOfGroup(int nGroup) const {
    if (m_nPage >= 40 && m_nPage <= 60 && (m_nPage - 40) / 10 == nGroup)
        return Area::Cell;
    if (m_nPage == PAGE_COMMANDER && nGroup == 0)
        return Area::Row3;
    if (nGroup == GroupOfArea(Area::Row1))
        return Area::Row1;
    if (nGroup == GroupOfArea(Area::Row2))
        return Area::Row2;
    return Area::None;
}

// On the commander page the cells stand for leader, deputies and advisors: cell 0 gives 10, cells
// 1-2 give 21-22, cells 3-7 give 31-35 and cell 8 has no place. On a follower page the page number
// itself is the code, and a row showing group 1 gives 40 + 10 * 1 = 50.
int CLineupSlots::GetPositionCode(unsigned nCtrlId) const {
    const SHit hit = HitOf(nCtrlId);
    if (PortraitOf(hit) != nCtrlId)
        return 0;
    switch (hit.area) {
    case Area::Leader:
        return 10;
    case Area::Mount:
        return CDlgPhantlingHost::POSITION_MOUNT;
    case Area::Deputy:
        return 21 + hit.nIndex;
    case Area::Advisor:
        return 31 + hit.nIndex;
    case Area::Cell:
        if (m_nPage == PAGE_COMMANDER) {
            if (hit.nIndex == 0)
                return 10;
            if (hit.nIndex <= 2)
                return 20 + hit.nIndex;
            return hit.nIndex <= 7 ? 28 + hit.nIndex : 0;
        }
        return m_nPage;
    case Area::Row1:
    case Area::Row2:
    case Area::Row3:
        return 40 + 10 * GroupOfArea(hit.area);
    case Area::None:
        break;
    }
    return 0;
}

// Must map the commander page's cells as GetPositionCode does, or a press would read one slot and
// write another: cell 4 is code 32 and advisor index 1. Stars, names and other cell controls give
// 0, like an empty slot.
std::uint32_t CLineupSlots::GetPhantlingOfCtrl(unsigned nCtrlId) const {
    if (m_pHost == nullptr)
        return 0;
    const SHit hit = HitOf(nCtrlId);
    if (PortraitOf(hit) != nCtrlId)
        return 0;
    const auto k = static_cast<std::size_t>(hit.nIndex);
    switch (hit.area) {
    case Area::Leader:
        return m_pHost->GetLeader();
    case Area::Mount:
        return m_pHost->GetMountId();
    case Area::Deputy:
        return m_pHost->GetDeputies()[k];
    case Area::Advisor:
        return m_pHost->GetAdvisors()[k];
    case Area::Cell:
        if (m_nPage == PAGE_COMMANDER) {
            if (k == 0)
                return m_pHost->GetLeader();
            if (k <= 2)
                return m_pHost->GetDeputies()[k - 1];
            return k <= 7 ? m_pHost->GetAdvisors()[k - 3] : 0;
        }
        [[fallthrough]];
    case Area::Row1:
    case Area::Row2:
    case Area::Row3: {
        const int nGroup = GroupOfArea(hit.area);
        return nGroup < 0 ? 0 : m_pHost->GetFollowerGroup(nGroup)[k];
    }
    case Area::None:
        break;
    }
    return 0;
}

// Of the follower groups only group 0 is searched, and its match is reported as a grid portrait.
// Id 0 is turned away first because it marks empty slots and would match one.
unsigned CLineupSlots::GetCtrlOfPhantling(const SPhantlingLineup& lineup,
                                          std::uint32_t idPhantling) {
    if (idPhantling == 0)
        return 0;
    if (lineup.idLeader == idPhantling)
        return SlotsMain::IDC_LEADER;
    if (int i = IndexIn(lineup.deputies, idPhantling); i >= 0)
        return SlotsMain::kDeputyIds[static_cast<std::size_t>(i)];
    if (int i = IndexIn(lineup.advisors, idPhantling); i >= 0)
        return SlotsMain::kAdvisorIds[static_cast<std::size_t>(i)];
    if (int i = IndexIn(lineup.groups[0], idPhantling); i >= 0)
        return SlotsMain::kCellPortraitIds[static_cast<std::size_t>(i)];
    return 0;
}

// Unlike GetPositionCode, a hit on any control of a cell counts here. Followers start at 9 with
// nine indices to a group, so index 4 of a row showing group 1 gives 9 + 9 + 4 = 22.
int CLineupSlots::GetAttributeIndex(unsigned nCtrlId) const {
    const SHit hit = HitOf(nCtrlId);
    switch (hit.area) {
    case Area::Leader:
        return 0;
    case Area::Deputy:
        return 1 + hit.nIndex;
    case Area::Mount:
        return 3;
    case Area::Row1:
    case Area::Row2:
        return 9 + 9 * GroupOfArea(hit.area) + hit.nIndex;
    case Area::Cell:
        if (m_nPage == PAGE_COMMANDER)
            return hit.nIndex;
        return 9 + 9 * GroupOfArea(hit.area) + hit.nIndex;
    default:
        return -1;
    }
}
