/*
 * Shows two columns of posts, civil and warrior, a page at a time, and lets the hero appoint,
 * replace or dismiss the Phantlings that hold them. ShowPage fills the panels from the hero's
 * appointment feature, and the button handlers read the post, holder and mode that FillPanel
 * stored there. An appoint click selects the panel and opens the candidate list of its column; a
 * dismissal also prepares a question in the ask window. The neighbouring windows come in through
 * SetWindows. Show runs on each draw and keeps the condition buttons and the tips in step with
 * those windows and the cursor.
 */
#include "ui/phantling/DlgPetOfficialBoard.h"

#include "dataset/GameDataSet.h"
#include "feature/Phantling.h"
#include "foundation/SafeFormat.h"
#include "gui/YvGui.h"
#include "role/Hero.h"
#include "ui/base/CompanionPlace.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/TipWnd.h"
#include "ui/phantling/DlgPetAppointAsk.h"
#include "ui/phantling/DlgPositionCondition.h"
#include "ui/phantling/PetCandidateList.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr std::uint32_t BOARD_TEXT_VACANT = 160356;
constexpr std::uint32_t BOARD_TEXT_ABOVE_LEVEL = 160357;
constexpr std::uint32_t BOARD_TEXT_CLOSED = 160358;
constexpr std::uint32_t BOARD_TEXT_HINT_NONE = 160372;
constexpr std::uint32_t BOARD_TEXT_HINT_CIVIL = 160373;
constexpr std::uint32_t BOARD_TEXT_HINT_WARRIOR = 160374;
constexpr std::uint32_t BOARD_TEXT_DISMISS_WARRIOR = 160375;
constexpr std::uint32_t BOARD_TEXT_DISMISS_CIVIL = 160447;
constexpr std::uint32_t BOARD_TEXT_DISMISS_CARD = 160462;
constexpr std::uint32_t BOARD_TEXT_CIVIL_HEAD_TITLE = 160393;
constexpr std::uint32_t BOARD_TEXT_CIVIL_HEAD_TIP = 160394;
constexpr std::uint32_t BOARD_TEXT_WARRIOR_HEAD_TITLE = 160395;
constexpr std::uint32_t BOARD_TEXT_WARRIOR_HEAD_TIP = 160396;
constexpr std::uint32_t BOARD_TEXT_SOUL_TIP = 160382;
constexpr std::uint32_t BOARD_TEXT_EXP_PANEL_TIP = 160413;
constexpr std::uint32_t BOARD_TEXT_EXP_RETURN_TIP = 160436;
constexpr int BOARD_SMALL_TIP_WIDTH = 280;
constexpr int BOARD_HEADER_TIP_WIDTH = 170;
// The warrior posts with a button of their own: the soul post and the card
// post, whose holder returns experience.
constexpr int BOARD_POSITION_SOUL = 113;
constexpr int BOARD_POSITION_CARD = 101;
constexpr int BOARD_GUI_MODE = 2;
constexpr int BOARD_PICTYPE_FACE = 14;
// The candidate lists overlap the board's edge by this much.
constexpr int BOARD_LIST_OVERLAP = 18;
constexpr int BOARD_LIST_TOP = 41;
constexpr const char* BOARD_MARK_SELECTED = "ChoiceOfficial";

// The ids of one column's panels, slot by slot.
struct SBoardPanelIds {
    // The tables below fill these fields by position, so a change of order here must be made in
    // each row too.
    unsigned head, panel, stars, effect, conditions, dismiss, appoint, ranking, soul, exp, name,
        holder, state;
};
constexpr SBoardPanelIds kBoardWarriorIds[5] = {
    {1964, 3825, 3732, 3733, 3734, 3731, 3730, 3735, 3794, 3801, 3737, 3736, 3785},
    {1965, 3839, 3741, 3742, 3743, 3740, 3739, 3744, 3795, 3802, 3746, 3745, 3786},
    {1966, 3848, 3750, 3751, 3752, 3749, 3748, 3753, 3796, 3803, 3755, 3754, 3787},
    {1967, 3857, 3759, 3760, 3761, 3758, 3757, 3762, 3797, 3804, 3764, 3763, 3788},
    {1968, 3866, 3768, 3769, 3770, 3767, 3766, 3771, 3798, 3805, 3773, 3772, 3789},
};
// The two zeros in each row fill soul and exp, which DoDataExchange binds for warrior panels
// alone.
constexpr SBoardPanelIds kBoardCivilIds[5] = {
    {1959, 3685, 3686, 3694, 3692, 3688, 3687, 3693, 0, 0, 3691, 3689, 3738},
    {1960, 3702, 3696, 3697, 3698, 3695, 3690, 3699, 0, 0, 3701, 3700, 3747},
    {1961, 3711, 3705, 3706, 3707, 3704, 3703, 3708, 0, 0, 3710, 3709, 3756},
    {1962, 3720, 3714, 3715, 3716, 3713, 3712, 3717, 0, 0, 3719, 3718, 3765},
    {1963, 3729, 3723, 3724, 3725, 3722, 3721, 3726, 0, 0, 3728, 3727, 3774},
};

