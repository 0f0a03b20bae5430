#pragma once
// The reserve refill window (dialog 433): buys HP or MP reserve; the
// server's answer names the amount that reached the reserve.
#include "ui/base/MyYvDialog.h"

#include <cstdint>

class CDlgBlessSupply : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 433;
    static constexpr unsigned OWNER = 130;
    enum { RESERVE_NONE = 0, RESERVE_LIFE = 1, RESERVE_MANA = 2 };

    CDlgBlessSupply() : CMyYvDialog(IDD) {}

    void OnLifeRefilled(std::uint32_t dwAmount) { OnRefilled(RESERVE_LIFE, dwAmount); }
    void OnManaRefilled(std::uint32_t dwAmount) { OnRefilled(RESERVE_MANA, dwAmount); }
    int GetRefilledKind() const { return m_nRefilledKind; }
    std::uint32_t GetRefilledAmount() const { return m_dwRefilledAmount; }

private:
    void OnRefilled(int nKind, std::uint32_t dwAmount) {
        m_nRefilledKind = nKind;
        m_dwRefilledAmount = dwAmount;
        Refresh();
    }

    int m_nRefilledKind = RESERVE_NONE;
    std::uint32_t m_dwRefilledAmount = 0;
};
