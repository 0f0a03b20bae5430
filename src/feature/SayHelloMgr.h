#pragma once
// The greeting texts shown over roles.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.

class CSayHelloMgr {
public:
    CSayHelloMgr();
    ~CSayHelloMgr();
    CSayHelloMgr(const CSayHelloMgr&) = delete;
    CSayHelloMgr& operator=(const CSayHelloMgr&) = delete;

    // Back to the state of a new connection.
    void Reset();
};
