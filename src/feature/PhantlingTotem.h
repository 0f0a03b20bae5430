#pragma once
// The legion's Phantling totem data.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.

class CPhantlingTotem {
public:
    CPhantlingTotem();
    ~CPhantlingTotem();
    CPhantlingTotem(const CPhantlingTotem&) = delete;
    CPhantlingTotem& operator=(const CPhantlingTotem&) = delete;

    // Back to the state of a new connection.
    void Reset();
};
