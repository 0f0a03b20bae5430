/*
 * Shows a Phantling line-up and turns clicks on it into placements, detail pages or, in the battle
 * pick mode, a summon. The line-up comes from the host window and the Phantlings from the hero;
 * LookUp chooses between the hero's own and the observed ones. WindowProc and the handlers of
 * MessageMap sort clicks by m_nMode, and m_placement carries out the moving of Phantlings. OnShown
 * and Refresh bring the controls up to date through SetLeader and RefreshTexts. m_nPage decides
 * which Phantlings the cells and rows stand for, so clicks and texts have to follow the same page
 * rules.
 */
#include "ui/phantling/DlgPhantlingMain.h"

#include "battle/Battle.h"
#include "feature/Item.h"
#include "feature/Phantling.h"
#include "foundation/BaseFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gamemap/IGamemap.h"
#include "gfx/CMyBitmap.h"
#include "gfx/MyPicture.h"
#include "gui/YvGui.h"
#include "network/msg/MsgExpBall.h"
#include "network/msg/MsgPhantlingInfo.h"
#include "role/Dummy.h"
#include "role/Hero.h"
#include "role/RideSwordFly.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/DragManager.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/PreviewFigure.h"
#include "ui/base/SystemTextById.h"
#include "ui/base/TipWnd.h"
#include "ui/base/UiBaseShared.h"
#include "ui/base/WindowUtils.h"
#include "ui/battle/BattleUI.h"
#include "ui/phantling/DlgPetFusion.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "ui/phantling/DlgPhantlingHouse.h"
#include "ui/phantling/PhantlingCharacteristic.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr const char* kFaceBackground = "Phl_Name_AssistantFaceBG";
constexpr std::uint32_t TEXT_RELEASE_TOTEM = 200622;
constexpr std::uint32_t TEXT_RELEASE_BLOOD_PACT = 251050;
constexpr std::uint32_t TEXT_SUMMON_ASK = 251115;
constexpr std::uint32_t TEXT_SUMMON_NOTE = 251116;
// The Phantling flag word as the line-up shows it: bit 3 is the blood pact.
constexpr std::uint32_t FLAG_PACT = 0x08;
// The release also stays barred by bit 8, the server's bar on giving the
// Phantling away.
constexpr std::uint32_t FLAG_NO_GIVING = 1u << 8;
// Two bits, 0x08 and 0x10, which must both be set, so tests compare with the whole mask. A flag
// word of 0x08 shows the pact mark alone, 0x18 shows the pact and its end, and 0x10 alone shows
// neither.
constexpr std::uint32_t FLAG_PACT_END = 0x18;
constexpr std::uint32_t TEXT_SLOT_LEVEL = 10083;
constexpr std::uint32_t TEXT_LEADER_LEVEL = 250044;
constexpr std::uint32_t TEXT_LEADER_EXP = 170000;
constexpr float LEADER_ANGLE = -45.0f;
constexpr std::uint32_t TALENT_SUMMON_ASK = 40;
constexpr int TALENT_AMOUNT = 5;
constexpr int ATTRIB_SUMMON_ASK = 1;
// The image notification of a double click.
constexpr std::uint16_t IMAGE_DBLCLK = 5;
// Slot numbers index the transform, experience and rank button tables. The cells count from 0, the
// leader has 9, the deputies 10 and 11, and the mount 12.
constexpr int SLOT_LEADER = 9;
constexpr int DRAG_CONTENT_PHANTLING = 4;

// The label pictures of the page buttons by the group their row shows.
const char* GroupLabel(int nGroup) {
    static constexpr const char* kLabels[] = {"Phl_Name_Num1", "Phl_Name_Num2", "Phl_Name_Num3"};
    // A group outside 0 to 2 falls back to the first label, which keeps the index inside the
    // table.
    return kLabels[nGroup >= 0 && nGroup < 3 ? nGroup : 0];
}

} // namespace

CDlgPhantlingMain::CDlgPhantlingMain() : CMyYvDialog(IDD), m_pPreview(std::make_unique<CDummy>()) {}

// Defined here, where CDummy is a complete type, as the unique_ptr needs that to delete the
// preview figure.
CDlgPhantlingMain::~CDlgPhantlingMain() = default;

void CDlgPhantlingMain::PreSetParam() {
    // The experience bar runs in 112 steps.
    m_prgExp.SetRange(112);
    m_prgExp.SetPos(0);
}

void CDlgPhantlingMain::DoDataExchange() {
    // Each counter hands the next free array element to the next id bound, so the order of the
    // tables below fixes which element a control gets. A new id also needs room in the array of
    // its kind.
    std::size_t nImage = 0;
    std::size_t nStatic = 0;
    std::size_t nButton = 0;
    auto image = [&](unsigned id) { DDX_Control(id, m_images[nImage++]); };
    auto text = [&](unsigned id) { DDX_Control(id, m_statics[nStatic++]); };
    auto button = [&](unsigned id) { DDX_Control(id, m_buttons[nButton++]); };
    for (unsigned id : {IDC_TOP_BG, IDC_LEADER, IDC_LEADER_TITLE, IDC_ELEMENT, IDC_LEADER_STAR,
                        IDC_TOTEM, IDC_BLOOD_PACT, IDC_BLOOD_PACT_END, IDC_MOUNT})
        image(id);
    for (const auto* pTable : {&kDeputyIds})
        std::for_each(pTable->begin(), pTable->end(), image);
    std::for_each(kAdvisorIds.begin(), kAdvisorIds.end(), image);
    std::for_each(kTopPictureIds.begin(), kTopPictureIds.end(), image);
    std::for_each(kTopStarIds.begin(), kTopStarIds.end(), image);
    for (const auto* pTable :
         {&kCellBgIds, &kCellPortraitIds, &kCellStarIds, &kRow1Ids, &kRow2Ids, &kRow3Ids})
        std::for_each(pTable->begin(), pTable->end(), image);
    for (const auto* pTable : {&kMarkAIds, &kMarkBIds, &kMarkCIds})
        std::for_each(pTable->begin(), pTable->end(), image);
    for (const auto* pTable : {&kCellLevelIds, &kCellNameIds})
        std::for_each(pTable->begin(), pTable->end(), text);
    std::for_each(kTopLevelIds.begin(), kTopLevelIds.end(), text);
    std::for_each(kTopNameIds.begin(), kTopNameIds.end(), text);
    for (unsigned id : {IDC_LEADER_NAME, IDC_LEADER_LEVEL, IDC_LEADER_EXP})
        text(id);
    std::for_each(kTransformIds.begin(), kTransformIds.end(), button);
    std::for_each(kExpIds.begin(), kExpIds.end(), button);
    std::for_each(kRankIds.begin(), kRankIds.end(), button);
    for (unsigned id :
         {IDC_TURN_LEFT, IDC_TURN_RIGHT, IDC_RENAME, IDC_WALK, IDC_RELEASE, IDC_BACKPACK, IDC_HELP,
          IDC_CLOSE, IDC_GROUP_LABEL, IDC_PAGE0, IDC_PAGE1, IDC_PAGE2})
        button(id);
    DDX_Control(IDC_EXP_BAR, m_prgExp);
}

