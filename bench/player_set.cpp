// One frame of the roles in view: CGamePlayerSet::Process (sight cull, lost
// teams, the role under the mouse) and CGamePlayerSet::Show (every role's
// info effects into the recorded drawing), for 50, 200 and 1000 roles. The
// second figure adds what the game map does with the same roles in that
// frame (each role's own process and body drawing), so the two together give
// the whole per-frame cost of the roles. Every heap allocation is counted:
// allocs_per_role shows that the set's frame allocates nothing per role.
#include "foundation/BaseFunc.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "role/Hero.h"
#include "roleview/IRoleView.h"
#include "time/TimeSource.h"
#include "world/GamePlayerSet.h"

#include "support/CountingNew.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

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
// marked cells) and players, each with a view, one in `effectEvery` with an
// info effect (0: none); a tenth of them lie under the mouse.
void FillSet(int count, int effectEvery) {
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

void Settle() {
    // The first frames grow the journals and buffers to their working size.
    for (int i = 0; i < 3; ++i) {
        CMyBitmap::Begin3D();
        g_objPlayerSet.Process();
        QueryDefaultGamemap()->Process();
        g_objPlayerSet.Show();
        QueryDefaultGamemap()->Show();
        CMyBitmap::End3D();
    }
}

void Report(benchmark::State& state, int roles, long long allocs, long long frames) {
    state.counters["roles"] = roles;
    state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0.0;
    state.counters["allocs_per_role"] =
        frames && roles ? double(allocs) / double(frames) / roles : 0.0;
    state.SetItemsProcessed(frames * roles);
}

// The player set's own frame.
void PlayerSetFrame(benchmark::State& state) {
    const int roles = static_cast<int>(state.range(0));
    FillSet(roles, static_cast<int>(state.range(1)));
    Settle();
    plat::roleview::ClearJournal();
    long long allocs = 0, frames = 0;
    for (auto _ : state) {
        CMyBitmap::Begin3D();
        const long long before = AllocationCount();
        g_objPlayerSet.Process();
        g_objPlayerSet.Show();
        allocs += AllocationCount() - before;
        ++frames;
        benchmark::DoNotOptimize(g_objPlayerSet.GetFocusRole(0));
        state.PauseTiming();
        plat::roleview::ClearJournal();
        state.ResumeTiming();
    }
    Report(state, roles, allocs, frames);
    g_objPlayerSet.DelAllPlayer(0);
}

// The set's frame plus the game map's processing and drawing of the roles.
void RolesWholeFrame(benchmark::State& state) {
    const int roles = static_cast<int>(state.range(0));
    FillSet(roles, static_cast<int>(state.range(1)));
    Settle();
    plat::roleview::ClearJournal();
    IGamemap* map = QueryDefaultGamemap();
    long long allocs = 0, frames = 0;
    for (auto _ : state) {
        CMyBitmap::Begin3D();
        const long long before = AllocationCount();
        g_objPlayerSet.Process();
        map->Process();
        g_objPlayerSet.Show();
        map->Show();
        allocs += AllocationCount() - before;
        ++frames;
        state.PauseTiming();
        plat::roleview::ClearJournal();
        state.ResumeTiming();
    }
    Report(state, roles, allocs, frames);
    g_objPlayerSet.DelAllPlayer(0);
}

} // namespace

// Arguments: roles in view; one role in N carries an info effect (0: none).
BENCHMARK(PlayerSetFrame)->ArgsProduct({{50, 200, 1000}, {0, 4, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(RolesWholeFrame)->ArgsProduct({{50, 200, 1000}, {4}})->Unit(benchmark::kMicrosecond);
