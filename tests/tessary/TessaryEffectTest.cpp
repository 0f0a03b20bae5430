// Map effects: placing, processing, showing, stopping and deleting them.
#include "TessaryMapFixture.h"

#include "3DTessary.h"
#include "3DTessaryEffect.h"

#include "effect3d/IMy3DEffect.h"
#include "gfx/GfxRecorder.h"
#include "model3d/ISimple3DObj.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr float kPi = 3.14159265f;

// Runs map effects against recorded graphics and a manual clock: effects are added through the
// map, taken through frames, and then checked by what was drawn and how many effect sets are still
// alive. A frame has two steps in a fixed order, BuildCamera to process the objects and Show to
// draw them. An effect that is finished, stopped or deleted is released by the map, so its pointer
// must not be used after that; the tests then look only at the global counts.
class TessaryEffectTest : public tesstest::TessaryMapFixture {
protected:
    // The recorder is cleared before the fixture makes its map, so nothing recorded by an earlier
    // test can be counted in this one.
    void SetUp() override {
        plat::gfx::Reset();
        TessaryMapFixture::SetUp();
    }
    // Reverse order of SetUp: the fixture goes first and the recorder is emptied last, so whatever
    // the teardown records is wiped as well.
    void TearDown() override {
        TessaryMapFixture::TearDown();
        plat::gfx::Reset();
    }

    // Gives the implementation object behind the interface, so tests can reach members such as
    // SetDir and GetAngle1, or null when the map refuses the effect. The map keeps the effect; the
    // pointer is good only until the effect leaves it. The default direction -1 leaves angle 1
    // alone.
    C3DTessaryEffect* Add(const char* name, POINT at = {0, 0}, int autoRemove = 1, int dir = -1) {
        ITessaryEffect* e = m_map->AddEffect(&at, name, autoRemove, dir);
        return e ? static_cast<C3DTessaryEffect*>(e->GetMapObj()) : nullptr;
    }
    // One frame: process, then draw; returns the 3D-effect parts drawn.
    std::size_t Frame() {
        // Reset comes before the two steps so that the count returned covers this frame alone.
        plat::gfx::Reset();
        m_map->BuildCamera();
        m_map->Show();
        return plat::effect3d::Draws().size();
    }
};

// Directions 0 to 7 start at 5 pi / 4 and go down by pi / 4 a step, so 3 gives 5 pi / 4 - 3 pi / 4
// = pi / 2. Larger numbers wrap by 8, so 9 acts as 1 and 16 as 0. The remainder of a negative
// number stays negative in C++, so -8 and -16 give 0 and count as direction 0, while -1 or -9
// match no direction.
TEST_F(TessaryEffectTest, DirectionTable) {
    C3DTessaryEffect* e = Add("burst");
    ASSERT_NE(e, nullptr);
    const struct {
        int dir;
        float angle;
    } cases[] = {
        {0, 5 * kPi / 4}, {1, kPi},          {2, 3 * kPi / 4},  {3, kPi / 2},
        {4, kPi / 4},     {5, 0.0f},         {6, -kPi / 4},     {7, -kPi / 2},
        {9, kPi},         {-8, 5 * kPi / 4}, {16, 5 * kPi / 4}, {-16, 5 * kPi / 4},
    };
    for (const auto& c : cases) {
        // 100 is no angle of the table, so a SetDir that changed nothing would show up here
        // instead of passing on the value left by the previous case.
        e->SetAngles(100.0f, 0.0f, 0.0f);
        e->SetDir(c.dir);
        EXPECT_NEAR(e->GetAngle1(), c.angle, 1e-6) << c.dir;
    }
    // Direction given at creation must end in the same angles as SetDir; these two are compared
    // exactly, not within a tolerance.
    EXPECT_EQ(Add("burst", {0, 0}, 1, 2)->GetAngle1(), 2.3561945f);
    EXPECT_EQ(Add("burst", {0, 0}, 1, 0)->GetAngle1(), 3.9269910f);
    // A negative direction that is not a multiple of 8 keeps angle 1.
    for (int dir : {-1, -7, -9, -15}) {
        e->SetAngles(0.25f, 0.0f, 0.0f);
        e->SetDir(dir);
        EXPECT_EQ(e->GetAngle1(), 0.25f) << dir;
    }
}

