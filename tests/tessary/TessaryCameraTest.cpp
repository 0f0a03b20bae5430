// The battle camera: moves over time, zoom, turns, shake and jiggle, follow
// and camera paths.
#include "3DTessary.h"
#include "roledata/RoleData.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Nine values: look-at x, y, z, then eye x, y, z, then the three angles. The eye stands 1600 units
// behind the look-at point at the same height.
constexpr CameraRecord kDefault = {0, -10, 0, 0, -10, -1600, -0.33f, -5.18f, 0};

// Role records hold 32-bit words, so a float is stored by its bit pattern; memcpy copies it
// without breaking the aliasing rules.
std::uint32_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

// Walks the record as nine floats starting at fLookX, so it depends on the fields standing next to
// each other in the order that kDefault uses.
void ExpectCamera(const CameraRecord& got, const CameraRecord& want, const char* what) {
    const float* g = &got.fLookX;
    const float* w = &want.fLookX;
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(g[i], w[i], 1e-3) << what << ", value " << i;
}

// Separates a division by zero, which gives infinity or not-a-number, from a camera that is merely
// in the wrong place.
bool AllFinite(const CameraRecord& c) {
    const float* v = &c.fLookX;
    for (int i = 0; i < 9; ++i)
        if (!std::isfinite(v[i]))
            return false;
    return true;
}

// Time counts in milliseconds from the start of the path.
struct PathKey {
    int time;
    float fov;
    float eye[3];  // x, y, z
    float look[3]; // x, y, z
};

// A camera path record as the data set keeps it (eye and look-at as x, z, y).
CRoleRecord PathRecord(const std::vector<PathKey>& keys) {
    using namespace BattleFieldLayout;
    CRoleRecord rec;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Keys follow each other without a header, so key i starts at i * PATH_KEY_SIZE and the
        // record's length alone tells how many there are.
        const std::size_t o = i * PATH_KEY_SIZE;
        const PathKey& k = keys[i];
        rec.PutU32(o + KEY_TIME, static_cast<std::uint32_t>(k.time));
        rec.PutU32(o + KEY_FOV, Bits(k.fov));
        rec.PutU32(o + KEY_EYE_X, Bits(k.eye[0]));
        rec.PutU32(o + KEY_EYE_Y, Bits(k.eye[1]));
        rec.PutU32(o + KEY_EYE_Z, Bits(k.eye[2]));
        rec.PutU32(o + KEY_LOOK_X, Bits(k.look[0]));
        rec.PutU32(o + KEY_LOOK_Y, Bits(k.look[1]));
        rec.PutU32(o + KEY_LOOK_Z, Bits(k.look[2]));
    }
    return rec;
}

// The angles are 0 because a camera on a path gives up those it had before.
CameraRecord KeyCamera(const PathKey& k) {
    return {k.look[0], k.look[1], k.look[2], k.eye[0], k.eye[1], k.eye[2], 0, 0, 0};
}

class FollowTarget : public ITessaryFollowObj {
public:
    // Copies the current position, so a test can move the target between frames by writing to pos.
    void GetFollowPos(int* p) override {
        p[0] = pos[0];
        p[1] = pos[1];
        p[2] = pos[2];
    }
    int pos[3] = {0, 0, 0};
};

class TessaryCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The role data is shared by the whole program; records left by another test would change
        // zoom limits and paths here.
        RoleDataExQuery()->Clear();
        m_map = static_cast<C3DTessary*>(C3DTessary::CreateInstance());
        ASSERT_NE(m_map, nullptr);
    }
    void TearDown() override {
        // TearDown also runs after a failed SetUp, when there may be no map.
        if (m_map)
            m_map->Release();
        RoleDataExQuery()->Clear();
    }
    // Refers to the live camera, which later frames change. A test that needs an earlier state has
    // to copy it.
    const CameraRecord& Cam() { return *m_map->GetCamera(); }
    // The clock moves first, so the camera is built for the end of the step.
    void Frame(unsigned ms) {
        m_clock.Advance(ms);
        m_map->BuildCamera();
    }
    // Replaces record 0 of the settings; Zoom uses the new limits at once, without a new map.
    void SetZoomLimits(float fMin, float fMax) {
        CRoleRecord rec;
        rec.PutU32(BattleFieldLayout::ZOOM_MIN, Bits(fMin));
        rec.PutU32(BattleFieldLayout::ZOOM_MAX, Bits(fMax));
        RoleDataExQuery()->SetRecord(ROLETABLE_BATTLE_SETTINGS, 0, rec);
    }

    testsupport::ManualClock m_clock;
    C3DTessary* m_map = nullptr;
};

