// The screen backend's frame at the default screen mode (1024 x 738), in a
// window on a display, through the stand-ins that draw a world frame: the
// map's ground, 60 role bodies with their names, a few effects and the main
// interface's windows (a toolbar of buttons, the chat list, a head panel
// with its bars, the mini-map panel). EmptyFrame is the floor any frame
// pays (clear and present only); FullFrame is expected within twice that
// while the view stands, and reports its ratio to empty frames drawn in
// the same run (vs_empty), with the median and the worst frame of each.
// It needs a display: run it under a virtual one, e.g.
//
//   xvfb-run -a -s "-screen 0 1280x800x24" build/rel/bench/bench_screen_frame
//
// The frame's budget is the program's frame interval, 20 ms. FullFrame/0
// draws the same texts every frame (names and windows stand still);
// FullFrame/1 gives each role a head text that counts with the frame, so
// lines new to the cache go through the font as they appear; FullFrame/2
// moves the view every frame, as it follows a walking hero, so the ground
// moves each time (what stays in view is kept, the strips coming into view
// are drawn).
#include "backend/sdl/LeakCheckNotes.h"
#include "backend/sdl/SdlBackend.h"
#include "effect3d/IMy3DEffect.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "gui/YvGui.h"
#include "roleview/IRoleView.h"
#include "trace/Journal.h"
#include "window/Window.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 738;
constexpr int kRoles = 60;
constexpr int kMapSide = 64;

// A map of ours: grass, a few terrains, walls here and there.
std::string WriteMap(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / "bench.DMap";
    std::ofstream out(file);
    out << "BRISEL-MAP 1\nsize " << kMapSide << ' ' << kMapSide << "\nrows\n";
    for (int y = 0; y < kMapSide; ++y) {
        for (int x = 0; x < kMapSide; ++x)
            out << ((x * 7 + y * 13) % 23 == 0 ? '#' : '.');
        out << '\n';
    }
    out << "terrain 10 10 20 20 3\nterrain 30 5 40 25 7\nterrain 5 30 25 40 4096\n";
    return file.string();
}

class Interface {
public:
    Interface() {
        IYvGuiMgr* gui = YvGuiMgrQuery();
        Place(0, 130, 312, 711, 399, 27);
        for (int i = 0; i < 15; ++i)
            Place(130, 1000 + i, 2 + 26 * i, 2, 24, 24, std::string(1, 'B') += std::to_string(i));
        Place(0, 312, 0, 531, 312, 180);
        Place(312, 1, 4, 4, 304, 172);
        Place(0, 503, 0, 0, 240, 80);
        Place(503, 1, 70, 10, 160, 12);
        Place(503, 2, 70, 30, 160, 12);
        Place(503, 3, 70, 50, 160, 12, "Arden  Lv 12");
        Place(0, 348, 874, 0, 150, 150);
        m_toolbar.emplace(130u);
        for (int i = 0; i < 15; ++i) {
            m_buttons[i].SetDlgCtrlID(1000 + i);
            m_toolbar->AddCtrl(&m_buttons[i]);
        }
        m_buttons[3].SetChecked(true);
        m_buttons[7].EnableWindow(false);
        m_chat.emplace(312u);
        m_list.SetDlgCtrlID(1);
        m_chat->AddCtrl(&m_list);
        for (int i = 0; i < 10; ++i)
            m_list.AddString(("[World] line " + std::to_string(i) + " of the chat").c_str());
        m_list.SetCurSel(9);
        m_head.emplace(503u);
        m_life.SetDlgCtrlID(1);
        m_mana.SetDlgCtrlID(2);
        m_name.SetDlgCtrlID(3);
        m_head->AddCtrl(&m_life);
        m_head->AddCtrl(&m_mana);
        m_head->AddCtrl(&m_name);
        m_life.SetPos(70);
        m_mana.SetPos(40);
        m_mini.emplace(348u);
        for (auto* d : {&*m_toolbar, &*m_chat, &*m_head, &*m_mini})
            d->ShowWindow(1);
        (void)gui;
    }
    ~Interface() { YvGuiMgrQuery()->Reset(); }

private:
    class Dialog : public CYvDialog {
    public:
        explicit Dialog(unsigned id) : CYvDialog(id) { Create(); }
    };
    static void Place(int owner, int id, int x, int y, int w, int h, const std::string& text = {}) {
        CYvLayoutEntry e;
        e.SetSetting("Rect", std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) +
                                 "," + std::to_string(h));
        if (!text.empty())
            e.SetSetting("Text", text);
        YvGuiMgrQuery()->SetLayoutEntry(owner, id, e);
    }
    CYvButton m_buttons[15];
    CYvList m_list;
    CYvProgress m_life, m_mana;
    CYvStatic m_name;
    std::optional<Dialog> m_toolbar, m_chat, m_head, m_mini;
};

