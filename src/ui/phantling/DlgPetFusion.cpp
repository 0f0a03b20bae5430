/*
 * Runs the choice of a main and a second Phantling for a fusion, sends the request and plays its
 * effect until the result window can open. A portrait dropped on one of the two areas is checked
 * by the rules of the current mode, and its id is then stored. The refresh methods derive names,
 * stars, previews and minimum values from the two ids, so an id has to be set before they run. A
 * matching server reply starts the wait for the effect, and the per-frame Show notices its end,
 * closes the window and opens the dice window.
 */
#include "ui/phantling/DlgPetFusion.h"

#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "feature/PhantlingRefine.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvFaces.h"
#include "role/Dummy.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/DragManager.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/PhantlingTip.h"
#include "ui/base/PreviewFigure.h"
#include "ui/base/SystemTextById.h"
#include "ui/base/TipWnd.h"
#include "ui/base/UiBaseShared.h"
#include "ui/base/WindowUtils.h"
#include "ui/main/MainWindowIds.h"
#include "ui/phantling/DlgPetGrowthDice.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "ui/phantling/DlgPhantlingMain.h"
#include "window/WinMsg.h"

#include <initializer_list>

namespace {

constexpr int FUSION_DRAG_SOURCE_PORTRAIT = 29;
constexpr int FUSION_DROP_END_DRAG = 37;
// Names the question about the second Phantling; OnMsgBoxAnswer gets the same number back and uses
// it to tell this box from others.
constexpr int FUSION_MSGBOX_SECOND = 2000;
constexpr int FUSION_WINDOW_LAYOUT = 7;
constexpr int FUSION_BAR_PICTURE = 23;
constexpr int FUSION_BAR_KIND_EXP = 4;
constexpr std::uint32_t FUSION_MARK_STEP_MS = 500;
constexpr int FUSION_PREVIEW_TILT = -20;
constexpr int FUSION_PREVIEW_ANGLE = -45;
constexpr int FUSION_PREVIEW_LOOP = 1;
constexpr std::uint32_t FUSION_MODE1_MAIN_LEVEL = 70;
constexpr std::uint32_t FUSION_MODE1_SECOND_LEVEL = 40;
constexpr std::uint32_t FUSION_UNIVERSAL_FAMILY = 10990;
constexpr std::uint32_t FUSION_FLAG_BLOOD_PACT = 1U << 3;
constexpr DWORD FUSION_STARS_COLOUR = 0xAC4A38;
constexpr DWORD FUSION_STARS_ABOVE_COLOUR = 0xff0000;
constexpr const char* FUSION_EFFECT = "compose01";
// A refusal that needed its numbers and has been shown already.
constexpr std::uint32_t FUSION_REFUSAL_SHOWN = ~0U;

constexpr const char* kFusionTitles[] = {"GradeCha_MoralisticTitle", "GradeCha_GradeChaTitle",
                                         "GradeCha_BloodlineChaTitle"};
// The portrait marks by the portrait's kind (1 leader, 2 grid, 3 deputies,
// 4 the others).
constexpr const char* kFusionMarks[] = {"accord00", "accord01", "accord02", "accord03"};

enum : std::uint32_t {
    FUSION_TEXT_NOT_PORTRAIT = 160100,
    FUSION_TEXT_NO_MAIN = 160102,
    FUSION_TEXT_TYPE = 160103,
    FUSION_TEXT_ASK_STARS = 160104,
    FUSION_TEXT_GRAVE = 160120,
    FUSION_TEXT_REQUIREMENT = 160121,
    FUSION_TEXT_STARS = 160122,
    FUSION_TEXT_HINT_EMPTY = 160125,
    FUSION_TEXT_MAIN_TIP = 160126,
    FUSION_TEXT_EXP_TIP = 160127,
    FUSION_TEXT_HINT_MAIN = 160129,
    FUSION_TEXT_ABOVE_MAIN = 160130,
    FUSION_TEXT_HINT_BOTH = 160131,
    FUSION_TEXT_OK_NO_MAIN = 160132,
    FUSION_TEXT_OK_NO_SECOND = 160133,
    FUSION_TEXT_SECOND_IS_MAIN = 160139,
    FUSION_TEXT_SECOND_LEADER = 160258,
    FUSION_TEXT_MAIN_LEVEL = 160627,
    FUSION_TEXT_SECOND_LEVEL = 160628,
    FUSION_TEXT_SECOND_SCORE = 160629,
    FUSION_TEXT_LIMIT_TEN = 160630,
    FUSION_TEXT_LIMIT = 160631,
    FUSION_TEXT_MODE1_MAIN_LEVEL = 160632,
    FUSION_TEXT_MODE1_GRAVE = 160633,
    FUSION_TEXT_MODE1_SECOND_LEVEL = 160634,
    FUSION_TEXT_MODE1_ATTR = 160635,
    FUSION_TEXT_BLOOD_PACT = 160649,
    FUSION_TEXT_HINT_MAIN_MODE0 = 160651,
    FUSION_TEXT_ASK_TOP = 201666,
};

} // namespace

