#include "ui/main/DlgMiniMap.h"

#include "dataset/GameDataSet.h"
#include "effect3d/IMy3DEffect.h"
#include "feature/GameClock.h"
#include "feature/TrainingGround.h"
#include "foundation/BaseFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/gametext/GameText.h"
#include "foundation/uicmd/UiCommand.h"
#include "gamemap/IGamemap.h"
#include "gui/YvFaces.h"
#include "role/Hero.h"
#include "role/MiniMap.h"
#include "role/PlayerWorld.h"
#include "roledata/RoleData.h"
#include "roledata/WorldTables.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/UiBaseShared.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/MainWindowIds.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kMiniMapBgNormal = "MiniMap_MiniMap_BG";
constexpr const char* kMiniMapBgSimple = "MiniMap_Predigest_BG";
constexpr DWORD kMiniMapBgLife = 30000;
// Where the panel draws, from its corner.
constexpr int kMiniMapBgLeft = 21;
constexpr int kMiniMapNameLeft = 33;
constexpr int kMiniMapNameTop = 2;
constexpr int kMiniMapNameWidth = 250;
constexpr int kMiniMapNameHeight = 20;
// A release left of this (panel x) is on the frame, not the map.
constexpr int kMiniMapClickLeft = 26;
// The simple view is the panel's top edge: below it the world shows and
// takes the clicks.
constexpr int kSimpleViewHeight = 23;
// The view buttons' tips, in white.
constexpr std::uint32_t TEXT_TIP_SIMPLE_IN = 201240;
constexpr std::uint32_t TEXT_TIP_SIMPLE_OUT = 201241;
constexpr std::uint32_t TEXT_TIP_FULL_VIEW = 201242;
constexpr std::uint32_t TEXT_TIP_ZOOM = 201243;
constexpr DWORD kMiniMapTipColour = 0xffffff;

// The marker value the map fighter records give their roles.
constexpr int kMarkerMapFighter = 5;

// The map fighter a mark plays over: a role in view that the fighter record
// marked, with the mark's key (the look it came with) as its look.
const CPlayer* MarkedFighter(int nKey) {
    const CPlayer* pFound = nullptr;
    ForEachPlayer(PlayerWorld(), [&](CPlayer& role) {
        if (role.GetMarkerValue() != kMarkerMapFighter || role.GetLookValue() != nKey)
            return true;
        pFound = &role;
        return false;
    });
    return pFound;
}

void ProcessAndShowAt(IMy3DEffect* pEffect, POINT pt) {
    pEffect->Process();
    CDlgMiniMap::ShowEffectAt(pEffect, pt);
}

} // namespace

CDlgMiniMap::CDlgMiniMap() : CMyYvDialog(IDD_CDlgMiniMap) {}

CDlgMiniMap::~CDlgMiniMap() {
    ReleaseEffect(m_pPendingFlag);
    ReleaseEffect(m_pDestFlag);
    for (SRoleMark& mark : m_vecRoleMark)
        ReleaseEffect(mark.pEffect);
}

void CDlgMiniMap::DoDataExchange() {
    DDX_Control(MINIMAP_IDC_TIME, m_staTime);
    DDX_Control(MINIMAP_IDC_ZOOM, m_btnZoom);
    DDX_Control(MINIMAP_IDC_SIMPLE_OUT, m_btnSimpleOut);
    DDX_Control(MINIMAP_IDC_SIMPLE_IN, m_btnSimpleIn);
    DDX_Control(MINIMAP_IDC_FIND_SIMPLE, m_btnFindSimple);
    DDX_Control(MINIMAP_IDC_FIND, m_btnFind);
    DDX_Control(MINIMAP_IDC_FULL_VIEW, m_btnFullView);
    DDX_Control(MINIMAP_IDC_TELEPORT, m_btnTeleport);
    DDX_Control(MINIMAP_IDC_TRAIN_MEMBERS, m_btnTrainMembers);
}

