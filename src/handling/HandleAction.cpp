// The general action record from the server: the map entry with its request
// chain, the map change, window requests, poses, jumps, synchronisation,
// roles leaving and the small pieces of hero state the server switches.
#include "feature/Booth.h"
#include "feature/ChatMsgList.h"
#include "feature/RegionMusic.h"
#include "feature/Safeguard.h"
#include "foundation/BaseFunc.h"
#include "foundation/GameStateLink.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "network/msg/MsgAwayTraining.h"
#include "network/msg/MsgPhantlingInfo.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "sound/Sound.h"
#include "time/TimeSource.h"
#include "world/AutoRun.h"
#include "world/GamePlayerSet.h"
#include "world/LoginSession.h"
#include "world/RoleDataFile.h"
#include "world/WorldScene.h"

#include <climits>

using namespace handlershared;

namespace {

constexpr int AWAY_TRAINING_QUERY = 1;
constexpr int MAP_SCALE_DEFAULT = 100;
constexpr int actionLevelUp = 92;
constexpr int actionMine = 99;
constexpr int actionTeamLeaderPos = 101;
constexpr int actionMapColour = 104;
constexpr int actionSecondMark = 106;
constexpr int actionPlaceHero = 108;
constexpr int actionWeaponSkillGone = 110;
constexpr int actionBoothOpen = 111;
constexpr int actionBoothOpen2 = 113;
constexpr int actionPostCommand = 116;
constexpr int actionMoney = 121;
constexpr int actionSound = 124;
constexpr int actionPlace = 129;
constexpr int actionRoleShow = 131;
constexpr int actionWeapon = 135;
constexpr int actionWeaponOff = 136;
constexpr int actionFace = 142;
constexpr int actionAwayValue = 230;
constexpr int actionAwayCell = 231;
constexpr int actionTeamPlace = 235;
constexpr int actionPlainValue1 = 237;
constexpr int actionPlainValue2 = 238;
constexpr int actionDuelHint = 247;
constexpr int actionHint180010 = 250;
constexpr int actionDestination = 500;
constexpr int actionKoCount = 1000;
constexpr int actionKoCountSet = 1001;
constexpr int actionLottery = 1508;

// The growth record's query of the hero's Phantlings.
constexpr int GROWTH_QUERY_PHANTLING = 2;
constexpr int SHARED_POSE_RANGE = 3;
// Mining: the role's action, and the chance of the effect in front of it.
constexpr int ACTION_MINE = 60;
constexpr std::uint32_t MINE_CHANCE_DIVISOR = 30;
constexpr unsigned MINE_CHANCE_RANGE = 5;
// The echo countdown by the last digit of the hero's id (other digits: 0).
constexpr int ECHO_MS_2 = 2000;
constexpr int ECHO_MS_5 = 5000;
constexpr int ECHO_MS_8 = 8000;
constexpr int ACTION_ROLE_SHOW = 315;
constexpr int ACTION_SYNCHRO_MOVE = 100;
// The map view centres the hero: its world point less half the view.
constexpr int VIEW_HALF_WIDTH = 512;
constexpr int VIEW_HALF_HEIGHT = 327;
constexpr std::uint32_t TEXT_AUTORUN_STOPPED = 150047;
constexpr std::uint32_t TEXT_HINT_180010 = 180010;
constexpr std::uint32_t TEXT_DUEL_ASKED = 250075;
constexpr std::uint32_t TEXT_DUEL_ASKING = 250076;

// Cell deltas of the eight directions.
constexpr int kActDeltaX[8] = {0, -1, -1, -1, 0, 1, 1, 1};
// Read together with kActDeltaX under the same index: direction 0 is the step (0, 1) and direction
// 6 the step (1, 0).
constexpr int kActDeltaY[8] = {1, 1, 0, -1, -1, -1, 0, 1};

// Compares addresses, not ids, so it holds for the one global hero object and gives false for a
// null role.
bool IsHero(const CPlayer* pRole) {
    return pRole == static_cast<const CPlayer*>(&g_objHero);
}

void RedHint(std::uint32_t idText) {
    g_objChatMsgList.AddMsg(CHero::DataSetText(idText), CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
}

// One request of the chain after the map entry: the hero's id, all else 0.
void SendChainRequest(int nAction, const char* pszExpr, int nLine) {
    CMsgAction msg;
    if (!msg.Create(g_objHero.GetID(), 0, 0, 0, nAction, 0))
        LogAssertIn(__FILE__, pszExpr, nLine);
    msg.Send();
}

// Window requests of action 126: the kind's UI command, whether it takes
// the flag (the others take 0 or, for kind 15, the record's time field), and
// what the hero keeps of the request: the NPC whose window it is, or the
// role it gives to.
struct SWindowRequest {
    int kind;
    int cmd;
    bool flag;
    bool npc;
    bool give;
};
// The columns follow the struct: kind, cmd, flag, npc, give. With dwData 10004 the row of kind 4
// matches, dwParam is kept as the window's NPC and command 1090 is posted with 1. Kinds 6 and 7
// keep idUser as the give target instead.
constexpr SWindowRequest kWindowRequests[] = {
    {2, 1088, true, false, false},   {3, 1089, true, false, false},
    {4, 1090, true, true, false},    {5, 1111, true, false, false},
    {6, 1133, true, false, true},    {7, 1134, true, false, true},
    {10, 1140, true, false, false},  {11, 1151, true, false, false},
    {12, 1152, true, false, false},  {13, 1153, true, false, false},
    {14, 1154, true, false, false},  {21, 1219, false, false, false},
    {22, 1304, false, false, false}, {23, 1305, false, false, false},
    {24, 1302, false, false, false}, {25, 1303, false, false, false},
    {27, 1725, false, false, false}, {28, 1726, false, false, false},
    {29, 1727, false, false, false}, {30, 1728, false, false, false},
    {31, 1336, false, false, false}, {34, 4002, false, false, false},
    {32, 1349, true, true, false},   {33, 3001, true, true, false},
};
constexpr int WINDOW_KIND_DATED = 15;
constexpr int WINDOW_KIND_AWAY_TRAINING = 26;
constexpr int WINDOW_KIND_NOTHING = 44;

void WindowRequest(const SMsgAction& rec) {
    // The last four decimal digits of dwData are the kind and what stands above them is the flag,
    // which counts only when it is exactly 1: 10004 gives kind 4 with flag 1, 20004 gives kind 4
    // with flag 0.
    const int kind = static_cast<int>(rec.dwData % 10000);
    const int flag = rec.dwData / 10000 == 1 ? 1 : 0;
    if (kind == WINDOW_KIND_NOTHING)
        return;
    // This kind and the two beside it are settled before the table is searched, so a row added for
    // one of them would not be reached.
    if (kind == WINDOW_KIND_DATED) {
        PostCmdToMainWnd(UICMD_SHOP_OPEN, static_cast<int>(rec.dwTime));
        return;
    }
    if (kind == WINDOW_KIND_AWAY_TRAINING) {
        CMsgAwayTraining msg;
        if (msg.Create(AWAY_TRAINING_QUERY))
            msg.Send();
        return;
    }
    for (const SWindowRequest& w : kWindowRequests) {
        if (w.kind != kind)
            continue;
        if (w.npc)
            g_objHero.SetWindowNpc(rec.dwParam);
        if (w.give)
            g_objHero.SetGiveTarget(rec.idUser);
        Post(w.cmd, w.flag ? flag : 0);
        return;
    }
    // A kind without a row ends here and is itself the argument of the layout command. Adding a
    // row for a kind therefore takes it away from this fallback.
    PostCmdToMainWnd(UICMD_WINDOW_LAYOUT, kind);
}

// The map look of the map being entered: its mount and display scale for
// the hero and every role in view.
void ApplyMapLook(int idMap) {
    IGamemap* pMap = QueryDefaultGamemap();
    const CRoleRecord* pLook = RoleDataQuery()->GetRecord(ROLETABLE_MAP_LOOK, idMap);
    // A missing record and a zero in a record differ. Without a record the hero is put back to
    // mount 0 and scale 100; a zero field in a record leaves the hero's present mount or scale
    // alone.
    const int nMount = pLook ? static_cast<int>(pLook->U32(MAPLOOK_MOUNT)) : 0;
    const int nScale = pLook ? static_cast<int>(pLook->U32(MAPLOOK_SCALE)) : MAP_SCALE_DEFAULT;
    if (!pLook || nMount != 0)
        g_objHero.SetMount(nMount);
    if (!pLook || nScale != 0)
        g_objHero.SetScale(nScale);
    // Needs the map that EnterMap has just created; the hero and the roles in the set are added to
    // that one.
    pMap->AddMapObj(&g_objHero);
    for (int i = 0; i < g_objPlayerSet.GetPlayerAmount(); ++i) {
        CPlayer* pRole = g_objPlayerSet.GetPlayerByIndex(static_cast<unsigned>(i));
        if (!pRole)
            continue;
        // Without a record other roles keep their mount and scale, while the hero is reset above.
        if (pLook && nMount != 0)
            pRole->SetMount(nMount);
        if (pLook && nScale != 0)
            pRole->SetScale(nScale);
        pMap->AddMapObj(pRole);
    }
}

// The hero's safeguard leaves its region with the region's effect.
void LeaveSafeguardRegion() {
    if (CSafeguard* pGuard = g_objHero.GetSafeguard())
        pGuard->EnterRegion(0);
    g_objHero.DelEffect("SpecialRegion");
    Post(UICMD_SAFEGUARD_PROTECT);
}

// Entering a map: variant A (action 74, the login's first map) or B (action
// 86, a map change).
void EnterMap(const SMsgAction& rec, bool bChange) {
    if (bChange) {
        // What ties the hero to the old map is let go first: the scene, the carried role, the
        // safeguard region, the movement and the bound role. Only then does the state turn to
        // entering, and the new map is created further down.
        g_objWorldScene.Reset();
        g_objHero.DropCarriedRole();
        LeaveSafeguardRegion();
        // A team leader, or a hero without a team, drops its own waiting moves and sends the team
        // place action. A plain team member skips all of this and keeps its queue.
        if (g_objHero.IsTeamLeader() || g_objHero.GetTeamMemberAmount() == 0) {
            // Moves still waiting to leave belong to the map left behind.
            if (CJumpMessage* pJumps = g_objHero.GetJumpMessage())
                pJumps->Clear();
            g_objHero.ClearCommandQueue();
            CMsgAction place;
            if (place.Create(actionTeamPlace))
                place.Send();
        }
        g_objHero.Stop();
        g_objHero.ClearJumpState();
        g_objHero.LeaveBoundRole();
        Post(UICMD_HIDE_WORLD_MAP);
        RequestGameState(GAMESTATE_ENTERING_MAP);
    } else {
        // The login's entry takes the in-game state at once, whereas a map change passes through
        // the entering state and reaches this one near the end of the function.
        RequestGameState(GAMESTATE_IN_GAME);
        g_objWorldScene.Reset();
    }
    IGamemap* pMap = QueryDefaultGamemap();
    if (!pMap->Create(static_cast<int>(rec.dwData)))
        LogAssertIn(__FILE__, "g_objGameMap.Create(m_pInfo->dwData)", __LINE__);
    // Has to come before ApplyMapLook, which walks the player set and would otherwise add roles of
    // the old map to the new one.
    g_objPlayerSet.DelAllPlayer(1);
    // A hero with no booth asked for or standing has nothing to close: no
    // request, no window refresh.
    if (CBooth& booth = g_objHero.GetBooth(); booth.GetId() != 0 || booth.GetEntryAmount() > 0)
        booth.Close();
    if (!bChange)
        g_objHero.LeaveBoundRole();
    ApplyMapLook(static_cast<int>(rec.dwData));
    Post(UICMD_SEEK_CANCEL);
    g_objHero.SetPos(rec.usPosX, rec.usPosY);
    // The synchronised cell is set along with the position because later steps measure from it:
    // the range check after a jump and the query for an unknown role both read it.
    g_objHero.SetSyncPos(rec.usPosX, rec.usPosY);
    g_objHero.SetDir(rec.usDir);
    if (bChange) {
        POINT world{0, 0};
        g_objHero.GetWorldPos(&world);
        // Worked out after SetPos, so the world point belongs to the new cell. A hero at world
        // point (2000, 1000) gives the origin (1488, 673).
        const POINT origin{world.x - VIEW_HALF_WIDTH, world.y - VIEW_HALF_HEIGHT};
        pMap->SetViewOrigin(&origin);
    }
    CCommand cmd;
    cmd.iType = _COMMAND_STAND;
    cmd.nDir = rec.usDir;
    g_objHero.SetCommand(&cmd);
    if (bChange) {
        if (CAutoRun* pRun = g_objHero.GetAutoRun(); pRun && pRun->IsRunning()) {
            RedHint(TEXT_AUTORUN_STOPPED);
            pRun->Stop();
        }
        if (CPlayer* pCompanion = g_objHero.GetCompanion()) {
            // The entry cell goes in by address, and the companion is put at whatever cell
            // GetBackCell leaves in x and y.
            int x = rec.usPosX;
            int y = rec.usPosY;
            g_objHero.GetBackCell(&x, &y, 1);
            pCompanion->SetPos(x, y);
        }
        RequestGameState(GAMESTATE_IN_GAME);
    } else {
        // Starts the login's request chain. HandleAction meets each answer with the next request:
        // items, friends, weapon skills, magic, syndicate attributes, statistic. A map change does
        // not repeat it, so what these requests load has to outlast the change.
        SendChainRequest(actionGetItemSet,
                         "msg.Create(g_objHero.GetID(), 0, 0, 0, actionGetItemSet)", __LINE__);
        g_objHero.StartPing();
    }
    LeaveSafeguardRegion();
    PostCmdToMainWnd(UICMD_DANGER_EFFECT, 0);
}

// Actions that ask who an unknown role is.
bool AsksForUnknownRole(int nAction) {
    // For these six actions HandleAction asks the server about a role it does not hold. A record
    // of another action for such a role ends without a question.
    switch (nAction) {
    case actionTurn:
    case actionPose:
    case actionMine:
    case actionPlace:
    case actionJump:
    case actionFly:
        return true;
    default:
        return false;
    }
}

void Synchro(const CMsgAction& msg, const SMsgAction& rec, CPlayer* pRole) {
    // dwData packs a cell, x in the low word and y in the high word: 0x00640032 is x 50, y 100.
    // Jump, Fly, the place action and the seek destination unpack it the same way.
    const int x = static_cast<int>(rec.dwData & 0xFFFF);
    const int y = static_cast<int>(rec.dwData >> 16);
    if (IsHero(pRole)) {
        g_objHero.Stop();
        POINT cell{};
        g_objHero.GetCellPos(&cell);
        // The hero is stopped but not moved to the server's cell. When the two differ, the echo
        // reports the cell the hero really stands on; when they agree, nothing is sent.
        if (cell.x != x || cell.y != y) {
            CMsgAction echo;
            if (echo.CreateEcho(msg, cell.x, cell.y))
                echo.Send();
        }
        return;
    }
    POINT cell{};
    pRole->GetCellPos(&cell);
    // Another role gives way to the server's cell. One that already stands there is left alone, so
    // its current action is not broken off.
    if (cell.x != x || cell.y != y) {
        pRole->PlayAction(ACTION_SYNCHRO_MOVE, -1, 0, 0);
        pRole->SetPos(x, y);
    }
}

void Pose(const SMsgAction& rec, CPlayer* pRole) {
    const int nPose = static_cast<int>(rec.dwData & 0xFFFF);
    if (!IsHero(pRole)) {
        // For another role the two coach poses end here, before the command and also before the
        // profession effect below. The hero skips this whole block and can only get that effect.
        if (nPose == POSE_COACHED || nPose == POSE_COACH)
            return;
        CCommand cmd;
        cmd.iType = _COMMAND_EMOTE;
        cmd.nAction = nPose;
        cmd.nDir = rec.usDir;
        pRole->SetCommand(&cmd);
        // The hero takes over the pose only while it stands or is already in an emote, so a walk
        // or another command under way is not interrupted.
        const int nHeroCmd = g_objHero.GetCommandType();
        // Two roles that both carry the lucky bit may take each other's pose.
        if (pRole->TestStatus(ROLESTATUS_LUCKY, 0) && g_objHero.TestStatus(ROLESTATUS_LUCKY, 0) &&
            g_objHero.GetDistance(pRole) <= SHARED_POSE_RANGE &&
            (nHeroCmd == _COMMAND_STAND || nHeroCmd == _COMMAND_EMOTE))
            g_objHero.DoAction(nPose, nullptr, true);
    }
    // Byte 18 of the record: the profession effect (tens) and byte 19 its
    // fullness.
    const int nByte18 = static_cast<int>(rec.dwData >> 16 & 0xFF);
    if (nByte18 != 0)
        pRole->PlayProfessionEffect(nByte18 / 10, static_cast<int>(rec.dwData >> 24 & 0xFF));
}

void Mine(const SMsgAction& rec, CPlayer* pRole) {
    pRole->PlayAction(ACTION_MINE, -1, 0, 0);
    // The higher dwData, the likelier the effect. Below 30 the quotient is 0 and no draw can be
    // smaller, so the effect never shows; 90 gives 3, so the draws 0, 1 and 2 let it through.
    if (RandomBelow(MINE_CHANCE_RANGE, false) >= rec.dwData / MINE_CHANCE_DIVISOR)
        return;
    IGamemap* pMap = QueryDefaultGamemap();
    POINT cell{};
    pRole->GetCellPos(&cell);
    // The mask keeps the index inside the eight-entry delta tables. Direction 2 at cell (10, 10)
    // puts the effect at cell (9, 10).
    const int nDir = pRole->GetDir() & 7;
    POINT world{0, 0};
    // CellToWorld writes through int pointers while the members of POINT are LONG, hence the
    // detour through two locals.
    int wx = 0;
    int wy = 0;
    pMap->CellToWorld(cell.x + kActDeltaX[nDir], cell.y + kActDeltaY[nDir], &wx, &wy);
    world.x = wx;
    world.y = wy;
    pMap->AddEffect(&world, "Mine", 1, -1);
}

void EchoTimer(const SMsgAction& rec) {
    int nMs = 0;
    switch (g_objHero.GetID() % 10) {
    case 2:
        nMs = ECHO_MS_2;
        break;
    case 5:
        nMs = ECHO_MS_5;
        break;
    case 8:
        nMs = ECHO_MS_8;
        break;
    default:
        break;
    }
    // Also runs with 0 for the remaining digits, so the server's value reaches the countdown for
    // every hero id. An id ending in 5 passes 5000.
    g_objHero.SetCountdown(nMs, rec.dwData);
}

// Another role shows itself: the role data's record of its name gives the
// effect and the sound.
void RoleShow(CPlayer* pRole) {
    namespace L = NpcNameLayout;
    if (IsHero(pRole))
        return;
    // The lookup goes by name, not by id. A role whose name has no record shows nothing at all,
    // not even the action.
    const CRoleRecord* pRec = RoleDataQuery()->GetRecordByName(ROLETABLE_NPC, pRole->GetName());
    if (!pRec)
        return;
    pRole->PlayAction(ACTION_ROLE_SHOW, -1, 0, 0);
    // Effect and sound are independent: an empty text skips just its own part, and the action
    // above plays either way.
    const std::string effect = pRec->Text(L::EFFECT, L::EFFECT_SIZE);
    if (!effect.empty())
        pRole->AddEffect(effect.c_str());
    const std::string sound = pRec->Text(L::SOUND, L::SOUND_SIZE);
    if (!sound.empty()) {
        POINT world{0, 0};
        pRole->GetWorldPos(&world);
        PlaySound3D(sound.c_str(), world.x, world.y, SOUND_RANGE, 0, 1);
    }
}

// A role leaves: an NPC or monster that could be seen leaves its body's
// vanishing effect where it stood.
void RoleLeaves(const SMsgAction& rec) {
    if (CPlayer* pRole = g_objPlayerSet.GetPlayer(rec.idUser, 0)) {
        pRole->DropCarriedRole();
        // Visibility and world point are read while the role still exists; the deletion below ends
        // the use of pRole.
        if (!IsPlayerId(rec.idUser) && pRole->GetShown() && pRole->CanBeSelected()) {
            POINT world{0, 0};
            pRole->GetWorldPos(&world);
            QueryDefaultGamemap()->AddEffect(&world, "BodyDisapear", 1, -1);
        }
    }
    // Runs even when the lookup found nothing, and must stay last because the effect needs the
    // role's position.
    g_objPlayerSet.DelPlayer(rec.idUser, 1);
}

void Jump(const SMsgAction& rec, CPlayer* pRole) {
    const int x = static_cast<int>(rec.dwData & 0xFFFF);
    const int y = static_cast<int>(rec.dwData >> 16);
    // For the hero only the synchronised cell is taken over and no jump is started; another role
    // is made to jump and then gets the same synchronised cell.
    if (IsHero(pRole)) {
        g_objHero.SetSyncPos(x, y);
    } else {
        pRole->Jump(x, y, static_cast<int>(rec.dwParam2), 1);
        pRole->SetSyncPos(x, y);
    }
    // Measured from the hero's synchronised cell, which this very record may just have changed.
    // The role that jumped may itself fall out of range, so pRole must not be used after this
    // line.
    g_objPlayerSet.DelOutOfRangePlayers(g_objHero.GetSyncX(), g_objHero.GetSyncY());
}

void Fly(const SMsgAction& rec, CPlayer* pRole) {
    const int x = static_cast<int>(rec.dwData & 0xFFFF);
    const int y = static_cast<int>(rec.dwData >> 16);
    // As in Jump, the hero only takes the synchronised cell, while another role gets a fly command
    // towards it.
    if (IsHero(pRole)) {
        g_objHero.SetSyncPos(x, y);
        return;
    }
    pRole->SetCellCommand(_COMMAND_FLY, POINT{x, y});
}

// The team placed at the cell: the leader (when in view) and its line
// behind it, or the hero alone.
void TeamPlace(const SMsgAction& rec) {
    // Entry 0 of the team list is taken as the leader; an empty list gives null and leads to the
    // lone hero below.
    const CTeamMember* pLeader =
        g_objHero.GetTeamMemberAmount() > 0 ? g_objHero.GetTeamMemberByIndex(0) : nullptr;
    if (pLeader) {
        if (CPlayer* pRole = g_objPlayerSet.GetPlayer(pLeader->id, 1)) {
            pRole->SetPos(rec.usPosX, rec.usPosY);
            g_objPlayerSet.ArrangeTeam(pLeader->id);
        }
        // With a team the function ends here even if the leader is out of view, so the hero is not
        // placed in the leader's stead.
        return;
    }
    g_objHero.SetPos(rec.usPosX, rec.usPosY);
    g_objPlayerSet.ArrangeTeam(g_objHero.GetID());
}

// A duel between the hero and another role: who asked whom.
void DuelHint(const SMsgAction& rec) {
    const OBJID idHero = g_objHero.GetID();
    OBJID idOther = 0;
    std::uint32_t idText = 0;
    if (rec.idUser == idHero) {
        idOther = rec.dwParam;
        idText = TEXT_DUEL_ASKED;
    } else if (rec.dwParam == idHero) {
        idOther = rec.idUser;
        idText = TEXT_DUEL_ASKING;
    } else {
        // A record about two other roles produces no line.
        return;
    }
    const CPlayer* pOther = g_objPlayerSet.GetPlayer(idOther, 0);
    if (!pOther)
        return;
    char szLine[LINE_SIZE];
    // The data text is itself the format and gets the other role's name as its single argument, so
    // both texts must fit one string. A negative result leaves the chat without a line.
    if (SafeFormat(szLine, CHero::DataSetText(idText), pOther->GetName()) < 0)
        return;
    g_objChatMsgList.AddMsg(szLine, CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
}

void Lottery(const SMsgAction& rec, CPlayer* pRole) {
    char szName[64];
    // Both numbers are padded to two digits: dwTime 3 and dwData 7 name the effect "lottery03-07".
    if (SafeFormat(szName, "lottery%02u-%02u", rec.dwTime, rec.dwData) >= 0)
        pRole->AddEffect(szName);
}

// The pre-steps run whether or not the role is in view.
void PreStep(SMsgAction& rec) {
    switch (rec.usAction) {
    case actionEnterMap:
        // Changes HandleAction's own copy, so the lookup that follows finds the hero whatever id
        // the record carried.
        rec.idUser = g_objHero.GetID();
        g_objHero.SetEnterMapSent(true);
        g_objHero.GetRegionMusic().Reset();
        break;
    case actionTeamLeaderPos:
        // A leader needs no mark of itself; for the others the mark is stored with the time it
        // arrived.
        if (!g_objHero.IsTeamLeader())
            g_objHero.SetLeaderMark(rec.usPosX, rec.usPosY, timeGetTime());
        break;
    case actionMapColour: {
        // Zero stands for plain white, and the top byte is forced to 0xFF in either case:
        // 0x00204060 becomes 0xFF204060.
        const std::uint32_t dwColour = rec.dwData == 0 ? 0xFFFFFFFFu : rec.dwData;
        QueryDefaultGamemap()->SetAmbientColor(dwColour | 0xFF000000u);
        break;
    }
    case actionSecondMark:
        g_objHero.SetSecondMark(rec.usPosX, rec.usPosY, timeGetTime());
        break;
    case actionWindowRequest:
        // Handled here rather than in the main switch, so a window opens even when idUser is not a
        // role in view.
        WindowRequest(rec);
        break;
    case actionFace:
        // The first of two steps for this action: the team list is updated by id even for a member
        // out of view, and the main switch then changes the face of the role if it is there.
        g_objHero.SetTeamMemberLook(rec.idUser, rec.dwData);
        break;
    case actionAwayValue:
        g_objHero.SetAwayTrainingValue(rec.dwData);
        Post(UICMD_AFK_SETTLE, 0);
        break;
    case actionAwayCell:
        g_objHero.SetAwayTrainingCell(rec.usPosX, rec.usPosY);
        g_objHero.SetAwayTrainingValue(rec.dwData);
        // The same command as for the value alone, but with 3 instead of 0 when the record also
        // brings a cell.
        Post(UICMD_AFK_SETTLE, 3);
        break;
    default:
        break;
    }
}

} // namespace

void HandleAction(const CMsgAction& msg) {
    // A copy, because PreStep may rewrite idUser. Synchro still receives the unchanged message to
    // build its echo from.
    SMsgAction rec = msg.Info();
    if (rec.unMsgSize != sizeof(SMsgAction))
        LogAssertIn(__FILE__, "m_pInfo->unMsgSize==sizeof(MSG_Info)", __LINE__);

    // A map entry answers the client's own request, sent once the game
    // server took the login: one before that would enter a game nobody
    // logged into.
    if (rec.usAction == actionEnterMap && !IsLoginAnswered()) {
        LogMsg("Map entry before the login was answered: dropped.");
        return;
    }

    // Must run before the lookup, which depends on the id that the map entry writes here.
    PreStep(rec);

    CPlayer* pRole = g_objPlayerSet.GetPlayer(rec.idUser, 1);
    // Tested before the null check, so a role that is not held is still removed by id and the
    // server is not asked who it is.
    if (rec.usAction == actionLeave) {
        // The hero is not looked up for a role that leaves.
        RoleLeaves(rec);
        return;
    }
    if (!pRole) {
        if (AsksForUnknownRole(rec.usAction)) {
            // The question carries the hero's synchronised cell and direction, with the unknown id
            // as its data. The record that led to it is not kept or replayed afterwards.
            CMsgAction ask;
            if (ask.Create(g_objHero.GetID(), g_objHero.GetSyncX(), g_objHero.GetSyncY(),
                           g_objHero.GetDir(), actionQueryPlayer, rec.idUser))
                ask.Send();
        }
        return;
    }

    switch (rec.usAction) {
    case actionEnterMap:
        EnterMap(rec, false);
        break;
    // From here to actionGetSynAttr each case is one link of the login chain. A case that stops
    // sending its request leaves all later links unasked.
    case actionGetItemSet: {
        SendChainRequest(actionGetGoodFriend,
                         "msg.Create(g_objHero.GetID(), 0, 0, 0, actionGetGoodFriend)", __LINE__);
        CMsgPhantlingGrowth growth;
        if (!growth.Create(GROWTH_QUERY_PHANTLING, g_objHero.GetID()))
            LogAssertIn(__FILE__, "msg2.Create(MSG_BLOODLEASE_QUERY_PHANTLING, g_objHero.GetID())",
                        __LINE__);
        growth.Send();
        Post(UICMD_SETTINGS_LOAD);
        break;
    }
    case actionGetGoodFriend:
        SendChainRequest(actionGetWeaponSkillSet,
                         "msg.Create(g_objHero.GetID(), 0, 0, 0, actionGetWeaponSkillSet)",
                         __LINE__);
        break;
    case actionGetWeaponSkillSet:
        SendChainRequest(actionGetMagicSet,
                         "msg.Create(g_objHero.GetID(), 0, 0, 0, actionGetMagicSet)", __LINE__);
        break;
    // This link sends more than its successor: the away training query and the registered
    // Phantling query go out beside the chain, which continues through actionGetSynAttr alone.
    case actionGetMagicSet: {
        SendChainRequest(actionGetSynAttr,
                         "msg.Create(g_objHero.GetID(), 0, 0, 0, actionGetSynAttr)", __LINE__);
        g_objHero.SetDataRequested(true);
        CMsgAwayTraining away;
        if (away.Create(AWAY_TRAINING_QUERY))
            away.Send();
        SendChainRequest(actionQueryRegisteredPhantling,
                         "msgAction.Create(g_objHero.GetID(), 0, 0, 0, "
                         "actionQueryRegisteredPhantling)",
                         __LINE__);
        Post(UICMD_ANAGENESIS_REFRESH);
        Post(UICMD_RESET_MAIN_BUTTONS);
        break;
    }
    // The last link: the switch has no case for the statistic action, so its answer asks for
    // nothing more.
    case actionGetSynAttr:
        SendChainRequest(actionGetStatistic,
                         "msg.Create(g_objHero.GetID(), 0, 0, 0, actionGetStatistic)", __LINE__);
        break;
    case actionTurn:
        pRole->Stop();
        pRole->SetDir(rec.usDir);
        break;
    case actionPose:
        Pose(rec, pRole);
        break;
    case actionChgMapDone:
        if (!IsHero(pRole))
            LogAssertIn(__FILE__, "m_pInfo->idUser == g_objHero.GetID()", __LINE__);
        EnterMap(rec, true);
        break;
    case actionLevelUp:
        pRole->PlayLevelUp();
        break;
    case actionMine:
        Mine(rec, pRole);
        break;
    case actionEcho:
        EchoTimer(rec);
        break;
    case actionPlaceHero:
        // Only the hero: it stops where the server puts it and says so.
        if (IsHero(pRole)) {
            g_objHero.Stop();
            // Both cells are set before the answer goes out, so the cell reported is the one the
            // hero now has.
            g_objHero.SetPos(rec.usPosX, rec.usPosY);
            g_objHero.SetSyncPos(rec.usPosX, rec.usPosY);
            CMsgAction answer;
            if (answer.Create(g_objHero.GetID(), rec.usPosX, rec.usPosY, g_objHero.GetDir(),
                              actionSynchro, rec.usPosX, rec.usPosY, 0, 0xFFFFFFFF, 0))
                answer.Send();
        }
        break;
    case actionWeaponSkillGone:
        if (IsHero(pRole))
            g_objHero.RemoveWeaponSkill(static_cast<int>(rec.dwData & 0xFFFF));
        break;
    case actionBoothOpen:
    case actionBoothOpen2:
        if (IsHero(pRole))
            g_objHero.GetBooth().Open(rec.dwParam, 0, 0);
        break;
    case actionPostCommand:
        Post(static_cast<int>(rec.dwData), 0);
        break;
    case actionMoney:
        pRole->ShowMoney(rec.dwData);
        break;
    case actionSound:
        RoleDataQuery()->PlaySoundById(rec.dwData, 0, 100);
        break;
    case actionPlace: {
        // The hero only notes the cell as synchronised and stays where it is drawn; another role
        // is moved there at once.
        const int x = static_cast<int>(rec.dwData & 0xFFFF);
        const int y = static_cast<int>(rec.dwData >> 16);
        if (IsHero(pRole))
            g_objHero.SetSyncPos(x, y);
        else
            pRole->SetPos(x, y);
        break;
    }
    case actionRoleShow:
        RoleShow(pRole);
        break;
    case actionJump:
        Jump(rec, pRole);
        break;
    case actionWeapon:
        pRole->SetRWeapon(static_cast<int>(rec.dwData));
        break;
    case actionWeaponOff:
        pRole->SetRWeapon(0);
        break;
    case actionSynchro:
        Synchro(msg, rec, pRole);
        break;
    case actionFace:
        pRole->SetFace(static_cast<int>(rec.dwData & 0xFFFF));
        if (IsHero(pRole))
            Post(UICMD_STATUS_HEAD_CHANGED);
        break;
    case actionFly:
        Fly(rec, pRole);
        break;
    case actionTeamPlace:
        TeamPlace(rec);
        break;
    case actionPlainValue1:
    case actionPlainValue2:
        // The action number gives the slot: 237 writes value 0 and 238 writes value 1.
        g_objHero.SetPlainValue(rec.usAction - actionPlainValue1, static_cast<int>(rec.dwData));
        break;
    case actionDuelHint:
        DuelHint(rec);
        break;
    case actionHint180010:
        RedHint(TEXT_HINT_180010);
        break;
    case actionDestination:
        // For this action the time field carries the map, and dwData holds the packed cell.
        g_objHero.SetSeekMap(static_cast<int>(rec.dwTime));
        g_objHero.SetSeekDestination(-1, static_cast<int>(rec.dwData & 0xFFFF),
                                     static_cast<int>(rec.dwData >> 16));
        Post(UICMD_SEEK_DESTINATION);
        break;
    // Acts only on a change of mode: a repeated start does not restart a running count, and a stop
    // without a count does nothing.
    case actionKoCount:
        if (rec.dwData != 0 && !g_objHero.IsKoMode())
            g_objHero.StartKoCount();
        else if (rec.dwData == 0 && g_objHero.IsKoMode())
            g_objHero.StopKoCount();
        break;
    case actionKoCountSet:
        // dwData is a signed change, so 0xFFFFFFFF counts as -1 and turns a count of 10 into 9.
        // The sum is formed in 64 bits, since two ints could overflow before the limits are
        // applied.
        if (g_objHero.IsKoMode())
            g_objHero.SetKoCountT(static_cast<int>(handlershared::HeldInRange(
                "action (1010)", "knock-out count",
                static_cast<long long>(static_cast<int>(rec.dwData)) + g_objHero.GetKoCount(),
                INT_MIN, INT_MAX)));
        break;
    case actionLottery:
        Lottery(rec, pRole);
        break;
    default:
        break;
    }
}
