/*
 * Answers the four buttons of the VIP panel, each of which checks its own condition and then opens
 * a window, sends a message or starts a walk. A refusal shows a red line and changes nothing. The
 * walk takes two steps: OnVipDepot picks a place record and asks, and OnConfirmService sets the
 * hero's destination once the question is answered with OK. m_nDestination carries the choice
 * between the two.
 */
#include "ui/items/DlgVipService.h"

#include "battle/Battle.h"
#include "feature/Booth.h"
#include "feature/ChatMsgList.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "network/msg/MsgAction.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/items/BagItemDrop.h"
#include "ui/items/DlgLuckyBox.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <string>

namespace {
constexpr int VIP_DEPOT_MODE = 3;
constexpr int VIP_DEPOT_NPC = 914;
constexpr int VIP_DEPOT_LEVEL = 4;
constexpr int VIP_LOTTERY_LEVEL = 5;
constexpr int VIP_MSGBOX_WALK = 146;
constexpr int VIP_ACTION_TREASURE = 234;
constexpr std::uint32_t VIP_NO_DEPOT_MAP_FLAG = 0x10000;
constexpr int VIP_BAG_COLUMNS = 8;
constexpr int VIP_BAG_ROWS = 5;

enum : std::uint32_t {
    VIP_TEXT_NO_REMOTE_DEPOT = 200414,
    VIP_TEXT_WALK_ASK = 201120,
    VIP_TEXT_NO_PLACE = 201121,
    VIP_TEXT_PLACE_NAME = 201122,
    VIP_TEXT_BAG_FULL = 201124,
    VIP_TEXT_LOTTERY_LEVEL = 201125,
    VIP_TEXT_BOOTH_OPEN = 150025,
    VIP_TEXT_NOT_LEADER = 150026,
    VIP_TEXT_IN_BATTLE = 150027,
};

// A missing interface or a missing window counts as not shown, so callers can ask without testing
// either first.
bool VipShown(CDlgGameInterface* pUi, unsigned nDialogId) {
    const CMyYvDialog* pDlg = pUi != nullptr ? pUi->GetWindow(nDialogId) : nullptr;
    return pDlg != nullptr && pDlg->IsWindowVisible();
}
} // namespace

void CDlgVipService::DoDataExchange() {
    DDX_Control(VIPSERVICE_IDC_DEPOT, m_btnDepot);
    DDX_Control(VIPSERVICE_IDC_VIP_DEPOT, m_btnVipDepot);
    DDX_Control(VIPSERVICE_IDC_TREASURE, m_btnTreasure);
    DDX_Control(VIPSERVICE_IDC_LOTTERY, m_btnLottery);
    BindFrame(m_frame, 0, VIPSERVICE_IDC_HELP, VIPSERVICE_IDC_CLOSE);
}

void CDlgVipService::MessageMap() {
    PushMsgMap(WM_COMMAND, VIPSERVICE_IDC_DEPOT, [this] { OnRemoteDepot(); });
    PushMsgMap(WM_COMMAND, VIPSERVICE_IDC_VIP_DEPOT, [this] { OnVipDepot(); });
    PushMsgMap(WM_COMMAND, VIPSERVICE_IDC_TREASURE, [this] { OnClaimTreasure(); });
    PushMsgMap(WM_COMMAND, VIPSERVICE_IDC_LOTTERY, [this] { OnLottery(); });
}

int CDlgVipService::OnInitDialog() {
    SetUpOnce();
    AddShown(m_btnDepot, m_btnVipDepot, m_btnTreasure, m_btnLottery, m_frame);
    return 1;
}

// The map's own ban comes before anything else; when there is no map object the ban is taken as
// absent.
void CDlgVipService::OnRemoteDepot() {
    IGamemap* pMap = QueryDefaultGamemap();
    if (pMap != nullptr &&
        (static_cast<std::uint32_t>(pMap->GetMapType()) & VIP_NO_DEPOT_MAP_FLAG) != 0) {
        ItemRedLine(VIP_TEXT_NO_REMOTE_DEPOT);
        return;
    }
    if (m_pInterface == nullptr)
        return;
    // With either window already up the press hides the depot instead of opening it, so a second
    // press works as a toggle.
    if (VipShown(m_pInterface, IDD_CDlgShopSell) || VipShown(m_pInterface, IDD_CDlgDepot)) {
        m_pInterface->GetWindow(IDD_CDlgDepot)->ShowDialog(0);
        return;
    }
    m_pInterface->OpenDepot(VIP_DEPOT_MODE, VIP_DEPOT_NPC);
}

