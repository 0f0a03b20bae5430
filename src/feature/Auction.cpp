#include "feature/Auction.h"

CAuction::CAuction() = default;

CAuction::~CAuction() = default;

void CAuction::Reset() {
    // Nothing is kept between connections yet.
}