TEST_F(TessaryCameraTest, DefaultsAndMovesOverTime) {
    ExpectCamera(Cam(), kDefault, "default");
    EXPECT_EQ(m_map->GetMaxViewDistance(), 1600);
    EXPECT_EQ(m_map->GetCameraDistance(), -1600.0f);
    m_map->BuildCamera();
    ExpectCamera(Cam(), kDefault, "a settled camera stays");

    const CameraRecord a = {10, 20, 30, 100, -500, -1000, -0.5f, 1.0f, 0.25f};
    // SetCamera returns 0 when the target differs from the camera and 1 when there is nothing to
    // do.
    EXPECT_EQ(m_map->SetCamera(&a, 0), 0) << "it moved";
    ExpectCamera(Cam(), a, "nTime 0 jumps");
    EXPECT_EQ(m_map->SetCamera(&a, 0), 1) << "already there";

    const CameraRecord b = {30, 40, 50, 300, -700, -2000, -0.1f, 2.0f, 0.75f};
    EXPECT_EQ(m_map->SetCamera(&b, 1000), 0);
    ExpectCamera(Cam(), a, "the move starts where the camera is");
    Frame(500);
    // Each value lies midway between a and b: look x (10 + 30) / 2 = 20, angle x (-0.5 - 0.1) / 2
    // = -0.3.
    ExpectCamera(Cam(), {20, 30, 40, 200, -600, -1500, -0.3f, 1.5f, 0.5f}, "half way");

    // A new target set during a move is reached from the start of that move.
    const CameraRecord c = {0, 0, 0, 0, -100, -100, 0, 0, 0};
    m_map->SetCamera(&c, 1000);
    ExpectCamera(Cam(), a, "from the running move's start");
    Frame(999);
    Frame(1);
    ExpectCamera(Cam(), c, "arrived");
    // The distance is signed and is not the slant length, which would be about 141 here.
    EXPECT_EQ(m_map->GetCameraDistance(), -100.0f);

    EXPECT_EQ(m_map->SetCamera(nullptr, 0), 0);
    ExpectCamera(Cam(), c, "a null record changes nothing");
}

TEST_F(TessaryCameraTest, ZoomWithinTheDataSetLimits) {
    m_map->Zoom(1);
    ExpectCamera(Cam(), kDefault, "no limits, no zoom");

    SetZoomLimits(1000, 1500);
    m_map->Zoom(1);
    ExpectCamera(Cam(), kDefault, "distance 1600 is beyond the maximum");

    SetZoomLimits(1000, 2000);
    m_map->Zoom(1);
    CameraRecord out = kDefault;
    // The eye is straight behind the look-at point, so only z changes: 1600 * 1.1 = 1760.
    out.fEyeZ = -1760;
    ExpectCamera(Cam(), out, "10 % farther from the look-at point");
    m_map->BuildCamera();
    ExpectCamera(Cam(), out, "the camera stands where the zoom left it");

    m_map->Zoom(-1);
    // The step is taken from the present distance: 1760 * 0.9 = 1584, not back to 1600.
    out.fEyeZ = -1584;
    ExpectCamera(Cam(), out, "10 % nearer");

    SetZoomLimits(1600, 2000);
    m_map->Zoom(0);
    ExpectCamera(Cam(), out, "below the minimum, no zoom in");
}

