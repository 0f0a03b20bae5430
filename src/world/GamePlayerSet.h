#pragma once
// The player set: the one container of the roles that stand on the current
// map besides the hero (other players, NPCs, monsters, called Phantlings, map
// fighters, copies of users and the hero's own local roles such as its
// placement preview). Message processing creates the roles and hands them
// over with AddPlayer; from then on the set owns them and deletes them by id,
// when they leave the hero's sight, or when the map changes.
//
// The set marks the cells its roles occupy on the game map and registers each
// role with the map. The map runs every registered role's Process once per
// frame and draws the roles that registered themselves for the frame; the set
// never processes or draws a role body itself, so no role runs twice in a
// frame. What the set does per frame is the sight cull, the lost teams, the
// choice of the role under the mouse (Process) and the overlays (Show).
//
// It also keeps the legion-name cache (asked from the server once per id) and
// the other players' teams in view (m_mapTeam).
//
// Every stored role pointer is checked with CPlayer::IsValidPtr before use.
// User-interface thread only.
#include "role/Player.h"
#include "role/PlayerWorld.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <vector>

// Text shown for "no legion".
constexpr std::uint32_t TEXTID_NO_SYNDICATE = 100021;
// The state of a legion-name entry that has been asked for or reset.
constexpr int SYNSTATE_ASKED = 3;
// Legion action that asks the server for a legion's name.
constexpr std::uint16_t SYNACTION_QUERY_NAME = 7;

// One entry of the legion-name cache.
struct SyndicateNameEntry {
    std::uint32_t idSyn = 0;
    char szName[32] = {};
    char szText[32] = {};
    std::int32_t nState = SYNSTATE_ASKED;
};

// The most roles the set keeps. A server that names ever new roles must not
// grow the client without end: when the set is full the roles out of the
// hero's sight go first, and a role that still finds no room is refused.
constexpr int PLAYER_SET_CAPACITY = 1000;
// The members of another player's team kept beside its leader (a record
// names at most five).
constexpr std::size_t OTHER_TEAM_MEMBERS_MAX = 5;

class CGamePlayerSet {
public:
    CGamePlayerSet();
    virtual ~CGamePlayerSet();
    CGamePlayerSet(const CGamePlayerSet&) = delete;
    CGamePlayerSet& operator=(const CGamePlayerSet&) = delete;

    // ---- Roles. ----
    // Takes ownership of the role (1), or refuses an invalid pointer or a role
    // whose id the set already holds (0; the role stays with the caller).
    BOOL AddPlayer(CPlayer* pRole);
    // Whether one more role fits (PLAYER_SET_CAPACITY), after dropping the
    // roles out of the hero's sight when the set is full. A full set says so
    // in one log line until it has room again. The role records ask before
    // they make a role.
    bool HasRoomForRole();
    // Drops the role with this id (the newest such), undoing its cell marks;
    // with bDelete it is also unregistered from the map and deleted, otherwise
    // the caller keeps it. 1 when found.
    BOOL DelPlayer(OBJID id, BOOL bDelete);
    // Deletes every role. bKeepTeams 0 also empties the other players' teams.
    void DelAllPlayer(BOOL bKeepTeams);
    void Destroy();

    // bIncludeHero: the hero's id gives the hero.
    CPlayer* GetPlayer(OBJID id, BOOL bIncludeHero);
    CPlayer* GetPlayerByIndex(unsigned int nIndex);
    // Players only (never an NPC, monster or companion); exact byte match.
    CPlayer* GetPlayerByName(const char* pszName);
    // nKind 0: any kind.
    CPlayer* GetPlayerAtCell(int x, int y, int nKind);
    int GetPlayerAmount() const { return static_cast<int>(m_setPlayer.size()); }
    // 0: the role Process chose under the mouse; 16: that role when it has a
    // companion; 32: the first role (from the back) under the mouse by itself
    // or by its companion; other values are bit sets (1 the hero may be
    // chosen, 2 roles with status bit 0x20 may be chosen, 4 prefer non-players,
    // 8 prefer players).
    CPlayer* GetFocusRole(int nMode);
    // The other player under the mouse nearest the viewer (a player id: no
    // NPC, companion or placement preview), whatever stands over it; null
    // when none is: what a pick of a player (a trade, a team request) aims
    // at.
    CPlayer* GetFocusPlayer();

    // ---- Per frame. ----
    void Process();
    void Show();
    // Deletes the roles out of sight of the hero's cell, with the same
    // clean-up as DelPlayer (cell marks, booth text, attend target, boss
    // effect, team entry).
    void DelOutOfRangePlayers(int nHeroX, int nHeroY);

