#pragma once
// The attribute point reset: the hero's reset count and value as the server
// last sent them, and the points the last reset gave. The Phantlings keep
// their own count and value. One belongs to the hero for its whole life.
#include <cstdint>

constexpr int POINTRESET_POINTS = 7;

struct SPointResetResult {
    std::uint32_t id = 0;
    std::uint16_t usPoint[POINTRESET_POINTS] = {};
};

class CPointReset {
public:
    CPointReset();
    ~CPointReset();
    CPointReset(const CPointReset&) = delete;
    CPointReset& operator=(const CPointReset&) = delete;

    void SetHeroReset(std::uint16_t usCount, std::uint16_t usValue) {
        m_usCount = usCount;
        m_usValue = usValue;
    }
    std::uint16_t GetHeroCount() const { return m_usCount; }
    std::uint16_t GetHeroValue() const { return m_usValue; }
    void SetLastResult(const SPointResetResult& result) { m_last = result; }
    const SPointResetResult& GetLastResult() const { return m_last; }

private:
    std::uint16_t m_usCount = 0;
    std::uint16_t m_usValue = 0;
    SPointResetResult m_last;
};
