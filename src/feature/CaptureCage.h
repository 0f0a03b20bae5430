#pragma once
// The hero's capture cage.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.
#include <cstdint>

class CCaptureCage {
public:
    CCaptureCage();
    ~CCaptureCage();
    CCaptureCage(const CCaptureCage&) = delete;
    CCaptureCage& operator=(const CCaptureCage&) = delete;

    // Back to the state of a new connection.
    void Reset();

    // The state the attribute updates send (code 70).
    std::uint16_t GetState() const { return m_usState; }
    void SetState(std::uint16_t usState) { m_usState = usState; }

private:
    std::uint16_t m_usState = 0;
};
