/*
 * Keeps the settings and start time of one picture animation and works out from the clock which
 * frame is due. Set stores the settings and stamps the start; Process turns the elapsed time into
 * a frame number or a hidden pause, and returns 0 once the runs are over. Show draws the frame
 * that Process last chose, so Process has to run first for the picture to advance. The animation
 * is looked up again at each call and not kept, and a loop count of 0 marks the object as
 * inactive.
 */
#include "role/RoleAniEffect.h"

#include "dataset/GameDataSet.h"
#include "gamemap/IGamemap.h"
#include "roledata/RoleData.h"

#include <cstdint>

namespace {

constexpr const char* kAniFile = "ani/effect.ani";
constexpr DWORD kAniLife = 30000;

CAni* FindAni(const char* pszSection, int nFlag) {
    IGameDataSet* data = GameDataSetQuery();
    return data ? data->GetDataAni(kAniFile, pszSection, nFlag, kAniLife) : nullptr;
}

} // namespace

int CRoleAniEffect::Set(const char* pszAni, int nLoops, DWORD dwFrameTime, int nShowParam,
                        DWORD dwLoopPause, int nOffsetX, int nOffsetY, int nAniFlag,
                        DWORD dwDelay) {
    if (!pszAni || nLoops < 1)
        return 0;
    m_strAni = pszAni;
    m_nLoops = nLoops;
    m_dwFrameTime = dwFrameTime;
    m_nShowParam = nShowParam;
    m_dwLoopPause = dwLoopPause;
    m_nOffsetX = nOffsetX;
    m_nOffsetY = nOffsetY;
    m_nAniFlag = nAniFlag;
    m_dwDelay = dwDelay;
    m_dwStart = timeGetTime();
    m_nFrame = 0;
    m_bHidden = 0;
    return 1;
}

int CRoleAniEffect::SetByType(int idType) {
    if (idType == 0)
        return 0;
    IRoleData* data = RoleDataQuery();
    const CRoleRecord* r =
        data ? data->NeedRecord(ROLETABLE_EFFECT, static_cast<std::uint32_t>(idType), "effect",
                                "CRoleAniEffect")
             : nullptr;
    if (!r)
        return 0;
    namespace L = RoleDataLayout;
    const std::string name = r->Text(L::ANI_NAME, L::ANI_NAME_SIZE);
    return Set(name.c_str(), r->I32(L::ANI_LOOPS), r->U32(L::ANI_FRAME_TIME),
               r->I32(L::ANI_SHOW_PARAM), r->U32(L::ANI_LOOP_PAUSE), r->I32(L::ANI_OFFSET_X),
               r->I32(L::ANI_OFFSET_Y), r->I32(L::ANI_FLAG), r->U32(L::ANI_DELAY));
}

int CRoleAniEffect::Process() {
    if (m_nLoops == 0)
        return 0;
    CAni* ani = FindAni(m_strAni, m_nAniFlag);
    if (!ani)
        return 1;
    const DWORD now = timeGetTime();
    if (m_dwStart == 0)
        m_dwStart = now;
    // The unsigned subtraction gives the right elapsed time even when the millisecond clock wraps
    // round between the two readings.
    if (now - m_dwStart < m_dwDelay)
        return 1;

    // A record with no frames or a frame time of 0 has nothing to play: it is
    // over rather than a division by zero.
    const std::uint64_t frames = static_cast<std::uint64_t>(ani->GetFrameAmount());
    const std::uint64_t run = frames * m_dwFrameTime;
    // With 4 frames of 100 ms and a pause of 200, a cycle lasts 600 ms: t = 950 is 350 into the
    // second cycle, so frame 3, and t = 1050 falls in its pause. Two loops end at t = 1200.
    const std::uint64_t cycle = run + m_dwLoopPause;
    const std::uint64_t t = now - m_dwStart;
    if (run == 0 || t >= cycle * static_cast<std::uint64_t>(m_nLoops))
        return 0;
    const std::uint64_t inCycle = t % cycle;
    if (inCycle < run) {
        m_bHidden = 0;
        m_nFrame = static_cast<int>(inCycle / m_dwFrameTime);
    } else {
        m_bHidden = 1;
    }
    return 1;
}

void CRoleAniEffect::Show(int x, int y, IGamemap* pMap) {
    if (!pMap)
        pMap = QueryDefaultGamemap();
    // Nothing is shown before the delay has passed.
    if (!pMap || m_dwStart == 0 || m_bHidden || m_nLoops == 0 ||
        timeGetTime() - m_dwStart < m_dwDelay)
        return;
    CAni* ani = FindAni(m_strAni, m_nAniFlag);
    CMyPicture* frame = ani ? ani->GetFrame(m_nFrame) : nullptr;
    if (!frame)
        return;
    const long long w = frame->GetWidth();
    const long long h = frame->GetHeight();
    int sx = 0, sy = 0;
    // The picture is centred across the point and stands three quarters above it: one of 100 by 80
    // starts at (x - 50, y - 60), plus the offsets.
    pMap->WorldToScreen(static_cast<int>(x + static_cast<long long>(m_nOffsetX) - w / 2),
                        static_cast<int>(y + static_cast<long long>(m_nOffsetY) - 3 * h / 4), &sx,
                        &sy);
    pMap->AdjustScreenPos(&sx, &sy);
    const long long num = pMap->GetViewScale();
    // Falls back to 1 so that the scaling below never divides by 0.
    const long long den = pMap->GetNormalViewScale() > 0 ? pMap->GetNormalViewScale() : 1;
    frame->ShowEx(sx, sy, nullptr, static_cast<int>(w * num / den), static_cast<int>(h * num / den),
                  m_nShowParam);
}

void CRoleAniEffect::Reset() {
    m_nLoops = 0;
    m_nShowParam = 0;
    m_nAniFlag = 0;
    m_dwDelay = 0;
    m_dwStart = 0;
    m_dwFrameTime = 0;
    m_dwLoopPause = 0;
    m_nFrame = 0;
    m_bHidden = 0;
}
