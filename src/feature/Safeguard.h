#pragma once
// The hero's safeguard: in a special region the hero's own Phantlings guard
// it. On entering, up to two of them are picked that together meet the
// region's two requirements, and the server is told; when none fit, a
// warning counts down on the main screen.
#include <cstdint>
#include <vector>

class CPhantling;

class CSafeguard {
public:
    CSafeguard();
    ~CSafeguard();
    CSafeguard(const CSafeguard&) = delete;
    CSafeguard& operator=(const CSafeguard&) = delete;

    // The hero's own Phantlings in list order; the hero installs it.
    using OwnPhantlingLister = std::vector<const CPhantling*> (*)();
    void SetOwnPhantlingLister(OwnPhantlingLister pfnList) { m_pfnListOwn = pfnList; }

    // The region the hero entered (0: it left): picks the guards for it, or
    // releases them on leaving.
    void EnterRegion(std::uint32_t idRegion);
    std::uint32_t GetRegion() const { return m_idRegion; }

    // Which of the region's requirements the Phantling meets: 0 none, 1 only
    // the first, 2 only the second, 3 both.
    static int GetFit(const CPhantling& phantling, std::uint32_t idRegion);
    // 1 without a region, 0 without the region's record; otherwise whether
    // each requirement is met by one of the guards.
    int IsCovered() const;
    // Whether that guard alone meets both requirements (true without a
    // region or when the guards do not cover it): the recall of the other
    // guard waits for it.
    bool IsFirstGuardSufficient() const;
    bool IsSecondGuardSufficient() const;

    // The two guard places (0: empty); the guard chooser and the recall
    // change them.
    void SetGuard(int nSlot, std::uint32_t idPhantling) {
        if (nSlot == 0 || nSlot == 1)
            m_idGuard[nSlot] = idPhantling;
    }
    std::uint32_t GetGuard(int nSlot) const {
        return nSlot == 0 || nSlot == 1 ? m_idGuard[nSlot] : 0;
    }

    // The warning that no guard fits: the main screen shows it while set and
    // counts the countdown (milliseconds) down from a fresh one.
    static constexpr std::uint32_t WARNING_COUNTDOWN_MS = 10000;
    bool IsWarning() const { return m_dwWarning != 0; }
    void SetWarning(bool bOn) {
        m_dwWarning = bOn ? 1 : 0;
        if (bOn)
            m_dwCountdown = WARNING_COUNTDOWN_MS;
    }
    std::uint32_t GetCountdown() const { return m_dwCountdown; }
    void SetCountdown(std::uint32_t dw) { m_dwCountdown = dw; }

    void Reset();

private:
    const CPhantling* FindOwn(std::uint32_t idPhantling) const;
    int GuardFit(int nSlot) const;
    void ReleaseGuards();

    std::uint32_t m_dwWarning = 0;
    std::uint32_t m_dwCountdown = 0;
    std::uint32_t m_idRegion = 0;
    std::uint32_t m_idGuard[2] = {};
    OwnPhantlingLister m_pfnListOwn = nullptr;
};