TEST_F(TessaryCameraTest, RotateCameraPitchYawAndClamp) {
    // Turning by 0.1 at radius 1600 would put the eye at y = -10 + 160 = 150; negative y is up, so
    // that is below the ground. The whole call is dropped, its yaw included.
    m_map->RotateCamera(0.1f, 0.05f, 0);
    ExpectCamera(Cam(), kDefault, "the eye would come within 340 of the ground: refused");

    CameraRecord low = kDefault;
    // High enough for the same pitch: r is about 1881 and the eye comes down from -1000 to about
    // -835.
    low.fEyeY = -1000;
    m_map->SetCamera(&low, 0);
    m_map->RotateCamera(0.1f, 0.05f, 0.2f);
    // r = |(0, -990, -1600)|, a = asin(-990 / r); the eye turns by 0.1 about
    // the look-at point in its vertical plane.
    const double r = std::sqrt(990.0 * 990 + 1600.0 * 1600);
    const double a = std::asin(-990 / r);
    CameraRecord want = low;
    want.fEyeY = static_cast<float>(std::sin(a + 0.1) * r - 10);
    want.fEyeZ = static_cast<float>(-std::cos(a + 0.1) * r);
    // Pitch moves the eye but leaves angle x as it was; the other two angles are simply added.
    want.fAngleY += 0.05f;
    want.fAngleZ += 0.2f;
    ExpectCamera(Cam(), want, "pitch acts");
    m_map->BuildCamera();
    ExpectCamera(Cam(), want, "and the camera stays there");

    CameraRecord steep = kDefault;
    // Beyond a quarter turn on purpose; the clamp stops just short of half of pi.
    steep.fAngleX = -2.0f;
    m_map->SetCamera(&steep, 0);
    m_map->RotateCamera(0, 0.2f, 0);
    steep.fAngleY += 0.2f;
    steep.fAngleX = -1.570795f;
    ExpectCamera(Cam(), steep, "yaw only, angle x clamped");
}

TEST_F(TessaryCameraTest, RotateCameraWithoutAHorizontalDistanceOrRadius) {
    // The eye is right above the look-at point, so a slope taken over the horizontal distance
    // would divide by 0. The sine form still works: asin(-990 / 990) is -pi / 2, and the turn
    // moves the eye to about z -99.
    const CameraRecord above = {0, -10, 0, 0, -1000, 0, -0.33f, 0, 0};
    m_map->SetCamera(&above, 0);
    m_map->RotateCamera(0.1f, 0, 0);
    const CameraRecord& c = Cam();
    ASSERT_TRUE(AllFinite(c));
    EXPECT_NEAR(c.fEyeY, std::sin(-1.570796 + 0.1) * 990 - 10, 1e-2);
    EXPECT_EQ(c.fEyeX, 0.0f);
    EXPECT_NEAR(c.fEyeZ, -std::cos(-1.570796 + 0.1) * 990, 1e-2);
    EXPECT_NEAR(std::hypot(c.fEyeZ, c.fEyeY + 10), 990, 1e-2) << "same distance";

    // Eye and look-at point coincide, so the radius is 0 and no pitch angle can be found from it.
    const CameraRecord onPoint = {0, -500, 0, 0, -500, 0, 0, 0, 0};
    m_map->SetCamera(&onPoint, 0);
    m_map->RotateCamera(0.3f, 0.1f, 0);
    CameraRecord want = onPoint;
    want.fAngleY = 0.1f;
    ExpectCamera(Cam(), want, "no radius: only the angles turn");
}

