#pragma once
// What the improve and upgrade windows share as far as the item-service
// answers reach them.
#include "ui/main/ItemWindow.h"

// The improve (486) and upgrade (487) windows answer alike: a success, or a
// failure with the value the server gave.
template <unsigned Id> class CEquipServiceWindow : public CItemWindow<Id, 130> {
public:
    void ShowResult(bool bSuccess, int nValue = 0) {
        m_nResult = bSuccess ? 1 : 0;
        m_nValue = nValue;
    }
    // -1 before any reply.
    int GetResult() const { return m_nResult; }
    int GetValue() const { return m_nValue; }

private:
    int m_nResult = -1;
    int m_nValue = 0;
};
