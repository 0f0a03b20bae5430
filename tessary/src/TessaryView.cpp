/*
 * Holds the one battle camera and converts between world points and screen pixels. The setters
 * store a value and mark the matrices stale; the next conversion rebuilds them through BuiltView,
 * or GameCameraBuild does so at once. The state is a single static object without a lock, so calls
 * from several threads need ordering by the caller.
 */
#include "TessaryView.h"

#include "gfx/CMyBitmap.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/glm.hpp>

namespace tessary {
namespace {

constexpr float kNear = 1.0f;
constexpr float kFar = 20000.0f;

struct View {
    glm::vec3 eye{0.0f, -10.0f, -1600.0f};
    glm::vec3 lookAt{0.0f, -10.0f, 0.0f};
    float fov = VIEW_DEFAULT_FOV;
    int width = 1;
    int height = 1;
    glm::mat4 viewProj{1.0f};
    glm::mat4 inverse{1.0f};
    bool built = false;
};

View& TheView() {
    static View v;
    return v;
}

void Build(View& v) {
    int w = 0;
    int h = 0;
    // The size is read during a build alone, so a changed screen size takes effect after a setter,
    // ResetView or GameCameraBuild.
    CMyBitmap::GetScreenSize(w, h);
    v.width = w > 0 ? w : 1;
    v.height = h > 0 ? h : 1;
    glm::vec3 dir = v.lookAt - v.eye;
    // Eye and target at one point give no direction to normalize, so the camera then looks along
    // positive z.
    if (glm::length(dir) < 1e-4f)
        dir = glm::vec3(0.0f, 0.0f, 1.0f);
    // Up is negative y; a camera looking straight down shows the rows running
    // down the screen, as on the world map.
    glm::vec3 up(0.0f, -1.0f, 0.0f);
    // A view direction parallel to up gives a zero cross product, from which lookAtLH could not
    // form its axes.
    if (glm::length(glm::cross(glm::normalize(dir), up)) < 1e-4f)
        up = glm::vec3(0.0f, 0.0f, -1.0f);
    const glm::mat4 view = glm::lookAtLH(v.eye, v.eye + dir, up);
    // An angle out of range, or NaN, is replaced for this build; the stored value stays.
    const float fov = v.fov > 0.01f && v.fov < 3.1f ? v.fov : VIEW_DEFAULT_FOV;
    const glm::mat4 proj = glm::perspectiveFovLH_ZO(fov, static_cast<float>(v.width),
                                                    static_cast<float>(v.height), kNear, kFar);
    v.viewProj = proj * view;
    v.inverse = glm::inverse(v.viewProj);
    v.built = true;
}

View& BuiltView() {
    View& v = TheView();
    if (!v.built)
        Build(v);
    return v;
}

int ToPixel(float f) {
    // Limits the value before rounding to int; NaN fails both tests and becomes -1000000000.
    if (!(f > -1e9f && f < 1e9f))
        return f > 0 ? 1000000000 : -1000000000;
    return static_cast<int>(std::lround(f));
}

} // namespace

void GameCameraSet(float x, float y, float z, DWORD dwKind) {
    View& v = TheView();
    if (dwKind == VIEW_EYE)
        v.eye = glm::vec3(x, y, z);
    else if (dwKind == VIEW_LOOKAT)
        v.lookAt = glm::vec3(x, y, z);
    v.built = false;
}

void GameCameraSetFov(float fFov) {
    TheView().fov = fFov;
    TheView().built = false;
}

void GameCameraBuild() {
    Build(TheView());
}

void ResetView() {
    TheView() = View{};
}

void ViewWorldToScreen(float x, float y, float fHeight, int& nSx, int& nSy) {
    const View& v = BuiltView();
    // The map's y is the camera's z, and height is negative camera y, hence the swapped and
    // negated arguments.
    glm::vec4 clip = v.viewProj * glm::vec4(x, -fHeight, y, 1.0f);
    // A point at or behind the eye has no place on the screen; keep its side.
    const float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const float ndcX = clip.x / w;
    const float ndcY = clip.y / w;
    // Maps -1..1 to 0..width, so 0 on a width of 800 is pixel 400. The next line flips y, as
    // pixels count downward.
    nSx = ToPixel((ndcX + 1.0f) * 0.5f * static_cast<float>(v.width));
    nSy = ToPixel((1.0f - ndcY) * 0.5f * static_cast<float>(v.height));
}

bool ViewScreenToWorld(int nSx, int nSy, float& x, float& y, float& fHeight) {
    const View& v = BuiltView();
    const float ndcX = 2.0f * static_cast<float>(nSx) / static_cast<float>(v.width) - 1.0f;
    const float ndcY = 1.0f - 2.0f * static_cast<float>(nSy) / static_cast<float>(v.height);
    // Depth 0 is the near plane and 1 the far plane, matching the ZO projection; the two points
    // span the ray under the pixel.
    glm::vec4 nearPt = v.inverse * glm::vec4(ndcX, ndcY, 0.0f, 1.0f);
    glm::vec4 farPt = v.inverse * glm::vec4(ndcX, ndcY, 1.0f, 1.0f);
    const glm::vec3 a = glm::vec3(nearPt) / nearPt.w;
    const glm::vec3 b = glm::vec3(farPt) / farPt.w;
    const float dy = b.y - a.y;
    if (std::fabs(dy) > 1e-6f) {
        // Solves for height 0 along the ray: a.y = -10 and b.y = 30 give t = 10 / 40 = 0.25.
        // Outside 0..1 the crossing is not between the planes.
        const float t = -a.y / dy;
        if (t >= 0.0f && t <= 1.0f) {
            const glm::vec3 p = a + (b - a) * t;
            x = p.x;
            y = p.z;
            fHeight = 0.0f;
            return true;
        }
    }
    // With no ground crossing, the far end of the ray is returned with its own height, and false
    // tells the caller so.
    x = b.x;
    y = b.z;
    fHeight = -b.y;
    return false;
}

} // namespace tessary
