#include "RoleTestSupport.h"

#include <memory>

namespace {

using namespace roletest;

// A map item: a scene object with a world position of its own, counting what
// the map asks of it.
class CItem : public CSceneObj {
public:
    explicit CItem(POINT world, int* deletions = nullptr)
        : m_world(world), m_deletions(deletions) {}
    ~CItem() override {
        if (m_deletions)
            ++*m_deletions;
    }
    void Show() override { ++shows; }
    int Process() override {
        ++processes;
        return 0;
    }
    void GetWorldPos(POINT* p) override { *p = m_world; }
    int shows = 0;
    int processes = 0;

private:
    POINT m_world;
    int* m_deletions;
};

TEST_F(RoleTest, SceneObjectBaseOperations) {
    CItem item({0, 0});
    POINT size{};
    item.GetFootprint(&size);
    EXPECT_EQ(size, (POINT{1, 1}));
    EXPECT_EQ(item.QueryMapFlag(), 0);
    EXPECT_EQ(item.IsSpecialMount(), 0);
    item.SetTag(42);
    EXPECT_EQ(item.GetTag(), 42);

    struct Case {
        bool bright;
        DWORD in, out;
    } cases[] = {
        {false, 0x80402010, 0x80402010},
        {true, 0x80402010, 0x80804020},
        {true, 0x7F90FF81, 0x7FFFFFFF}, // doubled channels stop at 255, alpha stays
        {true, 0xFF000000, 0xFF000000},
    };
    for (const auto& c : cases) {
        item.SetBright(c.bright);
        item.SetColor(c.in);
        EXPECT_EQ(item.GetColor(), c.out) << std::hex << c.in;
    }
}

TEST_F(RoleTest, MapRunsRegisteredObjectsAndForgetsDeletedOnes) {
    int deletions = 0;
    auto* kept = new CItem({100, 50});
    auto* gone = new CItem({200, 60}, &deletions);
    kept->AddToMap(Map());
    gone->AddToMap(Map());
    kept->RefreshOnMap(Map());
    gone->RefreshOnMap(Map());
    delete gone; // its destructor takes it off the map's lists
    EXPECT_EQ(deletions, 1);
    Map()->Process();
    Map()->Show();
    EXPECT_EQ(kept->processes, 1);
    EXPECT_EQ(kept->shows, 1);

    // Release deletes through the map's own operation.
    gone = new CItem({200, 60}, &deletions);
    gone->AddToMap(Map());
    gone->RefreshOnMap(Map());
    EXPECT_EQ(static_cast<IMapObj*>(gone)->Release(), 0);
    EXPECT_EQ(deletions, 2);
    Map()->Process();
    Map()->Show();
    EXPECT_EQ(kept->processes, 2);

    kept->RemoveFromMap();
    Map()->Process();
    EXPECT_EQ(kept->processes, 2);
    EXPECT_EQ(kept->GetRegisteredMap(), nullptr);
    delete kept;
}

TEST_F(RoleTest, MovingToAnotherMapLeavesTheFirst) {
    IGamemap* other = CreateNewGamemap();
    {
        CItem item({10, 10});
        item.AddToMap(Map());
        item.AddToMap(other);
        Map()->Process();
        EXPECT_EQ(item.processes, 0);
        other->Process();
        EXPECT_EQ(item.processes, 1);
        EXPECT_EQ(item.GetRegisteredMap(), other);
    }
    other->Process(); // the item is gone from this map too
    other->Release();
}

// A map's owner destroys it while objects that outlive it still name it:
// after ForgetMap they are destroyed without reaching it (the sanitized
// build catches a call into the freed map), and objects on other maps, or
// registered again, keep their map.
TEST_F(RoleTest, ObjectsForgetAMapDestroyedBeforeThem) {
    IGamemap* doomed = CreateNewGamemap();
    auto first = std::make_unique<CItem>(POINT{10, 10});
    auto second = std::make_unique<CItem>(POINT{20, 10});
    CItem elsewhere({30, 10});
    first->AddToMap(doomed);
    elsewhere.AddToMap(Map());
    second->AddToMap(doomed);
    second->RemoveFromMap();
    second->AddToMap(doomed);

    CSceneObj::ForgetMap(doomed);
    doomed->Release();
    EXPECT_EQ(first->GetRegisteredMap(), nullptr);
    EXPECT_EQ(second->GetRegisteredMap(), nullptr);
    EXPECT_EQ(elsewhere.GetRegisteredMap(), Map());
    first.reset();
    second->AddToMap(Map());
    Map()->Process();
    EXPECT_EQ(second->processes, 1);
    EXPECT_EQ(elsewhere.processes, 1);
    second.reset();
    Map()->Process(); // the deleted item left this map
    EXPECT_EQ(elsewhere.processes, 2);
}

TEST_F(RoleTest, DeletedRoleLeavesTheMapItWasDrawnOn) {
    auto* role = new CTestRole;
    ASSERT_TRUE(role->Create(1001, 1));
    role->SetPos(2, 2);
    role->Process(); // registers for this frame's drawing
    EXPECT_EQ(role->GetRegisteredMap(), Map());
    delete role;
    Map()->Show(); // would reach the deleted role otherwise
    EXPECT_EQ(plat::roleview::LiveViews(), 0);
}

TEST_F(RoleTest, RoleOutOfViewIsNotRegisteredForDrawing) {
    CTestRole role;
    role.SetPos(2, 2);
    const POINT far{5000, 5000};
    Map()->SetViewOrigin(&far);
    role.Process();
    EXPECT_EQ(role.GetRegisteredMap(), nullptr);
    Map()->Show();
    EXPECT_EQ(role.shows, 0);
}

} // namespace
