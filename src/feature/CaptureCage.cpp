#include "feature/CaptureCage.h"

CCaptureCage::CCaptureCage() = default;

CCaptureCage::~CCaptureCage() = default;

void CCaptureCage::Reset() {
    m_usState = 0;
}
