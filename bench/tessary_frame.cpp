// One frame of the battle field as the battle draws it: the map's processing
// (camera step with the follow, cell animation, every object's step, which
// fills the show list) and its Show (background, cells, show list), on a
// 15 x 9 map loaded from a battle-map file, with 20 fighters that draw a
// model each, 10 map effects and the camera following a moving fighter. The
// baseline in the same run is the empty frame: the same calls on a map with
// no cells, objects or effects. The stand-ins record as the program runs
// them. Every heap allocation is counted per frame.
#include "3DTessary.h"
#include "effect3d/IMy3DEffect.h"
#include "gfx/CMyBitmap.h"
#include "model3d/ISimple3DObj.h"
#include "time/TimeSource.h"
#include "trace/Journal.h"

#include "support/CountingNew.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kWidth = 15;
constexpr int kHeight = 9;
constexpr int kFighters = 20;
constexpr int kEffects = 10;
constexpr int kMapId = 1;
constexpr unsigned kFrameMs = 20;

// A battle-map file of 15 x 9 cells with two background objects, a few
// sunken cells (several layers each), two surface triangles and one side
// quad per cell, written into a private folder that becomes the working
// folder (the map reads "map/battle/<id>.Tsry" from there).
class BattleFolder {
public:
    BattleFolder() {
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "brisel_bench_XXXXXX").string();
        if (!::mkdtemp(tmpl.data()))
            std::abort();
        m_path = tmpl;
        m_old = std::filesystem::current_path();
        std::filesystem::create_directories(m_path / "map" / "battle");
        std::ofstream out(m_path / "map" / "battle" / (std::to_string(kMapId) + ".Tsry"));
        out << "[Map]\n4 1.5 " << kWidth << ' ' << kHeight << " 0 0\n[Cell]\n";
        for (int cx = -kWidth / 2; cx <= kWidth / 2; cx += 3)
            out << cx << " 1 -80 1 0\n";
        out << "[Bg]\n501 502\n"
            << "[CellSurfaceInfo]\n0 0 0 0 0\n80 0 0 1 0\n0 0 80 0 1\n"
            << "80 0 0 1 0\n80 0 80 1 1\n0 0 80 0 1\n"
            << "[CellInfo]\n0 0 0 0 0\n0 40 0 0 1\n80 40 0 1 1\n"
            << "0 0 0 0 0\n80 40 0 1 1\n80 0 0 1 0\n"
            << "[CellTx]\n21 0 1 0 1\n";
        out.close();
        std::filesystem::current_path(m_path);
    }
    ~BattleFolder() {
        std::error_code ec;
        std::filesystem::current_path(m_old, ec);
        std::filesystem::remove_all(m_path, ec);
    }

private:
    std::filesystem::path m_path;
    std::filesystem::path m_old;
};

// A fighter as the battle registers it: owned by the game (type 0), asks to
// be shown in every step, draws its model where it stands and walks a
// circle, so the followed one keeps the camera moving.
class Fighter : public IMapObj, public ITessaryFollowObj {
public:
    Fighter(ITessary* map, int index) : m_map(map), m_index(index) {
        m_model = Simple3DObjCreate(1000 + static_cast<DWORD>(index));
    }
    ~Fighter() override {
        if (m_model)
            m_model->Release();
    }
    int Release() override { return 0; }
    void Show() override {
        if (!m_model)
            return;
        POINT p;
        GetWorldPos(&p);
        m_model->SetFrame(m_step);
        m_model->SetPos(p.x, p.y, 0, 0, 1.0f);
        m_model->SetLight(0, 300.0f, -300.0f, -1000.0f, 0.8f, 0.1f, 0.1f, 0.1f);
        m_model->SetColor(1.0f, 1.0f, 1.0f, 1.0f);
        m_model->Draw(0, 0, 5, 6);
    }
    int Process() override {
        ++m_step;
        m_map->AddShowObj(this);
        return 0;
    }
    int QueryMapFlag() override { return 0; }
    int GetObjType() override { return 0; }
    void GetWorldPos(POINT* p) override {
        const double a = (m_step % 360) * 3.14159265 / 180.0;
        const int cx = m_index % 5 * 3 - 6;
        const int cy = m_index / 5 * 2 - 3;
        p->x = cx * 80 + static_cast<int>(40 * std::cos(a));
        p->y = cy * 80 + static_cast<int>(40 * std::sin(a));
    }
    void GetCellPos(POINT* p) override {
        POINT w;
        GetWorldPos(&w);
        m_map->WorldToCell(w.x, w.y, reinterpret_cast<int*>(&p->x), reinterpret_cast<int*>(&p->y));
    }
    void SetCellPos(int, int) override {}
    void GetFootprint(POINT* p) override { *p = POINT{1, 1}; }
    void OnMapNotify(int, int) override {}
    void SetColor(DWORD c) override { m_colour = c; }
    void SetTag(int) override {}
    int IsSpecialMount() override { return 0; }
    DWORD GetColor() override { return m_colour; }
    void GetFollowPos(int* pos) override {
        POINT w;
        GetWorldPos(&w);
        pos[0] = w.x;
        pos[1] = 0;
        pos[2] = w.y;
    }

private:
    ITessary* m_map;
    int m_index;
    int m_step = 0;
    DWORD m_colour = 0xFFFFFFFF;
    ISimple3DObj* m_model = nullptr;
};

