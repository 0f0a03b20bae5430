#pragma once
// One magic effect that a command 50 starts: who casts it at whom, how it
// flies and what its hit does. The battle's magic-effect list owns it; its
// flight and hit are stepped frame by frame outside the sequences.
#include "battle/PlaybackTypes.h"

#include <string>
#include <vector>

class CMagicEffect {
public:
    struct HitTarget {
        OBJID id = 0;
        int nType = 0;
        int nValue = 0;
        int nState = 0;
        int nAction = 0;
    };

    CMagicEffect(const char* pszName, OBJID idCaster, int nCasterType, OBJID idTarget,
                 int nTargetType, int nFlightKind, int nSpeed, BOOL bApply)
        : m_strName(pszName != nullptr ? pszName : ""), m_idCaster(idCaster),
          m_nCasterType(nCasterType), m_idTarget(idTarget), m_nTargetType(nTargetType),
          m_nFlightKind(nFlightKind), m_nSpeed(nSpeed), m_bApply(bApply) {}
    virtual ~CMagicEffect() = default;

    void SetTargetPoint(const POINT& pos) {
        m_posTarget = pos;
        m_bTargetPoint = TRUE;
    }
    void AddHitTarget(OBJID id, int nType, int nValue, int nState, int nAction) {
        m_setHit.push_back({id, nType, nValue, nState, nAction});
    }

    const std::string& GetName() const { return m_strName; }
    OBJID GetCasterId() const { return m_idCaster; }
    int GetCasterType() const { return m_nCasterType; }
    OBJID GetTargetId() const { return m_idTarget; }
    int GetTargetType() const { return m_nTargetType; }
    int GetFlightKind() const { return m_nFlightKind; }
    int GetSpeed() const { return m_nSpeed; }
    BOOL GetApply() const { return m_bApply; }
    BOOL HasTargetPoint() const { return m_bTargetPoint; }
    const POINT& GetTargetPoint() const { return m_posTarget; }
    const std::vector<HitTarget>& GetHitTargets() const { return m_setHit; }

private:
    std::string m_strName;
    OBJID m_idCaster;
    int m_nCasterType;
    OBJID m_idTarget;
    int m_nTargetType;
    int m_nFlightKind;
    int m_nSpeed;
    BOOL m_bApply;
    BOOL m_bTargetPoint = FALSE;
    POINT m_posTarget{0, 0};
    std::vector<HitTarget> m_setHit;
};
