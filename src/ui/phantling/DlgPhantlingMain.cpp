#include "ui/phantling/DlgPhantlingMain.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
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
#include "ui/base/TipWnd.h"
#include "ui/base/UiBaseShared.h"
#include "ui/battle/BattleUI.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "ui/phantling/DlgPhantlingHouse.h"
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
constexpr std::uint32_t FLAG_BLOOD_PACT = 1u << 8;
// The Phantling flag word as the line-up shows it.
constexpr std::uint32_t FLAG_PACT = 0x08;
constexpr std::uint32_t FLAG_PACT_END = 0x18;
constexpr std::uint32_t FLAG_ELEMENTS_KNOWN = 0x20;
constexpr std::uint32_t TEXT_SLOT_LEVEL = 10083;
constexpr std::uint32_t TEXT_LEADER_LEVEL = 250044;
constexpr std::uint32_t TEXT_LEADER_EXP = 170000;
constexpr std::uint32_t TEXT_NO_LEADER = 250354;
constexpr std::uint32_t TEXT_IN_BATTLE = 150058;
constexpr DWORD NO_LEADER_COLOUR = 0xff000000;
constexpr DWORD BATTLE_PICK_COLOUR = 0xffff0000;
constexpr DWORD BATTLE_TEXT_COLOUR = 0xff0000;
constexpr float LEADER_ANGLE = -45.0f;
constexpr int PREVIEW_TILT = -20;
constexpr int EXP_BAR_STEPS = 112;
constexpr float PORTRAIT_SCALE = 1.08f;
constexpr int HALF_ALPHA = 128;
constexpr std::uint32_t TALENT_SUMMON_ASK = 40;
constexpr int TALENT_AMOUNT = 5;
constexpr int ATTRIB_SUMMON_ASK = 1;
// The image notification of a double click.
constexpr std::uint16_t IMAGE_DBLCLK = 5;
constexpr int SLOT_LEADER = 9;
constexpr int SLOT_MOUNT = 12;
constexpr int GROUP_50 = 1;
constexpr int GROUP_60 = 2;
// The main dialog's mouse modes in which an item waits on the cursor: for
// the hero (22) and for a Phantling (23).
constexpr int MOUSE_MODE_EAT_ITEM = 22;
constexpr int MOUSE_MODE_FEED_ITEM = 23;
constexpr std::uint32_t TEXT_MOUNT_FLYING = 251394;
constexpr std::uint32_t TEXT_MOUNT_NOT_RIDEABLE = 251265;
constexpr std::uint32_t TEXT_MOUNT_WRONG_KIND = 251266;
constexpr std::uint32_t TEXT_ADVISOR_ASK_A = 201583;
constexpr std::uint32_t TEXT_ADVISOR_ASK_B = 201595;
constexpr std::uint32_t TEXT_ADVISOR_REFUSED = 251255;
constexpr std::uint32_t TEXT_FEED_HERO_TOO_LOW = 160421;
constexpr std::uint32_t TEXT_FEED_TOO_HIGH = 160422;
constexpr std::uint32_t FEED_LEVEL_LOWEST = 19;
constexpr std::uint32_t FEED_LEVEL_MARGIN = 3;
// The experience food and what one gives.
constexpr std::uint32_t ITEMTYPE_FEED_EXP = 8003030;
constexpr std::uint32_t FEED_EXP_AMOUNT = 1800;
constexpr int EXPBALL_FEED = 4;
constexpr int DRAG_CONTENT_PHANTLING = 4;

using Main = CDlgPhantlingMain;

