#include "feature/Grazing.h"

CGrazing::CGrazing() = default;

CGrazing::~CGrazing() = default;

void CGrazing::Reset() {
    // Nothing is kept between connections yet.
}
