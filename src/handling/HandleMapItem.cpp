// Items and objects lying on the map (type 1101): they appear with their drop
// sound, vanish, are picked up, and terrain magic starts and ends.
#include "foundation/BaseFunc.h"
#include "gamemap/IGamemap.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "role/Command.h"
#include "role/Player.h"
#include "sound/Sound.h"
#include "ui/base/ItemTypes.h"
#include "world/GamePlayerSet.h"
#include "world/WorldScene.h"

using namespace handlershared;

namespace {

// Routes map item records by action and by the kind of object. Objects of the role kind live in
// g_objPlayerSet, while plain items and terrain magic live in g_objWorldScene, so appearing and
// vanishing must make the same choice or the wrong store is asked. Items on the ground also get a
// drop sound chosen from their type number. Map switches are thrown on the current map directly.
constexpr int VIEW_KIND_MAP_OBJECT = 13;
constexpr int ACTION_WORKING_POSE = 331;
constexpr int ACTION_PICK_UP = 280;
constexpr DWORD STATUS_WORKING = 32;
constexpr int MARKER_MAP_OBJECT = 3;
// Cells this near the hero are in sight for the drop sound.
constexpr int DROP_SOUND_SIGHT = 2;

// The kind of item within its position class: the ten-thousands of the type.
std::uint32_t ItemBaseType(std::uint32_t idType) {
    // Type 1030120 gives 30120, then 3, then 30000, which MapItemDropSound answers with the book
    // sound when the position is 10.
    return idType % 100000 / 10000 * 10000;
}

} // namespace

// The fixed number ranges are tested before the position class, so they win over it. The result
// points to a string literal, which the caller must not free.
const char* MapItemDropSound(std::uint32_t idType) {
    if (idType >= 1090000 && idType <= 1091019)
        return "sound/dropMed.wav";
    if (idType >= 1088000 && idType <= 1088002)
        return "sound/bell.wav";
    // One past the end of the first range: 1091019 still gets the medicine sound, 1091020 the
    // money sound.
    if (idType == 1091020)
        return "sound/dropMoney.wav";
    switch (GetItemPosition(idType)) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 8:
        return "sound/dropequip1.wav";
    case 4:
    case 5:
        return "sound/dropequip.wav";
    case 10:
        switch (ItemBaseType(idType)) {
        case 0:
        case 10000:
            return "sound/DropMedicine.wav";
        case 30000:
            return "sound/DropBook.wav";
        default:
            return "sound/DropItem.wav";
        }
    default:
        return "sound/DropItem.wav";
    }
}

