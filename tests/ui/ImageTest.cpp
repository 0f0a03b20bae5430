/*
 * Tests a picture control inside a small window: the tips it asks for, its drags and clicks, its
 * quality effects and the place and size of what it draws. Mouse messages go through the GUI
 * manager and the queue is pumped; answers are read from commands, from the notification codes the
 * window notes, or from the recorded drawing calls. Hover state lasts from one step to the next,
 * so a test that wants the tip asked for again has to leave the image first.
 */
#include "UiFixture.h"

#include "dataset/GameDataSet.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "support/LogLines.h"
#include "support/TestSupport.h"
#include "ui/base/ItemTypes.h"
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"

#include <cstdint>
#include <vector>

using uitest::UiTest;

namespace {

// The image sits at (50, 60), 40 x 30, in a window at (0, 0).
class ImageWindow : public CMyYvDialog {
public:
    explicit ImageWindow(unsigned id = 410) : CMyYvDialog(id) {}
    void DoDataExchange() override { DDX_Control(2, image); }
    // The handler counts clicks of control 2, while notes takes the notification code of every
    // WM_COMMAND. Comparing the two shows that a press or a double click reaches the owner without
    // counting as a click.
    void MessageMap() override {
        PushMsgMap(WM_COMMAND, 2, [this] { ++clicks; });
    }
    int OnInitDialog() override {
        AddCtrl(&image, true);
        return 1;
    }
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
        if (msg == WM_COMMAND)
            notes.push_back(HIWORD(w));
        return CMyYvDialog::WindowProc(msg, w, l);
    }
    CMyYvImage image;
    std::vector<int> notes;
    int clicks = 0;
};

using Cmds = std::vector<std::pair<int, int>>;
// The image ends at 50 + 40 = 90 across and 60 + 30 = 90 down; y goes in the high word, which
// gives 5898330.
constexpr int kTipPos = 90 * 65536 + 90; // bottom, right

class Image : public UiTest {
protected:
    // Both rectangles are set before Create. The commands that come from opening the window are
    // dropped, so that a test can compare the whole list.
    void SetUp() override {
        UiTest::SetUp();
        SetLayout(0, 410, {{"Rect", "0,0,300,200"}});
        SetLayout(410, 2, {{"Rect", "50,60,40,30"}});
        win = std::make_unique<ImageWindow>();
        win->Create();
        win->ShowDialog(5);
        win->SetIgnoreRClose(true);
        Pump();
        commands.clear();
    }
    void TearDown() override {
        win.reset();
        GameDataSetQuery()->Clear();
        UiTest::TearDown();
    }
    void Send(UINT msg, int x, int y) {
        YvGuiMgrQuery()->DispatchMessage(msg, 0, At(x, y));
        Pump();
    }
    // Pumps after drawing, so that a command posted by Show is seen as well.
    void Draw() {
        win->image.Show();
        Pump();
    }
    CMyYvImage& img() { return win->image; }
    testsupport::TempCwd cwd;
    std::unique_ptr<ImageWindow> win;
};

// The second move stays inside the image, so the pair goes out once. A draw with the cursor still
// over it must not hide the tip.
TEST_F(Image, ItemIconAsksForItsTipOnceAndHidesItWhenLeft) {
    img().InitPicture("Item1001", 1, 3, -1); // no such picture: the name stands
    Send(WM_MOUSEMOVE, 60, 70);
    Send(WM_MOUSEMOVE, 61, 71);
    EXPECT_EQ(commands, (Cmds{{7, kTipPos}, {4, 2}}));
    commands.clear();
    Draw(); // the cursor is still over it
    EXPECT_TRUE(commands.empty());
    Send(WM_MOUSEMOVE, 200, 150);
    Draw();
    EXPECT_EQ(commands, (Cmds{{6, 0}}));
    commands.clear();
    Send(WM_MOUSEMOVE, 60, 70); // asked again after leaving
    EXPECT_EQ(commands, (Cmds{{7, kTipPos}, {4, 2}}));
}

