/*
 * Plays terrain effects on a game map under a hand-driven clock and judges them by the draw calls
 * the map records. A .tme file becomes a manager holding pending records; Process moves the due
 * ones onto the map, and showing the map turns them into effect draws. The magic object sits above
 * this, running a manager for a phase file and moving on when that manager has finished. Its file
 * names come from a role data row, so the row must be loaded before the object is created, and the
 * object needs a map before it can play. The clock, the draw recorder and the role data store are
 * shared state that the fixtures set up or clear.
 */
#include "world/TerrainEffectManager.h"
#include "world/TerrainMagicObj.h"
#include "world/WorldScene.h"

#include "crt/CrtRand.h"
#include "gamemap/IGamemap.h"
#include "gfx/GfxRecorder.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"
#include "world/RoleDataFile.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using plat::gfx::DrawCall;
using plat::gfx::DrawKind;

// The game map's stand-in keeps an effect alive this long.
constexpr unsigned kEffectLife = 1000;
// The type that the magic tests write into their role data row. The next number up is left without
// a row, so it can stand for an unknown type.
constexpr int kMagicType = 7101;

// Taken before any test changes the current folder.
const std::filesystem::path g_tmeDir = std::filesystem::absolute(testsupport::DataDir() / "tme");

std::string Fixture(const char* name) {
    return (g_tmeDir / name).string();
}

// The map is given up through Release instead of delete, so the unique_ptr needs its own deleter.
struct MapDeleter {
    void operator()(IGamemap* p) const { p->Release(); }
};

class TerrainEffect : public ::testing::Test {
protected:
    // Managers made in a test body are locals, so they are destroyed before this map, which is a
    // fixture member and whose raw pointer they were given.
    TerrainEffect() : m_map(CreateNewGamemap()) { plat::gfx::Reset(); }
    ~TerrainEffect() override {
        RoleDataQuery()->Clear();
        plat::gfx::Reset();
    }

    // The effects the map shows this frame.
    std::vector<DrawCall> ShownEffects() {
        // Clears the draws recorded so far, so the result holds this one Show and not the frames
        // before it. Process is not called here: a test must run it first to see newly due
        // effects.
        plat::gfx::Reset();
        m_map->Show();
        return plat::gfx::Calls(DrawKind::Effect);
    }

    // Declared before the map, so the manual clock is already in force when the map is created and
    // is removed only after the map is gone.
    testsupport::ManualClock m_clock{200000};
    std::unique_ptr<IGamemap, MapDeleter> m_map;
};

TEST_F(TerrainEffect, FileRecordsPlayAtTheirTimeWithTheXOffsetNegated) {
    std::unique_ptr<CTerrainEffectManager> pManager(
        CreateTerrainEffectManager(Fixture("two.tme").c_str(), m_map.get()));
    ASSERT_NE(pManager, nullptr);
    ASSERT_EQ(pManager->GetPendingAmount(), 2);
    EXPECT_EQ(pManager->GetPendingInfo(0)->nOffsetX, -40) << "the loader negates x once";
    EXPECT_EQ(pManager->GetPendingInfo(1)->nOffsetX, 16);
    // Offsets are added to this point: 1000 - 40 gives 960 for the ring and 1000 + 16 gives 1016
    // for the spark.
    pManager->SetBasePos(1000, 500);

    EXPECT_EQ(pManager->Process(), 0);
    auto shown = ShownEffects();
    ASSERT_EQ(shown.size(), 1u) << "only the record with delay 0 starts on the first frame";
    EXPECT_EQ(shown[0].text, "fx_ring");
    EXPECT_EQ(shown[0].x1, 960) << "40 world units left of the base point";
    EXPECT_EQ(shown[0].y1, 508);
    EXPECT_EQ(shown[0].a, -1);

    // Pins the delay to the millisecond: at 499 the second record still waits, at 500 it starts.
    m_clock.Advance(499);
    EXPECT_EQ(pManager->Process(), 0);
    EXPECT_EQ(pManager->GetPendingAmount(), 1);
    m_clock.Advance(1);
    EXPECT_EQ(pManager->Process(), 0);
    EXPECT_EQ(pManager->GetPendingAmount(), 0);
    shown = ShownEffects();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, "fx_spark");
    EXPECT_EQ(shown[1].x1, 1016);
    EXPECT_EQ(shown[1].y1, 496);

    // The first effect is over at 1000 ms, the second at 1500 ms: the manager
    // finishes only with the last one.
    m_clock.Advance(kEffectLife - 500);
    // The clock stands at 1000: the ring, started at 0, is over, while the spark, started at 500,
    // has 500 ms left. Process answers 0 while an effect is pending or running, and 1 once neither
    // is left.
    EXPECT_EQ(pManager->Process(), 0);
    EXPECT_EQ(pManager->GetRunningAmount(), 1);
    m_clock.Advance(500);
    EXPECT_EQ(pManager->Process(), 1);
    EXPECT_TRUE(ShownEffects().empty()) << "every effect was given back to the map";
}