const char* BoardText(std::uint32_t id) {
    return CHero::DataSetText(id);
}

// The star level as pictures: the digits of the whole stars, then the star.
void BoardShowStars(CMyYvPicTextCtrl& ctrl, std::uint32_t dwScore) {
    ctrl.Clear();
    char sz[16];
    // A score holds 100 per star and the rest is dropped: 1234 gives 12, drawn as Num1S and Num2S
    // before the star. A score below 100 shows a single 0.
    std::snprintf(sz, sizeof sz, "%u", dwScore / 100);
    for (const char* p = sz; *p != '\0'; ++p) {
        const std::string name = std::string("Phl_StarLev_Num") + *p + "S";
        ctrl.AddPicture(kControlAni, name.c_str(), false);
    }
    ctrl.AddPicture(kControlAni, "PetAppoint_CiStarPic", false);
    ctrl.Relayout();
}

// The appointment feature names the pictures for this post, Phantling type and number of whole
// stars; the old ones are cleared first, and the layout is done once at the end.
void BoardShowEffect(CMyYvPicTextCtrl& ctrl, int nPosition, std::uint32_t idType,
                     std::uint32_t dwScore) {
    ctrl.Clear();
    std::vector<std::string> pictures;
    g_objHero.GetPhantlingAppoint().GetEffectPictures(nPosition, idType, dwScore / 100, pictures);
    for (const std::string& name : pictures)
        ctrl.AddPicture(kControlAni, name.c_str(), false);
    ctrl.Relayout();
}

} // namespace

// The first PANELS_PER_COLUMN entries are the warrior panels, so Panel() has to return them for
// that type. The flag decides whether soul and exp are bound, added and shown.
CDlgPetOfficialBoard::CDlgPetOfficialBoard() : CMyYvDialog(IDD) {
    for (int i = 0; i < PANELS_PER_COLUMN; ++i)
        m_panels[static_cast<std::size_t>(i)].bWarrior = true;
}

CDlgPetOfficialBoard::~CDlgPetOfficialBoard() = default;

// OpenList, OnDismiss, OnConditions and OpenExpReturn test their window for null, so one that was
// not supplied just leaves that step out.
void CDlgPetOfficialBoard::SetWindows(CPetCandidateList* pCivil, CPetCandidateList* pWarrior,
                                      CDlgPositionCondition* pConditions, CDlgPetAppointAsk* pAsk,
                                      CMyYvDialog* pExpReturn) {
    m_pCivilList = pCivil;
    m_pWarriorList = pWarrior;
    m_pConditions = pConditions;
    m_pAsk = pAsk;
    m_pExpReturn = pExpReturn;
}

// Sets the heads up as face pictures, for which FillPanel later gives the face number as a string.
void CDlgPetOfficialBoard::PreSetParam() {
    for (SPanel& p : m_panels)
        p.head.InitPicture(nullptr, BOARD_PICTYPE_FACE, 0, 0);
}

void CDlgPetOfficialBoard::DoDataExchange() {
    for (int k = 0; k < PANELS_PER_COLUMN; ++k)
        for (int nType : {POSITION_TYPE_WARRIOR, POSITION_TYPE_CIVIL}) {
            const SBoardPanelIds& ids =
                (nType == POSITION_TYPE_WARRIOR ? kBoardWarriorIds
                                                : kBoardCivilIds)[static_cast<std::size_t>(k)];
            SPanel& p = Panel(nType, k);
            DDX_Control(ids.head, p.head);
            DDX_Control(ids.panel, p.panel);
            DDX_Control(ids.stars, p.stars);
            DDX_Control(ids.effect, p.effect);
            DDX_Control(ids.conditions, p.conditions);
            DDX_Control(ids.dismiss, p.dismiss);
            DDX_Control(ids.appoint, p.appoint);
            DDX_Control(ids.ranking, p.ranking);
            // The civil table has no ids for these two buttons, so they must not be bound there.
            if (p.bWarrior) {
                DDX_Control(ids.soul, p.soul);
                DDX_Control(ids.exp, p.exp);
            }
            DDX_Control(ids.name, p.name);
            DDX_Control(ids.holder, p.holder);
            DDX_Control(ids.state, p.state);
        }
    // The help id is left at 0 because the help button is bound separately on the next line.
    BindFrame(m_frame, 0, 0, IDC_CLOSE);
    DDX_Control(IDC_HELP, m_btnHelp);
    m_civil.DoDataExchange(*this);
    m_warrior.DoDataExchange(*this);
    DDX_Control(IDC_HINT, m_staHint);
    DDX_Control(IDC_CIVIL_HEADER, m_btnCivilHeader);
    DDX_Control(IDC_WARRIOR_HEADER, m_btnWarriorHeader);
    DDX_Control(IDC_SOUL_ICON, m_btnSoulIcon);
    DDX_Control(IDC_EXP_ICON, m_btnExpIcon);
    // These three are bound but kept off the screen: OnInitDialog adds them hidden, and
    // ShowBottomIcons hides them again.
    BindEach(m_btnHidden, {3791, 3792, 3793});
}

