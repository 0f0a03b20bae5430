#pragma once
// The experience return window (dialog 514): its parts, each re-read on its
// own.
#include "ui/main/ItemWindow.h"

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
