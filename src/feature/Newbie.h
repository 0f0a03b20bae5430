#pragma once
// The newbie guide: two bytes, kept across connections. The second is the
// landing hint, read and cleared when the hero lands.
#include <cstdint>

class CNewbie {
public:
    CNewbie();
    ~CNewbie();
    CNewbie(const CNewbie&) = delete;
    CNewbie& operator=(const CNewbie&) = delete;

    std::uint8_t GetGuideState() const { return m_ucGuide; }
    void SetGuideState(std::uint8_t uc) { m_ucGuide = uc; }
    std::uint8_t GetLandingHint() const { return m_ucLandingHint; }
    void SetLandingHint(std::uint8_t uc) { m_ucLandingHint = uc; }

private:
    std::uint8_t m_ucGuide = 0;
    std::uint8_t m_ucLandingHint = 0;
};
