#pragma once
// The nobility data: the hero's own rank and the ranks of other players.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.

class CNobility {
public:
    CNobility();
    ~CNobility();
    CNobility(const CNobility&) = delete;
    CNobility& operator=(const CNobility&) = delete;

    // Back to the state of a new connection.
    void Reset();
};