void CDlgMiniMap::MessageMap() {
    PushMsgMap(WM_COMMAND, MINIMAP_IDC_FIND_SIMPLE, [this] { OnFindPos(); });
    PushMsgMap(WM_COMMAND, MINIMAP_IDC_FIND, [this] { OnFindPos(); });
    PushMsgMap(WM_COMMAND, MINIMAP_IDC_SIMPLE_IN, [this] { OnSimple(); });
    PushMsgMap(WM_COMMAND, MINIMAP_IDC_SIMPLE_OUT, [this] { OnSimple(); });
    PushMsgMap(WM_COMMAND, MINIMAP_IDC_ZOOM, [this] { OnZoom(); });
    PushMsgMap(WM_COMMAND, MINIMAP_IDC_FULL_VIEW, [this] { OnFullView(); });
    PushMsgMap(WM_COMMAND, MINIMAP_IDC_TELEPORT, [this] { OnTeleportToInstructor(); });
    PushMsgMap(WM_COMMAND, MINIMAP_IDC_TRAIN_MEMBERS, [this] { OnTrainMembers(); });
}

int CDlgMiniMap::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_staTime, m_btnZoom, m_btnSimpleOut, m_btnSimpleIn, m_btnFindSimple, m_btnFind,
             m_btnFullView, m_btnTeleport, m_btnTrainMembers);
    m_staTime.SetMutiLine(1);
    m_btnTeleport.GetWindowRect(m_rcTeleport);
    m_btnTrainMembers.GetWindowRect(m_rcTrainMembers);
    m_btnTeleport.ShowWindow(0);
    m_btnTrainMembers.ShowWindow(0);
    return 1;
}

void CDlgMiniMap::SetViewMode(int nMode) {
    if (nMode < MINIMAP_VIEW_NORMAL || nMode > MINIMAP_VIEW_SIMPLE) {
        LogMsg("mini-map view %d refused", nMode);
        return;
    }
    m_nViewMode = nMode;
    UpdateLayout();
}

void CDlgMiniMap::ShowTrainingButtons(bool bShow) {
    m_btnTeleport.ShowWindow(bShow ? 5 : 0);
    m_btnTrainMembers.ShowWindow(bShow ? 5 : 0);
}

void CDlgMiniMap::UpdateLayout() {
    if (!IsWindowVisible())
        return;
    const bool bSimple = m_nViewMode == MINIMAP_VIEW_SIMPLE;
    for (CYvCtrl* p : std::initializer_list<CYvCtrl*>{&m_staTime, &m_btnFind, &m_btnZoom,
                                                      &m_btnFullView, &m_btnSimpleIn})
        p->ShowWindow(bSimple ? 0 : 5);
    m_btnSimpleOut.ShowWindow(bSimple ? 5 : 0);
    m_btnFindSimple.ShowWindow(bSimple ? 5 : 0);
    const std::pair<CYvCtrl*, std::uint32_t> tips[] = {{&m_btnSimpleIn, TEXT_TIP_SIMPLE_IN},
                                                       {&m_btnSimpleOut, TEXT_TIP_SIMPLE_OUT},
                                                       {&m_btnFullView, TEXT_TIP_FULL_VIEW},
                                                       {&m_btnZoom, TEXT_TIP_ZOOM}};
    for (const auto& [pButton, idText] : tips)
        pButton->SetTipShow(GameDataSetQuery()->GetStr(idText), kMiniMapTipColour);
    if (bSimple) {
        // The training buttons stand under the simple view's search button.
        RECT find{};
        m_btnFindSimple.GetWindowRect(find);
        const int w1 = m_rcTeleport.right - m_rcTeleport.left;
        const int h1 = m_rcTeleport.bottom - m_rcTeleport.top;
        m_btnTeleport.MoveWindow(find.left, find.bottom, w1, h1);
        m_btnTrainMembers.MoveWindow(find.left, find.bottom + h1,
                                     m_rcTrainMembers.right - m_rcTrainMembers.left,
                                     m_rcTrainMembers.bottom - m_rcTrainMembers.top);
    } else if (m_nViewMode == MINIMAP_VIEW_NORMAL) {
        m_btnTeleport.MoveWindow(m_rcTeleport);
        m_btnTrainMembers.MoveWindow(m_rcTrainMembers);
    }
}

