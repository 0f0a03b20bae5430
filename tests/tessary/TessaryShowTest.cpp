// The battle map's show loop, its own map objects and the release rules.
#include "3DTessary.h"
#include "CellTriangle.h"
#include "MapObj.h"
#include "foundation/ErrorReport.h"
#include "model3d/ISimple3DObj.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using tesstest::kTexCoords;
using tesstest::kVertices;

// A scene object of the game: records its colour and when it was drawn
// (the number of 3D draws made before it), and may fail to draw.
class ShowObj : public IMapObj {
public:
    explicit ShowObj(int type, bool fails = false) : m_type(type), m_fails(fails) {}
    int Release() override {
        ++released;
        return 0;
    }
    void Show() override {
        if (m_fails)
            throw std::runtime_error("broken picture");
        drawnAfter.push_back(static_cast<int>(plat::model3d::Draws().size()));
    }
    int Process() override {
        ++processed;
        return result;
    }
    int QueryMapFlag() override { return 0; }
    int GetObjType() override { return m_type; }
    void GetWorldPos(POINT* p) override { *p = POINT{160, -80}; }
    void GetCellPos(POINT* p) override { *p = POINT{2, -1}; }
    void SetCellPos(int, int) override {}
    void GetFootprint(POINT*) override {}
    void OnMapNotify(int, int) override {}
    void SetColor(DWORD c) override { colour = c; }
    void SetTag(int) override {}
    int IsSpecialMount() override { return 1; }
    DWORD GetColor() override { return colour; }

    int released = 0;
    int processed = 0;
    int result = 0;
    DWORD colour = 0;
    std::vector<int> drawnAfter;

private:
    int m_type;
    bool m_fails;
};

// A library object that counts its destruction.
class CountedCellObj : public CMapCellObj {
public:
    explicit CountedCellObj(int* pDeleted) : m_pDeleted(pDeleted) {}
    int Process() override { return finished; }
    int finished = 0;

protected:
    ~CountedCellObj() override { ++*m_pDeleted; }

private:
    int* m_pDeleted;
};

// A game object that takes itself off its map when it is released, as the
// game's roles do in their destructor.
class SelfRemovingObj : public ShowObj {
public:
    SelfRemovingObj(ITessary* pMap) : ShowObj(3), m_pMap(pMap) {}
    int Release() override {
        m_pMap->DelMapObj(this);
        return ShowObj::Release();
    }

private:
    ITessary* m_pMap;
};

class TessaryShowTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::model3d::Reset();
        RoleDataQuery()->Clear();
        m_map = static_cast<C3DTessary*>(C3DTessary::CreateInstance());
        ASSERT_NE(m_map, nullptr);
    }
    void TearDown() override {
        if (m_map)
            m_map->Release();
        WaitErrorReports();
        EXPECT_EQ(plat::model3d::LiveObjects(), 0);
        plat::model3d::Reset();
        RoleDataQuery()->Clear();
    }
    // A 3 x 1 grid of one-layer cells and two background objects.
    void BuildField() {
        ASSERT_TRUE(m_map->SetMapSize(3, 1));
        ASSERT_TRUE(m_map->CreateCells());
        for (int cx = -1; cx <= 1; ++cx)
            m_map->Cells().GetAt(cx + 1)->Init(9, 3, kVertices.data(), kTexCoords.data(), cx, 0, 0,
                                               0, 0);
        for (DWORD id : {501u, 502u})
            m_map->BgObjects().push_back(Simple3DObjCreate(id));
    }

    testsupport::TempCwd m_cwd;
    testsupport::ManualClock m_clock;
    C3DTessary* m_map = nullptr;
};

