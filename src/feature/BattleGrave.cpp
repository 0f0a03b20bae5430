#include "feature/BattleGrave.h"

CBattleGrave::CBattleGrave() = default;

CBattleGrave::~CBattleGrave() = default;

void CBattleGrave::Reset() {
    // Nothing is kept between connections yet.
}
