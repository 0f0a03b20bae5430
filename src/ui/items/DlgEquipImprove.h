#pragma once
// The equipment improve window (dialog 486): an item ten types on with an
// improvement material at NPC 10706, asked first when the hero is below the
// new grade's level.
#include "ui/items/EquipServiceWindow.h"
#include "ui/main/MainWindowIds.h"

class CDlgEquipImprove : public CEquipServiceWindow {
public:
    static constexpr unsigned IDD = IDD_CDlgEquipImprove;
    CDlgEquipImprove();
    // Box 2008: OK sends, cancel empties the window.
    void OnMsgBoxAnswer(int nKind, bool bOk, int nParam) override;
};
