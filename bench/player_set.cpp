// One world frame of the roles in view, with the stand-ins as the program
// runs them (no journal records): the player set's frame (sight cull, lost
// teams, the role under the mouse, the info effects) and the game map's frame
// (each role's own process, then its body drawn), with the head texts the
// roles queued drawn after them, for 0, 50, 200 and 1000 roles. The 0-role
// frame is the baseline of the run: what the frame costs without roles.
// per_role gives the time of a frame divided by its roles, which stays flat
// while the cost grows linearly; allocs_per_role counts the heap allocations
// of a frame (a counting operator new) per role, and is 0. On a busy machine
// single frames are slowed at random, so best_us and best_per_role_ns give
// the fastest frame as well, and median_us the middle one. Each frame is
// followed, untimed, by the fixed reference loop: ratio_to_ref is the fastest
// frame over the fastest pass (ref_us), a figure that moves far less between
// machines and loads.
//
// WorldFrame/N/0 gives the roles no names; WorldFrame/N/1 names them, so that
// every NPC queues its name (two texts) each frame as well.
//
// PlayerSetFrame measures the set's own frame alone, with one role in N
// carrying an info effect (0: none).
#include "foundation/BaseFunc.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "role/Hero.h"
#include "roleview/IRoleView.h"
#include "time/TimeSource.h"
#include "trace/Journal.h"
#include "world/GamePlayerSet.h"
#include "world/WorldScene.h"

#include "support/CountingNew.h"
#include "support/ReferenceLoop.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kMapSize = 40;
constexpr int kCentre = 20; // the hero's cell; the screen is centred on it
constexpr int kSpread = 6;  // roles stand within this many cells of it

// An open field of 40 x 40 cells written next to the other temporary files.
std::string WriteField() {
    const auto path = std::filesystem::temp_directory_path() / "brisel_bench_field.DMap";
    std::ofstream out(path);
    out << "BRISEL-MAP 1\nsize " << kMapSize << ' ' << kMapSize << "\nrows\n";
    for (int y = 0; y < kMapSize; ++y)
        out << std::string(kMapSize, '.') << '\n';
    return path.string();
}

class CBenchRole : public CPlayer {
public:
    using CRole::m_nMouseHit;
};

// Fills the set with `count` roles around the centre: a mix of NPCs (with
// marked cells) and players, each with a view (and a name when `named`), one
// in `effectEvery` with an info effect (0: none); a tenth of them have a body
// under the mouse.
void FillSet(int count, int effectEvery, bool named) {
    // A still clock: every frame draws the same effects.
    plat::clock::SetManual(true);
    plat::clock::Set(100000);
    IGamemap* map = QueryDefaultGamemap();
    static const std::string field = WriteField();
    map->LoadDataMap(field.c_str());
    map->SetViewScale(map->GetNormalViewScale());
    int cx = 0, cy = 0;
    map->CellToWorld(kCentre, kCentre, &cx, &cy);
    const POINT origin{cx - 400, cy - 300};
    map->SetViewOrigin(&origin);
    SetMousePick(400, 300, 1);
    // The hero stands on the centre cell.
    g_objHero.SetPos(kCentre, kCentre);
    g_objHero.SetSyncPos(kCentre, kCentre);

    g_objPlayerSet.DelAllPlayer(0);
    const int side = 2 * kSpread + 1;
    for (int i = 0; i < count; ++i) {
        auto* role = new CBenchRole;
        const bool player = i % 4 == 0;
        const OBJID id =
            player ? 1000000u + static_cast<OBJID>(i) : 400001u + static_cast<OBJID>(i);
        role->CreateAt(1001, 1, id, nullptr);
        if (named) {
            char name[16];
            std::snprintf(name, sizeof name, player ? "Player%d" : "Guard%d", i);
            role->SetName(name);
        }
        const int x = kCentre - kSpread + i % side;
        const int y = kCentre - kSpread + (i / side) % side;
        role->SetPos(x, y);
        role->SetSyncPos(x, y);
        role->SetRoleKind(player ? 11 : 1);
        if (effectEvery > 0 && i % effectEvery == 0)
            role->AddInfoEffect("halo");
        role->m_nMouseHit = 1;
        if (i % 10 == 0)
            plat::roleview::SetHitBox(role->GetView(), 0, 0, 800, 600);
        g_objPlayerSet.AddPlayer(role);
    }
}