void CDlgPetOfficialBoard::MessageMap() {
    m_civil.MessageMap(*this, [this](int nStep) { OnPage(POSITION_TYPE_CIVIL, nStep); });
    m_warrior.MessageMap(*this, [this](int nStep) { OnPage(POSITION_TYPE_WARRIOR, nStep); });
    PushMsgMap(WM_COMMAND, IDC_EXP_ICON, [this] { OpenExpReturn(); });
    for (int k = 0; k < PANELS_PER_COLUMN; ++k) {
        const SBoardPanelIds& w = kBoardWarriorIds[static_cast<std::size_t>(k)];
        const SBoardPanelIds& c = kBoardCivilIds[static_cast<std::size_t>(k)];
        // The handlers capture the slot, not the post, because paging puts other posts in the same
        // panel. The mode is likewise read at the moment of the click, as FillPanel may have
        // changed it since.
        PushMsgMap(WM_COMMAND, w.appoint,
                   [this, k] { OnWarriorAppoint(k, Panel(POSITION_TYPE_WARRIOR, k).nMode); });
        PushMsgMap(WM_COMMAND, w.dismiss, [this, k] { OnDismiss(POSITION_TYPE_WARRIOR, k); });
        PushMsgMap(WM_COMMAND, w.conditions, [this, k] { OnConditions(POSITION_TYPE_WARRIOR, k); });
        PushMsgMap(WM_COMMAND, w.exp, [this] { OpenExpReturn(); });
        PushMsgMap(WM_COMMAND, c.appoint,
                   [this, k] { OnCivilAppoint(k, Panel(POSITION_TYPE_CIVIL, k).nMode); });
        PushMsgMap(WM_COMMAND, c.dismiss, [this, k] { OnDismiss(POSITION_TYPE_CIVIL, k); });
        PushMsgMap(WM_COMMAND, c.conditions, [this, k] { OnConditions(POSITION_TYPE_CIVIL, k); });
    }
}

int CDlgPetOfficialBoard::OnInitDialog() {
    SetUpOnce();
    for (SPanel& p : m_panels) {
        const auto controls = p.Controls();
        // A civil panel has no soul or exp button.
        const std::size_t nOwn = p.bWarrior ? controls.size() : controls.size() - 2;
        // Panel controls start hidden, and FillPanel shows those that the post's state calls for.
        for (std::size_t i = 0; i < nOwn; ++i)
            AddCtrl(controls[i], false);
        for (CMyYvPicTextCtrl* t : {&p.stars, &p.effect}) {
            t->SetOrder(0, false);
            t->SetLayoutMode(0);
        }
    }
    AddShown(m_frame, m_btnHelp);
    m_civil.AddTo(*this);
    m_warrior.AddTo(*this);
    AddShown(m_staHint, m_btnCivilHeader, m_btnWarriorHeader);
    AddCtrl(&m_btnSoulIcon, false);
    AddCtrl(&m_btnExpIcon, false);
    for (CMyYvButton& b : m_btnHidden)
        AddCtrl(&b, false);
    m_staHint.SetMutiLine(true);
    return 1;
}

// Fills both columns from page data on opening, as Refresh does nothing while the board is hidden.
// Without a main dialog or GUI manager just the change of mode is left out.
void CDlgPetOfficialBoard::OnShown() {
    if (IUiMainDlg* pMain = UiMainDlg())
        if (IYvGuiMgr* pGui = pMain->GetGuiMgr())
            pGui->SetInterfaceMode(BOARD_GUI_MODE);
    ShowPage(POSITION_TYPE_CIVIL);
    ShowPage(POSITION_TYPE_WARRIOR);
    ShowHint();
}

// Takes down both candidate lists and the conditions window with the board. The ask window and the
// experience return window are not touched.
void CDlgPetOfficialBoard::OnHidden() {
    for (CMyYvDialog* p :
         {static_cast<CMyYvDialog*>(m_pWarriorList), static_cast<CMyYvDialog*>(m_pCivilList),
          static_cast<CMyYvDialog*>(m_pConditions)})
        if (p != nullptr && p->IsWindowVisible())
            p->ShowDialog(0);
}

