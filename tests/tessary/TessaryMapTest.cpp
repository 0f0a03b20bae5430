// The battle map's life and its lists of objects.
#include "3DTessary.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A scene object as the game registers it; records what the map asks of it.
class FakeObj : public IMapObj {
public:
    FakeObj(int type, int processResult = 0) : m_type(type), m_result(processResult) {}
    int Release() override {
        ++released;
        return 0;
    }
    void Show() override {}
    int Process() override {
        ++processed;
        return m_result;
    }
    int QueryMapFlag() override { return 0; }
    int GetObjType() override { return m_type; }
    void GetWorldPos(POINT*) override {}
    void GetCellPos(POINT*) override {}
    void SetCellPos(int, int) override {}
    void GetFootprint(POINT*) override {}
    void OnMapNotify(int, int) override {}
    void SetColor(DWORD) override {}
    void SetTag(int) override {}
    int IsSpecialMount() override { return 0; }
    DWORD GetColor() override { return 0; }

    int released = 0;
    int processed = 0;

private:
    int m_type;
    int m_result;
};

// What the map did to a HeapObj, kept outside it so that it can be read after
// the object is gone.
struct Tally {
    int processed = 0;
    int released = 0;
};

// An object the map releases for real: a call through an entry left behind
// after the release, or a second release, is a use after free.
class HeapObj final : public FakeObj {
public:
    // Process answers the results in turn, then 0.
    HeapObj(int type, std::vector<int> results, Tally* tally)
        : FakeObj(type), m_results(std::move(results)), m_tally(tally) {}
    int Release() override {
        ++m_tally->released;
        delete this;
        return 0;
    }
    int Process() override {
        const std::size_t n = static_cast<std::size_t>(m_tally->processed++);
        return n < m_results.size() ? m_results[n] : 0;
    }

private:
    std::vector<int> m_results;
    Tally* m_tally;
};

class TessaryMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_map = static_cast<C3DTessary*>(C3DTessary::CreateInstance());
        ASSERT_NE(m_map, nullptr);
    }
    void TearDown() override {
        if (m_map)
            m_map->Release();
    }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock;
    C3DTessary* m_map = nullptr;
};

TEST_F(TessaryMapTest, OneMapPerProcessWithFreshStateAfterRelease) {
    EXPECT_EQ(C3DTessary::CreateInstance(), m_map);
    m_map->SetDocId(4);
    m_map->SetMapId(5);
    m_map->SetColor(0x80808080);
    m_map->SetFollowMode(2);
    ASSERT_TRUE(m_map->SetMapSize(3, 3));
    ASSERT_TRUE(m_map->CreateCells());
    const CameraRecord moved = {1, 2, 3, 4, 5, 6, 0, 0, 0};
    m_map->SetCamera(&moved, 0);

    m_map->Release();
    EXPECT_EQ(C3DTessary::Instance(), nullptr);
    m_map = static_cast<C3DTessary*>(C3DTessary::CreateInstance());
    EXPECT_EQ(m_map->GetDocId(), 0);
    EXPECT_EQ(m_map->GetMapId(), 0);
    EXPECT_EQ(m_map->GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(m_map->GetCellCount(), 0);
    EXPECT_EQ(m_map->GetMapValueE(), 0);
    EXPECT_EQ(m_map->Init(77), 1);
    const CameraRecord* cam = m_map->GetCamera();
    EXPECT_EQ(cam->fEyeZ, -1600.0f);
    EXPECT_EQ(cam->fLookY, -10.0f);
    EXPECT_EQ(cam->fAngleX, -0.33f);
    EXPECT_EQ(cam->fAngleY, -5.18f);
    EXPECT_EQ(m_map->GetCameraDistance(), -1600.0f);
}

TEST_F(TessaryMapTest, ReleaseLetsTheGameKeepItsOwnObjects) {
    FakeObj own0(0), own6(6), own7(7), role(3), effect(10);
    for (FakeObj* o : {&own0, &own6, &own7, &role, &effect})
        m_map->AddMapObj(o);
    m_map->AddMapObj(nullptr);
    m_map->Release();
    m_map = nullptr;
    EXPECT_EQ(own0.released + own6.released + own7.released, 0);
    EXPECT_EQ(role.released, 1);
    EXPECT_EQ(effect.released, 1);
}

TEST_F(TessaryMapTest, FinishedEffectsLeaveTheListEachFrame) {
    FakeObj done(10, 1), running(10, 0), kept(6, 1), hidden(1, 1), twice(17, 1);
    for (FakeObj* o : {&done, &running, &kept, &hidden, &twice, &twice})
        m_map->AddMapObj(o);
    EXPECT_EQ(m_map->AddShowObj(&running), 1);
    EXPECT_EQ(m_map->AddShowObj(&kept), 2);

    m_map->BuildCamera();
    EXPECT_EQ(done.released, 1);
    EXPECT_EQ(running.released, 0);
    EXPECT_EQ(kept.released, 0);
    EXPECT_EQ(hidden.processed, 0) << "type 1 is not processed";
    EXPECT_EQ(twice.processed, 2);
    EXPECT_EQ(twice.released, 1) << "one entry at a time, released with the last";
    EXPECT_EQ(m_map->AddShowObj(&running), 1) << "the show list lives one frame";

    // A removed object is not released, and an unknown one changes nothing.
    m_map->DelMapObj(&running);
    m_map->DelMapObj(&done);
    m_map->BuildCamera();
    EXPECT_EQ(running.processed, 1);
    EXPECT_EQ(kept.processed, 2);
    EXPECT_EQ(running.released, 0);

    m_map->ClearEffects();
    m_map->BuildCamera();
    EXPECT_EQ(kept.processed, 2) << "cleared from the list";
    EXPECT_EQ(kept.released, 0);
}

// An object added twice is processed through both entries and leaves one
// entry at a time, but it has one life: the map releases it once, with its
// last entry, and never calls it after that.
TEST_F(TessaryMapTest, AnObjectListedTwiceIsReleasedOnceWithItsLastEntry) {
    struct Case {
        std::vector<int> results; // what Process answers, call by call
        int processedFrame1, releasedFrame1;
        int processedFrame2, releasedFrame2;
    } cases[] = {
        {{1, 1}, 2, 1, 2, 1},    // both entries finish in the same frame
        {{1, 0, 1}, 2, 0, 3, 1}, // the entry left behind finishes a frame later
        {{0, 1}, 2, 0, 3, 0},    // the front entry finishes: the back one goes
        {{}, 2, 0, 4, 0},        // never finishes: the clear releases it
    };
    for (int type : {10, 17, 19}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << "type " << type << ", case " << (&c - cases));
            Tally tally;
            auto* obj = new HeapObj(type, c.results, &tally);
            m_map->AddMapObj(obj);
            m_map->AddMapObj(obj);
            m_map->BuildCamera();
            EXPECT_EQ(tally.processed, c.processedFrame1);
            EXPECT_EQ(tally.released, c.releasedFrame1);
            m_map->BuildCamera();
            EXPECT_EQ(tally.processed, c.processedFrame2);
            EXPECT_EQ(tally.released, c.releasedFrame2);
            m_map->Show();
            m_map->ClearEffects();
            EXPECT_EQ(tally.released, 1);
        }
    }
}

} // namespace
