#pragma once
// Named 3D effects the battle plays at fixed places outside the fighters (the
// "waiting" mark of a round, the effects of command 114), and the formation
// each camp stands in.
#include "battle/PlaybackTypes.h"

#include <string>
#include <vector>

class IGamemap;
class IMy3DEffect;

class CBattleEffect {
public:
    // A new entry playing the named effect at pPos; null for a null name or
    // when the effect cannot be played.
    static CBattleEffect* Create(const POINT* pPos, const char* pszName, int nParam);
    ~CBattleEffect();
    CBattleEffect(const CBattleEffect&) = delete;
    CBattleEffect& operator=(const CBattleEffect&) = delete;

    BOOL Play(const POINT* pPos, const char* pszName, int nParam);
    // Steps the effect; TRUE once it has played to its end.
    BOOL IsOver();
    void Show();
    // Shows the effect at an effect position other than its own.
    void ShowAt(const POINT& pos);
    BOOL IsNamed(const char* pszName);
    // Offsets the effect is shown at, relative to its position (a map
    // effect raised off its cell).
    void SetOffsets(int a, int b, int c) {
        m_anOffset[0] = a;
        m_anOffset[1] = b;
        m_anOffset[2] = c;
        m_bOffsets = true;
    }
    const int* GetOffsets() const { return m_anOffset; }

    const std::string& GetName() const { return m_strName; }
    const POINT& GetPos() const { return m_pos; }

private:
    CBattleEffect();

    int m_bActive = 1;
    IMy3DEffect* m_pEffect = nullptr;
    std::string m_strName;
    POINT m_pos{0, 0};
    int m_anOffset[3] = {};
    bool m_bOffsets = false;
};

class CBattleEffectList {
public:
    CBattleEffectList() = default;
    ~CBattleEffectList();
    CBattleEffectList(const CBattleEffectList&) = delete;
    CBattleEffectList& operator=(const CBattleEffectList&) = delete;

    // The new entry, null when nothing could be played.
    CBattleEffect* Add(const POINT* pPos, const char* pszName, int nParam);
    // Whether an effect of that name plays (at pPos when given).
    BOOL IsPlaying(const char* pszName, const POINT* pPos) const;
    // Without a position every entry of that name goes; with one, only the
    // first at that position.
    void Remove(const char* pszName, const POINT* pPos);
    // The first entry at the position (any with a null one) whose name
    // matches ignoring case; an empty name removes nothing.
    void RemoveAt(const POINT* pPos, const char* pszName);
    // The first entry whose name is exactly that name.
    void RemoveByName(const char* pszName);
    // Deletes the finished entries; TRUE.
    BOOL Process();
    void ShowAll();
    // With a map the positions are the map's world points: each effect shows
    // at its point's place on the screen, whatever camera draws it.
    void ShowAll(IGamemap* pMap);
    void DeleteAll();

    int GetAmount() const { return static_cast<int>(m_setEffect.size()); }
    const CBattleEffect* GetAt(int nIndex) const;

private:
    void DeleteAt(std::size_t nIndex);
    std::vector<CBattleEffect*> m_setEffect;
};

class CCampFormation {
public:
    CCampFormation() = default;
    virtual ~CCampFormation() = default;

    // Camp 1 or 2 only; FALSE for another camp.
    BOOL SetFormation(int nCamp, int nFormation);
    int GetFormation(int nCamp) const;
    void Reset();

private:
    int m_nCamp1 = 0;
    int m_nCamp2 = 0;
    int m_nThird = 0;
};