TEST_F(Image, HoverTipKindsByPictureType) {
    struct Case {
        int type, tip;
    } cases[] = {{6, 16}, {7, 17}, {8, 18}, {12, 21}, {15, 27}, {19, 19}, {16, 2}, {14, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        img().InitPicture("0", c.type, 0, 5);
        Send(WM_MOUSEMOVE, 60, 70);
        EXPECT_EQ(commands, (Cmds{{7, kTipPos}, {4, c.tip}}));
        // Ends the hover before the next case; otherwise its first move would count as staying
        // inside and post nothing.
        Send(WM_MOUSEMOVE, 200, 150);
        Draw();
        commands.clear();
    }
    img().ClearPicture(); // without a picture nothing is asked
    Send(WM_MOUSEMOVE, 60, 70);
    EXPECT_TRUE(commands.empty());
}

TEST_F(Image, MagicPictureDragsAndTipsUnlessSwitchedOff) {
    GameDataSetQuery()->SetAni("ani/Magic.Ani", "3001", {{64, 64}});
    img().InitPicture(nullptr, 3, 0, -1);
    img().SetPicture("77", 3001, false);
    img().SetPicture(nullptr, 3001, false, 4); // type 4 needs its name: refused
    img().SetPicture("3001", 3001, false, 3);
    // Type 3 does not store the value: the magic id comes with type 4 or 24.
    img().SetPicture("3001", 3001, false, 24);
    // Going back to type 3 keeps the 3001 stored by the call before, and the press then sends it.
    img().SetPicture("3001", 3001, false, 3);
    ASSERT_EQ(img().GetData(), 3001);
    Send(WM_LBUTTONDOWN, 60, 70);
    // Only the start of the list is fixed: the magic id, the cursor as 70 * 65536 + 60, the start
    // of the drag and the hiding of the tip.
    ASSERT_GE(commands.size(), 4u);
    EXPECT_EQ(commands[0], (std::pair<int, int>{17, 3001}));
    EXPECT_EQ(commands[1], (std::pair<int, int>{18, 70 * 65536 + 60}));
    EXPECT_EQ(commands[2], (std::pair<int, int>{10, 14}));
    EXPECT_EQ(commands[3], (std::pair<int, int>{6, 0}));
    EXPECT_EQ(win->notes, std::vector<int>{0xF5});
    commands.clear();
    Send(WM_LBUTTONUP, 60, 70);
    // The release posts 11 with the same 14 that the press sent, and notifies with code 0, the one
    // that runs the click handler.
    EXPECT_EQ(commands, (Cmds{{11, 14}}));
    EXPECT_EQ(win->notes, (std::vector<int>{0xF5, 0}));
    EXPECT_EQ(win->clicks, 1); // the press alone is no click

    EXPECT_EQ(
        testsupport::DebugLogLinesWith("ASSERT(false) in 198 line of Orlent/MyYvImage").size(), 1u);

    // Extra 12: no tip and no drag.
    img().InitPicture("3001", 3, 0, 12);
    img().SetPicture("3001", 3001, false, 24);
    commands.clear();
    Send(WM_MOUSEMOVE, 61, 70);
    Send(WM_LBUTTONDOWN, 60, 70);
    Send(WM_LBUTTONUP, 60, 70);
    // Checks just for the commands that must be missing, since others may be posted: 8 asks for a
    // magic tip, 10 and 17 come with a drag.
    for (const auto& c : commands) {
        EXPECT_NE(c.first, 8);
        EXPECT_NE(c.first, 10);
        EXPECT_NE(c.first, 17);
    }
}

// Setting a quality drops the effect of the one before, so the list never holds two here, and 0
// leaves it empty. After SetBigEffect(1) the same quality 3 takes the _B form of its effect.
TEST_F(Image, QualityEffectsReplaceEachOther) {
    img().InitPicture("Item1", 1, 0, -1);
    img().SetItemQuality(1);
    img().SetItemQuality(3);
    EXPECT_EQ(img().GetBgEffects(), std::vector<std::string>{"itemeffect_extract"});
    img().SetItemQuality(0);
    EXPECT_TRUE(img().GetBgEffects().empty());
    img().SetBigEffect(1);
    img().SetItemQuality(3);
    EXPECT_EQ(img().GetBgEffects(), std::vector<std::string>{"itemeffect_extract_B"});
    img().SetBigEffect(2); // above 1: nothing changes
    img().SetItemQuality(4);
    EXPECT_EQ(img().GetBgEffects(), std::vector<std::string>{"itemeffect_extract_B"});
}

// The position in its record makes 410012 equipment, and it gets quality 2. The record of 2000013
// is never given a position, and its quality is 0. Id 999 has no record at all.
TEST_F(Image, ItemPictureTakesTheColourGradeOfEquipmentTypes) {
    CRoleRecord equip;
    equip.PutU8(ItemTypeLayout::POSITION, 4);
    RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, 410012, equip);
    RoleDataExQuery()->SetRecord(ROLETABLE_ITEM_TYPE_INFO, 2000013, CRoleRecord(80));
    GameDataSetQuery()->SetAni("ani/ItemMinIcon.Ani", "Item410012", {{64, 64}});
    GameDataSetQuery()->SetAni("ani/ItemMinIcon.Ani", "Item2000013", {{64, 64}});
    img().SetItemPicture(410012); // a type-0 control becomes an item icon
    EXPECT_EQ(img().GetType(), 21);
    EXPECT_EQ(img().GetQuality(), 2);
    EXPECT_TRUE(img().TestBgEffect("itemeffect_top_grade"));
    img().SetItemPicture(2000013); // not equipment
    EXPECT_EQ(img().GetQuality(), 0);
    // Puts the equipment back, so that the unknown id has a picture and an effect to clear.
    img().SetItemPicture(410012);
    img().SetItemPicture(999); // unknown: cleared
    EXPECT_FALSE(img().HasPicture());
    EXPECT_TRUE(img().GetBgEffects().empty());

    // An empty item slot shows its frame; a filled one its picture only.
    for (const std::uint32_t type : {999u, 410012u}) {
        SCOPED_TRACE(type);
        img().SetItemPicture(type);
        plat::gfx::Reset();
        Draw();
        const auto frames = plat::gfx::Calls(plat::gfx::DrawKind::Rect);
        const auto pics = plat::gfx::Calls(plat::gfx::DrawKind::Picture);
        if (type == 999u) {
            ASSERT_EQ(frames.size(), 1u);
            // Frame calls give the last pixel inside: 50 + 40 - 1 = 89 and 60 + 30 - 1 = 89.
            EXPECT_EQ(std::vector<int>({frames[0].x1, frames[0].y1, frames[0].x2, frames[0].y2}),
                      std::vector<int>({50, 60, 89, 89}));
            EXPECT_TRUE(pics.empty());
        } else {
            EXPECT_TRUE(frames.empty());
            EXPECT_EQ(pics.size(), 1u);
        }
    }
}