TEST_F(TessaryCameraTest, ShakeSplitsTheFieldAndJiggles) {
    // The size has to be known before the cells are created.
    ASSERT_TRUE(m_map->SetMapSize(5, 3));
    ASSERT_TRUE(m_map->CreateCells());
    m_map->StartShake(1, 100);
    for (int cx = -2; cx <= 2; ++cx) {
        EXPECT_FALSE(m_map->Cells().FindCell(cx, 0)->IsVisible());
        EXPECT_TRUE(m_map->Cells().FindCell(cx, 1)->IsVisible());
    }
    struct Case {
        unsigned advance;
        int offset;
    };
    // The offset grows evenly to 100 within one second and then stays: 500 ms give 50, 999 ms give
    // 99.9, cut to 99. The advances add up from case to case.
    for (const Case& t : {Case{500, 50}, Case{499, 99}, Case{1, 100}, Case{5000, 100}}) {
        Frame(t.advance);
        // dx starts at 7 to show that the call writes it, even when the offset is 0.
        int dx = 7, dy = 0;
        m_map->GetShakeOffset(0, 80, &dx, &dy);
        EXPECT_EQ(dx, 0);
        EXPECT_EQ(dy, t.offset);
        dy = 0;
        m_map->GetShakeOffset(0, -80, &dx, &dy);
        EXPECT_EQ(dy, -t.offset);
    }

    // Mode 3: row 0 hidden, no offsets, the camera jiggles for one second.
    m_map->StartShake(0, 0);
    EXPECT_TRUE(m_map->Cells().FindCell(0, 0)->IsVisible());
    m_map->StartShake(3, 100);
    EXPECT_FALSE(m_map->Cells().FindCell(0, 0)->IsVisible());
    const CameraRecord base = Cam();
    // This build starts the jiggle without moving the clock, so the 25 ms below count from its
    // beginning.
    m_map->BuildCamera(); // settled: the jiggle starts
    Frame(25);
    int dx = 3, dy = 4;
    m_map->GetShakeOffset(0, 80, &dx, &dy);
    EXPECT_EQ(dx, 3);
    EXPECT_EQ(dy, 4);
    // The first direction is left open, so only the size of the swing is checked.
    const float fFirst = Cam().fEyeX - base.fEyeX;
    EXPECT_NEAR(std::fabs(fFirst), 25, 1e-3) << "half of the 50 ms move";
    EXPECT_NEAR(Cam().fEyeY - base.fEyeY, fFirst, 1e-3) << "x and y move together";
    // The next jiggle goes back the other way: the camera swings 50 units
    // away from where it stood and back.
    float fFarthest = 0;
    bool bBack = false;
    // Eight steps of 25 ms cover four moves of 50 ms, enough to meet both the far end and the
    // starting place.
    for (int i = 0; i < 8; ++i) {
        Frame(25);
        const float d = Cam().fEyeX - base.fEyeX;
        fFarthest = std::fmax(fFarthest, std::fabs(d));
        bBack = bBack || std::fabs(d) < 1e-3;
    }
    EXPECT_NEAR(fFarthest, 50, 1e-3);
    EXPECT_TRUE(bBack);
    Frame(1000);
    Frame(100);
    // Compared only with the camera 100 ms later: the check is for stillness, not for a certain
    // place.
    const CameraRecord rest = Cam();
    Frame(100);
    ExpectCamera(Cam(), rest, "no jiggle after a second");
}

TEST_F(TessaryCameraTest, FollowAnObjectOrAPoint) {
    FollowTarget target;
    target.pos[0] = 100;
    target.pos[2] = 50;
    m_map->SetFollowMode(1);
    m_map->BuildCamera();
    ExpectCamera(Cam(), kDefault, "mode 1 without an object does nothing");

    m_map->SetFollowObject(&target);
    // The look-at point becomes the target's position, and the eye keeps its distance from it: z
    // 50 - 1600 = -1550. The default y of -10 drops out because both ends share it.
    CameraRecord want = kDefault;
    want.fLookX = 100;
    want.fLookY = 0;
    want.fLookZ = 50;
    want.fEyeX = 100;
    want.fEyeY = 0;
    want.fEyeZ = -1550;
    m_map->BuildCamera();
    ExpectCamera(Cam(), want, "mode 1");
    // Each frame starts from the move-to camera rather than the last result, otherwise the offset
    // would grow with every build.
    m_map->BuildCamera();
    ExpectCamera(Cam(), want, "the follow does not add up");

    const int point[3] = {-80, 0, 0};
    m_map->SetFollowPoint(point);
    m_map->SetFollowMode(2);
    m_map->BuildCamera();
    want = kDefault;
    want.fLookX = -80;
    want.fLookY = 0;
    want.fEyeX = -80;
    want.fEyeY = 0;
    ExpectCamera(Cam(), want, "mode 2 follows the point");

    const int offset[3] = {10, -20, 30};
    m_map->SetFollowPoint(offset);
    m_map->SetFollowMode(3);
    m_map->BuildCamera();
    // The look-at point follows the object, but the eye does not: it is the default eye plus the
    // point, y -10 - 20 = -30 and z -1600 + 30 = -1570.
    want = kDefault;
    want.fLookX = 100;
    want.fLookY = 0;
    want.fLookZ = 50;
    want.fEyeX = 10;
    want.fEyeY = -30;
    want.fEyeZ = -1570;
    ExpectCamera(Cam(), want, "mode 3: the point is the eye's offset");

    // Following never changed the move-to camera, so switching it off brings the default back.
    m_map->SetFollowMode(0);
    m_map->BuildCamera();
    ExpectCamera(Cam(), kDefault, "no follow: back on move-to");
}