TEST_F(TerrainEffect, RecordsDueOnOneFrameStartFromTheLast) {
    testsupport::TempCwd cwd;
    // Both records of this file are due by 500 ms.
    std::filesystem::create_directories(cwd.Path() / "fx");
    // The copy has a lower-case path under the scratch folder, so the mixed-case relative name
    // below finds it only if the search ignores case.
    std::filesystem::copy_file(Fixture("two.tme"), cwd.Path() / "fx" / "two.tme");
    m_clock.Advance(0);
    std::unique_ptr<CTerrainEffectManager> pManager(
        CreateTerrainEffectManager("FX/Two.TME", m_map.get()));
    ASSERT_NE(pManager, nullptr) << "data files are found without letter case";
    // Process has not run yet, so both records being due on the first call shows that delays count
    // from the manager's creation, not from its first frame. The spark is last in the file and
    // therefore starts, and is drawn, first.
    m_clock.Advance(600);
    pManager->Process();
    auto shown = ShownEffects();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].text, "fx_spark");
    EXPECT_EQ(shown[1].text, "fx_ring");
}

TEST_F(TerrainEffect, UntrustedFilesAreBoundedByWhatTheyHold) {
    struct Case {
        const char* file;
        int pending;
        bool logged;
    };
    const Case cases[] = {
        {"empty.tme", 0, false},    {"negative.tme", 0, false},
        {"short.tme", 2, true},     // announces 5, holds 2 and a half
        {"hugecount.tme", 1, true}, // announces 2^31 - 1
        {"noterm.tme", 1, false},
    };
    testsupport::TempCwd cwd;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The log grows from case to case, so a new line is detected by comparing its length
        // before and after this one load.
        const auto before = testsupport::DebugLogLines().size();
        std::unique_ptr<CTerrainEffectManager> pManager(
            CreateTerrainEffectManager(Fixture(c.file).c_str(), m_map.get()));
        // A file with a bad count still gives a manager with whatever whole records could be read.
        // Null is kept for a path that cannot be opened or is null, as the end of the test shows.
        ASSERT_NE(pManager, nullptr);
        EXPECT_EQ(pManager->GetPendingAmount(), c.pending);
        const auto lines = testsupport::DebugLogLines();
        EXPECT_EQ(lines.size() > before, c.logged);
        if (c.logged) {
            EXPECT_NE(lines.back().find("announces"), std::string::npos) << lines.back();
        }
        if (c.pending == 0) {
            EXPECT_EQ(pManager->Process(), 1) << "nothing to play: finished at once";
        }
    }

    // A name that fills its field is cut at its 128 bytes.
    std::unique_ptr<CTerrainEffectManager> pManager(
        CreateTerrainEffectManager(Fixture("noterm.tme").c_str(), m_map.get()));
    // The name has no terminator within its field, so the read must stop at the field's end; the
    // draw below checks that the same 128 characters reach the map.
    ASSERT_NE(pManager, nullptr);
    EXPECT_EQ(pManager->GetPendingInfo(0)->GetName(), std::string(128, 'n'));
    pManager->Process();
    auto shown = ShownEffects();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, std::string(128, 'n'));

    EXPECT_EQ(CreateTerrainEffectManager(Fixture("missing.tme").c_str(), m_map.get()), nullptr);
    EXPECT_EQ(CreateTerrainEffectManager(nullptr, m_map.get()), nullptr);
}

TEST_F(TerrainEffect, RandomDelayIsDrawnAfreshAtEveryCheck) {
    // A fixed seed makes the run repeatable, though the bounds checked below do not depend on the
    // seed.
    CrtSrand(12345);
    std::unique_ptr<CTerrainEffectManager> pManager(
        CreateTerrainEffectManager(Fixture("random.tme").c_str(), m_map.get()));
    ASSERT_NE(pManager, nullptr);
    m_clock.Advance(99);
    pManager->Process();
    EXPECT_EQ(pManager->GetPendingAmount(), 1) << "never before the fixed delay";
    int started = -1;
    // The record has a fixed delay of 100 and a range of 50, so a draw adds 0 to 49. At 120 ms it
    // starts if that check draws 20 or less; at 149 even a draw of 49 is reached, so the loop
    // needs to go no further. If nothing starts, the -1 fails the check below.
    for (int t = 100; t < 150 && started < 0; ++t) {
        m_clock.Advance(1);
        pManager->Process();
        if (pManager->GetPendingAmount() == 0)
            started = t;
    }
    EXPECT_GE(started, 100);
    EXPECT_LE(started, 149) << "at the latest at delay + range - 1";
}