template <std::size_t N> int IndexIn(const std::array<unsigned, N>& ids, unsigned nId) {
    const auto it = std::find(ids.begin(), ids.end(), nId);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

const char* Text(std::uint32_t id) {
    const char* psz = GameDataSetQuery()->GetStr(id);
    return psz != nullptr ? psz : "";
}

void RedHint(std::uint32_t idText) {
    g_objChatMsgList.AddMsg(Text(idText), CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
}

// The label pictures of the page buttons by the group their row shows.
const char* GroupLabel(int nGroup) {
    static constexpr const char* kLabels[] = {"Phl_Name_Num1", "Phl_Name_Num2", "Phl_Name_Num3"};
    return kLabels[nGroup >= 0 && nGroup < 3 ? nGroup : 0];
}

} // namespace

CDlgPhantlingMain::CDlgPhantlingMain() : CMyYvDialog(IDD), m_pPreview(std::make_unique<CDummy>()) {}

CDlgPhantlingMain::~CDlgPhantlingMain() = default;

void CDlgPhantlingMain::PreSetParam() {
    // The experience bar runs in 112 steps.
    m_prgExp.SetRange(112);
    m_prgExp.SetPos(0);
}

void CDlgPhantlingMain::DoDataExchange() {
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
        if (m_nMode != 1 && !CursorOver(kRankIds[SLOT_LEADER]) && m_pHost != nullptr)
            PlaceClick(IDC_LEADER, kFaceBackground, m_pHost->GetLeader(), SLOT_LEADER);
    });
    for (int i = 0; i < 2; ++i) {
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
    PushMsgMap(WM_COMMAND, kTopPictureIds[2], [this] { OnMountClick(); });
    PushMsgMap(WM_COMMAND, IDC_PAGE0, [this] { OnPageButton(0); });
    PushMsgMap(WM_COMMAND, IDC_PAGE1, [this] { OnPageButton(1); });
    PushMsgMap(WM_COMMAND, IDC_PAGE2, [this] { OnPageButton(2); });
    PushMsgMap(WM_COMMAND, IDC_CLOSE, [this] { OnClose(); });
    PushMsgMap(WM_COMMAND, IDC_RENAME, [this] {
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
    if (m_bInitialised)
        return 1;
    m_bInitialised = true;
    for (CMyYvImage& c : m_images)
        AddCtrl(&c, true);
    for (CMyYvStatic& c : m_statics)
        AddCtrl(&c, true);
    for (CMyYvButton& c : m_buttons)
        AddCtrl(&c, true);
    AddCtrl(&m_prgExp, true);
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
    const int nTop = 2 * rc1.top - rc2.top;
    GetCtrl(IDC_PAGE0)->MoveWindow(rc1.left, nTop, rc1.right - rc1.left, rc1.bottom - rc1.top);
    GetCtrl(IDC_PAGE0)->SetBackGroundAni("Phl_Name_Num1");
    GetCtrl(IDC_PAGE1)->SetBackGroundAni("Phl_Name_Num2");
    GetCtrl(IDC_PAGE2)->SetBackGroundAni("Phl_Name_Num3");
    m_bScriptedPress = false;
    if (IUiMainDlg* pMain = UiMainDlg())
        if (CDragManager* pMgr = pMain->GetDragManager())
            pMgr->RegisterTarget(DRAG_SOURCE, this);
    return 1;
}

void CDlgPhantlingMain::ResetLayout() {
    GetCtrl(IDC_PAGE1)->SetBackGroundAni("Phl_Name_Num2");
    GetCtrl(IDC_PAGE2)->SetBackGroundAni("Phl_Name_Num3");
    GetCtrl(IDC_GROUP_LABEL)->SetBackGroundAni("Phl_Name_Num0");
    const bool bTransform = m_pHost != nullptr && m_pHost->IsTransformLocked();
    for (int i = SLOT_LEADER; i < TRANSFORM_AMOUNT; ++i)
        GetCtrl(kTransformIds[static_cast<std::size_t>(i)])->ShowWindow(bTransform ? 5 : 0);
    for (int i = SLOT_LEADER; i < SLOT_AMOUNT; ++i) {
        GetCtrl(kExpIds[static_cast<std::size_t>(i)])->ShowWindow(5);
        ShowUnlessObserving(kRankIds[static_cast<std::size_t>(i)]);
    }
    // Every area keeps its place on every page (the rows show what the page
    // table says), so there is nothing to move back.
    m_nPage = PAGE_FIRST;
    m_nAnimState = 0;
    m_bWaiting = false;
    for (const auto* pTable : {&kCellLevelIds, &kCellNameIds})
        for (unsigned id : *pTable)
            GetCtrl(id)->ShowWindow(0);
}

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

const CPhantling* CDlgPhantlingMain::LookUp(std::uint32_t id) const {
    if (id == 0)
        return nullptr;
    return IsObserving() ? g_objHero.GetObservedPhantling(id) : g_objHero.GetPhantling(id);
}

std::uint32_t CDlgPhantlingMain::ShownLeader() const {
    const SPhantlingLineup* p = ShownLineup();
    return p != nullptr ? p->idLeader : 0;
}

Main::SHit CDlgPhantlingMain::HitOf(unsigned nCtrlId) {
    if (nCtrlId == IDC_LEADER)
        return {Area::Leader, 0};
    if (nCtrlId == IDC_MOUNT)
        return {Area::Mount, 0};
    if (int i = IndexIn(kDeputyIds, nCtrlId); i >= 0)
        return {Area::Deputy, i};
    if (int i = IndexIn(kAdvisorIds, nCtrlId); i >= 0)
        return {Area::Advisor, i};
    if (int i = IndexIn(kRow1Ids, nCtrlId); i >= 0)
        return {Area::Row1, i};
    if (int i = IndexIn(kRow2Ids, nCtrlId); i >= 0)
        return {Area::Row2, i};
    if (int i = IndexIn(kRow3Ids, nCtrlId); i >= 0)
        return {Area::Row3, i};
    for (const auto* pTable :
         {&kCellBgIds, &kCellPortraitIds, &kCellStarIds, &kCellLevelIds, &kCellNameIds})
        if (int i = IndexIn(*pTable, nCtrlId); i >= 0)
            return {Area::Cell, i};
    for (const auto* pTable : {&kMarkAIds, &kMarkBIds, &kMarkCIds})
        if (int i = IndexIn(*pTable, nCtrlId); i >= 0 && i < CELL_AMOUNT)
            return {Area::Cell, i};
    return {};
}

unsigned CDlgPhantlingMain::PortraitOf(SHit hit) {
    const auto k = static_cast<std::size_t>(hit.nIndex);
    switch (hit.area) {
    case Area::Leader:
        return IDC_LEADER;
    case Area::Mount:
        return IDC_MOUNT;
    case Area::Deputy:
        return kDeputyIds[k];
    case Area::Advisor:
        return kAdvisorIds[k];
    case Area::Cell:
        return kCellPortraitIds[k];
    case Area::Row1:
        return kRow1Ids[k];
    case Area::Row2:
        return kRow2Ids[k];
    case Area::Row3:
        return kRow3Ids[k];
    case Area::None:
        break;
    }
    return 0;
}

int CDlgPhantlingMain::GroupOfArea(Area area) const {
    switch (area) {
    case Area::Cell:
        return m_nPage >= 40 && m_nPage <= 60 ? (m_nPage - 40) / 10 : -1;
    case Area::Row1:
        return m_nPage == 30 || m_nPage == 40 ? GROUP_50 : 0;
    case Area::Row2:
        return m_nPage == 60 ? GROUP_50 : GROUP_60;
    case Area::Row3:
        return 0;
    default:
        return -1;
    }
}

int CDlgPhantlingMain::GetPositionCode(unsigned nCtrlId) const {
    const SHit hit = HitOf(nCtrlId);
    if (PortraitOf(hit) != nCtrlId)
        return 0;
    switch (hit.area) {
    case Area::Leader:
        return 10;
    case Area::Mount:
        return CDlgPhantlingHost::POSITION_MOUNT;
    case Area::Deputy:
        return 21 + hit.nIndex;
    case Area::Advisor:
        return 31 + hit.nIndex;
    case Area::Cell:
        if (m_nPage == PAGE_COMMANDER) {
            if (hit.nIndex == 0)
                return 10;
            if (hit.nIndex <= 2)
                return 20 + hit.nIndex;
            return hit.nIndex <= 7 ? 28 + hit.nIndex : 0;
        }
        return m_nPage;
    case Area::Row1:
    case Area::Row2:
    case Area::Row3:
        return 40 + 10 * GroupOfArea(hit.area);
    case Area::None:
        break;
    }
    return 0;
}

std::uint32_t CDlgPhantlingMain::GetPhantlingOfCtrl(unsigned nCtrlId) const {
    if (m_pHost == nullptr)
        return 0;
    const SHit hit = HitOf(nCtrlId);
    if (PortraitOf(hit) != nCtrlId)
        return 0;
    const auto k = static_cast<std::size_t>(hit.nIndex);
    switch (hit.area) {
    case Area::Leader:
        return m_pHost->GetLeader();
    case Area::Mount:
        return m_pHost->GetMountId();
    case Area::Deputy:
        return m_pHost->GetDeputies()[k];
    case Area::Advisor:
        return m_pHost->GetAdvisors()[k];
    case Area::Cell:
        if (m_nPage == PAGE_COMMANDER) {
            if (k == 0)
                return m_pHost->GetLeader();
            if (k <= 2)
                return m_pHost->GetDeputies()[k - 1];
            return k <= 7 ? m_pHost->GetAdvisors()[k - 3] : 0;
        }
        [[fallthrough]];
    case Area::Row1:
    case Area::Row2:
    case Area::Row3: {
        const int nGroup = GroupOfArea(hit.area);
        return nGroup < 0 ? 0 : m_pHost->GetFollowerGroup(nGroup)[k];
    }
    case Area::None:
        break;
    }
    return 0;
}

unsigned CDlgPhantlingMain::GetCtrlOfPhantling(std::uint32_t idPhantling) const {
    const SPhantlingLineup* p = ShownLineup();
    if (p == nullptr || idPhantling == 0)
        return 0;
    if (p->idLeader == idPhantling)
        return IDC_LEADER;
    if (int i = IndexIn(p->deputies, idPhantling); i >= 0)
        return kDeputyIds[static_cast<std::size_t>(i)];
    if (int i = IndexIn(p->advisors, idPhantling); i >= 0)
        return kAdvisorIds[static_cast<std::size_t>(i)];
    if (int i = IndexIn(p->groups[0], idPhantling); i >= 0)
        return kCellPortraitIds[static_cast<std::size_t>(i)];
    return 0;
}

int CDlgPhantlingMain::GetAttributeIndex(unsigned nCtrlId) const {
    const SHit hit = HitOf(nCtrlId);
    switch (hit.area) {
    case Area::Leader:
        return 0;
    case Area::Deputy:
        return 1 + hit.nIndex;
    case Area::Mount:
        return 3;
    case Area::Row1:
    case Area::Row2:
        return 9 + 9 * GroupOfArea(hit.area) + hit.nIndex;
    case Area::Cell:
        if (m_nPage == PAGE_COMMANDER)
            return hit.nIndex;
        return 9 + 9 * GroupOfArea(hit.area) + hit.nIndex;
    default:
        return -1;
    }
}

void CDlgPhantlingMain::ShowUnlessObserving(unsigned nCtrlId) {
    if (CYvCtrl* p = GetCtrl(nCtrlId))
        p->ShowWindow(IsObserving() ? 0 : 5);
}

bool CDlgPhantlingMain::CursorOver(unsigned nCtrlId) const {
    const CYvCtrl* p = GetCtrl(nCtrlId);
    return p != nullptr && p->IsWindowVisible() && p->PtInWindow(YvGuiMgrQuery()->GetCursorPos());
}

int CDlgPhantlingMain::RankSlotUnderCursor() const {
    for (int i = 0; i < SLOT_AMOUNT; ++i)
        if (CursorOver(kRankIds[static_cast<std::size_t>(i)]))
            return i;
    return -1;
}

// ---- Messages ----

bool CDlgPhantlingMain::HasOwnHandler(unsigned nCtrlId) {
    static constexpr unsigned kHandled[] = {IDC_LEADER, IDC_DEPUTY1, IDC_DEPUTY2,  3885,
                                            3886,       IDC_MOUNT,   3887,         IDC_PAGE0,
                                            IDC_PAGE1,  IDC_PAGE2,   IDC_CLOSE,    IDC_RENAME,
                                            IDC_WALK,   IDC_RELEASE, IDC_BACKPACK, IDC_LEADER_STAR};
    return std::find(std::begin(kHandled), std::end(kHandled), nCtrlId) != std::end(kHandled);
}

LRESULT CDlgPhantlingMain::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SHOWWINDOW) {
        if (wParam != 0)
            OnShown();
        else
            OnHidden();
    } else if (msg == WM_COMMAND) {
        const unsigned nId = LOWORD(wParam);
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
    const CBattle* pBattle = PeekDefaultBattle();
    if (pMsg != nullptr && pMsg->message == WM_LBUTTONDOWN && pBattle != nullptr &&
        pBattle->IsActive()) {
        // In a battle only the buttons that change nothing on the field take
        // a press.
        const POINT pt{
            static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(pMsg->lParam))),
            static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(pMsg->lParam)))};
        const CYvCtrl* pCtrl = CtrlFromPoint(pt);
        if (pCtrl != nullptr) {
            const unsigned nId = pCtrl->GetDlgCtrlID();
            const bool bAllowed = nId == IDC_CLOSE || nId == IDC_PAGE1 || nId == IDC_PAGE2 ||
                                  nId == IDC_GROUP_LABEL || nId == IDC_BACKPACK ||
                                  IndexIn(kTransformIds, nId) >= 0 || IndexIn(kRankIds, nId) >= 0;
            if (!bAllowed)
                return 1;
        }
    }
    return CMyYvDialog::PreTranslateMessage(pMsg);
}

// Presses on the window's own surface get no handling of the library.
void CDlgPhantlingMain::OnLButtonDown(unsigned, POINT) {}
void CDlgPhantlingMain::OnLButtonUp(unsigned, POINT) {}

void CDlgPhantlingMain::OnCtrlClick(unsigned nCtrlId) {
    if (m_nMode == 0)
        OnDetailClick(nCtrlId);
    else if (m_nMode == 1)
        OnBattlePickClick(nCtrlId);
}

