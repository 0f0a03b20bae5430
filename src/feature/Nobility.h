#pragma once
// The nobility data: the hero's own rank and the ranks of other players.
// One belongs to the hero for its whole life; the hero empties it for every
// connection.

// The hero's own nobility record.
struct SNobilityInfo {
    int nRank = 0; // 0 none, 1 to 6 the ranks
};

class CNobility {
public:
    CNobility();
    ~CNobility();
    CNobility(const CNobility&) = delete;
    CNobility& operator=(const CNobility&) = delete;

    // Back to the state of a new connection.
    void Reset();

    // ---- The hero's own rank. ----
    const SNobilityInfo& GetHeroInfo() const { return m_infoHero; }
    void SetHeroRank(int nRank) { m_infoHero.nRank = nRank; }

private:
    SNobilityInfo m_infoHero;
};
