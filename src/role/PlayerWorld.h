#pragma once
// What the roles ask of the world around them: the hero's own data (its
// role, team, friends, legion and family relations, origin names, grazing
// Phantlings), the hero's auto-run, the player set (focus roles, lookups,
// adding and dropping roles, cached teams, legion names) and the world
// scene's frame text queue and map items. The world sits above the roles, so
// it answers through this hook.
//
// The world installs its answers (the player set does when it is made); the
// hero lays its own answers over them from its first reset on. Until a world
// is installed, the default answers describe an empty world: no hero, no
// focus, no team, no auto-run, a set that refuses roles and nowhere to queue
// head texts. Tests install their own.
//
// User-interface thread only.
#include "role/Command.h" // OBJID

#include <cstdint>

class CAutoRun;
class CPlayer;
class CStringInfoViewSet;

// Every role draws its head texts while this is set (a hot-key of the main
// dialog and the system settings switch it, through the hero).
extern bool g_bShowAllNames;

class IPlayerWorld {
public:
    virtual ~IPlayerWorld() = default;

    // ---- The hero. ----
    // The hero as a role; null while there is none.
    virtual CPlayer* GetHero() { return nullptr; }
    // The hero is inside its battle-entry delay.
    virtual bool IsEnteringBattle() { return false; }
    // The process-wide show-all-names switch.
    virtual bool IsShowAllNames() { return g_bShowAllNames; }
    // Team of the hero: member count (0 = no team) and the member ids by
    // index, index 0 being the leader.
    virtual int GetTeamMemberAmount() { return 0; }
    virtual OBJID GetTeamMemberId(int /*nIndex*/) { return 0; }
    virtual bool IsTeamMember(OBJID /*id*/) { return false; }
    virtual bool IsFriend(OBJID /*id*/) { return false; }
    // The teacher's name of the hero's teacher data (never null) and whether
    // an id is one of the hero's students.
    virtual const char* GetTeacherName() { return ""; }
    virtual bool IsStudent(OBJID /*id*/) { return false; }
    // Legion relations of the hero.
    virtual OBJID GetHeroSyndicateId() { return 0; }
    virtual bool IsAllySyndicate(OBJID /*id*/) { return false; }
    virtual bool IsEnemySyndicate(OBJID /*id*/) { return false; }
    // Family: the hero's own id and name, another family's name (null or
    // empty while asked from the server) and the relation 0 none, 1 allied,
    // 2 enemy.
    virtual OBJID GetHeroFamilyId() { return 0; }
    virtual const char* GetHeroFamilyName() { return ""; }
    virtual const char* GetFamilyName(OBJID /*id*/) { return nullptr; }
    virtual int GetFamilyRelation(OBJID /*id*/) { return 0; }
    // The name of an origin from the hero's origin-name cache; null while it
    // has none (the cache asks the server itself).
    virtual const char* GetOriginName(std::uint16_t /*usOrigin*/) { return nullptr; }
    // The hero's grazing Phantlings.
    virtual bool IsGrazingRole(OBJID /*id*/) { return false; }
    virtual CPlayer* GetGrazingFollowTarget(OBJID /*id*/) { return nullptr; }
    virtual int GetGrazingAmount() { return 0; }
    virtual CPlayer* GetGrazingRole(int /*nIndex*/) { return nullptr; }
    // The hero's coach search is on.
    virtual bool IsCoachSearchOn() { return false; }
    // The hero left a special region: its region guard is told so and its
    // "SpecialRegion" effect stops.
    virtual void OnSpecialRegionLeft() {}
    // The hero's auto-run: running; stopped (the main dialog is told);
    // failed because the hero got another command than a walk (a running run
    // ends with a system line); its search mode (0 or 1) for the next search.
    // GetAutoRun is null while the world has none.
    virtual bool IsAutoRunning() { return false; }
    virtual void StopAutoRun() {}
    virtual void FailAutoRun() {}
    virtual void SetAutoRunSearchMode(int /*nMode*/) {}
    virtual CAutoRun* GetAutoRun() { return nullptr; }
    // Plays a sound at a world point (range, loop, flag).
    virtual void PlaySound(const char* /*pszFile*/, int /*x*/, int /*y*/, int /*nRange*/,
                           int /*nLoop*/, int /*nFlag*/) {}

