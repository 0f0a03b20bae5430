#pragma once
// The Phantling feature windows as far as the server's answers reach them:
// the fusion window's result, the appointment window's Phantling, the
// auto-appointment's pending flag, the point reset's results and the
// experience return's four refreshes.
#include "feature/PointReset.h"
#include "ui/main/ItemWindow.h"

#include <cstdint>

class CDlgPetFusion : public CMainWindow<475, 130> {
public:
    // The server's fusion answer: kind 1 a fusion done, 0 a refusal, with
    // the value it came with.
    void ShowResult(int nKind, int nValue) {
        m_nResultKind = nKind;
        m_nResultValue = nValue;
        ++m_nResults;
    }
    int GetResultKind() const { return m_nResultKind; }
    int GetResultValue() const { return m_nResultValue; }
    unsigned GetResultCount() const { return m_nResults; }

private:
    int m_nResultKind = -1;
    int m_nResultValue = 0;
    unsigned m_nResults = 0;
};

class CDlgPetAppoint : public CMainWindow<500, 130> {
public:
    void SetPhantling(std::uint32_t id) { m_idPhantling = id; }
    std::uint32_t GetPhantling() const { return m_idPhantling; }
    // Re-reads the appointment of the Phantling.
    void Refresh(std::uint32_t idPhantling) {
        m_idPhantling = idPhantling;
        Refresh();
    }
    using CMainWindow::Refresh;

private:
    std::uint32_t m_idPhantling = 0;
};

class CDlgPetAutoAppoint : public CMainWindow<516, 130> {
public:
    // Set while the window waits for the server to answer its request.
    void SetPending(bool b) { m_bPending = b; }
    bool IsPending() const { return m_bPending; }

private:
    bool m_bPending = false;
};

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

class CDlgExpReturn : public CMainWindow<514, 130> {
public:
    // The window's four parts, each re-read on its own.
    enum EPart { PART_RETURN, PART_VALUE, PART_CARDS, PART_BALL, PART_AMOUNT };
    void RefreshPart(EPart ePart, int nValue = 0) {
        ++m_nPartRefreshes[ePart];
        if (ePart == PART_VALUE)
            m_nValue = nValue;
    }
    unsigned GetPartRefreshCount(EPart ePart) const { return m_nPartRefreshes[ePart]; }
    int GetValue() const { return m_nValue; }

private:
    unsigned m_nPartRefreshes[PART_AMOUNT] = {};
    int m_nValue = 0;
};
