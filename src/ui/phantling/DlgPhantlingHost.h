#pragma once
// The Phantling window host (dialog 363): the frame in which the hero's
// Phantlings are looked after, and the keeper of two battle line-ups - the
// hero's own and the edit line-up of Phantlings only being looked at
// (another player's, an auction item's). Each Phantling carries the
// position code the server gave it: 10 leader, 21-22 deputies, 31-35
// advisors, 40/50/60 the three follower groups, 100 the mount. The host
// stores ids only; readers look them up again in the hero's lists.
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

class CDlgExpBall;
class CDlgPhantlingMain;
class CDlgPhantlingHouse;
class CPhantling;

// One line-up; 0 marks an empty entry, and every list keeps its length.
struct SPhantlingLineup {
    static constexpr int DEPUTY_AMOUNT = 2;
    static constexpr int ADVISOR_AMOUNT = 5;
    static constexpr int GROUP_AMOUNT = 3;
    static constexpr int GROUP_SIZE = 9;
    using Group = std::array<std::uint32_t, GROUP_SIZE>;

    std::uint32_t idLeader = 0;
    std::array<std::uint32_t, DEPUTY_AMOUNT> deputies{};
    std::array<std::uint32_t, ADVISOR_AMOUNT> advisors{};
    std::array<Group, GROUP_AMOUNT> groups{};

    void Clear() { *this = SPhantlingLineup{}; }
};

