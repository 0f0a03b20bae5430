// How the GUI stand-in's windows look and take keys where they have no
// pictures: a dialog's panel, buttons by state, an edit typed into with its
// caret, a list's selected row, bars, a grid's cells, and a background the
// data set lacks drawn as the placeholder of its name.
#include "backend/Backend.h"
#include "dataset/GameDataSet.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGrid.h"
#include "gui/YvGui.h"
#include "support/GuiTestSupport.h"
#include "support/TestSupport.h"
#include "trace/Journal.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using plat::gfx::DrawCall;
using plat::gfx::DrawKind;

using testsupport::Lay;
using testsupport::MouseAt;

class FacesDialog : public CYvDialog {
public:
    FacesDialog() : CYvDialog(70) {}
    void DoDataExchange() override {
        DDX_Control(1, normal);
        DDX_Control(2, checked);
        DDX_Control(3, disabled);
        DDX_Control(4, edit);
        DDX_Control(5, list);
        DDX_Control(6, bar);
        DDX_Control(7, slider);
        DDX_Control(8, grid);
        DDX_Control(9, pictured);
    }
    int OnInitDialog() override {
        for (CYvCtrl* c : std::initializer_list<CYvCtrl*>{&normal, &checked, &disabled, &edit,
                                                          &list, &bar, &slider, &grid, &pictured})
            AddCtrl(c);
        return 1;
    }
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
        if (msg == WM_CHAR)
            chars.push_back(static_cast<int>(w));
        return CYvDialog::WindowProc(msg, w, l);
    }
    CYvButton normal, checked, disabled, pictured;
    CYvEdit edit;
    CYvList list;
    CYvProgress bar;
    CYvSlider slider;
    CYvGrid grid;
    std::vector<int> chars;
};

class GuiFaces : public ::testing::Test {
protected:
    GuiFaces() {
        YvGuiMgrQuery()->Reset();
        GameDataSetQuery()->Clear();
        plat::gfx::Reset();
        Lay(0, 70, "100,100,400,300");
        Lay(70, 1, "10,10,60,20");
        Lay(70, 2, "80,10,60,20");
        Lay(70, 3, "150,10,60,20");
        Lay(70, 4, "10,40,200,16");
        Lay(70, 5, "10,70,200,48");
        Lay(70, 6, "10,130,200,10");
        Lay(70, 7, "10,150,200,12");
        Lay(70, 8, "10,170,100,40");
        Lay(70, 9, "220,10,60,20");
        m_dlg.Create();
        m_dlg.checked.SetChecked(true);
        m_dlg.disabled.EnableWindow(false);
        m_dlg.pictured.SetBackGroundAni("OkButton");
        m_dlg.normal.SetWindowTextA("Go");
        for (const char* row : {"one", "two", "three"})
            m_dlg.list.AddString(row);
        m_dlg.list.SetCurSel(1);
        m_dlg.list.SetItemHeight(16);
        m_dlg.bar.SetRange(200);
        m_dlg.bar.SetPos(50);
        m_dlg.slider.SetPos(50);
        m_dlg.grid.PreSetParam(2, 1);
        m_dlg.grid.SetGridSize(40, 40);
        m_dlg.grid.SetGap(4, 0);
        m_dlg.ShowWindow(1);
    }
    ~GuiFaces() override {
        YvGuiMgrQuery()->Reset();
        plat::gfx::Reset();
    }
    // The blocks drawn inside a rectangle of the screen.
    static std::vector<DrawCall> BlocksIn(int l, int t, int r, int b) {
        std::vector<DrawCall> out;
        for (const DrawCall& c : plat::gfx::Calls(DrawKind::Block))
            if (c.x1 >= l && c.y1 >= t && c.x2 <= r && c.y2 <= b)
                out.push_back(c);
        return out;
    }
    void Show() {
        plat::gfx::Reset();
        YvGuiMgrQuery()->Show();
    }
    void Type(WPARAM ch) { YvGuiMgrQuery()->DispatchMessage(WM_CHAR, ch, 1); }
    void Key(WPARAM vk) { YvGuiMgrQuery()->DispatchMessage(WM_KEYDOWN, vk, 1); }

    plat::ScopedRecording m_on{true};
    FacesDialog m_dlg;
};

TEST_F(GuiFaces, TheDialogIsAFramedPanelAndEachButtonShowsItsState) {
    Show();
    const auto panel = BlocksIn(100, 100, 500, 400);
    ASSERT_FALSE(panel.empty());
    EXPECT_EQ(panel[0].x1, 100);
    EXPECT_EQ(panel[0].x2, 500);
    // Three faces in three colours; the text over the normal one.
    const auto normal = BlocksIn(110, 110, 170, 130);
    const auto checked = BlocksIn(180, 110, 240, 130);
    const auto disabled = BlocksIn(250, 110, 310, 130);
    ASSERT_EQ(normal.size(), 1u);
    ASSERT_EQ(checked.size(), 1u);
    ASSERT_EQ(disabled.size(), 1u);
    EXPECT_NE(normal[0].colour, checked[0].colour);
    EXPECT_NE(normal[0].colour, disabled[0].colour);
    EXPECT_NE(checked[0].colour, disabled[0].colour);
    const auto strings = plat::gfx::Strings();
    EXPECT_NE(std::find(strings.begin(), strings.end(), "Go"), strings.end());
    // Pressed, the face changes colour until let go.
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, MouseAt(120, 115));
    Show();
    const auto pressed = BlocksIn(110, 110, 170, 130);
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_NE(pressed[0].colour, normal[0].colour);
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, MouseAt(120, 115));
}

