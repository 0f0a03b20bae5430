/*
 * Checks that drawing, window traffic and input go through whichever backend is installed. A
 * ScopedBackend makes TestScreen the current one for a block; the test then draws, posts or pumps,
 * and compares TestScreen's lists with what it expects while the recording backend's journals stay
 * empty. When the block ends, the recording backend is current again. Its journals are shared by
 * the whole program, so the BackendSeam fixture resets them before and after each test.
 */
#include "backend/Backend.h"
#include "backend/RecordingBackend.h"
#include "gfx/CMyBitmap.h"
#include "gfx/GfxRecorder.h"
#include "gfx/MyPicture.h"
#include "support/TestSupport.h"
#include "window/Window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using plat::backend::DrawKind;
using plat::backend::DrawOp;
using plat::backend::WindowEvent;
using plat::backend::WindowMessage;

// The parts of a DrawOp that the tests look at. The text is copied into a string of its own, so it
// can be read after the Draw call has returned; of the op's numbers only the first is kept.
struct SeenDraw {
    DrawKind kind;
    int x1, y1, x2, y2;
    DWORD colour;
    int a;
    std::string text;
    float value0;
};

// Created and Destroyed leave the message and both parameters at zero. The defaulted comparison
// lets a test check a whole list at once, order included.
struct SeenWindow {
    WindowEvent event;
    HWND hWnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const SeenWindow&) const = default;
};

// A second backend, as a real screen would be: it keeps what reaches it in its
// own lists and hands out input that a test queues.
class TestScreen final : public plat::backend::NullBackend {
public:
    // Logs the attempt before answering, so a refused open leaves a line too; the first drawing
    // test therefore expects "open 1024x738" twice.
    bool OpenDevice(void*, int width, int height) override {
        device.push_back("open " + std::to_string(width) + "x" + std::to_string(height));
        return deviceWorks;
    }
    bool CreateGameFont() override {
        device.push_back("font");
        return true;
    }
    void BeginFrame() override { device.push_back("begin"); }
    void EndFrame() override { device.push_back("end"); }
    void Present() override { device.push_back("present"); }
    void Draw(const DrawOp& op) override {
        draws.push_back(SeenDraw{op.kind, op.x1, op.y1, op.x2, op.y2, op.colour, op.a,
                                 std::string(op.text), op.values[0]});
    }
    // Claims success without writing a file, so a shot.txt on disk could only have come from
    // another backend.
    bool ScreenShot(const char* name, const char*, int width, int height) override {
        device.push_back(std::string("shot ") + name + " " + std::to_string(width));
        return true;
    }

    void WindowCreated(HWND h) override { window.push_back({WindowEvent::Created, h, 0, 0, 0}); }
    void WindowDestroyed(HWND h) override {
        window.push_back({WindowEvent::Destroyed, h, 0, 0, 0});
    }
    void MessagePosted(const WindowMessage& m) override {
        window.push_back({WindowEvent::Posted, m.hWnd, m.msg, m.wParam, m.lParam});
    }
    void MessageSent(const WindowMessage& m) override {
        window.push_back({WindowEvent::Sent, m.hWnd, m.msg, m.wParam, m.lParam});
    }
    // Posts the queued input in order and keeps each answer of the sink. Without the clear, the
    // next pump would deliver the same messages again.
    void PollInput(plat::backend::IMessageSink& sink) override {
        for (const auto& m : input)
            accepted.push_back(sink.Post(m));
        input.clear();
    }

    // The answer OpenDevice gives; false plays a screen that cannot start.
    bool deviceWorks = true;
    std::vector<std::string> device;
    std::vector<SeenDraw> draws;
    std::vector<SeenWindow> window;
    std::vector<WindowMessage> input;
    std::vector<int> accepted;
};

class BackendSeam : public ::testing::Test {
protected:
    void SetUp() override { ResetAll(); }
    // The handlers made in Create hold a pointer to this fixture, so their windows are destroyed
    // before it goes away. The reset comes last, so that it also covers what destroying them may
    // have recorded.
    void TearDown() override {
        for (HWND h : windows)
            DestroyWindow(h);
        ResetAll();
    }
    static void ResetAll() {
        plat::gfx::Reset();
        plat::backend::Recorder().ResetWindowTraffic();
    }
    HWND Create() {
        // Notes every message and answers 7, a value a test can recognise as the result of
        // SendMessageA.
        HWND h = plat::window::CreateWnd([this](HWND, UINT msg, WPARAM w, LPARAM l) {
            handled.push_back({msg, w, l});
            return LRESULT{7};
        });
        windows.push_back(h);
        return h;
    }
    struct Handled {
        UINT msg;
        WPARAM w;
        LPARAM l;
    };
    std::vector<HWND> windows;
    std::vector<Handled> handled;
    // Belongs to the fixture, so it outlives each ScopedBackend, which is a local of the test
    // body.
    TestScreen screen;
};

