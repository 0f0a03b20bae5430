// The key filter of the window stand-in: the pump asks it before a key
// message reaches its window, keeps the held state of the keys, and a
// filter belongs to the thread that set it.
#include "window/KeyFilter.h"
#include "window/Cursor.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

class KeyFilter : public ::testing::Test {
protected:
    KeyFilter() {
        plat::window::ResetVirtualKeys();
        m_hWnd = plat::window::CreateWnd([this](HWND, UINT msg, WPARAM wParam, LPARAM) {
            m_seen.push_back({msg, static_cast<int>(wParam)});
            return 0;
        });
    }
    ~KeyFilter() override {
        plat::window::SetKeyFilter(nullptr);
        plat::window::ResetVirtualKeys();
        DestroyWindow(m_hWnd);
    }
    struct Seen {
        UINT msg;
        int vk;
        bool operator==(const Seen& o) const { return msg == o.msg && vk == o.vk; }
    };
    HWND m_hWnd = nullptr;
    std::vector<Seen> m_seen;
};

TEST_F(KeyFilter, TakesKeysBeforeTheirWindowAndKeepsTheHeldState) {
    std::vector<int> filtered;
    plat::window::SetKeyFilter([&](UINT, WPARAM vk, LPARAM) {
        filtered.push_back(static_cast<int>(vk));
        // Takes F10 only, and sees Alt held while it is.
        return vk == 0x79 && plat::window::IsVirtualKeyDown(VK_MENU);
    });
    PostMessageA(m_hWnd, WM_SYSKEYDOWN, VK_MENU, 0);
    PostMessageA(m_hWnd, WM_SYSKEYDOWN, 0x79, 0);
    PostMessageA(m_hWnd, WM_KEYUP, VK_MENU, 0);
    PostMessageA(m_hWnd, WM_KEYDOWN, 0x79, 0);
    PostMessageA(m_hWnd, WM_MOUSEMOVE, 0, 0); // not a key: never filtered
    plat::window::PumpMessages();
    EXPECT_EQ(filtered, (std::vector<int>{VK_MENU, 0x79, VK_MENU, 0x79}));
    EXPECT_EQ(
        m_seen,
        (std::vector<Seen>{
            {WM_SYSKEYDOWN, VK_MENU}, {WM_KEYUP, VK_MENU}, {WM_KEYDOWN, 0x79}, {WM_MOUSEMOVE, 0}}));
    unsigned char keys[256];
    ASSERT_EQ(GetKeyboardState(keys), 1);
    EXPECT_EQ(keys[0x79], VK_HELD);
    EXPECT_EQ(keys[VK_MENU], 0);
}

TEST_F(KeyFilter, AFilterActsOnlyOnItsOwnThread) {
    int calls = 0;
    std::thread other([&] {
        plat::window::SetKeyFilter([&](UINT, WPARAM, LPARAM) {
            ++calls;
            return true;
        });
    });
    other.join();
    EXPECT_FALSE(plat::window::HasKeyFilter());
    PostMessageA(m_hWnd, WM_KEYDOWN, 'A', 0);
    plat::window::PumpMessages();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(m_seen.size(), 1u);
}

TEST(CursorFiles, ALoadNamesItsFileAMissingOneAsAPlaceholderAndNoNameGivesNone) {
    // No cursor files ship: a missing one still gives a cursor of its name,
    // which the screen draws as a placeholder.
    HCURSOR hMissing = LoadCursorFromFileA("no/such/cursor.ani");
    ASSERT_NE(hMissing, nullptr);
    EXPECT_EQ(plat::window::CursorFile(hMissing), "no/such/cursor.ani");
    EXPECT_EQ(LoadCursorFromFileA(nullptr), nullptr);
    EXPECT_EQ(LoadCursorFromFileA(""), nullptr);
    HCURSOR hOld = SetCursor(nullptr);
    EXPECT_EQ(GetCursor(), nullptr);
    SetCursor(hOld);
    EXPECT_EQ(plat::window::CursorFile(reinterpret_cast<HCURSOR>(~std::uintptr_t{0})), "");
}

} // namespace