// The tip stands at the right edge of the area, and moves to its left side when its width would
// run past the screen. Nothing is drawn for an empty area or while the cursor is elsewhere.
void ShowFusionTip(const CPhantling* p, const CYvCtrl& area) {
    if (p == nullptr || !IsCursorInWindow(&area))
        return;
    RECT rc{};
    area.GetWindowRect(rc);
    const int x =
        rc.right + FUSION_TIP_WIDTH > FUSION_SCREEN_WIDTH ? rc.left - FUSION_TIP_WIDTH : rc.right;
    CPhantlingTip tip;
    tip.Show(p, x, rc.bottom, false);
}

// Both figures live as long as the window. SetPreview and ShowPreview use them without a null
// check, so they must exist before the first refresh; an emptied area releases the role inside but
// keeps the object.
CDlgPetFusion::CDlgPetFusion() {
    m_main.pRole = std::make_unique<CDummy>();
    m_second.pRole = std::make_unique<CDummy>();
}

CDlgPetFusion::~CDlgPetFusion() = default;

void CDlgPetFusion::PreSetParam() {
    m_imgExpBar.InitPicture(nullptr, FUSION_BAR_PICTURE, 0, 0);
}

void CDlgPetFusion::DoDataExchange() {
    DDX_Control(FUSION_IDC_MAIN_AREA, m_imgMainArea);
    DDX_Control(FUSION_IDC_SECOND_AREA, m_imgSecondArea);
    DDX_Control(FUSION_IDC_REQUIREMENT, m_staRequirement);
    DDX_Control(FUSION_IDC_MAIN_NAME, m_staMainName);
    DDX_Control(FUSION_IDC_MAIN_STARS, m_staMainStars);
    DDX_Control(FUSION_IDC_SECOND_NAME, m_staSecondName);
    DDX_Control(FUSION_IDC_SECOND_STARS, m_staSecondStars);
    DDX_Control(FUSION_IDC_EXP_BAR, m_imgExpBar);
    DDX_Control(FUSION_IDC_HINT, m_staHint);
    BindFrame(m_frame, FUSION_IDC_TITLE, FUSION_IDC_HELP, FUSION_IDC_CLOSE);
    BindEach(m_btnMode, {FUSION_IDC_MODE0, FUSION_IDC_MODE1, FUSION_IDC_MODE2});
    DDX_Control(FUSION_IDC_OK, m_btnOk);
}

void CDlgPetFusion::MessageMap() {
    PushMsgMap(WM_COMMAND, FUSION_IDC_MAIN_AREA, [this] { OnMainArea(); });
    PushMsgMap(WM_COMMAND, FUSION_IDC_SECOND_AREA, [this] { OnSecondArea(); });
    PushMsgMap(WM_COMMAND, FUSION_IDC_MODE0, [this] { SetMode(0); });
    PushMsgMap(WM_COMMAND, FUSION_IDC_MODE1, [this] { SetMode(1); });
    PushMsgMap(WM_COMMAND, FUSION_IDC_MODE2, [this] { SetMode(2); });
    PushMsgMap(WM_COMMAND, FUSION_IDC_OK, [this] { OnOK(); });
}

