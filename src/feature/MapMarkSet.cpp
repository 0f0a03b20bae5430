#include "feature/MapMarkSet.h"

CMapMarkSet::CMapMarkSet() = default;

CMapMarkSet::~CMapMarkSet() = default;

void CMapMarkSet::Clear() {
    // Nothing is kept between connections yet.
}
