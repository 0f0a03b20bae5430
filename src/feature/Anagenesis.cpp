#include "feature/Anagenesis.h"

CAnagenesis::CAnagenesis() = default;

CAnagenesis::~CAnagenesis() = default;

void CAnagenesis::Reset() {
    // Nothing is kept between connections yet.
}
