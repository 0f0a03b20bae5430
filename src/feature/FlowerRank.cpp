#include "feature/FlowerRank.h"

CFlowerRank::CFlowerRank() = default;

CFlowerRank::~CFlowerRank() = default;

void CFlowerRank::Reset() {
    // Nothing is kept between connections yet.
}
