#pragma once
// A hint card that shows a battle target's capture rate.
#include "feature/CardManager.h"

#include <memory>
#include <string>

class CCaptureCard : public CCard {
public:
    explicit CCaptureCard(int nType = CARD_TYPE_CAPTURE) : CCard(nType) {}

    void Show() override;
    const char* GetText() const override { return m_strText.c_str(); }

    // Keeps a copy of the record and, when the card has a type record,
    // builds its text from it, one line a value.
    void SetCaptureRate(const CaptureRateInfo& rate);
    const CaptureRateInfo* GetCaptureRate() const { return m_lCaptureRate.get(); }
    void SetName(const char* pszName) { m_strName = pszName ? pszName : ""; }
    const std::string& GetName() const { return m_strName; }

private:
    std::unique_ptr<CaptureRateInfo> m_lCaptureRate;
    std::string m_strText;
    std::string m_strName;
};
