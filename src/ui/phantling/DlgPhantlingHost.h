#pragma once
// The Phantling window host (dialog 363) as far as the command rows drive
// it: the hero's battle line-up, a place for each position code (the leader
// 10, deputies 21-22, advisors 31-35, three follower groups 40-48, 50-58
// and 60-68; 0 marks a vacant place and every list keeps its full length),
// and the edited copy of the line-up whose slot the server's observe answer
// names.
#include "ui/base/MyYvDialog.h"

#include <array>
#include <cstdint>
#include <vector>

class CDlgPhantlingHost : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 363;
    static constexpr unsigned OWNER = 130;
    static constexpr int DEPUTY_AMOUNT = 2;
    static constexpr int ADVISOR_AMOUNT = 5;
    static constexpr int GROUP_AMOUNT = 3;
    static constexpr int GROUP_SIZE = 9;

    CDlgPhantlingHost() : CMyYvDialog(IDD) {}

    // Puts the Phantling in the place of its position code, leaving any
    // other place it held; a group's own code (40, 50, 60) takes the group's
    // first vacant place. False (nothing changes) for a code without a
    // place or a full group.
    bool SetLineupSlot(std::uint32_t idPhantling, int nPosition);
    // Every place the Phantling held becomes vacant.
    void ClearLineupSlot(std::uint32_t idPhantling);
    void ClearLineup();
    // The Phantling in the place of a position code; 0 vacant or no place.
    std::uint32_t GetLineupSlot(int nPosition) const;
    // Every Phantling of the line-up in its order: the leader, the deputies,
    // the advisors, then the three follower groups; vacant places left out.
    std::vector<std::uint32_t> GetLineupIds() const;
    // The line-up's lists, read by the battle's line-up windows.
    std::uint32_t GetLeader() const { return m_idLeader; }
    const std::array<std::uint32_t, DEPUTY_AMOUNT>& GetDeputies() const { return m_idDeputy; }
    const std::array<std::uint32_t, ADVISOR_AMOUNT>& GetAdvisors() const { return m_idAdvisor; }
    const std::array<std::uint32_t, GROUP_SIZE>& GetFollowerGroup(int nGroup) const {
        return m_idFollower[static_cast<std::size_t>(nGroup >= 0 && nGroup < GROUP_AMOUNT ? nGroup
                                                                                          : 0)];
    }
    bool IsLeader(std::uint32_t id) const { return id != 0 && id == m_idLeader; }
    bool IsDeputy(std::uint32_t id) const;
    // True with the advisor index (0 to 4) of a Phantling in an advisor place.
    bool FindAdvisor(std::uint32_t id, int* pIndex) const;
    // Free to be called out for the current turn: not the leader nor a
    // deputy, and not of the first follower group while a battle of type 3
    // or 5 runs (that group stands on the field there).
    bool IsUnassigned(std::uint32_t id) const;
    // The edited line-up takes the Phantling into its slot.
    void SetEditLineupSlot(std::uint32_t idPhantling) { m_idEditSlot = idPhantling; }
    std::uint32_t GetEditLineupSlot() const { return m_idEditSlot; }
    void ClearEditLineup() { m_idEditSlot = 0; }
    void RefreshIfShown() {
        if (IsWindowVisible())
            Refresh();
    }
    // The observed-Phantling mode: the host shows another player's
    // Phantlings (the hero's observed list) instead of the hero's own. Two
    // flags: the mode itself and the list it reads.
    void SetObserveMode(bool bOn) {
        m_bObserveMode = bOn;
        m_bObservedList = bOn;
    }
    bool IsObserveMode() const { return m_bObserveMode; }
    bool ShowsObservedList() const { return m_bObservedList; }
    // The Phantling the host shows; 0 none.
    void SelectPhantling(std::uint32_t idPhantling) { m_idSelected = idPhantling; }
    std::uint32_t GetSelectedPhantling() const { return m_idSelected; }

private:
    std::uint32_t* Place(int nPosition);

    std::uint32_t m_idLeader = 0;
    std::array<std::uint32_t, DEPUTY_AMOUNT> m_idDeputy{};
    std::array<std::uint32_t, ADVISOR_AMOUNT> m_idAdvisor{};
    std::array<std::array<std::uint32_t, GROUP_SIZE>, GROUP_AMOUNT> m_idFollower{};
    std::uint32_t m_idEditSlot = 0;
    bool m_bObserveMode = false;
    bool m_bObservedList = false;
    std::uint32_t m_idSelected = 0;
};
