/*
 * Turns a request into a burst and a spelled-out text, queued separately and advanced one frame by
 * each CFireworkManager::Show call. A burst makes its sparks idle at the start; once its delay has
 * passed, Process launches them ring by ring and steps the whole set. Each spark runs its own
 * course from flying through falling to done. Positions stay in world points and are converted
 * again for each picture drawn, while the burst watches two marker sparks to decide when to launch
 * the next ring and when to end.
 */
#include "world/Firework.h"

#include "crt/CrtRand.h"
#include "dataset/GameDataSet.h"
#include "foundation/VornCommon.h"
#include "gamemap/IGamemap.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Draws a frame and its twin 10 pixels right and down.
void ShowTwin(CAni* pAni, int nFrame, int x, int y, int nAlpha) {
    if (!pAni)
        return;
    if (CMyPicture* pPic = pAni->GetFrame(nFrame)) {
        pPic->Show(x, y, nAlpha);
        pPic->Show(x + 10, y + 10, nAlpha);
    }
}

template <class T> void DeleteGuarded(T*& p) {
    try {
        delete p;
    } catch (...) {
        // An entry that fails on its way out is gone all the same.
    }
    p = nullptr;
}

// Runs every entry that is not finished; a finished (or null) one is deleted
// and dropped.
template <class T> void ProcessOrDrop(std::deque<T*>& entries) {
    // Walking from the back keeps the indexes still to be visited valid when an entry is erased.
    for (std::size_t i = entries.size(); i-- > 0;) {
        T*& p = entries[i];
        if (p && p->GetStatus() != T::STATUS_FINISHED) {
            p->Process();
            continue;
        }
        DeleteGuarded(p);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

} // namespace

int GetFireworkTextWidth(int nLen) {
    // The division truncates toward zero, so one byte gives 96 + 0 and four bytes give 384 + 10 =
    // 394.
    return 96 * nLen + 10 * ((nLen - 2) / 2);
}

CAni* GetFireworkAni(const char* pszName) {
    IGameDataSet* pData = GameDataSetQuery();
    return pData && pszName && *pszName ? pData->GetDataAni(FIREWORK_ANI_FILE, pszName, 1)
                                        : nullptr;
}

void FireworkWorldToScreen(int x, int y, int* pX, int* pY) {
    *pX = x;
    *pY = y;
    if (IGamemap* pMap = QueryDefaultGamemap())
        pMap->WorldToScreen(x, y, pX, pY);
}

int FireworkLerp(int nFrom, int nTo, int nStep, int nSteps) {
    const long long llSteps = nSteps > 0 ? nSteps : 1;
    // Multiplying before dividing keeps the fraction: 0 to 10 at step 1 of 3 gives 3. nStep is not
    // clamped, so a step beyond nSteps lands past nTo.
    return static_cast<int>(nFrom + (static_cast<long long>(nTo) - nFrom) * nStep / llSteps);
}

void FireworkScreenToWorld(int x, int y, int* pX, int* pY) {
    *pX = x;
    *pY = y;
    if (IGamemap* pMap = QueryDefaultGamemap())
        pMap->ScreenToWorld(x, y, pX, pY);
}

// ---------------------------------------------------------------------------
// One spark of a burst

int CFireworkSpark::Start(int x0, int y0, int x1, int y1, int nSize) {
    if (!TakeOff(x0, y0, x1, y1))
        return 0;
    m_fSize = static_cast<float>(nSize);
    // The random first step spreads sparks launched together along their paths. Size 400 gives 400
    // / 70 + 3 = 8 steps and size 260 gives 6; a spark that begins at or past its last step is
    // drawn flying once and then falls.
    m_nStep = CrtRand() % 8 + 2;
    m_nSteps = nSize / 70 + 3;
    m_dwStartTime = timeGetTime();
    return 1;
}

void CFireworkSpark::SetName(const char* pszName) {
    if (pszName)
        VornStrCopy(m_szName, pszName, sizeof m_szName);
}

void CFireworkSpark::Step() {
    if (m_nState == STATE_FLYING) {
        const DWORD dwTime = timeGetTime() - m_dwStartTime;
        const int x = FireworkLerp(m_nX0, m_nX1, m_nStep, m_nSteps);
        int y = FireworkLerp(m_nY0, m_nY1, m_nStep, m_nSteps);
        // The straight path gets a drop that grows with the square of the time since launch: after
        // 400 ms it is 0.5 * 4 * 4 = 8 units.
        const double dFall = dwTime / 100.0;
        y = static_cast<int>(y + 0.5 * dFall * dFall);
        // With 6 steps the divisor is 1 and the frame equals the step; with 8 it is 2, so step 7
        // shows frame 3. The clamp is needed because the random first step can be 9.
        int nFrame = m_nStep / (m_nSteps / 8 + 1);
        nFrame = nFrame < 0 ? 0 : nFrame > 7 ? 7 : nFrame;
        int sx = 0, sy = 0;
        FireworkWorldToScreen(x, y, &sx, &sy);
        ShowTwin(GetFireworkAni(m_szName), nFrame, sx, sy + m_nSteps - m_nStep, 255);
        if (++m_nStep >= m_nSteps) {
            m_nState = STATE_FALLING;
            int r = static_cast<int>((m_fSize + 1) * 0.2f);
            // Size 400 gives r = 80, size 100 gives 20. The floor of 15 keeps r / 2 at 7 or more,
            // so the remainders below never divide by zero.
            if (r < 15)
                r = 15;
            m_nFallStep = 0;
            m_nFallSteps = CrtRand() % r + 10;
            m_nFallX = m_nX1 + CrtRand() % 10;
            // Both branches shift the start of the fall from the target back toward the height the
            // spark came from.
            if (m_nY1 > m_nY0)
                m_nFallY = m_nY1 - CrtRand() % (r / 2);
            else
                m_nFallY = m_nY1 + CrtRand() % (r / 2);
        }
    } else if (m_nState == STATE_FALLING) {
        if (m_nFallStep < m_nFallSteps) {
            // Counting from 1 makes the last step fully transparent: with 20 steps, step 10 has
            // alpha 255 - 127 = 128 and step 20 has 0. The drop at step 10 is 2 + 50 = 52 units.
            // The state becomes done one call later.
            const int a = ++m_nFallStep;
            int sx = 0, sy = 0;
            FireworkWorldToScreen(m_nFallX, m_nFallY + a * a / 50 + 5 * a, &sx, &sy);
            CAni* pAni = GetFireworkAni(m_szName);
            // ShowTwin accepts null, but the frame count is read from pAni first, so it needs its
            // own test.
            if (pAni)
                ShowTwin(pAni, pAni->GetFrameAmount() - 1, sx, sy, 255 - a * 255 / m_nFallSteps);
        } else {
            m_nState = STATE_DONE;
        }
    }
}

// ---------------------------------------------------------------------------
// A burst

int CFirework::GetSpacing() const {
    // Wider gaps keep the spark count of a large ring down: the fourth ring takes 130 pairs at
    // radius 260 with spacing 4, and 134 at radius 400 with spacing 6.
    return m_dRadius <= 300 ? 4 : m_dRadius <= 500 ? 6 : 8;
}

const CFireworkSpark* CFirework::GetSpark(int nIndex) const {
    return nIndex >= 0 && nIndex < GetSparkAmount() ? m_setSpark[static_cast<std::size_t>(nIndex)]
                                                    : nullptr;
}

CFireworkSpark* CFirework::SparkAt(int nIndex) {
    return nIndex >= 0 && nIndex < GetSparkAmount() ? m_setSpark[static_cast<std::size_t>(nIndex)]
                                                    : nullptr;
}

int CFirework::Start(int x, int y, int nNeeded, int nIncrement, double dRadius, DWORD dwDelay) {
    // Deletes the sparks of an earlier run, since AddSparks appends to the set.
    Stop();
    m_dRadius = dRadius < FIREWORK_MIN_RADIUS   ? FIREWORK_MIN_RADIUS
                : dRadius > FIREWORK_MAX_RADIUS ? FIREWORK_MAX_RADIUS
                                                : dRadius;
    m_nIncrement = nIncrement < 1                        ? 1
                   : nIncrement > FIREWORK_MAX_INCREMENT ? FIREWORK_MAX_INCREMENT
                                                         : nIncrement;
    m_nNeeded = nNeeded < 1 ? 1 : nNeeded;
    m_nDone = 0;
    std::strcpy(m_szName, FIREWORK_PICTURE);
    m_nPhase = PHASE_SPAWNING;
    // The set may come out shorter when memory is short, which is why sparks are reached through
    // SparkAt and tested for null.
    AddSparks(m_setSpark, FIREWORK_SPARK_AMOUNT);
    m_nSpawnCount = 0;
    FireworkScreenToWorld(x, y, &m_nX, &m_nY);
    m_nStatus = STATUS_RUNNING;
    m_dwDelay = dwDelay;
    m_dwStartTime = timeGetTime();
    return 1;
}

void CFirework::Stop() {
    // Makes a second call harmless: the destructor calls Stop again after Process has already
    // ended the burst.
    if (m_nPhase == PHASE_STOPPED)
        return;
    for (CFireworkSpark*& pSpark : m_setSpark)
        DeleteGuarded(pSpark);
    m_setSpark.clear();
    m_nPhase = PHASE_STOPPED;
    m_nStatus = STATUS_FINISHED;
}

void CFirework::Process() {
    // The unsigned difference stays right when the tick count wraps round to zero.
    if (m_nStatus != STATUS_RUNNING || timeGetTime() - m_dwStartTime < m_dwDelay ||
        m_nPhase == PHASE_STOPPED)
        return;
    if (m_nPhase == PHASE_SPAWNED) {
        // This index is the first spark of the fourth ring, 600 at radius 400. After a single
        // round of four rings the count stands at 4, so 252 frames pass with that spark done and
        // the next one stops the burst, leaving the others time to fade.
        const CFireworkSpark* pFirst = SparkAt(static_cast<int>(1.5 * m_dRadius));
        if (pFirst && pFirst->GetState() == CFireworkSpark::STATE_DONE) {
            if (m_nSpawnCount++ > FIREWORK_END_COUNT) {
                Stop();
                return;
            }
        }
    } else if (m_nPhase == PHASE_SPAWNING) {
        // This spark belongs to the fourth ring, 666 at radius 400, so it stays idle through the
        // first three and one ring starts per call. The new ring is stepped in the same call by
        // the loop below.
        const CFireworkSpark* pMark = SparkAt(static_cast<int>(m_dRadius * 5 / 3));
        if (pMark && pMark->GetState() == CFireworkSpark::STATE_IDLE) {
            SpawnRing(++m_nSpawnCount);
            if (m_nSpawnCount >= 4) {
                m_nDone += m_nIncrement;
                if (m_nDone >= m_nNeeded)
                    m_nPhase = PHASE_SPAWNED;
            }
        }
    }
    for (CFireworkSpark* pSpark : m_setSpark)
        if (pSpark)
            pSpark->Step();
}

void CFirework::StartPair(float& k, int tx, int ty, int nSize) {
    // Reflects the target across the centre's height: centre 100 and ty 140 give 60.
    const int nMirror = 2 * m_nY - ty;
    if (CFireworkSpark* p = SparkAt(static_cast<int>(k))) {
        // Start refuses a spark already launched, so where rings share an index the earlier flight
        // stands. At radius 260 the first and second rings both reach spark 86.
        p->Start(m_nX, m_nY, tx, ty, nSize);
        p->SetName(m_szName);
    }
    if (CFireworkSpark* p = SparkAt(static_cast<int>(k + 1))) {
        p->Start(m_nX, m_nY, tx, nMirror, nSize);
        p->SetName(m_szName);
    }
    k += 2;
}

// Each ring takes its own stretch of the spark set, set by the starting k. At radius 400 the rings
// begin at sparks 0, 133, 333 and 600, and the fourth ends at 867. Changing a start or the spacing
// also affects the marker indexes in Process.
void CFirework::SpawnRing(int nRing) {
    const float R = static_cast<float>(m_dRadius);
    const float Q = static_cast<float>(GetSpacing());
    const float cx = static_cast<float>(m_nX);
    const float cy = static_cast<float>(m_nY);
    // Takes a squared height and returns the y that far from the centre. Dropping the sign keeps
    // the root defined where v is negative.
    auto upper = [cy](float v) {
        const float dy = std::sqrt(std::fabs(static_cast<float>(static_cast<int>(v))));
        return static_cast<int>(cy + dy);
    };
    if (nRing == 1) {
        // A wider figure round a small ellipse.
        const float B1 = 2 * R / 3, half = R / 2;
        float k = R / 12;
        for (float u = -R / 4; u < R / 4; u += Q) {
            const float t = static_cast<float>(static_cast<int>(4 * u));
            // t runs over twice the half-width, so v falls to zero near |u| = R / 8 and is
            // negative beyond it. With the sign dropped the figure opens out again, to about 461
            // from the centre line at u = -100 for radius 400.
            const float v = B1 * B1 - B1 * B1 * t * t / (half * half);
            StartPair(k, static_cast<int>(cx + u), upper(v), static_cast<int>(R / 4));
        }
        const float V = R / 12, B2 = 2 * V / 3;
        k = 0;
        for (float u = -V; u < V; u += Q) {
            const float v = B2 * B2 - B2 * B2 * u * u / (V * V);
            StartPair(k, static_cast<int>(cx + u), upper(v), static_cast<int>(V));
        }
    } else if (nRing == 2) {
        // An ellipse of half-width R, every second point.
        const float B = 2 * R / 3;
        float k = R / 3;
        for (float u = -R / 2; u < R / 2; u += Q) {
            const float v = B * B - B * B * (2 * u) * (2 * u) / (R * R);
            StartPair(k, static_cast<int>(cx + 2 * u), upper(v), static_cast<int>(R));
        }
    } else if (nRing == 3) {
        // A circle of radius 2R/3.
        const float B = 2 * R / 3;
        float k = static_cast<float>(static_cast<int>(5 * R / 6));
        const int nStep = static_cast<int>(Q);
        for (int E = static_cast<int>(-B); static_cast<float>(E) < B; E += nStep) {
            // Stretching E by 3/2 maps -2R/3..2R/3 onto -R..R, which reduces v to about B * B - E
            // * E, a circle.
            const float t = static_cast<float>((3 * E) / 2);
            const float v = B * B - B * B * t * t / (R * R);
            StartPair(k, static_cast<int>(cx) + E, upper(v), static_cast<int>(R));
        }
    } else {
        // The ellipse of the second ring with every point.
        const float K = 2 * R / 3;
        float k = 1.5f * R;
        for (float u = -R; u < R && static_cast<int>(k) < FIREWORK_SPARK_AMOUNT; u += Q) {
            const float v = K * K - K * K * u * u / (R * R);
            StartPair(k, static_cast<int>(cx + u), upper(v), static_cast<int>(R));
        }
    }
}

// ---------------------------------------------------------------------------
// The manager

void CFireworkManager::AddFirework(int x, int y, const char* pszText, int nDelay) {
    if (!pszText || !*pszText)
        return;
    const int nLen = static_cast<int>(std::strlen(pszText));
    const int nWidth = GetFireworkTextWidth(nLen);
    const DWORD dwDelay = static_cast<DWORD>(nDelay);
    if (CFirework* pBurst = new (std::nothrow) CFirework) {
        // The centre lies a quarter of the text's width to the right of x: four bytes give 394 / 4
        // = 98.
        pBurst->Start(x + nWidth / 4, y + FIREWORK_CENTRE_DY, 1, 1,
                      nLen <= 2 ? FIREWORK_SHORT_RADIUS : FIREWORK_LONG_RADIUS, dwDelay);
        try {
            m_setFirework.push_back(pBurst);
        } catch (...) {
            // The queue did not take the burst, so nothing else would delete it. The text below is
            // still tried.
            delete pBurst;
        }
    }
    if (CFireworkText* pText = new (std::nothrow) CFireworkText) {
        pText->Start(x, y, pszText, dwDelay);
        try {
            m_setText.push_back(pText);
        } catch (...) {
            delete pText;
        }
    }
}

void CFireworkManager::Show() {
    ProcessOrDrop(m_setFirework);
    ProcessOrDrop(m_setText);
}

void CFireworkManager::Clear() {
    for (CFireworkText*& pText : m_setText) {
        if (pText)
            pText->Stop();
        DeleteGuarded(pText);
    }
    m_setText.clear();
    // No Stop call is needed here, because the destructor of a burst makes it.
    for (CFirework*& pBurst : m_setFirework)
        DeleteGuarded(pBurst);
    m_setFirework.clear();
}

// The manager keeps ownership: the pointer is good only until Show drops the finished burst or
// Clear runs, and indexes shift when an earlier entry is dropped.
CFirework* CFireworkManager::GetFirework(int nIndex) {
    return nIndex >= 0 && nIndex < GetFireworkAmount()
               ? m_setFirework[static_cast<std::size_t>(nIndex)]
               : nullptr;
}

CFireworkText* CFireworkManager::GetText(int nIndex) {
    return nIndex >= 0 && nIndex < GetTextAmount() ? m_setText[static_cast<std::size_t>(nIndex)]
                                                   : nullptr;
}
