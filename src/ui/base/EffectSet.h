#pragma once
// One-shot 3D effects at screen points, known by their names. The main dialog
// keeps one for the effects its commands start around the hero or the screen,
// the battle controls one for their cursor effects. An effect that has played
// to its end leaves the set by itself.
#include <string>
#include <vector>

class IMy3DEffect;

class CEffectSet {
public:
    CEffectSet() = default;
    ~CEffectSet();
    CEffectSet(const CEffectSet&) = delete;
    CEffectSet& operator=(const CEffectSet&) = delete;

    // A unique effect already playing adds nothing (true); false when no
    // effect could be made.
    bool AddEffect(const int pos[2], const char* pszName, bool bUnique);
    void RemoveEffect(const char* pszName);
    bool HasEffect(const char* pszName) const;
    // The screen point the first effect of the name was placed at; false
    // when none plays.
    bool FindEffect(const char* pszName, int pos[2]) const;
    void Process();
    // Draws the effects over the scene (the depth buffer is cleared first).
    void Show();
    std::size_t GetAmount() const { return m_vecEntries.size(); }

    // A screen point as the effects' view position: unchanged during a
    // battle, else through the world map. False without a map.
    static bool ScreenToView(int x, int y, int* pX, int* pY);

private:
    struct SEntry {
        int x;
        int y;
        IMy3DEffect* pEffect;
        std::string strName;
    };
    static void Release(IMy3DEffect* p);
    std::vector<SEntry> m_vecEntries;
};
