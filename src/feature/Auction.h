#pragma once
// The hero's auctions: what the auction window shows and asks for.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.

class CAuction {
public:
    CAuction();
    ~CAuction();
    CAuction(const CAuction&) = delete;
    CAuction& operator=(const CAuction&) = delete;

    // Back to the state of a new connection.
    void Reset();
};
