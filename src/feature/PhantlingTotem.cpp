#include "feature/PhantlingTotem.h"

CPhantlingTotem::CPhantlingTotem() = default;

CPhantlingTotem::~CPhantlingTotem() = default;

void CPhantlingTotem::Reset() {
    m_vecList.clear();
    m_dwListValue = 0;
    m_vecRecord.clear();
    m_dwTotal = 0;
    m_dwRecordValue = 0;
    m_nLevelValue = 0;
}

void CPhantlingTotem::SetLevelValue(int nValue) {
    if (nValue >= 0 && nValue <= 999)
        m_nLevelValue = nValue;
}
