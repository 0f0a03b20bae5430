#pragma once
// The Phantling fusion window (dialog 475) as far as the server's answers
// reach it: the fusion's result.
#include "ui/main/ItemWindow.h"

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