TEST_F(TerrainEffect, ListDeletesFinishedManagersOnly) {
    CTerrainEffectList list;
    CTerrainEffectManager* pEmpty =
        CreateTerrainEffectManager(Fixture("empty.tme").c_str(), m_map.get());
    CTerrainEffectManager* pTwo =
        CreateTerrainEffectManager(Fixture("two.tme").c_str(), m_map.get());
    // The list takes over both raw pointers, so the test deletes neither. The empty manager
    // finishes on the first Process and is dropped; the other stays, with one effect running and
    // one pending.
    list.Add(pEmpty);
    list.Add(pTwo);
    list.Process();
    EXPECT_EQ(list.GetAmount(), 1);
    // The ring is still running here, so the empty frame checked below shows that clearing
    // withdraws it from the map and does not merely forget the manager.
    list.Clear();
    EXPECT_EQ(list.GetAmount(), 0);
    EXPECT_TRUE(ShownEffects().empty()) << "a cleared manager gives its effects back";
}

// ---------------------------------------------------------------------------
// Terrain magic objects.

class TerrainMagic : public TerrainEffect {
protected:
    // The scratch folder is a member and so already the current folder when this body runs. Phase
    // paths are relative, as in "ini/tme/phase_a.tme", so the files must lie under it.
    TerrainMagic() {
        for (const char* name : {"phase_a.tme", "phase_b.tme", "phase_c.tme"}) {
            std::filesystem::create_directories(m_cwd.Path() / "ini" / "tme");
            std::filesystem::copy_file(Fixture(name), m_cwd.Path() / "ini" / "tme" / name);
        }
    }

    // The magic's line, through the role data file's reader.
    void SetPhases(const char* a, const char* b, const char* c) {
        m_cwd.Write("magic.txt", "terrainmagic " + std::to_string(kMagicType) + " " + a + " " + b +
                                     " " + c + "\n");
        // A second call in one test writes the same type again, and objects made afterwards use
        // the new names. A failure here returns only from this helper.
        ASSERT_EQ(LoadRoleDataFile((m_cwd.Path() / "magic.txt").string()), 1);
    }

    // Gives null when the type has no row, so SetPhases comes first. The map and cell are set
    // before the object is handed out because Process starts the first phase straight away.
    std::unique_ptr<CTerrainMagicObj> Make() {
        std::unique_ptr<CTerrainMagicObj> pObj(CreateTerrainMagicObj(kMagicType, 9));
        if (pObj) {
            pObj->SetMap(m_map.get());
            pObj->SetCellPos(3, 2);
        }
        return pObj;
    }

    // Runs frames until the state changes (at most n); the effects started.
    std::vector<std::string> Frame(CTerrainMagicObj& obj) {
        // Runs exactly one frame. The names returned are those of all effects on the map after it,
        // including ones that were already running.
        obj.Process();
        std::vector<std::string> names;
        for (const DrawCall& c : ShownEffects())
            names.push_back(c.text);
        return names;
    }

    testsupport::TempCwd m_cwd;
};

TEST_F(TerrainMagic, PhasesPlayInOrder) {
    SetPhases("phase_a.tme", "phase_b.tme", "phase_c.tme");
    auto pObj = Make();
    ASSERT_NE(pObj, nullptr);
    EXPECT_STREQ(pObj->GetPhasePath(0), "ini/tme/phase_a.tme");

    // One Process both opens the phase file and starts its effect, so the first frame already
    // shows it.
    EXPECT_EQ(Frame(*pObj), std::vector<std::string>{"magic_a"});
    EXPECT_EQ(pObj->GetState(), TMSTATE_FIRST);
    int wx = 0, wy = 0;
    m_map->CellToWorld(3, 2, &wx, &wy);
    plat::gfx::Reset();
    m_map->Show();
    ASSERT_EQ(plat::gfx::Calls(DrawKind::Effect).size(), 1u);
    EXPECT_EQ(plat::gfx::Calls(DrawKind::Effect)[0].x1, wx) << "played at the cell's world point";
    EXPECT_EQ(plat::gfx::Calls(DrawKind::Effect)[0].y1, wy);

    m_clock.Advance(kEffectLife);
    // The frame that ends a phase only advances the state; the next phase's effect appears on the
    // following Process, which is why Frame is called again.
    pObj->Process();
    EXPECT_EQ(pObj->GetState(), TMSTATE_SECOND) << "the first phase ends with its effect";
    EXPECT_EQ(Frame(*pObj), std::vector<std::string>{"magic_b"});
    m_clock.Advance(kEffectLife);
    pObj->Process();
    EXPECT_EQ(pObj->GetState(), TMSTATE_CLOSING);
    EXPECT_EQ(Frame(*pObj), std::vector<std::string>{"magic_c"});
    m_clock.Advance(kEffectLife);
    // The closing phase's end still answers 0, although the state is already finished. Only the
    // next call answers 1, so a caller waiting for 1 sees the end one frame later.
    EXPECT_EQ(pObj->Process(), 0);
    EXPECT_EQ(pObj->GetState(), TMSTATE_FINISHED);
    EXPECT_EQ(pObj->Process(), 1);
}

