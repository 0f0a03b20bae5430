#pragma once
// A picture animation of "ani/effect.ani" played over a point of the map: a
// number of runs with a pause after each, starting after a delay. Roles play
// their timed 2D animations with it; map item icons hold one too.
#include "foundation/VornString.h"
#include "time/TimeSource.h"

class IGamemap;

class CRoleAniEffect {
public:
    CRoleAniEffect() = default;
    virtual ~CRoleAniEffect() = default;
    CRoleAniEffect(const CRoleAniEffect&) = delete;
    CRoleAniEffect& operator=(const CRoleAniEffect&) = delete;

    // Starts the animation now. 0 for a null name or fewer than one run.
    int Set(const char* pszAni, int nLoops, DWORD dwFrameTime, int nShowParam, DWORD dwLoopPause,
            int nOffsetX, int nOffsetY, int nAniFlag, DWORD dwDelay);
    // Set from the role data's effect record of that type; 0 for type 0 or
    // when there is no such record.
    int SetByType(int idType);
    // 1 while running or waiting (for the delay or for its pictures), 0 once
    // finished or when inactive.
    int Process();
    // Draws the current frame over the map point (x, y) of pMap (the default
    // map when null).
    void Show(int x, int y, IGamemap* pMap = nullptr);
    // Makes the animation inactive; the offsets stay.
    void Reset();

    const char* GetName() const { return m_strAni; }
    int GetLoops() const { return m_nLoops; }
    int GetFrame() const { return m_nFrame; }
    bool IsHidden() const { return m_bHidden != 0; }

private:
    CVornString m_strAni;
    int m_nLoops = 0;
    int m_nShowParam = 0;
    int m_nAniFlag = 0;
    DWORD m_dwDelay = 0;
    DWORD m_dwStart = 0;
    DWORD m_dwFrameTime = 0;
    DWORD m_dwLoopPause = 0;
    int m_nFrame = 0;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    int m_bHidden = 0;
};
