// One frame of a small map scene drawn in a window by the screen backend and
// presented: ground tiles, roles with their names and head texts, a few 3D
// effects, the chat lines and a window's frame - the kinds of calls a world
// frame makes - at the default screen mode (1024 x 738). It needs a display:
// run it under a virtual one with the software renderer, e.g.
//
//   xvfb-run -a -s "-screen 0 1280x800x24" build/release/bench/bench_screen_frame
//
// The frame's budget is the program's frame interval, 20 ms. Frame/0 draws
// the same texts every frame (the usual case: names and windows stand
// still); Frame/1 gives each role a head text that counts with the frame,
// so lines new to the cache go through the font as they appear.
#include "backend/sdl/LeakCheckNotes.h"
#include "backend/sdl/SdlBackend.h"
#include "gfx/CMyBitmap.h"
#include "gfx/MyPicture.h"
#include "trace/Journal.h"
#include "window/Window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 738;
constexpr int kTile = 64;
constexpr int kRoles = 60;

struct Scene {
    std::vector<CMyPicture> ground;
    std::vector<CMyPicture> bodies;
    CMyPicture window{"ani/Control.Ani:MainBar:0", kWidth, 120};
    std::vector<std::string> names;
    Scene() {
        for (const char* s : {"Sand", "Grass", "Stone", "Road"})
            ground.emplace_back(std::string("ani/map.Ani:") + s + ":0", kTile, kTile);
        for (int i = 0; i < 6; ++i)
            bodies.emplace_back("ani/role.Ani:Body" + std::to_string(i) + ":0", 48, 80);
        for (int i = 0; i < kRoles; ++i)
            names.push_back("Role\xD6\xD0" + std::to_string(i)); // GBK text, as the game has
    }
};

void DrawFrame(const Scene& s, long frame, bool changingTexts) {
    CMyBitmap::Begin3D();
    CMyBitmap::ClearBuffer(1, 1, 0xFF000000);
    for (int y = 0; y < kHeight; y += kTile)
        for (int x = 0; x < kWidth; x += kTile)
            s.ground[static_cast<std::size_t>((x / kTile + y / kTile) % 4)].Show(x, y);
    for (int i = 0; i < kRoles; ++i) {
        const int x = 40 + (i * 97) % (kWidth - 100);
        const int y = 60 + (i * 53) % (kHeight - 260);
        s.bodies[static_cast<std::size_t>(i % 6)].Show(x, y);
        CMyBitmap::ShowString(x, y - 14, 0xFFFFFF00, s.names[static_cast<std::size_t>(i)].c_str());
        const std::string head =
            changingTexts ? "HP " + std::to_string(frame % 1000 + i) : std::string("HP 100");
        CMyBitmap::ShowString(x, y - 28, 0xFF00FF00, head.c_str());
    }
    for (int i = 0; i < 8; ++i) {
        plat::backend::DrawOp op;
        op.kind = plat::backend::DrawKind::Effect;
        op.x1 = 100 + i * 110;
        op.y1 = 300;
        op.text = "Hit";
        plat::backend::Current().Draw(op);
    }
    s.window.Show(0, kHeight - 120);
    for (int i = 0; i < 8; ++i)
        CMyBitmap::ShowString(8, kHeight - 116 + i * 14, 0xFFFFFFFF,
                              "[World] a chat line of the world channel");
    CMyBitmap::ShowBlock(700, 10, 1010, 160, 0x80000000);
    CMyBitmap::ShowRect(700, 10, 1010, 160, 0xFFFFFFFF);
    CMyBitmap::End3D();
    CMyBitmap::Flip(nullptr, nullptr, nullptr);
}

void Frame(benchmark::State& state) {
    plat::ScopedRecording off(false); // as the program runs: no journals
    plat::backend::SdlBackend screen;
    std::string why;
    if (!screen.Start(why)) {
        state.SkipWithError(("no display (" + why + "): run under xvfb-run").c_str());
        return;
    }
    plat::backend::ScopedBackend installed(screen);
    HWND wnd = plat::window::CreateWnd([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
    if (!CMyBitmap::Init3DEx(wnd, kWidth, kHeight, 1, 1) || !CMyBitmap::GameFontCreate()) {
        state.SkipWithError("the device or the font did not start");
        DestroyWindow(wnd);
        return;
    }
    const bool changing = state.range(0) != 0;
    Scene scene;
    long frame = 0;
    DrawFrame(scene, frame++, changing); // fills the text cache
    const auto before = screen.GetCounters();
    for (auto _ : state)
        DrawFrame(scene, frame++, changing);
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    const auto counters = screen.GetCounters();
    state.counters["fonts_per_frame"] =
        static_cast<double>(counters.textsRendered - before.textsRendered) /
        static_cast<double>(std::max(1L, counters.frames - before.frames));
    DestroyWindow(wnd);
}
BENCHMARK(Frame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