int CDlgPetFusion::OnInitDialog() {
    SetUpOnce();
    AddShown(m_imgMainArea, m_imgSecondArea, m_staRequirement, m_staMainName, m_staMainStars,
             m_staSecondName, m_staSecondStars, m_imgExpBar, m_staHint, m_frame, m_btnMode,
             m_btnOk);
    m_staHint.SetMutiLine(1);
    m_staRequirement.SetMutiLine(1);
    for (CMyYvStatic* p : {&m_staSecondName, &m_staSecondStars, &m_staMainStars, &m_staRequirement})
        p->SetWindowTextA("");
    for (CMyYvStatic* p : {&m_staMainName, &m_staMainStars, &m_staSecondName, &m_staSecondStars})
        p->SetFontFormat(1);
    return 1;
}

void CDlgPetFusion::OnShown() {
    // The host shows the hero's own Phantlings beside the window.
    if (m_pHost != nullptr) {
        m_pHost->SetObserveFlags(false, false, false);
        m_pHost->ShowDialog(5);
        // The host opened beside the window, not over it.
        BringWindowToTop();
    }
    ApplyWindowLayout(FUSION_WINDOW_LAYOUT);
    // Each opening starts empty in mode 0. ShowWithMode has to set its own mode after this has
    // run.
    SetMode(0);
}

void CDlgPetFusion::OnHidden() {
    Reset();
}

// Returning 1 ends the handling of the click here, so the area below does not get it a second
// time. Other messages go on to the base class.
int CDlgPetFusion::PreTranslateMessage(MSG* pMsg) {
    // The requirement text stands over the secondary area: a click on it is
    // a click there.
    if (pMsg != nullptr && pMsg->message == WM_LBUTTONUP && m_staRequirement.IsWindowVisible() &&
        m_staRequirement.PtInWindow(PointFromLParam(pMsg->lParam))) {
        OnSecondArea();
        return 1;
    }
    return CMainWindow<IDD_CDlgPetFusion, 130>::PreTranslateMessage(pMsg);
}

// Stores plain pointers to the other windows, any of which may be null; the methods test them
// before use. The Phantling window is told of this one in return, so that both can reach each
// other.
void CDlgPetFusion::SetWindows(CDlgPhantlingHost* pHost, CDlgPhantlingMain* pMain,
                               CDlgPetGrowthDice* pDice) {
    m_pHost = pHost;
    m_pMain = pMain;
    m_pDice = pDice;
    if (pMain != nullptr)
        pMain->SetFusionWindow(this);
}

// Empties both areas but leaves the waiting flag and the OK button as they are, unlike Reset,
// which also ends a running wait.
void CDlgPetFusion::ClearChosen() {
    m_idMain = 0;
    m_idSecond = 0;
    RefreshMain();
    RefreshSecond();
    UpdatePortraitMarks(false);
    UpdateHint();
}

// Brings the window back to its empty state when the mode changes or the window hides. The ids are
// zeroed before the refreshes, since these read them to decide what to show. The mode itself is
// kept.
void CDlgPetFusion::Reset() {
    m_bWaiting = false;
    m_btnOk.EnableWindow(true);
    m_idMain = 0;
    m_idSecond = 0;
    m_dwMainLevel = m_dwSecondLevel = m_dwSecondScore = 0;
    RefreshMain();
    RefreshSecond();
    UpdatePortraitMarks(false);
    UpdateHint();
}

void CDlgPetFusion::SetMode(int nMode) {
    if (nMode < 0 || nMode >= MODES)
        return;
    // The old choice is dropped before the mode changes, because a pair accepted under one mode
    // has not been checked by the rules of another.
    Reset();
    m_nMode = nMode;
    for (int i = 0; i < MODES; ++i)
        m_btnMode[i].SetChecked(i == nMode);
    m_staRequirement.SetWindowTextA("");
    // Mode 1 has no minimum values to print, so the text over the second area is hidden there.
    // While it is visible, PreTranslateMessage passes clicks on it to that area.
    m_staRequirement.ShowWindow(nMode != 1 ? 5 : 0);
    SetTitlePicture(m_frame.Title(), kFusionTitles[nMode], m_btnMode[nMode].GetWindowText());
}

void CDlgPetFusion::ShowWithMode() {
    // The mode is saved first because opening the window runs OnShown, which sets mode 0.
    const int nMode = m_nMode;
    ShowDialog(5);
    SetMode(nMode);
}

std::uint32_t CDlgPetFusion::LeaderId() const {
    return m_pHost != nullptr ? m_pHost->GetLeader() : 0;
}

