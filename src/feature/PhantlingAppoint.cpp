#include "feature/PhantlingAppoint.h"

CPhantlingAppoint::CPhantlingAppoint() = default;

CPhantlingAppoint::~CPhantlingAppoint() = default;

void CPhantlingAppoint::Reset() {
    // Nothing is kept between connections yet.
}
