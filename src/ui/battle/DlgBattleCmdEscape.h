#pragma once
// The escape bar (dialog 344): shown instead of the command bars while the
// hero watches a battle; its one button asks whether to leave.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

constexpr unsigned ESCBAR_IDC_ESCAPE = 1956;

class CDlgBattleCmdEscape : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgBattleCmdEscape;
    static constexpr unsigned OWNER = 130;

    CDlgBattleCmdEscape() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();

private:
    CMyYvButton m_btnEscape;
};
