/*
 * Runs three kinds of timed animation, each advanced by being called once a frame. The banners of
 * CImpartEffect move a fixed step per call, so their slide depends on the frame rate while their
 * hold is measured in milliseconds. CFlyEffect computes its position from the clock alone, after
 * an optional prelude at the start point. CSoulFlyEffect is a state machine timed from its
 * construction: Process moves it on and Show draws it. Both flying classes own their effect object
 * and release it in the destructor.
 */
#include "ui/base/FlyEffect.h"
#include "gui/YvGui.h"
#include "ui/base/UiBaseShared.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "effect3d/IMy3DEffect.h"
#include "gamemap/IGamemap.h"
#include "gfx/MyPicture.h"
#include "role/Hero.h"
#include "tessary/ITessary.h"

#include <cmath>
#include <cstdio>

using namespace uibase;

namespace {

constexpr DWORD kHoldMs = 2000;
constexpr DWORD kPreludeMs = 1500;

CBattle* ActiveBattle() {
    CBattle* battle = QueryDefaultBattle();
    return battle && battle->IsActive() ? battle : nullptr;
}

CAni* Picture(const char* section) {
    return GameDataSetQuery()->GetDataAni(kControlAni, section, 1);
}

void DrawFrame(const char* section, int frame, int x, int y) {
    if (CAni* ani = Picture(section))
        if (CMyPicture* pic = ani->GetFrame(frame))
            pic->Show(x, y);
}

// Called from destructors, where an escaping exception would end the program.
void ReleaseEffect(IMy3DEffect* p) {
    if (!p)
        return;
    try {
        p->Release();
    } catch (...) {
        // Nothing escapes a release.
    }
}

// The sideways swing shrinks as the point lies further from the top left corner: x + y = 1000
// gives 500, and 100 gives 5000. Smaller sums take a fixed 300, which also keeps zero out of the
// division.
int ArcFor(int x, int y) {
    return x + y > 99 ? 500000 / (x + y) : 300;
}

} // namespace

// ---------------------------------------------------------------------------

int CImpartEffect::Reset() {
    m_bShowTeacher = m_bShowRole = m_bRoleHeld = false;
    m_bTeacherLeaving = m_bRoleLeaving = false;
    // Both offsets are distances from the resting place and must stay multiples of 100, since the
    // banners test them for exact values.
    m_nTeacherOffset = 700;
    m_nRoleOffset = 800;
    m_dwTeacherHold = m_dwRoleHold = 0;
    m_nTeacherLevel = m_nRoleLevel = m_nTitle = 0;
    m_nRoleFrame = 0;
    return 0;
}

// Slides in from the right: the offset falls from 700 to 0 in seven calls, which moves the picture
// from x 1400 to 700. After the hold it climbs back to 700, and one more call switches the banner
// off.
void CImpartEffect::ShowTeacher() {
    if (!m_bShowTeacher)
        return;
    if (ActiveBattle()) {
        // A battle cancels both banners and clears their levels and title, so these must be set
        // again for a later showing.
        Reset();
        return;
    }
    if (m_nTeacherLevel >= 1 && m_nTeacherLevel <= 5) {
        char section[32];
        std::snprintf(section, sizeof section, "impart_Teacher_%d", m_nTeacherLevel);
        DrawFrame(section, 0, m_nTeacherOffset + 700, 250);
    }
    DrawFrame("impart_Title4", 0, m_nTeacherOffset + 330, 400);
    const DWORD now = timeGetTime();
    if (!m_bTeacherLeaving && m_nTeacherOffset > 99) {
        m_nTeacherOffset -= 100;
        // The hold is timed from offset 100, one call before the banner comes to rest.
        if (m_nTeacherOffset == 100)
            m_dwTeacherHold = now;
    }
    if (m_nTeacherOffset < 100 && now - m_dwTeacherHold > kHoldMs)
        m_bTeacherLeaving = true;
    if (m_bTeacherLeaving) {
        if (m_nTeacherOffset == 700) {
            m_bTeacherLeaving = false;
            m_bShowTeacher = false;
        } else {
            m_nTeacherOffset += 100;
        }
    }
}

