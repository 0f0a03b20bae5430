#include "feature/BrewData.h"

CBrewData::CBrewData() = default;

CBrewData::~CBrewData() = default;

void CBrewData::Reset() {
    // Nothing is kept between connections yet.
}