void CDlgPhantlingMain::OnDetailClick(unsigned nCtrlId) {
    if (m_pHost == nullptr)
        return;
    if (const int nRank = RankSlotUnderCursor(); nRank >= 0) {
        OnRankButton(nRank);
        return;
    }
    const SHit hit = HitOf(nCtrlId);
    const auto k = static_cast<std::size_t>(hit.nIndex);
    switch (hit.area) {
    case Area::Row1:
    case Area::Row2:
    case Area::Row3:
        PlaceClick(nCtrlId, kFaceBackground, GetPhantlingOfCtrl(PortraitOf(hit)), SLOT_LEADER);
        return;
    case Area::Cell:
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
    const int nIndex = GetAttributeIndex(nCtrlId);
    if (nIndex < 0)
        return;
    const std::uint32_t id = GetPhantlingOfCtrl(PortraitOf(HitOf(nCtrlId)));
    if (IUiMainDlg* pMain = UiMainDlg())
        pMain->DropOnTarget(DROP_END_DRAG);
    if (m_pHost != nullptr)
        m_pHost->ShowAttributeIndex(nIndex, id);
    if (m_pHouse != nullptr)
        m_pHouse->ShowDetailTab();
}

void CDlgPhantlingMain::OnBattlePickClick(unsigned nCtrlId) {
    if (m_pHost == nullptr)
        return;
    const SHit hit = HitOf(nCtrlId);
    if (PortraitOf(hit) != nCtrlId)
        return;
    std::uint32_t id = 0;
    switch (hit.area) {
    case Area::Leader:
    case Area::Deputy:
    case Area::Advisor:
        id = GetPhantlingOfCtrl(nCtrlId);
        break;
    case Area::Cell:
        id = m_pHost->GetShownLineup().groups[0][static_cast<std::size_t>(hit.nIndex)];
        break;
    default:
        return;
    }
    const CPhantling* p = g_objHero.GetPhantling(id);
    const CBattle* pBattle = PeekDefaultBattle();
    const bool bFree = p != nullptr && !p->IsInBattleGrave() &&
                       (pBattle == nullptr || pBattle->GetHeroPhantlingId() != id);
    GetCtrl(IDC_WALK)->EnableWindow(bFree);
    m_idBattlePick = bFree ? id : 0;
    m_nBattlePickCtrl = bFree ? nCtrlId : 0;
}

void CDlgPhantlingMain::PlaceClick(unsigned nCtrlId, const char* pszBackground,
                                   std::uint32_t idPhantling, int nSlot, int nConfirm) {
    if (m_pHost == nullptr)
        return;
    if (m_bScriptedPress) {
        ScriptedPlaceClick(nCtrlId, pszBackground, idPhantling, nSlot);
        return;
    }
    if (IsObserving() || (!m_bPicked && idPhantling == 0))
        return;
    if (!m_bPicked) {
        if (m_bWaiting || IsAnimating())
            return;
        const IUiMainDlg* pMain = UiMainDlg();
        const int nMouse = pMain != nullptr ? const_cast<IUiMainDlg*>(pMain)->GetMouseMode() : 1;
        if (nMouse == MOUSE_MODE_EAT_ITEM || nMouse == MOUSE_MODE_FEED_ITEM) {
            FeedExperience(idPhantling);
            return;
        }
        PickSideA(nCtrlId, pszBackground, idPhantling, nSlot);
        if (g_objHero.GetPhantling(idPhantling) == nullptr)
            return;
        PostMainDlgCmd(UICMD_DRAG_BEGIN, DRAG_SOURCE);
        if (m_pHost->IsOperateMenuBlocked())
            return;
        m_pHost->ShowOperateMenu(idPhantling);
        return;
    }
    if (!PassesMountRules(nCtrlId, idPhantling))
        return;
    if (nConfirm != 0 && !IsAnimating() &&
        !PassesAdvisorRules(nCtrlId, pszBackground, idPhantling, nSlot))
        return;
    CompletePlacement(nCtrlId, pszBackground, idPhantling, nSlot);
}

void CDlgPhantlingMain::PickSideA(unsigned nCtrlId, const char* pszBackground, std::uint32_t id,
                                  int nSlot) {
    m_bPicked = true;
    m_nCtrlA = nCtrlId;
    m_nSlotA = nSlot;
    m_idSideA = id;
    m_strBackgroundA = pszBackground != nullptr ? pszBackground : "";
}

void CDlgPhantlingMain::ScriptedPlaceClick(unsigned nCtrlId, const char* pszBackground,
                                           std::uint32_t id, int nSlot) {
    const std::string strBackground = pszBackground != nullptr ? pszBackground : "";
    if (IsAnimating()) {
        if (!m_bPicked) {
            auto pRequest = std::make_unique<SPlaceRequest>();
            pRequest->nCtrlSource = nCtrlId;
            pRequest->nSlotSource = nSlot;
            pRequest->idSource = id;
            pRequest->strSourceBackground = strBackground;
            m_vecQueue.push_back(std::move(pRequest));
            m_bPicked = true;
            return;
        }
        if (m_vecQueue.empty())
            return;
        SPlaceRequest& last = *m_vecQueue.back();
        last.nCtrlTarget = nCtrlId;
        last.nSlotTarget = nSlot;
        last.idTarget = id;
        last.strTargetBackground = strBackground;
        last.nAnimState = ANIM_NOW;
        m_bPicked = false;
        return;
    }
    if (!m_bPicked) {
        PickSideA(nCtrlId, pszBackground, id, nSlot);
        return;
    }
    m_nCtrlB = nCtrlId;
    m_nSlotB = nSlot;
    m_idSideB = id;
    m_strBackgroundB = strBackground;
    m_nAnimState = ANIM_NOW;
    m_bPicked = false;
    // The change shows once the server took it; nothing waits for a record
    // that never went out.
    m_bWaiting = SendScriptedPlacement();
    if (!m_bWaiting)
        m_nAnimState = 0;
}

void CDlgPhantlingMain::Process() {
    if (IsAnimating() || m_bWaiting || m_vecQueue.empty())
        return;
    std::unique_ptr<SPlaceRequest> pRequest = std::move(m_vecQueue.front());
    m_vecQueue.erase(m_vecQueue.begin());
    // A first press whose second never came has no place to go.
    if (pRequest->nAnimState == 0 || pRequest->nCtrlTarget == 0) {
        LogMsg("Phantling line-up: a queued placement of %u without a target is dropped.",
               static_cast<unsigned>(pRequest->idSource));
        if (m_vecQueue.empty())
            m_bPicked = false;
        return;
    }
    m_nCtrlA = pRequest->nCtrlSource;
    m_nSlotA = pRequest->nSlotSource;
    m_idSideA = pRequest->idSource;
    m_strBackgroundA = pRequest->strSourceBackground;
    m_nCtrlB = pRequest->nCtrlTarget;
    m_nSlotB = pRequest->nSlotTarget;
    m_idSideB = pRequest->idTarget;
    m_strBackgroundB = pRequest->strTargetBackground;
    m_nAnimState = pRequest->nAnimState;
    // Queued changes run at once: the server's answer corrects them.
    SendScriptedPlacement();
    m_dwAnimStart = timeGetTime();
}

bool CDlgPhantlingMain::PassesMountRules(unsigned nCtrlId, std::uint32_t id) {
    std::uint32_t idRider = 0;
    if (m_nCtrlA == IDC_MOUNT)
        idRider = id;
    else if (nCtrlId == IDC_MOUNT || (m_nPage == PAGE_COMMANDER && nCtrlId == kCellPortraitIds[3]))
        idRider = m_idSideA;
    else
        return true;
    const CPhantling* pRider = g_objHero.GetPhantling(idRider);
    std::uint32_t idRefusal = 0;
    if (const CRideSwordFly* pFly = g_objHero.GetRideSwordFly();
        pFly != nullptr && pFly->IsFlying())
        idRefusal = TEXT_MOUNT_FLYING;
    else if (pRider != nullptr && pRider->GetMountValue() == 0)
        idRefusal = TEXT_MOUNT_NOT_RIDEABLE;
    else if (IGamemap* pMap = QueryDefaultGamemap(); pMap != nullptr) {
        const POINT cell{g_objHero.GetSyncX(), g_objHero.GetSyncY()};
        if (pMap->IsRidingRestricted(&cell) != 0 &&
            (pRider == nullptr || (pRider->GetTypeSeries() & 0xff) == 0))
            idRefusal = TEXT_MOUNT_WRONG_KIND;
    }
    if (idRefusal == 0)
        return true;
    g_objChatMsgList.AddMsg(Text(idRefusal), CHAT_CHANNEL_SYSTEM, CHAT_COLOUR_RED);
    return false;
}

namespace {

// An advisor rule holds for a Phantling when the role data has a record for
// its type at its star level.
bool PassesAdvisorRule(int idTable, const CPhantling* p) {
    return p != nullptr && RoleDataExQuery()->GetRecord(
                               idTable, RoleKey(p->GetType(), p->GetScore() / 100)) != nullptr;
}

} // namespace

bool CDlgPhantlingMain::AskAdvisorSwap(std::uint32_t idNew, std::uint32_t idOther, unsigned nCtrlId,
                                       const char* pszBackground, int nSlot, bool bRestore) {
    const CPhantling* pNew = g_objHero.GetPhantling(idNew);
    for (const auto& rule : {std::pair{ROLETABLE_ADVISOR_RULE_A, MSGBOX_ADVISOR_A},
                             std::pair{ROLETABLE_ADVISOR_RULE_B, MSGBOX_ADVISOR_B}}) {
        if (!PassesAdvisorRule(rule.first, pNew))
            continue;
        // The first advisor of the same rule that neither press names must
        // give way; without one the move needs no question.
        for (int i = 0; i < SPhantlingLineup::ADVISOR_AMOUNT; ++i) {
            const std::uint32_t idAdvisor = m_pHost->GetAdvisors()[static_cast<std::size_t>(i)];
            if (idAdvisor == 0 || !PassesAdvisorRule(rule.first, g_objHero.GetPhantling(idAdvisor)))
                continue;
            if (idAdvisor == idNew || idAdvisor == idOther)
                break;
            if (bRestore) {
                m_nSavedCtrlA = m_nCtrlA;
                m_nSavedSlotA = m_nSlotA;
                m_idSavedA = m_idSideA;
                m_strSavedBackgroundA = m_strBackgroundA;
                PickSideA(nCtrlId, pszBackground, idNew, nSlot);
                m_nKeptSlot = m_nSavedSlotA;
                m_strKeptBackground = m_strSavedBackgroundA;
            } else {
                m_nKeptSlot = nSlot;
                m_strKeptBackground = pszBackground != nullptr ? pszBackground : "";
            }
            m_nKeptCtrl = kAdvisorIds[static_cast<std::size_t>(i)];
            m_idKept = idAdvisor;
            m_bKeptRestore = bRestore;
            if (IUiMainDlg* pMain = UiMainDlg())
                if (CDlgMessageBox* pBox = pMain->GetMessageBox()) {
                    SMsgBoxParam param;
                    param.nKind = rule.second;
                    param.pszText = Text(rule.second == MSGBOX_ADVISOR_A ? TEXT_ADVISOR_ASK_A
                                                                         : TEXT_ADVISOR_ASK_B);
                    pBox->ShowMsgBox(param);
                }
            PostMainDlgCmd(UICMD_DRAG_RESET, 0);
            return true;
        }
        return false;
    }
    RedHint(TEXT_ADVISOR_REFUSED);
    return true;
}

bool CDlgPhantlingMain::PassesAdvisorRules(unsigned nCtrlId, const char* pszBackground,
                                           std::uint32_t id, int nSlot) {
    const bool bToAdvisor = IndexIn(kAdvisorIds, nCtrlId) >= 0;
    const bool bFromAdvisor = IndexIn(kAdvisorIds, m_nCtrlA) >= 0;
    if (bToAdvisor && !bFromAdvisor && g_objHero.GetPhantling(m_idSideA) != nullptr)
        return !AskAdvisorSwap(m_idSideA, id, nCtrlId, pszBackground, nSlot, false);
    if (bFromAdvisor && !bToAdvisor && g_objHero.GetPhantling(id) != nullptr)
        return !AskAdvisorSwap(id, m_idSideA, nCtrlId, pszBackground, nSlot, true);
    return true;
}

void CDlgPhantlingMain::OnMsgBoxAnswer(int nKind, bool bOk, int nParam) {
    CMyYvDialog::OnMsgBoxAnswer(nKind, bOk, nParam);
    if (nKind != MSGBOX_ADVISOR_A && nKind != MSGBOX_ADVISOR_B)
        return;
    if (bOk) {
        OnPlaceConfirm();
        return;
    }
    if (nKind == MSGBOX_ADVISOR_A)
        KeepPendingPlaceA();
    else
        KeepPendingPlaceB();
    CancelOperate();
}

void CDlgPhantlingMain::OnPlaceConfirm() {
    // The picked Phantling takes the place of the advisor that gives way.
    const std::string strBackground = m_strKeptBackground;
    PlaceClick(m_nKeptCtrl, strBackground.c_str(), m_idKept, m_nKeptSlot, 0);
}

void CDlgPhantlingMain::KeepPendingPlaceA() {
    if (!m_bKeptRestore)
        return;
    PickSideA(m_nSavedCtrlA, m_strSavedBackgroundA.c_str(), m_idSavedA, m_nSavedSlotA);
}

void CDlgPhantlingMain::KeepPendingPlaceB() {
    KeepPendingPlaceA();
}

void CDlgPhantlingMain::FeedExperience(std::uint32_t idPhantling) {
    const CPhantling* p = g_objHero.GetPhantling(idPhantling);
    const IUiMainDlg* pMain = UiMainDlg();
    if (p == nullptr || pMain == nullptr)
        return;
    if (const_cast<IUiMainDlg*>(pMain)->GetMouseMode() == MOUSE_MODE_FEED_ITEM) {
        if (g_objHero.GetLevel() <= FEED_LEVEL_LOWEST) {
            RedHint(TEXT_FEED_HERO_TOO_LOW);
            return;
        }
        if (p->GetLevel() >= g_objHero.GetLevel() + FEED_LEVEL_MARGIN) {
            AddBubbleText(idPhantling, Text(TEXT_FEED_TOO_HIGH));
            return;
        }
    }
    const CItem* pItem = g_objHero.FindBagItem(g_objHero.GetCursorItem());
    if (pItem == nullptr)
        return;
    std::uint32_t dwAmount = 0;
    if (pItem->GetType() == ITEMTYPE_FEED_EXP)
        dwAmount = FEED_EXP_AMOUNT;
    else if (pItem->IsExpCrystal())
        dwAmount = pItem->GetStoredExp();
    CMsgExpBall msg;
    if (msg.Create(idPhantling, EXPBALL_FEED, dwAmount))
        msg.Send();
    else
        LogMsg("Phantling line-up: the feeding of %u could not be built.",
               static_cast<unsigned>(idPhantling));
    g_objHero.SetCursorItem(0);
    const_cast<IUiMainDlg*>(pMain)->ResetMouseMode();
}

void CDlgPhantlingMain::HideOperateMenu() {
    if (m_pHost != nullptr)
        m_pHost->HideOperateMenu();
}

void CDlgPhantlingMain::OnMountClick() {
    if (IsWindowVisible() && m_pHost != nullptr)
        PlaceClick(IDC_MOUNT, kFaceBackground, m_pHost->GetMountId(), 2);
}

int CDlgPhantlingMain::BeginDrag() {
    const CPhantling* p = g_objHero.GetPhantling(GetCurrentSelId());
    IUiMainDlg* pMain = UiMainDlg();
    CDragManager* pMgr = pMain != nullptr ? pMain->GetDragManager() : nullptr;
    if (p == nullptr || pMgr == nullptr)
        return 0;
    const SDragInfo info{DRAG_SOURCE, static_cast<int>(p->GetID()),   DRAG_CONTENT_PHANTLING,
                         0,           static_cast<int>(p->GetFace()), 0};
    return pMgr->StartDrag(1, &info);
}

void CDlgPhantlingMain::CompletePlacement(unsigned nCtrlId, const char* pszBackground,
                                          std::uint32_t id, int nSlot) {
    if (IsAnimating() || m_bWaiting)
        return;
    if (nCtrlId == m_nCtrlA || (m_idSideA == 0 && id == 0)) {
        CancelOperate();
        PostMainDlgCmd(UICMD_DRAG_END, 0);
        HideOperateMenu();
        ClearBubbles();
        return;
    }
    m_nCtrlB = nCtrlId;
    m_nSlotB = nSlot;
    m_idSideB = id;
    m_strBackgroundB = pszBackground != nullptr ? pszBackground : "";
    m_nAnimState = (m_idSideA == 0) != (m_idSideB == 0) ? ANIM_MOVE : ANIM_SWAP;
    m_bPicked = false;
    if (m_nAnimState == ANIM_SWAP)
        for (const auto* pTable : {&kCellLevelIds, &kCellNameIds})
            for (std::size_t k = 0; k < CELL_AMOUNT; ++k)
                if (const std::uint32_t idCell = GetPhantlingOfCtrl(kCellPortraitIds[k]);
                    idCell != 0 && (idCell == m_idSideA || idCell == m_idSideB))
                    GetCtrl((*pTable)[k])->ShowWindow(0);
    RequestPlacement();
    m_dwAnimStart = timeGetTime();
    ClearPickMarkers();
    PostMainDlgCmd(UICMD_DRAG_END, 0);
    HideOperateMenu();
    ClearBubbles();
}

namespace {

// The leader and deputy places take a Phantling only up to five levels
// above the hero.
bool IsCommanderCode(int nCode) {
    return nCode == 10 || (nCode >= 20 && nCode <= 22);
}
constexpr std::uint32_t TEXT_LEVEL_TOO_HIGH = 160349;
constexpr std::uint32_t COMMANDER_LEVEL_MARGIN = 5;
constexpr int QUERY_MOVE = 1;
constexpr int QUERY_SWAP = 2;

bool SendQuery(int nAction, std::uint32_t dwValue, std::uint32_t dwValue2) {
    CMsgPhantlingQuery msg;
    if (!msg.Create(nAction, dwValue, dwValue2)) {
        LogMsg("Phantling line-up: the placement %d of %u could not be built.", nAction,
               static_cast<unsigned>(dwValue));
        return false;
    }
    msg.Send();
    return true;
}

} // namespace

void CDlgPhantlingMain::RequestPlacement() {
    const CPhantling* pA = g_objHero.GetPhantling(m_idSideA);
    const CPhantling* pB = g_objHero.GetPhantling(m_idSideB);
    const std::uint32_t nHeroLevel = g_objHero.GetLevel();
    auto tooHigh = [nHeroLevel](const CPhantling* p) {
        return p != nullptr && nHeroLevel + COMMANDER_LEVEL_MARGIN < p->GetLevel();
    };
    if (pA != nullptr && pB != nullptr) {
        const CPhantling* pCounted = IsCommanderCode(pA->GetPosition())   ? pB
                                     : IsCommanderCode(pB->GetPosition()) ? pA
                                                                          : nullptr;
        if (tooHigh(pCounted)) {
            g_objChatMsgList.AddMsg(Text(TEXT_LEVEL_TOO_HIGH), CHAT_CHANNEL_HINT_SECOND,
                                    CHAT_COLOUR_RED);
            ResetAfterRefusal();
            return;
        }
        if (pA->GetPosition() != pB->GetPosition())
            m_bWaiting = SendQuery(QUERY_SWAP, pA->GetID(), pB->GetID());
        return;
    }
    const CPhantling* pMoved = pA != nullptr ? pA : pB;
    if (pMoved == nullptr)
        return;
    const int nCode = GetPositionCode(pA != nullptr ? m_nCtrlB : m_nCtrlA);
    if (nCode == 0 || nCode == pMoved->GetPosition())
        return;
    if (IsCommanderCode(nCode) && tooHigh(pMoved)) {
        g_objChatMsgList.AddMsg(Text(TEXT_LEVEL_TOO_HIGH), CHAT_CHANNEL_HINT_SECOND,
                                CHAT_COLOUR_RED);
        ResetAfterRefusal();
        return;
    }
    m_bWaiting = SendQuery(QUERY_MOVE, pMoved->GetID(), static_cast<std::uint32_t>(nCode));
}

void CDlgPhantlingMain::ResetAfterRefusal() {
    CancelOperate();
    m_nAnimState = 0;
    Refresh();
}

void CDlgPhantlingMain::OnPlaceAccepted() {
    m_bWaiting = false;
    ++m_nPlacesAccepted;
    m_dwAnimStart = timeGetTime();
    // Without a move of its own to show, the window shows the new state now.
    if (!IsAnimating())
        Refresh();
    RunAnimation();
}

void CDlgPhantlingMain::CancelOperate() {
    ClearPickMarkers();
    m_nPrevHoverCtrl = 0;
    m_bPicked = false;
    HideOperateMenu();
    // A placement on its way keeps its sides until it is written.
    if (m_bWaiting || IsAnimating())
        return;
    m_nCtrlA = 0;
    m_nSlotA = 0;
    m_idSideA = 0;
    m_strBackgroundA.clear();
}

void CDlgPhantlingMain::ResetOperate() {
    // A refused or overtaken placement waits no longer.
    m_bWaiting = false;
    m_nAnimState = 0;
    CancelOperate();
}

bool CDlgPhantlingMain::SendScriptedPlacement() {
    if (m_idSideA != 0 && m_idSideB != 0)
        return SendQuery(QUERY_SWAP, m_idSideA, m_idSideB);
    if (m_idSideA != 0)
        return SendQuery(QUERY_MOVE, m_idSideA,
                         static_cast<std::uint32_t>(GetPositionCode(m_nCtrlB)));
    if (m_idSideB != 0)
        return SendQuery(QUERY_MOVE, m_idSideB,
                         static_cast<std::uint32_t>(GetPositionCode(m_nCtrlA)));
    return false;
}

int CDlgPhantlingMain::ApplySlot(unsigned nCtrlId, std::uint32_t id) {
    const SHit hit = HitOf(nCtrlId);
    const int nCode = GetPositionCode(nCtrlId);
    if (nCode == 0 || m_pHost == nullptr)
        return 0;
    int nIndex = hit.nIndex;
    if (hit.area == Area::Cell && m_nPage == PAGE_COMMANDER)
        nIndex = nCode >= 31 ? nCode - 31 : nCode - 21;
    m_pHost->PutInPlace(nCode, nIndex, id);
    return nCode;
}

void CDlgPhantlingMain::EndPlacement() {
    const int nState = m_nAnimState;
    const int nCodeA = ApplySlot(m_nCtrlA, m_idSideB);
    const int nCodeB = ApplySlot(m_nCtrlB, m_idSideA);
    if (CPhantling* pA = g_objHero.GetPhantling(m_idSideA))
        pA->SetPosition(static_cast<std::uint16_t>(nCodeB));
    if (CPhantling* pB = g_objHero.GetPhantling(m_idSideB))
        pB->SetPosition(static_cast<std::uint16_t>(nCodeA));
    const bool bIntoEmpty = m_idSideA == 0 || m_idSideB == 0;
    if (bIntoEmpty && m_pHost != nullptr && (nState != ANIM_NOW || m_vecQueue.empty()))
        m_pHost->CompactGroups();
    m_nAnimState = 0;
    Refresh();
    PostMainDlgCmd(UICMD_STATUS_HEAD_REFRESH, 0);
    ShowPlacementRemarks(nCodeA, nCodeB);
    PlayPlacementEffect(m_nCtrlB, nCodeB, m_idSideB == 0);
    if (nState != ANIM_MOVE)
        PlayPlacementEffect(m_nCtrlA, nCodeA, m_idSideA == 0);
    CancelOperate();
    m_nCtrlB = 0;
    m_idSideB = 0;
}

namespace {

// The kind of place a position code is, as the remarks know them.
std::uint32_t RemarkKindOf(int nCode) {
    if (nCode == 10)
        return 4;
    if (nCode >= 20 && nCode <= 29)
        return 5;
    if (nCode == 40 || nCode == 50 || nCode == 60)
        return static_cast<std::uint32_t>(nCode / 10 - 3);
    return 0;
}

} // namespace

void CDlgPhantlingMain::ShowPlacementRemarks(int nCodeA, int nCodeB) {
    // A went from A's place to B's, B the other way.
    const std::pair<std::uint32_t, std::pair<int, int>> moves[] = {{m_idSideA, {nCodeA, nCodeB}},
                                                                   {m_idSideB, {nCodeB, nCodeA}}};
    for (const auto& [id, codes] : moves) {
        const CPhantling* p = g_objHero.GetPhantling(id);
        if (p == nullptr)
            continue;
        char szKey[48];
        std::snprintf(szKey, sizeof(szKey), "%u_%u_%u", RemarkKindOf(codes.first),
                      RemarkKindOf(codes.second), static_cast<unsigned>(p->GetType()));
        const CRoleRecord* pRemark =
            RoleDataExQuery()->GetRecordByName(ROLETABLE_PHANTLING_REMARK, szKey);
        if (pRemark == nullptr || pRemark->U32(PhantlingRemarkLayout::SAY) == 0)
            continue;
        AddBubbleText(
            id,
            pRemark->Text(PhantlingRemarkLayout::TEXT, PhantlingRemarkLayout::TEXT_SIZE).c_str());
    }
}

void CDlgPhantlingMain::PlayPlacementEffect(unsigned nCtrlId, int nCode, bool bIntoEmpty) {
    const char* pszEffect = nCode == 10                                 ? "Instead_SpecialBIG"
                            : nCode >= 20 && nCode <= 29                ? "Instead_Special"
                            : nCode == 40 || nCode == 50 || nCode == 60 ? "Instead_Common"
                                                                        : nullptr;
    if (pszEffect == nullptr)
        return;
    if (bIntoEmpty && nCode >= 40)
        nCtrlId = GetLastFilledSlotCtrl(nCode);
    auto* p = dynamic_cast<CMyYvImage*>(GetCtrl(nCtrlId));
    if (p != nullptr && p->IsWindowVisible())
        p->AddEffect(pszEffect);
}

unsigned CDlgPhantlingMain::GetLastFilledSlotCtrl(int nCode) const {
    if (m_pHost == nullptr)
        return 0;
    const int nGroup = (nCode - 40) / 10;
    const auto& group = m_pHost->GetFollowerGroup(nGroup);
    const auto it = std::find(group.begin(), group.end(), 0u);
    std::size_t k =
        it == group.end() ? CELL_AMOUNT - 1 : static_cast<std::size_t>(it - group.begin());
    if (it != group.end() && k > 0)
        --k;
    if (GroupOfArea(Area::Cell) == nGroup)
        return kCellPortraitIds[k];
    if (GroupOfArea(Area::Row1) == nGroup)
        return kRow1Ids[k];
    if (GroupOfArea(Area::Row2) == nGroup)
        return kRow2Ids[k];
    return 0;
}

void CDlgPhantlingMain::OnWalk() {
    if (m_nMode == 1) {
        const CPhantling* p = g_objHero.GetPhantling(m_idBattlePick);
        if (p == nullptr)
            return;
        bool bAsk = false;
        for (int i = 0; i < TALENT_AMOUNT; ++i)
            bAsk = bAsk || p->GetTalent(i) == TALENT_SUMMON_ASK;
        if (bAsk) {
            const bool bStrong = g_objHero.GetAttrib(ATTRIB_SUMMON_ASK) > 10;
            if (IUiMainDlg* pMain = UiMainDlg())
                if (CDlgMessageBox* pBox = pMain->GetMessageBox()) {
                    SMsgBoxParam param;
                    param.nKind = bStrong ? MSGBOX_PHL_BATTLE_ASK : MSGBOX_PHL_BATTLE_NOTE;
                    param.pszText = Text(bStrong ? TEXT_SUMMON_ASK : TEXT_SUMMON_NOTE);
                    param.nParam1 = static_cast<int>(p->GetID());
                    pBox->ShowMsgBox(param);
                }
        } else {
            const CPhantling* pMarked = g_objHero.GetMarkedPhantling();
            const bool bForCurrent =
                p->GetPosition() >= 30 || (pMarked != nullptr && pMarked->GetPosition() >= 30);
            CBattleUI::Instance().SummonPhantling(p, bForCurrent, 0);
        }
        OnClose();
        return;
    }
    const CBattle* pBattle = PeekDefaultBattle();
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
        if (p->m_bTotemMark != 0) {
            RedHint(TEXT_RELEASE_TOTEM);
            return;
        }
        if ((p->GetFlags() & FLAG_BLOOD_PACT) != 0) {
            RedHint(TEXT_RELEASE_BLOOD_PACT);
            return;
        }
    }
    PostMainDlgCmd(UICMD_SHOW_PHANTLING_ELEMENT, static_cast<int>(idLeader));
}