class CDlgPhantlingHost : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgPhantlingHost;
    static constexpr unsigned OWNER = 130;
    static constexpr int DEPUTY_AMOUNT = SPhantlingLineup::DEPUTY_AMOUNT;
    static constexpr int ADVISOR_AMOUNT = SPhantlingLineup::ADVISOR_AMOUNT;
    static constexpr int GROUP_AMOUNT = SPhantlingLineup::GROUP_AMOUNT;
    static constexpr int GROUP_SIZE = SPhantlingLineup::GROUP_SIZE;
    static constexpr int POSITION_MOUNT = 100;

    CDlgPhantlingHost() : CMyYvDialog(IDD) {}

    // The windows shown inside the frame (the game interface owns them).
    void SetChildWindows(CDlgPhantlingMain* pMain, CDlgPhantlingHouse* pHouse,
                         CMyYvDialog* pAttribute);
    // The windows beside the host that its windows open: the gathering
    // backpack with its furnace, the initial-attribute appraisal and the
    // large capture cage.
    void SetSideWindows(CMyYvDialog* pGatherBag, CMyYvDialog* pFurnace, CMyYvDialog* pInitScore,
                        CMyYvDialog* pCage);

    // The Phantling operation menu and the windows that keep it away while
    // they are shown (the player trade, the fusion, the point reset).
    void SetMenuWindows(CMyYvDialog* pOperateMenu, std::initializer_list<CMyYvDialog*> blockers);
    bool IsOperateMenuBlocked() const;
    // The experience-orb window the line-up's experience buttons open.
    void SetExpBallWindow(CDlgExpBall* p) { m_pExpBall = p; }
    void OpenExpBall(std::uint32_t idPhantling);
    // Shows the menu for the Phantling beside the host, on the cursor's side.
    void ShowOperateMenu(std::uint32_t idPhantling);
    void HideOperateMenu();
    // Moves the shown menu to the host's left or right edge, 70 pixels
    // below its top: where there is room, else by the cursor's side (or the
    // menu's own side without the flag).
    void PlaceOperateMenu(bool bByCursor);

    // The promotions: the own Phantling takes the place of the leader or a
    // deputy by two presses in the line-up window, its holder taking the
    // Phantling's place.
    void PromoteToLeader(std::uint32_t idPhantling);
    void PromoteToFirstDeputy(std::uint32_t idPhantling);
    void PromoteToSecondDeputy(std::uint32_t idPhantling);

    // The own Phantling takes the place of its position code; a follower
    // group's first empty entry for 40/50/60 (a full group refuses it).
    // Nothing for an id the hero does not hold or a code without a place.
    void SetLineupSlot(std::uint32_t idPhantling);
    // The same for an observed Phantling in the edit line-up (no mount).
    void SetEditLineupSlot(std::uint32_t idPhantling);
    // The own Phantling leaves the place of its position code; a follower
    // group closes the gap.
    void ClearLineupSlot(std::uint32_t idPhantling);
    // The Phantling is put in the place of a position code wherever it
    // stood before (an answer of the line-up question).
    bool MoveToPlace(std::uint32_t idPhantling, int nPosition);
    void ClearLineup();
    void ClearEditLineup();
    // The line-up window writes a confirmed placement: the id goes into the
    // place of the code (nIndex: the deputy, advisor or group entry).
    void PutInPlace(int nPosition, int nIndex, std::uint32_t idPhantling);
    // Closes the gaps of the three own follower groups, keeping the order.
    void CompactGroups();

    // Queries of the own line-up.
    std::uint32_t GetLeader() const { return m_own.idLeader; }
    std::uint32_t GetMountId() const { return m_idMount; }
    const std::array<std::uint32_t, DEPUTY_AMOUNT>& GetDeputies() const { return m_own.deputies; }
    const std::array<std::uint32_t, ADVISOR_AMOUNT>& GetAdvisors() const { return m_own.advisors; }
    const SPhantlingLineup::Group& GetFollowerGroup(int nGroup) const {
        return m_own
            .groups[static_cast<std::size_t>(nGroup >= 0 && nGroup < GROUP_AMOUNT ? nGroup : 0)];
    }
    bool IsLeader(std::uint32_t id) const { return id != 0 && id == m_own.idLeader; }
    bool IsDeputy(std::uint32_t id) const;
    // True with the advisor index (0 to 4) of a Phantling in an advisor place.
    bool FindAdvisor(std::uint32_t id, int* pIndex) const;
    bool IsInFirstGroup(std::uint32_t id) const;
    // Free to be called out for the current turn: not the leader nor a
    // deputy, and not of the first follower group while a battle of type 3
    // or 5 runs (that group stands on the field there).
    bool IsUnassigned(std::uint32_t id) const;
    // Every Phantling of the own line-up in its order: the leader, the
    // deputies, the advisors, then the three follower groups.
    std::vector<std::uint32_t> GetLineupIds() const;

    const SPhantlingLineup& GetEditLineup() const { return m_edit; }
    // The line-up the window shows: the edit one while observing.
    const SPhantlingLineup& GetShownLineup() const { return *m_pShown; }

    // Stores the mode (0 normal, else the main window's pick mode) and
    // shows the host.
    void OpenMode(int nMode);
    int GetMode() const { return m_nMode; }
    void RefreshIfShown();
    // One observed Phantling (the caller set the observe flags and filled
    // the observed list) leads the edit line-up and is the one the windows
    // show. Nothing for null.
    void ShowObservedPhantling(const CPhantling* pPhantling);
    void HideChildren();

    // The observe flags: the host shows observed Phantlings; the observed
    // list was filled for this opening (emptied when the host hides); the
    // observed Phantlings belong to another window (not deleted then).
    void SetObserveFlags(bool bObserve, bool bListOwned, bool bKeepObserved) {
        m_bObserve = bObserve;
        m_bObservedListOwned = bListOwned;
        m_bKeepObserved = bKeepObserved;
    }
    bool IsObserveMode() const { return m_bObserve; }
    bool ShowsObservedList() const { return m_bObservedListOwned; }
    bool KeepsObserved() const { return m_bKeepObserved; }
    // Whose Phantlings an observe opening asks the server for.
    void SetObservedRole(std::uint32_t idRole) { m_idObservedRole = idRole; }
    std::uint32_t GetObservedRole() const { return m_idObservedRole; }
    void SetTransformLock(bool bOn) { m_bTransformLock = bOn; }
    bool IsTransformLocked() const { return m_bTransformLock; }

    // The Phantling the host shows; 0 none.
    void SelectPhantling(std::uint32_t idPhantling) { m_idSelected = idPhantling; }
    std::uint32_t GetSelectedPhantling() const { return m_idSelected; }
    // The attribute window is to show the Phantling at its index (0 leader,
    // 1-2 deputies, 3 mount, 9-35 the follower groups); id 0: an empty slot.
    void ShowAttributeIndex(int nIndex, std::uint32_t idPhantling) {
        m_nAttributeIndex = nIndex;
        SelectPhantling(idPhantling);
    }
    int GetAttributeIndex() const { return m_nAttributeIndex; }
    // The line-up window's backpack button: hides the gathering backpack, or
    // shows it with its furnace on top.
    void ToggleGatherBag();
    // The leader's star level: hides the appraisal, or shows it for the
    // Phantling.
    void ToggleInitScore(std::uint32_t idPhantling);

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void OnShown() override;
    void OnHidden() override;

    void Promote(std::uint32_t idPhantling, int nPlace);
    void BringFamilyToTop();
    void ResetMainOperate();

    SPhantlingLineup m_own;
    std::uint32_t m_idMount = 0;
    SPhantlingLineup m_edit;
    const SPhantlingLineup* m_pShown = &m_own;
    int m_nMode = 0;
    bool m_bObserve = false;
    bool m_bObservedListOwned = false;
    bool m_bKeepObserved = false;
    bool m_bTransformLock = false;
    std::uint32_t m_idObservedRole = 0;
    std::uint32_t m_idSelected = 0;
    CDlgPhantlingMain* m_pMain = nullptr;        // not owned
    CDlgPhantlingHouse* m_pHouse = nullptr;      // not owned
    CMyYvDialog* m_pAttribute = nullptr;         // not owned
    CMyYvDialog* m_pGatherBag = nullptr;         // not owned
    CMyYvDialog* m_pFurnace = nullptr;           // not owned
    CMyYvDialog* m_pInitScore = nullptr;         // not owned
    CMyYvDialog* m_pCage = nullptr;              // not owned
    CMyYvDialog* m_pOperateMenu = nullptr;       // not owned
    CDlgExpBall* m_pExpBall = nullptr;           // not owned
    std::vector<CMyYvDialog*> m_vecMenuBlockers; // not owned
    int m_nAttributeIndex = -1;
};
