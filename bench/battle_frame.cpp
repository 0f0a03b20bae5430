// A battle round with 20 fighters on the real battle-field library: each
// fighter runs to an opponent, strikes, the opponent is hurt, and the
// striker runs back home, all queued as command sequences from the
// builders. One frame's battle work is up to ten battle steps (Process and
// the map's BuildCamera, 20 ms apart) and then the map's and the battle's
// Show. The stand-ins record nothing. The frames of a round are timed one by
// one: median and worst frame go out as counters, with the core count.
#include "battle/Battle.h"
#include "battle/BattleCommandSequence.h"
#include "battle/BattleMapSource.h"
#include "battle/Fighter.h"
#include "tessary/ITessary.h"
#include "time/TimeSource.h"

#include "support/CountingNew.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>
#include <vector>

namespace {

constexpr int kFighters = 20;
constexpr int kStepsPerFrame = 10;
constexpr DWORD kStepMs = 20;
constexpr int kMaxFramesPerRound = 400;

struct Field {
    CBattle* pBattle = nullptr;
    std::vector<CFighter*> fighters;

    Field() {
        plat::clock::SetManual(true);
        plat::clock::Set(100000);
        SetBattleMapFactory(&CreateNewTessary);
        pBattle = QueryDefaultBattle();
        pBattle->SetHeroId(1);
        for (int i = 0; i < kFighters; ++i) {
            const int nCamp = i % 2 + 1;
            const int nType = nCamp == 1 ? FIGHTER_PLAYER : FIGHTER_MONSTER;
            CFighter* p = pBattle->CreateFighter(nType, 0);
            p->SetID(static_cast<OBJID>(1000 + i));
            p->SetType(nType);
            p->SetCamp(nCamp);
            const POINT home{(nCamp == 1 ? -400 : 400), -360 + 80 * (i / 2)};
            p->SetHomePos(home);
            p->SetPos(BattlePoint{home.x, home.y, 0});
            p->SetMaxLife(1000000);
            p->SetLife(1000000);
            pBattle->InsertFighter(p);
            fighters.push_back(p);
        }
    }
    ~Field() {
        pBattle->Release();
        SetBattleMapFactory(nullptr);
        plat::clock::SetManual(false);
    }

    void QueueRound() {
        for (int i = 0; i < kFighters; ++i) {
            CFighter* p = fighters[i];
            CFighter* pTarget = fighters[(i + 1) % kFighters];
            CBattleCommandSequence* s = pBattle->NewCommandSequence();
            const POINT near{pTarget->GetPos().x + (i % 2 ? 60 : -60), pTarget->GetPos().y};
            s->AddRun(p, &near, 0);
            s->AddStrike(p, -1, pTarget, 0, 0, 0, 0);
            s->AddHurt(pTarget, -10, 300, "", 1, FALSE, 0, FALSE);
            s->AddRunBack(p, p->GetHomePos(), 600);
            pBattle->AddCommandSequence(&s, nullptr, FALSE);
        }
    }

    // One frame: the battle steps of the time that passed, then the drawing.
    void Frame() {
        ITessary* pMap = pBattle->GetBattleMap();
        for (int n = 0; n < kStepsPerFrame; ++n) {
            plat::clock::Advance(kStepMs);
            pBattle->Process();
            if (pMap != nullptr)
                pMap->BuildCamera();
        }
        if (pMap != nullptr)
            pMap->Show();
        pBattle->Show();
    }
};

void BM_BattleRoundFrames(benchmark::State& state) {
    Field field;
    std::vector<double> frameUs;
    frameUs.reserve(kMaxFramesPerRound * 64);
    long long nAllocs = 0;
    std::size_t nFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        field.QueueRound();
        state.ResumeTiming();
        for (int f = 0; f < kMaxFramesPerRound; ++f) {
            const long long nBefore = AllocationCount();
            const auto t0 = std::chrono::steady_clock::now();
            field.Frame();
            const auto t1 = std::chrono::steady_clock::now();
            nAllocs += AllocationCount() - nBefore;
            frameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            ++nFrames;
            if (field.pBattle->GetStreamManager()->Process())
                break;
        }
    }
    std::sort(frameUs.begin(), frameUs.end());
    if (!frameUs.empty()) {
        state.counters["median_frame_us"] = frameUs[frameUs.size() / 2];
        state.counters["worst_frame_us"] = frameUs.back();
    }
    state.counters["frames"] = static_cast<double>(nFrames);
    state.counters["allocs_per_frame"] =
        nFrames != 0 ? static_cast<double>(nAllocs) / static_cast<double>(nFrames) : 0.0;
    state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}
BENCHMARK(BM_BattleRoundFrames)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