TEST_F(TessaryShowTest, BackgroundThenCellsThenTheShowListWithTheMapColour) {
    BuildField();
    CRoleRecord mapRec;
    mapRec.PutU32(BattleFieldLayout::BATTLE_BG_HEIGHT, static_cast<std::uint32_t>(-120));
    RoleDataQuery()->SetRecord(ROLETABLE_MAP_RECORD, 7, mapRec);
    m_map->SetMapId(7);
    m_map->SetColor(0x80FF40C0);

    m_map->BuildCamera();
    ShowObj a(3), b(6);
    m_map->AddShowObj(&a);
    m_map->AddShowObj(nullptr);
    EXPECT_EQ(m_map->AddShowObj(&b), 3);
    plat::model3d::ClearJournal();
    m_map->Show();

    const auto draws = plat::model3d::Draws();
    ASSERT_EQ(draws.size(), 5u) << "two background objects, three cells";
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(draws[i].id, 501u + i);
        EXPECT_EQ(draws[i].frame, 1) << "the map's frame count";
        EXPECT_EQ(draws[i].x, 0);
        EXPECT_EQ(draws[i].y, -120) << "the map record's background height";
        EXPECT_EQ(draws[i].light, 0);
        EXPECT_FLOAT_EQ(draws[i].lightDir[2], -1000.0f);
        EXPECT_EQ(draws[i].mode1, 5);
        EXPECT_EQ(draws[i].mode2, 6);
    }
    EXPECT_TRUE(draws[2].procedural);
    EXPECT_EQ(a.drawnAfter, std::vector<int>{5});
    EXPECT_EQ(b.drawnAfter, std::vector<int>{5});
    EXPECT_EQ(a.colour, 0x80FF40C0u);
    EXPECT_EQ(b.colour, 0x80FF40C0u);

    // Without a map record the background stands at height 0; an empty show
    // list still draws the field.
    m_map->SetMapId(8);
    m_map->BuildCamera();
    plat::model3d::ClearJournal();
    m_map->Show();
    EXPECT_EQ(plat::model3d::Draws().size(), 5u);
    EXPECT_EQ(plat::model3d::Draws()[0].y, 0);
    EXPECT_EQ(a.drawnAfter.size(), 1u) << "the show list lived one frame";

    // ClearEffects releases the background objects with the cells.
    m_map->ClearEffects();
    EXPECT_EQ(plat::model3d::LiveObjects(), 0);
    EXPECT_TRUE(m_map->BgObjects().empty());
    plat::model3d::ClearJournal();
    m_map->Show();
    EXPECT_TRUE(plat::model3d::Draws().empty());
}

TEST_F(TessaryShowTest, AnObjectThatFailsToDrawIsLoggedAndTheNextIsDrawn) {
    m_map->SetMapId(12);
    ShowObj broken(21, true), after(3);
    m_map->AddShowObj(&broken);
    m_map->AddShowObj(&after);
    m_map->Show();
    EXPECT_EQ(after.drawnAfter.size(), 1u);

    std::string line;
    for (const std::string& l : testsupport::DebugLogLines())
        if (l.find("C3DTessary::Show crash!") != std::string::npos)
            line = l;
    EXPECT_NE(line.find("CATCH(...): *** Tessary/3DTessary.cpp,"), std::string::npos) << line;
    EXPECT_NE(line.find(",type=21,map=12,IsTop=1,world=160,-80,cell=2,-1 C3DTessary::Show crash!"),
              std::string::npos)
        << line;
}

TEST_F(TessaryShowTest, FinishedLibraryObjectsAreDeletedAndGameObjectsKept) {
    int deleted = 0;
    auto* effect = new CountedCellObj(&deleted);
    auto* running = new CountedCellObj(&deleted);
    ShowObj hero(6), effect10(10);
    hero.result = 1;
    effect10.result = 1;
    for (IMapObj* o : std::initializer_list<IMapObj*>{&hero, effect, running, &effect10})
        m_map->AddMapObj(o);
    effect->finished = 1;
    // Type 13 objects are not finished by their result: only 10, 17 and 19 are.
    m_map->BuildCamera();
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(effect10.released, 1) << "a finished type-10 object leaves and is released";
    EXPECT_EQ(hero.released, 0) << "the type-6 hero stays";
    EXPECT_EQ(hero.processed, 1);
    m_map->BuildCamera();
    EXPECT_EQ(hero.processed, 2);
    EXPECT_EQ(effect10.processed, 1);

    // Clearing releases the library's objects and keeps the game's.
    m_map->ClearEffects();
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(hero.released, 0);
}