// Takes 0 to empty the area. RefreshMain also reloads the minimum values for the second Phantling,
// so callers that print or compare them must do so after this call. The portrait marks are renewed
// only for a Phantling the hero holds.
void CDlgPetFusion::SetMainPhantling(std::uint32_t id) {
    m_idMain = id;
    RefreshMain();
    if (g_objHero.GetPhantling(id) != nullptr)
        UpdatePortraitMarks(true);
}

// Only stores and shows the choice; the rules are checked by the callers, PickSecond and
// OnConfirmFusion. An id of 0 empties the area.
void CDlgPetFusion::SetSecondPhantling(std::uint32_t id) {
    m_idSecond = id;
    RefreshSecond();
    if (g_objHero.GetPhantling(id) != nullptr)
        UpdatePortraitMarks(false);
}

void CDlgPetFusion::OnFusionReply(int nMode, std::uint32_t idPhantling) {
    // A reply for another main Phantling or another mode belongs to a choice the player has since
    // changed, so it must not lock the button.
    if (!IsWindowVisible() || m_idMain != idPhantling || m_nMode != nMode)
        return;
    // The window does not close yet: ProcessAnimation waits for the effect that OnOK started. OK
    // stays disabled meanwhile, so the same pair cannot be requested twice.
    m_bWaiting = true;
    m_btnOk.EnableWindow(false);
}

// The drag manager is asked only for the kind of its source, so the Phantling itself is taken from
// the selection in the Phantling window. The result is null when nothing is selected or the hero
// does not hold it.
const CPhantling* CDlgPetFusion::OwnedPick() const {
    if (m_pMain == nullptr)
        return nullptr;
    const std::uint32_t id = m_pMain->GetCurrentSelId();
    return id != 0 ? g_objHero.GetPhantling(id) : nullptr;
}

// Turns a click on an area into the dropped Phantling. A click without a drag gives null silently,
// while a drag from anything but a portrait also shows a message. The drag is ended only when a
// held Phantling was found.
const CPhantling* CDlgPetFusion::TakeDroppedPortrait() {
    CDragManager* pMgr = MainDragManager();
    if (pMgr == nullptr || !pMgr->IsDragging())
        return nullptr;
    if (pMgr->GetDragSrcKind() != FUSION_DRAG_SOURCE_PORTRAIT) {
        ShowSystemTextById(FUSION_TEXT_NOT_PORTRAIT);
        return nullptr;
    }
    const CPhantling* p = OwnedPick();
    if (p != nullptr)
        PostMainDlgCmd(UICMD_DRAG_DROP, FUSION_DROP_END_DRAG);
    return p;
}

void CDlgPetFusion::OnMainArea() {
    const CPhantling* p = TakeDroppedPortrait();
    if (p == nullptr)
        return;
    if (m_nMode == 0)
        PickMainMode0(*p);
    else if (m_nMode == 1)
        PickMainMode1(*p);
}

void CDlgPetFusion::OnSecondArea() {
    const CPhantling* q = TakeDroppedPortrait();
    if (q != nullptr && (m_nMode == 0 || m_nMode == 1))
        PickSecond(*q);
}

// Checks run from the limit to the level, and the first that fails ends the pick with the old
// choice untouched. With ten stars or more a count of 5 is refused and 4 passes; below ten stars 3
// is already refused. The unsent value -1 passes both.
void CDlgPetFusion::PickMainMode0(const CPhantling& p) {
    // The limit count stays -1 until the server has sent it.
    if (p.GetStars() >= 10 ? p.m_nResetValue >= 5 : p.m_nResetValue >= 3) {
        ShowSystemTextById(p.GetStars() >= 10 ? FUSION_TEXT_LIMIT_TEN : FUSION_TEXT_LIMIT);
        return;
    }
    if (p.IsInBattleGrave()) {
        ShowSystemTextById(FUSION_TEXT_GRAVE);
        return;
    }
    SFusionRecord record;
    // Without a record there are no minimum values to check against, so the pick ends without a
    // message.
    if (!CPhantlingRefine::GetRecord(p, record))
        return;
    if (p.GetLevel() < record.dwMainLevel) {
        ShowSystemTextFormatted(FUSION_TEXT_MAIN_LEVEL, p.m_nQuality, record.dwMainLevel);
        return;
    }
    SetMainPhantling(p.GetID());
    // An earlier second Phantling was measured against the minimum values of the former main one,
    // so it has to be chosen again. The requirement text follows, as it prints the values just
    // loaded.
    SetSecondPhantling(0);
    UpdateRequirement();
    UpdateHint();
}