namespace {

void AppearAsRole(const CMsgMapItem& msg) {
    const OBJID id = msg.GetId();
    // A role already known by this id is reused: its look stays, and only position, pose and
    // status are set again.
    CPlayer* pRole = g_objPlayerSet.GetPlayer(id, 0);
    if (!pRole) {
        if (!g_objPlayerSet.HasRoomForRole())
            return;
        pRole = new CPlayer;
        pRole->SetRoleKind(ROLE_KIND_MAP_OBJECT);
        // The item type serves as the look here.
        pRole->CreateAt(static_cast<int>(msg.GetItemType()), VIEW_KIND_MAP_OBJECT, id, nullptr);
        pRole->SetMarkerValue(MARKER_MAP_OBJECT);
        // Until the set accepts the role it is owned here, so a refusal has to delete it before
        // leaving.
        if (!g_objPlayerSet.AddPlayer(pRole)) {
            LogAssertIn(__FILE__, "pPlayer", __LINE__);
            delete pRole;
            return;
        }
    }
    pRole->SetPos(msg.GetPosX(), msg.GetPosY());
    if (msg.IsWorkingPose()) {
        CCommand cmd;
        cmd.iType = _COMMAND_REPEAT;
        cmd.nAction = ACTION_WORKING_POSE;
        cmd.nDir = pRole->GetDir();
        pRole->SetCommand(&cmd);
        pRole->SetStatus(STATUS_WORKING, 0);
    } else {
        // Clears the working status of a reused role whose new record no longer asks for the pose.
        pRole->SetStatus(0, 0);
    }
}

void AppearOnGround(const CMsgMapItem& msg) {
    const POINT cell{msg.GetPosX(), msg.GetPosY()};
    // The item is added before the view test, so one that drops out of sight still lies there,
    // only without a sound.
    g_objWorldScene.AddMapItem(msg.GetId(), static_cast<int>(msg.GetItemType()), &cell,
                               msg.GetKind());
    IGamemap* pMap = QueryDefaultGamemap();
    if (!pMap || !pMap->IsInView(&cell, DROP_SOUND_SIGHT))
        return;
    int x = 0;
    int y = 0;
    // The 3D sound is placed in world coordinates, while the record gives a cell.
    pMap->CellToWorld(cell.x, cell.y, &x, &y);
    PlaySound3D(MapItemDropSound(msg.GetItemType()), x, y, SOUND_RANGE, 0, 1);
}

void Vanish(const CMsgMapItem& msg) {
    const OBJID id = msg.GetId();
    // The kind given to DelMapItem is the same record field that AppearOnGround gives to
    // AddMapItem.
    if (msg.GetObjKind() != MAPITEM_OBJ_ROLE) {
        g_objWorldScene.DelMapItem(id, msg.GetKind());
        return;
    }
    // Only reports an id in the player range; the removal below goes ahead regardless.
    if (IsPlayerId(id) && id <= PLAYER_ID_LAST)
        LogMsg("MSGMAPITEM_DELETE Delete Player Error,ID:%d", static_cast<int>(id));
    g_objPlayerSet.DelPlayer(id, 1);
}

} // namespace

void HandleMapItem(const CMsgMapItem& msg) {
    switch (msg.GetAction()) {
    case MAPITEM_APPEAR:
        if (msg.GetObjKind() == MAPITEM_OBJ_ROLE)
            AppearAsRole(msg);
        else
            AppearOnGround(msg);
        break;
    case MAPITEM_VANISH:
        Vanish(msg);
        break;
    case MAPITEM_PICKUP:
        // An id that is not in the set is passed over without a message.
        if (CPlayer* pRole = g_objPlayerSet.GetPlayer(msg.GetId(), 0)) {
            pRole->PlayAction(ACTION_PICK_UP, pRole->GetDir(), 0, 0);
            pRole->SetPos(msg.GetPosX(), msg.GetPosY());
        }
        break;
    case MAPITEM_TERRAIN_MAGIC:
    case MAPITEM_TERRAIN_MAGIC_END:
        // Both records add the magic under its id. The end record then ends it at once, so it does
        // not depend on a start record having come before.
        g_objWorldScene.AddTerrainMagic(static_cast<int>(msg.GetItemType()),
                                        static_cast<int>(msg.GetId()), msg.GetPosX(),
                                        msg.GetPosY());
        if (msg.GetAction() == MAPITEM_TERRAIN_MAGIC_END)
            g_objWorldScene.EndTerrainMagic(static_cast<int>(msg.GetId()));
        break;
    case MAPITEM_TERRAIN_MAGIC_DEL:
        g_objWorldScene.DelTerrainMagic(static_cast<int>(msg.GetId()));
        break;
    case MAPITEM_MAP_SWITCH:
        // The id carries the switch bits: bit n throws switch n.
        if (IGamemap* pMap = QueryDefaultGamemap()) {
            // The shift binds tighter than the mask. Id 5 is binary 101, so switches 0 and 2 are
            // thrown and 1 is left alone; bits above the third are ignored.
            for (int n = 0; n < 3; ++n)
                if (msg.GetId() >> n & 1)
                    pMap->ThrowSwitch(n);
        }
        break;
    default:
        break;
    }
}
