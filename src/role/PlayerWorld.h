#pragma once
// What the player role asks of the world around it: the hero's own data (its
// role, team, friends, legion and family relations, origin names, grazing
// Phantlings), the player set (focus roles, lookups, cached teams, legion
// names) and the world scene's frame text queue.
//
// The hero, the player set and the world scene each answer their part; until
// they install a world, the default answers describe an empty world: no hero,
// no focus, no team and nowhere to queue head texts. Tests install their own.
//
// User-interface thread only.
#include "role/Command.h" // OBJID

#include <cstdint>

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
    // The hero's auto-run is running.
    virtual bool IsAutoRunning() { return false; }
    // Plays a sound at a world point (range, loop, flag).
    virtual void PlaySound(const char* /*pszFile*/, int /*x*/, int /*y*/, int /*nRange*/,
                           int /*nLoop*/, int /*nFlag*/) {}

    // ---- The player set. ----
    // The role under the mouse for a pick mode, or null.
    virtual CPlayer* GetFocusRole(int /*nMode*/) { return nullptr; }
    // A role of the set by id; with bHeroIncluded the hero answers its own id.
    virtual CPlayer* FindPlayer(OBJID /*id*/, bool /*bHeroIncluded*/) { return nullptr; }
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
};

// The world installed (null restores the empty default). The caller keeps
// ownership and uninstalls it before it goes away.
void SetPlayerWorld(IPlayerWorld* pWorld);
IPlayerWorld& PlayerWorld();