    // ---- Legion-name cache. ----
    // Never null. Id 0 gives text 100021; an id not cached yet is asked from
    // the server once and shows empty until the answer arrives.
    const char* GetSyndicateName(OBJID idSyn);
    void SetSyndicateName(OBJID idSyn, const char* pszName, const char* pszText);
    void SetSyndicateState(OBJID idSyn, int nState);
    void ResetSyndicateStates();
    void ClearSyndicateCache();
    // The legion ceased to exist: the hero and every role in view lose it.
    void ClearSyndicate(OBJID idSyn);
    // The cache entry of the id, or null (does not ask the server).
    const SyndicateNameEntry* FindSyndicate(OBJID idSyn) const;
    int GetSyndicateAmount() const { return static_cast<int>(m_setSynName.size()); }

    // 1 (none), or the relation value the role data gives between the player
    // and an NPC of ids 400001 to 499999.
    int GetNpcRelation(CPlayer* pPlayer, CPlayer* pNpc);

    // ---- Other players' teams (those the set needs for its own work). ----
    void AddTeam(OBJID idLeader);
    void DelTeam(OBJID idLeader);
    void AddTeamMember(OBJID idMember, OBJID idLeader);
    void DelTeamMember(OBJID idMember);
    void DelLostTeams();
    void ClearTeams();
    bool IsInOtherTeam(OBJID id) const;
    void RebuildTeamChain(OBJID idLeader);
    // The member becomes its team's leader: it leaves the members, the old
    // leader walks last.
    void SetTeamLeader(OBJID idNewLeader);
    // The leader of the cached team the id leads or belongs to; 0 when none.
    OBJID GetTeamLeaderId(OBJID idMember) const;
    // The role the id walks behind in its cached team: 0 for a leader, the
    // leader for the first member; 0 when none.
    OBJID GetPrevTeamMemberId(OBJID idMember) const;
    // Index 0 the leader, 1 to the member count the members; 0 past the end.
    OBJID GetTeamMemberId(OBJID idLeader, unsigned int nIndex) const;
    // The whole team of the id (cached, or the hero's) is in the set.
    BOOL IsTeamInView(OBJID id);
    // Puts a team (the hero's or a cached one) in a line behind its leader,
    // its companions after its members.
    void ArrangeTeam(OBJID idLeader);
    // Places pRole behind pPrev, whose cell and direction pPos and pDir hold
    // on entry; they hold pRole's on return.
    void PlaceBehind(CPlayer* pRole, CPlayer* pPrev, int* pDir, POINT* pPos);
    // The role a companion walks behind when its owner is in a team.
    CPlayer* GetCompanionFollowTarget(CPlayer* pCompanion);

private:
    // Where and as what a role stood when AddPlayer marked its cells: a role
    // that walked or turned since then still gives back exactly those cells.
    struct SMarkedCells {
        POINT cell{0, 0};
        int nDir = 0;
        int nKind = 0;
    };
    // Marks (1) or clears (0) the cells of a role by its kind.
    static void MarkCells(IGamemap* pMap, const SMarkedCells& marked, BOOL bMark);
    // What the last sight check of a role found in sight: while neither the
    // hero's sync position nor the role's was stored since, and the role
    // stands on the same map, the role still is, and its position need not be
    // deciphered again to know it (no map: never checked).
    struct SInSight {
        const IGamemap* map = nullptr;
        unsigned heroStores = 0;
        unsigned roleStores = 0;
    };
    // DelOutOfRangePlayers; with pHeroStores, `hero` is the hero's sync
    // position as stored that often, and roles found in sight before are
    // known still to be.
    void DropOutOfSight(POINT hero, const unsigned* pHeroStores);
    // What leaving the set means for the role at nIndex: its cells are
    // cleared, then by its kind the booth text, the hero's attend target or
    // the boss effect.
    void OnRoleLeaving(std::size_t nIndex);
    // Takes the entry at nIndex out of the set with the full clean-up and
    // deletes the role.
    void DeleteAt(std::size_t nIndex);
    void EraseAt(std::size_t nIndex);
    static void DeleteRole(CPlayer* pRole);
    static void Unregister(CPlayer* pRole);
    SyndicateNameEntry* FindEntry(OBJID idSyn);
    // The focus may point at a role being dropped.
    void ForgetFocus(const CPlayer* pRole) {
        if (m_pFocusRole == pRole)
            m_pFocusRole = nullptr;
    }

