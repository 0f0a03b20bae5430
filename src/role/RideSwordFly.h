#pragma once
// The hero's take-off and landing. One belongs to the hero for its whole life;
// the hero resets it for every connection.
//
// Heroes of the flying profession group (profession / 10 = 1) take off on
// their weapon. The server confirms take-off with the seconds of flight and
// landing; a one-second tick counts the flight and the cool-down after
// landing down, and warns with the effect "fly_landing" before the flight
// ends.
#include "time/TimeSource.h" // DWORD

#include <cstdint>

class CRideSwordFly {
public:
    CRideSwordFly();
    ~CRideSwordFly();
    CRideSwordFly(const CRideSwordFly&) = delete;
    CRideSwordFly& operator=(const CRideSwordFly&) = delete;

    // Back to the state of a new connection: on the ground, the tick from now.
    void Reset();

    // Once a hero frame (flying profession only): the one-second steps, then
    // the landing warning.
    void Process();
    void UpdateLandingWarning();

    bool IsFlyProfession() const;
    bool CanFly() const;
    int RequestTakeOff();
    int RequestLanding();
    void OnTakeOff();
    void OnLanding();
    // The server's confirmation for the hero: kind 1 take-off with the
    // seconds of flight, kind 2 landing; the map learns whether the hero is
    // on the ground.
    void OnReply(int nKind, std::uint32_t dwFlyTime);

    bool IsFlying() const { return m_bFlying != 0; }
    std::uint32_t GetFlyTime() const { return m_nFlyTime; }
    std::uint32_t GetCoolDown() const { return m_nCoolDown; }
    DWORD GetTick() const { return m_dwTick; }

private:
    std::uint32_t m_bFlying = 0;
    std::uint32_t m_nFlyTime = 0;
    std::uint32_t m_nCoolDown = 0;
    DWORD m_dwTick = 0;
};

// Seconds of the landing warning by the last digit of the weapon's type.
int GetLandingWarningSeconds(std::uint32_t idWeaponType);