// The base handles the move first, since PlaceLists positions the lists relative to the board.
void CDlgPetOfficialBoard::OnMove(int x, int y) {
    CMyYvDialog::OnMove(x, y);
    PlaceLists();
}

// Does nothing on a hidden board. The pages are filled before the selection is marked, so that the
// marks match the rows now on display.
void CDlgPetOfficialBoard::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    ShowPage(POSITION_TYPE_CIVIL);
    ShowPage(POSITION_TYPE_WARRIOR);
    ShowSelection(POSITION_TYPE_WARRIOR);
    ShowSelection(POSITION_TYPE_CIVIL);
    ShowHint();
}

// Drops the selection and rebuilds the whole board, so the hint and the appoint buttons change as
// well. ClearSelection(nType) updates nothing but the panel marks.
void CDlgPetOfficialBoard::ClearWarriorSelection() {
    m_warrior.ClearSelection();
    Refresh();
}

void CDlgPetOfficialBoard::ClearCivilSelection() {
    m_civil.ClearSelection();
    Refresh();
}

void CDlgPetOfficialBoard::ResetPanel(SPanel& panel) {
    // Zero has a meaning in these fields: nPosition 0 is a slot without a post, and idHolder 0 a
    // post without a holder. ShowBottomIcons, OnDismiss and CheckConditionButtons depend on it.
    panel.idHolder = 0;
    panel.idType = 0;
    panel.nPosition = 0;
    panel.dwScore = 0;
    panel.effect.Clear();
    panel.stars.Clear();
    panel.head.ClearPicture();
    panel.panel.SetBackGroundAni("");
    panel.name.SetWindowTextA("");
    panel.holder.SetWindowTextA("");
    panel.state.SetWindowTextA("");
    // Everything is hidden here, so FillPanel has to show what it needs and can return early
    // without leaving buttons of an earlier page behind.
    for (CYvCtrl* c : panel.Controls())
        c->ShowWindow(0);
}

void CDlgPetOfficialBoard::ShowPage(int nType) {
    const int nPage = Column(nType).GetPage();
    const int nCount = CPhantlingAppoint::GetPositionAmount(nType);
    // The max keeps a post count of 0 from going negative. A page out of range blanks the column
    // and returns before the page controls and bottom icons are updated.
    if (nPage < 0 || nPage > std::max(nCount - 1, 0) / PANELS_PER_COLUMN + 1) {
        for (int k = 0; k < PANELS_PER_COLUMN; ++k)
            ResetPanel(Panel(nType, k));
        return;
    }
    for (int k = 0; k < PANELS_PER_COLUMN; ++k)
        FillPanel(Panel(nType, k), Column(nType).IndexOf(k), nType);
    Column(nType).ShowPages(CPhantlingAppoint::GetPageCount(nType));
    // The icons are worked out from the warrior panels, so this must follow the filling. Callers
    // show the civil column first, and the warrior call then settles the icons.
    ShowBottomIcons();
}

