#include "ui/phantling/DlgPhantlingMain.h"

#include "battle/Battle.h"
#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvGui.h"
#include "network/msg/MsgPhantlingInfo.h"
#include "role/Hero.h"
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/battle/BattleUI.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "ui/phantling/DlgPhantlingHouse.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr const char* kFaceBackground = "Phl_Name_AssistantFaceBG";
constexpr std::uint32_t TEXT_RELEASE_TOTEM = 200622;
constexpr std::uint32_t TEXT_RELEASE_BLOOD_PACT = 251050;
constexpr std::uint32_t TEXT_SUMMON_ASK = 251115;
constexpr std::uint32_t TEXT_SUMMON_NOTE = 251116;
constexpr std::uint32_t FLAG_BLOOD_PACT = 1u << 8;
constexpr std::uint32_t TALENT_SUMMON_ASK = 40;
constexpr int TALENT_AMOUNT = 5;
constexpr int ATTRIB_SUMMON_ASK = 1;
// The image notification of a double click.
constexpr std::uint16_t IMAGE_DBLCLK = 5;
constexpr int SLOT_LEADER = 9;
constexpr int SLOT_MOUNT = 12;
constexpr int GROUP_50 = 1;
constexpr int GROUP_60 = 2;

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

CDlgPhantlingMain::CDlgPhantlingMain() : CMyYvDialog(IDD) {}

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
    auto mount = [this] {
        if (IsWindowVisible() && m_pHost != nullptr)
            PlaceClick(IDC_MOUNT, kFaceBackground, m_pHost->GetMountId(), 2);
    };
    PushMsgMap(WM_COMMAND, IDC_MOUNT, mount);
    PushMsgMap(WM_COMMAND, kTopPictureIds[2], mount);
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
        if (HIWORD(wParam) == 0 && (m_nMode == 1 || !HasOwnHandler(nId)))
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
        // The rank buttons' answers come with the line-up window's buttons.
        RefreshRankButtons();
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
    (void)nConfirm;
    if (IsObserving() || m_pHost == nullptr)
        return;
    if (!m_bPicked) {
        if (idPhantling == 0 || m_bWaiting || IsAnimating())
            return;
        m_bPicked = true;
        m_nCtrlA = nCtrlId;
        m_nSlotA = nSlot;
        m_idSideA = idPhantling;
        m_strBackgroundA = pszBackground != nullptr ? pszBackground : "";
        return;
    }
    CompletePlacement(nCtrlId, pszBackground, idPhantling, nSlot);
}