    // ---- The player set. ----
    // The role under the mouse for a pick mode, or null.
    virtual CPlayer* GetFocusRole(int /*nMode*/) { return nullptr; }
    // A role of the set by id; with bHeroIncluded the hero answers its own id.
    virtual CPlayer* FindPlayer(OBJID /*id*/, bool /*bHeroIncluded*/) { return nullptr; }
    // The roles of the set by index (null outside), and their count.
    virtual int GetPlayerAmount() { return 0; }
    virtual CPlayer* GetPlayerByIndex(int /*nIndex*/) { return nullptr; }
    // A player (never an NPC, monster or companion) by exact name, or null.
    virtual CPlayer* GetPlayerByName(const char* /*pszName*/) { return nullptr; }
    // A role standing on the cell; nKind 0: of any kind.
    virtual CPlayer* GetPlayerAtCell(int /*x*/, int /*y*/, int /*nKind*/) { return nullptr; }
    // Hands a role over: true when the set owns it now; false when it was
    // refused and the caller still owns it.
    virtual bool AddPlayer(CPlayer* /*pRole*/) { return false; }
    // Drops and deletes the role with this id; true when found.
    virtual bool DelPlayer(OBJID /*id*/) { return false; }
    // Deletes every role and forgets the other players' teams.
    virtual void DelAllPlayers() {}
    // Deletes the roles out of sight of the hero's cell.
    virtual void DelOutOfRangePlayers(int /*nHeroX*/, int /*nHeroY*/) {}
    // Lines up a cached team behind its leader again.
    virtual void RebuildTeamChain(OBJID /*idLeader*/) {}
    virtual CPlayer* GetCompanionFollowTarget(CPlayer* /*pCompanion*/) { return nullptr; }
    // The member listed before this one in its cached team (the leader for
    // the first member); 0 for a leader or an unknown id.
    virtual OBJID GetPrevTeamMemberId(OBJID /*id*/) { return 0; }
    // The leader of the cached team the id belongs to; 0 when none.
    virtual OBJID GetTeamLeaderId(OBJID /*id*/) { return 0; }
    // Member nIndex (0 = leader) of the cached team the id belongs to; 0 past
    // its end.
    virtual OBJID GetCachedTeamMember(OBJID /*id*/, int /*nIndex*/) { return 0; }
    // The legion name by id (never null; empty while asked from the server).
    virtual const char* GetSyndicateName(OBJID /*idSyn*/) { return ""; }

    // ---- The world scene. ----
    // The queue of the frame's head texts; null: texts are dropped.
    virtual CStringInfoViewSet* GetFrameTexts() { return nullptr; }
    // Drops the map items out of the hero's sight.
    virtual void DelOutOfRangeItems() {}
    // Whether an item lies on the map cell.
    virtual bool IsMapItemAt(int /*x*/, int /*y*/) { return false; }
};

// The world installed (null restores the empty default). The caller keeps
// ownership and uninstalls it before it goes away.
void SetPlayerWorld(IPlayerWorld* pWorld);
IPlayerWorld& PlayerWorld();

// Hands each role of the set (gaps passed over, the count read once) to
// `visit` in index order, until `visit` returns false.
template <class Visit> void ForEachPlayer(IPlayerWorld& world, Visit&& visit) {
    const int nAmount = world.GetPlayerAmount();
    for (int i = 0; i < nAmount; ++i) {
        CPlayer* pRole = world.GetPlayerByIndex(i);
        if (pRole != nullptr && !visit(*pRole))
            return;
    }
}
