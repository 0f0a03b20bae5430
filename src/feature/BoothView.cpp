#include "feature/BoothView.h"

CBoothView::CBoothView() = default;

CBoothView::~CBoothView() = default;

void CBoothView::Open(std::uint32_t idBooth, int nFlag) {
    m_idBooth = idBooth;
    m_nFlag = nFlag;
}

void CBoothView::Clear() {
    m_idBooth = 0;
    m_nFlag = 0;
}
