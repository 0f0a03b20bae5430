// The general action record from the server: the map entry with its request
// chain, window requests, turns, synchronisation and roles leaving.
#include "feature/Booth.h"
#include "foundation/BaseFunc.h"
#include "foundation/GameStateLink.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "handling/HandlerShared.h"
#include "handling/MessageHandlers.h"
#include "network/msg/MsgAwayTraining.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "world/GamePlayerSet.h"
#include "world/LoginSession.h"
#include "world/RoleDataFile.h"
#include "world/WorldScene.h"

using namespace handlershared;

namespace {

constexpr int AWAY_TRAINING_QUERY = 1;
constexpr int COMMAND_STAND = 7;
constexpr int MAP_SCALE_DEFAULT = 100;
constexpr int actionLevelUp = 92;
constexpr int actionPlaceHero = 108;
constexpr int actionPostCommand = 116;
constexpr int actionMoney = 121;
constexpr int actionPlace = 129;

void LogAssert(const char* pszExpr, int nLine) {
    LogMsg(BRISEL_LOG_STAR "ASSERT(%s) in %d line of %s" BRISEL_LOG_STAR, pszExpr, nLine, __FILE__);
}

// One request of the chain after the map entry: the hero's id, all else 0.
void SendChainRequest(int nAction, const char* pszExpr, int nLine) {
    CMsgAction msg;
    if (!msg.Create(g_objHero.GetID(), 0, 0, 0, nAction, 0))
        LogAssert(pszExpr, nLine);
    msg.Send();
}

// Window requests of action 126: the kind's UI command and whether it takes
// the flag (the others take 0 or, for kind 15, the record's time field).
struct SWindowRequest {
    int kind;
    int cmd;
    bool flag;
    bool npc; // the request's NPC id is kept as the hero's window NPC
};
constexpr SWindowRequest kWindowRequests[] = {
    {2, 1088, true, false},   {3, 1089, true, false},   {4, 1090, true, true},
    {5, 1111, true, false},   {6, 1133, true, false},   {7, 1134, true, false},
    {10, 1140, true, false},  {11, 1151, true, false},  {12, 1152, true, false},
    {13, 1153, true, false},  {14, 1154, true, false},  {21, 1219, false, false},
    {22, 1304, false, false}, {23, 1305, false, false}, {24, 1302, false, false},
    {25, 1303, false, false}, {27, 1725, false, false}, {28, 1726, false, false},
    {29, 1727, false, false}, {30, 1728, false, false}, {31, 1336, false, false},
    {34, 4002, false, false}, {32, 1349, true, true},   {33, 3001, true, true},
};
constexpr int WINDOW_KIND_DATED = 15;
constexpr int WINDOW_KIND_AWAY_TRAINING = 26;
constexpr int WINDOW_KIND_NOTHING = 44;

void WindowRequest(const SMsgAction& rec) {
    const int kind = static_cast<int>(rec.dwData % 10000);
    const int flag = rec.dwData / 10000 == 1 ? 1 : 0;
    if (kind == WINDOW_KIND_NOTHING)
        return;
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
        if (w.kind == kind) {
            PostCmdToMainWnd(w.cmd, w.flag ? flag : 0);
            return;
        }
    }
    PostCmdToMainWnd(UICMD_WINDOW_LAYOUT, kind);
}

// The map look of the map being entered: its mount and display scale for
// the hero and every role in view.
void ApplyMapLook(int idMap) {
    IGamemap* pMap = QueryDefaultGamemap();
    const CRoleRecord* pLook = RoleDataQuery()->GetRecord(ROLETABLE_MAP_LOOK, idMap);
    const int nMount = pLook ? static_cast<int>(pLook->U32(MAPLOOK_MOUNT)) : 0;
    const int nScale = pLook ? static_cast<int>(pLook->U32(MAPLOOK_SCALE)) : MAP_SCALE_DEFAULT;
    if (!pLook || nMount != 0)
        g_objHero.SetMount(nMount);
    if (!pLook || nScale != 0)
        g_objHero.SetScale(nScale);
    pMap->AddMapObj(&g_objHero);
    for (int i = 0; i < g_objPlayerSet.GetPlayerAmount(); ++i) {
        CPlayer* pRole = g_objPlayerSet.GetPlayerByIndex(static_cast<unsigned>(i));
        if (!pRole)
            continue;
        if (pLook && nMount != 0)
            pRole->SetMount(nMount);
        if (pLook && nScale != 0)
            pRole->SetScale(nScale);
        pMap->AddMapObj(pRole);
    }
}