void CDlgPhantlingMain::MessageMap() {
    PushMsgMap(WM_COMMAND, IDC_LEADER, [this] {
        // A press on the leader's rank button is not a press on the portrait. In mode 1 the click
        // is left to OnBattlePickClick, which WindowProc reaches through OnCtrlClick.
        if (m_nMode != 1 && !CursorOver(kRankIds[SLOT_LEADER]) && m_pHost != nullptr)
            PlaceClick(IDC_LEADER, kFaceBackground, m_pHost->GetLeader(), SLOT_LEADER);
    });
    for (int i = 0; i < 2; ++i) {
        // One handler serves both controls of a deputy, the portrait and the top picture. The rank
        // button to avoid is slot 10 + i, while PlaceClick gets the plain index i.
        auto deputy = [this, i] {
            if (m_nMode != 1 &&
                !CursorOver(kRankIds[static_cast<std::size_t>(SLOT_LEADER + 1 + i)]) &&
                m_pHost != nullptr)
                PlaceClick(kDeputyIds[static_cast<std::size_t>(i)], kFaceBackground,
                           m_pHost->GetDeputies()[static_cast<std::size_t>(i)], i);
        };
        PushMsgMap(WM_COMMAND, kDeputyIds[static_cast<std::size_t>(i)], deputy);
        PushMsgMap(WM_COMMAND, kTopPictureIds[static_cast<std::size_t>(i)], deputy);
    }
    PushMsgMap(WM_COMMAND, IDC_MOUNT, [this] { OnMountClick(); });
    // The third top picture stands for the mount, matching the order deputy, deputy, mount in
    // RefreshTexts.
    PushMsgMap(WM_COMMAND, kTopPictureIds[2], [this] { OnMountClick(); });
    PushMsgMap(WM_COMMAND, IDC_PAGE0, [this] { m_placement.OnPageButton(0); });
    PushMsgMap(WM_COMMAND, IDC_PAGE1, [this] { m_placement.OnPageButton(1); });
    PushMsgMap(WM_COMMAND, IDC_PAGE2, [this] { m_placement.OnPageButton(2); });
    PushMsgMap(WM_COMMAND, IDC_CLOSE, [this] { OnClose(); });
    PushMsgMap(WM_COMMAND, IDC_RENAME, [this] {
        // Only the player's own leader can be renamed, so the command is not posted while
        // observing.
        if (!IsObserving() && m_pHost != nullptr)
            PostMainDlgCmd(UICMD_SHOW_RENAME, static_cast<int>(m_pHost->GetLeader()));
    });
    PushMsgMap(WM_COMMAND, IDC_WALK, [this] { OnWalk(); });
    PushMsgMap(WM_COMMAND, IDC_RELEASE, [this] { OnRelease(); });
    PushMsgMap(WM_COMMAND, IDC_BACKPACK, [this] { OnBackpack(); });
    PushMsgMap(WM_COMMAND, IDC_LEADER_STAR, [this] { OnStarLevel(); });
}

int CDlgPhantlingMain::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    if (!FirstInit())
        return 1;
    AddShown(m_images, m_statics, m_buttons, m_prgExp);
    for (unsigned id : kCellBgIds)
        if (auto* p = dynamic_cast<CMyYvImage*>(GetCtrl(id)))
            p->SetShowMode(2);
    ResetLayout();
    for (unsigned id : kRow3Ids)
        GetCtrl(id)->ShowWindow(0);
    for (unsigned id :
         {IDC_TURN_LEFT, IDC_TURN_RIGHT, IDC_LEADER_NAME, IDC_RENAME, IDC_WALK, IDC_BACKPACK,
          IDC_RELEASE, IDC_EXP_BAR, IDC_PAGE0, IDC_BLOOD_PACT, IDC_BLOOD_PACT_END})
        GetCtrl(id)->ShowWindow(0);
    // The commander page's button stands one step above the first row's.
    RECT rc1{};
    RECT rc2{};
    GetCtrl(IDC_PAGE1)->GetWindowRect(rc1);
    GetCtrl(IDC_PAGE2)->GetWindowRect(rc2);
    // Mirrors the distance between the two lower buttons upwards: with tops at 100 and 130, the
    // new top is 2 * 100 - 130 = 70.
    const int nTop = 2 * rc1.top - rc2.top;
    GetCtrl(IDC_PAGE0)->MoveWindow(rc1.left, nTop, rc1.right - rc1.left, rc1.bottom - rc1.top);
    GetCtrl(IDC_PAGE0)->SetBackGroundAni("Phl_Name_Num1");
    GetCtrl(IDC_PAGE1)->SetBackGroundAni("Phl_Name_Num2");
    GetCtrl(IDC_PAGE2)->SetBackGroundAni("Phl_Name_Num3");
    m_placement.SetScriptedPress(false);
    if (IUiMainDlg* pMain = UiMainDlg())
        if (CDragManager* pMgr = pMain->GetDragManager())
            pMgr->RegisterTarget(DRAG_SOURCE, this);
    return 1;
}

