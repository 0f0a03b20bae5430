#include "world/Weather.h"

#include "effect3d/IMy3DEffect.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"

#include <cstdlib>

namespace {

const char* const kWeatherEffect[WEATHER_KIND_AMOUNT] = {
    "rainy", "snowy", "sands", "leaf", "bamboo", "dandelion", "flying", "worm", "cloudy", "flower",
};

// The effect position of the world point under a screen point.
POINT EffectPosOfScreen(IGamemap* pMap, int x, int y) {
    int wx = 0, wy = 0;
    pMap->ScreenToWorld(x, y, &wx, &wy);
    POINT pos{0, 0};
    pMap->WorldToEffectPos(wx, wy, &pos.x, &pos.y);
    return pos;
}

// Distances in 64 bits: anchors and view may lie far apart after a jump.
bool Beyond(int a, int b, int nLimit) {
    return std::llabs(static_cast<long long>(a) - b) > nLimit;
}

// A column (or row) of tiles out of the view's reach goes beside its partner
// line, on the side nearer the view (`view`); `nTwin` is the other tile of the
// moved line and follows it.
void MoveBesidePartner(int view, int nPartner, int nSize, int& nMoved, int& nTwin) {
    nMoved = nPartner + nSize;
    if (Beyond(view, nMoved, nSize))
        nMoved = nPartner - nSize;
    nTwin = nMoved;
}

} // namespace

const char* GetWeatherEffectName(int nBit) {
    return nBit >= 0 && nBit < WEATHER_KIND_AMOUNT ? kWeatherEffect[nBit] : nullptr;
}

CWeather::CWeather() : m_pEffect(IMy3DEffect::EffectCreate()) {}

CWeather::~CWeather() {
    if (m_pEffect) {
        try {
            m_pEffect->Release();
        } catch (...) {
            // The set is given up either way.
        }
        m_pEffect = nullptr;
    }
}

POINT CWeather::GetAnchor(int nIndex) const {
    return nIndex >= 0 && nIndex < 4 ? m_posAnchor[nIndex] : POINT{0, 0};
}

void CWeather::PlaceAll(int nWidth, int nHeight) {
    IGamemap* pMap = QueryDefaultGamemap();
    const POINT posL = EffectPosOfScreen(pMap, -WEATHER_SIDE_MARGIN, nHeight - WEATHER_VIEW_BOTTOM);
    const POINT posR =
        EffectPosOfScreen(pMap, nWidth + WEATHER_SIDE_MARGIN, nHeight - WEATHER_VIEW_BOTTOM);
    m_posAnchor[0] = posL;
    m_posAnchor[2] = POINT{posL.x, posL.y + nHeight};
    m_posAnchor[1] = posR;
    m_posAnchor[3] = POINT{posR.x, posR.y + nHeight};
    m_bPlaced = true;
}

void CWeather::Process() {
    IGamemap* pMap = QueryDefaultGamemap();
    if (!pMap)
        return;
    const int w = CMyBitmap::GetScreenWidth();
    const int h = CMyBitmap::GetScreenHeight();
    POINT* a = m_posAnchor;

    if (!m_bPlaced) {
        PlaceAll(w, h);
    } else {
        const POINT v = EffectPosOfScreen(pMap, w / 2, h - WEATHER_VIEW_BOTTOM);
        int c = 0;
        if (Beyond(v.x, a[0].x, w))
            c = 1;
        if (Beyond(v.x, a[1].x, w))
            c = c == 1 ? 3 : 2;
        int r = 0;
        if (Beyond(v.y, a[0].y, h))
            r = 4;
        if (Beyond(v.y, a[2].y, h))
            r = r == 4 ? 6 : 5;

        if (c == 3 || r == 6)
            PlaceAll(w, h);

        // A single column or row out of reach goes to the other side of its
        // partner, the side nearer the view.
        if (c == 1)
            MoveBesidePartner(v.x, a[1].x, w, a[0].x, a[2].x);
        else if (c == 2)
            MoveBesidePartner(v.x, a[0].x, w, a[1].x, a[3].x);
        if (r == 4)
            MoveBesidePartner(v.y, a[2].y, h, a[0].y, a[1].y);
        else if (r == 5)
            MoveBesidePartner(v.y, a[0].y, h, a[2].y, a[3].y);
    }

    if (m_pEffect) {
        m_pEffect->Process();
        UpdateEffects();
    }
}

void CWeather::UpdateEffects() {
    auto follow = [this](const char* pszName, bool bWanted) {
        if (!bWanted)
            m_pEffect->Del(pszName);
        else if (!m_pEffect->Has(pszName))
            m_pEffect->Add(pszName, 1);
    };
    for (int nBit = 0; nBit < WEATHER_KIND_AMOUNT; ++nBit)
        follow(kWeatherEffect[nBit], (m_nWeather & (1 << nBit)) != 0);
    IGamemap* pMap = QueryDefaultGamemap();
    follow(WEATHER_SEA_SCENE, pMap && (pMap->GetMapType() & WEATHER_SEA_MAP_FLAG) != 0);
}

void CWeather::Show() {
    if (!m_pEffect)
        return;
    for (const POINT& pos : m_posAnchor)
        m_pEffect->Show(pos.x, pos.y, -1);
}
