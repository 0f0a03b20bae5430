// Windows stand apart: one stacking order, in which a window shown or
// pressed comes to the top and takes the keys; every window on an opaque
// face, so the one above covers what lies under it; question boxes over
// all; a window's pages with it; the world's windows put away while the
// world does not show; and an item carried onto a window dropped there.
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gui_order_test {

using plat::gfx::DrawCall;
using plat::gfx::DrawKind;

using testsupport::Lay;
using testsupport::MouseAt;

// A window with one labelled button; it keeps the keys and clicks it gets.
class OrderWindow : public CYvDialog {
public:
    OrderWindow(unsigned id, const char* label) : CYvDialog(id), m_label(label) {}
    void DoDataExchange() override { DDX_Control(1, button); }
    void MessageMap() override {
        PushMsgMap(WM_COMMAND, 1, [this] { ++clicks; });
    }
    int OnInitDialog() override {
        AddCtrl(&button);
        button.SetWindowTextA(m_label.c_str());
        return 1;
    }
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
        if (msg == WM_CHAR)
            keys.push_back(static_cast<char>(w));
        return CYvDialog::WindowProc(msg, w, l);
    }
    CYvButton button;
    int clicks = 0;
    std::string keys;

private:
    std::string m_label;
};

class GuiOrder : public ::testing::Test {
protected:
    GuiOrder() {
        YvGuiMgrQuery()->Reset();
        plat::gfx::Reset();
        // The lower window's button lies where the upper one covers it.
        Lay(0, 61, "100,100,200,150");
        Lay(61, 1, "120,100,80,20");
        Lay(0, 62, "200,120,200,150");
        Lay(62, 1, "20,100,80,20");
        m_lower.Create();
        m_upper.Create();
        m_lower.ShowWindow(1);
        m_upper.ShowWindow(1);
    }
    ~GuiOrder() override {
        YvGuiMgrQuery()->Reset();
        plat::gfx::Reset();
    }
    // The shown windows, bottom first.
    static std::vector<unsigned> Order() {
        std::vector<unsigned> ids;
        for (CYvDialog* d : YvGuiMgrQuery()->GetDialogs())
            if (d->IsWindowVisible())
                ids.push_back(d->GetDialogID());
        return ids;
    }
    static void Click(int x, int y) {
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, MouseAt(x, y));
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, MouseAt(x, y));
    }
    static std::vector<DrawCall> Frame() {
        plat::gfx::Reset();
        YvGuiMgrQuery()->Show();
        return plat::gfx::Journal();
    }
    // Where in the frame the window's face was filled (its whole area, one
    // opaque block), and where its button's label was drawn; -1: not drawn.
    static std::ptrdiff_t FaceOf(const std::vector<DrawCall>& frame, const CYvDialog& d) {
        RECT rc{};
        d.GetWindowRect(rc);
        for (std::size_t i = 0; i < frame.size(); ++i) {
            const DrawCall& c = frame[i];
            if (c.kind == DrawKind::Block && c.x1 == rc.left && c.y1 == rc.top &&
                c.x2 == rc.right && c.y2 == rc.bottom && (c.colour >> 24) == 0xFF)
                return static_cast<std::ptrdiff_t>(i);
        }
        return -1;
    }
    static std::ptrdiff_t LabelOf(const std::vector<DrawCall>& frame, const char* text) {
        for (std::size_t i = 0; i < frame.size(); ++i)
            if (frame[i].kind == DrawKind::String && frame[i].text == text)
                return static_cast<std::ptrdiff_t>(i);
        return -1;
    }

    plat::ScopedRecording m_on{true};
    OrderWindow m_lower{61, "Lower"};
    OrderWindow m_upper{62, "Upper"};
};

TEST_F(GuiOrder, AClickOnTheLowerWindowBringsItUpOverTheOthersControls) {
    EXPECT_EQ(Order(), (std::vector<unsigned>{61, 62}));
    // Before: the upper window's face covers the lower one's label, which
    // lies under it.
    auto frame = Frame();
    ASSERT_GE(FaceOf(frame, m_upper), 0);
    EXPECT_LT(LabelOf(frame, "Lower"), FaceOf(frame, m_upper));

    // A click on the lower window's visible part (not on its button).
    Click(120, 110);
    EXPECT_EQ(Order(), (std::vector<unsigned>{62, 61}));
    frame = Frame();
    const std::ptrdiff_t lowerFace = FaceOf(frame, m_lower);
    const std::ptrdiff_t upperLabel = LabelOf(frame, "Upper");
    ASSERT_GE(lowerFace, 0);
    ASSERT_GE(upperLabel, 0);
    // Its opaque face now comes after the other window's label, and covers
    // it: the label lies inside the lower window's area.
    EXPECT_GT(lowerFace, upperLabel);
    const DrawCall& label = frame[static_cast<std::size_t>(upperLabel)];
    RECT rc{};
    m_lower.GetWindowRect(rc);
    EXPECT_TRUE(label.x1 >= rc.left && label.x1 < rc.right && label.y1 >= rc.top &&
                label.y1 < rc.bottom);
    // Its own label shows over its face; the click hit no button.
    EXPECT_GT(LabelOf(frame, "Lower"), lowerFace);
    EXPECT_EQ(m_lower.clicks, 0);

    // The window on top takes the keys; a click on the covered part of the
    // other window's button reaches the window on top instead.
    YvGuiMgrQuery()->DispatchMessage(WM_CHAR, 'k', 1);
    EXPECT_EQ(m_lower.keys, "k");
    EXPECT_EQ(m_upper.keys, "");
    Click(225, 225); // the upper button, under the lower window now
    EXPECT_EQ(m_upper.clicks, 0);
    EXPECT_EQ(Order(), (std::vector<unsigned>{62, 61}));
    Click(380, 250); // the upper window where nothing covers it
    EXPECT_EQ(Order(), (std::vector<unsigned>{61, 62}));
    YvGuiMgrQuery()->DispatchMessage(WM_CHAR, 'u', 1);
    EXPECT_EQ(m_upper.keys, "u");
}

