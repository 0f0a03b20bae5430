#pragma once
// The chat input bar (dialog 145) as far as the main dialog's rows drive it:
// its edit takes the keyboard when the player is to type.
#include "ui/base/MyYvDialog.h"

class CDlgChatInput : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 145;
    static constexpr unsigned OWNER = 130;

    CDlgChatInput() : CMyYvDialog(IDD) {}

    // The edit gets the focus while the bar is shown; false otherwise.
    bool FocusEdit() {
        if (!IsWindowVisible())
            return false;
        m_bEditFocused = true;
        return true;
    }
    bool IsEditFocused() const { return m_bEditFocused; }
    // Any other window that takes the keyboard calls this.
    void LoseEditFocus() { m_bEditFocused = false; }

private:
    bool m_bEditFocused = false;
};
