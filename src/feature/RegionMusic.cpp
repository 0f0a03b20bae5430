#include "feature/RegionMusic.h"

#include "sound/Sound.h"

#include <algorithm>

CRegionMusic::CRegionMusic() = default;

void CRegionMusic::SetVolume(int nVolume) {
    m_nVolume = std::clamp(nVolume, 0, 100);
    ::SetMusicVolume(m_nVolume);
}

CRegionMusic::~CRegionMusic() = default;
