/*
 * Works out how long the hero must wait between world messages from the stars of its best matching
 * Phantling. CanSend only tests the time and records nothing, so MarkSent has to follow each
 * message sent. GetNextStep uses the same table to tell which star level shortens the wait next.
 */
#include "feature/WorldChatCooldown.h"

#include "feature/Phantling.h"
#include "time/TimeSource.h"

namespace {

// The remainder is cut off: a score of 2999 counts as 29 stars.
int StarsOf(const CPhantling& phantling) {
    return static_cast<int>(phantling.GetScore() / 100);
}

} // namespace

// The steps must stay in rising star order: GetWaitTime keeps the last one reached and GetNextStep
// takes the first one above.
CWorldChatCooldown::CWorldChatCooldown()
    : m_vecSteps{{0, 45000}, {5, 30000}, {10, 20000}, {20, 10000}, {25, 5000}, {30, 1000}} {}

CWorldChatCooldown::~CWorldChatCooldown() = default;

const CPhantling*
CWorldChatCooldown::GetBestPhantling(const std::vector<const CPhantling*>& phantlings) {
    const CPhantling* pBest = nullptr;
    for (const CPhantling* p : phantlings) {
        if (p == nullptr || p->m_idType != WORLDCHAT_PHANTLING_TYPE)
            continue;
        if (pBest == nullptr || StarsOf(*p) > StarsOf(*pBest))
            pBest = p;
    }
    return pBest;
}

std::uint32_t
CWorldChatCooldown::GetWaitTime(const std::vector<const CPhantling*>& phantlings) const {
    const CPhantling* pBest = GetBestPhantling(phantlings);
    if (pBest == nullptr || m_vecSteps.empty())
        return WORLDCHAT_WAIT_WITHOUT;
    const int stars = StarsOf(*pBest);
    std::uint32_t wait = m_vecSteps.front().dwWait;
    // With 12 stars the steps 0, 5 and 10 match in turn, leaving a wait of 20000.
    for (const SWorldChatStep& step : m_vecSteps)
        if (step.usLevel <= stars)
            wait = step.dwWait;
    return wait;
}

bool CWorldChatCooldown::CanSend(int nHeroLevel,
                                 const std::vector<const CPhantling*>& phantlings) const {
    if (nHeroLevel < WORLDCHAT_MIN_LEVEL)
        return false;
    // The comparison is strict, so a message exactly at the end of the wait is still refused.
    return m_dwLastSend + GetWaitTime(phantlings) < timeGetTime();
}

void CWorldChatCooldown::MarkSent() {
    m_dwLastSend = timeGetTime();
}

bool CWorldChatCooldown::GetNextStep(const std::vector<const CPhantling*>& phantlings,
                                     SWorldChatStep& step) const {
    step = SWorldChatStep{};
    if (m_vecSteps.empty())
        return false;
    const CPhantling* pBest = GetBestPhantling(phantlings);
    // Without a matching Phantling the next step is the first one, which needs 0 stars.
    if (pBest == nullptr) {
        step = m_vecSteps.front();
        return true;
    }
    const int stars = StarsOf(*pBest);
    for (const SWorldChatStep& s : m_vecSteps) {
        if (s.usLevel > stars) {
            step = s;
            return true;
        }
    }
    return false;
}