TEST_F(TessaryShowTest, ObjectsThatLeaveTheMapWhileReleasedAreReleasedOnce) {
    // Game-owned objects in front, so each removal shifts the entries behind it.
    ShowObj hero(6);
    for (int i = 0; i < 6; ++i)
        m_map->AddMapObj(&hero);
    std::vector<std::unique_ptr<SelfRemovingObj>> objs;
    for (int i = 0; i < 5; ++i) {
        objs.push_back(std::make_unique<SelfRemovingObj>(m_map));
        m_map->AddMapObj(objs.back().get());
    }
    // One of them was added twice: it has one life and is released once.
    m_map->AddMapObj(objs[2].get());
    m_map->ClearEffects();
    for (const auto& o : objs)
        EXPECT_EQ(o->released, 1);
    EXPECT_EQ(hero.released, 0);
    m_map->BuildCamera();
    EXPECT_EQ(hero.processed, 0) << "the list is empty";

    // The map's end clears the list the same way.
    for (const auto& o : objs)
        m_map->AddMapObj(o.get());
    m_map->Release();
    m_map = nullptr;
    for (const auto& o : objs)
        EXPECT_EQ(o->released, 2);
}

TEST_F(TessaryShowTest, AnObjectTakenOffTheMapIsNotDrawnThisFrame) {
    // A game object registered only for drawing, and one in the object list
    // that shows itself: both leave the map before the frame is drawn.
    auto shownOnly = std::make_unique<ShowObj>(3);
    auto listed = std::make_unique<ShowObj>(3);
    m_map->AddMapObj(listed.get());
    m_map->BuildCamera();
    m_map->AddShowObj(shownOnly.get());
    m_map->AddShowObj(listed.get());
    ShowObj stays(3);
    m_map->AddShowObj(&stays);
    m_map->DelMapObj(shownOnly.get());
    m_map->DelMapObj(listed.get());
    shownOnly.reset();
    listed.reset();
    m_map->Show();
    EXPECT_EQ(stays.drawnAfter.size(), 1u);
}

TEST_F(TessaryShowTest, CellObjectsStandOnTheirCell) {
    int deleted = 0;
    auto* obj = new CountedCellObj(&deleted);
    EXPECT_EQ(obj->GetObjType(), 13);
    EXPECT_EQ(obj->GetMap(), nullptr);
    EXPECT_EQ(obj->GetTag(), 0);
    POINT p{5, 5};
    obj->GetWorldPos(&p);
    EXPECT_EQ(p, (POINT{5, 5})) << "no map, no position";
    obj->GetFootprint(&p);
    EXPECT_EQ(p, (POINT{1, 1}));
    int x = 9, y = 9;
    EXPECT_EQ(obj->GetOffset(&x, &y), 0);
    EXPECT_EQ(x + y, 0);
    EXPECT_EQ(obj->QueryMapFlag() + obj->IsSpecialMount(), 0);

    ASSERT_TRUE(m_map->SetMapSize(5, 3));
    ASSERT_TRUE(m_map->CreateCells());
    obj->SetMap(m_map);
    obj->SetCellPos(2, -1);
    obj->SetTag(4);
    obj->SetColor(0x11223344);
    obj->GetCellPos(&p);
    EXPECT_EQ(p, (POINT{2, -1}));
    m_map->StartShake(1, 30);
    m_clock.Advance(1000);
    m_map->BuildCamera();
    obj->GetWorldPos(&p);
    EXPECT_EQ(p, (POINT{160, -110})) << "the cell's place with the shake";
    EXPECT_EQ(obj->GetTag(), 4);
    EXPECT_EQ(obj->GetColor(), 0x11223344u);
    EXPECT_EQ(obj->Release(), 0);
    EXPECT_EQ(deleted, 1);
}

} // namespace
