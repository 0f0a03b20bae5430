#include "ui/main/TitleBarWnd.h"

#include "battle/Battle.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "gui/YvGui.h"

#include <cstdio>

namespace {

// Wider screens than this take the wide plain background.
constexpr int kNarrowScreenWidth = 800;

} // namespace

CTitleBarWnd::CTitleBarWnd() : CMyYvDialog(DLG_TITLE_BAR) {}

void CTitleBarWnd::DoDataExchange() {
    DDX_Control(BTN_MINIMISE, m_btnMinimise);
    DDX_Control(BTN_CLOSE, m_btnClose);
}

void CTitleBarWnd::MessageMap() {
    PushMsgMap(WM_COMMAND, BTN_MINIMISE, [] { PostMainDlgCmd(UICMD_MINIMIZE, 0); });
    PushMsgMap(WM_COMMAND, BTN_CLOSE, [] { PostMainDlgCmd(UICMD_ESCAPE, 0); });
}

int CTitleBarWnd::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_btnMinimise, m_btnClose);
    return 1;
}

LRESULT CTitleBarWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Enter and Escape on the bar never end it.
    constexpr WPARAM kOk = 1;
    constexpr WPARAM kCancel = 2;
    if (msg == WM_COMMAND && (LOWORD(wParam) == kOk || LOWORD(wParam) == kCancel))
        return 1;
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

void CTitleBarWnd::OnLButtonDown(unsigned /*nFlags*/, POINT pt) {
    // A press on the minimise or close button is the button's, as it is
    // on a desktop: the bar hears of it too, but it starts no drag.
    if (CtrlFromPoint(pt) != nullptr)
        return;
    m_bDrag = true;
    GetWindowRect(m_rcAtPress);
    m_ptCursorAtPress = pt;
    m_ptPress = POINT{pt.x - m_rcAtPress.left, pt.y - m_rcAtPress.top};
    PostMainDlgCmd(UICMD_TITLE_DRAG, 0);
}

void CTitleBarWnd::OnLButtonUp(unsigned nFlags, POINT pt) {
    CMyYvDialog::OnLButtonUp(nFlags, pt);
    CBattle* pBattle = QueryDefaultBattle();
    if (pBattle != nullptr && pBattle->IsActive())
        pBattle->SetHwnd(m_hFrame);
}

void CTitleBarWnd::SetSkin(int nSkin) {
    char szFile[64];
    if (nSkin != 0)
        std::snprintf(szFile, sizeof szFile, "Data2/Main%d/TitleBarBk.bmp", nSkin);
    else if (CMyBitmap::GetScreenWidth() > kNarrowScreenWidth)
        std::snprintf(szFile, sizeof szFile, "Data2/Main/TitleBarBk1024.bmp");
    else
        std::snprintf(szFile, sizeof szFile, "Data2/Main/TitleBarBk.bmp");
    m_strSkinFile = szFile;
    // The skin is the bar's background picture.
    SetBackGroundAni(m_strSkinFile.c_str());
}

POINT CTitleBarWnd::DragStep(POINT cursor) {
    MoveWindow(cursor.x - m_ptPress.x, cursor.y - m_ptPress.y, m_rcAtPress.right - m_rcAtPress.left,
               m_rcAtPress.bottom - m_rcAtPress.top);
    return POINT{cursor.x - m_ptCursorAtPress.x, cursor.y - m_ptCursorAtPress.y};
}