void CDlgMiniMap::AddRoleMark(int nKey) {
    const CRoleRecord* pRecord =
        RoleDataExQuery()->GetRecord(ROLETABLE_ROLE_MARK, static_cast<std::uint32_t>(nKey));
    if (pRecord == nullptr)
        return;
    IMy3DEffect* pEffect = IMy3DEffect::EffectCreate();
    if (pEffect == nullptr)
        return;
    std::string name = pRecord->Text(0, ROLE_MARK_NAME_SIZE);
    pEffect->Add(name.c_str(), 0);
    m_vecRoleMark.push_back(SRoleMark{pEffect, nKey, std::move(name)});
}

bool CDlgMiniMap::AddFlagEffect(IMy3DEffect*& pSlot, const char* pszName) {
    if (pszName == nullptr)
        return false;
    if (pSlot != nullptr && pSlot->Has(pszName))
        return true;
    if (pSlot == nullptr)
        pSlot = IMy3DEffect::EffectCreate();
    if (pSlot == nullptr)
        return false;
    pSlot->Add(pszName, 0);
    return true;
}

void CDlgMiniMap::DeleteFlagEffect(IMy3DEffect* pSlot, const char* pszName) {
    if (pSlot != nullptr && pszName != nullptr)
        pSlot->Del(pszName);
}

void CDlgMiniMap::ShowEffectAt(IMy3DEffect* pEffect, POINT pt) {
    // The map windows draw among the windows, whose camera is the screen's
    // own: the point is where the effect shows. (Taken into the world's
    // space it stood on the ground, away from the map.)
    pEffect->Show(pt.x, pt.y, -1);
}

void CDlgMiniMap::ReleaseEffect(IMy3DEffect*& p) {
    if (p != nullptr)
        p->Release();
    p = nullptr;
}

bool CDlgMiniMap::TestFlagEffect(IMy3DEffect* pSlot, const char* pszName) {
    return pSlot != nullptr && pszName != nullptr && pSlot->Has(pszName);
}

POINT CDlgMiniMap::CursorInPanel() const {
    const POINT cur = YvGuiMgrQuery()->GetCursorPos();
    return POINT{cur.x - m_rect.left, cur.y - m_rect.top};
}

int CDlgMiniMap::Show() {
    IGamemap* pMap = g_objHero.GetGameMap();
    const int idMap = pMap != nullptr ? pMap->GetMapId() : 0;
    if (idMap == 0)
        return 0;
    // The training buttons follow the map the hero stands on.
    if (const bool bTraining = g_objHero.IsInTrainingMap();
        bTraining != m_btnTeleport.IsWindowVisible())
        ShowTrainingButtons(bTraining);
    const int left = m_rect.left;
    const int top = m_rect.top;
    const POINT cursor = CursorInPanel();
    const bool bSimple = m_nViewMode == MINIMAP_VIEW_SIMPLE;
    bool bBackground = false;
    if (CAni* pBg = GameDataSetQuery()->GetDataAni(
            MINIMAP_CONTROL_ANI, bSimple ? kMiniMapBgSimple : kMiniMapBgNormal, 1, kMiniMapBgLife))
        if (CMyPicture* pFrame = pBg->GetFrame(0)) {
            pFrame->Show(left + kMiniMapBgLeft, top);
            bBackground = true;
        }
    if (bSimple && !bBackground) {
        const RECT edge{left, top, m_rect.right, top + kSimpleViewHeight};
        yvgui::FillPanel(edge);
        yvgui::ShowPanel(edge);
    }

    CMiniMap& miniMap = g_objHero.GetMiniMap();
    if (!bSimple) {
        // The data set answers an ask without loading only with pictures it
        // holds: the panel loads its map's picture, as the world map window
        // does, or it would stay blank until that window first opened.
        if (miniMap.GetMapPicture(static_cast<unsigned>(idMap), 0) == nullptr)
            miniMap.GetMapPicture(static_cast<unsigned>(idMap), 1);
        miniMap.m_ptMouse = cursor;
        miniMap.Show(static_cast<unsigned>(idMap), POINT{left, top}, m_nViewMode, 0,
                     MINIMAP_PANEL_ALPHA);
        POINT at{0, 0};
        if (miniMap.GetTargetWindowPos(&at)) {
            if (AddFlagEffect(m_pPendingFlag, MINIMAP_FLAG_PENDING))
                ProcessAndShowAt(m_pPendingFlag, at);
        } else {
            DeleteFlagEffect(m_pPendingFlag, MINIMAP_FLAG_PENDING);
        }
        if (m_bResetDestFlag) {
            AddFlagEffect(m_pDestFlag, MINIMAP_FLAG_REACHED);
            m_bResetDestFlag = false;
        }
        if (TestFlagEffect(m_pDestFlag, MINIMAP_FLAG_REACHED) &&
            miniMap.GetLastTargetWindowPos(&at))
            ProcessAndShowAt(m_pDestFlag, at);
    }

    if (idMap != m_idNamedMap) {
        const CRoleRecord* pName = RoleDataQuery()->NeedRecord(
            ROLETABLE_MAP_NAME, static_cast<std::uint32_t>(idMap), "mapname", "CDlgMiniMap");
        m_strMapName = pName != nullptr ? pName->Text(0, 32) : std::string();
        m_idNamedMap = idMap;
    }
    POINT cell{0, 0};
    g_objHero.GetCellPos(&cell);
    char line[128];
    SafeFormat(line, "%s  %d %d", m_strMapName.c_str(), static_cast<int>(cell.x),
               static_cast<int>(cell.y));
    ShowTextBlock(left + kMiniMapNameLeft, top + kMiniMapNameTop, kMiniMapNameWidth,
                  kMiniMapNameHeight, line, 0xffffff, false, 0);

    CMyYvDialog::Show();
    UpdateTimeText();
    ShowRoleMarks();
    miniMap.ShowTips(m_nViewMode);
    return 1;
}