void EnterMap(const SMsgAction& rec) {
    RequestGameState(GAMESTATE_IN_GAME);
    g_objWorldScene.Reset();
    if (!QueryDefaultGamemap()->Create(static_cast<int>(rec.dwData)))
        LogAssert("g_objGameMap.Create(m_pInfo->dwData)", __LINE__);
    g_objPlayerSet.DelAllPlayer(1);
    g_objHero.GetBooth().Close();
    ApplyMapLook(static_cast<int>(rec.dwData));
    PostCmdToMainWnd(UICMD_SEEK_CANCEL, 0);
    g_objHero.SetPos(rec.usPosX, rec.usPosY);
    g_objHero.SetSyncPos(rec.usPosX, rec.usPosY);
    g_objHero.SetDir(rec.usDir);
    CCommand cmd;
    cmd.iType = COMMAND_STAND;
    cmd.nDir = rec.usDir;
    g_objHero.SetCommand(&cmd);
    SendChainRequest(actionGetItemSet, "msg.Create(g_objHero.GetID(), 0, 0, 0, actionGetItemSet)",
                     __LINE__);
    g_objHero.StartPing();
    PostCmdToMainWnd(UICMD_SAFEGUARD_PROTECT, 0);
    PostCmdToMainWnd(UICMD_DANGER_EFFECT, 0);
}

// Actions that ask who an unknown role is.
bool AsksForUnknownRole(int nAction) {
    switch (nAction) {
    case 79:
    case 81:
    case 99:
    case 129:
    case 133:
    case 143:
        return true;
    default:
        return false;
    }
}

void Synchro(const CMsgAction& msg, const SMsgAction& rec, CPlayer* pRole) {
    const int x = static_cast<int>(rec.dwData & 0xFFFF);
    const int y = static_cast<int>(rec.dwData >> 16);
    if (pRole == static_cast<CPlayer*>(&g_objHero)) {
        g_objHero.Stop();
        POINT cell{};
        g_objHero.GetCellPos(&cell);
        if (cell.x != x || cell.y != y) {
            CMsgAction echo;
            if (echo.CreateEcho(msg, cell.x, cell.y))
                echo.Send();
        }
        return;
    }
    POINT cell{};
    pRole->GetCellPos(&cell);
    if (cell.x != x || cell.y != y) {
        pRole->PlayAction(100, -1, 0, 0);
        pRole->SetPos(x, y);
    }
}

} // namespace

