#pragma once
// The help frame (dialog 215): a skinned popup with a close button and a
// button for more help, made by the main dialog at start-up beside the title
// bar and hidden when the game is left.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"

#include <string>

constexpr unsigned DLG_HELP_FRAME = 215;

class CDlgHelpFrame : public CMyYvDialog {
public:
    static constexpr unsigned IDD = DLG_HELP_FRAME;
    static constexpr unsigned BTN_MORE = 1693;
    static constexpr unsigned BTN_CLOSE = 1692;

    CDlgHelpFrame();
    CDlgHelpFrame(const CDlgHelpFrame&) = delete;
    CDlgHelpFrame& operator=(const CDlgHelpFrame&) = delete;

    YV_DIALOG_HOOKS();
    // Not a game window: the GUI library's bulk closes leave it.
    int OnCloseWindow(int /*nReason*/) override { return 0; }

    // The skin's pictures: "Data2/Main%d/..." for a skin, "Data2/Main/..."
    // for skin 0: the background and the two buttons' pictures.
    void SetSkin(int nSkin);
    const std::string& GetBackgroundFile() const { return m_strBackground; }
    const std::string& GetCloseFile() const { return m_strClose; }
    const std::string& GetMoreFile() const { return m_strMore; }

private:
    CMyYvButton m_btnMore;
    CMyYvButton m_btnClose;
    std::string m_strBackground;
    std::string m_strClose;
    std::string m_strMore;
};