// The pass without art has to come first, because the picture registered in the second pass stays
// registered. Both passes draw one picture at the same left edge; the c field tells the tile from
// the real art.
TEST_F(Image, ASkillWithoutItsPictureShowsAsItsTile) {
    img().InitPicture(nullptr, 3, 0, -1);
    img().SetPicture("4001", 0, false, 3);
    for (const bool art : {false, true}) {
        SCOPED_TRACE(art);
        if (art)
            GameDataSetQuery()->SetAni(uibase::kMagicAni, "4001", {{40, 30}});
        plat::gfx::Reset();
        Draw();
        const auto pics = plat::gfx::Calls(plat::gfx::DrawKind::Picture);
        ASSERT_EQ(pics.size(), 1u);
        EXPECT_EQ(pics[0].x1, 50);
        EXPECT_EQ(pics[0].c == plat::backend::kPictureOwnLabel, !art) << "the tile of its name";
    }
}

// The ratio is held between 0 and 1 and scales the control's width of 40, not the picture's 100.
// So 1.5 gives 40, 0.5 gives 20, and -0.2 becomes 0 and draws nothing.
TEST_F(Image, BarsClampTheirRatio) {
    GameDataSetQuery()->SetAni(kControlAni, "Conjured_LifeLong", {{100, 10}});
    img().InitPicture(nullptr, 23, 0, -1);
    struct Case {
        float ratio;
        int width; // 0: nothing drawn
    } cases[] = {{1.5f, 40}, {-0.2f, 0}, {0.5f, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ratio);
        img().SetBar(true, c.ratio);
        plat::gfx::Reset();
        Draw();
        const auto pics = plat::gfx::Calls(plat::gfx::DrawKind::Picture);
        if (c.width == 0) {
            EXPECT_TRUE(pics.empty());
        } else {
            ASSERT_EQ(pics.size(), 1u);
            EXPECT_EQ(pics[0].x1, 50);
            EXPECT_EQ(pics[0].x2, c.width);
        }
    }
}

