// The hero's placement preview: what the player is about to place on the map
// (an object from a placement item, or a role the server offers) follows the
// mouse until the player confirms or cancels in the placement window. Object
// mode shows a map object the game map draws itself; role mode a temporary
// role in the player set. Both carry ID_PLACEMENT_PREVIEW.
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "network/msg/MsgNpc.h"
#include "network/msg/MsgNpcInfo.h"
#include "role/Hero.h"
#include "role/PlayerWorld.h"
#include "roledata/RoleData.h"
#include "roledata/WorldTables.h"
#include "roleview/IRoleView.h"

namespace {

constexpr int PREVIEW_VIEW_KIND = 4;
constexpr int PREVIEW_ROLE_KIND = 17;
// The view variable that turns a body.
constexpr int VIEWVAR_TURN = 21;
// The object-type record: the effect the object plays.
constexpr std::size_t OBJECT_EFFECT = ObjectTypeLayout::EFFECT;
constexpr std::size_t OBJECT_EFFECT_SIZE = ObjectTypeLayout::EFFECT_SIZE;

CPlayer* PreviewRole() {
    return PlayerWorld().FindPlayer(ID_PLACEMENT_PREVIEW, false);
}

void LogAssert(const char* pszExpr, int nLine) {
    LogMsg(BRISEL_LOG_STAR "ASSERT(%s) in %d line of %s" BRISEL_LOG_STAR, pszExpr, nLine,
           "3DRole/Hero");
}

// The role preview's frame: it runs its own process and, unless fixed, stands
// on the cell under the mouse.
void UpdateRole(CPlayer* pRole, bool bFixed, IGamemap* pMap) {
    pRole->Process();
    if (bFixed || !pMap)
        return;
    POINT cell{0, 0};
    pMap->MouseToCell(&cell.x, &cell.y);
    pRole->SetCellPos(cell.x, cell.y);
    pMap->CellToWorld(cell.x, cell.y, &pRole->m_Info.posWorld.x, &pRole->m_Info.posWorld.y);
}

} // namespace

void CHero::SetPlacementPreview(int nType, int bObject) {
    m_bPreviewObject = bObject ? 1 : 0;
    IGamemap* pMap = GetGameMap();
    if (PreviewRole())
        PlayerWorld().DelPlayer(ID_PLACEMENT_PREVIEW);
    if (pMap)
        pMap->DelMapRole(ID_PLACEMENT_PREVIEW);
    m_bPreviewFixed = 0;

    if (bObject) {
        int mx = 0, my = 0;
        GetMousePick(&mx, &my);
        POINT cell{0, 0};
        if (pMap) {
            pMap->ScreenToCell(mx, my, &cell.x, &cell.y);
            pMap->AddMapRole(nType / 10, nType % 10, ID_PLACEMENT_PREVIEW, &cell);
        }
    } else {
        CPlayer* pPlayer = new CPlayer;
        if (!pPlayer) {
            LogAssert("pPlayer", __LINE__);
            return;
        }
        pPlayer->m_Info.id = ID_PLACEMENT_PREVIEW;
        pPlayer->SetName("");
        pPlayer->Create(nType, PREVIEW_VIEW_KIND);
        pPlayer->SetRoleKind(PREVIEW_ROLE_KIND);
        IRoleData* pData = RoleDataQuery();
        const CRoleRecord* pInfo =
            pData ? pData->NeedRecord(ROLETABLE_OBJECT_TYPE, static_cast<std::uint32_t>(nType / 10),
                                      "objecttype", "CHero placement")
                  : nullptr;
        if (!pInfo) {
            LogAssert("pInfo", __LINE__);
            // Not shown: the role goes again.
            delete pPlayer;
        } else {
            pPlayer->SetDir(nType % 10);
            const std::string strEffect = pInfo->Text(OBJECT_EFFECT, OBJECT_EFFECT_SIZE);
            if (!strEffect.empty())
                pPlayer->AddEffect(strEffect.c_str());
            UpdateRole(pPlayer, m_bPreviewFixed != 0, pMap);
            if (!PlayerWorld().AddPlayer(pPlayer)) {
                LogAssert("g_objPlayerSet.AddPlayer(pPlayer)", __LINE__);
                delete pPlayer;
            }
        }
    }
    PostCmdToMainWnd(UICMD_PICK_MODE_13, 0);
}

void CHero::UpdatePlacementPreview() {
    IGamemap* pMap = GetGameMap();
    if (m_bPreviewObject) {
        if (m_bPreviewFixed || !pMap)
            return;
        POINT cell{0, 0};
        pMap->MouseToCell(&cell.x, &cell.y);
        pMap->MoveMapRole(ID_PLACEMENT_PREVIEW, &cell);
        return;
    }
    if (CPlayer* pRole = PreviewRole())
        UpdateRole(pRole, m_bPreviewFixed != 0, pMap);
}

void CHero::FixPlacementPreview() {
    m_bPreviewFixed = 1;
    PostCmdToMainWnd(UICMD_MODEL_TURN_OPEN, 0);
}

int CHero::TurnPlacementPreview(int nDir) {
    if (m_bPreviewObject) {
        IGamemap* pMap = GetGameMap();
        return pMap ? pMap->TurnMapRole(ID_PLACEMENT_PREVIEW, nDir) : 0;
    }
    CPlayer* pRole = PreviewRole();
    IRoleView* pView = pRole ? pRole->GetView() : nullptr;
    if (!pView)
        return 0;
    pView->SetVariable(VIEWVAR_TURN, nDir);
    return 1;
}

void CHero::ConfirmPlacement() {
    if (m_bPreviewObject) {
        IGamemap* pMap = GetGameMap();
        POINT cell{0, 0};
        int nDir = 0;
        if (pMap) {
            pMap->GetMapRoleCell(ID_PLACEMENT_PREVIEW, &cell);
            nDir = pMap->GetMapRoleDir(ID_PLACEMENT_PREVIEW);
        }
        CMsgNpc msg;
        if (msg.Create(NPCEVENT_PLACE, m_idPlacementItem, cell.x, cell.y, nDir % 10))
            msg.Send();
        ClearPlacementPreview();
        return;
    }
    CPlayer* pRole = PreviewRole();
    if (!pRole)
        return;
    POINT cell{0, 0};
    pRole->GetCellPos(&cell);
    IRoleView* pView = pRole->GetView();
    const std::int64_t nLook = pView ? pView->GetVariable(0) : 0;
    CMsgNpcInfo msg;
    if (msg.Create(cell.x, cell.y, static_cast<std::uint32_t>(nLook)))
        msg.Send();
    ClearPlacementPreview();
}

int CHero::ClearPlacementPreview() {
    if (PreviewRole())
        PlayerWorld().DelPlayer(ID_PLACEMENT_PREVIEW);
    if (IGamemap* pMap = GetGameMap())
        pMap->DelMapRole(ID_PLACEMENT_PREVIEW);
    m_bPreviewFixed = 1;
    return 1;
}
