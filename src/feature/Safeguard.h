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
    void EnterRegion(std::uint32_t idRegion) { m_idRegion = idRegion; }
    std::uint32_t GetRegion() const { return m_idRegion; }
    void Reset() { m_idRegion = 0; }

private:
    std::uint32_t m_idRegion = 0;
};
