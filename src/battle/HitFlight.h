#pragma once
// The hit flight of a battle role: a struck role is thrown in a high arc away
// from its attacker (or away from the battle field's centre) until it lands,
// and then lies out of the fight. Every battle role owns one; command 49
// starts it and each motion step of that command moves it on.
//
// User-interface thread only.
#include "battle/BattleCommand.h"
#include "gamemap/IGamemap.h"      // POINT, DWORD
#include "roledata/BattleTables.h" // HitFlightLayout

#include <cstddef>
#include <cstdint>
#include <string>

class CBattleRole;

class CHitFlight {
public:
    CHitFlight() = default;
    virtual ~CHitFlight() = default;
    CHitFlight(const CHitFlight&) = delete;
    CHitFlight& operator=(const CHitFlight&) = delete;

    // Throws the role (only while the battle is shown) and tells the battle
    // windows that it falls.
    void Start(CBattleRole* pRole);
    // One motion step: the role moves along the arc; once landed it lies
    // still, inactive and dead, and the flight forgets it.
    void Step();
    void Clear();

    // Read-outs for the tests.
    bool IsStarted() const { return m_bStarted != 0; }
    int GetDistance() const { return m_nDistance; }
    int GetHeight() const { return m_nHeight; }
    int GetTravel() const { return m_nTravel; }
    int GetLift() const { return m_nLift; }
    int GetSpeed() const;

private:
    // The record's fields, copied when the flight starts.
    struct Record {
        int nRadiusLow = 0;
        int nRadiusHigh = 0;
        int anSpeed[2] = {};
        float afHeight[2] = {};
        std::string strLanding;
        int nLandingFlag = 0;
        int nLandingHeight = 0;
    };

    void Prepare();
    void Advance();
    BattlePoint ComputePos() const;

    CBattleRole* m_pRole = nullptr;
    bool m_bRecord = false;
    Record m_record;
    int m_nDistance = 0;
    int m_nHeight = 0;
    int m_nTravel = 0;
    int m_nLift = 0;
    int m_nUnread = 180;
    std::uint8_t m_bHasTarget = 0;
    POINT m_posAttacker{0, 0};
    POINT m_posStart{0, 0};
    int m_nKind = 0;
    int m_bFlag = 0;
    std::uint8_t m_bLanded = 0;
    std::uint8_t m_bStarted = 0;
    DWORD m_dwStart = 0;
};
