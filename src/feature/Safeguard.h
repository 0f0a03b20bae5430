#pragma once
// The hero's safeguard data: the guarded region the hero is in.
#include <cstdint>

class CSafeguard {
public:
    CSafeguard();
    ~CSafeguard();
    CSafeguard(const CSafeguard&) = delete;
    CSafeguard& operator=(const CSafeguard&) = delete;

    // The region the hero entered; 0 when it left (also for a role that
    // gains status 0x400 or 0x20).
    void EnterRegion(std::uint32_t idRegion) {
        m_idRegion = idRegion;
        if (idRegion != 0)
            m_dwRemaining = FRESH_COUNTDOWN_MS;
    }
    std::uint32_t GetRegion() const { return m_idRegion; }
    // The countdown of the region's protection in milliseconds: fresh when a
    // region is entered, counted down by the main dialog's warning.
    static constexpr std::uint32_t FRESH_COUNTDOWN_MS = 10000;
    std::uint32_t GetRemaining() const { return m_dwRemaining; }
    void SetRemaining(std::uint32_t dw) { m_dwRemaining = dw; }
    // The two Phantlings that guard the hero in the region (0: none).
    void SetGuard(int nSlot, std::uint32_t idPhantling) {
        if (nSlot == 0 || nSlot == 1)
            m_idGuard[nSlot] = idPhantling;
    }
    std::uint32_t GetGuard(int nSlot) const {
        return nSlot == 0 || nSlot == 1 ? m_idGuard[nSlot] : 0;
    }
    // Whether that guard alone still covers the guarded region (true
    // without one): the recall of the other guard waits for it.
    bool IsFirstGuardSufficient() const { return m_idRegion == 0 || m_idGuard[0] != 0; }
    bool IsSecondGuardSufficient() const { return m_idRegion == 0 || m_idGuard[1] != 0; }
    void Reset() {
        m_idGuard[0] = m_idGuard[1] = 0;
        m_idRegion = 0;
        m_dwRemaining = 0;
        m_bRetry = 0;
        m_dwRetryTime = 0;
    }

    // Set when no guard fitted the region: the guards are picked again after
    // the retry time (milliseconds).
    void SetRetry(int bRetry) { m_bRetry = bRetry ? 1 : 0; }
    int IsRetry() const { return m_bRetry; }
    void SetRetryTime(std::uint32_t dwTime) { m_dwRetryTime = dwTime; }
    std::uint32_t GetRetryTime() const { return m_dwRetryTime; }

private:
    std::uint32_t m_idGuard[2] = {};
    std::uint32_t m_idRegion = 0;
    std::uint32_t m_dwRemaining = 0;
    int m_bRetry = 0;
    std::uint32_t m_dwRetryTime = 0;
};
