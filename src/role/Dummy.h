#pragma once
// The look preview: the body a window shows of a player (the character,
// equipment and transformation windows each hold one). It owns one private
// player role that is never added to the player set or a map, plays actions
// on it, draws it at a screen point, and keeps the items the previewed player
// wears. Copying another player's look asks the server for that player's
// equipment, which arrives through SetEquipment.
//
// An item that SetEquipment stores belongs to the preview from then on (one
// it stores nowhere stays the caller's). One item may sit in several slots
// (sub-slots 1 and 2 of the suit position, or a position and a sub-slot): it
// is deleted once, when the last slot holding it lets go of it (a
// replacement, ClearEquipment or the destructor).
//
// User-interface thread only.
#include "gamemap/GamemapTypes.h"
#include "role/Command.h" // OBJID
#include "time/TimeSource.h"

#include <cstdint>

class CItem;
class CPlayer;

// Equipment positions 1 to 11; position 9 keeps its items in four sub-slots,
// position 11 is never stored.
constexpr int _MAX_EQUIPMENT = 11;
constexpr int DUMMY_SUIT_POSITION = 9;
constexpr int DUMMY_SUB_SLOTS = 4;
// The standing action the preview returns to.
constexpr int DUMMY_STAND_ACTION = 100;

class CDummy {
public:
    CDummy();
    virtual ~CDummy();
    CDummy(const CDummy&) = delete;
    CDummy& operator=(const CDummy&) = delete;

    // ---- The body. ----
    // CreateRole (look, 1); true.
    bool SetLook(int nLook);
    // Without a role: makes one with a view of that look. With one: a new
    // view when bRecreate is set, else only the new look.
    void CreateRole(int nLook, int bRecreate);
    // The look of a player: 0 the hero, else a player of the player set
    // (the hero included). 0 for anything but a player role of kind 11 to 13.
    // For a player other than the hero the server is asked for its
    // equipment and the items held so far are released.
    BOOL CopyPlayerLook(OBJID idPlayer);
    BOOL CopyPlayerLook(CPlayer* pPlayer);
    // Deletes the body; the player id goes back to 0.
    void ReleaseRole();
    // Plays the action nLoops times (-1 without limit), then stands.
    void SetAction(int nAction, int nLoops);
    // The body's command queue; 0 without a body.
    int Process();
    // Draws the body at the screen point: zoom in percent, the view's tilt,
    // the facing angle and the view's loop argument. The view's draw
    // result, or 0 when nothing was drawn.
    int Show(const POINT& posScreen, int nZoom, int nTilt, int nAngle, int nLoop);

    // ---- Equipment. ----
    // Deletes every item held (each once) and the hero's observed Phantlings.
    void ClearEquipment();
    // Stores the item at a position (1 to 11) and takes it over; an item it
    // replaces is deleted unless another slot still holds it. Position 9
    // fills the sub-slots by the item's state flags; 11 and positions
    // outside store nothing. 0 only for a null item.
    BOOL SetEquipment(int nPosition, CItem* pItem);
    // The item at the position, for position 9 that of sub-slot nIndex (0 to
    // 3); null outside.
    CItem* GetEquipment(int nPosition, int nIndex) const;
    // How many sub-slots hold an item of that type.
    int CountSubItems(std::uint32_t idType) const;
    // How many sub-slots hold an item of that suit (an item filling two
    // counts twice); 0 for suit 0.
    int CountSuitPieces(std::uint32_t idSuit) const;

    // ---- Names and small state. ----
    // At most 31 bytes; null is ignored.
    void SetMateName(const char* pszName);
    const char* GetMateName() const { return m_szMate; }
    const char* GetName() const { return m_szName; }
    OBJID GetPlayerId() const { return m_idPlayer; }
    // The body's right-hand weapon, 0 without a body.
    int GetRoleRWeapon() const;
    // The right-hand weapon the preview draws, 0 without a body.
    int GetWeaponLook() const { return GetRoleRWeapon(); }
    CPlayer* GetRole() const { return m_pRole; }
    int GetAction() const { return m_nAction; }
    int GetFrame() const { return m_nFrame; }
    int GetLoops() const { return m_nLoops; }
    void SetAnimate(int bAnimate) { m_bAnimate = bAnimate; }

private:
    // Steps of both copies once the player id is known.
    BOOL CopyLook(CPlayer* pPlayer);
    bool IsHeld(const CItem* pItem) const;
    // Deletes an item no slot holds any more.
    void ReleaseIfUnheld(CItem* pItem);
    void ReleaseItems();

    int m_nAction = DUMMY_STAND_ACTION;
    int m_nFrame = 0;
    int m_bAnimate = 1;
    DWORD m_dwFrameTime = 0;
    CPlayer* m_pRole = nullptr; // owned
    OBJID m_idPlayer = 0;
    CItem* m_pEquip[_MAX_EQUIPMENT] = {};     // owned
    CItem* m_pSubEquip[DUMMY_SUB_SLOTS] = {}; // owned
    char m_szName[32] = {};
    char m_szMate[32] = {};
    int m_nLoops = -1;
};
