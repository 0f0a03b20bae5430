#pragma once
// The Phantling ranking.
// One belongs to the hero for its whole life.

class CPhantlingRank {
public:
    CPhantlingRank();
    ~CPhantlingRank();
    CPhantlingRank(const CPhantlingRank&) = delete;
    CPhantlingRank& operator=(const CPhantlingRank&) = delete;
};