// Puts a panel into one of five states: blank when the ordinal has no post, closed, above the
// hero's level, held, or vacant. It starts from a reset panel each time, and each state returns as
// soon as it is complete.
void CDlgPetOfficialBoard::FillPanel(SPanel& panel, int nOrdinal, int nType) {
    ResetPanel(panel);
    SPositionInfo info;
    g_objHero.GetPhantlingAppoint().GetPositionInfo(nType, nOrdinal, info);
    if (!info.bExists)
        return;
    // These controls are common to each existing post; appoint, dismiss, ranking, soul and exp
    // stay hidden until the state is known.
    for (CYvCtrl* c : {static_cast<CYvCtrl*>(&panel.head), static_cast<CYvCtrl*>(&panel.panel),
                       static_cast<CYvCtrl*>(&panel.stars), static_cast<CYvCtrl*>(&panel.effect),
                       static_cast<CYvCtrl*>(&panel.conditions), static_cast<CYvCtrl*>(&panel.name),
                       static_cast<CYvCtrl*>(&panel.holder), static_cast<CYvCtrl*>(&panel.state)})
        c->ShowWindow(5);
    const bool bCivil = nType == POSITION_TYPE_CIVIL;
    panel.nPosition = info.holder.usPosition;
    const std::string name = CPhantlingAppoint::GetPositionName(panel.nPosition);
    if (!name.empty())
        panel.name.SetWindowTextA(name.c_str());
    panel.bReachable = info.bReachable;
    // A closed or unreachable post is greyed and returns before any appoint or dismiss button is
    // shown. A post can be both, and then the closed text wins.
    if (!info.bOpen || !info.bReachable) {
        for (CYvCtrl* c : panel.Actions())
            c->EnableWindow(false);
        panel.panel.SetBackGroundAni(bCivil ? "PetAppoint_CivilianGreyBG"
                                            : "PetAppoint_WarriorGreyBG");
        if (!info.bOpen) {
            panel.state.SetWindowTextA(BoardText(BOARD_TEXT_CLOSED));
            panel.conditions.ShowWindow(0);
        } else {
            panel.state.SetWindowTextA(BoardText(BOARD_TEXT_ABOVE_LEVEL));
            // Comes after the loop that disables the action buttons, so that the conditions of a
            // post out of reach can still be opened.
            panel.conditions.EnableWindow(true);
        }
        return;
    }
    // The panels are reused from page to page, so buttons disabled for an earlier post must be
    // enabled again.
    for (CYvCtrl* c : panel.Actions())
        c->EnableWindow(true);
    panel.panel.SetBackGroundAni(bCivil ? "PetAppoint_CiviGeneralBG" : "PetAppoint_WarrGeneralBG");
    const CPetCandidateList* pList = List(nType);
    // Tells whether the column's candidate list is set to this very post. The appoint button then
    // turns into a cancel button; position 0 in the list matches nothing.
    const bool bListShowsIt =
        pList != nullptr && pList->GetPosition() != 0 && pList->GetPosition() == panel.nPosition;
    if (info.holder.idPhantling != 0) {
        panel.idHolder = info.holder.idPhantling;
        panel.dwScore = info.holder.dwScore;
        panel.idType = info.holder.idType;
        // A type without a face number leaves the head cleared by ResetPanel.
        if (const std::uint32_t nFace = GetPhantlingFace(panel.idType); nFace != 0) {
            panel.head.SetFrame(0);
            panel.head.SetPicture(std::to_string(nFace).c_str(), 0, false);
        }
        panel.holder.SetWindowTextA(info.holder.strName.c_str());
        BoardShowEffect(panel.effect, panel.nPosition, panel.idType, panel.dwScore);
        BoardShowStars(panel.stars, panel.dwScore);
        // The mode and the button's picture must change together, because the click handler acts
        // on the mode alone.
        panel.nMode = bListShowsIt ? MODE_CANCEL : MODE_REPLACE;
        panel.appoint.SetBackGroundAni(bListShowsIt ? "Public_CancelBtn2"
                                                    : "PetAppoint_RejiggerBtn");
        panel.appoint.ShowWindow(5);
        panel.dismiss.ShowWindow(5);
        panel.ranking.ShowWindow(5);
        if (panel.bWarrior) {
            // A held post shows its extra button by number: 113 the soul button, 101 the exp
            // button, and any other post neither.
            panel.soul.ShowWindow(panel.nPosition == BOARD_POSITION_SOUL ? 5 : 0);
            panel.exp.ShowWindow(panel.nPosition == BOARD_POSITION_CARD ? 5 : 0);
        }
        return;
    }
    panel.state.SetWindowTextA(BoardText(BOARD_TEXT_VACANT));
    // A vacant post offers appoint or cancel; dismiss and ranking stay hidden since there is no
    // holder.
    panel.nMode = bListShowsIt ? MODE_CANCEL : MODE_APPOINT;
    panel.appoint.SetBackGroundAni(bListShowsIt ? "Public_CancelBtn2" : "PetAppoint_AppointBtn");
    panel.appoint.ShowWindow(5);
}

// Step reports whether the page moved, so a click at either end rebuilds nothing.
void CDlgPetOfficialBoard::OnPage(int nType, int nStep) {
    if (Column(nType).Step(nStep, CPhantlingAppoint::GetPageCount(nType)))
        Refresh();
}

// Looks at the warrior panels now on display, so an icon goes away when its post is paged out of
// view or loses its holder.
void CDlgPetOfficialBoard::ShowBottomIcons() {
    bool bSoul = false;
    bool bExp = false;
    for (int k = 0; k < PANELS_PER_COLUMN; ++k) {
        const SPanel& p = Panel(POSITION_TYPE_WARRIOR, k);
        bSoul = bSoul || (p.nPosition == BOARD_POSITION_SOUL && p.idHolder != 0);
        bExp = bExp || (p.nPosition == BOARD_POSITION_CARD && p.idHolder != 0);
    }
    m_btnSoulIcon.ShowWindow(bSoul ? 5 : 0);
    m_btnExpIcon.ShowWindow(bExp ? 5 : 0);
    for (CMyYvButton& b : m_btnHidden)
        b.ShowWindow(0);
}