TEST_F(BackendSeam, DrawingReachesTheInstalledBackendInsteadOfTheJournal) {
    // The screenshot name is relative, so a file written by mistake would land in this temporary
    // directory, where the test looks for it.
    testsupport::TempCwd cwd;
    {
        plat::backend::ScopedBackend use(screen);
        EXPECT_EQ(&plat::backend::Current(), &screen);
        // With the device refused, GameFontCreate fails without asking the backend, which is why
        // "font" appears only once in the list below.
        screen.deviceWorks = false;
        EXPECT_EQ(CMyBitmap::Init3DEx(nullptr, 1024, 738, 1, 1), 0) << "the backend has no device";
        EXPECT_EQ(CMyBitmap::GameFontCreate(), 0) << "no font without a device";
        screen.deviceWorks = true;
        ASSERT_EQ(CMyBitmap::Init3DEx(nullptr, 1024, 738, 1, 1), 1);
        EXPECT_EQ(CMyBitmap::GameFontCreate(), 1);

        CMyBitmap::Begin3D();
        CMyBitmap::ClearBuffer(1, 1, 0xff000000);
        CMyBitmap::ShowString(10, 20, 0xffffffff, "hello");
        CMyBitmap::ShowBlock(1, 2, 3, 4, 0x80102030);
        CMyBitmap::ShowRect(5, 6, 7, 8, 0xff00ff00);
        CMyBitmap::ShowLine(9, 10, 11, 12, 0xffff0000);
        CMyBitmap::SetLight(2, 1.5f, 0.0f, 0.0f, 0x101010, 0x202020, 9.0f);
        CMyPicture("ani/Control.Ani:Ko:0", 40, 20).Show(30, 40, 128);
        plat::gfx::DrawCall effect;
        effect.kind = DrawKind::Effect;
        effect.x1 = 50;
        effect.text = "weather_rain";
        plat::gfx::Record(effect); // how the map and effect stand-ins draw
        CMyBitmap::End3D();
        CMyBitmap::Flip(nullptr, nullptr, nullptr);
        EXPECT_EQ(CMyBitmap::ScreenShot("shot.txt"), 1);
        EXPECT_EQ(CMyBitmap::ScreenShot("../shot.txt"), 0) << "refused before any backend";

        // Draw calls are kept in draws and so are absent here, and the refused "../shot.txt"
        // leaves no line. The 1024 after the shot is the width given to Init3DEx.
        EXPECT_EQ(screen.device,
                  (std::vector<std::string>{"open 1024x738", "open 1024x738", "font", "begin",
                                            "end", "present", "shot shot.txt 1024"}));
        // An ASSERT, because the checks below index up to draws[7] and kinds has eight entries.
        ASSERT_EQ(screen.draws.size(), 8u);
        const DrawKind kinds[] = {DrawKind::Clear,   DrawKind::String, DrawKind::Block,
                                  DrawKind::Rect,    DrawKind::Line,   DrawKind::Light,
                                  DrawKind::Picture, DrawKind::Effect};
        for (std::size_t i = 0; i < screen.draws.size(); ++i)
            EXPECT_EQ(screen.draws[i].kind, kinds[i]) << i;
        EXPECT_EQ(screen.draws[0].x2, 1024) << "the clear covers the device's screen";
        EXPECT_EQ(screen.draws[1].text, "hello");
        // The right edge of the text: start 10 plus five letters of 6 each gives 40.
        EXPECT_EQ(screen.draws[1].x2, 10 + 5 * 6);
        EXPECT_EQ(screen.draws[2].colour, 0x80102030u);
        EXPECT_EQ(screen.draws[4].y2, 12);
        EXPECT_EQ(screen.draws[5].value0, 1.5f) << "a light arrives as numbers";
        EXPECT_EQ(screen.draws[6].text, "ani/Control.Ani:Ko:0");
        EXPECT_EQ(screen.draws[6].a, 128);
        EXPECT_EQ(screen.draws[7].text, "weather_rain");

        EXPECT_TRUE(plat::gfx::Journal().empty());
        EXPECT_TRUE(plat::gfx::LastFrame().empty());
        EXPECT_EQ(plat::gfx::PresentCount(), 0);
        EXPECT_FALSE(std::filesystem::exists(cwd.Path() / "shot.txt"))
            << "the recording backend wrote no listing";
    }

    // The block has ended and its ScopedBackend with it. The string drawn next is the only one in
    // the journal, since "hello" never got there.
    EXPECT_EQ(&plat::backend::Current(), &plat::backend::Recorder());
    CMyBitmap::ShowString(0, 0, 0xffffffff, "back");
    EXPECT_EQ(plat::gfx::Strings(), std::vector<std::string>{"back"});
    EXPECT_EQ(screen.draws.size(), 8u) << "nothing more reaches the removed backend";
}