    bool m_bFullLogged = false;
    std::deque<CPlayer*> m_setPlayer;
    // What the set keeps of each entry of m_setPlayer, at the same index.
    struct SEntry {
        SMarkedCells marked;
        SInSight inSight;
    };
    std::deque<SEntry> m_setEntry;
    CPlayer* m_pFocusRole = nullptr;
    std::vector<std::unique_ptr<SyndicateNameEntry>> m_setSynName;
    std::map<OBJID, std::vector<OBJID>> m_mapTeam;
};

extern CGamePlayerSet g_objPlayerSet;

// The role is in the set and stands within the hero's sight on the current
// map (with no map loaded, any role in the set counts as in sight): what an
// NPC service checks before it sends a request the server would refuse.
bool IsRoleInHeroSight(OBJID idRole);
// The same for a role already looked up (false for null).
bool IsPlayerInHeroSight(CPlayer* pRole);

// The world's answers to what the roles ask of the world around them
// (role/PlayerWorld.h): the player set's roles, the role under the mouse,
// legion names and cached teams; the hero's auto-run; and the world scene's
// frame text queue and map items. g_objPlayerSet installs one at program
// start; the hero lays its own answers over it from its first reset on.
class CPlayerSetWorld : public IPlayerWorld {
public:
    ~CPlayerSetWorld() override;
    CPlayer* GetFocusRole(int nMode) override { return g_objPlayerSet.GetFocusRole(nMode); }
    CPlayer* FindPlayer(OBJID id, bool bHeroIncluded) override {
        return g_objPlayerSet.GetPlayer(id, bHeroIncluded ? 1 : 0);
    }
    int GetPlayerAmount() override { return g_objPlayerSet.GetPlayerAmount(); }
    CPlayer* GetPlayerByIndex(int nIndex) override {
        return nIndex < 0 ? nullptr
                          : g_objPlayerSet.GetPlayerByIndex(static_cast<unsigned int>(nIndex));
    }
    CPlayer* GetPlayerByName(const char* pszName) override {
        return g_objPlayerSet.GetPlayerByName(pszName);
    }
    CPlayer* GetPlayerAtCell(int x, int y, int nKind) override {
        return g_objPlayerSet.GetPlayerAtCell(x, y, nKind);
    }
    bool AddPlayer(CPlayer* pRole) override { return g_objPlayerSet.AddPlayer(pRole) != 0; }
    bool DelPlayer(OBJID id) override { return g_objPlayerSet.DelPlayer(id, 1) != 0; }
    void DelAllPlayers() override { g_objPlayerSet.DelAllPlayer(0); }
    void DelOutOfRangePlayers(int nHeroX, int nHeroY) override {
        g_objPlayerSet.DelOutOfRangePlayers(nHeroX, nHeroY);
    }
    void RebuildTeamChain(OBJID idLeader) override { g_objPlayerSet.RebuildTeamChain(idLeader); }
    const char* GetSyndicateName(OBJID idSyn) override {
        return g_objPlayerSet.GetSyndicateName(idSyn);
    }
    CPlayer* GetCompanionFollowTarget(CPlayer* pCompanion) override {
        return g_objPlayerSet.GetCompanionFollowTarget(pCompanion);
    }
    OBJID GetPrevTeamMemberId(OBJID id) override { return g_objPlayerSet.GetPrevTeamMemberId(id); }
    OBJID GetTeamLeaderId(OBJID id) override { return g_objPlayerSet.GetTeamLeaderId(id); }
    OBJID GetCachedTeamMember(OBJID id, int nIndex) override {
        if (nIndex < 0)
            return 0;
        return g_objPlayerSet.GetTeamMemberId(g_objPlayerSet.GetTeamLeaderId(id),
                                              static_cast<unsigned int>(nIndex));
    }
    // The hero's auto-run (defined with the auto-run).
    bool IsAutoRunning() override;
    void StopAutoRun() override;
    void FailAutoRun() override;
    void SetAutoRunSearchMode(int nMode) override;
    CAutoRun* GetAutoRun() override;
    // The hero's origin names, its leaving a special region, and sounds at
    // a world point.
    const char* GetOriginName(std::uint16_t usOrigin) override;
    void OnSpecialRegionLeft() override;
    void PlaySound(const char* pszFile, int x, int y, int nRange, int nLoop, int nFlag) override;
    // The world scene's frame text queue and map items (defined with the
    // world scene).
    CStringInfoViewSet* GetFrameTexts() override;
    void DelOutOfRangeItems() override;
    bool IsMapItemAt(int x, int y) override;

private:
    // The last origin name handed out: valid until the next question.
    char m_szOriginName[64] = {};
};
