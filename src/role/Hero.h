#pragma once
// The player's own character. There is exactly one, g_objHero, living from
// program start to exit and reused for every connection. This holds what the
// network core reads of it so far: the role id, the network guard flag and the
// value stored with the one-shot countdown.
#include <cstdint>

using OBJID = std::uint32_t;

class CHero {
public:
    CHero();
    virtual ~CHero();
    CHero(const CHero&) = delete;
    CHero& operator=(const CHero&) = delete;

    // The hero's role id; 0 until the hero's own data has arrived.
    OBJID GetID() const { return m_id; }
    void SetID(OBJID id) { m_id = id; }

    // Set by the main dialog when it enters the game world, cleared at the
    // login screen and at log-out. While set, the network does not send the
    // player back to the login screen for a slow record.
    bool IsNetworkGuardSet() const { return m_bNetworkGuard != 0; }
    void SetNetworkGuard(bool set) { m_bNetworkGuard = set ? 1 : 0; }

    // The value the server's action-100 record stores with the one-shot
    // countdown; its low byte picks the stamp of the hero's next action-100
    // record.
    std::uint32_t GetCountdownValue() const { return m_dwCountdownValue; }
    void SetCountdownValue(std::uint32_t value) { m_dwCountdownValue = value; }

private:
    OBJID m_id = 0;
    std::uint8_t m_bNetworkGuard = 0;
    std::uint32_t m_dwCountdownValue = 0;
};

extern CHero g_objHero;