// Returns labels, page number and placement to the first page. The cells' level and name texts
// stay hidden until RefreshTexts fills and shows them.
void CDlgPhantlingMain::ResetLayout() {
    GetCtrl(IDC_PAGE1)->SetBackGroundAni("Phl_Name_Num2");
    GetCtrl(IDC_PAGE2)->SetBackGroundAni("Phl_Name_Num3");
    GetCtrl(IDC_GROUP_LABEL)->SetBackGroundAni("Phl_Name_Num0");
    // The host may still be unset when OnInitDialog calls this; the transform buttons are then
    // hidden.
    const bool bTransform = m_pHost != nullptr && m_pHost->IsTransformLocked();
    // Starts at the leader's slot: the buttons of the cells depend on what each cell holds and are
    // set by ShowSlotButtons from RefreshTexts.
    for (int i = SLOT_LEADER; i < TRANSFORM_AMOUNT; ++i)
        GetCtrl(kTransformIds[static_cast<std::size_t>(i)])->ShowWindow(bTransform ? 5 : 0);
    for (int i = SLOT_LEADER; i < SLOT_AMOUNT; ++i) {
        GetCtrl(kExpIds[static_cast<std::size_t>(i)])->ShowWindow(5);
        ShowUnlessObserving(kRankIds[static_cast<std::size_t>(i)]);
    }
    // Every area keeps its place on every page (the rows show what the page
    // table says), so there is nothing to move back.
    m_nPage = PAGE_FIRST;
    m_placement.OnResetLayout();
    for (const auto* pTable : {&kCellLevelIds, &kCellNameIds})
        for (unsigned id : *pTable)
            GetCtrl(id)->ShowWindow(0);
}

// The mode has to be set before the dialog is shown, because OnShown picks the buttons by it.
// OnHidden puts it back to 0, so a special mode lasts for one showing.
void CDlgPhantlingMain::SetMode(int nMode) {
    m_nMode = nMode;
    m_nView = 0;
    ShowDialog(5);
}

// ---- Lookups ----

bool CDlgPhantlingMain::IsObserving() const {
    return m_pHost != nullptr && m_pHost->IsObserveMode();
}

const SPhantlingLineup* CDlgPhantlingMain::ShownLineup() const {
    return m_pHost != nullptr ? &m_pHost->GetShownLineup() : nullptr;
}

// While observing, ids belong to another player's Phantlings, which the hero keeps apart from the
// own ones. Display code therefore has to look ids up here and not directly with GetPhantling. An
// id of 0 is an empty place and gives null.
const CPhantling* CDlgPhantlingMain::LookUp(std::uint32_t id) const {
    if (id == 0)
        return nullptr;
    return IsObserving() ? g_objHero.GetObservedPhantling(id) : g_objHero.GetPhantling(id);
}

std::uint32_t CDlgPhantlingMain::ShownLeader() const {
    const SPhantlingLineup* p = ShownLineup();
    return p != nullptr ? p->idLeader : 0;
}

int CDlgPhantlingMain::GetPositionCode(unsigned nCtrlId) const {
    return Slots().GetPositionCode(nCtrlId);
}

std::uint32_t CDlgPhantlingMain::GetPhantlingOfCtrl(unsigned nCtrlId) const {
    return Slots().GetPhantlingOfCtrl(nCtrlId);
}

// The reverse of GetPhantlingOfCtrl; 0 also stands for having no line-up, which happens before the
// host is set.
unsigned CDlgPhantlingMain::GetCtrlOfPhantling(std::uint32_t idPhantling) const {
    const SPhantlingLineup* p = ShownLineup();
    return p != nullptr ? CLineupSlots::GetCtrlOfPhantling(*p, idPhantling) : 0;
}

int CDlgPhantlingMain::GetAttributeIndex(unsigned nCtrlId) const {
    return Slots().GetAttributeIndex(nCtrlId);
}

void CDlgPhantlingMain::ShowUnlessObserving(unsigned nCtrlId) {
    if (CYvCtrl* p = GetCtrl(nCtrlId))
        p->ShowWindow(IsObserving() ? 0 : 5);
}

bool CDlgPhantlingMain::CursorOver(unsigned nCtrlId) const {
    return phantlingtabs::IsShownUnderCursor(GetCtrl(nCtrlId));
}

// Gives the first slot whose rank button is shown under the cursor, or -1. OnDetailClick uses it
// because the command it receives may name a control beneath the button.
int CDlgPhantlingMain::RankSlotUnderCursor() const {
    for (int i = 0; i < SLOT_AMOUNT; ++i)
        if (CursorOver(kRankIds[static_cast<std::size_t>(i)]))
            return i;
    return -1;
}

// ---- Messages ----

bool CDlgPhantlingMain::HasOwnHandler(unsigned nCtrlId) {
    // Lists the ids bound in MessageMap. WindowProc passes a click on to the base class after its
    // own handling, so an id bound there but absent here would be handled twice outside mode 1.
    static constexpr unsigned kHandled[] = {IDC_LEADER, IDC_DEPUTY1, IDC_DEPUTY2,  3885,
                                            3886,       IDC_MOUNT,   3887,         IDC_PAGE0,
                                            IDC_PAGE1,  IDC_PAGE2,   IDC_CLOSE,    IDC_RENAME,
                                            IDC_WALK,   IDC_RELEASE, IDC_BACKPACK, IDC_LEADER_STAR};
    return std::find(std::begin(kHandled), std::end(kHandled), nCtrlId) != std::end(kHandled);
}

