#pragma once
// The new auction house.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.

class CNewAuction {
public:
    CNewAuction();
    ~CNewAuction();
    CNewAuction(const CNewAuction&) = delete;
    CNewAuction& operator=(const CNewAuction&) = delete;

    // Back to the state of a new connection.
    void Reset();
};
