#include "feature/PhantlingTotem.h"

CPhantlingTotem::CPhantlingTotem() = default;

CPhantlingTotem::~CPhantlingTotem() = default;

void CPhantlingTotem::Reset() {
    // Nothing is kept between connections yet.
}