void CDlgPhantlingMain::CompletePlacement(unsigned nCtrlId, const char* pszBackground,
                                          std::uint32_t id, int nSlot) {
    if (IsAnimating() || m_bWaiting)
        return;
    if (nCtrlId == m_nCtrlA || (m_idSideA == 0 && id == 0)) {
        CancelOperate();
        PostMainDlgCmd(UICMD_DRAG_END, 0);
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
    PostMainDlgCmd(UICMD_DRAG_END, 0);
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
    m_bPicked = false;
    m_nCtrlA = 0;
    m_nSlotA = 0;
    m_idSideA = 0;
    m_strBackgroundA.clear();
}

void CDlgPhantlingMain::ResetOperate() {
    CancelOperate();
    // A refused or overtaken placement waits no longer.
    m_bWaiting = false;
    m_nAnimState = 0;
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
    const int nCodeA = ApplySlot(m_nCtrlA, m_idSideB);
    const int nCodeB = ApplySlot(m_nCtrlB, m_idSideA);
    if (CPhantling* pA = g_objHero.GetPhantling(m_idSideA))
        pA->SetPosition(static_cast<std::uint16_t>(nCodeB));
    if (CPhantling* pB = g_objHero.GetPhantling(m_idSideB))
        pB->SetPosition(static_cast<std::uint16_t>(nCodeA));
    const bool bIntoEmpty = m_idSideA == 0 || m_idSideB == 0;
    if (bIntoEmpty && m_pHost != nullptr)
        m_pHost->CompactGroups();
    const int nState = m_nAnimState;
    m_nAnimState = 0;
    Refresh();
    PostMainDlgCmd(UICMD_STATUS_HEAD_REFRESH, 0);
    PlayPlacementEffect(m_nCtrlB, nCodeB, m_idSideB == 0);
    if (nState != ANIM_MOVE)
        PlayPlacementEffect(m_nCtrlA, nCodeA, m_idSideA == 0);
    CancelOperate();
    m_nCtrlB = 0;
    m_idSideB = 0;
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
    if (m_nAnimState == 0 || m_bWaiting)
        return;
    const std::uint32_t dwElapsed = m_dwAnimStart == 0 ? ~0u : timeGetTime() - m_dwAnimStart;
    if (m_nAnimState == ANIM_SWAP || m_nAnimState == ANIM_MOVE || m_nAnimState == ANIM_NOW) {
        if (m_nAnimState == ANIM_NOW || dwElapsed >= PLACE_MS)
            EndPlacement();
        return;
    }
    if (dwElapsed < PAGE_SLIDE_MS)
        return;
    m_nAnimState = 0;
    if (m_nNextPage != 0)
        m_nPage = m_nNextPage;
    m_nNextPage = 0;
    Refresh();
}

int CDlgPhantlingMain::Show() {
    RunAnimation();
    return CMyYvDialog::Show();
}

// ---- Showing ----

void CDlgPhantlingMain::OnShown() {
    m_bPicked = false;
    m_nAnimState = 0;
    m_nNextPage = 0;
    RefreshTexts();
    RefreshModeButtons();
    const bool bTransform = m_pHost != nullptr && m_pHost->IsTransformLocked();
    for (unsigned id : kTransformIds)
        GetCtrl(id)->ShowWindow(bTransform ? 5 : 0);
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
}

void CDlgPhantlingMain::Refresh() {
    CMyYvDialog::Refresh();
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
        GetCtrl(IDC_WALK)->SetBackGroundAni("");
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

void CDlgPhantlingMain::ShowPortrait(unsigned nCtrlId, std::uint32_t id) {
    CYvCtrl* pCtrl = GetCtrl(nCtrlId);
    if (pCtrl == nullptr)
        return;
    const CPhantling* p = LookUp(id);
    // Names are shown as they came; a long one is cut by the control.
    pCtrl->SetWindowTextA(p != nullptr ? p->GetName() : "");
}

void CDlgPhantlingMain::RefreshTexts() {
    const SPhantlingLineup* pLineup = ShownLineup();
    if (pLineup == nullptr || !m_bInitialised)
        return;
    const std::uint32_t idLeader = pLineup->idLeader;
    ShowPortrait(IDC_LEADER, idLeader);
    const CPhantling* pLeader = LookUp(idLeader);
    char szLevel[16] = "";
    if (pLeader != nullptr)
        std::snprintf(szLevel, sizeof szLevel, "%u", static_cast<unsigned>(pLeader->GetLevel()));
    GetCtrl(IDC_LEADER_NAME)->SetWindowTextA(pLeader != nullptr ? pLeader->GetName() : "");
    GetCtrl(IDC_LEADER_LEVEL)->SetWindowTextA(szLevel);
    for (std::size_t i = 0; i < kDeputyIds.size(); ++i) {
        ShowPortrait(kDeputyIds[i], pLineup->deputies[i]);
        ShowPortrait(kTopNameIds[i], pLineup->deputies[i]);
    }
    for (std::size_t i = 0; i < kAdvisorIds.size(); ++i)
        ShowPortrait(kAdvisorIds[i], pLineup->advisors[i]);
    const std::uint32_t idMount = IsObserving() || m_pHost == nullptr ? 0 : m_pHost->GetMountId();
    ShowPortrait(IDC_MOUNT, idMount);
    ShowPortrait(kTopNameIds[2], idMount);
    auto group = [pLineup](int n) -> const SPhantlingLineup::Group& {
        return pLineup->groups[static_cast<std::size_t>(n >= 0 && n < 3 ? n : 0)];
    };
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
        ShowPortrait(kCellPortraitIds[k], idCell);
        ShowPortrait(kCellNameIds[k], idCell);
        if (m_nView == 1)
            ShowPortrait(kCellStarIds[k], idCell);
        ShowPortrait(kRow1Ids[k], group(GroupOfArea(Area::Row1))[k]);
        ShowPortrait(kRow2Ids[k], group(GroupOfArea(Area::Row2))[k]);
        ShowPortrait(kRow3Ids[k], group(0)[k]);
        const bool bRow3 = m_nPage == PAGE_COMMANDER;
        GetCtrl(kRow3Ids[k])->ShowWindow(bRow3 ? 5 : 0);
    }
}

void CDlgPhantlingMain::PlayEffect(std::uint32_t idPhantling, const char* pszEffect,
                                   const char* pszCorner) {
    m_idEffectPhantling = idPhantling;
    m_strEffect = pszEffect != nullptr ? pszEffect : "";
    m_strCorner = pszCorner != nullptr ? pszCorner : "";
    if (auto* p = dynamic_cast<CMyYvImage*>(GetCtrl(GetCtrlOfPhantling(idPhantling))))
        if (!m_strEffect.empty())
            p->AddEffect(m_strEffect.c_str());
}

void CDlgPhantlingMain::AddResumed(std::uint32_t idPhantling) {
    if (std::find(m_vecResumed.begin(), m_vecResumed.end(), idPhantling) == m_vecResumed.end())
        m_vecResumed.push_back(idPhantling);
}
