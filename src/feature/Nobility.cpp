#include "feature/Nobility.h"

CNobility::CNobility() = default;

CNobility::~CNobility() = default;

void CNobility::Reset() {
    m_infoHero = SNobilityInfo{};
}
