#include "feature/NewAuction.h"

CNewAuction::CNewAuction() = default;

CNewAuction::~CNewAuction() = default;

void CNewAuction::Reset() {
    // Nothing is kept between connections yet.
}
