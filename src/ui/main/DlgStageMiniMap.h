#pragma once
// A mini map of the reward stage (dialog 481; the interface holds four, one
// per other team member): the stage map with that member's mark and the
// pickups still lying on the member's stage.
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <cstdint>
#include <vector>

// A pickup still lying on a member's stage: its kind (0 or 1) and cell.
struct SStageMark {
    int nKind = 0;
    int x = 0;
    int y = 0;
    bool operator==(const SStageMark&) const = default;
};

class CDlgStageMiniMap : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgStageMiniMap;
    static constexpr unsigned OWNER = 130;

    CDlgStageMiniMap() : CMyYvDialog(IDD) {}

    // Remembers the member at that index of the hero's team (0: none there).
    void SetMember(int nTeamIndex);
    // While shown: hides the window when the remembered member has left the
    // team.
    void RefreshMember();
    // Ignored for a kind above 1 or a cell that already has a mark.
    void AddMark(int x, int y, int nKind);
    // Takes away the first mark on the cell, if any.
    void DelMark(int x, int y);
    void ClearMarks() { m_vecMark.clear(); }
    // One step of the member in a direction 0-7; any other is ignored.
    void StepMember(int nDirection);
    void SetMemberPos(int x, int y) {
        m_nMemberX = x;
        m_nMemberY = y;
    }

    std::uint32_t GetMember() const { return m_idMember; }
    int GetMemberX() const { return m_nMemberX; }
    int GetMemberY() const { return m_nMemberY; }
    const std::vector<SStageMark>& GetMarks() const { return m_vecMark; }

    // The stage map stretched over the window, the member's flag, then the
    // pickups.
    int Show() override;

private:
    std::vector<SStageMark> m_vecMark;
    std::uint32_t m_idMember = 0;
    int m_nMemberX = 0;
    int m_nMemberY = 0;
};
