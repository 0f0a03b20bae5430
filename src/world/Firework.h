#pragma once
// The fireworks the server asks for with a named string: a burst of sparks
// that fly out from a centre in four rings, fall and fade, and the text
// spelled out in sparks (world/FireworkText.h). The world scene owns the one
// manager, hands it the big-text requests and lets it draw once per frame; a
// finished firework is deleted on the next frame. Changing maps leaves the
// running fireworks alone.
//
// Everything is drawn in 2D with the pictures of FIREWORK_ANI_FILE, placed in
// world points of the default game map so the fireworks move with the view.
//
// User-interface thread only.
#include "time/TimeSource.h" // DWORD
#include "world/FireworkText.h"

#include <deque>

class CAni;

constexpr const char* FIREWORK_ANI_FILE = "ani/Control.Ani";
constexpr const char* FIREWORK_PICTURE = "firework";
constexpr int FIREWORK_SPARK_AMOUNT = 1024;
constexpr int FIREWORK_MIN_RADIUS = 5;
constexpr int FIREWORK_MAX_RADIUS = 400;
constexpr int FIREWORK_MAX_INCREMENT = 20;
// The radius of the burst of a one- or two-byte text, and of a longer one.
constexpr int FIREWORK_SHORT_RADIUS = 260;
constexpr int FIREWORK_LONG_RADIUS = 400;
// The burst centre lies this far below the given screen point.
constexpr int FIREWORK_CENTRE_DY = 33;
// Frames on which the first spark of the last ring may be found done before
// the burst ends, counted with the four rings.
constexpr int FIREWORK_END_COUNT = 255;

// The width in world units of a text of nLen bytes spelled in sparks: 96 a
// glyph and 10 between two glyphs.
int GetFireworkTextWidth(int nLen);

// Shared by the bursts and the texts: the picture of a name in
// FIREWORK_ANI_FILE (null for a null or empty name, or without a data set),
// and the conversions between screen points and world points of the default
// game map (a point is kept as it is without a map).
CAni* GetFireworkAni(const char* pszName);
void FireworkWorldToScreen(int x, int y, int* pX, int* pY);
void FireworkScreenToWorld(int x, int y, int* pX, int* pY);
// The point nStep of nSteps along the way from nFrom to nTo, in 64 bits so a
// far target cannot overflow; fewer than one step counts as one.
int FireworkLerp(int nFrom, int nTo, int nStep, int nSteps);

class CFireworkSpark : public CFireworkFlight {
public:
    enum { STATE_DONE = 4 };

    // Flies from the start to the target; 0, with nothing changed, unless
    // the spark is idle.
    int Start(int x0, int y0, int x1, int y1, int nSize);
    // At most 259 bytes of the picture name; null changes nothing.
    void SetName(const char* pszName);
    // One frame: moves and draws the spark.
    void Step();

    int GetStep() const { return m_nStep; }
    int GetSteps() const { return m_nSteps; }
    float GetSize() const { return m_fSize; }
    const char* GetName() const { return m_szName; }

private:
    int m_nStep = 0;
    int m_nSteps = 0;
    int m_nFallX = 0, m_nFallY = 0;
    float m_fSize = 0;
    int m_nFallStep = 0;
    int m_nFallSteps = 0;
    char m_szName[260] = {};
    DWORD m_dwStartTime = 0;
};

class CFirework {
public:
    enum { PHASE_SPAWNING = 10, PHASE_SPAWNED = 11, PHASE_STOPPED = 14 };
    enum { STATUS_IDLE = 0, STATUS_RUNNING = 1, STATUS_FINISHED = 2 };

    CFirework() = default;
    ~CFirework() { Stop(); }
    CFirework(const CFirework&) = delete;
    CFirework& operator=(const CFirework&) = delete;

    // Starts a burst centred on the world point under the screen point,
    // nDelay ms from now. The radius is held to 5..400, the increment to
    // 1..20, the bursts needed to at least 1. Returns 1.
    int Start(int x, int y, int nNeeded, int nIncrement, double dRadius, DWORD dwDelay);
    // Deletes the sparks; the burst is finished.
    void Stop();
    // One frame: spawns the next ring or steps and draws the sparks.
    void Process();

    int GetStatus() const { return m_nStatus; }
    int GetPhase() const { return m_nPhase; }
    double GetRadius() const { return m_dRadius; }
    int GetIncrement() const { return m_nIncrement; }
    int GetSpawnCount() const { return m_nSpawnCount; }
    POINT GetCentre() const { return POINT{m_nX, m_nY}; }
    // The spacing of the ring points for the radius.
    int GetSpacing() const;
    int GetSparkAmount() const { return static_cast<int>(m_setSpark.size()); }
    // Null outside the sparks.
    const CFireworkSpark* GetSpark(int nIndex) const;

private:
    void SpawnRing(int nRing);
    // Starts the sparks at trunc(k) and trunc(k + 1) towards (tx, ty) and its
    // mirror below the centre; k grows by 2.
    void StartPair(float& k, int tx, int ty, int nSize);
    CFireworkSpark* SparkAt(int nIndex);

    int m_nX = 0, m_nY = 0;
    double m_dRadius = 0;
    DWORD m_dwDelay = 0;
    DWORD m_dwStartTime = 0;
    char m_szName[100] = {};
    int m_nPhase = 0;
    int m_nNeeded = 0;
    int m_nDone = 0;
    int m_nIncrement = 0;
    int m_nSpawnCount = 0;
    std::deque<CFireworkSpark*> m_setSpark; // owned
    int m_nStatus = STATUS_IDLE;
};

class CFireworkManager {
public:
    CFireworkManager() = default;
    ~CFireworkManager() { Clear(); }
    CFireworkManager(const CFireworkManager&) = delete;
    CFireworkManager& operator=(const CFireworkManager&) = delete;

    // A burst with the text at a screen point, starting nDelay ms from now.
    // Nothing for a null or empty text.
    void AddFirework(int x, int y, const char* pszText, int nDelay);
    // Processes and draws the running fireworks and deletes the finished ones.
    void Show();
    // Stops and deletes every firework.
    void Clear();

    int GetFireworkAmount() const { return static_cast<int>(m_setFirework.size()); }
    int GetTextAmount() const { return static_cast<int>(m_setText.size()); }
    // Null outside the queues.
    CFirework* GetFirework(int nIndex);
    CFireworkText* GetText(int nIndex);

private:
    std::deque<CFirework*> m_setFirework; // owned
    std::deque<CFireworkText*> m_setText; // owned
};