TEST_F(GuiOrder, AWindowShownComesUpAndABoxStaysOverAll) {
    OrderWindow box{63, "Box"};
    Lay(0, 63, "150,150,100,60");
    box.Create();
    box.SetTopMost(true);
    box.ShowWindow(1);
    // Shown again after being hidden, the lower window comes up, but not
    // over the box.
    m_lower.ShowWindow(0);
    m_lower.ShowWindow(1);
    EXPECT_EQ(Order(), (std::vector<unsigned>{62, 61, 63}));
    Click(120, 110);
    EXPECT_EQ(Order(), (std::vector<unsigned>{62, 61, 63}));
    // Showing a window already shown changes nothing.
    m_upper.ShowWindow(1);
    EXPECT_EQ(Order(), (std::vector<unsigned>{62, 61, 63}));
    // The box is drawn last, on its own face.
    const auto frame = Frame();
    EXPECT_GT(FaceOf(frame, box), LabelOf(frame, "Lower"));
    EXPECT_GT(FaceOf(frame, box), LabelOf(frame, "Upper"));
}

TEST_F(GuiOrder, APageComesUpWithItsWindowAndASmallWindowInsideStaysInFront) {
    // A page of the lower window, and an unrelated small window lying
    // wholly inside it (and not inside the upper one).
    OrderWindow page{64, "Page"};
    OrderWindow small{65, "Small"};
    Lay(0, 64, "110,200,60,40");
    Lay(0, 65, "110,110,50,30");
    page.Create();
    small.Create();
    page.SetParentDlg(&m_lower);
    // Shown, the page brings its window up with it, itself in front.
    page.ShowWindow(1);
    EXPECT_EQ(Order(), (std::vector<unsigned>{62, 61, 64}));
    small.ShowWindow(1);
    m_upper.BringWindowToTop();
    EXPECT_EQ(Order(), (std::vector<unsigned>{61, 64, 65, 62}));
    // A click on the page: its window comes up, the page in front of it, and
    // the small window, which it would hide wholly, stays in front too.
    Click(120, 210);
    EXPECT_EQ(Order(), (std::vector<unsigned>{62, 61, 65, 64}));
    // Brought up by the program rather than a press, a window comes up with
    // its page only: the one it opens or raises is the one on top.
    OrderWindow twin{66, "Twin"};
    Lay(0, 66, "100,100,200,150");
    twin.Create();
    twin.ShowWindow(1);
    m_lower.BringWindowToTop();
    EXPECT_EQ(Order(), (std::vector<unsigned>{62, 65, 66, 61, 64}));
}

TEST_F(GuiOrder, WorldWindowsArePutAwayWhileTheWorldDoesNotShow) {
    m_upper.SetWorldWindow(true);
    YvGuiMgrQuery()->SetWorldShown(false);
    // Neither drawn nor given input; its shown state stays.
    const auto frame = Frame();
    EXPECT_EQ(FaceOf(frame, m_upper), -1);
    EXPECT_EQ(LabelOf(frame, "Upper"), -1);
    EXPECT_TRUE(m_upper.IsWindowVisible());
    EXPECT_FALSE(YvGuiMgrQuery()->IsOnScreen(&m_upper));
    Click(225, 225); // over the lower window's button, which it no longer covers
    EXPECT_EQ(m_lower.clicks, 0);
    Click(250, 210);
    EXPECT_EQ(m_lower.clicks, 1);
    YvGuiMgrQuery()->DispatchMessage(WM_CHAR, 'x', 1);
    EXPECT_EQ(m_lower.keys, "x");
    YvGuiMgrQuery()->SetWorldShown(true);
    EXPECT_GE(FaceOf(Frame(), m_upper), 0);
}

TEST_F(GuiOrder, ACarriedItemLetGoOnAWindowIsDroppedThereAsByAClick) {
    // Pressed on the lower window, carried onto its button and let go: a
    // click there.
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, MouseAt(120, 110));
    YvGuiMgrQuery()->SetCarrying(true);
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, MouseAt(250, 210));
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, MouseAt(250, 210));
    EXPECT_EQ(m_lower.clicks, 1);
    // Let go where it was pressed (a shake apart), or with nothing carried:
    // no click.
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, MouseAt(390, 200));
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, MouseAt(391, 201));
    YvGuiMgrQuery()->SetCarrying(false);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, MouseAt(390, 200));
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, MouseAt(250, 210));
    EXPECT_EQ(m_lower.clicks, 1);
    EXPECT_EQ(m_upper.clicks, 0);
}

} // namespace gui_order_test
