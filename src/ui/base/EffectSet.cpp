#include "ui/base/EffectSet.h"

#include "battle/Battle.h"
#include "effect3d/IMy3DEffect.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "role/Hero.h"

namespace {

bool BattleActive() {
    CBattle* battle = QueryDefaultBattle();
    return battle && battle->IsActive();
}

} // namespace

CEffectSet::~CEffectSet() {
    for (SEntry& e : m_vecEntries)
        Release(e.pEffect);
}

void CEffectSet::Release(IMy3DEffect* p) {
    if (!p)
        return;
    try {
        p->Release();
    } catch (...) {
        // A failed release still removes the entry.
    }
}

bool CEffectSet::AddEffect(const int pos[2], const char* pszName, bool bUnique) {
    if (bUnique && HasEffect(pszName))
        return true;
    IMy3DEffect* effect = IMy3DEffect::EffectCreate();
    if (!effect)
        return false;
    effect->Add(pszName ? pszName : "", 1);
    m_vecEntries.push_back({pos[0], pos[1], effect, pszName ? pszName : ""});
    return true;
}

void CEffectSet::RemoveEffect(const char* pszName) {
    if (!pszName || !*pszName)
        return;
    for (auto it = m_vecEntries.begin(); it != m_vecEntries.end();) {
        if (it->pEffect && it->pEffect->Has(pszName)) {
            Release(it->pEffect);
            it = m_vecEntries.erase(it);
        } else {
            ++it;
        }
    }
}

bool CEffectSet::HasEffect(const char* pszName) const {
    int pos[2] = {};
    return FindEffect(pszName, pos);
}

bool CEffectSet::FindEffect(const char* pszName, int pos[2]) const {
    if (!pszName || !*pszName)
        return false;
    for (const SEntry& e : m_vecEntries)
        if (e.pEffect && e.pEffect->Has(pszName)) {
            pos[0] = e.x;
            pos[1] = e.y;
            return true;
        }
    return false;
}

void CEffectSet::Process() {
    for (auto it = m_vecEntries.begin(); it != m_vecEntries.end();) {
        it->pEffect->Process();
        // Finished once no part of its name plays any more.
        if (!it->pEffect->Has(it->strName.c_str())) {
            Release(it->pEffect);
            it = m_vecEntries.erase(it);
        } else {
            ++it;
        }
    }
}

void CEffectSet::Show() {
    CMyBitmap::ClearBuffer(1, 0, 0);
    // The screen's effects are drawn with the screen's own camera (the main
    // dialog sets it flat first): their point is where they show. Taken into
    // the map's space they stood away from it by the map's view.
    for (SEntry& e : m_vecEntries)
        e.pEffect->Show(e.x, e.y, -1);
}

bool CEffectSet::ScreenToView(int x, int y, int* pX, int* pY) {
    IGamemap* map = g_objHero.GetActiveMap();
    if (!map)
        return false;
    if (BattleActive()) {
        *pX = x;
        *pY = y;
        return true;
    }
    int wx = 0;
    int wy = 0;
    map->ScreenToWorld(x, y, &wx, &wy);
    map->WorldToEffectPos(wx, wy, pX, pY);
    return true;
}