// Slides in from the left while its picture plays one frame per call. The hold starts when the
// last frame is reached, even if the slide is still under way.
void CImpartEffect::ShowRole() {
    if (!m_bShowRole)
        return;
    if (ActiveBattle()) {
        Reset();
        return;
    }
    char section[32];
    std::snprintf(section, sizeof section, "impart_%drole", m_nRoleLevel);
    CAni* ani = (m_nRoleLevel >= 1 && m_nRoleLevel <= 5) ? Picture(section) : nullptr;
    if (!ani) {
        // Levels 1, 3 and 5 can borrow the picture of a neighbouring level; 2 and 4 have no
        // substitute.
        const char* stand = m_nRoleLevel == 1                          ? "impart_2role"
                            : (m_nRoleLevel == 3 || m_nRoleLevel == 5) ? "impart_4role"
                                                                       : nullptr;
        ani = stand ? Picture(stand) : nullptr;
        if (!ani)
            return;
    }
    const char* title = m_nTitle == 1   ? "impart_Title2"
                        : m_nTitle == 2 ? "impart_Title3"
                        : m_nTitle == 3 ? "impart_Title1"
                                        : nullptr;
    const int last = ani->GetFrameAmount() - 1;
    if (CMyPicture* pic = ani->GetFrame(m_nRoleFrame))
        pic->Show(-m_nRoleOffset - 100, 300);
    if (m_nRoleFrame < last)
        ++m_nRoleFrame;
    if (title)
        DrawFrame(title, 0, 200 - m_nRoleOffset, 500);
    const DWORD now = timeGetTime();
    if (!m_bRoleLeaving) {
        if (m_nRoleOffset > 99)
            m_nRoleOffset -= 100;
        if (!m_bRoleHeld && m_nRoleFrame >= last) {
            m_dwRoleHold = now;
            m_bRoleHeld = true;
        }
    }
    // Leaving needs the last frame, a started hold and more than two seconds since then. These
    // stay true on the way out, so each later call moves the banner another step.
    if (m_nRoleFrame < last || !m_bRoleHeld || now - m_dwRoleHold <= kHoldMs)
        return;
    // Entry has already moved the offset below 800, so meeting 800 here means the way out is
    // complete.
    if (m_nRoleOffset == 800) {
        m_bRoleLeaving = false;
        // The frame and the held flag keep their final values; Reset rewinds them for another
        // showing.
        m_bShowRole = false;
    } else {
        m_bRoleLeaving = true;
        m_nRoleOffset += 100;
    }
}

// ---------------------------------------------------------------------------

CFlyEffect::CFlyEffect() : m_pEffect(IMy3DEffect::EffectCreate()) {}

CFlyEffect::~CFlyEffect() {
    ReleaseEffect(m_pEffect);
}

void CFlyEffect::SetEffect(const char* pszName) {
    if (!pszName || !m_pEffect)
        return;
    // Without this the earlier effect would stay in the same object beside the new one.
    m_pEffect->Clear();
    m_pEffect->Add(pszName, 1);
}

// Sets the geometry and a 1500 ms duration but does not launch; the end of the prelude in Update
// does that.
void CFlyEffect::SetRoute(const int from[2], const int to[2]) {
    m_ptStart[0] = from[0];
    m_ptStart[1] = from[1];
    m_ptTarget[0] = to[0];
    m_ptTarget[1] = to[1];
    m_dwDuration = 1500;
    m_nArc = ArcFor(from[0], from[1]);
}

// Launches at once or, with a dwStart in the future, once Update reaches that time. The arc comes
// from the target here, while SetRoute takes it from the start.
void CFlyEffect::SetPath(const int from[2], const int to[2], DWORD dwStart, DWORD dwDuration) {
    m_ptStart[0] = from[0];
    m_ptStart[1] = from[1];
    m_ptTarget[0] = to[0];
    m_ptTarget[1] = to[1];
    m_dwFlightStart = dwStart;
    m_dwDuration = dwDuration;
    m_bFlying = 1;
    m_nArc = ArcFor(to[0], to[1]);
}

void CFlyEffect::StartClewDisappear(const int from[2], const int to[2]) {
    SetEffect("Coach_ClewDisappear");
    m_bPrelude = 1;
    m_dwPreludeStart = timeGetTime();
    SetRoute(from, to);
}

// Moves in a straight line and adds a sine swing to x, which vanishes at both ends. From (500,
// 500) to (100, 100) over 1500 ms with arc 500, the point at 750 ms is (300, 300) plus 500
// sideways, so (800, 300). A time before the start wraps to a huge unsigned value and yields the
// target, so Update checks for that first.
void CFlyEffect::PointAt(DWORD now, int& x, int& y) const {
    // A flight of no length is at its target at once.
    double e = 1.0;
    if (m_dwDuration > 0)
        e = static_cast<double>(now - m_dwFlightStart) / m_dwDuration;
    if (e > 1.0)
        e = 1.0;
    x = static_cast<int>(m_ptStart[0] + e * (m_ptTarget[0] - m_ptStart[0]));
    y = static_cast<int>(m_ptStart[1] + e * (m_ptTarget[1] - m_ptStart[1]));
    x = static_cast<int>(x + m_nArc * std::sin(M_PI * e));
}

