// The headless run's scripted input against the main dialog in game: a step
// that names the floating button layer presses the layer's own button, as a
// mouse would, and waits while that button is hidden.
#include "InGameDlgFixture.h"

#include "shell/InputScript.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/DlgMainButtons.h"

#include <string>
#include <vector>

namespace {

struct SPosted {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
};

class InputScriptLayer : public testshell::InGameDlg {
protected:
    InputScriptLayer() : InGameDlg(1000779, 90000, true) {
        Layer().ShowInGameButtons();
        m_script.SetLayerFinder(
            [](void* pOwner, unsigned nDialog) -> CYvDialog* {
                auto* pDlg = static_cast<COrlentDlg*>(pOwner);
                return nDialog == CDlgMainButtons::IDD ? &pDlg->m_dlgMainButtons : nullptr;
            },
            m_pDlg.get());
    }
    CDlgMainButtons& Layer() { return m_pDlg->m_dlgMainButtons; }
    CMyYvDialog& Board() { return m_pDlg->m_dlgGameInterface.m_CDlgPublishBoard; }

    // One frame of the script; what it posted is handed to the main dialog
    // as the program's message loop does (its pre-translation first).
    std::vector<SPosted> Frame() {
        std::vector<SPosted> posted;
        HWND hWnd = plat::window::CreateWnd([&](HWND, UINT msg, WPARAM w, LPARAM l) {
            posted.push_back({msg, w, l});
            return LRESULT{0};
        });
        m_script.Step(hWnd);
        while (plat::window::PumpMessages() > 0) {
        }
        DestroyWindow(hWnd);
        for (const SPosted& p : posted)
            m_pDlg->PreTranslateMessage(p.msg, p.wParam, p.lParam);
        return posted;
    }

    CInputScript m_script;
};

TEST_F(InputScriptLayer, APressOnTheLayerWaitsForItsButtonAndThenTogglesTheBoard) {
    std::string why;
    ASSERT_TRUE(m_script.Parse("click 102 1898\nclick 102 1898\n", why)) << why;
    Layer().ShowButton(MAINBTN_PIGEON_QUERY, false);
    EXPECT_TRUE(Frame().empty()) << "a hidden button is not pressed";
    EXPECT_FALSE(m_script.IsDone());

    Layer().ShowButton(MAINBTN_PIGEON_QUERY, true);
    const std::vector<SPosted> press = Frame();
    ASSERT_EQ(press.size(), 3u);
    const RECT rc = Layer().GetButtonRect(MAINBTN_PIGEON_QUERY);
    EXPECT_EQ(press[1].msg, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(press[2].msg, static_cast<UINT>(WM_LBUTTONUP));
    EXPECT_EQ(LOWORD(press[1].lParam), (rc.left + rc.right) / 2);
    EXPECT_EQ(HIWORD(press[1].lParam), (rc.top + rc.bottom) / 2);
    EXPECT_TRUE(Board().IsWindowVisible());

    // One press a frame: the second closes the board again.
    EXPECT_EQ(Frame().size(), 3u);
    EXPECT_FALSE(Board().IsWindowVisible());
    EXPECT_TRUE(m_script.IsDone());
}

} // namespace
