#pragma once
// A booth the hero looks at (another player's, or the long-term booth list).
// One belongs to the hero for its whole life.
#include <cstdint>

class CBoothView {
public:
    CBoothView();
    ~CBoothView();
    CBoothView(const CBoothView&) = delete;
    CBoothView& operator=(const CBoothView&) = delete;

    // Starts looking at a booth; the flag is the caller's mode word.
    void Open(std::uint32_t idBooth, int nFlag);
    // Stops looking.
    void Clear();

    bool IsOpen() const { return m_idBooth != 0; }
    std::uint32_t GetId() const { return m_idBooth; }

private:
    std::uint32_t m_idBooth = 0;
    int m_nFlag = 0;
};
