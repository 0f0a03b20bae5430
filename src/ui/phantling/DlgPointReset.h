#pragma once
// The point reset window (dialog 552) as far as the server's answers reach
// it: the hero's or a Phantling's result.
#include "feature/PointReset.h"
#include "ui/main/ItemWindow.h"

#include <cstdint>

class CDlgPointReset : public CMainWindow<552, 130> {
public:
    void ShowHeroResult(const SPointResetResult& result) {
        m_result = result;
        m_bHeroResult = true;
    }
    void ShowPhantlingResult(std::uint32_t idPhantling) {
        m_result = SPointResetResult{};
        m_result.id = idPhantling;
        m_bHeroResult = false;
    }
    const SPointResetResult& GetResult() const { return m_result; }
    bool IsHeroResult() const { return m_bHeroResult; }
    // The amount input opens again over the window with the new amounts.
    void ReopenAmountInput() { ++m_nAmountOpens; }
    unsigned GetAmountOpenCount() const { return m_nAmountOpens; }

private:
    SPointResetResult m_result;
    bool m_bHeroResult = false;
    unsigned m_nAmountOpens = 0;
};
