#pragma once
// One magic effect that a command 50 starts: a named effect of the battle
// field that flies from a caster to a target fighter (or a fixed point) and,
// on arrival, applies its hits. The battle's magic-effect list owns it and
// steps it once a frame until Process reports it finished.
#include "battle/PlaybackTypes.h"
#include "roledata/BattlePlayTables.h"
#include "roledata/RoleData.h"

#include <string>
#include <vector>

class ITessaryEffect;

// Our role-data layouts of the flight (extension tables).
namespace MagicEffectLayout {
// Default flight speeds by index (BattlePlayLayout).
constexpr int TABLE_FLIGHT_SPEED = ROLETABLE_FLIGHT_SPEED;
using BattlePlayLayout::FLIGHT_SPEED;
} // namespace MagicEffectLayout

class CMagicEffect {
public:
    struct HitTarget {
        OBJID id = 0;
        int nType = 0;
        int nValue = 0;
        int nState = 0; // the result state; 101 is a dodge
        int nAction = 0;
    };

    // Stores the flight and, when the hits apply, marks the caster busy
    // (flag D) until the effect ends.
    CMagicEffect(const char* pszName, OBJID idCaster, int nCasterType, OBJID idTarget,
                 int nTargetType, int nFlightKind, int nSpeed, BOOL bApply);
    virtual ~CMagicEffect();
    CMagicEffect(const CMagicEffect&) = delete;
    CMagicEffect& operator=(const CMagicEffect&) = delete;

    // Null for a null name or when no memory is left.
    static CMagicEffect* CreateNew(const char* pszName, OBJID idCaster, int nCasterType,
                                   OBJID idTarget, int nTargetType, int nFlightKind, int nSpeed,
                                   BOOL bApply);

    void SetTargetPoint(const POINT& pos) {
        m_posFixed = pos;
        m_bFixedTarget = TRUE;
    }
    void AddHitTarget(OBJID id, int nType, int nValue, int nState, int nAction) {
        m_setHit.push_back({id, nType, nValue, nState, nAction});
    }
    void AddTarget(OBJID id, int nType, int nValue, int nState, int nAction) {
        AddHitTarget(id, nType, nValue, nState, nAction);
    }

    // One frame of the flight; TRUE when the effect is finished.
    BOOL Process();
    // The flying picture's world position; FALSE while there is none.
    BOOL GetPos(POINT* pOut) const;
    // Gives up the caster's busy mark (the last effect in flight of a caster
    // clears its flag D).
    void ReleaseCaster();

    // The arc of kinds 1001 and 1002 at cur; bUp while before the middle.
    static int GetArcHeight(const POINT& start, const POINT& target, const POINT& cur, BOOL* pUp);
    // The lob of kinds 1003 and 1004.
    static int GetLobHeight(const POINT& start, const POINT& target, const POINT& cur, BOOL* pUp,
                            int nPace, int nSpeed);
    static float TiltYaw(float fYaw, BOOL bUp);

    const std::string& GetName() const { return m_strName; }
    OBJID GetCasterId() const { return m_idCaster; }
    int GetCasterType() const { return m_nCasterType; }
    OBJID GetTargetId() const { return m_idTarget; }
    int GetTargetType() const { return m_nTargetType; }
    int GetFlightKind() const { return m_nKind; }
    int GetSpeed() const { return m_nSpeed; }
    BOOL GetApply() const { return m_bHit; }
    BOOL HasTargetPoint() const { return m_bFixedTarget; }
    const POINT& GetTargetPoint() const { return m_posFixed; }
    const POINT& GetFlightTarget() const { return m_posTarget; }
    const POINT& GetCurrentPos() const { return m_posCur; }
    int GetOffsetX() const { return m_nOffsetX; }
    int GetOffsetY() const { return m_nOffsetY; }
    int GetHeight() const { return m_nHeight; }
    BOOL IsStarted() const { return m_bStarted; }
    BOOL HasFieldEffect() const { return m_pMapEffect != nullptr; }
    const std::vector<HitTarget>& GetHitTargets() const { return m_setHit; }

private:
    BOOL ProcessArc();
    BOOL ProcessLob();
    BOOL ProcessFollow();
    BOOL Launch(const POINT& pos);
    BOOL Arrive();
    BOOL StopFlight();
    void Orient(const POINT& from, int zFrom, const POINT& to, int zTo, float* pYaw, float* pPitch);
    // Moves the flight and its field effect one step toward `to` at `nSpeed`,
    // `fTime` seconds after the launch; TRUE once there (or without a map).
    BOOL StepToward(int nSpeed, float fTime, const POINT& to);
    void Hit();

    POINT m_posCur{0, 0};
    POINT m_posStart{0, 0};
    POINT m_posTarget{0, 0};
    std::uint32_t m_dwLaunchTime = 0;
    int m_nKind = 0;
    BOOL m_bStarted = FALSE;
    ITessaryEffect* m_pMapEffect = nullptr;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    int m_nHeight = 0;
    BOOL m_bFixedTarget = FALSE;
    POINT m_posFixed{0, 0};
    std::vector<HitTarget> m_setHit;
    int m_nSpeed = 0;
    BOOL m_bHit = FALSE;
    OBJID m_idCaster = 0;
    int m_nCasterType = 0;
    OBJID m_idTarget = 0;
    int m_nTargetType = 0;
    std::string m_strName;
    // Whether this effect counts among its caster's effects in flight.
    bool m_bHoldsCaster = false;
};