// A zoom of 5 moves the corner from (50, 60) to (45, 55) and grows the size from 40 by 30 to 50 by
// 40. The 0 follows the 5 to show that the growth does not stay, and -3 acts like 0.
TEST_F(Image, AZoomedPictureGrowsOnEverySideAndAStepBackRestoresIt) {
    GameDataSetQuery()->SetAni(kControlAni, "Head", {{40, 30}});
    img().InitPicture("Head", 10, 0, -1);
    img().SetShowMode(2);
    struct Case {
        int zoom;
        int grown; // pixels on every side
    } cases[] = {{5, 5}, {0, 0}, {-3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        img().SetZoom(c.zoom);
        plat::gfx::Reset();
        Draw();
        const auto pics = plat::gfx::Calls(plat::gfx::DrawKind::Picture);
        ASSERT_EQ(pics.size(), 1u);
        EXPECT_EQ(pics[0].x1, 50 - c.grown);
        EXPECT_EQ(pics[0].y1, 60 - c.grown);
        EXPECT_EQ(pics[0].x2, 40 + 2 * c.grown);
        EXPECT_EQ(pics[0].y2, 30 + 2 * c.grown);
    }
}

// Drawing runs leftwards from the right edge, 90: the 2 is 9 wide and starts at 81, the 1 is 8
// wide and starts at 73, and the sign is 7 wide and starts at 66. The different widths show that
// each picture's own width counts.
TEST_F(Image, PlusLevelStandsRightAlignedWithItsSign) {
    GameDataSetQuery()->SetAni(kControlAni, "Conjured_LevNumBig1", {{8, 10}});
    GameDataSetQuery()->SetAni(kControlAni, "Conjured_LevNumBig2", {{9, 10}});
    GameDataSetQuery()->SetAni(kControlAni, "Equip_PlusPic", {{7, 10}});
    img().InitPicture(nullptr, 1, 0, -1);
    img().SetPlusLevel(12);
    plat::gfx::Reset();
    Draw();
    std::vector<std::pair<std::string, int>> drawn;
    for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
        drawn.emplace_back(c.text, c.x1);
    EXPECT_EQ(drawn, (std::vector<std::pair<std::string, int>>{
                         {"ani/Control.Ani:Conjured_LevNumBig2:0", 90 - 9},
                         {"ani/Control.Ani:Conjured_LevNumBig1:0", 90 - 17},
                         {"ani/Control.Ani:Equip_PlusPic:0", 90 - 24}}));
}

TEST_F(Image, DoubleAndRightClicksReachTheOwner) {
    img().InitPicture("x", 9, 0, -1);
    Send(WM_LBUTTONDBLCLK, 60, 70);
    EXPECT_EQ(win->notes, std::vector<int>{5});
    EXPECT_EQ(win->clicks, 0);
    Send(WM_RBUTTONDOWN, 60, 70); // the window stays (IgnoreRClose)
    EXPECT_TRUE(win->IsWindowVisible());
}

} // namespace

namespace {

// Has no fixture, so it resets the drawing record and clears the data set itself. The control is
// 100 wide and the picture 20; with layout mode 0 it starts at the left edge, 30, where centring
// would give 70.
TEST(PicTextCtrl, ThePictureTextFollowsTheControlsSizeAndPlace) {
    testsupport::TempCwd cwd;
    plat::gfx::Reset();
    GameDataSetQuery()->SetAni(kControlAni, "Digit1", {{20, 24}});
    CMyYvPicTextCtrl ctrl;
    ctrl.MoveWindow(30, 40, 100, 24);
    ctrl.SetLayoutMode(0);
    ctrl.AddPicture(kControlAni, "Digit1", true);
    ctrl.ShowWindow(1);
    ctrl.Show();
    const auto pics = plat::gfx::Calls(plat::gfx::DrawKind::Picture);
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_EQ(pics[0].x1, 30);
    EXPECT_EQ(pics[0].y1, 40);
    GameDataSetQuery()->Clear();
}

} // namespace

namespace {

// Kept apart from Image, whose SetUp already opens window 410 with a layout that has no TextId.
class ImageOwner : public UiTest {};

TEST_F(ImageOwner, ControlPicturesTellTheirOwnerAndTakeTheirTipFromTheLayout) {
    testsupport::TempCwd cwd;
    GameDataSetQuery()->SetStr(5001, "Opens the bag");
    SetLayout(0, 411, {{"Rect", "0,0,300,200"}});
    SetLayout(411, 2, {{"Rect", "50,60,40,30"}, {"TextId", "5001"}});
    // A window that records the window commands its image sends it.
    class Owner : public ImageWindow {
    public:
        Owner() : ImageWindow(411) {}
        LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override {
            if (msg == WM_MAINCMD && wp != UICMD_WINDOW_CLOSE)
                got.emplace_back(static_cast<int>(wp), static_cast<int>(lp));
            return ImageWindow::WindowProc(msg, wp, lp);
        }
        std::vector<std::pair<int, int>> got;
    } owner;
    owner.Create();
    // With type 0, the third argument comes back to the owner as a window command on hovering,
    // once for the two moves below.
    owner.image.InitPicture(nullptr, 0, 77, -1);
    owner.ShowDialog(5);
    Pump();
    // The layout's TextId leads to string 5001 in the data set; the test never sets the tip
    // directly.
    EXPECT_EQ(owner.image.GetTip(), "Opens the bag");
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, At(60, 70));
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, At(62, 70));
    Pump();
    EXPECT_EQ(owner.got, (std::vector<std::pair<int, int>>{{77, 0}}));
    GameDataSetQuery()->Clear();
}

} // namespace