TEST_F(TessaryEffectTest, NamedEffectIsPlacedShownAndAutoRemovedWhenDone) {
    // The duration is set before the effect is made and is measured on the fixture's manual clock,
    // so the effect ends only when the test advances time.
    plat::effect3d::SetEffectDuration("burst", 300);
    const POINT place{170, -90};
    ITessaryEffect* ctl = m_map->AddEffect(&place, "burst", 1, 3);
    ASSERT_NE(ctl, nullptr);
    auto* e = static_cast<C3DTessaryEffect*>(ctl->GetMapObj());
    EXPECT_EQ(e->GetObjType(), 10);
    POINT cell{};
    e->GetCellPos(&cell);
    EXPECT_EQ(cell, (POINT{2, -1}));
    POINT pos{};
    EXPECT_EQ(ctl->GetPos(&pos), &pos);
    EXPECT_EQ(pos, (POINT{170, -90}));
    EXPECT_TRUE(e->IsNamed("burst"));
    EXPECT_FALSE(e->IsNamed("Burst")) << "names are case-sensitive";
    EXPECT_FALSE(e->IsNamed(""));
    EXPECT_FALSE(e->IsNamed(nullptr));
    EXPECT_NE(ctl->Get3DEffect(), nullptr);

    ctl->SetHeight(30);
    // Replaces the pi / 2 that direction 3 gave angle 1 at creation; the three values differ so
    // that a swapped axis is noticed.
    ctl->SetAngles(0.5f, 1.0f, 1.5f);
    ASSERT_EQ(Frame(), 1u);
    const auto d = plat::effect3d::Draws()[0];
    EXPECT_EQ(d.name, "burst");
    // Angles go as (angle 2, angle 3, angle 1); the height rides on z.
    EXPECT_EQ(d.setRotate.x, 1.0f);
    EXPECT_EQ(d.setRotate.y, 1.5f);
    EXPECT_EQ(d.setRotate.z, 0.5f);
    EXPECT_EQ(d.setTranslate.x, 170.0f);
    EXPECT_EQ(d.setTranslate.y, -90.0f);
    EXPECT_EQ(d.setTranslate.z, 30.0f);
    EXPECT_EQ(ctl->IsFinished(), 0);

    const POINT moved{400, 0};
    ctl->SetPos(&moved);
    // Exactly the duration has passed, which already counts as finished. Processing comes before
    // drawing, so the effect is gone in the same frame and is not drawn a last time. From here on
    // ctl and e point to a released object.
    m_clock.Advance(300);
    EXPECT_EQ(Frame(), 0u) << "finished: removed, not shown";
    EXPECT_EQ(plat::effect3d::LiveSets(), 0);
}

// With autoRemove 0 the end of the effect is only reported, through IsFinished and IsOver. The map
// keeps the object however much time passes, and its holder may go on calling it.
TEST_F(TessaryEffectTest, FinishedEffectWithoutAutoRemoveStaysOnShow) {
    plat::effect3d::SetEffectDuration("flash", 100);
    const POINT place{0, 0};
    ITessaryEffect* ctl = m_map->AddEffect(&place, "flash", 0, -1);
    ASSERT_NE(ctl, nullptr);
    m_clock.Advance(100);
    Frame();
    EXPECT_EQ(ctl->IsFinished(), 1);
    EXPECT_EQ(ctl->IsOver(), 1);
    EXPECT_EQ(plat::effect3d::LiveSets(), 1) << "kept";
    m_clock.Advance(1000);
    Frame();
    EXPECT_EQ(plat::effect3d::LiveSets(), 1);
}