TEST_F(TerrainMagic, RemovalPlaysTheClosingPhaseNextAndAMissingPhaseIsSkipped) {
    SetPhases("phase_a.tme", "phase_b.tme", "phase_c.tme");
    auto pObj = Make();
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(Frame(*pObj), std::vector<std::string>{"magic_a"});
    // Takes effect at once: the manager is gone and its effect is off the map before another
    // Process. The state then skips the second phase and goes to the closing one.
    pObj->Remove();
    EXPECT_EQ(pObj->GetManager(), nullptr);
    EXPECT_TRUE(ShownEffects().empty()) << "the running phase is dropped";
    EXPECT_EQ(Frame(*pObj), std::vector<std::string>{"magic_c"});
    m_clock.Advance(kEffectLife);
    pObj->Process();
    EXPECT_EQ(pObj->GetState(), TMSTATE_FINISHED) << "the second phase never plays";

    // A first phase without a file: the second starts on the next frame.
    SetPhases("NULL", "phase_b.tme", "phase_c.tme");
    auto pSkip = Make();
    ASSERT_NE(pSkip, nullptr);
    // A phase without a file costs one empty frame: this Process moves to the second phase, and
    // the next one plays it.
    EXPECT_TRUE(Frame(*pSkip).empty());
    EXPECT_EQ(pSkip->GetState(), TMSTATE_SECOND);
    EXPECT_EQ(Frame(*pSkip), std::vector<std::string>{"magic_b"});
}

TEST_F(TerrainMagic, PhaseNamesFromDataStayInsideThePhaseFolder) {
    // A file outside the folder that a crafted name would reach.
    std::filesystem::copy_file(Fixture("phase_a.tme"), m_cwd.Path() / "escape.tme");
    // From ini/tme, the first name would climb two folders to the copy made above. That copy is a
    // playable phase, so a path that escaped would show "magic_a" and not an empty frame.
    SetPhases("../../escape.tme", "sub/phase_b.tme", "..\\phase_c.tme");
    auto pObj = Make();
    ASSERT_NE(pObj, nullptr);
    for (int i = 0; i < 3; ++i) {
        const std::string path = pObj->GetPhasePath(i);
        SCOPED_TRACE(path);
        EXPECT_EQ(path.rfind("ini/tme/", 0), 0u);
        // The prefix "ini/tme/" is 8 characters long, so this leaves the bare file name, which
        // must hold no separator of either kind and no "..".
        const std::string name = path.substr(8);
        EXPECT_EQ(name.find('/'), std::string::npos);
        EXPECT_EQ(name.find('\\'), std::string::npos);
        EXPECT_EQ(name.find(".."), std::string::npos);
    }
    EXPECT_TRUE(Frame(*pObj).empty()) << "the escaping file is not played";
    // The reduced name matches no file in the phase folder, so the phase is skipped just as a
    // missing one is.
    EXPECT_EQ(pObj->GetState(), TMSTATE_SECOND);
}

TEST_F(TerrainMagic, WithoutAMapTheObjectWaits) {
    SetPhases("phase_a.tme", "phase_b.tme", "phase_c.tme");
    // Created directly, because Make would set the map. Having no map differs from having no file:
    // the state stays on the first phase, so that phase is not lost.
    std::unique_ptr<CTerrainMagicObj> pObj(CreateTerrainMagicObj(kMagicType, 9));
    ASSERT_NE(pObj, nullptr);
    EXPECT_EQ(pObj->Process(), 0);
    EXPECT_EQ(pObj->GetState(), TMSTATE_FIRST);
    EXPECT_EQ(CreateTerrainMagicObj(kMagicType + 1, 9), nullptr) << "an unknown type";
}

} // namespace