void CFlyEffect::Update() {
    const DWORD now = timeGetTime();
    if (m_bPrelude) {
        if (now - m_dwPreludeStart < kPreludeMs) {
            CBattle* battle = ActiveBattle();
            IGamemap* map = battle ? battle->GetMap() : QueryDefaultGamemap();
            if (map && m_pEffect) {
                int x = 0;
                int y = 0;
                map->ScreenToEffectPos(m_ptStart[0], m_ptStart[1], &x, &y);
                m_pEffect->Process();
                m_pEffect->Show(x, y, -1);
            }
        } else {
            m_bPrelude = 0;
            m_bFlying = 1;
            SetEffect("DisappearPhotosphere");
            // The flight starts at this same moment, so the code below already draws its first
            // frame in this call.
            m_dwFlightStart = now;
        }
    }
    // The signed difference makes a future start negative and also holds when the tick counter
    // wraps around.
    if (!m_bFlying || static_cast<std::int32_t>(now - m_dwFlightStart) < 0)
        return;
    int x = 0;
    int y = 0;
    PointAt(now, x, y);
    IGamemap* map = g_objHero.GetActiveMap();
    if (map && m_pEffect) {
        int ex = 0;
        int ey = 0;
        map->ScreenToEffectPos(x, y, &ex, &ey);
        m_pEffect->Process();
        m_pEffect->Show(ex, ey, -1);
    }
    // Tested after drawing, so the last frame shows the effect at its target.
    if (now - m_dwFlightStart >= m_dwDuration)
        m_bFlying = 0;
}

// ---------------------------------------------------------------------------

CSoulFlyEffect::CSoulFlyEffect(int x, int y)
    : m_ptPos{x, y}, m_ptDraw{x, y}, m_dwStart(timeGetTime()),
      m_pEffect(IMy3DEffect::EffectCreate()) {
    if (m_pEffect)
        m_pEffect->Add("soul04", 1);
}

CSoulFlyEffect::~CSoulFlyEffect() {
    ReleaseEffect(m_pEffect);
}

void CSoulFlyEffect::Process() {
    const DWORD now = timeGetTime();
    CBattle* battle = QueryDefaultBattle();
    switch (m_nState) {
    case 0:
        if (battle && battle->GetMap()) {
            int sx = 0;
            int sy = 0;
            battle->GetMap()->WorldToScreen(m_ptPos[0], m_ptPos[1], &sx, &sy);
            // The world position is overwritten by its screen position, so this conversion may run
            // only once; the state change below ensures that.
            m_ptPos[0] = m_ptDraw[0] = sx;
            m_ptPos[1] = m_ptDraw[1] = sy;
        }
        m_nState = 1;
        break;
    case 1: {
        const DWORD d = now - m_dwStart;
        if (d < 1500) {
            if (m_pEffect)
                m_pEffect->SetOffset(0, static_cast<int>(d) * -100 / 1500, 0, -1);
        } else {
            // Frames seldom land on 1500 ms exactly, so the full rise is set here.
            if (m_pEffect)
                m_pEffect->SetOffset(0, -100, 0, -1);
            m_nState = 2;
        }
        break;
    }
    case 2:
        if (now - m_dwStart >= 2000)
            m_nState = 3;
        break;
    case 3: {
        ITessary* map = battle ? battle->GetBattleMap() : nullptr;
        if (!map)
            break;
        // Seconds since the 2000 ms mark, where the wait ended.
        const float t = static_cast<float>(now - m_dwStart - 2000) / 1000.0f;
        const int speed = static_cast<int>(1.1f * t + 300);
        // The step gets the fixed start and the whole elapsed time, not the last drawn point. The
        // target is read anew each call, so it may move during the flight.
        const POINT from{m_ptPos[0], m_ptPos[1]};
        const POINT to{m_ptTarget[0], m_ptTarget[1]};
        POINT out{m_ptDraw[0], m_ptDraw[1]};
        if (map->MoveStep(speed, 0.0f, t, &from, &to, &out))
            m_nState = 4;
        m_ptDraw[0] = out.x;
        m_ptDraw[1] = out.y;
        break;
    }
    default:
        break;
    }
}

void CSoulFlyEffect::Show() {
    if (!m_pEffect)
        return;
    // The effect is advanced here and not in Process, so Show should run once per frame.
    m_pEffect->Process();
    m_pEffect->Show(m_ptDraw[0], m_ptDraw[1], -1);
}