void CDlgPhantlingMain::OnBackpack() {
    if (m_bPicked || m_pHost == nullptr)
        return;
    m_pHost->ToggleGatherBag();
}

void CDlgPhantlingMain::OnStarLevel() {
    if (ShownLeader() != 0 && LookUp(ShownLeader()) != nullptr && m_pHost != nullptr)
        m_pHost->ToggleInitScore(ShownLeader());
}

void CDlgPhantlingMain::OnClose() {
    ShowDialog(0);
    if (m_pHost != nullptr)
        m_pHost->ShowDialog(0);
}

void CDlgPhantlingMain::OnPageButton(int nButton) {
    if (m_bWaiting || m_nAnimState != 0)
        return;
    // The slide's state and the page it ends on, by page and button.
    struct SSlide {
        int nPage;
        int nState1, nPage1, nState2, nPage2;
    };
    static constexpr SSlide kSlides[] = {
        {30, 12, 50, 13, 60}, {40, 2, 50, 5, 60}, {50, 3, 40, 6, 60}, {60, 4, 40, 7, 50}};
    if (nButton == 0) {
        GetCtrl(IDC_PAGE0)->ShowWindow(0);
        GetCtrl(IDC_GROUP_LABEL)->ShowWindow(5);
        m_nAnimState = 11;
        m_nNextPage = PAGE_FIRST;
    } else {
        const auto it = std::find_if(std::begin(kSlides), std::end(kSlides),
                                     [this](const SSlide& s) { return s.nPage == m_nPage; });
        if (it == std::end(kSlides))
            return;
        m_nAnimState = nButton == 1 ? it->nState1 : it->nState2;
        m_nNextPage = nButton == 1 ? it->nPage1 : it->nPage2;
    }
    SetPageLabels(m_nNextPage);
    for (const auto* pTable : {&kCellLevelIds, &kCellNameIds})
        for (unsigned id : *pTable)
            GetCtrl(id)->ShowWindow(0);
    m_dwAnimStart = timeGetTime();
}