// This mode uses a fixed minimum level instead of a record: 69 is refused, 70 passes.
// UpdateRequirement therefore only empties its text.
void CDlgPetFusion::PickMainMode1(const CPhantling& p) {
    if (p.GetLevel() < FUSION_MODE1_MAIN_LEVEL) {
        ShowSystemTextById(FUSION_TEXT_MODE1_MAIN_LEVEL);
        return;
    }
    if (p.IsInBattleGrave()) {
        ShowSystemTextById(FUSION_TEXT_GRAVE);
        return;
    }
    SetMainPhantling(p.GetID());
    UpdateRequirement();
    UpdateHint();
}

// Returns 0 when the Phantling may be taken, a text id for the caller to show, or
// FUSION_REFUSAL_SHOWN when the message needed numbers and is already out. The first failed test
// decides. The main Phantling must be held by the hero, which PickSecond makes sure of, because it
// is read here without a null check.
std::uint32_t CDlgPetFusion::SecondRefusal(const CPhantling& q) {
    const bool bMode0 = m_nMode == 0;
    const CPhantling* pMain = g_objHero.GetPhantling(m_idMain);
    if (q.GetID() == LeaderId())
        return FUSION_TEXT_SECOND_LEADER;
    if (q.GetID() == m_idMain)
        return FUSION_TEXT_SECOND_IS_MAIN;
    if (q.IsInBattleGrave())
        return bMode0 ? FUSION_TEXT_GRAVE : FUSION_TEXT_MODE1_GRAVE;
    if ((q.GetFlags() & FUSION_FLAG_BLOOD_PACT) != 0)
        return FUSION_TEXT_BLOOD_PACT;
    // Mode 0 also accepts a whole family of types beside the main one's own. The division drops
    // the last digit, so types 109900 to 109909 all give 10990 and fit any main type. Mode 1 wants
    // the same type exactly.
    const bool bTypeFits =
        bMode0 ? q.GetType() / 10 == FUSION_UNIVERSAL_FAMILY || q.GetType() == pMain->GetType()
               : q.GetType() == pMain->GetType();
    if (!bTypeFits)
        return FUSION_TEXT_TYPE;
    if (bMode0) {
        // A main Phantling whose level fell below its minimum is dropped;
        // the second is still measured against the record it had.
        const std::uint32_t dwSecondLevel = m_dwSecondLevel;
        const std::uint32_t dwSecondScore = m_dwSecondScore;
        // Dropping the main one runs RefreshMain, which zeroes the minimum fields; that is why
        // both were copied beforehand.
        if (pMain->GetLevel() < m_dwMainLevel)
            SetMainPhantling(0);
        if (q.GetLevel() < dwSecondLevel) {
            ShowSystemTextFormatted(FUSION_TEXT_SECOND_LEVEL, dwSecondLevel);
            return FUSION_REFUSAL_SHOWN;
        }
        if (q.GetScore() < dwSecondScore) {
            // The score is compared as a whole number but shown in hundredths: a minimum of 2550
            // reads as 25.5.
            ShowSystemTextFormatted(FUSION_TEXT_SECOND_SCORE, dwSecondScore * 0.01);
            return FUSION_REFUSAL_SHOWN;
        }
        return 0;
    }
    if (q.GetLevel() < FUSION_MODE1_SECOND_LEVEL)
        return FUSION_TEXT_MODE1_SECOND_LEVEL;
    // A pair in which no initial attribute is found lower is refused in this mode.
    if (!CPhantlingRefine::IsAnyInitAttrLower(*pMain, q))
        return FUSION_TEXT_MODE1_ATTR;
    return 0;
}

void CDlgPetFusion::PickSecond(const CPhantling& q) {
    if (m_idMain == 0) {
        ShowSystemTextById(FUSION_TEXT_NO_MAIN);
        return;
    }
    // The main Phantling may have left the hero since it was picked. The area is then emptied and
    // the hint goes back to the start, without a message.
    if (g_objHero.GetPhantling(m_idMain) == nullptr) {
        SetMainPhantling(0);
        UpdateHint();
        return;
    }
    const std::uint32_t idRefusal = SecondRefusal(q);
    if (idRefusal == FUSION_REFUSAL_SHOWN)
        return;
    if (idRefusal != 0) {
        ShowSystemTextById(idRefusal);
        return;
    }
    AskOrTakeSecond(q);
}

