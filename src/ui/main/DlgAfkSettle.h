#pragma once
// The away-training settlement (dialog 284): the settled training time and
// what it cost.
#include "ui/base/MyYvDialog.h"

#include <cstdint>

class CDlgAfkSettle : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 284;
    static constexpr unsigned OWNER = 130;

    CDlgAfkSettle() : CMyYvDialog(IDD) {}

    // The settled training time and its blessed part, in seconds.
    void Settle(std::uint32_t dwTotal, std::uint32_t dwBlessed) {
        m_dwTotal = dwTotal;
        m_dwBlessed = dwBlessed;
    }
    // Shows what the settlement cost from the hero's training data.
    void ShowCosts() { Refresh(); }
    std::uint32_t GetTotalSeconds() const { return m_dwTotal; }
    std::uint32_t GetBlessedSeconds() const { return m_dwBlessed; }

private:
    std::uint32_t m_dwTotal = 0;
    std::uint32_t m_dwBlessed = 0;
};