void CDlgPetOfficialBoard::ShowHint() {
    // A selection of -1 means none. If both columns have one, the warrior hint is shown.
    const std::uint32_t id = m_warrior.GetSelection() != -1 ? BOARD_TEXT_HINT_WARRIOR
                             : m_civil.GetSelection() != -1 ? BOARD_TEXT_HINT_CIVIL
                                                            : BOARD_TEXT_HINT_NONE;
    m_staHint.SetWindowTextA(BoardText(id));
}

// Hands back the index the column gives for the slot; the handlers here ignore it.
int CDlgPetOfficialBoard::SelectPanel(int nSlot, int nType) {
    const int nIndex = Column(nType).Select(nSlot);
    ShowSelection(nType);
    return nIndex;
}

void CDlgPetOfficialBoard::ClearSelection(int nType) {
    Column(nType).ClearSelection();
    ShowSelection(nType);
}

void CDlgPetOfficialBoard::ShowSelection(int nType) {
    for (int k = 0; k < PANELS_PER_COLUMN; ++k) {
        CMyYvImage& image = Panel(nType, k).panel;
        if (Column(nType).IsSelectedRow(k)) {
            // Tested first so that repeated refreshes do not add the same mark twice.
            if (!image.TestFgEffect(BOARD_MARK_SELECTED))
                image.AddFgEffect(BOARD_MARK_SELECTED);
        } else {
            image.DeleteFgEffect(BOARD_MARK_SELECTED);
        }
    }
}

void CDlgPetOfficialBoard::OnWarriorAppoint(int nSlot, int nMode) {
    OnAppoint(POSITION_TYPE_WARRIOR, nSlot, nMode);
}

void CDlgPetOfficialBoard::OnCivilAppoint(int nSlot, int nMode) {
    OnAppoint(POSITION_TYPE_CIVIL, nSlot, nMode);
}

// In cancel mode the click undoes the choice: the mark goes and the column's list is hidden.
// Appoint and replace are treated alike, by selecting the panel and opening the list for its post.
void CDlgPetOfficialBoard::OnAppoint(int nType, int nSlot, int nMode) {
    if (nSlot < 0 || nSlot >= PANELS_PER_COLUMN)
        return;
    if (nMode == MODE_CANCEL) {
        ClearSelection(nType);
        if (CPetCandidateList* pList = List(nType))
            pList->ShowDialog(0);
        return;
    }
    SelectPanel(nSlot, nType);
    OpenList(nType, Panel(nType, nSlot).nPosition);
}

// The post is set before the list is shown, so that it does not open on the post chosen earlier.
void CDlgPetOfficialBoard::OpenList(int nType, int nPosition) {
    CPetCandidateList* pList = List(nType);
    if (pList == nullptr)
        return;
    pList->SetPosition(nPosition);
    pList->ShowDialog(5);
}

// Selects the post and opens its candidate list, then asks for confirmation; the dismissal itself
// is left to the ask window. A post without a name or with value 0 does nothing at all.
void CDlgPetOfficialBoard::OnDismiss(int nType, int nSlot) {
    if (nSlot < 0 || nSlot >= PANELS_PER_COLUMN)
        return;
    SPanel& panel = Panel(nType, nSlot);
    const std::string name = CPhantlingAppoint::GetPositionName(panel.nPosition);
    const std::uint32_t dwValue = CPhantlingAppoint::GetPositionValue(panel.nPosition);
    if (name.empty() || dwValue == 0)
        return;
    SelectPanel(nSlot, nType);
    OpenList(nType, panel.nPosition);
    const std::uint32_t nStars = panel.dwScore / 100;
    // The holder's name is read back from the label that FillPanel wrote.
    const std::string holder = panel.holder.GetWindowText();
    char szText[1024] = "";
    // The question has three forms: a civil post names the effect that goes with it, a warrior
    // post gives its value and the holder's rank, and the card post gives one number. The
    // arguments must fit the text chosen.
    if (nType == POSITION_TYPE_CIVIL) {
        char szEffect[256] = "";
        g_objHero.GetPhantlingAppoint().GetEffectText(panel.nPosition, panel.idType, nStars,
                                                      szEffect, sizeof szEffect);
        SafeFormat(szText, BoardText(BOARD_TEXT_DISMISS_CIVIL), holder.c_str(), name.c_str(),
                   szEffect);
    } else if (panel.nPosition != BOARD_POSITION_CARD) {
        const int nRank =
            CPhantlingAppoint::QueryPositionRank(panel.nPosition, panel.idType, nStars);
        SafeFormat(szText, BoardText(BOARD_TEXT_DISMISS_WARRIOR), holder.c_str(), name.c_str(),
                   dwValue, nRank, name.c_str(), name.c_str());
    } else {
        // The effect counts in tenths, so 25 is shown as 2.5. Unless exactly one value comes back,
        // the question's text stays empty.
        const std::vector<int> e =
            CPhantlingAppoint::QueryPositionEffect(panel.nPosition, panel.idType, nStars);
        if (e.size() == 1)
            SafeFormat(szText, BoardText(BOARD_TEXT_DISMISS_CARD), holder.c_str(), e[0] * 0.1);
    }
    // A question still on the screen is not overwritten by a second one. The selection and the
    // list opened above stay in either case.
    if (panel.idHolder == 0 || m_pAsk == nullptr || m_pAsk->IsWindowVisible())
        return;
    // Request and text are set before the window is shown; the holder's id says whom an answer
    // concerns.
    m_pAsk->SetRequest(CDlgPetAppointAsk::KIND_DISMISS, panel.idHolder, 0);
    m_pAsk->SetText(szText);
    m_pAsk->ShowDialog(5);
}

