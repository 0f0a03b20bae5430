#pragma once
// Which place of the hero's line-up each portrait of the line-up window
// shows. The leader, the deputies, the advisors and the mount have portraits
// of their own; the grid of nine cells and the three rows of small
// portraits show the follower groups, which by the page in the grid.
#include <array>
#include <cstdint>

class CDlgPhantlingHost;
struct SPhantlingLineup;

class CLineupSlots {
public:
    enum class Area { None, Leader, Deputy, Advisor, Mount, Cell, Row1, Row2, Row3 };
    struct SHit {
        Area area = Area::None;
        int nIndex = 0;
    };
    static constexpr int PAGE_COMMANDER = 30;

    CLineupSlots(int nPage, const CDlgPhantlingHost* pHost) : m_nPage(nPage), m_pHost(pHost) {}

    // Which slot a control belongs to: any control of a grid cell counts
    // for the cell.
    static SHit HitOf(unsigned nCtrlId);
    static unsigned PortraitOf(SHit hit);
    // The portraits of the grid or of a row; null for another area.
    static const std::array<unsigned, 9>* PortraitsOf(Area area);
    // The follower group (0-2) an area shows on the page, -1 for none.
    int GroupOfArea(Area area) const;
    // Where the page shows a follower group.
    Area AreaOfGroup(int nGroup) const;

    // The position code of the slot a portrait shows; 0 for another control.
    int GetPositionCode(unsigned nCtrlId) const;
    // The own Phantling in the slot a portrait shows (0: none).
    std::uint32_t GetPhantlingOfCtrl(unsigned nCtrlId) const;
    // The portrait of the line-up's slot that holds the Phantling; 0 for
    // none.
    static unsigned GetCtrlOfPhantling(const SPhantlingLineup& lineup, std::uint32_t idPhantling);
    // The attribute window's index of a double-clicked control (0 leader,
    // 1-2 deputies, 3 mount, 9-17 group 40, 18-26 group 50, 27-35 group 60),
    // -1 for a control that opens nothing.
    int GetAttributeIndex(unsigned nCtrlId) const;

private:
    int m_nPage;
    const CDlgPhantlingHost* m_pHost; // not owned
};
