#include "feature/Guide.h"

int g_nGuideLevel = 0;

CGuide::CGuide() = default;

CGuide::~CGuide() = default;

void CGuide::Reset() {
    m_nValue = 0;
}

int CGuide::GetGuideBonus(int nLevel) {
    if (nLevel >= 1 && nLevel <= 3)
        return 100;
    if (nLevel == 4 || nLevel == 5)
        return 200;
    if (nLevel == 6)
        return 300;
    return 0;
}
