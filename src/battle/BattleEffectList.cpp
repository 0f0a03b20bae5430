/*
 * Wraps single 3D effects with the name and position they were started with, and keeps them in a
 * list that owns them through raw pointers. Add starts an effect and files it, Process steps the
 * entries and deletes those that have ended, and the ShowAll methods draw what is left. Every
 * removal goes through DeleteAt, so erasing an entry and freeing it stay together. CCampFormation
 * at the end is separate and just stores a formation number for camps 1 and 2.
 */
#include "battle/BattleEffectList.h"

#include "effect3d/IMy3DEffect.h"
#include "gamemap/IGamemap.h"

#include <strings.h>

CBattleEffect::CBattleEffect() : m_pEffect(IMy3DEffect::EffectCreate()) {}

// A destructor that lets an exception out ends the program, so whatever Release throws is
// swallowed here.
CBattleEffect::~CBattleEffect() {
    if (m_pEffect != nullptr) {
        try {
            m_pEffect->Release();
        } catch (...) {
        }
        m_pEffect = nullptr;
    }
}

CBattleEffect* CBattleEffect::Create(const POINT* pPos, const char* pszName, int nParam) {
    if (pszName == nullptr)
        return nullptr;
    auto* p = new CBattleEffect;
    // The constructor may have been left without an effect object; Play then returns FALSE and the
    // half-made entry is deleted, so a caller gets a playing entry or null.
    if (!p->Play(pPos, pszName, nParam)) {
        delete p;
        return nullptr;
    }
    return p;
}

BOOL CBattleEffect::Play(const POINT* pPos, const char* pszName, int nParam) {
    if (pszName == nullptr || m_pEffect == nullptr)
        return FALSE;
    m_strName = pszName;
    m_pos = pPos != nullptr ? *pPos : POINT{0, 0};
    m_pEffect->Add(pszName, nParam);
    return TRUE;
}

// Asking also advances the effect by one step, so a second call in the same frame would make it
// run faster. The name is looked up after the step, which lets an effect that ends in this step be
// reported at once.
BOOL CBattleEffect::IsOver() {
    if (m_bActive == 0 || m_pEffect == nullptr)
        return FALSE;
    m_pEffect->Process();
    return m_pEffect->Has(m_strName.c_str()) ? FALSE : TRUE;
}

void CBattleEffect::Show() {
    ShowAt(m_pos);
}

void CBattleEffect::ShowAt(const POINT& pos) {
    if (m_pEffect == nullptr)
        return;
    // The effect's own axes take the first two offsets crosswise.
    if (m_bOffsets)
        m_pEffect->SetOffset(m_anOffset[1], m_anOffset[0], m_anOffset[2], -1);
    m_pEffect->Show(pos.x, pos.y, -1);
}

// Asks the effect object itself, not m_strName, so the answer follows what is really playing.
// IsPlaying depends on this, while the removal methods compare the stored name.
BOOL CBattleEffect::IsNamed(const char* pszName) {
    return m_pEffect != nullptr && pszName != nullptr && m_pEffect->Has(pszName) ? TRUE : FALSE;
}

CBattleEffectList::~CBattleEffectList() {
    DeleteAll();
}

CBattleEffect* CBattleEffectList::Add(const POINT* pPos, const char* pszName, int nParam) {
    if (pszName == nullptr)
        return nullptr;
    CBattleEffect* p = CBattleEffect::Create(pPos, pszName, nParam);
    if (p != nullptr)
        m_setEffect.push_back(p);
    return p;
}

void CBattleEffectList::RemoveAt(const POINT* pPos, const char* pszName) {
    if (pszName == nullptr || pszName[0] == '\0')
        return;
    for (std::size_t i = 0; i < m_setEffect.size(); ++i) {
        const CBattleEffect* p = m_setEffect[i];
        if (p == nullptr || strcasecmp(p->GetName().c_str(), pszName) != 0)
            continue;
        if (pPos != nullptr && p->GetPos() != *pPos)
            continue;
        DeleteAt(i);
        return;
    }
}