// If the conditions window is already open it just changes to this post; if it is closed it opens,
// unless its position is 0. The position is then read back from the window, so the buttons follow
// what it really holds.
void CDlgPetOfficialBoard::OnConditions(int nType, int nSlot) {
    if (nSlot < 0 || nSlot >= PANELS_PER_COLUMN || m_pConditions == nullptr)
        return;
    m_pConditions->SetPosition(Panel(nType, nSlot).nPosition);
    if (!m_pConditions->IsWindowVisible() && m_pConditions->GetPosition() != 0)
        m_pConditions->ShowDialog(5);
    CheckConditionButtons(m_pConditions->GetPosition());
}

// Checks the button of the post whose conditions are on display and unchecks the others; 0
// unchecks them all. Panels of unreachable posts are passed over.
void CDlgPetOfficialBoard::CheckConditionButtons(int nPosition) {
    if (!IsWindowVisible())
        return;
    for (SPanel& p : m_panels)
        if (p.bReachable)
            p.conditions.SetChecked(nPosition != 0 && nPosition == p.nPosition);
}

int CDlgPetOfficialBoard::Show() {
    const int n = CMyYvDialog::Show();
    // Asked on each draw, so closing the conditions window by any route clears the check mark
    // without a call back to the board.
    CheckConditionButtons(m_pConditions != nullptr && m_pConditions->IsWindowVisible()
                              ? m_pConditions->GetPosition()
                              : 0);
    ShowFlyTip();
    return n;
}

void CDlgPetOfficialBoard::OpenExpReturn() {
    if (m_pExpReturn != nullptr && !m_pExpReturn->IsWindowVisible())
        m_pExpReturn->ShowDialog(5);
}

// Puts the civil list at the board's left side and the warrior list at its right. A hidden board
// leaves them where they are.
void CDlgPetOfficialBoard::PlaceLists() {
    if (!IsWindowVisible())
        return;
    uibase::PlaceLeftOf(*this, m_pCivilList, BOARD_LIST_OVERLAP, BOARD_LIST_TOP);
    uibase::PlaceRightOf(*this, m_pWarriorList, BOARD_LIST_OVERLAP, BOARD_LIST_TOP);
}

namespace {

// Visibility counts as well as position, because buttons such as soul and exp stay bound while
// hidden and must not answer the cursor.
bool ShownAndHit(const CYvCtrl& c, POINT pt) {
    return c.IsWindowVisible() && c.PtInWindow(pt);
}

POINT LowerRight(const CYvCtrl& c) {
    RECT rc{};
    c.GetWindowRect(rc);
    return POINT{rc.right, rc.bottom};
}

// One white line in a box at the control's lower-right corner.
void ShowSmallTip(const CYvCtrl& c, const std::string& text) {
    if (text.empty())
        return;
    const POINT pt = LowerRight(c);
    CTipWnd tip;
    tip.AddBox(pt.x, pt.y, 0x80000000, BOARD_SMALL_TIP_WIDTH, 0, 1);
    tip.AddTextWrap(text.c_str(), 0xffffff, 0, 14);
    tip.Show();
}

// A failed formatting gives an empty string, for which ShowSmallTip draws no box.
template <class... A> std::string BoardLine(std::uint32_t idText, const A&... args) {
    char buf[512];
    return SafeFormatN(buf, sizeof buf, BoardText(idText), args...) < 0 ? std::string()
                                                                        : std::string(buf);
}

// The count of experience the hero may take back: -1 (all bits set) until
// the server has told it.
int ExpReturnCount() {
    return static_cast<int>(g_objHero.GetExpReturnTotal());
}

} // namespace

void CDlgPetOfficialBoard::ShowSoulTip(const CYvCtrl& c) {
    ShowSmallTip(
        c, BoardLine(BOARD_TEXT_SOUL_TIP, static_cast<std::uint32_t>(g_objHero.GetCodeValue(72))));
}

