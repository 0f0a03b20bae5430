#pragma once
// Background music chosen by the region of the map the hero is in.
// One belongs to the hero for its whole life.

class CRegionMusic {
public:
    CRegionMusic();
    ~CRegionMusic();
    CRegionMusic(const CRegionMusic&) = delete;
    CRegionMusic& operator=(const CRegionMusic&) = delete;

    // A new map: the region whose music plays is forgotten, so the next
    // region the hero stands in starts its music again.
    void Reset() { m_idRegion = 0; }
    // The region whose music plays (0: none).
    int GetRegion() const { return m_idRegion; }
    // The music's volume, 0 to 100 (the settings window's music switch and
    // slider set it); the sound services play at it.
    void SetVolume(int nVolume);
    int GetVolume() const { return m_nVolume; }

private:
    int m_idRegion = 0;
    int m_nVolume = 100;
};
