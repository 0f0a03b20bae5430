#pragma once
// The attribute point reset: the requests of record 1127 for the hero and
// its Phantlings (allocation, the automatic mode, queries, resets), the
// hero's reset count and value as the server last sent them, the figures
// the reset windows show, and the points the last reset gave. The
// Phantlings keep their own count and value. One belongs to the hero for
// its whole life.
#include <cstdint>

constexpr int POINTRESET_POINTS = 7;

struct SPointResetResult {
    std::uint32_t id = 0;
    std::uint16_t usPoint[POINTRESET_POINTS] = {};
};

// What a reset window shows of a role.
struct SPointResetInfo {
    std::uint32_t dwCount = 0;
    std::int32_t nValue = 0;
    std::uint16_t usCost = 0;
    std::uint16_t usPoint[POINTRESET_POINTS] = {};
};

class CPointReset {
public:
    CPointReset();
    ~CPointReset();
    CPointReset(const CPointReset&) = delete;
    CPointReset& operator=(const CPointReset&) = delete;

    // The hero's id the requests carry (the hero sets it; 0 sends nothing).
    void SetHeroId(std::uint32_t idHero) { m_idHero = idHero; }

    // Each request is sent only when its record could be made; true when
    // it went out.
    bool AllocHeroPoints(const std::uint16_t usPoints[POINTRESET_POINTS]);
    bool AllocPhantlingPoints(std::uint32_t idPhantling,
                              const std::uint16_t usPoints[POINTRESET_POINTS]);
    bool SetHeroMode(bool bOn);
    bool SetPhantlingMode(std::uint32_t idPhantling, bool bOn);
    bool QueryHero();
    bool QueryPhantling(std::uint32_t idPhantling);
    bool ResetHero();
    bool ResetPhantling(std::uint32_t idPhantling);

    // A reset costs 28 a count for the hero (280 from count 10 on), 14 for
    // a Phantling (140 from 10 on).
    static std::uint16_t HeroCost(std::uint32_t dwCount);
    static std::uint16_t PhantlingCost(std::uint32_t dwCount);
    // The figures of a role: false, nothing filled, while its reset value
    // is negative (never asked: the window asks first).
    static bool MakeInfo(std::uint32_t dwCount, std::int32_t nValue, bool bHero,
                         const int nPoints[POINTRESET_POINTS], int nLevel, SPointResetInfo& out);

    // The reply's count and value (5 and 7).
    void SetHeroReset(std::uint16_t usCount, std::int32_t nValue) {
        m_usCount = usCount;
        m_nValue = nValue;
    }
    std::uint16_t GetHeroCount() const { return m_usCount; }
    // -1 until the server told it.
    std::int32_t GetHeroValue() const { return m_nValue; }
    void SetLastResult(const SPointResetResult& result) { m_last = result; }
    const SPointResetResult& GetLastResult() const { return m_last; }

private:
    bool Send(std::uint32_t idRole, int nAction, std::uint16_t usFlag,
              const std::uint16_t* pPoints) const;

    std::uint32_t m_idHero = 0;
    std::uint16_t m_usCount = 0;
    std::int32_t m_nValue = -1;
    SPointResetResult m_last;
};
