#include "feature/CaptureCage.h"

CCaptureCage::CCaptureCage() = default;

CCaptureCage::~CCaptureCage() = default;

void CCaptureCage::Reset() {
    // Nothing is kept between connections yet.
}
