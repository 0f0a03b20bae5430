#pragma once
// The battle scene. It replaces the world view while a fight is shown; the
// world and role code ask it whether it is shown (the player role then adds
// the battle bonuses to its maxima) through the roles' battle view, which the
// one battle installs. This holds what those callers need so far: the one
// battle object and its shown state.
#include "battle/SequenceStreamManager.h"
#include "role/RoleBattleView.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class IGamemap;

class CBattle : public IRoleBattleView {
public:
    CBattle() = default;
    ~CBattle() override;
    CBattle(const CBattle&) = delete;
    CBattle& operator=(const CBattle&) = delete;

    // True while the battle scene is shown.
    bool IsActive() const override { return m_bActive; }
    // Set when the battle scene is shown, cleared when it closes.
    void SetActive(bool bActive) { m_bActive = bActive; }

    // ---- What the hero's battle support reads. ----
    // The battle field the hero stands on while the battle is shown (null
    // until the battle has one).
    IGamemap* GetMap() const override { return m_pMap; }
    void SetMap(IGamemap* pMap) { m_pMap = pMap; }
    // 0 fighting; 1 or 2 watching (1 alone, 2 with a team).
    int GetWatchMode() const override { return m_nWatchMode; }
    void SetWatchMode(int nMode) { m_nWatchMode = nMode; }

    // ---- Words over fighters. ----
    // Shows a role's words over its fighter; the battle scene draws the last
    // words of each fighter.
    void FighterTalk(OBJID idRole, const char* pszText) override {
        m_vecTalk.emplace_back(idRole, pszText ? pszText : "");
        if (m_vecTalk.size() > kMaxTalks)
            m_vecTalk.erase(m_vecTalk.begin());
    }
    // The words said since the scene last took them, oldest first.
    const std::vector<std::pair<unsigned int, std::string>>& GetTalks() const { return m_vecTalk; }
    void ClearTalks() { m_vecTalk.clear(); }

    // ---- Start-up values. ----
    // The hero's fighter id (the local test mode fights as 10000) and the
    // battle's setting value, both given by the main dialog at start-up.
    void SetHeroId(unsigned int idHero) { m_idHero = idHero; }
    unsigned int GetHeroId() const { return m_idHero; }
    void SetBattleSetting(int nSetting) { m_nSetting = nSetting; }
    int GetBattleSetting() const { return m_nSetting; }

    // ---- Name display. ----
    // Whether the fighters show every name; on after construction, kept by
    // the reset.
    void SetShowAllNames(bool bShow) override { m_bShowAllNames = bShow; }
    bool GetShowAllNames() const { return m_bShowAllNames; }

    // ==== Playback of command sequences (begin) ====
    // Bodies in BattlePlayback.cpp and BattleCommands.cpp.
    CSequenceStreamManager& GetSequenceStreamManager() { return m_objStreamMgr; }
    // A new empty sequence, owned by the caller until it hands it over.
    CBattleCommandSequence* NewCommandSequence();
    // Hands *ppSequence to pStream (the default stream when null); an empty
    // one is deleted. *ppSequence is null afterwards.
    CBattleCommandSequence* AddCommandSequence(CBattleCommandSequence** ppSequence,
                                               CSequenceStream* pStream, BOOL bFront);
    // Fixes the command's due time at its first look and carries it out when
    // due; TRUE when carried out or dropped, FALSE when not due yet.
    BOOL ExecuteCommand(BattleCommandInfo& info, CBattleCommandSequence* pSequence);
    // Whether the fighter holds back the next sequence of a stream.
    BOOL IsFighterBusy(int nType, OBJID id, BOOL bStrictIdle);

private:
    class CPlaybackHost final : public ISequenceHost {
    public:
        explicit CPlaybackHost(CBattle& battle) : m_battle(battle) {}
        BOOL ExecuteCommand(BattleCommandInfo& info, CBattleCommandSequence* pSequence) override;
        BOOL IsFighterBusy(int nType, OBJID id, BOOL bStrictIdle) override;

    private:
        CBattle& m_battle;
    };
    CPlaybackHost m_objPlaybackHost{*this};
    CSequenceStreamManager m_objStreamMgr{&m_objPlaybackHost};
    // ==== Playback of command sequences (end) ====

private:
    static constexpr std::size_t kMaxTalks = 64;
    bool m_bActive = false;
    IGamemap* m_pMap = nullptr;
    int m_nWatchMode = 0;
    std::vector<std::pair<unsigned int, std::string>> m_vecTalk;
    bool m_bShowAllNames = true;
    unsigned int m_idHero = 0;
    int m_nSetting = 0;
};

// The one battle object, made at program start (or on first use) and
// installed as the roles' battle view.
CBattle* QueryDefaultBattle();
