#pragma once
// A named 3D effect as the battle map and the battle's effect lists drive it:
// load a named effect, place it, process and show it once per frame, ask
// whether it plays a name, release it. It owns one effect set of the effect
// library (effect3d/IMy3DEffect.h) and speaks to it in the set's terms:
//   Load      -> Add (the set numbers its parts; a named effect is one part)
//   SetAngles -> SetRotate, SetPos -> SetTranslate, HasName -> Has
//   SetHeight -> the third coordinate of the set's translation, on top of the
//                position given with SetPos
// Process answers whether everything loaded has finished, which the set only
// tells by name; the names loaded since the last Clear are kept for that.
//
// Header-only so that the game's own effect lists and the battle-field library
// use the same operations without sharing a compiled unit.
#include "effect3d/IMy3DEffect.h"

#include <new>
#include <string>
#include <vector>

class CNamed3DEffect {
public:
    // A new, empty effect; null when the library cannot make one.
    static CNamed3DEffect* EffectCreate() {
        IMy3DEffect* set = IMy3DEffect::EffectCreate();
        if (!set)
            return nullptr;
        auto* effect = new (std::nothrow) CNamed3DEffect(set);
        if (!effect)
            set->Release();
        return effect;
    }

    CNamed3DEffect(const CNamed3DEffect&) = delete;
    CNamed3DEffect& operator=(const CNamed3DEffect&) = delete;

    // Destroys the effect and its set.
    void Release() { delete this; }

    // Advances the effect by one frame; non-zero when nothing loaded is still
    // playing (an effect with nothing loaded has nothing left to play).
    int Process() {
        m_pSet->Process();
        for (const std::string& name : m_names)
            if (m_pSet->Has(name.c_str()))
                return 0;
        return 1;
    }

    // Removes what was loaded, before another effect is loaded.
    void Clear() {
        m_pSet->Clear();
        m_names.clear();
    }

    void Show(int x, int y, int nDir) { m_pSet->Show(x, y, nDir); }

    // Starts the named effect, played nCount times (0 or less: until cleared).
    void Load(const char* pszName, int nCount) {
        if (!pszName)
            return;
        m_pSet->Add(pszName, nCount);
        if (*pszName)
            m_names.emplace_back(pszName);
    }

    void SetAngles(float a, float b, float c, int nPart = -1, int nFlag = 0) {
        m_pSet->SetRotate(a, b, c, nPart, nFlag);
    }

    // Position in world units; for the whole effect (part -1) the height set
    // with SetHeight is added to the third coordinate.
    void SetPos(float x, float y, float z, int nPart = -1, int nFlag = 0) {
        if (nPart != -1) {
            m_pSet->SetTranslate(x, y, z, nPart, nFlag);
            return;
        }
        m_pos[0] = x;
        m_pos[1] = y;
        m_pos[2] = z;
        m_nPosFlag = nFlag;
        ApplyPos();
    }

    // Shifts the drawn effect by pixels (used to raise an effect on screen).
    void SetOffset(int x, int y, int z, int nPart = -1) { m_pSet->SetOffset(x, y, z, nPart); }

    // Height above the ground.
    void SetHeight(float fHeight) {
        m_fHeight = fHeight;
        ApplyPos();
    }

    BOOL HasName(const char* pszName) { return pszName && m_pSet->Has(pszName); }

    // The set underneath, for the operations that have no name here.
    IMy3DEffect* Set() const { return m_pSet; }

private:
    explicit CNamed3DEffect(IMy3DEffect* pSet) : m_pSet(pSet) {}
    ~CNamed3DEffect() { m_pSet->Release(); }

    void ApplyPos() {
        m_pSet->SetTranslate(m_pos[0], m_pos[1], m_pos[2] + m_fHeight, -1, m_nPosFlag);
    }

    IMy3DEffect* m_pSet;
    std::vector<std::string> m_names;
    float m_pos[3] = {0, 0, 0};
    int m_nPosFlag = 0;
    float m_fHeight = 0.0f;
};
