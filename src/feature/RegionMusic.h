#pragma once
// Background music chosen by the region of the map the hero is in.
// One belongs to the hero for its whole life.

class CRegionMusic {
public:
    CRegionMusic();
    ~CRegionMusic();
    CRegionMusic(const CRegionMusic&) = delete;
    CRegionMusic& operator=(const CRegionMusic&) = delete;
};
