#pragma once
// The Phantling transformation data.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.

class CAnagenesis {
public:
    CAnagenesis();
    ~CAnagenesis();
    CAnagenesis(const CAnagenesis&) = delete;
    CAnagenesis& operator=(const CAnagenesis&) = delete;

    // Back to the state of a new connection.
    void Reset();
};