void CDlgPhantlingMain::SetPageLabels(int nPage) {
    const int nSaved = m_nPage;
    m_nPage = nPage;
    GetCtrl(IDC_PAGE1)->SetBackGroundAni(GroupLabel(GroupOfArea(Area::Row1)));
    GetCtrl(IDC_PAGE2)->SetBackGroundAni(GroupLabel(GroupOfArea(Area::Row2)));
    m_nPage = nSaved;
}

void CDlgPhantlingMain::RunAnimation() {
    if (m_bWaiting)
        return;
    if (m_nAnimState != 0) {
        const std::uint32_t dwElapsed = m_dwAnimStart == 0 ? ~0u : timeGetTime() - m_dwAnimStart;
        if (m_nAnimState == ANIM_SWAP || m_nAnimState == ANIM_MOVE || m_nAnimState == ANIM_NOW) {
            if (m_nAnimState == ANIM_NOW || dwElapsed >= PLACE_MS)
                EndPlacement();
        } else if (dwElapsed >= PAGE_SLIDE_MS) {
            m_nAnimState = 0;
            if (m_nNextPage != 0)
                m_nPage = m_nNextPage;
            m_nNextPage = 0;
            Refresh();
        }
    }
    RefreshExpButtonsIfShown();
    RefreshRankButtons();
}

Main::Area CDlgPhantlingMain::AreaOfGroup(int nPage, int nGroup) const {
    if (nPage >= 40 && nPage <= 60 && (nPage - 40) / 10 == nGroup)
        return Area::Cell;
    if (nPage == PAGE_COMMANDER && nGroup == 0)
        return Area::Row3;
    const int nRow1 = nPage == 30 || nPage == 40 ? GROUP_50 : 0;
    const int nRow2 = nPage == 60 ? GROUP_50 : GROUP_60;
    if (nGroup == nRow1)
        return Area::Row1;
    if (nGroup == nRow2)
        return Area::Row2;
    return Area::None;
}

// ---- Showing ----

void CDlgPhantlingMain::OnShown() {
    m_bPicked = false;
    m_nAnimState = 0;
    m_nNextPage = 0;
    m_nPrevHoverCtrl = 0;
    SetLeader(LookUp(ShownLeader()));
    RefreshTexts();
    RefreshModeButtons();
    ShowTransformButtons(m_pHost != nullptr && m_pHost->IsTransformLocked());
    RefreshExpButtons();
    RefreshRankButtons();
    ShowResumeEffects();
}

void CDlgPhantlingMain::OnHidden() {
    PostMainDlgCmd(UICMD_DRAG_END, 0);
    m_nMode = 0;
    m_idBattlePick = 0;
    m_nBattlePickCtrl = 0;
    m_vecResumed.clear();
    m_dwAnimStart = 0;
    RunAnimation();
    CancelOperate();
    ResetPortraits();
    m_idDetailAsked = 0;
    m_vecCrystalAsked.clear();
}

