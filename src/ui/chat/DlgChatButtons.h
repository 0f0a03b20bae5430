#pragma once
// The chat tools' button bar (dialog 504): three buttons that open and close
// the history viewer, the name filter and the channel switches through the
// chat panel messages. The chat input's bar button shows and hides it.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <array>

class CDlgChatButtons : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgChatButtons;
    static constexpr unsigned OWNER = 130;
    enum : unsigned { IDC_HISTORY = 1003, IDC_CHANNELS = 1004, IDC_NAME_FILTER = 1005 };

    CDlgChatButtons() : CMyYvDialog(IDD) {}
    YV_DIALOG_HOOKS();

private:
    std::array<CMyYvButton, 3> m_btn;
};
