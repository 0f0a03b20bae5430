#pragma once
// The hero's brewing data.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.

class CBrewData {
public:
    CBrewData();
    ~CBrewData();
    CBrewData(const CBrewData&) = delete;
    CBrewData& operator=(const CBrewData&) = delete;

    // Back to the state of a new connection.
    void Reset();
};
