#pragma once
// The hero's take-off and landing. One belongs to the hero for its whole life;
// the hero resets it for every connection.

class CRideSwordFly {
public:
    CRideSwordFly();
    ~CRideSwordFly();
    CRideSwordFly(const CRideSwordFly&) = delete;
    CRideSwordFly& operator=(const CRideSwordFly&) = delete;

    // Back to the state of a new connection: on the ground.
    void Reset();
};