void CDlgPetOfficialBoard::ShowExpPanelTip(const CYvCtrl& c) {
    // The tip runs on each draw while the cursor rests on the button. Storing 0 before the request
    // makes the next draw take the other path, so the list is asked for once and the tip shows 0
    // until the count arrives.
    if (ExpReturnCount() < 0) {
        // Ask once; the answer brings the count.
        g_objHero.SetExpReturnTotal(0);
        g_objHero.RequestCardList();
        return;
    }
    ShowSmallTip(c, BoardLine(BOARD_TEXT_EXP_PANEL_TIP, ExpReturnCount()));
}

void CDlgPetOfficialBoard::ShowExpReturnTip(const CYvCtrl& c) {
    if (ExpReturnCount() == -1) {
        g_objHero.RequestCardList();
        return;
    }
    ShowSmallTip(c, BoardLine(BOARD_TEXT_EXP_RETURN_TIP, ExpReturnCount()));
}

// Finds what lies under the cursor and draws its tip, on each draw of the board. Column headers
// come first and end the search; then follow the panels slot by slot, and last the two bottom
// icons.
void CDlgPetOfficialBoard::ShowFlyTip() {
    const IYvGuiMgr* pGui = YvGuiMgrQuery();
    IUiMainDlg* pMain = UiMainDlg();
    // A missing main dialog does not stop the search: just the position and effect tips need it,
    // and they test for it themselves.
    if (pGui == nullptr || !IsWindowVisible())
        return;
    const POINT pt = pGui->GetCursorPos();
    // A column's header explains its kind of post: the title in yellow,
    // the explanation in white, below the header's lower-left corner.
    for (const auto& [pHeader, idTitle, idTip] :
         {std::tuple{&m_btnWarriorHeader, BOARD_TEXT_WARRIOR_HEAD_TITLE,
                     BOARD_TEXT_WARRIOR_HEAD_TIP},
          std::tuple{&m_btnCivilHeader, BOARD_TEXT_CIVIL_HEAD_TITLE, BOARD_TEXT_CIVIL_HEAD_TIP}}) {
        if (!ShownAndHit(*pHeader, pt))
            continue;
        RECT rc{};
        pHeader->GetWindowRect(rc);
        CTipWnd tip;
        tip.AddBox(rc.left, rc.bottom, 0x80000000, BOARD_HEADER_TIP_WIDTH, 0, 1);
        tip.AddTextWrap(BoardText(idTitle), 0xffff00, 0, 14);
        tip.AddTextWrap(BoardText(idTip), 0xffffff, 0, 14);
        tip.Show();
        return;
    }
    const CPhantlingAppoint& appoint = g_objHero.GetPhantlingAppoint();
    const auto positionTip = [&](const SPanel& panel, int nType, int nSlot) {
        if (pMain == nullptr)
            return;
        SPositionInfo info;
        // Uses the same ordinal as ShowPage, so the tip describes the post on the current page.
        // The information is fetched afresh because the panel keeps just part of it.
        appoint.GetPositionInfo(nType, Column(nType).IndexOf(nSlot), info);
        pMain->ShowPositionTip(LowerRight(panel.head), panel.nPosition, info);
    };
    const auto effectTip = [&](const SPanel& panel) {
        if (pMain == nullptr)
            return;
        const POINT at = LowerRight(panel.effect);
        // Takes the full score, unlike GetEffectText and GetEffectPictures, which are given whole
        // stars.
        pMain->ShowEffectTip(at.x, at.y, panel.nPosition, panel.idType, panel.dwScore);
    };
    for (int k = 0; k < PANELS_PER_COLUMN; ++k) {
        const SPanel& warrior = Panel(POSITION_TYPE_WARRIOR, k);
        const SPanel& civil = Panel(POSITION_TYPE_CIVIL, k);
        // A hit on a warrior head settles this slot, so its other controls are not tested.
        if (ShownAndHit(warrior.head, pt)) {
            positionTip(warrior, POSITION_TYPE_WARRIOR, k);
            continue;
        }
        if (ShownAndHit(warrior.effect, pt))
            effectTip(warrior);
        if (ShownAndHit(warrior.soul, pt))
            ShowSoulTip(warrior.soul);
        else if (ShownAndHit(warrior.exp, pt))
            ShowExpPanelTip(warrior.exp);
        else if (ShownAndHit(civil.head, pt))
            positionTip(civil, POSITION_TYPE_CIVIL, k);
        else if (ShownAndHit(civil.effect, pt))
            effectTip(civil);
    }
    if (ShownAndHit(m_btnSoulIcon, pt))
        ShowSoulTip(m_btnSoulIcon);
    if (ShownAndHit(m_btnExpIcon, pt))
        ShowExpReturnTip(m_btnExpIcon);
}