void CDlgMiniMap::ShowRoleMarks() {
    CMiniMap& miniMap = g_objHero.GetMiniMap();
    std::erase_if(m_vecRoleMark, [](SRoleMark& mark) {
        mark.pEffect->Process();
        if (mark.pEffect->Has(mark.strName.c_str()))
            return false;
        ReleaseEffect(mark.pEffect);
        return true;
    });
    // A mark plays over its fighter on the map window; with no map shown,
    // or the fighter out of view or off the window, it waits unseen (never
    // in the screen's corner).
    if (m_nViewMode == MINIMAP_VIEW_SIMPLE)
        return;
    for (const SRoleMark& mark : m_vecRoleMark) {
        const CPlayer* pFighter = MarkedFighter(mark.nKey);
        if (pFighter == nullptr)
            continue;
        POINT at{0, 0};
        miniMap.GetRoleWindowPos(&at, pFighter->GetID());
        if (!CMiniMap::IsInWindow(POINT{at.x - m_rect.left, at.y - m_rect.top}))
            continue;
        ShowEffectAt(mark.pEffect, at);
    }
}

void CDlgMiniMap::UpdateTimeText() {
    if (!IsWindowVisible() || m_nViewMode == MINIMAP_VIEW_SIMPLE)
        return;
    const CGameClock& clock = g_objHero.GetGameClock();
    const int nDay = clock.GetCalendar(0);
    const int nB = clock.GetCalendar(1);
    const int nA = clock.GetCalendar(2);
    const int nC = clock.GetCalendar(3);
    // The clock wraps; the elapsed time since the base is still right.
    const std::uint64_t t =
        static_cast<std::uint32_t>(timeGetTime() - clock.GetBase()) / MINIMAP_CALENDAR_STEP_MS;
    const int m = 5 * static_cast<int>(t % 256);
    // The text changes with the calendar's step, not with the frame.
    const std::array<int, 5> key{nDay, nB, nA, nC, m};
    if (key == m_lastTimeKey)
        return;
    m_lastTimeKey = key;
    char day[128];
    if (nDay == 1)
        SafeFormat(day, "%s", uibase::Str(MINIMAP_TEXT_FIRST_DAY));
    else
        SafeFormat(day, uibase::Str(MINIMAP_TEXT_DAY), nDay);
    const std::string when =
        CalendarText(111, CalendarDayIndex(nDay),
                     CalendarText(112, nB, CalendarText(113, nA, CalendarText(114, m))));
    char time[256];
    SafeFormat(time, uibase::Str(MINIMAP_TEXT_TIME), when.c_str());
    std::string text = std::string(day) + "\n" + time;
    if (const std::string c = CalendarText(115, nC); !c.empty())
        text += "\n" + c;
    if (const std::string ab = CalendarText(116, nA + 100 * nB); !ab.empty())
        text += "\n" + ab;
    m_staTime.SetWindowTextA(text.c_str());
}

