#pragma once
// The wait between two messages on the world channel.
// One belongs to the hero for its whole life.

class CWorldChatCooldown {
public:
    CWorldChatCooldown();
    ~CWorldChatCooldown();
    CWorldChatCooldown(const CWorldChatCooldown&) = delete;
    CWorldChatCooldown& operator=(const CWorldChatCooldown&) = delete;
};
