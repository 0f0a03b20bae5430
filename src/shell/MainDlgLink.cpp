// The main dialog's side of the second-client link: what hiding, showing and
// the switch window (dialog 483) mean for this client's windows, and the link's
// steps of every tick.
#include "shell/ClientLink.h"
#include "shell/MainDlg.h"
#include "shell/ShellShared.h"
#include "shell/ShellTrace.h"

#include "foundation/GameStateLink.h"
#include "gfx/CMyBitmap.h"
#include "ui/main/MainWindowIds.h"

using namespace shellshared;

namespace {

// The link acts on this client through this adapter, which keeps nothing but a reference to the
// dialog. All state it changes therefore lives in the dialog, which also holds the adapter.
class CMainDlgLinkHost final : public IClientLinkHost {
public:
    explicit CMainDlgLinkHost(COrlentDlg& dlg) : m_dlg(dlg) {}

    bool IsInGame() override { return GameState() == GAMESTATE_IN_GAME; }
    void ShowOwnWindows(bool bShow) override { m_dlg.ShowOwnWindowsForLink(bShow); }
    void ShowSwitchWindow(bool bShow, int x, int y) override {
        CMyYvDialog* pDlg = SwitchWindow();
        if (pDlg == nullptr)
            return;
        if (bShow) {
            // The move comes before the show, so the window never appears at its old place. The
            // size is taken from the current rectangle and handed back unchanged.
            RECT rc{};
            pDlg->GetWindowRect(rc);
            pDlg->MoveWindow(x, y, rc.right - rc.left, rc.bottom - rc.top);
        }
        pDlg->ShowDialog(bShow ? kShow : kHide);
    }
    void GetSwitchCorner(int& x, int& y) override {
        // The zeroed rectangle makes the corner read 0, 0 while there is no switch window.
        RECT rc{};
        if (CMyYvDialog* pDlg = SwitchWindow())
            pDlg->GetWindowRect(rc);
        x = rc.left;
        y = rc.top;
    }
    void GetFrameRect(int (&rc)[4]) override {
        const RECT& r = m_dlg.GetFrameRect();
        rc[0] = r.left;
        rc[1] = r.top;
        rc[2] = r.right;
        rc[3] = r.bottom;
    }
    void MoveFrame(const int (&rc)[4]) override {
        m_dlg.MoveFrameForLink(RECT{rc[0], rc[1], rc[2], rc[3]});
    }
    void ShowLinkedFrame(int nWidth, int nHeight) override { m_dlg.OnLinkedFrame(nWidth, nHeight); }

private:
    CMyYvDialog* SwitchWindow() {
        // Null until the interface is created, so callers test the result before using it.
        return m_dlg.IsInterfaceCreated() ? m_dlg.m_dlgGameInterface.GetWindow(IDD_CFloatWnd)
                                          : nullptr;
    }

    COrlentDlg& m_dlg;
};

} // namespace

CClientLink& COrlentDlg::ClientLink() {
    // Built on first use. The host must come first, because the link is constructed with a
    // reference to it.
    if (!m_pClientLink) {
        m_pLinkHost = std::make_unique<CMainDlgLinkHost>(*this);
        m_pClientLink = std::make_unique<CClientLink>(*m_pLinkHost);
    }
    return *m_pClientLink;
}

void COrlentDlg::OpenClientLink() {
    if (!ClientLink().IsOpen())
        ClientLink().Open(m_strProgramFile);
}

void COrlentDlg::HandOverClientLink() {
    // Tests the pointer instead of calling ClientLink(), which would create a link just to end it.
    // UnlinkClient and PresentLinkFrame do the same.
    if (m_pClientLink)
        m_pClientLink->HandOver();
}

void COrlentDlg::UnlinkClient() {
    if (m_pClientLink)
        m_pClientLink->Unlink();
}

void COrlentDlg::ShowOwnWindowsForLink(bool bShow) {
    // The flag holds the opposite of the argument: showing the windows clears it.
    m_bLinkHidden = !bShow;
    if (m_pTitleBar != nullptr)
        m_pTitleBar->ShowWindow(bShow ? kShow : kHide);
    ShellTrace(bShow ? "link: shown again" : "link: shown in the other client");
}

void COrlentDlg::MoveFrameForLink(const RECT& rc) {
    m_rcFrame = rc;
}

void COrlentDlg::OnLinkedFrame(int nWidth, int nHeight) {
    // The count grows with each linked frame, while only the latest size is kept.
    ++m_nLinkedFrames;
    m_szLinkedFrame = {nWidth, nHeight};
}

void COrlentDlg::PresentLinkFrame() {
    if (m_pClientLink)
        m_pClientLink->PresentFrame(CMyBitmap::GetScreenWidth(), CMyBitmap::GetScreenHeight());
}
