#pragma once
// The placement turn (dialog 242): turns, confirms or drops the object the
// hero is placing on the map while its preview stands fixed.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <array>

class CDlgModelTurn : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgModelTurn;
    static constexpr unsigned OWNER = 130;
    enum : unsigned {
        IDC_CLOSE_C = 1701,
        IDC_HELP = 1667,
        IDC_CLOSE = 1702,
        IDC_CONFIRM = 1668,
        IDC_CANCEL = 1671,
        IDC_TURN_LEFT = 1367,
        IDC_TURN_RIGHT = 1368,
    };

    CDlgModelTurn() : CMyYvDialog(IDD) {}
    YV_DIALOG_HOOKS();

    void OnConfirm();
    void OnCancel();
    // Hides the window and tells the interface its NPC window is gone.
    void CloseWindow();

private:
    std::array<CMyYvButton, 7> m_btn;
};
