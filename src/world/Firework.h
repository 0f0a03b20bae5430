#pragma once
// The fireworks the server asks for with a named string: a burst of sparks and
// the text spelled out in sparks. The world scene owns the one manager, hands
// it the big-text requests and lets it draw once per frame; changing maps
// leaves the running fireworks alone.
//
// Bursts and firework texts are not played yet: requests are accepted and
// nothing is drawn.
//
// User-interface thread only.

class CFireworkManager {
public:
    CFireworkManager() = default;
    ~CFireworkManager() { Clear(); }
    CFireworkManager(const CFireworkManager&) = delete;
    CFireworkManager& operator=(const CFireworkManager&) = delete;

    // A burst with the text at a screen point, starting nDelay ms from now.
    // Nothing for a null or empty text.
    void AddFirework(int x, int y, const char* pszText, int nDelay);
    // Processes and draws the running fireworks and deletes the finished ones.
    void Show() {}
    // Stops and deletes every firework.
    void Clear() {}
};
