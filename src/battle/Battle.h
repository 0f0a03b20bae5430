#pragma once
// The battle scene. It replaces the world view while a fight is shown; the
// world and role code ask it whether it is shown (the player role then adds
// the battle bonuses to its maxima). This holds what those callers need so
// far: the one battle object and its shown state.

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

private:
    bool m_bActive = false;
};

// The one battle object, created on first use.
CBattle* QueryDefaultBattle();
