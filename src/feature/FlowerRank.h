#pragma once
// The flower ranking: who received how many flowers of each kind.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.

class CFlowerRank {
public:
    CFlowerRank();
    ~CFlowerRank();
    CFlowerRank(const CFlowerRank&) = delete;
    CFlowerRank& operator=(const CFlowerRank&) = delete;

    // Back to the state of a new connection.
    void Reset();
};