void CBattleEffectList::RemoveByName(const char* pszName) {
    if (pszName == nullptr)
        return;
    for (std::size_t i = 0; i < m_setEffect.size(); ++i) {
        if (m_setEffect[i] != nullptr && m_setEffect[i]->GetName() == pszName) {
            DeleteAt(i);
            return;
        }
    }
}

BOOL CBattleEffectList::IsPlaying(const char* pszName, const POINT* pPos) const {
    if (pszName == nullptr)
        return FALSE;
    for (CBattleEffect* p : m_setEffect) {
        if (p == nullptr || !p->IsNamed(pszName))
            continue;
        if (pPos == nullptr || p->GetPos() == *pPos)
            return TRUE;
    }
    return FALSE;
}

// Takes the pointer out of the list before deleting it, so the list never holds a freed entry.
// Later entries move down by one, and nIndex must be in range because it is not checked.
void CBattleEffectList::DeleteAt(std::size_t nIndex) {
    CBattleEffect* p = m_setEffect[nIndex];
    m_setEffect.erase(m_setEffect.begin() + static_cast<std::ptrdiff_t>(nIndex));
    try {
        delete p;
    } catch (...) {
    }
}

void CBattleEffectList::Remove(const char* pszName, const POINT* pPos) {
    if (pszName == nullptr)
        return;
    // The index moves on only when an entry is kept: after DeleteAt the next entry already sits at
    // i, and stepping on would skip it.
    for (std::size_t i = 0; i < m_setEffect.size();) {
        CBattleEffect* p = m_setEffect[i];
        if (p == nullptr || p->GetName() != pszName) {
            ++i;
            continue;
        }
        if (pPos != nullptr) {
            if (p->GetPos() != *pPos) {
                ++i;
                continue;
            }
            DeleteAt(i);
            return;
        }
        DeleteAt(i);
    }
}

BOOL CBattleEffectList::Process() {
    // As in Remove, i stays put after a deletion so that the entry sliding into its place is
    // stepped too.
    for (std::size_t i = 0; i < m_setEffect.size();) {
        CBattleEffect* p = m_setEffect[i];
        if (p != nullptr && p->IsOver())
            DeleteAt(i);
        else
            ++i;
    }
    return TRUE;
}

void CBattleEffectList::ShowAll() {
    for (CBattleEffect* p : m_setEffect) {
        if (p != nullptr)
            p->Show();
    }
}

void CBattleEffectList::ShowAll(IGamemap* pMap) {
    if (pMap == nullptr) {
        ShowAll();
        return;
    }
    for (CBattleEffect* p : m_setEffect) {
        if (p == nullptr)
            continue;
        POINT screen{0, 0};
        POINT at{0, 0};
        // Converts in two stages, world to screen and screen to effect position. The result is
        // passed to ShowAt and the stored world position stays as it was, so the next frame
        // converts afresh.
        pMap->WorldToScreen(p->GetPos().x, p->GetPos().y, &screen.x, &screen.y);
        pMap->ScreenToEffectPos(screen.x, screen.y, &at.x, &at.y);
        p->ShowAt(at);
    }
}

void CBattleEffectList::DeleteAll() {
    // Deleting from the back spares moving the remaining entries each time.
    while (!m_setEffect.empty())
        DeleteAt(m_setEffect.size() - 1);
}

const CBattleEffect* CBattleEffectList::GetAt(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetAmount())
        return nullptr;
    return m_setEffect[static_cast<std::size_t>(nIndex)];
}

BOOL CCampFormation::SetFormation(int nCamp, int nFormation) {
    if (nCamp == 1)
        m_nCamp1 = nFormation;
    else if (nCamp == 2)
        m_nCamp2 = nFormation;
    else
        return FALSE;
    return TRUE;
}

int CCampFormation::GetFormation(int nCamp) const {
    // A camp other than 1 or 2 reads as 0, the same value as a camp whose formation was never set.
    return nCamp == 1 ? m_nCamp1 : nCamp == 2 ? m_nCamp2 : 0;
}

void CCampFormation::Reset() {
    m_nCamp1 = 0;
    m_nCamp2 = 0;
    m_nThird = 0;
}
