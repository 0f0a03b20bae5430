#pragma once
// Small animations the main dialog and a few windows drive every frame: the
// two teaching banners, an effect that flies along a sideways arc between two
// screen points, and the soul that rises from the battle field and flies to
// its target.
#include "time/TimeSource.h" // DWORD

#include <cstdint>

class IMy3DEffect;

class CImpartEffect {
public:
    CImpartEffect() { Reset(); }
    int Reset();
    void SetShowTeacher(bool b) { m_bShowTeacher = b; }
    void SetShowRole(bool b) { m_bShowRole = b; }
    void SetTeacherLevel(int n) { m_nTeacherLevel = n; }
    void SetRoleLevel(int n) { m_nRoleLevel = n; }
    void SetTitle(int n) { m_nTitle = n; }
    // Draw and advance one banner, once a frame each.
    void ShowTeacher();
    void ShowRole();

    bool IsShowingTeacher() const { return m_bShowTeacher; }
    bool IsShowingRole() const { return m_bShowRole; }
    int GetTeacherOffset() const { return m_nTeacherOffset; }
    int GetRoleOffset() const { return m_nRoleOffset; }

private:
    bool m_bShowTeacher = false;
    bool m_bShowRole = false;
    bool m_bRoleHeld = false;
    bool m_bTeacherLeaving = false;
    bool m_bRoleLeaving = false;
    int m_nTeacherOffset = 700;
    int m_nRoleOffset = 800;
    DWORD m_dwTeacherHold = 0;
    DWORD m_dwRoleHold = 0;
    int m_nTeacherLevel = 0;
    int m_nRoleLevel = 0;
    int m_nTitle = 0;
    std::int16_t m_nRoleFrame = 0;
};

class CFlyEffect {
public:
    CFlyEffect();
    virtual ~CFlyEffect();
    CFlyEffect(const CFlyEffect&) = delete;
    CFlyEffect& operator=(const CFlyEffect&) = delete;

    void SetEffect(const char* pszName);
    void SetRoute(const int from[2], const int to[2]);
    void SetPath(const int from[2], const int to[2], DWORD dwStart, DWORD dwDuration);
    void StartClewDisappear(const int from[2], const int to[2]);
    void Update();

    bool IsFlying() const { return m_bFlying != 0; }
    int GetArc() const { return m_nArc; }
    DWORD GetDuration() const { return m_dwDuration; }
    // Where the flight is drawn at `now` (screen pixels, before the map).
    void PointAt(DWORD now, int& x, int& y) const;

private:
    IMy3DEffect* m_pEffect = nullptr;
    int m_ptTarget[2] = {};
    int m_ptStart[2] = {};
    int m_bFlying = 0;
    int m_bPrelude = 0;
    DWORD m_dwPreludeStart = 0;
    DWORD m_dwFlightStart = 0;
    DWORD m_dwDuration = 0;
    int m_nArc = 0;
};

class CSoulFlyEffect {
public:
    CSoulFlyEffect(int x, int y);
    ~CSoulFlyEffect();
    CSoulFlyEffect(const CSoulFlyEffect&) = delete;
    CSoulFlyEffect& operator=(const CSoulFlyEffect&) = delete;

    void SetTargetPos(int x, int y) {
        m_ptTarget[0] = x;
        m_ptTarget[1] = y;
    }
    bool SetTarget(int x, int y) {
        SetTargetPos(x, y);
        return IsFinished();
    }
    bool IsFinished() const { return m_nState == 4; }
    int GetState() const { return m_nState; }
    void Process();
    void Show();

private:
    int m_ptPos[2] = {};
    int m_ptDraw[2] = {};
    int m_ptTarget[2] = {};
    DWORD m_dwStart = 0;
    int m_nState = 0;
    IMy3DEffect* m_pEffect = nullptr;
};
