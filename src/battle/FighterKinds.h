/*
 * Declares the fighter kinds as final classes over CFighter, each passing its own view kind to the
 * base constructor and overriding only what differs. The battle drives them through CFighter's
 * virtual methods; the extra state is small and private to the wild and carrier kinds.
 */
#pragma once
// The fighter kinds the battle's factory builds by fighter type. They differ
// in the role view kind and a few operations; all come from the "CFighter"
// class heap.
#include "battle/Fighter.h"

class CPlayerFighter final : public CFighter {
public:
    CPlayerFighter() : CFighter(1) {}
    bool InfoCanCommand() const override { return GetCommandReady() == 0; }
};

class CPhantlingFighter final : public CFighter {
public:
    CPhantlingFighter() : CFighter(1) {}
    void ShowLifeBar(const POINT& origin) override;
    bool InfoCanCommand() const override { return IsInLineUp() && CFighter::InfoCanCommand(); }
    bool InfoHasGrade() const override;
    bool InfoIsFlaggedReserve() const override { return GetFlagB() && !IsInLineUp(); }
};

class CWildFighter final : public CFighter {
public:
    CWildFighter() : CFighter(1) {}
    void SetValueC(int nGrade) override;
    void SetCaptureValue(int nValue) override { m_nCaptureValue = nValue; }
    int GetCaptureValue() const { return m_nCaptureValue; }
    bool InfoIsOpposingWild() const override;
    bool InfoIsCapturable() const override;

private:
    // Starts at 1, so a wild fighter without the two blocking statuses is capturable until
    // SetCaptureValue(0).
    int m_nCaptureValue = 1;
};

class CCarrierFighter final : public CFighter {
public:
    CCarrierFighter() : CFighter(1) {}
    int Process() override;
    void ShowLifeBar(const POINT&) override {}
    void SetCarried(const CFighter* pFighter) override;

private:
    // Kept as id and type, not as a pointer, because this class does not own the carried fighter
    // or learn of its end.
    OBJID m_idCarried = 0;
    int m_nCarriedType = 0;
};

class CSpecialMonsterFighter final : public CFighter {
public:
    // Starts inactive, so destroying one that was never activated leaves the map effects alone.
    CSpecialMonsterFighter() : CFighter(0) { m_bActive = 0; }
    ~CSpecialMonsterFighter() override;
    void SetActive(int bActive) override;
    void ShowLifeBar(const POINT& origin) override;

private:
    void RemoveMapEffect();
};

class CMonsterFighter final : public CFighter {
public:
    CMonsterFighter() : CFighter(12) {}
    void SetLook(int nLook) override;
    // Being false here, it makes CMagicEffect::Hit answer a hit with command 19 rather than with a
    // fall or a hit flight.
    bool IsCasting() const override { return false; }
    void UpdateGroundShadow() override {}
    void ShowLifeBar(const POINT&) override {}
};

class CConjuredFighter final : public CFighter {
public:
    CConjuredFighter() : CFighter(14) {}
};
