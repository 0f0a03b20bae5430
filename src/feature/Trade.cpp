#include "feature/Trade.h"

CTrade::CTrade() = default;

CTrade::~CTrade() = default;

void CTrade::Reset() {
    m_idRequester = 0;
    m_idPartner = 0;
    m_dwPartnerLevel = 0;
    m_bOpen = 0;
    m_dwMyValue = 0;
    m_dwOtherValue = 0;
    m_u64Money = 0;
    m_u64Second = 0;
    m_bAgreed = 0;
    m_vecItemBack.clear();
}

void CTrade::Start(std::uint32_t idPartner) {
    const std::uint32_t idRequester = m_idRequester;
    Reset();
    m_idRequester = idRequester;
    m_idPartner = idPartner;
}