TEST_F(BackendSeam, WindowTrafficReachesTheInstalledBackendInsteadOfTheJournal) {
    auto& recorder = plat::backend::Recorder();
    // Switched on before TestScreen is installed, so the empty journal checked later shows that
    // the traffic went elsewhere, not that recording was off.
    recorder.RecordWindowTraffic(true);
    // Lives outside the block because the expected list needs the handle after the window is gone.
    HWND h = nullptr;
    {
        plat::backend::ScopedBackend use(screen);
        h = Create();
        PostMessageA(h, WM_COMMAND, MAKEWPARAM(1959, 0), 0);
        EXPECT_EQ(SendMessageA(h, WM_USER + 1, 2, 3), 7);
        EXPECT_EQ(PostMessageA(reinterpret_cast<HWND>(0x1), WM_CLOSE, 0, 0), 0);
        // SendMessageA ran the handler at once and the post to the unknown window failed, so only
        // the WM_COMMAND is left to deliver.
        EXPECT_EQ(plat::window::PumpMessages(), 1);
        DestroyWindow(h);
    }
    const std::vector<SeenWindow> expected{
        {WindowEvent::Created, h, 0, 0, 0},
        {WindowEvent::Posted, h, WM_COMMAND, MAKEWPARAM(1959, 0), 0},
        {WindowEvent::Sent, h, WM_USER + 1, 2, 3},
        {WindowEvent::Destroyed, h, 0, 0, 0},
    };
    EXPECT_EQ(screen.window, expected) << "a post to an unknown window is no traffic";
    EXPECT_TRUE(recorder.WindowTraffic().empty());

    // Back on the recording backend, the same traffic lands in its journal
    // while the test has it switched on, and nowhere once it is off.
    HWND g = Create();
    PostMessageA(g, WM_SHOWWINDOW, 1, 0);
    recorder.RecordWindowTraffic(false);
    PostMessageA(g, WM_SHOWWINDOW, 0, 0);
    // Switching the recording off keeps what was already noted, so the window's creation and the
    // first post are still there.
    auto traffic = recorder.WindowTraffic();
    ASSERT_EQ(traffic.size(), 2u);
    EXPECT_EQ(traffic[0].event, WindowEvent::Created);
    EXPECT_EQ(traffic[1].event, WindowEvent::Posted);
    EXPECT_EQ(traffic[1].m.msg, WM_SHOWWINDOW);
    EXPECT_EQ(traffic[1].m.wParam, 1u);
    EXPECT_EQ(screen.window.size(), expected.size());
}

TEST_F(BackendSeam, InputFromTheBackendReachesItsWindowInTheSamePump) {
    plat::backend::ScopedBackend use(screen);
    HWND h = Create();
    HWND gone = Create();
    DestroyWindow(gone);
    PostMessageA(h, WM_USER, 0, 0);
    // The second message is for a window already destroyed, so Post answers 0 for it and 1 for its
    // neighbours.
    screen.input = {{h, WM_LBUTTONDOWN, 1, MAKELPARAM(100, 200)},
                    {gone, WM_KEYDOWN, 0x41, 0},
                    {h, WM_KEYDOWN, 0x41, 0}};

    // One message posted beforehand and two accepted inputs make 3: the input is polled within
    // this call and does not wait for the next one.
    EXPECT_EQ(plat::window::PumpMessages(), 3);
    EXPECT_EQ(screen.accepted, (std::vector<int>{1, 0, 1})) << "input for a lost window is dropped";
    ASSERT_EQ(handled.size(), 3u);
    EXPECT_EQ(handled[0].msg, WM_USER) << "input queues behind what was posted before";
    EXPECT_EQ(handled[1].msg, WM_LBUTTONDOWN);
    EXPECT_EQ(handled[1].l, MAKELPARAM(100, 200));
    EXPECT_EQ(handled[2].msg, WM_KEYDOWN);
    // PollInput emptied its queue, so nothing is delivered twice.
    EXPECT_EQ(plat::window::PumpMessages(), 0);
}

} // namespace
