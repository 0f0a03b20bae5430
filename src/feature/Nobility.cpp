#include "feature/Nobility.h"

CNobility::CNobility() = default;

CNobility::~CNobility() = default;

void CNobility::Reset() {
    // Nothing is kept between connections yet.
}