// A Phantling with ten or more stars, or a top one, is not taken until the player confirms. When
// both apply, the ten-star question wins. A top Phantling with 9 stars gets the other question,
// which names its 9 stars.
void CDlgPetFusion::AskOrTakeSecond(const CPhantling& q) {
    const bool bTen = q.GetStars() >= 10;
    if (bTen || q.IsTopPet()) {
        char szText[256];
        if (bTen)
            SafeFormat(szText, CHero::DataSetText(FUSION_TEXT_ASK_STARS));
        else
            SafeFormat(szText, CHero::DataSetText(FUSION_TEXT_ASK_TOP), q.GetStars());
        // The id travels with the box, as nothing is stored until the answer arrives.
        // OnMsgBoxAnswer casts it back, so an id above the int range, such as 3000000000, passes
        // through as a negative number and returns unchanged.
        ShowMainMsgBox(FUSION_MSGBOX_SECOND, szText, static_cast<int>(q.GetID()));
        return;
    }
    SetSecondPhantling(q.GetID());
    m_staRequirement.SetWindowTextA("");
    UpdateHint();
}

void CDlgPetFusion::OnMsgBoxAnswer(int nKind, bool bOk, int nParam) {
    CMainWindow<IDD_CDlgPetFusion, 130>::OnMsgBoxAnswer(nKind, bOk, nParam);
    if (nKind == FUSION_MSGBOX_SECOND && bOk)
        OnConfirmFusion(static_cast<std::uint32_t>(nParam));
}

// Takes the second Phantling after the player agreed. Mode, main Phantling and leader are read as
// they stand now, not as they were when the question was asked; if the pair no longer fits, the
// window stays as it is.
void CDlgPetFusion::OnConfirmFusion(std::uint32_t idSecond) {
    // The choice is checked again: the box may have stood open a while.
    if (!g_objHero.GetPhantlingRefine().CanFuseById(m_nMode, m_idMain, idSecond, LeaderId()))
        return;
    SetSecondPhantling(idSecond);
    m_staRequirement.SetWindowTextA("");
    UpdateHint();
}

void CDlgPetFusion::SetPreview(SPreview& preview, const CPhantling* p) {
    preview.bShown = p != nullptr;
    // Start values for the figure, handed on to ReadPreviewFigure: no shift and full size. They
    // are set anew each time so that the placement of the last Phantling does not carry over.
    preview.nX = preview.nY = 0;
    preview.nZoom = 100;
    if (p == nullptr) {
        preview.pRole->ReleaseRole();
        return;
    }
    preview.pRole->SetLook(static_cast<int>(p->GetLook()));
    ReadPreviewFigure(p->GetType(), preview.nX, preview.nY, preview.nZoom);
}

void CDlgPetFusion::RefreshMain() {
    const CPhantling* p = g_objHero.GetPhantling(m_idMain);
    // The minimum values are zeroed first and filled only in mode 0 with a record at hand, so no
    // numbers of an earlier main Phantling remain.
    m_dwMainLevel = m_dwSecondLevel = m_dwSecondScore = 0;
    SFusionRecord record;
    if (m_nMode == 0 && p != nullptr && CPhantlingRefine::GetRecord(*p, record)) {
        m_dwMainLevel = record.dwMainLevel;
        m_dwSecondLevel = record.dwSecondLevel;
        m_dwSecondScore = record.dwSecondScore;
    }
    m_imgMainArea.SetTipShow(p != nullptr ? "" : CHero::DataSetText(FUSION_TEXT_MAIN_TIP));
    SetPreview(m_main, p);
    m_staMainName.SetWindowTextA(p != nullptr ? p->GetShownName() : "");
    char szLine[256];
    if (p == nullptr) {
        m_imgExpBar.SetTipShow("");
        m_imgExpBar.SetBarValue(0, 0, 0.0F);
        m_staMainStars.SetWindowTextA("");
        return;
    }
    const double dProgress = p->GetLevelProgress();
    SafeFormat(szLine, CHero::DataSetText(FUSION_TEXT_EXP_TIP), dProgress);
    m_imgExpBar.SetTipShow(szLine);
    // The progress is the level with its fraction, so taking off the level leaves the filled part
    // of the bar: 35.4 at level 35 gives 0.4.
    m_imgExpBar.SetBarValue(static_cast<std::uint32_t>(p->GetLevelUpExp()), FUSION_BAR_KIND_EXP,
                            static_cast<float>(dProgress - p->GetLevel()));
    SafeFormat(szLine, CHero::DataSetText(FUSION_TEXT_STARS), p->GetStars());
    m_staMainStars.SetWindowTextA(szLine);
}

