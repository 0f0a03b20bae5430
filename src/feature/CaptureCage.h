#pragma once
// The hero's capture cage.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.

class CCaptureCage {
public:
    CCaptureCage();
    ~CCaptureCage();
    CCaptureCage(const CCaptureCage&) = delete;
    CCaptureCage& operator=(const CCaptureCage&) = delete;

    // Back to the state of a new connection.
    void Reset();
};
