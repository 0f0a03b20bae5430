#pragma once
// What the roles ask of the battle scene: whether it is shown, the field and
// watch mode the hero's battle support reads, and the words and effects a
// role hands to its fighter. The battle sits above the roles, so it answers
// through this view, which the one battle installs when it is made.
//
// Until a battle is installed the default answers describe no battle: never
// shown, no field, fighting (watch mode 0), and words, effects and the name
// switch go nowhere. Tests install their own.
//
// User-interface thread only.
#include "role/Command.h" // OBJID

class IGamemap;

class IRoleBattleView {
public:
    virtual ~IRoleBattleView() = default;

    // True while the battle scene is shown.
    virtual bool IsActive() const { return false; }
    // The battle field the hero stands on while the battle is shown (null
    // until the battle has one).
    virtual IGamemap* GetMap() const { return nullptr; }
    // 0 fighting; 1 or 2 watching (1 alone, 2 with a team).
    virtual int GetWatchMode() const { return 0; }
    // Shows a role's words over its fighter.
    virtual void FighterTalk(OBJID /*idRole*/, const char* /*pszText*/) {}
    // Plays a named effect on a role's fighter, once the battle has fighters.
    virtual void PlayFighterEffect(OBJID /*idRole*/, const char* /*pszEffect*/) {}
    // Whether the fighters show every name (the hero's show-all-names switch).
    virtual void SetShowAllNames(bool /*bShow*/) {}
    // The hero's reset for a new connection: the battle forgets the item
    // used this round, then the whole last battle.
    virtual void ClearItemUsed() {}
    virtual void Reset() {}
    // The hero's Phantlings changed hands (a trade): the battle collects
    // them again.
    virtual void UpdateHeroPhantlings() {}
};

// The battle installed (null restores the default). The caller keeps
// ownership and uninstalls it before it goes away.
void SetRoleBattleView(IRoleBattleView* pView);
IRoleBattleView& RoleBattleView();