struct Scene {
    IGamemap* map = CreateNewGamemap();
    std::vector<IRoleView*> bodies;
    std::vector<std::string> names;
    IMy3DEffect* effects = IMy3DEffect::EffectCreate();
    explicit Scene(const std::string& mapFile) {
        map->LoadDataMap(mapFile.c_str());
        const POINT view{kMapSide * 32 - kWidth / 2, kMapSide * 16 - kHeight / 2};
        map->SetViewOrigin(&view);
        for (int i = 0; i < kRoles; ++i) {
            IRoleView* v = SemmerCreate(1);
            v->SetVariable(0, 1000 + i % 12);
            v->SetAction(i % 3 == 0 ? 110 : 100, 1, 0, 0, 0, 0);
            bodies.push_back(v);
            names.push_back("Role\xD6\xD0" + std::to_string(i)); // GBK text, as the game has
        }
        for (const char* name : {"ItemFlash", "ground_shadow", "Coach_clew"})
            effects->Add(name, 0);
    }
    ~Scene() {
        for (IRoleView* v : bodies)
            v->Release();
        effects->Release();
        map->Release();
    }
};

void DrawFull(Scene& s, long frame, int kind) {
    const bool changingTexts = kind == 1;
    if (kind == 2) { // the hero walks: the view follows it a step a frame
        const POINT view{kMapSide * 32 - kWidth / 2 + static_cast<int>(frame % 200) * 2,
                         kMapSide * 16 - kHeight / 2 + static_cast<int>(frame % 200)};
        s.map->SetViewOrigin(&view);
    }
    CMyBitmap::Begin3D();
    CMyBitmap::ClearBuffer(1, 1, 0xFF000000);
    s.map->Show(); // the ground, and the camera for the bodies
    for (int i = 0; i < kRoles; ++i) {
        const int sx = 40 + (i * 97) % (kWidth - 100);
        const int sy = 120 + (i * 53) % (kHeight - 260);
        int ex = 0, ey = 0;
        s.map->ScreenToEffectPos(sx, sy, &ex, &ey);
        IRoleView* v = s.bodies[static_cast<std::size_t>(i)];
        v->SetPos(static_cast<float>(ex), static_cast<float>(ey), 0, -(i % 8 + 1) * 45, 0.9f);
        v->SetAction(i % 3 == 0 ? 110 : 100, 0, 0, 0, 0, 0);
        v->SetVariable(10, frame);
        CMyBitmap::ShowString(sx - 24, sy - 90, 0xFFFFFF00,
                              s.names[static_cast<std::size_t>(i)].c_str());
        const std::string head =
            changingTexts ? "HP " + std::to_string(frame % 1000 + i) : std::string("HP 100");
        CMyBitmap::ShowString(sx - 24, sy - 104, 0xFF00FF00, head.c_str());
    }
    for (int i = 0; i < 8; ++i) {
        int ex = 0, ey = 0;
        s.map->ScreenToEffectPos(100 + i * 110, 300, &ex, &ey);
        s.effects->Show(ex, ey, -1);
    }
    YvGuiMgrQuery()->Show();
    CMyBitmap::End3D();
    CMyBitmap::Flip(nullptr, nullptr, nullptr);
}

