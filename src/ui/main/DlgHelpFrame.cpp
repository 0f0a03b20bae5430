/*
 * Shows a popup whose pictures follow the chosen skin. SetSkin builds the three file paths from
 * one folder name and hands them to the frame and its two buttons; closing only hides the window,
 * so the skin stays set.
 */
#include "ui/main/DlgHelpFrame.h"

#include <cstdio>

CDlgHelpFrame::CDlgHelpFrame() : CMyYvDialog(DLG_HELP_FRAME) {}

void CDlgHelpFrame::DoDataExchange() {
    DDX_Control(BTN_MORE, m_btnMore);
    DDX_Control(BTN_CLOSE, m_btnClose);
}

void CDlgHelpFrame::MessageMap() {
    PushMsgMap(WM_COMMAND, BTN_CLOSE, [this] { ShowWindow(0); });
    // The more-help button has no action of its own.
    PushMsgMap(WM_COMMAND, BTN_MORE, [] {});
}

int CDlgHelpFrame::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_btnMore, m_btnClose);
    m_btnMore.MoveWindow(635, 59, 66, 20);
    m_btnClose.MoveWindow(695, 7, 16, 16);
    return 1;
}

void CDlgHelpFrame::SetSkin(int nSkin) {
    char szFolder[16];
    // Skin 3 gives the folder "Data2/Main3/", skin 0 plain "Data2/Main/".
    if (nSkin != 0)
        std::snprintf(szFolder, sizeof szFolder, "Main%d", nSkin);
    else
        std::snprintf(szFolder, sizeof szFolder, "Main");
    const std::string folder = std::string("Data2/") + szFolder + "/";
    // The paths live in members, so the pointers passed on below stay valid until the next
    // SetSkin.
    m_strBackground = folder + "HelpBk.bmp";
    m_strClose = folder + "Close.bmp";
    m_strMore = folder + "HelpMore.bmp";
    // The frame's background and the two buttons' faces.
    SetBackGroundAni(m_strBackground.c_str());
    m_btnClose.SetBackGroundAni(m_strClose.c_str());
    m_btnMore.SetBackGroundAni(m_strMore.c_str());
}
