#pragma once
// The Phantling appointments: which Phantling holds which position.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.

class CPhantlingAppoint {
public:
    CPhantlingAppoint();
    ~CPhantlingAppoint();
    CPhantlingAppoint(const CPhantlingAppoint&) = delete;
    CPhantlingAppoint& operator=(const CPhantlingAppoint&) = delete;

    // Back to the state of a new connection.
    void Reset();
};
