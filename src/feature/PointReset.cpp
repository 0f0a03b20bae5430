/*
 * Turns each point request for the hero or a Phantling into one CMsgPointReset and works out the
 * figures a reset window shows. The public request methods differ only in the role id, action,
 * flag and points they hand to Send, which builds and sends the message. Hero requests need
 * SetHeroId to have run first, while Phantling requests carry the id they are given. The cost and
 * info functions are static and touch no member.
 */
#include "feature/PointReset.h"

#include "network/msg/MsgPointReset.h"

namespace {

constexpr std::uint32_t POINTRESET_COST_CAP_COUNT = 10;
constexpr std::uint16_t POINTRESET_HERO_STEP = 28;
constexpr std::uint16_t POINTRESET_PHANTLING_STEP = 14;

std::uint16_t Cost(std::uint32_t dwCount, std::uint16_t usStep) {
    // Capping before multiplying keeps the product within 16 bits: a hero count of 3 costs 3 * 28
    // = 84, and 25 is cut to 10 and costs 280.
    const std::uint32_t n =
        dwCount < POINTRESET_COST_CAP_COUNT ? dwCount : POINTRESET_COST_CAP_COUNT;
    return static_cast<std::uint16_t>(n * usStep);
}

} // namespace

CPointReset::CPointReset() = default;

CPointReset::~CPointReset() = default;

bool CPointReset::Send(std::uint32_t idRole, int nAction, std::uint16_t usFlag,
                       const std::uint16_t* pPoints) const {
    CMsgPointReset msg;
    // The && stops a message that Create refused from being sent, so false covers both a failed
    // build and a failed send.
    return msg.Create(idRole, nAction, usFlag, pPoints) && msg.Send();
}

bool CPointReset::AllocHeroPoints(const std::uint16_t usPoints[POINTRESET_POINTS]) {
    return Send(m_idHero, POINTRESET_HERO_ALLOC, 0, usPoints);
}

bool CPointReset::AllocPhantlingPoints(std::uint32_t idPhantling,
                                       const std::uint16_t usPoints[POINTRESET_POINTS]) {
    return Send(idPhantling, POINTRESET_PHANTLING_ALLOC, 0, usPoints);
}

bool CPointReset::SetHeroMode(bool bOn) {
    return Send(m_idHero, POINTRESET_HERO_MODE, bOn ? 1 : 0, nullptr);
}

bool CPointReset::SetPhantlingMode(std::uint32_t idPhantling, bool bOn) {
    return Send(idPhantling, POINTRESET_PHANTLING_MODE, bOn ? 1 : 0, nullptr);
}

bool CPointReset::QueryHero() {
    return Send(m_idHero, POINTRESET_HERO_INFO, 0, nullptr);
}

bool CPointReset::QueryPhantling(std::uint32_t idPhantling) {
    return Send(idPhantling, POINTRESET_PHANTLING_INFO, 0, nullptr);
}

bool CPointReset::ResetHero() {
    return Send(m_idHero, POINTRESET_HERO_DONE, 0, nullptr);
}

bool CPointReset::ResetPhantling(std::uint32_t idPhantling) {
    return Send(idPhantling, POINTRESET_PHANTLING_DONE, 0, nullptr);
}

std::uint16_t CPointReset::HeroCost(std::uint32_t dwCount) {
    return Cost(dwCount, POINTRESET_HERO_STEP);
}

std::uint16_t CPointReset::PhantlingCost(std::uint32_t dwCount) {
    return Cost(dwCount, POINTRESET_PHANTLING_STEP);
}

bool CPointReset::MakeInfo(std::uint32_t dwCount, std::int32_t nValue, bool bHero,
                           const int nPoints[POINTRESET_POINTS], int nLevel, SPointResetInfo& out) {
    // Tested before any write, so a refused call leaves out as the caller had it.
    if (nValue < 0)
        return false;
    out.dwCount = dwCount;
    out.nValue = nValue;
    out.usCost = bHero ? HeroCost(dwCount) : PhantlingCost(dwCount);
    // The level is taken off each of the seven figures: 120 at level 100 is shown as 20.
    for (int i = 0; i < POINTRESET_POINTS; ++i)
        out.usPoint[i] = static_cast<std::uint16_t>(nPoints[i] - nLevel);
    return true;
}