// A picture the data set lacks never shows its name: a button shows its
// face and label instead, another control an unnamed tile at its size.
TEST_F(GuiFaces, AMissingPictureShowsTheLabelNeverThePicturesName) {
    m_dlg.pictured.SetWindowTextA("OK");
    m_dlg.bar.SetBackGroundAni("LifeBar");
    Show();
    const auto faces = BlocksIn(320, 110, 380, 130);
    ASSERT_EQ(faces.size(), 1u) << "the button's face";
    const auto strings = plat::gfx::Strings();
    EXPECT_NE(std::find(strings.begin(), strings.end(), "OK"), strings.end());
    const auto pictures = plat::gfx::Calls(DrawKind::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].text, "ani/Control.Ani:LifeBar:0");
    EXPECT_EQ(pictures[0].x1, 110);
    EXPECT_EQ(pictures[0].x2, 200);
    EXPECT_EQ(pictures[0].y2, 10);
    EXPECT_NE(pictures[0].c & plat::backend::kPictureOwnLabel, 0);
    EXPECT_EQ(pictures[0].face, "") << "a tile without a name";
    // Known to the data set, the button's picture is drawn as it is, its
    // label over it.
    GameDataSetQuery()->SetAni(kControlAni, "OkButton", {CMySize{64, 24}});
    Show();
    const auto known = plat::gfx::Calls(DrawKind::Picture);
    ASSERT_EQ(known.size(), 2u);
    EXPECT_EQ(known[1].text, "ani/Control.Ani:OkButton:0");
    EXPECT_EQ(known[1].x2, 64);
    EXPECT_TRUE(BlocksIn(320, 110, 380, 130).empty()) << "no face under a picture";
}

TEST_F(GuiFaces, AClickedEditTakesTheKeysAndShowsItsCaret) {
    IYvGuiMgr* gui = YvGuiMgrQuery();
    Type('x');
    EXPECT_EQ(m_dlg.edit.GetWindowText(), "") << "no edit has the keyboard yet";
    gui->DispatchMessage(WM_LBUTTONDOWN, 0, MouseAt(115, 145));
    gui->DispatchMessage(WM_LBUTTONUP, 0, MouseAt(115, 145));
    ASSERT_TRUE(m_dlg.edit.HasFocus());
    for (WPARAM ch : {WPARAM{'a'}, WPARAM{'b'}, WPARAM{0xD6}, WPARAM{0xD0}, WPARAM{'c'}})
        Type(ch);
    EXPECT_EQ(m_dlg.edit.GetWindowText(), "ab\xD6\xD0"
                                          "c");
    // The dialog hears the keys as well.
    EXPECT_EQ(m_dlg.chars.size(), 6u);
    // Backspace takes the whole character; the arrows step over it.
    Key(0x25); // left: before 'c'
    Type(8);   // the two-byte character goes
    EXPECT_EQ(m_dlg.edit.GetWindowText(), "abc");
    Key(0x24); // home
    Type('z');
    Key(0x23); // end
    Type('!');
    Key(0x25);
    Key(0x2E); // delete the '!'
    EXPECT_EQ(m_dlg.edit.GetWindowText(), "zabc");
    int start = 0, end = 0;
    m_dlg.edit.GetSel(start, end);
    EXPECT_EQ(end, 4);
    // The caret shows after the text, in the edit.
    Show();
    const auto lines = plat::gfx::Calls(DrawKind::Line);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().x1, 110 + 4 * 6);
    // A click elsewhere takes the keyboard away.
    gui->DispatchMessage(WM_LBUTTONDOWN, 0, MouseAt(450, 350));
    EXPECT_FALSE(m_dlg.edit.HasFocus());
    Type('q');
    EXPECT_EQ(m_dlg.edit.GetWindowText(), "zabc");
    Show();
    EXPECT_TRUE(plat::gfx::Calls(DrawKind::Line).empty());
}

TEST_F(GuiFaces, AnEditKeepsItsLimitWithoutHalfACharacter) {
    m_dlg.edit.SetLimitText(4);
    m_dlg.edit.SetFocus();
    for (WPARAM ch : {WPARAM{'a'}, WPARAM{'b'}, WPARAM{'c'}, WPARAM{0xD6}, WPARAM{0xD0},
                      WPARAM{'d'}, WPARAM{'e'}})
        Type(ch);
    EXPECT_EQ(m_dlg.edit.GetWindowText(), "abcd");
    // Control characters never go in.
    Type(13);
    Type(27);
    EXPECT_EQ(m_dlg.edit.GetWindowText(), "abcd");
}

TEST_F(GuiFaces, ListsBarsSlidersAndGridsShowTheirState) {
    Show();
    // The selected row: a mark behind the second row.
    const auto rows = BlocksIn(110, 170, 310, 218);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].y1, 186);
    EXPECT_EQ(rows[0].y2, 202);
    // A quarter of the bar (50 of 200) is filled.
    const auto bar = BlocksIn(110, 230, 310, 240);
    ASSERT_EQ(bar.size(), 2u);
    EXPECT_EQ(bar[1].x2 - bar[1].x1, 50);
    // The slider's thumb half way (of what the thumb can travel).
    const auto slider = BlocksIn(110, 250, 310, 262);
    ASSERT_EQ(slider.size(), 2u);
    EXPECT_EQ(slider[1].x1, 110 + (200 - 8) / 2);
    // Both cells of the grid framed, a gap apart.
    std::vector<DrawCall> cells;
    for (const DrawCall& c : plat::gfx::Calls(DrawKind::Rect))
        if (c.x1 >= 110 && c.y1 >= 270 && c.x2 <= 210 && c.y2 <= 310)
            cells.push_back(c);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[1].x1 - cells[0].x1, 44);
}

} // namespace
