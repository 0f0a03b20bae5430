#include "feature/RegionMusic.h"

CRegionMusic::CRegionMusic() = default;

CRegionMusic::~CRegionMusic() = default;