TEST_F(TessaryEffectTest, StoppedEffectIsHiddenAndLeavesOnTheEleventhFrame) {
    plat::effect3d::SetEffectDuration("flambeau", 0); // never ends by itself
    const POINT place{0, 0};
    ITessaryEffect* ctl = m_map->AddEffect(&place, "flambeau", 0, -1);
    ASSERT_NE(ctl, nullptr);
    EXPECT_EQ(Frame(), 1u);
    ctl->Stop();
    // Stop hides the effect at once but does not release it at once: for ten frames the set stays
    // alive without being drawn, and the eleventh frame's processing releases it. Until then the
    // pointer remains usable.
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(Frame(), 0u) << "frame " << i;
        EXPECT_EQ(plat::effect3d::LiveSets(), 1) << "frame " << i;
    }
    Frame();
    EXPECT_EQ(plat::effect3d::LiveSets(), 0);
}

TEST_F(TessaryEffectTest, SimpleObjectEffectShowsEveryFrameUnderTheMapLight) {
    const POINT place{80, 160};
    // A name of '$' and a number makes a simple 3D object with that number as its id, here 12,
    // instead of a named effect. Direction works the same way for both kinds.
    ITessaryEffect* ctl = m_map->AddEffect(&place, "$12", 1, 3);
    ASSERT_NE(ctl, nullptr);
    auto* e = static_cast<C3DTessaryEffect*>(ctl->GetMapObj());
    EXPECT_TRUE(e->IsSimpleObject());
    EXPECT_NEAR(e->GetAngle1(), kPi / 2, 1e-6);
    m_map->SetColor(0xFF808080);
    for (int i = 1; i <= 3; ++i) {
        plat::model3d::ClearJournal();
        // The clock jumps far ahead on each pass, yet the frame number goes up by just one and the
        // effect is not finished although autoRemove is 1: these objects advance by frames, not by
        // time.
        m_clock.Advance(100000);
        m_map->BuildCamera();
        m_map->Show();
        const auto draws = plat::model3d::Draws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].id, 12u);
        EXPECT_EQ(draws[0].frame, i);
        EXPECT_EQ(draws[0].x, 80);
        EXPECT_EQ(draws[0].y, 160);
        EXPECT_EQ(draws[0].mode1, 5);
        EXPECT_EQ(draws[0].mode2, 6);
        // The light level is the sum of the three colour channels over 7650, which is 10 * 765.
        // For 0x808080 that is 3 * 128 = 384, about 0.05, and full white gives 765 / 7650 = 0.1.
        // The alpha byte takes no part.
        EXPECT_FLOAT_EQ(draws[0].lightColour[1], 384.0f / 7650.0f);
        EXPECT_FLOAT_EQ(draws[0].lightColour[3], 384.0f / 7650.0f);
        EXPECT_EQ(ctl->IsFinished(), 0);
    }
    EXPECT_FLOAT_EQ(C3DTessaryEffect::LightLevel(0xFFFFFFFF), 0.1f);
    // The map light's word is 0xAARRGGBB: an opaque black gives no light,
    // and the demo battle field's day (0x9090A8) its three channels.
    EXPECT_FLOAT_EQ(C3DTessaryEffect::LightLevel(0xFF000000), 0.0f);
    EXPECT_FLOAT_EQ(C3DTessaryEffect::LightLevel(0xFF9090A8), 456.0f / 7650.0f);
}

