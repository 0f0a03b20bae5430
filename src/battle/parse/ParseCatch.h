#pragma once
// The capture parses of action 3: the base with the capture entries and the
// scripts the classes share (the tug of war and the net), and the three
// classes the factory picks from.
#include "battle/parse/Parse.h"

class CBattleCommandSequence;

class CParseCatch : public CParse {
public:
    BOOL ParseAction(BattleActionInfo& action) override { return ParseCatch(action); }
    BOOL Begin(BattleActionInfo& action) override;
    BOOL MakeHitSequence(BattleActionInfo& action) override;

    // The class's name, for the playback trace.
    virtual const char* GetClassName() const { return "CParseCatch"; }
    // The catcher's weapon and mount are taken off while it catches.
    virtual void RemoveGear(CFighter* pCatcher, CFighter* pTarget);
    virtual void RestoreGear(CFighter* pCatcher, CFighter* pTarget, BOOL bCaught);
    virtual BOOL ShowRefusal(CFighter* pCatcher, int nFlags);
    virtual void ShowCatchState(CFighter* pCatcher, CFighter* pTarget);
    virtual void ShowCatchResult();
    // Walks the capture entries; each plays the class's script.
    virtual BOOL ParseCatch(BattleActionInfo& action);
    // The class's script for one capture entry.
    virtual void PlayCatch(const BattleTargetEntry&, CFighter*, CFighter*, bool) {}

    // The pulling of a capture: four pull phases, and the net when caught.
    // The first phase waits for pHeld (the cheering) when given.
    void TugOfWar(const POINT& ap, const POINT& hp, CFighter* pCatcher, CFighter* pTarget,
                  BOOL bCaught, CBattleCommandSequence* pHeld);
    // The net that carries the caught creature away.
    void NetScript(CBattleCommandSequence* pSequence, CFighter* pCatcher, CFighter* pTarget);

    // Where the catcher stands to catch the target.
    static POINT ApproachPos(const CFighter* pCatcher, const CFighter* pTarget);
    // A point 40 % to 80 % of the way from a to b, drawn from the program's
    // reproducible generator.
    static POINT PullPoint(const POINT& a, const POINT& b);
    // Where a fighter comes onto the field from: cell (0, -12) on side 2,
    // (0, 12) otherwise.
    static POINT EntryPos(const CFighter* pFighter);
    // The second catcher of an entry: the actor's line-up Phantling for an
    // entry 1, the entry's own fighter for an entry 507; null when down.
    // Unless quiet, the capture's card for the catcher goes to the hero.
    static CFighter* CatchFighter(const BattleTargetEntry* pEntry, CFighter* pActor,
                                  CFighter* pTarget, BOOL bQuiet);
    // A Phantling catcher goes back to its place (or stays inactive).
    static void FinishCatcher(CFighter* pCatcher);

    OBJID m_idCaught = 0;
    int m_nCatchResult = -1;
    int m_nSavedWeapon = 0;
    int m_nSavedMount = 0;
};

class CParseCatchAlone : public CParseCatch {
public:
    const char* GetClassName() const override { return "CParseCatchAlone"; }
    void PlayCatch(const BattleTargetEntry& entry, CFighter* pCatcher, CFighter* pTarget,
                   bool bCaught) override;
};

class CParseCatchWithPhantling : public CParseCatch {
public:
    const char* GetClassName() const override { return "CParseCatchWithPhantling"; }
    void PlayCatch(const BattleTargetEntry& entry, CFighter* pCatcher, CFighter* pTarget,
                   bool bCaught) override;
    // The Phantling's cheering on a stream of its own; null without it.
    CBattleCommandSequence* PhantlingCheer(CFighter* pPhantling, BOOL bCaught);
};

class CParseCatchPackage : public CParseCatch {
public:
    const char* GetClassName() const override { return "CParseCatchPackage"; }
    void PlayCatch(const BattleTargetEntry& entry, CFighter* pCatcher, CFighter* pTarget,
                   bool bCaught) override;
    void PullPackage(CBattleCommandSequence* pSequence, const POINT& from, const POINT& to,
                     CFighter* pCatcher, int nDelay, int nSteps);
};

// The class for the record (the caller's), null without its target.
CParseCatch* CreateCatchParse(const BattleActionInfo* pAction);
int RunCatchParse(BattleActionInfo& action);