void CDlgPhantlingMain::Refresh() {
    CMyYvDialog::Refresh();
    if (!m_bInitialised)
        return;
    const CPhantling* pLeader = LookUp(ShownLeader());
    const bool bOffCommander = m_nPage != PAGE_COMMANDER;
    if (pLeader != nullptr) {
        GetCtrl(IDC_WALK)->SetBackGroundAni(pLeader->m_bFollowing != 0 ? "PhantlingAttribute_Back"
                                                                       : "Phl_Name_ShowBtn");
        const std::uint32_t dwFlags = pLeader->GetFlags();
        GetCtrl(IDC_TOTEM)->ShowWindow(bOffCommander && pLeader->m_bTotemMark != 0 ? 5 : 0);
        GetCtrl(IDC_BLOOD_PACT)->ShowWindow(bOffCommander && (dwFlags & FLAG_PACT) != 0 ? 5 : 0);
        GetCtrl(IDC_BLOOD_PACT_END)
            ->ShowWindow(bOffCommander && (dwFlags & FLAG_PACT_END) == FLAG_PACT_END ? 5 : 0);
    } else {
        for (unsigned id :
             {IDC_TOTEM, IDC_BLOOD_PACT, IDC_BLOOD_PACT_END, IDC_RENAME, IDC_WALK, IDC_BACKPACK})
            GetCtrl(id)->ShowWindow(0);
    }
    SetLeader(pLeader);
    RefreshTexts();
}