void CDlgPetFusion::RefreshSecond() {
    const CPhantling* q = g_objHero.GetPhantling(m_idSecond);
    // An empty area says what it takes, as the main one does.
    m_imgSecondArea.SetTipShow(q != nullptr ? "" : CHero::DataSetText(FUSION_TEXT_MAIN_TIP));
    SetPreview(m_second, q);
    m_staSecondName.SetWindowTextA(q != nullptr ? q->GetShownName() : "");
    m_staSecondStars.SetTipShow("");
    if (q == nullptr) {
        m_staSecondStars.SetWindowTextA("");
        return;
    }
    uibase::SetFormatted(m_staSecondStars, FUSION_TEXT_STARS, q->GetStars());
    // The stars are compared with the main Phantling's, so the main id must be set before this
    // runs. A second one with 6 stars against a main one with 5 gets the warning colour and a tip;
    // equal stars do not. The normal colour is set explicitly because the control may still have
    // the other.
    const CPhantling* pMain = g_objHero.GetPhantling(m_idMain);
    if (pMain != nullptr && pMain->GetStars() < q->GetStars()) {
        m_staSecondStars.SetFontColor(FUSION_STARS_ABOVE_COLOUR);
        m_staSecondStars.SetTipShow(CHero::DataSetText(FUSION_TEXT_ABOVE_MAIN));
    } else {
        m_staSecondStars.SetFontColor(FUSION_STARS_COLOUR);
    }
}

// Prints the values RefreshMain loaded, so it has to run after the main Phantling was set. The
// pick of a second one empties the text again.
void CDlgPetFusion::UpdateRequirement() {
    if (m_nMode == 1) {
        m_staRequirement.SetWindowTextA("");
    } else if (m_nMode == 0) {
        uibase::SetFormatted(m_staRequirement, FUSION_TEXT_REQUIREMENT, m_dwSecondLevel,
                             m_dwSecondScore);
    }
}

// Picks the hint by how far the choice has come. The main Phantling is tested first, so a second
// one alone still gives the hint for an empty window. Call it after either id changes.
void CDlgPetFusion::UpdateHint() {
    const CPhantling* pMain = g_objHero.GetPhantling(m_idMain);
    if (m_idMain == 0 || pMain == nullptr) {
        m_staHint.SetWindowTextA(CHero::DataSetText(FUSION_TEXT_HINT_EMPTY));
    } else if (m_idSecond != 0) {
        m_staHint.SetWindowTextA(CHero::DataSetText(FUSION_TEXT_HINT_BOTH));
    } else if (m_nMode == 0) {
        uibase::SetFormatted(m_staHint, FUSION_TEXT_HINT_MAIN_MODE0, pMain->m_nQuality);
    } else {
        m_staHint.SetWindowTextA(CHero::DataSetText(FUSION_TEXT_HINT_MAIN));
    }
}

// Adds the mark to portraits that may be fused with the main Phantling and removes it from the
// others in one pass, so marks of an earlier choice vanish too. With bShow false, or without a
// main Phantling, the pass only removes.
void CDlgPetFusion::UpdatePortraitMarks(bool bShow) {
    if (m_pMain == nullptr)
        return;
    const CPhantling* pMain = g_objHero.GetPhantling(m_idMain);
    const CPhantlingRefine& refine = g_objHero.GetPhantlingRefine();
    for (int i = 0; i < CDlgPhantlingMain::GetBubbleCount(); ++i) {
        const int nKind = CDlgPhantlingMain::GetBubblePortraitKind(i);
        CYvCtrl* pPortrait = m_pMain->GetCtrl(CDlgPhantlingMain::GetBubblePortrait(i));
        if (pPortrait == nullptr || nKind < 1 || nKind > 4)
            continue;
        // Kinds count from 1 and the table from 0, so a deputy's kind 3 takes accord02. The range
        // test above keeps the index inside the table.
        const char* pszMark = kFusionMarks[nKind - 1];
        const std::uint32_t id = m_pMain->GetPhantlingOfCtrl(pPortrait->GetDlgCtrlID());
        const CPhantling* p = id != 0 ? g_objHero.GetPhantling(id) : nullptr;
        if (bShow && pMain != nullptr && refine.CanFuse(m_nMode, pMain, p, LeaderId()))
            pPortrait->AddFgEffect(pszMark);
        else
            pPortrait->DeleteFgEffect(pszMark);
    }
}