TEST_F(TessaryCameraTest, CameraPathsMoveBetweenKeys) {
    EXPECT_EQ(m_map->StartMapEffect("none"), 0);
    EXPECT_EQ(m_map->StartMapEffect(nullptr), 0);
    m_map->BuildCamera();
    ExpectCamera(Cam(), kDefault, "no path");

    const PathKey k0 = {0, 0.5f, {0, -500, -1000}, {0, 0, 0}};
    const PathKey k1 = {1000, 1.0f, {100, -700, -1200}, {100, 20, 40}};
    RoleDataExQuery()->SetRecordByName(ROLETABLE_CAMERA_PATH, "swing", PathRecord({k0, k1}));
    EXPECT_EQ(m_map->StartMapEffect("swing"), 100000);
    m_map->BuildCamera();
    ExpectCamera(Cam(), KeyCamera(k0), "on the first key");
    Frame(500);
    // Eye and look-at point run evenly between the keys: eye y is (-500 - 700) / 2 = -600.
    ExpectCamera(Cam(), {50, 10, 20, 50, -600, -1100, 0, 0, 0}, "half way");
    // At 1100 ms the time is past the last key; the camera must land on that key and not run on
    // beyond it.
    Frame(600);
    ExpectCamera(Cam(), KeyCamera(k1), "the last key ends the path");
    Frame(100);
    ExpectCamera(Cam(), KeyCamera(k1), "and the camera stays");

    // A path of one key ends at once; StopMapEffect ends a running path.
    RoleDataExQuery()->SetRecordByName(ROLETABLE_CAMERA_PATH, "one", PathRecord({k0}));
    EXPECT_NE(m_map->StartMapEffect("one"), 0);
    m_map->BuildCamera();
    ExpectCamera(Cam(), KeyCamera(k0), "one key");
    // The camera already stands on k0, the first key of this path too. Had the stop failed, 500 ms
    // would carry it to x 50.
    m_map->StartMapEffect("swing");
    EXPECT_EQ(m_map->StopMapEffect(), 0);
    Frame(500);
    ExpectCamera(Cam(), KeyCamera(k0), "stopped");
}

TEST_F(TessaryCameraTest, CameraPathKeysOfOneTimeOrLateStart) {
    // The first two keys share their time and lie ahead: the camera waits on
    // the first without dividing by the empty span, then takes the next ones.
    const PathKey a = {200, 0.5f, {0, -500, -1000}, {0, 0, 0}};
    const PathKey b = {200, 0.7f, {50, -500, -1000}, {50, 0, 0}};
    const PathKey c = {600, 0.9f, {90, -500, -1000}, {90, 0, 0}};
    RoleDataExQuery()->SetRecordByName(ROLETABLE_CAMERA_PATH, "late", PathRecord({a, b, c}));
    m_map->StartMapEffect("late");
    m_map->BuildCamera();
    // Catches a division by the zero span between a and b.
    ASSERT_TRUE(AllFinite(Cam()));
    ExpectCamera(Cam(), KeyCamera(a), "waits on the first key");
    Frame(100);
    ExpectCamera(Cam(), KeyCamera(a), "still waits");
    // 400 ms after the start is midway between 200 and 600, so x is (50 + 90) / 2 = 70.
    Frame(300);
    ExpectCamera(Cam(), {70, 0, 0, 70, -500, -1000, 0, 0, 0}, "half way from b to c");
    Frame(200);
    ExpectCamera(Cam(), KeyCamera(c), "ended");

    // A record shorter than a key has no keys: nothing moves.
    CRoleRecord shortRec;
    // One word at offset 20 makes the record non-empty but still too short for a key. The path is
    // found and starts, yet has nowhere to take the camera.
    shortRec.PutU32(20, 1);
    RoleDataExQuery()->SetRecordByName(ROLETABLE_CAMERA_PATH, "short", shortRec);
    EXPECT_NE(m_map->StartMapEffect("short"), 0);
    const CameraRecord before = Cam();
    Frame(10);
    ExpectCamera(Cam(), before, "no keys");
}

} // namespace