void WholeFrame() {
    IGamemap* map = QueryDefaultGamemap();
    CMyBitmap::Begin3D();
    g_objPlayerSet.Process();
    map->Process();
    g_objPlayerSet.Show();
    map->Show();
    g_objWorldScene.GetStringInfoViewSet().Show();
    CMyBitmap::End3D();
}

void Report(benchmark::State& state, int roles, long long allocs, long long frames,
            double bestSeconds, double medianSeconds, double referenceSeconds) {
    state.counters["roles"] = roles;
    state.counters["best_us"] = bestSeconds * 1e6;
    state.counters["median_us"] = medianSeconds * 1e6;
    state.counters["ref_us"] = referenceSeconds * 1e6;
    state.counters["ratio_to_ref"] = bestSeconds / referenceSeconds;
    if (roles > 0)
        state.counters["best_per_role_ns"] = bestSeconds * 1e9 / roles;
    state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0.0;
    if (roles == 0)
        return;
    state.counters["allocs_per_role"] = frames ? double(allocs) / double(frames) / roles : 0.0;
    state.counters["per_role"] = benchmark::Counter(
        roles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Three frames start every role's action and grow the map's lists; then each
// frame the benchmark asks for runs `frame`, timed and its allocations
// counted, and `after` untimed. Reports them and empties the set.
template <class Frame, class After>
void MeasureFrames(benchmark::State& state, int roles, Frame frame, After after) {
    for (int i = 0; i < 3; ++i)
        WholeFrame();
    long long allocs = 0, frames = 0;
    double best = 1e9, reference = 1e9;
    // Room for every frame's time before the first is timed.
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const long long before = AllocationCount();
        frame();
        allocs += AllocationCount() - before;
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        best = std::min(best, took);
        if (times.size() < times.capacity())
            times.push_back(took);
        after();
        state.PauseTiming();
        reference = std::min(reference, TimeReferencePass());
        state.ResumeTiming();
        ++frames;
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    Report(state, roles, allocs, frames, best, times.empty() ? 0.0 : times[times.size() / 2],
           reference);
    g_objPlayerSet.DelAllPlayer(0);
}

// The whole world frame of the roles.
void WorldFrame(benchmark::State& state) {
    const plat::ScopedRecording asTheProgramRuns(false);
    const int roles = static_cast<int>(state.range(0));
    FillSet(roles, 4, state.range(1) != 0);
    MeasureFrames(state, roles, WholeFrame, [] {});
}

// The player set's own frame.
void PlayerSetFrame(benchmark::State& state) {
    const plat::ScopedRecording asTheProgramRuns(false);
    const int roles = static_cast<int>(state.range(0));
    FillSet(roles, static_cast<int>(state.range(1)), false);
    MeasureFrames(
        state, roles,
        [] {
            g_objPlayerSet.Process();
            g_objPlayerSet.Show();
        },
        [] {
            g_objWorldScene.GetStringInfoViewSet().Clear();
            benchmark::DoNotOptimize(g_objPlayerSet.GetFocusRole(0));
        });
}

} // namespace

// Arguments: roles in view (0: the baseline); whether they have names.
BENCHMARK(WorldFrame)
    ->Args({0, 0})
    ->ArgsProduct({{50, 200, 1000}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
// Arguments: roles in view; one role in N carries an info effect (0: none).
BENCHMARK(PlayerSetFrame)->ArgsProduct({{0, 50, 200, 1000}, {0, 4}})->Unit(benchmark::kMicrosecond);