LRESULT CDlgPhantlingMain::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_COMMAND) {
        const unsigned nId = LOWORD(wParam);
        // Experience and transform buttons come first and so work in each mode. After them, mode 1
        // takes the remaining clicks for the battle pick, while the other modes pass over the ids
        // that have their own handler. The four branches exclude each other, and the message still
        // goes to the base class afterwards.
        if (HIWORD(wParam) == 0 && IndexIn(kExpIds, nId) >= 0)
            OnExpButton(IndexIn(kExpIds, nId));
        else if (HIWORD(wParam) == 0 && IndexIn(kTransformIds, nId) >= 0)
            OnTransform(IndexIn(kTransformIds, nId));
        else if (HIWORD(wParam) == 0 && (m_nMode == 1 || !HasOwnHandler(nId)))
            OnCtrlClick(nId);
        else if (HIWORD(wParam) == IMAGE_DBLCLK)
            OnCtrlDblClick(nId);
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

int CDlgPhantlingMain::PreTranslateMessage(MSG* pMsg) {
    // In a battle only the buttons that change nothing on the field take a
    // press.
    if (const CYvCtrl* pCtrl = phantlingtabs::PressedInBattle(*this, pMsg)) {
        const unsigned nId = pCtrl->GetDlgCtrlID();
        const bool bAllowed = nId == IDC_CLOSE || nId == IDC_PAGE1 || nId == IDC_PAGE2 ||
                              nId == IDC_GROUP_LABEL || nId == IDC_BACKPACK ||
                              IndexIn(kTransformIds, nId) >= 0 || IndexIn(kRankIds, nId) >= 0;
        // Returning 1 marks the message as handled, so the press does not reach the control.
        if (!bAllowed)
            return 1;
    }
    return CMyYvDialog::PreTranslateMessage(pMsg);
}

// Presses on the window's own surface get no handling of the library.
void CDlgPhantlingMain::OnLButtonDown(unsigned, POINT) {}
void CDlgPhantlingMain::OnLButtonUp(unsigned, POINT) {}

// Mode 0 is ordinary browsing and mode 1 the battle pick; a click in another mode is dropped here.
void CDlgPhantlingMain::OnCtrlClick(unsigned nCtrlId) {
    if (m_nMode == 0)
        OnDetailClick(nCtrlId);
    else if (m_nMode == 1)
        OnBattlePickClick(nCtrlId);
}

void CDlgPhantlingMain::OnDetailClick(unsigned nCtrlId) {
    if (m_pHost == nullptr)
        return;
    // Tested before the control id is looked at, so that pressing a rank button does not also
    // place or pick the Phantling behind it.
    if (const int nRank = RankSlotUnderCursor(); nRank >= 0) {
        OnRankButton(nRank);
        return;
    }
    const CLineupSlots::SHit hit = CLineupSlots::HitOf(nCtrlId);
    const auto k = static_cast<std::size_t>(hit.nIndex);
    switch (hit.area) {
    case Area::Row1:
    case Area::Row2:
    case Area::Row3:
        // The clicked control may be another part of the slot, so PortraitOf first finds the
        // portrait the Phantling is looked up by.
        PlaceClick(nCtrlId, kFaceBackground, GetPhantlingOfCtrl(CLineupSlots::PortraitOf(hit)),
                   SLOT_LEADER);
        return;
    case Area::Cell:
        // The commander page fills just the cells 0 to 3: leader, two deputies and mount. Cell 2,
        // for example, gives deputies[1], and a click on cell 4 does nothing. RefreshTexts uses
        // the same assignment, and the two must agree or a click would act on a Phantling other
        // than the one shown.
        if (m_nPage != PAGE_COMMANDER || hit.nIndex <= 3) {
            std::uint32_t id = 0;
            if (m_nPage != PAGE_COMMANDER)
                id = GetPhantlingOfCtrl(kCellPortraitIds[k]);
            else if (hit.nIndex == 0)
                id = m_pHost->GetLeader();
            else if (hit.nIndex <= 2)
                id = m_pHost->GetDeputies()[k - 1];
            else
                id = m_pHost->GetMountId();
            // The portrait is passed on whichever part of the cell was pressed, together with the
            // cell's index.
            PlaceClick(kCellPortraitIds[k], kFaceBackground, id, hit.nIndex);
        }
        return;
    case Area::Advisor:
        PlaceClick(nCtrlId, kFaceBackground, m_pHost->GetAdvisors()[k], SLOT_LEADER);
        return;
    default:
        break;
    }
}

void CDlgPhantlingMain::OnCtrlDblClick(unsigned nCtrlId) {
    // A negative index means that the control has no entry in the attribute window, so the double
    // click is ignored.
    const int nIndex = GetAttributeIndex(nCtrlId);
    if (nIndex < 0)
        return;
    const std::uint32_t id =
        GetPhantlingOfCtrl(CLineupSlots::PortraitOf(CLineupSlots::HitOf(nCtrlId)));
    // The order matters: ShowDetailTab hides the line-up window and shows the attribute window, so
    // the drag is ended and the host told the index and id before that.
    EndMainDrag();
    if (m_pHost != nullptr)
        m_pHost->ShowAttributeIndex(nIndex, id);
    if (m_pHouse != nullptr)
        m_pHouse->ShowDetailTab();
}

void CDlgPhantlingMain::OnBattlePickClick(unsigned nCtrlId) {
    if (m_pHost == nullptr)
        return;
    const CLineupSlots::SHit hit = CLineupSlots::HitOf(nCtrlId);
    // Only the portrait itself counts as a pick; a press on another part of the slot changes
    // nothing.
    if (CLineupSlots::PortraitOf(hit) != nCtrlId)
        return;
    std::uint32_t id = 0;
    switch (hit.area) {
    case Area::Leader:
    case Area::Deputy:
    case Area::Advisor:
        id = GetPhantlingOfCtrl(nCtrlId);
        break;
    case Area::Cell:
        // The cells are read from group 0 directly, without asking the page table.
        id = m_pHost->GetShownLineup().groups[0][static_cast<std::size_t>(hit.nIndex)];
        break;
    default:
        return;
    }
    const CPhantling* p = g_objHero.GetPhantling(id);
    const CBattle* pBattle = PeekDefaultBattle();
    // A Phantling can be summoned unless it lies in the battle grave or is the one the hero
    // already has in the battle. With no battle object only the grave is checked.
    const bool bFree = p != nullptr && !p->IsInBattleGrave() &&
                       (pBattle == nullptr || pBattle->GetHeroPhantlingId() != id);
    GetCtrl(IDC_WALK)->EnableWindow(bFree);
    // Choosing an unavailable Phantling also drops the earlier pick, so the disabled button and
    // the stored id stay in step.
    m_idBattlePick = bFree ? id : 0;
    m_nBattlePickCtrl = bFree ? nCtrlId : 0;
}

void CDlgPhantlingMain::OnMsgBoxAnswer(int nKind, bool bOk, int nParam) {
    CMyYvDialog::OnMsgBoxAnswer(nKind, bOk, nParam);
    // The base class has already seen the answer; only the two advisor questions concern the
    // placement.
    if (nKind != MSGBOX_ADVISOR_A && nKind != MSGBOX_ADVISOR_B)
        return;
    if (bOk) {
        m_placement.OnPlaceConfirm();
        return;
    }
    // The two questions differ in the refusal alone: each has its own keep call, after which the
    // operation is cancelled in the same way.
    if (nKind == MSGBOX_ADVISOR_A)
        m_placement.KeepPendingPlaceA();
    else
        m_placement.KeepPendingPlaceB();
    m_placement.CancelOperate();
}

void CDlgPhantlingMain::HideOperateMenu() {
    if (m_pHost != nullptr)
        m_pHost->HideOperateMenu();
}

void CDlgPhantlingMain::OnMountClick() {
    // The mount is passed with index 2, following the deputies' 0 and 1.
    if (IsWindowVisible() && m_pHost != nullptr)
        PlaceClick(IDC_MOUNT, kFaceBackground, m_pHost->GetMountId(), 2);
}

int CDlgPhantlingMain::BeginDrag() {
    // The selection is looked up among the hero's own Phantlings, even while another line-up is
    // shown. Without a match or a drag manager, 0 is returned and no drag starts.
    const CPhantling* p = g_objHero.GetPhantling(GetCurrentSelId());
    CDragManager* pMgr = MainDragManager();
    if (p == nullptr || pMgr == nullptr)
        return 0;
    const SDragInfo info{DRAG_SOURCE, static_cast<int>(p->GetID()),   DRAG_CONTENT_PHANTLING,
                         0,           static_cast<int>(p->GetFace()), 0};
    return pMgr->StartDrag(1, &info);
}

// The same button has two jobs: in mode 1 it summons the picked Phantling, in mode 0 it makes the
// leader follow or stop following.
void CDlgPhantlingMain::OnWalk() {
    if (m_nMode == 1) {
        const CPhantling* p = g_objHero.GetPhantling(m_idBattlePick);
        if (p == nullptr)
            return;
        bool bAsk = false;
        // One matching talent among the five is enough to call for the message box instead of a
        // direct summon.
        for (int i = 0; i < TALENT_AMOUNT; ++i)
            bAsk = bAsk || p->GetTalent(i) == TALENT_SUMMON_ASK;
        if (bAsk) {
            const bool bStrong = g_objHero.GetAttrib(ATTRIB_SUMMON_ASK) > 10;
            // The Phantling's id goes along as the box's parameter, because closing the window
            // below clears m_idBattlePick. The attribute decides which box appears: 11 brings the
            // question, 10 still brings the note.
            ShowMainMsgBox(bStrong ? MSGBOX_PHL_BATTLE_ASK : MSGBOX_PHL_BATTLE_NOTE,
                           uibase::Str(bStrong ? TEXT_SUMMON_ASK : TEXT_SUMMON_NOTE),
                           static_cast<int>(p->GetID()));
        } else {
            const CPhantling* pMarked = g_objHero.GetMarkedPhantling();
            const bool bForCurrent =
                p->GetPosition() >= 30 || (pMarked != nullptr && pMarked->GetPosition() >= 30);
            CBattleUI::Instance().SummonPhantling(p, bForCurrent, 0);
        }
        // The window closes without waiting for the message box to be answered.
        OnClose();
        return;
    }
    const CBattle* pBattle = PeekDefaultBattle();
    // Following can be toggled only for the player's own leader and outside an active battle.
    if (m_nMode != 0 || IsObserving() || m_pHost == nullptr ||
        (pBattle != nullptr && pBattle->IsActive()))
        return;
    g_objHero.TogglePetFollow(m_pHost->GetLeader(), 0);
}

void CDlgPhantlingMain::OnRelease() {
    if (IsObserving() || m_pHost == nullptr)
        return;
    const std::uint32_t idLeader = m_pHost->GetLeader();
    if (const CPhantling* p = g_objHero.GetPhantling(idLeader)) {
        // Both bars are checked before the command is posted, each with its own message. The flag
        // test uses the mask 0x108, so either bit is enough to stop the release.
        if (p->m_bTotemMark != 0) {
            ShowSystemTextById(TEXT_RELEASE_TOTEM);
            return;
        }
        if ((p->GetFlags() & (FLAG_PACT | FLAG_NO_GIVING)) != 0) {
            ShowSystemTextById(TEXT_RELEASE_BLOOD_PACT);
            return;
        }
    }
    PostMainDlgCmd(UICMD_SHOW_PHANTLING_ELEMENT, static_cast<int>(idLeader));
}

void CDlgPhantlingMain::Process() {
    // The placement is processed whether or not the window is visible; its animation is run from
    // here only while the window is hidden.
    m_placement.Process();
    if (!IsWindowVisible())
        m_placement.RunAnimation();
}

void CDlgPhantlingMain::OnBackpack() {
    // The gather bag must not be toggled while a Phantling is picked up for placing.
    if (m_placement.IsPicked() || m_pHost == nullptr)
        return;
    m_pHost->ToggleGatherBag();
}

void CDlgPhantlingMain::OnStarLevel() {
    // The leader must be known to LookUp and not merely have an id, as the line-up can name a
    // Phantling whose record is not there.
    if (ShownLeader() != 0 && LookUp(ShownLeader()) != nullptr && m_pHost != nullptr)
        m_pHost->ToggleInitScore(ShownLeader());
}

void CDlgPhantlingMain::OnClose() {
    ShowDialog(0);
    if (m_pHost != nullptr)
        m_pHost->ShowDialog(0);
}

void CDlgPhantlingMain::SetPageLabels(int nPage) {
    // Built for the page passed in and not for m_nPage, so the labels can be set for a page that
    // is not the current one.
    const CLineupSlots slots(nPage, m_pHost);
    GetCtrl(IDC_PAGE1)->SetBackGroundAni(GroupLabel(slots.GroupOfArea(Area::Row1)));
    GetCtrl(IDC_PAGE2)->SetBackGroundAni(GroupLabel(slots.GroupOfArea(Area::Row2)));
}

// ---- Showing ----

void CDlgPhantlingMain::OnShown() {
    m_placement.OnShown();
    m_nPrevHoverCtrl = 0;
    // The leader's panel is filled first because the later steps correct part of what it shows.
    SetLeader(LookUp(ShownLeader()));
    RefreshTexts();
    // Has to follow SetLeader, which shows the rename, walk and backpack buttons and gives the
    // walk button its follow picture. In mode 1 this call then disables walk and backpack and
    // replaces the picture.
    RefreshModeButtons();
    if (m_pEffectButton != nullptr) {
        m_pEffectButton->ClearFrames();
        m_pEffectButton->SetPlayMode(0);
    }
    ShowResumeEffects();
    ShowTransformButtons(m_pHost != nullptr && m_pHost->IsTransformLocked());
    RefreshExpButtons();
    // The rank pictures of the last showing may belong to other Phantlings:
    // each button waits, hidden, for its own Phantling's tier.
    ClearRankButtonTexts();
    // Has to follow RefreshTexts, which shows the rank button of each filled slot through
    // ShowSlotButtons.
    HideRankButtons();
    RefreshRankButtons();
}

void CDlgPhantlingMain::OnHidden() {
    PostMainDlgCmd(UICMD_DRAG_END, 0);
    // Together with the two lines below this ends a battle pick, so the next plain showing starts
    // in mode 0 without an old choice.
    m_nMode = 0;
    m_idBattlePick = 0;
    m_nBattlePickCtrl = 0;
    m_vecResumed.clear();
    m_placement.OnHidden();
    HideRankButtons();
    ResetPortraits();
    // The fusion's choice was dragged from these portraits; it goes with them.
    if (m_pFusion != nullptr && m_pFusion->IsWindowVisible())
        m_pFusion->ClearChosen();
    // Remembered requests do not outlast one showing of the window.
    m_idDetailAsked = 0;
    m_vecCrystalAsked.clear();
}

void CDlgPhantlingMain::Refresh() {
    CMyYvDialog::Refresh();
    // The code below uses GetCtrl results unchecked, so it has to wait until the controls are set
    // up.
    if (!IsInitDone())
        return;
    const CPhantling* pLeader = LookUp(ShownLeader());
    const bool bOffCommander = m_nPage != PAGE_COMMANDER;
    if (pLeader != nullptr) {
        GetCtrl(IDC_WALK)->SetBackGroundAni(pLeader->m_bFollowing != 0 ? "PhantlingAttribute_Back"
                                                                       : "Phl_Name_ShowBtn");
        const std::uint32_t dwFlags = pLeader->GetFlags();
        // The leader's own marks are left out on the commander page, where the leader stands in
        // cell 0 and RefreshTexts marks that cell.
        GetCtrl(IDC_TOTEM)->ShowWindow(bOffCommander && pLeader->m_bTotemMark != 0 ? 5 : 0);
        GetCtrl(IDC_BLOOD_PACT)->ShowWindow(bOffCommander && (dwFlags & FLAG_PACT) != 0 ? 5 : 0);
        GetCtrl(IDC_BLOOD_PACT_END)
            ->ShowWindow(bOffCommander && (dwFlags & FLAG_PACT_END) == FLAG_PACT_END ? 5 : 0);
    } else {
        for (unsigned id :
             {IDC_TOTEM, IDC_BLOOD_PACT, IDC_BLOOD_PACT_END, IDC_RENAME, IDC_WALK, IDC_BACKPACK})
            GetCtrl(id)->ShowWindow(0);
    }
    // Runs in both cases: with null it clears the leader's texts and hides the remaining controls
    // of the panel.
    SetLeader(pLeader);
    RefreshTexts();
}

void CDlgPhantlingMain::RefreshModeButtons() {
    const bool bLeader = ShownLeader() != 0;
    if (m_nMode != 1) {
        for (unsigned id : {IDC_WALK, IDC_BACKPACK, IDC_RENAME}) {
            CYvCtrl* p = GetCtrl(id);
            // Needed because mode 1 disables walk and backpack, and nothing else on the ordinary
            // path of this method would enable them again.
            p->EnableWindow(true);
            // Three conditions together: there is a leader, it is the player's own, and the
            // commander page is not open.
            p->ShowWindow(bLeader && !IsObserving() && m_nPage != PAGE_COMMANDER ? 5 : 0);
        }
        const CPhantling* pLeader = LookUp(ShownLeader());
        GetCtrl(IDC_WALK)->SetBackGroundAni(pLeader != nullptr && pLeader->m_bFollowing != 0
                                                ? "PhantlingAttribute_Back"
                                                : "Phl_Name_ShowBtn");
        if (m_nPage != PAGE_COMMANDER)
            GetCtrl(IDC_GROUP_LABEL)->ShowWindow(5);
        GetCtrl(IDC_PAGE1)->ShowWindow(5);
        GetCtrl(IDC_PAGE2)->ShowWindow(5);
        return;
    }
    // Hiding the page buttons keeps the player on one page during a battle pick.
    for (unsigned id : {IDC_RENAME, IDC_GROUP_LABEL, IDC_PAGE1, IDC_PAGE2})
        GetCtrl(id)->ShowWindow(0);
    for (unsigned id : {IDC_WALK, IDC_BACKPACK}) {
        ShowUnlessObserving(id);
        // The walk button stays disabled until OnBattlePickClick finds a Phantling that is free to
        // fight.
        GetCtrl(id)->EnableWindow(false);
    }
    GetCtrl(IDC_WALK)->SetBackGroundAni("Phantling_Replace");
}

// Also used on image controls, where the window text carries the name of the Phantling shown. An
// empty place or an unknown id clears the text, so no former name is left behind.
void CDlgPhantlingMain::SetPortraitName(unsigned nCtrlId, std::uint32_t id) {
    CYvCtrl* pCtrl = GetCtrl(nCtrlId);
    if (pCtrl == nullptr)
        return;
    const CPhantling* p = LookUp(id);
    // Names are shown as they came; a long one is cut by the control.
    pCtrl->SetWindowTextA(p != nullptr ? p->GetName() : "");
}

void CDlgPhantlingMain::SetLevelText(unsigned nCtrlId, const CPhantling* p) {
    char szLevel[64] = "";
    // The buffer starts empty and is emptied again if formatting fails, so the control shows
    // either a full text or nothing.
    if (p != nullptr && SafeFormat(szLevel, uibase::Str(TEXT_SLOT_LEVEL), p->GetLevel()) < 0)
        szLevel[0] = '\0';
    GetCtrl(nCtrlId)->SetWindowTextA(szLevel);
}

void CDlgPhantlingMain::ShowSlotButtons(int nSlot, bool bPresent) {
    const auto k = static_cast<std::size_t>(nSlot);
    // A transform button needs both a Phantling in the slot and the host's transform lock.
    const bool bTransform = bPresent && m_pHost != nullptr && m_pHost->IsTransformLocked();
    // There may be fewer transform buttons than slots, so the index is checked before the table is
    // read.
    if (nSlot < TRANSFORM_AMOUNT)
        GetCtrl(kTransformIds[k])->ShowWindow(bTransform ? 5 : 0);
    GetCtrl(kExpIds[k])->ShowWindow(bPresent ? 5 : 0);
    // Even for a filled slot the rank button stays hidden while observing.
    if (bPresent)
        ShowUnlessObserving(kRankIds[k]);
    else
        GetCtrl(kRankIds[k])->ShowWindow(0);
}

void CDlgPhantlingMain::RefreshTexts() {
    const SPhantlingLineup* pLineup = ShownLineup();
    if (pLineup == nullptr || !IsInitDone())
        return;
    const std::uint32_t idLeader = pLineup->idLeader;
    SetPortraitName(IDC_LEADER, idLeader);
    // The leader's transform button follows the same rule as the others'.
    ShowSlotButtons(SLOT_LEADER, LookUp(idLeader) != nullptr);
    // The marks of a slot: A the totem, B the blood pact, C its end.
    auto marks = [this](std::size_t k, const CPhantling* p, bool bTotem) {
        // An empty slot counts as flag word 0, which hides its marks.
        const std::uint32_t dwFlags = p != nullptr ? p->GetFlags() : 0;
        // The top slots pass false and leave the mark A table untouched; only the cells show a
        // totem mark through this helper.
        if (bTotem)
            GetCtrl(kMarkAIds[k])->ShowWindow(p != nullptr && p->m_bTotemMark != 0 ? 5 : 0);
        GetCtrl(kMarkBIds[k])->ShowWindow((dwFlags & FLAG_PACT) != 0 ? 5 : 0);
        GetCtrl(kMarkCIds[k])->ShowWindow((dwFlags & FLAG_PACT_END) == FLAG_PACT_END ? 5 : 0);
    };
    for (std::size_t i = 0; i < kDeputyIds.size(); ++i)
        SetPortraitName(kDeputyIds[i], pLineup->deputies[i]);
    for (std::size_t i = 0; i < kAdvisorIds.size(); ++i)
        SetPortraitName(kAdvisorIds[i], pLineup->advisors[i]);
    // The mount comes from the host and not from the shown line-up. It is the player's own, so it
    // counts as empty while another line-up is observed.
    const std::uint32_t idMount = IsObserving() || m_pHost == nullptr ? 0 : m_pHost->GetMountId();
    SetPortraitName(IDC_MOUNT, idMount);
    // The position in this array fixes the slot: i = 0 and 1 are the deputies in slots 10 and 11,
    // i = 2 is the mount in slot 12.
    const std::array<std::uint32_t, 3> top{pLineup->deputies[0], pLineup->deputies[1], idMount};
    for (std::size_t i = 0; i < top.size(); ++i) {
        const CPhantling* p = LookUp(top[i]);
        SetPortraitName(kTopNameIds[i], top[i]);
        SetLevelText(kTopLevelIds[i], p);
        GetCtrl(kTopNameIds[i])->ShowWindow(p != nullptr ? 5 : 0);
        GetCtrl(kTopLevelIds[i])->ShowWindow(p != nullptr ? 5 : 0);
        marks(CELL_AMOUNT + i, p, false);
        ShowSlotButtons(SLOT_LEADER + 1 + static_cast<int>(i), p != nullptr);
    }
    auto group = [pLineup](int n) -> const SPhantlingLineup::Group& {
        // A group number outside 0 to 2 reads group 0 instead of running past the array.
        return pLineup->groups[static_cast<std::size_t>(n >= 0 && n < 3 ? n : 0)];
    };
    const int nState = m_placement.GetState();
    const bool bSliding = nState >= 2 && nState <= 13;
    for (std::size_t k = 0; k < CELL_AMOUNT; ++k) {
        std::uint32_t idCell = 0;
        if (m_nPage == PAGE_COMMANDER) {
            // The four-way choice matches the click handling in OnDetailClick: k = 2 takes
            // deputies[1], k = 3 the mount, and from k = 4 on the id is 0, which leaves the cell
            // blank.
            idCell = k == 0   ? pLineup->idLeader
                     : k <= 2 ? pLineup->deputies[k - 1]
                     : k == 3 ? idMount
                              : 0;
        } else {
            // On the other pages the page table names the group, and k is the place within it.
            idCell = group(Slots().GroupOfArea(Area::Cell))[k];
        }
        const CPhantling* pCell = LookUp(idCell);
        SetPortraitName(kCellPortraitIds[k], idCell);
        SetPortraitName(kCellNameIds[k], idCell);
        SetLevelText(kCellLevelIds[k], pCell);
        // The grid painter empties the star control's text again each frame.
        if (m_nView == 0)
            SetPortraitName(kCellStarIds[k], idCell);
        marks(k, pCell, true);
        // The cell's buttons belong to the Phantling it shows now, on any
        // page and after any placement.
        ShowSlotButtons(static_cast<int>(k), pCell != nullptr);
        // A slide shows the texts of the page it ends on when it is over.
        if (!bSliding) {
            GetCtrl(kCellLevelIds[k])->ShowWindow(5);
            GetCtrl(kCellNameIds[k])->ShowWindow(5);
        }
        SetPortraitName(kRow1Ids[k], group(Slots().GroupOfArea(Area::Row1))[k]);
        SetPortraitName(kRow2Ids[k], group(Slots().GroupOfArea(Area::Row2))[k]);
        // The third row is tied to group 0 and appears on the commander page alone, where the
        // cells hold the commanders instead of a group.
        SetPortraitName(kRow3Ids[k], group(0)[k]);
        const bool bRow3 = m_nPage == PAGE_COMMANDER;
        GetCtrl(kRow3Ids[k])->ShowWindow(bRow3 ? 5 : 0);
    }
    // The experience buttons show only what the crystal state allows.
    RefreshExpButtonsIfShown();
}

void CDlgPhantlingMain::SetLeader(const CPhantling* pLeader) {
    if (!IsInitDone())
        return;
    static constexpr unsigned kLeaderCtrls[] = {
        IDC_EXP_BAR,    IDC_LEADER_LEVEL, IDC_LEADER_EXP, IDC_LEADER_NAME, IDC_TURN_LEFT,
        IDC_TURN_RIGHT, IDC_LEADER_STAR,  IDC_RENAME,     IDC_WALK,        IDC_BACKPACK};
    if (pLeader == nullptr) {
        // Without a leader the preview is switched off too, so the figure of the previous leader
        // does not remain.
        m_bPreview = false;
        for (unsigned id : {IDC_LEADER_LEVEL, IDC_LEADER_EXP, IDC_LEADER_NAME})
            GetCtrl(id)->SetWindowTextA("");
        for (unsigned id : kLeaderCtrls)
            GetCtrl(id)->ShowWindow(0);
        GetCtrl(IDC_BLOOD_PACT)->ShowWindow(0);
        GetCtrl(IDC_BLOOD_PACT_END)->ShowWindow(0);
        return;
    }
    // A type without a preview record still shows its leader's texts and
    // buttons; only the turning look is left out.
    m_bPreview = ReadPreviewFigure(pLeader->GetType(), m_nPreviewX, m_nPreviewY, m_nPreviewZoom);
    if (m_bPreview)
        m_pPreview->SetLook(static_cast<int>(pLeader->GetLook()));
    // Set on each call with a leader, including the one from Refresh, so the figure returns to its
    // starting angle.
    m_fAngle = LEADER_ANGLE;
    GetCtrl(IDC_LEADER_NAME)->SetWindowTextA(pLeader->GetName());
    GetCtrl(IDC_WALK)->SetBackGroundAni(pLeader->m_bFollowing != 0 ? "PhantlingAttribute_Back"
                                                                   : "Phl_Name_ShowBtn");
    // On the commander page the leader is shown as cell 0, so the separate panel is emptied and
    // hidden, and the texts below are not formatted.
    if (m_nPage == PAGE_COMMANDER) {
        GetCtrl(IDC_LEADER_LEVEL)->SetWindowTextA("");
        GetCtrl(IDC_LEADER_EXP)->SetWindowTextA("");
        for (unsigned id : kLeaderCtrls)
            GetCtrl(id)->ShowWindow(0);
        return;
    }
    char szText[128] = "";
    if (SafeFormat(szText, uibase::Str(TEXT_LEADER_LEVEL), pLeader->GetLevel()) < 0)
        szText[0] = '\0';
    GetCtrl(IDC_LEADER_LEVEL)->SetWindowTextA(szText);
    const std::uint64_t u64Need = pLeader->GetLevelUpExp();
    // A need of 0 gives 0 percent instead of a division by zero. The sum is done in floating point
    // to keep the fraction: 125 of 1000 gives 12.5.
    const double fPercent = u64Need == 0 ? 0.0
                                         : static_cast<double>(pLeader->GetExp()) * 100.0 /
                                               static_cast<double>(u64Need);
    if (SafeFormat(szText, uibase::Str(TEXT_LEADER_EXP), fPercent) < 0)
        szText[0] = '\0';
    GetCtrl(IDC_LEADER_EXP)->SetWindowTextA(szText);
    // Shows the whole panel first; the branches below then take away what the mode does not allow,
    // so they have to come after this loop.
    for (unsigned id : kLeaderCtrls)
        GetCtrl(id)->ShowWindow(5);
    // Another player's Phantling is only looked at; the pick mode has its
    // own buttons.
    if (IsObserving()) {
        for (unsigned id : {IDC_RENAME, IDC_WALK, IDC_BACKPACK, IDC_BLOOD_PACT, IDC_BLOOD_PACT_END})
            GetCtrl(id)->ShowWindow(0);
    } else if (m_nMode == 1) {
        GetCtrl(IDC_RENAME)->ShowWindow(0);
    }
}