// From level 4 the second depot opens directly and a press while it is visible does nothing. Below
// that, the place table is searched for a record that has both the hero's current map and the
// wanted name; the first match wins.
void CDlgVipService::OnVipDepot() {
    if (g_objHero.GetVipLevel() >= VIP_DEPOT_LEVEL) {
        if (m_pInterface != nullptr && !VipShown(m_pInterface, IDD_CDlgDepot2))
            m_pInterface->GetWindow(IDD_CDlgDepot2)->ShowDialog(5);
        return;
    }
    IGamemap* pMap = QueryDefaultGamemap();
    const int idMap = pMap != nullptr ? pMap->GetMapId() : 0;
    const std::string strWanted = CHero::DataSetText(VIP_TEXT_PLACE_NAME);
    const int nPlaces = RoleDataQuery()->GetRecordAmount(ROLETABLE_PLACE);
    for (int i = 0; i < nPlaces; ++i) {
        const CRoleRecord* p = RoleDataQuery()->GetRecordByIndex(ROLETABLE_PLACE, i);
        if (p == nullptr || p->I32(PlaceLayout::PLACE_MAP) != idMap ||
            p->Text(PlaceLayout::PLACE_NAME, PlaceLayout::PLACE_NAME_SIZE) != strWanted)
            continue;
        // The record's index is kept rather than its coordinates; OnConfirmService looks the
        // record up again when the answer arrives.
        m_nDestination = i;
        ShowMainMsgBox(VIP_MSGBOX_WALK, CHero::DataSetText(VIP_TEXT_WALK_ASK));
        return;
    }
    ItemRedLine(VIP_TEXT_NO_PLACE);
}

void CDlgVipService::OnMsgBoxAnswer(int nKind, bool bOk, int nParam) {
    CMainWindow<IDD_CDlgVipService, IDD_CDlgHeroAttribute>::OnMsgBoxAnswer(nKind, bOk, nParam);
    if (nKind == VIP_MSGBOX_WALK && bOk)
        OnConfirmService();
}

// Team, booth and battle are tested here and not when the question is asked, because they can
// change while the box is open.
void CDlgVipService::OnConfirmService() {
    if (g_objHero.IsTeamFollower()) {
        ItemRedLine(VIP_TEXT_NOT_LEADER);
        return;
    }
    if (g_objHero.GetBooth().IsOpen()) {
        ItemRedLine(VIP_TEXT_BOOTH_OPEN);
        return;
    }
    if (const CBattle* pBattle = QueryDefaultBattle(); pBattle != nullptr && pBattle->IsActive()) {
        ItemRedLine(VIP_TEXT_IN_BATTLE);
        return;
    }
    // The index is -1 until a place has been chosen, and no lookup is made with it.
    const CRoleRecord* p = m_nDestination >= 0
                               ? RoleDataQuery()->GetRecordByIndex(ROLETABLE_PLACE, m_nDestination)
                               : nullptr;
    if (p == nullptr)
        return;
    // Destination and map are both set before the command is posted, so its handler finds them
    // complete.
    g_objHero.SetSeekDestination(m_nDestination, p->I32(PlaceLayout::PLACE_X),
                                 p->I32(PlaceLayout::PLACE_Y));
    g_objHero.SetSeekMap(p->I32(PlaceLayout::PLACE_MAP));
    PostCmdToMainWnd(UICMD_SEEK_DESTINATION, 0);
}

// The last free cell is enough: 39 items let the request go out, 40 refuse it.
void CDlgVipService::OnClaimTreasure() {
    // Every cell of the bag's 8 x 5 grid holds an item: no room for it.
    if (g_objHero.GetItemAmount() >= VIP_BAG_COLUMNS * VIP_BAG_ROWS) {
        ItemRedLine(VIP_TEXT_BAG_FULL);
        return;
    }
    CMsgAction msg;
    if (msg.Create(g_objHero.GetID(), 0, 0, 0, VIP_ACTION_TREASURE, 0u))
        msg.Send();
}

// Level 4 is refused and level 5 passes; the button then shows the lucky box or hides it if it is
// already visible.
void CDlgVipService::OnLottery() {
    if (g_objHero.GetVipLevel() < VIP_LOTTERY_LEVEL) {
        ItemRedLine(VIP_TEXT_LOTTERY_LEVEL);
        return;
    }
    if (m_pInterface == nullptr)
        return;
    CMyYvDialog* pBox = m_pInterface->GetWindow(IDD_CDlgLuckyBox);
    pBox->ShowDialog(pBox->IsWindowVisible() ? 0 : 5);
}