// The simple view keeps no panel below its top edge, where the clicks go
// to the world (Show draws the edge's own).
bool CDlgMiniMap::HasPanel() const {
    return m_nViewMode != MINIMAP_VIEW_SIMPLE;
}

bool CDlgMiniMap::IsPassThrough(POINT pt) const {
    bool bZone = false;
    switch (m_nViewMode) {
    case MINIMAP_VIEW_SIMPLE:
        bZone = pt.y >= kSimpleViewHeight;
        break;
    case MINIMAP_VIEW_NORMAL:
        bZone =
            pt.x < 24 || pt.y > 175 || (pt.x >= 25 && pt.x <= 112 && pt.y >= 141 && pt.y <= 174);
        break;
    default:
        break;
    }
    if (!bZone)
        return false;
    if (m_btnFindSimple.IsWindowVisible() &&
        m_btnFindSimple.PtInWindow(YvGuiMgrQuery()->GetCursorPos()))
        return false;
    return true;
}

void CDlgMiniMap::OnShown() {
    UpdateLayout();
}

LRESULT CDlgMiniMap::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP) {
        // Zones are measured from the panel's corner: the see-through parts
        // around the map belong to the world behind it.
        const POINT at{static_cast<std::int16_t>(LOWORD(lParam)) - m_rect.left,
                       static_cast<std::int16_t>(HIWORD(lParam)) - m_rect.top};
        if (IsPassThrough(at)) {
            PassMouseToMain(static_cast<unsigned>(wParam), msg);
        } else if (msg == WM_LBUTTONUP && m_nViewMode != MINIMAP_VIEW_SIMPLE &&
                   !g_objHero.IsTeamFollower()) {
            // A click handed to the world is not a click on the map as well.
            const POINT cursor = CursorInPanel();
            POINT cell{0, 0};
            if (cursor.x >= kMiniMapClickLeft &&
                g_objHero.GetMiniMap().WindowToCell(cursor, &cell)) {
                g_objHero.SetSeekDestination(-1, cell.x, cell.y);
                PostCmdToMainWnd(UICMD_SEEK_DESTINATION, 0);
            }
        }
    }
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

void CDlgMiniMap::OnFindPos() {
    CMyYvDialog* pFind =
        m_pInterface != nullptr ? m_pInterface->GetWindow(IDD_CDlgFindPos) : nullptr;
    if (pFind == nullptr)
        return;
    pFind->ShowDialog(pFind->IsWindowVisible() ? 0 : 5);
}

void CDlgMiniMap::OnSimple() {
    m_nViewMode = m_nViewMode == MINIMAP_VIEW_SIMPLE ? MINIMAP_VIEW_NORMAL : MINIMAP_VIEW_SIMPLE;
    UpdateLayout();
}

void CDlgMiniMap::OnZoom() {
    if (m_nViewMode == MINIMAP_VIEW_NORMAL)
        m_nViewMode = MINIMAP_VIEW_ZOOMED;
    else if (m_nViewMode == MINIMAP_VIEW_ZOOMED)
        m_nViewMode = MINIMAP_VIEW_NORMAL;
}

void CDlgMiniMap::OnFullView() {
    if (IUiMainDlg* main = UiMainDlg())
        main->CycleWorldMap();
}

void CDlgMiniMap::OnTeleportToInstructor() {
    // Only a move out of a training spot ends a training; that one is asked.
    if (g_objHero.GetTrainingGround().IsInTraining()) {
        ShowMainMsgBox(MSGBOX_TRAIN_GOTO);
        return;
    }
    g_objHero.GetTrainingGround().Teleport(0, 0);
}

void CDlgMiniMap::OnTrainMembers() {
    CMyYvDialog* pList =
        m_pInterface != nullptr ? m_pInterface->GetWindow(IDD_CDlgTrainMembers) : nullptr;
    if (pList != nullptr)
        pList->ShowDialog(pList->IsWindowVisible() ? 0 : 5);
}
