// The shared window utilities: layouts from the role data, the cursor tests,
// thousands separators and window regions from a picture's pixels.
#include "ui/base/WindowUtils.h"

#include "UiFixture.h"
#include "ui/base/MyYvDialog.h"
#include "window/Clipboard.h"
#include "window/WinMsg.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using WindowUtils = uitest::UiTest;

TEST(ThousandsSeparators, CommasCountFromTheEnd) {
    const std::pair<const char*, const char*> cases[] = {
        {"1234567", "1,234,567"}, {"123", "123"}, {"1234", "1,234"},
        {"123456", "123,456"},    {"", ""},       {"12345678", "12,345,678"},
        {"-123456", "-,123,456"}};
    for (auto [in, out] : cases) {
        std::string text = in;
        FormatThousands(text);
        EXPECT_EQ(text, out) << in;
    }
}

TEST_F(WindowUtils, LayoutMovesTheKnownWindowsAndCountsAllEntries) {
    CMyYvDialog known(602);
    known.Create();
    YvGuiMgrQuery()->AddDialog(&known);
    known.MoveWindow(1, 2, 30, 40);
    IRoleData* data = RoleDataExQuery();
    data->SetRecord(ROLETABLE_WINDOW_LAYOUT_COUNT, 8, CRoleRecord().PutU32(0, 3));
    data->SetRecord(ROLETABLE_WINDOW_LAYOUT, RoleKey(8, 0),
                    CRoleRecord().PutU32(0, 602).PutU32(4, 100).PutU32(8, 200));
    data->SetRecord(ROLETABLE_WINDOW_LAYOUT, RoleKey(8, 1),
                    CRoleRecord().PutU32(0, 9999).PutU32(4, 5).PutU32(8, 5));
    // Entry 2 is missing: skipped.
    EXPECT_EQ(ApplyWindowLayout(8), 3);
    RECT rc{};
    known.GetWindowRect(rc);
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.top, 200);
    EXPECT_EQ(rc.right - rc.left, 30);
    EXPECT_EQ(rc.bottom - rc.top, 40);
    EXPECT_EQ(ApplyWindowLayout(9), 0);
    // The cursor tests, with the cursor just inside the bottom-right edge.
    YvGuiMgrQuery()->SetCursorPos(POINT{129, 239});
    EXPECT_TRUE(IsCursorInWindow(&known));
    YvGuiMgrQuery()->SetCursorPos(POINT{130, 239});
    EXPECT_FALSE(IsCursorInWindow(&known));
    EXPECT_FALSE(IsCursorInWindow(nullptr));
    EXPECT_TRUE(IsCursorInRect(RECT{100, 200, 131, 240}));
    YvGuiMgrQuery()->RemoveDialog(&known);
}

// The hover and press state of a window from the cursor and the left button
// the last mouse messages left; no window leaves both outputs as they were.
// A battle puts the world's windows away: one still shown in its own
// state covers nothing then, so a click there reaches the battle field;
// where windows overlap, the top one is the one there.
TEST_F(WindowUtils, OnlyAWindowOnTheScreenCoversAPoint) {
    CMyYvDialog world(603);
    world.Create();
    YvGuiMgrQuery()->AddDialog(&world);
    world.MoveWindow(100, 100, 50, 50);
    world.ShowWindow(1);
    world.SetWorldWindow(true);
    const POINT inside{120, 120};
    EXPECT_TRUE(IsPointUnderShownDialog(inside));
    EXPECT_FALSE(IsPointUnderShownDialog(inside, 603));
    EXPECT_FALSE(IsPointUnderShownDialog(POINT{150, 120}));
    // The top window there is the one a press reaches.
    EXPECT_EQ(TopDialogAt(inside), &world);
    EXPECT_EQ(TopDialogAt(POINT{150, 120}), nullptr);
    CMyYvDialog upper(604);
    upper.Create();
    YvGuiMgrQuery()->AddDialog(&upper);
    upper.MoveWindow(110, 110, 50, 50);
    upper.ShowWindow(1);
    EXPECT_EQ(TopDialogAt(inside), &upper);
    EXPECT_EQ(TopDialogAt(POINT{105, 105}), &world);
    upper.ShowWindow(0);
    EXPECT_EQ(TopDialogAt(inside), &world);
    YvGuiMgrQuery()->RemoveDialog(&upper);
    YvGuiMgrQuery()->SetWorldShown(false);
    EXPECT_TRUE(world.IsWindowVisible());
    EXPECT_FALSE(IsPointUnderShownDialog(inside));
    EXPECT_EQ(TopDialogAt(inside), nullptr);
    YvGuiMgrQuery()->SetWorldShown(true);
    EXPECT_TRUE(IsPointUnderShownDialog(inside));
    world.ShowWindow(0);
    EXPECT_FALSE(IsPointUnderShownDialog(inside));
    YvGuiMgrQuery()->RemoveDialog(&world);
}

