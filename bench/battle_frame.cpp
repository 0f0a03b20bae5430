// A battle round with 20 fighters on the real battle-field library: each
// fighter runs to an opponent, strikes, the opponent is hurt, and the
// striker runs back home, all queued as command sequences from the
// builders. One frame's battle work is up to ten battle steps (Process and
// the map's BuildCamera, 20 ms apart) and then the map's and the battle's
// Show. The stand-ins record nothing. The frames of a round are timed one by
// one: median and worst frame go out as counters, with the core count, both
// on the wall clock and in the thread's own CPU time (a busy machine
// stretches the first by preempting the thread; the second is the frame's
// own work).
#include "battle/Battle.h"
#include "battle/BattleActionInfo.h"
#include "battle/BattleCommandSequence.h"
#include "battle/BattleMapSource.h"
#include "battle/Fighter.h"
#include "battle/parse/Parse.h"
#include "battle/parse/ParseSkill.h"
#include "roledata/RoleData.h"
#include "tessary/ITessary.h"
#include "time/TimeSource.h"

#include "support/CountingNew.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <thread>
#include <utility>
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
        // The scene is entered as the game enters it.
        pBattle->Begin();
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

    // Ten attacks of camp 1 on camp 2, batched as they stand at the queue's
    // front, then one magic on the ten of camp 2.
    void QueueAttackRound() {
        pBattle->SetState(4);
        for (int i = 0; i < kFighters; i += 2) {
            auto* p = new BattleActionInfo;
            p->nAction = 1;
            p->bClosed = 1;
            p->idActor = fighters[i]->GetID();
            p->nActorType = static_cast<std::uint32_t>(fighters[i]->GetType());
            p->idTarget = fighters[i + 1]->GetID();
            p->nTargetType = static_cast<std::uint32_t>(fighters[i + 1]->GetType());
            BattleTargetEntry e{};
            e.idFighter = p->idTarget;
            e.nFighterType = p->nTargetType;
            e.nEffectType = 22;
            e.nValue = -10;
            p->AddEntry(e);
            pBattle->QueueAction(p, 4, TRUE);
        }
        auto* m = new BattleActionInfo;
        m->nAction = 99;
        m->bClosed = 1;
        m->bSuccess = 1;
        m->idMagic = kMagic;
        m->ucMagicLevel = 1;
        m->idActor = fighters[0]->GetID();
        m->nActorType = static_cast<std::uint32_t>(fighters[0]->GetType());
        m->idTarget = fighters[1]->GetID();
        m->nTargetType = static_cast<std::uint32_t>(fighters[1]->GetType());
        for (int i = 1; i < kFighters; i += 2) {
            BattleTargetEntry e{};
            e.idFighter = fighters[i]->GetID();
            e.nFighterType = static_cast<std::uint32_t>(fighters[i]->GetType());
            e.nEffectType = 22;
            e.nValue = -20;
            m->AddEntry(e);
        }
        pBattle->QueueAction(m, 4, TRUE);
    }
    bool RoundPlayed() {
        return pBattle->GetActionQueueLength() == 0 && pBattle->GetMagicEffects().empty() &&
               pBattle->GetStreamManager()->Process();
    }

    static constexpr std::uint32_t kMagic = 126;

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

double ThreadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Median and worst of the frames' wall and CPU times.
void PutFrameCounters(benchmark::State& state, std::vector<double>& wallUs,
                      std::vector<double>& cpuUs) {
    std::sort(wallUs.begin(), wallUs.end());
    std::sort(cpuUs.begin(), cpuUs.end());
    if (!wallUs.empty()) {
        state.counters["median_frame_us"] = wallUs[wallUs.size() / 2];
        state.counters["worst_frame_us"] = wallUs.back();
        state.counters["median_frame_cpu_us"] = cpuUs[cpuUs.size() / 2];
        state.counters["worst_frame_cpu_us"] = cpuUs.back();
    }
    state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}

