#pragma once
// What roles say, shown as chat bubbles over their heads: the roles hand
// their lines to the greeting sink (role/Role.h), which the shell points at
// the hero's manager, and the frame draws the bubbles once per frame. A role
// of the world scene speaks as kind 1, a fighter of the running battle as
// kind 2; while a battle runs only fighters speak, otherwise only world
// roles. One belongs to the hero for its whole life; the hero empties it for
// every connection.
//
// User-interface thread only.
#include "role/Command.h" // OBJID

#include <memory>
#include <vector>

class CChatBubble;

constexpr int SAYHELLO_KIND_ROLE = 1;
constexpr int SAYHELLO_KIND_FIGHTER = 2;
// The bubble's placement when its anchor comes within 100 pixels of the
// screen's left or right edge.
constexpr int SAYHELLO_EDGE = 100;
constexpr int SAYHELLO_MODE_LEFT_EDGE = 1;
constexpr int SAYHELLO_MODE_RIGHT_EDGE = 5;

// What the bubbles need of the battle, which stands above the roles; the
// shell installs it.
class ISayHelloBattleView {
public:
    virtual bool IsBattleRunning() const = 0;
    // Where a fighter's bubble stands: its screen position, its placement
    // mode and the two heights its head is raised by; false when the battle
    // has no such fighter.
    virtual bool GetFighterAnchor(OBJID idFighter, int& x, int& y, int& nMode, int& nHeight,
                                  int& nRaise) const = 0;

protected:
    ~ISayHelloBattleView() = default;
};

// Null: no battle runs and fighters have no place.
void SetSayHelloBattleView(const ISayHelloBattleView* pView);

class CSayHelloMgr {
public:
    CSayHelloMgr();
    ~CSayHelloMgr();
    CSayHelloMgr(const CSayHelloMgr&) = delete;
    CSayHelloMgr& operator=(const CSayHelloMgr&) = delete;

    // Mode 0 makes the text the bubble's only line, mode 1 adds a line; the
    // speaker's bubble is drawn last from then on.
    void SayHello(OBJID idRole, int nKind, const char* pszText, int nMode);
    // Once per frame: drops the bubbles whose lines have all gone and draws
    // the others over their roles.
    void Show();
    // Deletes every bubble (a new connection, the hero's end).
    void Reset();

    int GetEntryAmount() const { return static_cast<int>(m_vecEntry.size()); }
    // The bubble of a role, or null.
    const CChatBubble* GetBubble(OBJID idRole) const;

private:
    struct SEntry {
        OBJID idRole = 0;
        int nKind = 0;
        std::unique_ptr<CChatBubble> pBubble;
    };
    // Where a world role's bubble stands this frame; false when it is not
    // shown.
    static bool PlaceRoleBubble(OBJID idRole, int& x, int& y, int& nMode);
    static bool PlaceFighterBubble(OBJID idFighter, int& x, int& y, int& nMode);

    std::vector<SEntry> m_vecEntry; // the last is drawn on top
};