void CDlgPhantlingMain::RefreshModeButtons() {
    const bool bLeader = ShownLeader() != 0;
    if (m_nMode != 1) {
        for (unsigned id : {IDC_WALK, IDC_BACKPACK, IDC_RENAME}) {
            CYvCtrl* p = GetCtrl(id);
            p->EnableWindow(true);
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
    for (unsigned id : {IDC_RENAME, IDC_GROUP_LABEL, IDC_PAGE1, IDC_PAGE2})
        GetCtrl(id)->ShowWindow(0);
    for (unsigned id : {IDC_WALK, IDC_BACKPACK}) {
        ShowUnlessObserving(id);
        GetCtrl(id)->EnableWindow(false);
    }
    GetCtrl(IDC_WALK)->SetBackGroundAni("Phantling_Replace");
}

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
    if (p != nullptr && SafeFormat(szLevel, Text(TEXT_SLOT_LEVEL), p->GetLevel()) < 0)
        szLevel[0] = '\0';
    GetCtrl(nCtrlId)->SetWindowTextA(szLevel);
}

void CDlgPhantlingMain::RefreshTexts() {
    const SPhantlingLineup* pLineup = ShownLineup();
    if (pLineup == nullptr || !m_bInitialised)
        return;
    const std::uint32_t idLeader = pLineup->idLeader;
    SetPortraitName(IDC_LEADER, idLeader);
    // The marks of a slot: A the totem, B the blood pact, C its end.
    auto marks = [this](std::size_t k, const CPhantling* p, bool bTotem) {
        const std::uint32_t dwFlags = p != nullptr ? p->GetFlags() : 0;
        if (bTotem)
            GetCtrl(kMarkAIds[k])->ShowWindow(p != nullptr && p->m_bTotemMark != 0 ? 5 : 0);
        GetCtrl(kMarkBIds[k])->ShowWindow((dwFlags & FLAG_PACT) != 0 ? 5 : 0);
        GetCtrl(kMarkCIds[k])->ShowWindow((dwFlags & FLAG_PACT_END) == FLAG_PACT_END ? 5 : 0);
    };
    for (std::size_t i = 0; i < kDeputyIds.size(); ++i)
        SetPortraitName(kDeputyIds[i], pLineup->deputies[i]);
    for (std::size_t i = 0; i < kAdvisorIds.size(); ++i)
        SetPortraitName(kAdvisorIds[i], pLineup->advisors[i]);
    const std::uint32_t idMount = IsObserving() || m_pHost == nullptr ? 0 : m_pHost->GetMountId();
    SetPortraitName(IDC_MOUNT, idMount);
    const std::array<std::uint32_t, 3> top{pLineup->deputies[0], pLineup->deputies[1], idMount};
    for (std::size_t i = 0; i < top.size(); ++i) {
        const CPhantling* p = LookUp(top[i]);
        SetPortraitName(kTopNameIds[i], top[i]);
        SetLevelText(kTopLevelIds[i], p);
        GetCtrl(kTopNameIds[i])->ShowWindow(p != nullptr ? 5 : 0);
        GetCtrl(kTopLevelIds[i])->ShowWindow(p != nullptr ? 5 : 0);
        marks(CELL_AMOUNT + i, p, false);
    }
    auto group = [pLineup](int n) -> const SPhantlingLineup::Group& {
        return pLineup->groups[static_cast<std::size_t>(n >= 0 && n < 3 ? n : 0)];
    };
    const bool bSliding = m_nAnimState >= 2 && m_nAnimState <= 13;
    for (std::size_t k = 0; k < CELL_AMOUNT; ++k) {
        std::uint32_t idCell = 0;
        if (m_nPage == PAGE_COMMANDER) {
            idCell = k == 0   ? pLineup->idLeader
                     : k <= 2 ? pLineup->deputies[k - 1]
                     : k == 3 ? idMount
                              : 0;
        } else {
            idCell = group(GroupOfArea(Area::Cell))[k];
        }
        const CPhantling* pCell = LookUp(idCell);
        SetPortraitName(kCellPortraitIds[k], idCell);
        SetPortraitName(kCellNameIds[k], idCell);
        SetLevelText(kCellLevelIds[k], pCell);
        // The grid painter empties the star control's text again each frame.
        if (m_nView == 0)
            SetPortraitName(kCellStarIds[k], idCell);
        marks(k, pCell, true);
        // A slide shows the texts of the page it ends on when it is over.
        if (!bSliding) {
            GetCtrl(kCellLevelIds[k])->ShowWindow(5);
            GetCtrl(kCellNameIds[k])->ShowWindow(5);
        }
        SetPortraitName(kRow1Ids[k], group(GroupOfArea(Area::Row1))[k]);
        SetPortraitName(kRow2Ids[k], group(GroupOfArea(Area::Row2))[k]);
        SetPortraitName(kRow3Ids[k], group(0)[k]);
        const bool bRow3 = m_nPage == PAGE_COMMANDER;
        GetCtrl(kRow3Ids[k])->ShowWindow(bRow3 ? 5 : 0);
    }
}

void CDlgPhantlingMain::SetLeader(const CPhantling* pLeader) {
    if (!m_bInitialised)
        return;
    const CRoleRecord* pFigure = nullptr;
    if (pLeader != nullptr)
        if (IRoleData* pRole = RoleDataQuery())
            pFigure = pRole->GetRecord(ROLETABLE_PREVIEW_FIGURE, pLeader->GetType());
    static constexpr unsigned kLeaderCtrls[] = {
        IDC_EXP_BAR,    IDC_LEADER_LEVEL, IDC_LEADER_EXP, IDC_LEADER_NAME, IDC_TURN_LEFT,
        IDC_TURN_RIGHT, IDC_LEADER_STAR,  IDC_RENAME,     IDC_WALK,        IDC_BACKPACK};
    if (pLeader == nullptr) {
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
    m_bPreview = pFigure != nullptr;
    if (pFigure != nullptr) {
        m_pPreview->SetLook(static_cast<int>(pLeader->GetLook()));
        m_nPreviewX = pFigure->I32(PREVIEWFIGURE_OFFSET_X);
        m_nPreviewY = pFigure->I32(PREVIEWFIGURE_OFFSET_Y);
        m_nPreviewZoom = pFigure->I32(PREVIEWFIGURE_ZOOM);
    }
    m_fAngle = LEADER_ANGLE;
    GetCtrl(IDC_LEADER_NAME)->SetWindowTextA(pLeader->GetName());
    GetCtrl(IDC_WALK)->SetBackGroundAni(pLeader->m_bFollowing != 0 ? "PhantlingAttribute_Back"
                                                                   : "Phl_Name_ShowBtn");
    if (m_nPage == PAGE_COMMANDER) {
        GetCtrl(IDC_LEADER_LEVEL)->SetWindowTextA("");
        GetCtrl(IDC_LEADER_EXP)->SetWindowTextA("");
        for (unsigned id : kLeaderCtrls)
            GetCtrl(id)->ShowWindow(0);
        return;
    }
    char szText[128] = "";
    if (SafeFormat(szText, Text(TEXT_LEADER_LEVEL), pLeader->GetLevel()) < 0)
        szText[0] = '\0';
    GetCtrl(IDC_LEADER_LEVEL)->SetWindowTextA(szText);
    const std::uint64_t u64Need = pLeader->GetLevelUpExp();
    const double fPercent = u64Need == 0 ? 0.0
                                         : static_cast<double>(pLeader->GetExp()) * 100.0 /
                                               static_cast<double>(u64Need);
    if (SafeFormat(szText, Text(TEXT_LEADER_EXP), fPercent) < 0)
        szText[0] = '\0';
    GetCtrl(IDC_LEADER_EXP)->SetWindowTextA(szText);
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

// ---- Painting ----

namespace {

constexpr const char* kLineupAni = "ani/Control.Ani";
// How long an unused picture may stay loaded.
constexpr DWORD LINEUP_PICTURE_LIFE_MS = 30000;

CMyPicture* LineupPicture(const char* pszSection) {
    IGameDataSet* pData = GameDataSetQuery();
    CAni* pAni = pData != nullptr
                     ? pData->GetDataAni(kLineupAni, pszSection, 1, LINEUP_PICTURE_LIFE_MS)
                     : nullptr;
    return pAni != nullptr ? pAni->GetFrame(0) : nullptr;
}

void LineupDrawAt(const char* pszSection, int x, int y) {
    if (CMyPicture* p = LineupPicture(pszSection))
        p->Show(x, y);
}

void LineupDrawStretched(CMyPicture* p, const RECT& rc, int nAlpha) {
    if (p == nullptr)
        return;
    const auto a = static_cast<unsigned char>(std::clamp(nAlpha, 0, 255));
    p->SetColor(a, 255, 255, 255);
    p->ShowEx(rc.left, rc.top, nullptr, rc.right - rc.left, rc.bottom - rc.top);
    p->SetColor(255, 255, 255, 255);
}

std::string LineupPanelPicture(std::uint32_t idType) {
    IRoleDataEx* pEx = RoleDataExQuery();
    if (pEx == nullptr)
        return {};
    for (std::uint32_t key : {idType, 0u})
        if (const CRoleRecord* p = pEx->GetRecord(ROLETABLE_PHANTLING_PANEL, key))
            if (std::string name = p->Text(0, PHANTLING_PANEL_SIZE); !name.empty())
                return name;
    return {};
}

RECT LineupRectOf(const CYvCtrl* p) {
    RECT rc{};
    if (p != nullptr)
        p->GetWindowRect(rc);
    return rc;
}

// The process-wide time of the last preview turn step.
DWORD g_dwLineupRotation = 0;

} // namespace

void CDlgPhantlingMain::ShowStarLevel(const RECT& rc, const CPhantling& phantling, bool bLarge) {
    const std::uint32_t nScore = phantling.GetScore();
    const bool bGrave = phantling.IsInBattleGrave();
    const char* pszSize = bLarge ? "L" : "S";
    char szName[64];
    auto number = [&](std::uint32_t n, int x) {
        std::snprintf(szName, sizeof szName, "Phl_StarLev_Num%u%s%s", static_cast<unsigned>(n),
                      pszSize, bGrave ? "_Red" : "");
        LineupDrawAt(szName, x, rc.top);
    };
    auto star = [&](bool bRed) {
        std::snprintf(szName, sizeof szName, "Phl_StarLev_Star%s%s", pszSize, bRed ? "_Red" : "");
        LineupDrawAt(szName, rc.right - 20, rc.top);
    };
    if (nScore < 100) {
        const int nGrade = GetPhantlingStarGrade(nScore);
        if (nGrade < 0 || nGrade > 7)
            return;
        std::snprintf(szName, sizeof szName, "Phl_StarLev_StarLev%d%s", nGrade, bLarge ? "" : "S");
        LineupDrawAt(szName, rc.left, rc.top);
    } else if (nScore < 1000) {
        number(nScore / 100, rc.left);
        star(false);
    } else if (nScore < 10000) {
        number(nScore / 1000, rc.left);
        number(nScore % 1000 / 100, rc.left + (bLarge ? 20 : 15));
        star(bGrave);
    }
}

void CDlgPhantlingMain::ProcessRotation() {
    const DWORD dwNow = timeGetTime();
    if (IsWindowVisible()) {
        m_pPreview->Process();
        const IYvGuiMgr* pGui = YvGuiMgrQuery();
        if (pGui != nullptr && pGui->IsLeftButtonDown()) {
            const float fStep = 0.08f * static_cast<float>(dwNow - g_dwLineupRotation);
            if (CursorOver(IDC_TURN_LEFT))
                m_fAngle += fStep;
            else if (CursorOver(IDC_TURN_RIGHT))
                m_fAngle -= fStep;
        }
    }
    g_dwLineupRotation = dwNow;
}

bool CDlgPhantlingMain::IsHovered(unsigned nCtrlId) const {
    const CYvCtrl* p = GetCtrl(nCtrlId);
    const IYvGuiMgr* pGui = YvGuiMgrQuery();
    return p != nullptr && pGui != nullptr && p->PtInWindow(pGui->GetCursorPos());
}

int CDlgPhantlingMain::Show() {
    ProcessRotation();
    const std::uint32_t idLeader = ShownLeader();
    const CPhantling* pLeader = LookUp(idLeader);
    m_nHoverCtrl = 0;
    m_idHover = 0;
    const bool bSlide = StateIn(8, 13);
    if (m_nPage != PAGE_COMMANDER && !bSlide) {
        const RECT rc = LineupRectOf(GetCtrl(IDC_TOP_BG));
        LineupDrawAt("Phl_Name_SkiShowBG", rc.left, rc.top);
    }
    if (GetCtrl(IDC_LEADER)->IsWindowVisible() && !bSlide) {
        ShowLeaderPanel(pLeader);
        const RECT rc = LineupRectOf(GetCtrl(IDC_LEADER_TITLE));
        LineupDrawAt("Phl_Name_SkipperTitle", rc.left, rc.top);
    }
    if (!bSlide)
        ShowMountPanel();
    if (IsHovered(IDC_LEADER) && m_nPage != PAGE_COMMANDER)
        m_idHover = idLeader;
    else if (IsHovered(kTopPictureIds[2]) && m_pHost != nullptr && !IsObserving())
        m_idHover = m_pHost->GetMountId();
    const bool bFaceBg = LineupPicture(kFaceBackground) != nullptr;
    if (bFaceBg && !bSlide)
        ShowDeputyPanels();
    if (bFaceBg && LineupPicture("Phl_Name_ImageBG") != nullptr && !StateIn(2, 13))
        ShowGrid();
    if (bFaceBg) {
        auto held = [this](std::initializer_list<int> states) {
            return !m_bWaiting &&
                   std::find(states.begin(), states.end(), m_nAnimState) != states.end();
        };
        if (!held({2, 3, 4, 5, 9, 10, 12, 13}))
            ShowRow(kRow1Ids, GroupOfArea(Area::Row1), false);
        if (!held({4, 5, 6, 7, 10, 13}))
            ShowRow(kRow2Ids, GroupOfArea(Area::Row2), false);
        if (!held({11, 12, 13}))
            ShowRow(kRow3Ids, 0, true);
    }
    const int nShown = CMyYvDialog::Show();
    Process();
    RunAnimation();
    if (m_nMode == 1)
        ShowBattleMarks();
    if (m_bPicked)
        UpdatePickMarkers();
    DrawMovedPortraits();
    ShowFrontOfDialog();
    ShowFlyTip();
    return nShown;
}

void CDlgPhantlingMain::ShowBattleMarks() {
    if (m_nBattlePickCtrl != 0) {
        const RECT rc = LineupRectOf(GetCtrl(m_nBattlePickCtrl));
        CMyBitmap::ShowRect(rc.left - 1, rc.top - 1, rc.right + 1, rc.bottom + 1,
                            BATTLE_PICK_COLOUR);
    }
    const CBattle* pBattle = PeekDefaultBattle();
    if (pBattle == nullptr)
        return;
    const std::uint32_t idCurrent = pBattle->GetHeroPhantlingId();
    const CPhantling* p = g_objHero.GetPhantling(idCurrent);
    if (p == nullptr || p->IsInBattleGrave())
        return;
    if (const unsigned nCtrl = GetCtrlOfPhantling(idCurrent); nCtrl != 0) {
        const RECT rc = LineupRectOf(GetCtrl(nCtrl));
        CMyBitmap::ShowString(rc.left, rc.top, BATTLE_TEXT_COLOUR, Text(TEXT_IN_BATTLE));
    }
}

void CDlgPhantlingMain::UpdatePickMarkers() {
    if (m_nPrevHoverCtrl != m_nHoverCtrl) {
        if (CYvCtrl* p = GetCtrl(m_nPrevHoverCtrl)) {
            p->DeleteFgEffect("PetBlank");
            p->DeleteFgEffect("PetReplace");
        }
        if (CYvCtrl* p = GetCtrl(m_nHoverCtrl))
            p->AddFgEffect(m_idHover != 0 ? "PetReplace" : "PetBlank");
    }
    m_nPrevHoverCtrl = m_nHoverCtrl;
}

void CDlgPhantlingMain::ClearPickMarkers() {
    for (unsigned nCtrl : {m_nPrevHoverCtrl, m_nHoverCtrl})
        if (CYvCtrl* p = GetCtrl(nCtrl)) {
            p->DeleteFgEffect("PetBlank");
            p->DeleteFgEffect("PetReplace");
        }
}

void CDlgPhantlingMain::ShowLeaderPanel(const CPhantling* pLeader) {
    const RECT rcPortrait = LineupRectOf(GetCtrl(IDC_LEADER));
    const int nWidth = rcPortrait.right - rcPortrait.left;
    const int nHeight = rcPortrait.bottom - rcPortrait.top;
    if (ShownLeader() != 0) {
        if (pLeader != nullptr) {
            const std::string panel = LineupPanelPicture(pLeader->GetType());
            if (!panel.empty())
                LineupDrawStretched(LineupPicture(panel.c_str()),
                                    RECT{rcPortrait.left + 6, rcPortrait.top + 4,
                                         rcPortrait.left + 6 + nWidth + 86,
                                         rcPortrait.top + 4 + nHeight + 14},
                                    255);
            ShowBattleEffectiveness(IDC_LEADER, pLeader);
        }
        const RECT rcBar = LineupRectOf(&m_prgExp);
        LineupDrawAt("Phl_Name_ExpBG", rcBar.left - 1, rcBar.top - 3);
    } else {
        const RECT rcName = LineupRectOf(GetCtrl(IDC_LEADER_NAME));
        CMyBitmap::ShowString(rcName.left, rcName.top, NO_LEADER_COLOUR, Text(TEXT_NO_LEADER));
    }
    if (pLeader != nullptr &&
        !(!m_bWaiting && m_nAnimState == ANIM_SWAP && IsSideAOrB(IDC_LEADER))) {
        const POINT at{rcPortrait.left + nWidth / 2 + m_nPreviewX,
                       rcPortrait.top + nHeight * 3 / 4 + m_nPreviewY};
        if (m_bPreview)
            m_pPreview->Show(at, m_nPreviewZoom, PREVIEW_TILT, static_cast<int>(m_fAngle), 0);
        if ((pLeader->GetFlags() & FLAG_ELEMENTS_KNOWN) != 0) {
            static constexpr const char* kElements[] = {
                "Phl_Detail_ElementMetal", "Phl_Detail_ElementWater", "Phl_Detail_ElementWood",
                "Phl_Detail_ElementFire", "Phl_Detail_ElementEarth"};
            const RECT rcElement = LineupRectOf(GetCtrl(IDC_ELEMENT));
            for (int i = 0; i < 2; ++i) {
                const std::uint32_t nElement = pLeader->GetElement(i) / 10000;
                if (nElement >= 1 && nElement <= 5)
                    LineupDrawAt(kElements[nElement - 1], rcElement.left, rcElement.top + 25 * i);
            }
        }
        ShowStarLevel(LineupRectOf(GetCtrl(IDC_LEADER_STAR)), *pLeader, true);
    } else {
        LineupDrawAt("Phl_Name_MainImageBG", rcPortrait.left, rcPortrait.top);
    }
    if (pLeader != nullptr) {
        const std::uint64_t u64Need = pLeader->GetLevelUpExp();
        const std::uint64_t u64Exp = pLeader->GetExp();
        int nPos = 0;
        if (u64Need != 0 && u64Exp != 0)
            nPos = static_cast<int>(
                std::min<long double>(static_cast<long double>(u64Exp) * EXP_BAR_STEPS /
                                          static_cast<long double>(u64Need),
                                      static_cast<long double>(INT32_MAX)));
        m_prgExp.SetPos(nPos);
    }
}

void CDlgPhantlingMain::ShowSlot(unsigned nBgId, const char* pszBgPicture, unsigned nPortraitId,
                                 unsigned nHoverId, unsigned nStarId, const CPhantling* p) {
    const bool bHover = IsHovered(nHoverId) || IsHovered(nPortraitId);
    if (nBgId != 0 && m_nPage != PAGE_COMMANDER)
        ShowPortrait(nBgId, pszBgPicture, nullptr, bHover, 1.0f);
    ShowPortrait(nPortraitId, nullptr, p, bHover, PORTRAIT_SCALE);
    ShowBattleEffectiveness(nPortraitId, p);
    if (CYvCtrl* pStar = GetCtrl(nStarId)) {
        pStar->SetWindowTextA("");
        if (p != nullptr)
            ShowStarLevel(LineupRectOf(pStar), *p, false);
    }
}

void CDlgPhantlingMain::ShowMountPanel() {
    // Another player's mount is not his line-up's business.
    const CPhantling* p =
        IsObserving() || m_pHost == nullptr ? nullptr : LookUp(m_pHost->GetMountId());
    ShowSlot(kTopPictureIds[2], "Phl_Name_RideBG", IDC_MOUNT, kTopPictureIds[2], kTopStarIds[2], p);
}

void CDlgPhantlingMain::ShowDeputyPanels() {
    if (m_pHost == nullptr)
        return;
    for (std::size_t i = 0; i < kDeputyIds.size(); ++i) {
        if (!GetCtrl(kDeputyIds[i])->IsWindowVisible())
            continue;
        const CPhantling* p = LookUp(m_pHost->GetDeputies()[i]);
        ShowSlot(kTopPictureIds[i], "Phl_Name_AssistantBG", kDeputyIds[i], kTopPictureIds[i],
                 kTopStarIds[i], p);
        SetPortraitName(kTopNameIds[i], p != nullptr ? p->GetID() : 0);
        SetLevelText(kTopLevelIds[i], p);
    }
}

void CDlgPhantlingMain::ShowGrid() {
    const bool bPlacing = !m_bWaiting && m_nAnimState != 0 && m_nAnimState != ANIM_MOVE;
    for (std::size_t k = 0; k < CELL_AMOUNT; ++k) {
        CYvCtrl* pBg = GetCtrl(kCellBgIds[k]);
        if (pBg == nullptr || !pBg->IsWindowVisible())
            break;
        const unsigned nPortrait = kCellPortraitIds[k];
        if (bPlacing && IsSideAOrB(nPortrait))
            continue;
        const CPhantling* p = LookUp(GetPhantlingOfCtrl(nPortrait));
        const bool bHover =
            !IsAnimating() && !(m_bPicked && nPortrait == m_nCtrlA) && IsHovered(kCellBgIds[k]);
        ShowPortrait(kCellBgIds[k], "Phl_Name_ImageBG", nullptr, bHover, 1.0f);
        ShowPortrait(nPortrait, nullptr, p, bHover, PORTRAIT_SCALE);
        ShowBattleEffectiveness(nPortrait, p);
        if (CYvCtrl* pStar = GetCtrl(kCellStarIds[k])) {
            pStar->SetWindowTextA("");
            if (p != nullptr)
                ShowStarLevel(LineupRectOf(pStar), *p, false);
        }
        GetCtrl(kCellNameIds[k])->SetWindowTextA(p != nullptr ? p->GetName() : "");
    }
}

void CDlgPhantlingMain::ShowRow(const std::array<unsigned, 9>& ids, int nGroup, bool bVisibleOnly) {
    if (m_pHost == nullptr || nGroup < 0)
        return;
    const auto& group = m_pHost->GetShownLineup().groups[static_cast<std::size_t>(nGroup)];
    for (std::size_t k = 0; k < ids.size(); ++k) {
        if (bVisibleOnly && !GetCtrl(ids[k])->IsWindowVisible())
            continue;
        ShowPortrait(ids[k], kFaceBackground, LookUp(group[k]), IsHovered(ids[k]), PORTRAIT_SCALE);
    }
}

void CDlgPhantlingMain::ShowPortrait(unsigned nCtrlId, const char* pszBackground,
                                     const CPhantling* p, bool bHover, float fScale) {
    DrawPortrait(LineupRectOf(GetCtrl(nCtrlId)), nCtrlId, pszBackground, p, bHover, fScale, 0);
    if (bHover) {
        m_nHoverCtrl = nCtrlId;
        m_idHover = p != nullptr ? p->GetID() : 0;
    }
}

void CDlgPhantlingMain::DrawPortrait(RECT rc, unsigned nCtrlId, const char* pszBackground,
                                     const CPhantling* p, bool bHover, float fScale, int nFlags) {
    const bool bSide = IsSideAOrB(nCtrlId);
    // The swap's animation draws both sides itself.
    if (!m_bWaiting && nFlags == 0 && m_nAnimState == ANIM_SWAP && bSide)
        return;
    const RECT rcPlain = rc;
    const bool bPickedSide = m_bPicked && nCtrlId == m_nCtrlA;
    if (bHover && !IsAnimating() && !bPickedSide) {
        const int dx = static_cast<int>((fScale - 1.0f) * static_cast<float>(rc.right - rc.left));
        const int dy = static_cast<int>((fScale - 1.0f) * static_cast<float>(rc.bottom - rc.top));
        rc.left -= dx;
        rc.right += dx;
        rc.top -= dy;
        rc.bottom += dy;
    }
    if (pszBackground != nullptr && *pszBackground != '\0')
        LineupDrawStretched(LineupPicture(pszBackground), rc, 255);
    if (!m_bWaiting && m_nAnimState == ANIM_MOVE && bSide)
        return;
    if (p == nullptr)
        return;
    if (m_nMode == 0) {
        uibase::ShowPhantlingFace(p->GetFace(), p->GetName(), rc, bPickedSide ? HALF_ALPHA : 255);
    } else if (m_nMode == 1) {
        const int nCode = p->GetPosition();
        if (nCode == 50 || nCode == 60)
            uibase::ShowPhantlingFace(p->GetFace(), p->GetName(), rcPlain, HALF_ALPHA);
        else
            uibase::ShowPhantlingFace(p->GetFace(), p->GetName(), rc,
                                      p->IsInBattleGrave() ? HALF_ALPHA : 255);
    }
}

void CDlgPhantlingMain::ShowBattleEffectiveness(unsigned nCtrlId, const CPhantling* p) {
    if (p == nullptr || !p->IsTopPet())
        return;
    const RECT rc = LineupRectOf(GetCtrl(nCtrlId));
    LineupDrawAt("Phl_Name_BattleEffectiveness", rc.right - 14, rc.top);
}

namespace {

// The eased share of a glide: slow at both ends.
double GlideFactor(double t) {
    constexpr double kHalfPi = 1.5707963267948966;
    t = std::clamp(t, 0.0, 1.0);
    return std::sin(kHalfPi * std::sin(kHalfPi * t));
}

RECT Between(const RECT& from, const RECT& to, double f) {
    auto at = [f](int a, int b) {
        return static_cast<int>(static_cast<double>(a) + static_cast<double>(b - a) * f);
    };
    return RECT{at(from.left, to.left), at(from.top, to.top), at(from.right, to.right),
                at(from.bottom, to.bottom)};
}

} // namespace

void CDlgPhantlingMain::DrawGlide(unsigned nFrom, unsigned nTo, std::uint32_t id, double fFactor,
                                  bool bWithBackground) {
    const RECT rc = Between(LineupRectOf(GetCtrl(nFrom)), LineupRectOf(GetCtrl(nTo)), fFactor);
    if (bWithBackground)
        LineupDrawStretched(LineupPicture("Phl_Name_ImageBG"), rc, 255);
    if (const CPhantling* p = LookUp(id))
        uibase::ShowPhantlingFace(p->GetFace(), p->GetName(), rc, 255);
}

void CDlgPhantlingMain::DrawMovedPortraits() {
    if (m_bWaiting || m_nAnimState == 0 || m_nAnimState == ANIM_NOW)
        return;
    const double fElapsed = static_cast<double>(timeGetTime() - m_dwAnimStart);
    if (m_nAnimState == ANIM_SWAP || m_nAnimState == ANIM_MOVE) {
        const double f = GlideFactor(fElapsed / PLACE_MS);
        const bool bCells = m_nAnimState == ANIM_SWAP;
        auto isCell = [](unsigned id) { return IndexIn(kCellPortraitIds, id) >= 0; };
        if (m_idSideA != 0)
            DrawGlide(m_nCtrlA, m_nCtrlB, m_idSideA, f, bCells && isCell(m_nCtrlA));
        if (m_idSideB != 0)
            DrawGlide(m_nCtrlB, m_nCtrlA, m_idSideB, f, bCells && isCell(m_nCtrlB));
        return;
    }
    // A page slide: each follower group glides from where the old page
    // shows it to where the new one does, cell by cell 20 ms apart.
    auto portraitsOf = [](Area area) -> const std::array<unsigned, 9>* {
        switch (area) {
        case Area::Cell:
            return &kCellPortraitIds;
        case Area::Row1:
            return &kRow1Ids;
        case Area::Row2:
            return &kRow2Ids;
        case Area::Row3:
            return &kRow3Ids;
        default:
            return nullptr;
        }
    };
    if (m_pHost == nullptr || m_nNextPage == 0)
        return;
    for (int nGroup = 0; nGroup < SPhantlingLineup::GROUP_AMOUNT; ++nGroup) {
        const auto* pFrom = portraitsOf(AreaOfGroup(m_nPage, nGroup));
        const auto* pTo = portraitsOf(AreaOfGroup(m_nNextPage, nGroup));
        if (pFrom == nullptr || pTo == nullptr || pFrom == pTo)
            continue;
        const auto& group = m_pHost->GetShownLineup().groups[static_cast<std::size_t>(nGroup)];
        for (std::size_t k = 0; k < CELL_AMOUNT; ++k) {
            const double t = (fElapsed - 20.0 * static_cast<double>(k)) / 600.0;
            DrawGlide((*pFrom)[k], (*pTo)[k], group[k], GlideFactor(t),
                      pFrom == &kCellPortraitIds || pTo == &kCellPortraitIds);
        }
    }
}
