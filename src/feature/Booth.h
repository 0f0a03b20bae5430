#pragma once
// The hero's own booth. While it is open the hero does not walk.
#include <cstdint>

class CBooth {
public:
    CBooth();
    ~CBooth();
    CBooth(const CBooth&) = delete;
    CBooth& operator=(const CBooth&) = delete;

    bool IsOpen() const { return m_bOpen != 0; }

private:
    std::uint8_t m_bOpen = 0;
};
