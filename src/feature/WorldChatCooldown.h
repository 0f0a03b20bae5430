#pragma once
// The wait between two messages on the world channel (talk channel 2210).
// One belongs to the hero for its whole life. The wait shortens with the
// star level (score / 100) of the hero's best Phantling of type 402100.
#include <cstdint>
#include <vector>

class CPhantling;

constexpr std::uint32_t WORLDCHAT_PHANTLING_TYPE = 402100;
constexpr int WORLDCHAT_MIN_LEVEL = 10;
constexpr std::uint32_t WORLDCHAT_WAIT_WITHOUT = 60000;

struct SWorldChatStep {
    std::uint16_t usLevel = 0;
    std::uint32_t dwWait = 0;
};

class CWorldChatCooldown {
public:
    CWorldChatCooldown();
    virtual ~CWorldChatCooldown();
    CWorldChatCooldown(const CWorldChatCooldown&) = delete;
    CWorldChatCooldown& operator=(const CWorldChatCooldown&) = delete;

    // False below hero level 10; else whether the wait has passed since the
    // last world message. The hero's own Phantlings, in their list order.
    bool CanSend(int nHeroLevel, const std::vector<const CPhantling*>& phantlings) const;
    void MarkSent();
    std::uint32_t GetWaitTime(const std::vector<const CPhantling*>& phantlings) const;
    // The type-402100 Phantling with most stars (the first among equals), or
    // null.
    static const CPhantling* GetBestPhantling(const std::vector<const CPhantling*>& phantlings);
    // The step after the current one; false at the top of the table.
    bool GetNextStep(const std::vector<const CPhantling*>& phantlings, SWorldChatStep& step) const;

private:
    std::uint32_t m_dwLastSend = 0;
    std::vector<SWorldChatStep> m_vecSteps;
};