TEST_F(TessaryEffectTest, DelEffectByNameAndByPosition) {
    const POINT a{80, 0}, b{160, 0};
    Add("flambeau", a, 0);
    Add("flambeau", b, 0);
    Add("flambeau", a, 0);
    Add("torch", a, 0);
    EXPECT_EQ(plat::effect3d::LiveSets(), 4);
    // Name and point must both match, so only the flambeau at b goes, 4 to 3; asking again finds
    // nothing and changes nothing.
    m_map->DelEffect("flambeau", &b);
    EXPECT_EQ(plat::effect3d::LiveSets(), 3);
    m_map->DelEffect("flambeau", &b);
    EXPECT_EQ(plat::effect3d::LiveSets(), 3);
    // A null or empty name matches no effect; it does not mean all of them.
    m_map->DelEffect(nullptr, nullptr);
    m_map->DelEffect("", nullptr);
    EXPECT_EQ(plat::effect3d::LiveSets(), 3);
    // A null point means any place, so both remaining flambeaux go in one call.
    m_map->DelEffect("flambeau", nullptr);
    EXPECT_EQ(plat::effect3d::LiveSets(), 1) << "the torch stays";
    EXPECT_EQ(Frame(), 1u);

    // The caller may hand an effect back through IMapEffect::Release.
    ITessaryEffect* ctl = m_map->AddEffect(&b, "aura", 0, -1);
    IMapEffect* handle = ctl;
    // Released through the base interface, the effect must also drop out of the map's list, or the
    // next frame would process and draw a dead object.
    handle->Release();
    EXPECT_EQ(plat::effect3d::LiveSets(), 1);
    EXPECT_EQ(Frame(), 1u);
}

TEST_F(TessaryEffectTest, BadNamesAndMissingLibrariesAreRefused) {
    const POINT at{0, 0};
    EXPECT_EQ(m_map->AddEffect(&at, nullptr, 1, 0), nullptr);
    EXPECT_EQ(m_map->AddEffect(&at, "", 1, 0), nullptr);
    EXPECT_EQ(m_map->AddEffect(&at, "$", 1, 0), nullptr);
    EXPECT_EQ(m_map->AddEffect(&at, "$torch", 1, 0), nullptr);
    EXPECT_EQ(m_map->AddEffect(nullptr, "torch", 1, 0), nullptr);
    const std::string name63(63, 'n'), name64(64, 'n');
    // The limit is 63 bytes without the terminating zero. This accepted effect stays on the map
    // and is the one live set counted at the end.
    EXPECT_NE(m_map->AddEffect(&at, name63.c_str(), 1, 0), nullptr);
    EXPECT_EQ(m_map->AddEffect(&at, name64.c_str(), 1, 0), nullptr);
    EXPECT_TRUE(LogHas("effect name longer than 63 bytes refused"));

    // The two kinds of object are made unavailable one at a time, and each is restored before the
    // next check, so a refusal can be put down to one of them.
    plat::effect3d::SetCreateAvailable(false);
    EXPECT_EQ(m_map->AddEffect(&at, "torch", 1, 0), nullptr);
    EXPECT_NE(m_map->AddEffect(&at, "$5", 1, 0), nullptr) << "a simple object needs no effect";
    plat::effect3d::SetCreateAvailable(true);
    plat::model3d::SetCreateAvailable(false);
    EXPECT_EQ(m_map->AddEffect(&at, "$5", 1, 0), nullptr);
    plat::model3d::SetCreateAvailable(true);
    EXPECT_EQ(plat::effect3d::LiveSets(), 1) << "refused effects leave nothing behind";
}

// The game may delete or clear effects between a frame's processing and its
// drawing; what was released there is not drawn.
TEST_F(TessaryEffectTest, EffectsReleasedAfterProcessingAreNotDrawn) {
    const POINT at{80, 0};
    // Runs the removal between the two halves of a frame. The ASSERT leaves only this lambda, not
    // the test. Each pass ends with no live sets, so the next one starts from an empty map.
    auto frameWith = [&](auto&& removeBeforeShow) {
        ITessaryEffect* ctl = m_map->AddEffect(&at, "flambeau", 0, -1);
        ASSERT_NE(ctl, nullptr);
        plat::gfx::Reset();
        m_map->BuildCamera();
        removeBeforeShow(ctl);
        EXPECT_EQ(plat::effect3d::LiveSets(), 0);
        m_map->Show();
        EXPECT_TRUE(plat::effect3d::Draws().empty());
    };
    frameWith([&](ITessaryEffect*) { m_map->DelEffect("flambeau", nullptr); });
    frameWith([&](ITessaryEffect*) { m_map->ClearEffects(); });
    frameWith([&](ITessaryEffect*) { m_map->LoadMap(1); });
    frameWith([&](ITessaryEffect* ctl) { static_cast<IMapEffect*>(ctl)->Release(); });
}