// The map of the frame. `full`: the loaded field with its fighters, effects
// and the follow; otherwise nothing at all.
class Battle {
public:
    explicit Battle(bool full) {
        plat::clock::SetManual(true);
        plat::clock::Set(100000);
        // Effects that never end, so every frame draws the same set.
        plat::effect3d::SetDefaultEffectDuration(0);
        m_map = static_cast<C3DTessary*>(C3DTessary::CreateInstance());
        if (!m_map)
            std::abort();
        const CameraRecord camera{0, 0, 0, 0, -600, -1200, 0, 0, 0};
        if (!full) {
            m_map->SetCamera(&camera, 0);
            return;
        }
        m_map->LoadMap(kMapId);
        if (m_map->GetCellCount() != kWidth * kHeight)
            std::abort();
        m_map->SetCamera(&camera, 0);
        for (int i = 0; i < kFighters; ++i) {
            m_fighters.push_back(std::make_unique<Fighter>(m_map, i));
            m_map->AddMapObj(m_fighters.back().get());
        }
        // Named 3D effects and simple-object effects, kept on the map.
        for (int i = 0; i < kEffects; ++i) {
            const POINT at{(i - kEffects / 2) * 80, (i % 3 - 1) * 80};
            const std::string name = i % 3 == 2 ? "$" + std::to_string(700 + i) : "flambeau";
            if (!m_map->AddEffect(&at, name.c_str(), 0, i % 8))
                std::abort();
        }
        m_map->SetFollowObject(m_fighters.front().get());
        m_map->SetFollowMode(1);
    }
    ~Battle() {
        m_map->Release();
        m_fighters.clear();
        plat::effect3d::Reset();
        plat::model3d::Reset();
        plat::clock::SetManual(false);
    }

    void Frame() {
        CMyBitmap::Begin3D();
        m_map->Process();
        m_map->BuildCamera();
        m_map->Show();
        CMyBitmap::End3D();
        plat::clock::Set(timeGetTime() + kFrameMs);
    }
    C3DTessary* Map() { return m_map; }

private:
    C3DTessary* m_map = nullptr;
    std::vector<std::unique_ptr<Fighter>> m_fighters;
};

void RunFrames(benchmark::State& state, bool full) {
    BattleFolder folder;
    Battle battle(full);
    // The first frames grow the lists and journals to their working size.
    for (int i = 0; i < 3; ++i)
        battle.Frame();
    long long allocs = 0, frames = 0;
    for (auto _ : state) {
        const long long before = AllocationCount();
        battle.Frame();
        allocs += AllocationCount() - before;
        ++frames;
    }
    // What one frame drew, read back once outside the timing: the journals
    // record for this frame only, as the program's never do.
    const plat::ScopedRecording readBack(true);
    plat::model3d::ClearJournal();
    CMyBitmap::Begin3D();
    battle.Map()->BuildCamera();
    battle.Map()->Show();
    const auto effectParts = plat::effect3d::Draws().size();
    CMyBitmap::End3D();
    state.counters["allocs_per_frame"] = frames ? double(allocs) / double(frames) : 0.0;
    state.counters["model_draws"] = static_cast<double>(plat::model3d::Draws().size());
    state.counters["effect_parts"] = static_cast<double>(effectParts);
    state.SetItemsProcessed(frames);
}

// Baseline: the map's frame with nothing on it.
void TessaryEmptyFrame(benchmark::State& state) {
    RunFrames(state, false);
}

// 15 x 9 cells, 20 fighters, 10 effects, the camera following a fighter.
void TessaryFrame(benchmark::State& state) {
    RunFrames(state, true);
}

} // namespace

BENCHMARK(TessaryEmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(TessaryFrame)->Unit(benchmark::kMicrosecond);
