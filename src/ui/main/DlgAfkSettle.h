#pragma once
// The away-training settlement (dialog 284) and its question (dialog 285):
// the question asks whether to settle the training time the server told;
// the settlement shows the time and what it cost.
#include "ui/base/MyYvDialog.h"

#include <cstdint>

class CDlgAfkSettleAsk : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 285;
    static constexpr unsigned OWNER = 130;

    CDlgAfkSettleAsk() : CMyYvDialog(IDD) {}

    // Keeps the training seconds and shows the question.
    void Open(std::uint32_t dwSeconds) {
        m_dwSeconds = dwSeconds;
        ShowDialog(5);
    }
    std::uint32_t GetSeconds() const { return m_dwSeconds; }

private:
    std::uint32_t m_dwSeconds = 0;
};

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
