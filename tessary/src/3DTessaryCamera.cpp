// The battle camera: moves over time, zoom, turns, the follow, the shake's
// jiggle and scripted camera paths.
#include "3DTessary.h"
#include "TessaryView.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr float kQuarterTurn = 1.570795f;
// The camera may not be turned so far that its eye comes nearer the ground
// than this (up is negative y).
constexpr double kLowestEyeY = -340.0;
constexpr float kJiggleStep = 50.0f;
constexpr int kJiggleTime = 50;
constexpr DWORD kShakeGrowTime = 1000;

// The jiggle goes one way, then the other; one counter for the library.
unsigned g_nJiggle = 0;

bool SameCamera(const CameraRecord& a, const CameraRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

float RealAt(const CRoleRecord& rec, std::size_t off) {
    const std::uint32_t bits = rec.U32(off);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

CameraRecord KeyCamera(const CameraPathKey& k) {
    return CameraRecord{k.fLookX, k.fLookY, k.fLookZ, k.fEyeX, k.fEyeY, k.fEyeZ, 0.0f, 0.0f, 0.0f};
}

} // namespace

void C3DTessary::BuildCamera() {
    ++m_dwFrame;
    StepMapEffect();
    const BOOL bSettled = StepCamera();
    ApplyCamera();
    m_cells.Animate();
    m_setShow.clear();
    StepShake(bSettled);
    ProcessObjects();
}

void C3DTessary::StepShake(BOOL bSettled) {
    if (m_nShakeMode == 0)
        return;
    const DWORD dwElapsed = timeGetTime() - m_dwShakeStart;
    if (dwElapsed >= kShakeGrowTime) {
        m_nShakeOffset = m_nShakeAmplitude;
        return;
    }
    m_nShakeOffset = static_cast<int>(dwElapsed * 0.001 * m_nShakeAmplitude);
    if (!bSettled)
        return;
    CameraRecord jiggle = m_cameraTo;
    const float fStep = g_nJiggle % 2 == 0 ? -kJiggleStep : kJiggleStep;
    jiggle.fEyeX += fStep;
    jiggle.fEyeY += fStep;
    ++g_nJiggle;
    StartCameraMove(&jiggle, kJiggleTime);
}

void C3DTessary::StartCameraMove(const CameraRecord* p, int nTime) {
    if (!p)
        return;
    m_dwCameraMoveStart = timeGetTime();
    m_dwCameraMoveTime = static_cast<DWORD>(nTime);
    m_cameraTo = *p;
    m_cameraFrom = m_cameraCur;
}

int C3DTessary::SetCamera(const CameraRecord* p, int nTime) {
    if (!p)
        return 0;
    // The running move's start record stays: a new target set during a move
    // is reached from where that move began.
    m_cameraTo = *p;
    m_dwCameraMoveTime = static_cast<DWORD>(nTime);
    m_dwCameraMoveStart = timeGetTime();
    return StepCamera();
}

BOOL C3DTessary::StepCamera() {
    BOOL bSettled = 0;
    const DWORD dwElapsed = timeGetTime() - m_dwCameraMoveStart;
    if (SameCamera(m_cameraCur, m_cameraTo)) {
        m_cameraFrom = m_cameraCur;
        bSettled = 1;
    } else if (dwElapsed < m_dwCameraMoveTime) {
        const float f = static_cast<float>(static_cast<double>(dwElapsed) / m_dwCameraMoveTime);
        float* pCur = &m_cameraCur.fLookX;
        const float* pFrom = &m_cameraFrom.fLookX;
        const float* pTo = &m_cameraTo.fLookX;
        for (int i = 0; i < 9; ++i)
            pCur[i] = pFrom[i] + (pTo[i] - pFrom[i]) * f;
    } else {
        m_cameraCur = m_cameraTo;
        m_cameraFrom = m_cameraTo;
    }

    // The follow moves the camera by the followed point's offset from the
    // look-at point; the next step starts again from move-to, so it never adds up.
    int pos[3] = {0, 0, 0};
    CameraRecord& c = m_cameraCur;
    switch (m_nFollowMode) {
    case 1:
    case 2:
        if (m_nFollowMode == 1) {
            if (!m_pFollowObj)
                break;
            m_pFollowObj->GetFollowPos(pos);
        } else {
            std::copy(m_followPoint, m_followPoint + 3, pos);
        }
        c.fEyeX -= c.fLookX - static_cast<float>(pos[0]);
        c.fEyeY -= c.fLookY - static_cast<float>(pos[1]);
        c.fEyeZ -= c.fLookZ - static_cast<float>(pos[2]);
        c.fLookX = static_cast<float>(pos[0]);
        c.fLookY = static_cast<float>(pos[1]);
        c.fLookZ = static_cast<float>(pos[2]);
        break;
    case 3:
        if (!m_pFollowObj)
            break;
        m_pFollowObj->GetFollowPos(pos);
        c.fEyeX += static_cast<float>(m_followPoint[0]);
        c.fEyeY += static_cast<float>(m_followPoint[1]);
        c.fEyeZ += static_cast<float>(m_followPoint[2]);
        c.fLookX = static_cast<float>(pos[0]);
        c.fLookY = static_cast<float>(pos[1]);
        c.fLookZ = static_cast<float>(pos[2]);
        break;
    default:
        break;
    }
    return bSettled;
}

void C3DTessary::Zoom(int nDelta) {
    CameraRecord& c = m_cameraCur;
    const double d =
        std::sqrt(static_cast<double>(c.fEyeX) * c.fEyeX + static_cast<double>(c.fEyeY) * c.fEyeY +
                  static_cast<double>(c.fEyeZ) * c.fEyeZ);
    const CRoleRecord* pLimits = RoleDataExQuery()->NeedRecord(ROLETABLE_BATTLE_SETTINGS, 0,
                                                               "battlesettings", "battle camera");
    if (!pLimits)
        return;
    float fScale;
    if (nDelta > 0) {
        if (!(d < RealAt(*pLimits, BattleFieldLayout::ZOOM_MAX)))
            return;
        fScale = 1.1f;
    } else {
        if (!(d >= RealAt(*pLimits, BattleFieldLayout::ZOOM_MIN)))
            return;
        fScale = 0.9f;
    }
    c.fEyeX = c.fLookX + (c.fEyeX - c.fLookX) * fScale;
    c.fEyeY = c.fLookY + (c.fEyeY - c.fLookY) * fScale;
    c.fEyeZ = c.fLookZ + (c.fEyeZ - c.fLookZ) * fScale;
    m_cameraFrom = m_cameraTo = c;
}

void C3DTessary::RotateCamera(float fPitch, float fYaw, float fRoll) {
    CameraRecord& c = m_cameraCur;
    // Whole hundredths decide whether the turn is a pitch or a yaw.
    const double nPitch = std::fabs(std::trunc(static_cast<double>(fPitch) * 100));
    const double nYaw = std::fabs(std::trunc(static_cast<double>(fYaw) * 100));
    bool bPitch = nPitch > nYaw;

    const double dx = static_cast<double>(c.fEyeX) - c.fLookX;
    const double dz = static_cast<double>(c.fEyeZ) - c.fLookZ;
    const double dy = static_cast<double>(c.fEyeY) - c.fLookY;
    const double h = std::sqrt(dx * dx + dz * dz);
    const double r = std::sqrt(dy * dy + h * h);
    // An eye on the look-at point has no direction to turn about.
    if (!(r > 0.0))
        bPitch = false;
    double a = 0.0;
    double fNewEyeY = c.fEyeY;
    if (bPitch) {
        a = std::asin(std::fmax(-1.0, std::fmin(1.0, dy / r)));
        fNewEyeY = std::sin(a + fPitch) * r + c.fLookY;
        if (fNewEyeY >= kLowestEyeY)
            return;
    }

    c.fAngleY += fYaw;
    c.fAngleZ += fRoll;
    c.fAngleX = std::fmax(-kQuarterTurn, std::fmin(0.001f, c.fAngleX));

    if (bPitch) {
        const double hNew = std::cos(a + fPitch) * r;
        c.fEyeY = static_cast<float>(fNewEyeY);
        if (h > 0.0) {
            c.fEyeX = static_cast<float>(hNew * dx / h + c.fLookX);
            c.fEyeZ = static_cast<float>(hNew * dz / h + c.fLookZ);
        } else {
            // Straight above the look-at point there is no way to tell which
            // side the eye was on: it comes down on the side battles are seen from.
            c.fEyeX = c.fLookX;
            c.fEyeZ = static_cast<float>(c.fLookZ - hNew);
        }
    }
    m_cameraFrom = m_cameraTo = c;
}

int C3DTessary::StartMapEffect(const char* pszName) {
    m_setPathKey.clear();
    m_dwCameraPathStart = 0;
    m_nCameraPathIndex = 0;
    const CRoleRecord* pPath = RoleDataExQuery()->NeedRecordByName(
        ROLETABLE_CAMERA_PATH, pszName ? pszName : "", "camerapath", "battle camera");
    if (!pPath)
        return 0;
    // The keys are copied: the data set may change its records while the path runs.
    using namespace BattleFieldLayout;
    const std::size_t nKeys = pPath->Size() / PATH_KEY_SIZE;
    m_setPathKey.reserve(nKeys);
    for (std::size_t i = 0; i < nKeys; ++i) {
        const std::size_t off = i * PATH_KEY_SIZE;
        m_setPathKey.push_back(
            CameraPathKey{pPath->I32(off + KEY_TIME), RealAt(*pPath, off + KEY_FOV),
                          RealAt(*pPath, off + KEY_EYE_X), RealAt(*pPath, off + KEY_EYE_Y),
                          RealAt(*pPath, off + KEY_EYE_Z), RealAt(*pPath, off + KEY_LOOK_X),
                          RealAt(*pPath, off + KEY_LOOK_Y), RealAt(*pPath, off + KEY_LOOK_Z)});
    }
    m_dwCameraPathStart = timeGetTime();
    return static_cast<int>(m_dwCameraPathStart);
}

int C3DTessary::StopMapEffect() {
    m_setPathKey.clear();
    m_dwCameraPathStart = 0;
    m_nCameraPathIndex = 0;
    return 0;
}

void C3DTessary::StepMapEffect() {
    if (m_setPathKey.empty() || m_dwCameraPathStart == 0)
        return;
    const int n = static_cast<int>(m_setPathKey.size());
    const DWORD now = timeGetTime();
    const DWORD dwSince = now - m_dwCameraPathStart;
    // Times are compared as the path's own: milliseconds since its start.
    auto reached = [dwSince](const CameraPathKey& k) {
        return k.nTime <= 0 || dwSince >= static_cast<DWORD>(k.nTime);
    };
    if (m_nCameraPathIndex < 0 || m_nCameraPathIndex >= n)
        m_nCameraPathIndex = 0;
    while (m_nCameraPathIndex + 1 < n && reached(m_setPathKey[m_nCameraPathIndex + 1]))
        ++m_nCameraPathIndex;

    if (m_nCameraPathIndex + 1 < n) {
        const CameraPathKey& k0 = m_setPathKey[m_nCameraPathIndex];
        const CameraPathKey& k1 = m_setPathKey[m_nCameraPathIndex + 1];
        m_cameraFrom = KeyCamera(k0);
        m_cameraTo = KeyCamera(k1);
        m_cameraCur = m_cameraFrom;
        const double span = static_cast<double>(k1.nTime) - k0.nTime;
        if (!reached(k0) || !(span > 0.0)) {
            // Before the first key's time, or keys of one time: the camera
            // waits on the key instead of jumping ahead or dividing by nothing.
            m_cameraTo = m_cameraFrom;
            m_dwCameraMoveTime = 0;
            m_dwCameraMoveStart = now;
            tessary::GameCameraSetFov(k0.fFov);
            return;
        }
        m_dwCameraMoveStart = m_dwCameraPathStart + static_cast<DWORD>(k0.nTime);
        m_dwCameraMoveTime = static_cast<DWORD>(span);
        const double f = (static_cast<double>(dwSince) - k0.nTime) / span;
        tessary::GameCameraSetFov(static_cast<float>(k0.fFov + (k1.fFov - k0.fFov) * f));
        return;
    }

    const CameraPathKey& last = m_setPathKey[n - 1];
    m_cameraCur = KeyCamera(last);
    m_cameraTo = m_cameraFrom = m_cameraCur;
    m_dwCameraMoveTime = 0;
    tessary::GameCameraSetFov(last.fFov);
    StopMapEffect();
}
