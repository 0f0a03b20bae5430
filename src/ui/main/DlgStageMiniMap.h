#pragma once
// A mini map of the reward stage (dialog 481; the interface holds four, one
// per other team member): the stage's pickups and the member's mark on it.
#include "ui/base/MyYvDialog.h"

#include <cstdint>
#include <vector>

constexpr unsigned DLG_STAGE_MINI_MAP = 481;

struct SStagePickup {
    int nKind = 0; // 0 and 1: the stage's two kinds of pickups
    int x = 0;
    int y = 0;
    bool operator==(const SStagePickup&) const = default;
};

class CDlgStageMiniMap : public CMyYvDialog {
public:
    static constexpr unsigned IDD = DLG_STAGE_MINI_MAP;
    static constexpr unsigned OWNER = 130;

    CDlgStageMiniMap() : CMyYvDialog(DLG_STAGE_MINI_MAP) {}

    void AddPickup(const SStagePickup& pickup) { m_vecPickup.push_back(pickup); }
    void ClearPickups() { m_vecPickup.clear(); }
    // Removes the pickups on the cell; false when none lay there.
    bool RemovePickup(int x, int y);
    const std::vector<SStagePickup>& GetPickups() const { return m_vecPickup; }

    void BindMember(std::uint32_t idMember) { m_idMember = idMember; }
    std::uint32_t GetMember() const { return m_idMember; }
    void SetMark(int x, int y) {
        m_nMarkX = x;
        m_nMarkY = y;
    }
    // One step of the mark in a direction 0-7; false (the mark stays) for
    // any other direction.
    bool MoveMark(int nDirection);
    int GetMarkX() const { return m_nMarkX; }
    int GetMarkY() const { return m_nMarkY; }

private:
    std::vector<SStagePickup> m_vecPickup;
    std::uint32_t m_idMember = 0;
    int m_nMarkX = 0;
    int m_nMarkY = 0;
};