void CDlgPetFusion::OnOK() {
    if (m_idMain == 0) {
        ShowSystemTextById(FUSION_TEXT_OK_NO_MAIN);
        return;
    }
    if (m_idSecond == 0) {
        ShowSystemTextById(FUSION_TEXT_OK_NO_SECOND);
        return;
    }
    if (g_objHero.GetPhantling(m_idMain) == nullptr)
        return;
    // The effects start with the request, but the window does not wait for them until
    // OnFusionReply has accepted the answer.
    m_imgMainArea.AddFgEffect(FUSION_EFFECT);
    m_imgSecondArea.AddFgEffect(FUSION_EFFECT);
    g_objHero.GetPhantlingRefine().RequestRefine(m_nMode, m_idMain, m_idSecond);
}

void CDlgPetFusion::ProcessAnimation() {
    // Both conditions are needed: the reply must have come and the effect on the main area must be
    // over. An effect that ends before the reply leaves the window open.
    if (!m_bWaiting || m_imgMainArea.TestFgEffect(FUSION_EFFECT))
        return;
    // The flag is cleared before closing, so the dice window is opened once for each accepted
    // reply.
    m_bWaiting = false;
    m_btnOk.EnableWindow(true);
    ShowDialog(0);
    if (m_pDice != nullptr)
        m_pDice->Open();
}

void CDlgPetFusion::ProcessMarks() {
    if (m_idMain == 0 && m_idSecond != 0)
        return;
    const DWORD dwNow = timeGetTime();
    // The signed difference stays right when the millisecond clock wraps. With now at 4294967040
    // the next time becomes 244, and the difference is -500, so the marks still wait the full half
    // second; a plain comparison would fire at once.
    if (static_cast<std::int32_t>(dwNow - m_dwNextMarks) < 0)
        return;
    m_dwNextMarks = dwNow + FUSION_MARK_STEP_MS;
    UpdatePortraitMarks(true);
}

void CDlgPetFusion::ShowPreview(const SPreview& preview, const CYvCtrl& area) {
    RECT rc{};
    area.GetWindowRect(rc);
    if (!preview.bShown) {
        // An empty area still shows where the Phantling is dropped.
        if (area.IsWindowVisible())
            yvgui::ShowSlotFrame(rc);
        return;
    }
    // The figure is placed at the middle of the width and three quarters down, then shifted by its
    // own offsets. An area from 100 to 200 across and 0 to 120 down gives 150, 90 before the
    // shift.
    const POINT at{rc.left + (rc.right - rc.left) / 2 + preview.nX,
                   rc.top + (rc.bottom - rc.top) * 3 / 4 + preview.nY};
    preview.pRole->Process();
    preview.pRole->Show(at, preview.nZoom, FUSION_PREVIEW_TILT, FUSION_PREVIEW_ANGLE,
                        FUSION_PREVIEW_LOOP);
}

int CDlgPetFusion::Show() {
    const int r = CMainWindow<IDD_CDlgPetFusion, 130>::Show();
    if (!IsWindowVisible())
        return r;
    ProcessAnimation();
    // ProcessAnimation may just have closed the window, and then no figure or tip may be drawn any
    // more.
    if (!IsWindowVisible())
        return r;
    ProcessMarks();
    ShowPreview(m_main, m_imgMainArea);
    ShowPreview(m_second, m_imgSecondArea);
    // The tips come after both figures, so that neither figure is painted over a tip.
    ShowFusionTip(g_objHero.GetPhantling(m_idMain), m_imgMainArea);
    ShowFusionTip(g_objHero.GetPhantling(m_idSecond), m_imgSecondArea);
    return r;
}
