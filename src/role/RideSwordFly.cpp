#include "role/RideSwordFly.h"

CRideSwordFly::CRideSwordFly() = default;

CRideSwordFly::~CRideSwordFly() = default;

void CRideSwordFly::Reset() {
    // Nothing is kept between connections yet.
}