// An effect the map lists twice has one life: whichever way it leaves, it is
// released once and nothing calls it afterwards.
TEST_F(TessaryEffectTest, AnEffectListedTwiceIsReleasedOnceWhicheverWayItLeaves) {
    plat::effect3d::SetEffectDuration("flambeau", 100);
    const POINT at{80, 0};
    const struct {
        const char* way;
        int autoRemove;
        // The lambdas capture nothing so that they convert to plain function pointers; that is why
        // the map, the effect, the clock and the point are all passed in.
        void (*drop)(C3DTessary*, ITessaryEffect*, testsupport::ManualClock&, const POINT&);
    } ways[] = {
        {"finished", 1,
         [](C3DTessary* map, ITessaryEffect*, testsupport::ManualClock& clock, const POINT&) {
             clock.Advance(100);
             map->BuildCamera();
         }},
        {"stopped", 0,
         [](C3DTessary* map, ITessaryEffect* ctl, testsupport::ManualClock&, const POINT&) {
             ctl->Stop();
             // Eleven rounds of processing are enough to let a stopped effect go; Show is not
             // called, so the count does not depend on drawing.
             for (int i = 0; i < 11; ++i)
                 map->BuildCamera();
         }},
        {"deleted by name", 0,
         [](C3DTessary* map, ITessaryEffect*, testsupport::ManualClock&, const POINT&) {
             map->DelEffect("flambeau", nullptr);
         }},
        {"deleted at its point", 0,
         [](C3DTessary* map, ITessaryEffect*, testsupport::ManualClock&, const POINT& at) {
             map->DelEffect("flambeau", &at);
         }},
        {"released by its holder", 0,
         [](C3DTessary*, ITessaryEffect* ctl, testsupport::ManualClock&, const POINT&) {
             static_cast<IMapEffect*>(ctl)->Release();
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        ITessaryEffect* ctl = m_map->AddEffect(&at, "flambeau", w.autoRemove, -1);
        ASSERT_NE(ctl, nullptr);
        // AddEffect has already listed the object, so this makes a second entry for the same one.
        // One live set is then drawn twice per frame.
        m_map->AddMapObj(ctl->GetMapObj());
        EXPECT_EQ(Frame(), 2u) << "processed and shown through both entries";
        w.drop(m_map, ctl, m_clock, at);
        EXPECT_EQ(plat::effect3d::LiveSets(), 0);
        // Two more frames go over the map's list after the release. An entry left behind would be
        // called here, and ClearEffects below would release it again.
        EXPECT_EQ(Frame(), 0u);
        EXPECT_EQ(Frame(), 0u);
        m_map->ClearEffects();
    }
}

// Named effects and simple objects are counted by different libraries, so both counts must fall to
// zero. Loading a map clears the old effects just as ClearEffects does.
TEST_F(TessaryEffectTest, EffectsLeaveWithTheMapsObjects) {
    Add("torch");
    Add("$3");
    m_map->ClearEffects();
    EXPECT_EQ(plat::effect3d::LiveSets(), 0);
    EXPECT_EQ(plat::model3d::LiveObjects(), 0);
    Add("torch");
    m_map->LoadMap(1);
    EXPECT_EQ(plat::effect3d::LiveSets(), 0);
}

} // namespace