void HandleAction(const CMsgAction& msg) {
    SMsgAction rec = msg.Info();
    if (rec.unMsgSize != sizeof(SMsgAction))
        LogAssert("m_pInfo->unMsgSize==sizeof(MSG_Info)", __LINE__);

    // A map entry answers the client's own request, sent once the game
    // server took the login: one before that would enter a game nobody
    // logged into.
    if (rec.usAction == actionEnterMap && !IsLoginAnswered()) {
        LogMsg("Map entry before the login was answered: dropped.");
        return;
    }

    // Pre-steps, whether or not the role is in view.
    switch (rec.usAction) {
    case actionEnterMap:
        rec.idUser = g_objHero.GetID();
        g_objHero.SetEnterMapSent(true);
        break;
    case actionWindowRequest:
        WindowRequest(rec);
        break;
    default:
        break;
    }

    CPlayer* pRole = g_objPlayerSet.GetPlayer(rec.idUser, 1);
    if (!pRole) {
        if (AsksForUnknownRole(rec.usAction)) {
            CMsgAction ask;
            if (ask.Create(g_objHero.GetID(), g_objHero.GetSyncX(), g_objHero.GetSyncY(),
                           g_objHero.GetDir(), actionQueryPlayer, rec.idUser))
                ask.Send();
        }
        return;
    }

    switch (rec.usAction) {
    case actionEnterMap:
        EnterMap(rec);
        break;
    case actionGetItemSet:
        SendChainRequest(actionGetGoodFriend,
                         "msg.Create(g_objHero.GetID(), 0, 0, 0, actionGetGoodFriend)", __LINE__);
        PostCmdToMainWnd(UICMD_SETTINGS_LOAD, 0);
        break;
    case actionGetGoodFriend:
        SendChainRequest(actionGetWeaponSkillSet,
                         "msg.Create(g_objHero.GetID(), 0, 0, 0, actionGetWeaponSkillSet)",
                         __LINE__);
        break;
    case actionGetWeaponSkillSet:
        SendChainRequest(actionGetMagicSet,
                         "msg.Create(g_objHero.GetID(), 0, 0, 0, actionGetMagicSet)", __LINE__);
        break;
    case actionGetMagicSet: {
        SendChainRequest(actionGetSynAttr,
                         "msg.Create(g_objHero.GetID(), 0, 0, 0, actionGetSynAttr)", __LINE__);
        CMsgAwayTraining away;
        if (away.Create(AWAY_TRAINING_QUERY))
            away.Send();
        SendChainRequest(actionQueryRegisteredPhantling,
                         "msgAction.Create(g_objHero.GetID(), 0, 0, 0, "
                         "actionQueryRegisteredPhantling)",
                         __LINE__);
        PostCmdToMainWnd(UICMD_ANAGENESIS_REFRESH, 0);
        PostCmdToMainWnd(UICMD_RESET_MAIN_BUTTONS, 0);
        break;
    }
    case actionGetSynAttr:
        SendChainRequest(actionGetStatistic,
                         "msg.Create(g_objHero.GetID(), 0, 0, 0, actionGetStatistic)", __LINE__);
        break;
    case actionTurn:
        pRole->Stop();
        pRole->SetDir(rec.usDir);
        break;
    case actionLeave:
        g_objPlayerSet.DelPlayer(rec.idUser, 1);
        break;
    case actionLevelUp:
        pRole->PlayLevelUp();
        break;
    case actionPlaceHero:
        // Only the hero: it stops where the server puts it and says so.
        if (pRole == static_cast<CPlayer*>(&g_objHero)) {
            g_objHero.Stop();
            g_objHero.SetPos(rec.usPosX, rec.usPosY);
            g_objHero.SetSyncPos(rec.usPosX, rec.usPosY);
            CMsgAction answer;
            if (answer.Create(g_objHero.GetID(), rec.usPosX, rec.usPosY, g_objHero.GetDir(),
                              actionSynchro, rec.usPosX, rec.usPosY, 0, 0xFFFFFFFF, 0))
                answer.Send();
        }
        break;
    case actionPostCommand:
        PostCmdToMainWnd(static_cast<int>(rec.dwData), 0);
        break;
    case actionMoney:
        pRole->ShowMoney(rec.dwData);
        break;
    case actionPlace: {
        const int x = static_cast<int>(rec.dwData & 0xFFFF);
        const int y = static_cast<int>(rec.dwData >> 16);
        if (pRole == static_cast<CPlayer*>(&g_objHero))
            g_objHero.SetSyncPos(x, y);
        else
            pRole->SetPos(x, y);
        break;
    }
    case 135:
        pRole->SetRWeapon(static_cast<int>(rec.dwData));
        break;
    case 136:
        pRole->SetRWeapon(0);
        break;
    case actionSynchro:
        Synchro(msg, rec, pRole);
        break;
    case 142:
        if (pRole == static_cast<CPlayer*>(&g_objHero))
            PostCmdToMainWnd(UICMD_STATUS_HEAD_CHANGED, 0);
        break;
    default:
        break;
    }
}
