#pragma once
// What the network core asks of the game above it: the hero's values that the
// stamps and some records carry, whether the player is in the game world, and
// the login screen's text when the link is gone. The network core includes no
// game code; the application shell installs the game's answers at start-up
// (shell/GameHooks.h). Until then the defaults describe no hero: id 0,
// countdown value 0, outside the game world, no team, and the login text is
// dropped. Tests install their own.
//
// User-interface thread only.
#include <cstdint>

class INetworkHost {
public:
    virtual ~INetworkHost() = default;

    // The hero's id (0 before the hero's data has arrived): the stamp table's
    // seed, and the hero id that some records carry.
    virtual std::uint32_t GetHeroId() { return 0; }
    // The value stored with the hero's one-shot countdown; its low 8 bits
    // pick the stamp of an action-100 record.
    virtual std::uint32_t GetCountdownValue() { return 0; }
    // The hero's network guard: set while the player is in the game world,
    // where the 20-second receive rule is off.
    virtual bool IsNetworkGuardSet() { return false; }
    // The hero's team, leader first: writes up to `nMax` member ids to `ids`
    // and returns how many it wrote (0 without a team).
    virtual int GetHeroTeam(std::uint32_t* /*ids*/, int /*nMax*/) { return 0; }
    // The link is gone and the player goes back to the login screen: the
    // login text queue is emptied and then holds `pszText`.
    virtual void ShowLoginText(const char* /*pszText*/) {}
    // A record was queued for the server, or a received one is handed to
    // processing: its type and total size only, never its bytes.
    virtual void OnRecordSent(std::uint16_t /*nType*/, int /*nSize*/) {}
    virtual void OnRecordReceived(std::uint16_t /*nType*/, int /*nSize*/) {}
};

// The installed host, or the defaults.
INetworkHost& NetworkHost();
// Installs a host (null puts the defaults back). The caller keeps it alive
// while it is installed.
void SetNetworkHost(INetworkHost* pHost);