// The magic of the attack round: a normal skill that casts with its
// effects and sounds, shows effects at the target and the actor, and hits
// three times with a hit effect and sound.
void PutRoundMagic() {
    using namespace MagicLayout;
    CRoleRecord m;
    m.PutU32(FULL_SIZE - 4, 0);
    m.PutU32(TYPE, 1205);
    m.PutU32(APPROACH_FLAG, 1);
    m.PutU32(CAST_FLAG, 1);
    m.PutU32(HIT_DELAY, 200);
    m.PutU32(HIT_COUNT, 3);
    m.PutU32(HIT_FLAG, 1);
    const std::pair<std::size_t, const char*> names[] = {
        {CAST_NAME, "Skill_Glow"},
        {APPROACH_EFFECT, "Fx_Approach"},
        {APPROACH_SOUND, "approach.wav"},
        {CAST_EFFECT, "Fx_Cast"},
        {CAST_ORIGIN, "Fx_Origin"},
        {CAST_SOUND, "cast.wav"},
        {TARGET_EFFECT, "Fx_Target"},
        {ACTOR_EFFECT, "Fx_Actor"},
        {HIT_NAME, "Fx_Hit"},
        {HIT_SOUND, "hit.wav"},
    };
    for (const auto& [off, name] : names)
        m.PutText(off, name, ParseLayout::NAME_SIZE);
    RoleDataQuery()->SetRecord(ParseLayout::TABLE_MAGIC, RoleKey(Field::kMagic, 1), m);
}

void BM_BattleRoundFrames(benchmark::State& state) {
    Field field;
    std::vector<double> frameUs;
    std::vector<double> frameCpuUs;
    frameUs.reserve(kMaxFramesPerRound * 64);
    frameCpuUs.reserve(kMaxFramesPerRound * 64);
    long long nAllocs = 0;
    std::size_t nFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        field.QueueRound();
        state.ResumeTiming();
        for (int f = 0; f < kMaxFramesPerRound; ++f) {
            const long long nBefore = AllocationCount();
            const double c0 = ThreadCpuUs();
            const auto t0 = std::chrono::steady_clock::now();
            field.Frame();
            const auto t1 = std::chrono::steady_clock::now();
            frameCpuUs.push_back(ThreadCpuUs() - c0);
            nAllocs += AllocationCount() - nBefore;
            frameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            ++nFrames;
            if (field.pBattle->GetStreamManager()->Process())
                break;
        }
    }
    PutFrameCounters(state, frameUs, frameCpuUs);
    state.counters["frames"] = static_cast<double>(nFrames);
    state.counters["allocs_per_frame"] =
        nFrames != 0 ? static_cast<double>(nAllocs) / static_cast<double>(nFrames) : 0.0;
}
BENCHMARK(BM_BattleRoundFrames)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BattleAttackRoundFrames(benchmark::State& state) {
    PutRoundMagic();
    Field field;
    std::vector<double> frameUs;
    std::vector<double> frameCpuUs;
    frameUs.reserve(kMaxFramesPerRound * 64);
    frameCpuUs.reserve(kMaxFramesPerRound * 64);
    std::size_t nFrames = 0;
    int nUnfinished = 0;
    for (auto _ : state) {
        state.PauseTiming();
        field.QueueAttackRound();
        state.ResumeTiming();
        bool bPlayed = false;
        for (int f = 0; f < kMaxFramesPerRound && !bPlayed; ++f) {
            const double c0 = ThreadCpuUs();
            const auto t0 = std::chrono::steady_clock::now();
            field.Frame();
            field.pBattle->ProcessMagicEffects();
            const auto t1 = std::chrono::steady_clock::now();
            frameCpuUs.push_back(ThreadCpuUs() - c0);
            frameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            ++nFrames;
            bPlayed = field.RoundPlayed();
        }
        if (!bPlayed) {
            ++nUnfinished;
            field.pBattle->ClearActionQueue();
            field.pBattle->ResetPlayback();
        }
    }
    PutFrameCounters(state, frameUs, frameCpuUs);
    state.counters["frames"] = static_cast<double>(nFrames);
    state.counters["unfinished_rounds"] = static_cast<double>(nUnfinished);
}
BENCHMARK(BM_BattleAttackRoundFrames)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
