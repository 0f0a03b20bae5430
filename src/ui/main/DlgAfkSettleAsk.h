#pragma once
// The away-training question (dialog 285): whether to settle the training
// time the server told.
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