TEST_F(WindowUtils, CursorStateFollowsTheMouseMessages) {
    CMyYvDialog shown(603);
    shown.Create();
    shown.MoveWindow(10, 10, 50, 50);
    auto at = [](int x, int y) { return static_cast<LPARAM>((y << 16) | x); };
    const struct {
        UINT msg;
        int x, y;
        bool down, inside;
    } cases[] = {
        {WM_MOUSEMOVE, 20, 20, false, true},   {WM_LBUTTONDOWN, 20, 20, true, true},
        {WM_MOUSEMOVE, 100, 20, false, false}, {WM_LBUTTONUP, 30, 30, false, true},
        {WM_LBUTTONDOWN, 59, 59, true, true},  {WM_MOUSEMOVE, 60, 59, false, false},
    };
    for (const auto& c : cases) {
        YvGuiMgrQuery()->DispatchMessage(c.msg, 0, at(c.x, c.y));
        bool down = !c.down, inside = !c.inside;
        GetCursorWindowState(&shown, &down, &inside);
        EXPECT_EQ(down, c.down) << c.msg << " at " << c.x << "," << c.y;
        EXPECT_EQ(inside, c.inside) << c.msg << " at " << c.x << "," << c.y;
        bool keptDown = true, keptInside = true;
        GetCursorWindowState(nullptr, &keptDown, &keptInside);
        EXPECT_TRUE(keptDown && keptInside);
    }
}

TEST(Clipboard, OnlyATextWithSomethingInItReplacesTheClipboard) {
    plat::window::SetClipboardText("before");
    CopyToClipboard(nullptr);
    CopyToClipboard("");
    EXPECT_EQ(plat::window::GetClipboardText(), "before");
    CopyToClipboard("x 12 y 34");
    EXPECT_EQ(plat::window::GetClipboardText(), "x 12 y 34");
}

// A picture of w x h pixels, bottom-up rows of B, G, R, unused.
struct Picture {
    Picture(int w, int h) : w(w), h(h), bytes(static_cast<std::size_t>(w * h * 4), 0) {}
    // (x, y) with y counted from the top, the colour as 0x00BBGGRR.
    void Set(int x, int y, std::uint32_t colour) {
        std::uint8_t* px = &bytes[static_cast<std::size_t>(((h - 1 - y) * w + x) * 4)];
        px[0] = (colour >> 16) & 0xFF;
        px[1] = (colour >> 8) & 0xFF;
        px[2] = colour & 0xFF;
    }
    int w, h;
    std::vector<std::uint8_t> bytes;
};

TEST(WindowRegion, KeyPixelsAreLeftOutChannelByChannel) {
    constexpr std::uint32_t kRed = 0x0000FF;
    constexpr std::uint32_t kBlue = 0xFF0000;
    Picture all(4, 3);
    EXPECT_TRUE(CreateRegionFromBitmap(all.bytes.data(), 4, 3, 0).IsEmpty());
    // A red key keys the red pixels only, not the blue ones whose bytes
    // would match it read the other way round.
    Picture pic(4, 2);
    for (int x = 0; x < 4; ++x) {
        pic.Set(x, 0, kRed);
        pic.Set(x, 1, kBlue);
    }
    pic.Set(2, 0, 0x00FF00);
    const SWindowRegion region = CreateRegionFromBitmap(pic.bytes.data(), 4, 2, kRed);
    ASSERT_EQ(region.rects.size(), 2u);
    EXPECT_EQ(region.rects[0].left, 2);
    EXPECT_EQ(region.rects[0].right, 3);
    EXPECT_EQ(region.rects[0].top, 0);
    EXPECT_EQ(region.rects[1].left, 0);
    EXPECT_EQ(region.rects[1].right, 4);
    EXPECT_EQ(region.rects[1].top, 1);
    EXPECT_EQ(region.rects[1].bottom, 2);
    // Without a key pixel: one rectangle per row.
    EXPECT_EQ(CreateRegionFromBitmap(all.bytes.data(), 4, 3, kRed).rects.size(), 3u);
    EXPECT_TRUE(CreateRegionFromBitmap(nullptr, 4, 3, kRed).IsEmpty());
}

} // namespace