// The window and its device, or why there is none; one for the whole run,
// as the program has.
struct Screen {
    plat::backend::SdlBackend backend;
    std::optional<plat::backend::ScopedBackend> installed;
    HWND wnd = nullptr;
    std::string why;
    Screen() {
        if (!backend.Start(why)) {
            why = "no display (" + why + "): run under xvfb-run";
            return;
        }
        installed.emplace(backend);
        wnd = plat::window::CreateWnd([](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; });
        if (!CMyBitmap::Init3DEx(wnd, kWidth, kHeight, 1, 1) || !CMyBitmap::GameFontCreate())
            why = "the device or the font did not start";
    }
    ~Screen() {
        if (wnd)
            DestroyWindow(wnd);
    }
};

Screen& TheScreen() {
    static Screen screen;
    return screen;
}

void DrawEmpty() {
    CMyBitmap::Begin3D();
    CMyBitmap::ClearBuffer(1, 1, 0xFF000000);
    CMyBitmap::End3D();
    CMyBitmap::Flip(nullptr, nullptr, nullptr);
}

// Frame times in milliseconds; the median and the worst go into the
// report beside the benchmark's mean.
class FrameTimes {
public:
    template <class Draw> void Time(Draw&& draw) {
        const auto start = std::chrono::steady_clock::now();
        draw();
        m_ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    double Median() {
        if (m_ms.empty())
            return 0;
        std::nth_element(m_ms.begin(), m_ms.begin() + m_ms.size() / 2, m_ms.end());
        return m_ms[m_ms.size() / 2];
    }
    double Worst() const { return m_ms.empty() ? 0 : *std::max_element(m_ms.begin(), m_ms.end()); }

private:
    std::vector<double> m_ms;
};

void Report(benchmark::State& state, FrameTimes& times) {
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["median_ms"] = times.Median();
    state.counters["worst_ms"] = times.Worst();
}

void EmptyFrame(benchmark::State& state) {
    plat::ScopedRecording off(false); // as the program runs: no journals
    Screen& screen = TheScreen();
    if (!screen.why.empty()) {
        state.SkipWithError(screen.why.c_str());
        return;
    }
    FrameTimes times;
    for (auto _ : state)
        times.Time(DrawEmpty);
    Report(state, times);
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMillisecond);

// The full frame, and beside it in the same run (so under the same load)
// as many empty frames, one after each full one: vs_empty is the ratio of
// their medians.
void FullFrame(benchmark::State& state) {
    plat::ScopedRecording off(false);
    Screen& screen = TheScreen();
    if (!screen.why.empty()) {
        state.SkipWithError(screen.why.c_str());
        return;
    }
    char dir[] = "/tmp/bench-screen.XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    {
        Scene scene(WriteMap(dir));
        Interface ui;
        const int changing = static_cast<int>(state.range(0));
        long frame = 0;
        DrawFull(scene, frame++, changing); // fills the caches
        const auto before = screen.backend.GetCounters();
        FrameTimes full, empty;
        for (auto _ : state) {
            full.Time([&] { DrawFull(scene, frame++, changing); });
            state.PauseTiming();
            empty.Time(DrawEmpty);
            state.ResumeTiming();
        }
        Report(state, full);
        const double emptyMedian = empty.Median();
        state.counters["empty_median_ms"] = emptyMedian;
        state.counters["empty_worst_ms"] = empty.Worst();
        state.counters["vs_empty"] = emptyMedian > 0 ? full.Median() / emptyMedian : 0;
        const auto counters = screen.backend.GetCounters();
        const double frames =
            static_cast<double>(std::max(1L, (counters.frames - before.frames) / 2));
        state.counters["fonts_per_frame"] =
            static_cast<double>(counters.textsRendered - before.textsRendered) / frames;
        state.counters["grounds_drawn_per_frame"] =
            static_cast<double>(counters.backdropsDrawn - before.backdropsDrawn) / frames;
        state.counters["grounds_scrolled_per_frame"] =
            static_cast<double>(counters.backdropsScrolled - before.backdropsScrolled) / frames;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(FullFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace
