#pragma once
// The battle scene. It replaces the world view while a fight is shown; the
// world and role code ask it whether it is shown (the player role then adds
// the battle bonuses to its maxima). This holds what those callers need so
// far: the one battle object and its shown state.

class IGamemap;

class CBattle {
public:
    CBattle() = default;
    virtual ~CBattle() = default;
    CBattle(const CBattle&) = delete;
    CBattle& operator=(const CBattle&) = delete;

    // True while the battle scene is shown.
    bool IsActive() const { return m_bActive; }
    // Set when the battle scene is shown, cleared when it closes.
    void SetActive(bool bActive) { m_bActive = bActive; }

    // ---- What the hero's battle support reads. ----
    // The battle field the hero stands on while the battle is shown (null
    // until the battle has one).
    IGamemap* GetMap() const { return m_pMap; }
    void SetMap(IGamemap* pMap) { m_pMap = pMap; }
    // 0 fighting; 1 or 2 watching (1 alone, 2 with a team).
    int GetWatchMode() const { return m_nWatchMode; }
    void SetWatchMode(int nMode) { m_nWatchMode = nMode; }

private:
    bool m_bActive = false;
    IGamemap* m_pMap = nullptr;
    int m_nWatchMode = 0;
};

// The one battle object, created on first use.
CBattle* QueryDefaultBattle();
