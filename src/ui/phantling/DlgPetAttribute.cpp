/*
 * Shows one Phantling of the line-up in detail, the hero's own or an observed player's, beside a
 * two-page list to choose from. SelectIndex is the centre: it stores the chosen id in
 * m_idSelected, and FillDetails passes that Phantling on to the controls, the tab windows and the
 * open appraisal. Ids are stored and looked up again when needed, in the own or the observed
 * Phantlings depending on the host's mode. Show runs for each drawn frame and paints figure,
 * stars, list faces and tips itself; ShowList has to run before ShowListTip, which reads the hover
 * it found.
 */
#include "ui/phantling/DlgPetAttribute.h"

#include "battle/Battle.h"
#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "foundation/BaseFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "gfx/MyPicture.h"
#include "gui/YvGui.h"
#include "network/msg/MsgExpBall.h"
#include "network/msg/MsgObserve.h"
#include "role/Dummy.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "ui/base/PreviewFigure.h"
#include "ui/base/TipWnd.h"
#include "ui/base/UiBaseShared.h"
#include "ui/phantling/DlgBuffAdvisor.h"
#include "ui/phantling/DlgPetInitScore.h"
#include "ui/phantling/DlgPhantlingHost.h"
#include "ui/phantling/DlgPhantlingPower.h"
#include "ui/phantling/PhantlingCharacteristic.h"
#include "window/WinMsg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

constexpr std::uint32_t ATTR_TEXT_LEVEL = 251202;
constexpr std::uint32_t ATTR_TEXT_LEVEL_TIP = 251201;
constexpr std::uint32_t ATTR_TEXT_LEVEL_LIMIT = 160639;
constexpr std::uint32_t ATTR_TEXT_IDENTITY = 160225;
constexpr std::uint32_t ATTR_TEXT_NO_IDENTITY = 160226;
constexpr std::uint32_t ATTR_TEXT_LIST_TIP = 250352;
constexpr std::uint32_t ATTR_TEXT_STAR_TIP = 200022;
constexpr std::uint32_t ATTR_TEXT_BLOOD_PACT = 250980;
constexpr std::uint32_t ATTR_TEXT_BLOOD_PACT_END = 250981;
constexpr std::uint32_t ATTR_TEXT_RELEASE_TOTEM = 200622;
constexpr std::uint32_t ATTR_TEXT_RELEASE_BLOOD_PACT = 251050;
constexpr std::uint32_t ATTR_FLAG_NATIVE = 0x01;
constexpr std::uint32_t ATTR_FLAG_PACT = 0x08;
constexpr std::uint32_t ATTR_FLAG_PACT_END = 0x10;
constexpr int ATTR_PREVIEW_TILT = -20;
// Comes to 0.08 for each millisecond, so a frame of 50 ms hands a step of 4 to the turning.
constexpr float ATTR_TURN_PER_MS = 10.0f * 0.008f;
constexpr DWORD ATTR_TIP_BOX = 0x80000000;
constexpr DWORD ATTR_TIP_TEXT = 0xffffff;
constexpr int ATTR_TIP_FONT = 14;
// The share added on each side, so a hovered face grows by twice this in width and in height.
constexpr float ATTR_HOVER_GROWTH = 0.08f;
// The crystal upgrade's experience-ball request.
constexpr int ATTR_EXPBALL_CRYSTAL = 8;

// The attribute window's record of a Phantling type (the entry for 0 where
// the type has none and bDefault is set).
const CRoleRecord* AttrTypeShow(std::uint32_t idType, bool bDefault) {
    // Null without role data. With bDefault set, a type that has no entry gets the entry for 0
    // through NeedRecord; otherwise the caller has to cope with null.
    IRoleDataEx* pEx = RoleDataExQuery();
    if (pEx == nullptr)
        return nullptr;
    if (const CRoleRecord* p = pEx->GetRecord(ROLETABLE_PHANTLING_TYPE_SHOW, idType))
        return p;
    return bDefault
               ? pEx->NeedRecord(ROLETABLE_PHANTLING_TYPE_SHOW, 0, "typeshow", "CDlgPetAttribute")
               : nullptr;
}

// The fallback works for each text by itself: a type may have its own picture and still take the
// effect from entry 0. An empty string means that neither entry names one.
std::string AttrTypeShowText(std::uint32_t idType, std::size_t nOffset, std::size_t nSize) {
    // The type's own entry, or the default's where the type names nothing.
    for (const CRoleRecord* p : {AttrTypeShow(idType, false), AttrTypeShow(0, false)})
        if (p != nullptr)
            if (std::string s = p->Text(nOffset, nSize); !s.empty())
                return s;
    return {};
}

// The identity-tag number the Phantling info record carries (0: none).
std::uint32_t AttrIdentityTag(const CPhantling& phantling) {
    return phantling.m_nInfoValue;
}

// The time of the last turn step, for every window that turns a preview.
DWORD g_dwAttributeTurn = 0;

int AttrFontHeight() {
    return CMyBitmap::GetFontSize();
}

// A box of white lines at a point.
void AttrTipLines(int x, int y, std::initializer_list<std::string> lines) {
    CTipWnd tip;
    tip.AddBox(x, y, ATTR_TIP_BOX, 0, 0, 1);
    for (const std::string& line : lines)
        tip.AddText(line.c_str(), ATTR_TIP_TEXT, 0, ATTR_TIP_FONT);
    tip.Show();
}

} // namespace

CDlgPetAttribute::CDlgPetAttribute() : CMyYvDialog(IDD), m_pPreview(std::make_unique<CDummy>()) {}

// Defined here, where Dummy.h makes CDummy a complete type, which destroying the preview object
// requires.
CDlgPetAttribute::~CDlgPetAttribute() = default;

// The four windows may be null: the methods here test each pointer before they use it, and the
// features that depend on it then do nothing or fall back.
void CDlgPetAttribute::SetWindows(CDlgPhantlingHost* pHost, CDlgPhantlingPower* pPower,
                                  CDlgBuffAdvisor* pAdvisor, CDlgPetInitScore* pAppraisal) {
    m_pHost = pHost;
    m_pPower = pPower;
    m_pAdvisor = pAdvisor;
    m_pAppraisal = pAppraisal;
}

// A tab comes as two pointers to cover two jobs: the window is shown and hidden by OnTab and
// HideTabs, the interface receives the Phantling from FillDetails, even while its window is
// hidden.
void CDlgPetAttribute::SetTab(int nTab, CMyYvDialog* pWindow, IPhantlingAttributeTab* pTab) {
    if (nTab < 0 || nTab >= TAB_AMOUNT)
        return;
    m_tabWindows[static_cast<std::size_t>(nTab)] = pWindow;
    m_tabs[static_cast<std::size_t>(nTab)] = pTab;
}

void CDlgPetAttribute::PreSetParam() {
    for (std::size_t i = 0; i < LIST_AMOUNT; ++i)
        m_images[i].InitPicture("", 3, 0, 0);
}

// The running indices fix the layout of the arrays: the list pictures take the first LIST_AMOUNT
// places of m_images, which PreSetParam and Refresh rely on, and model, star, background and
// special follow. An id added here needs room in its array: the images hold four beyond the list,
// the statics seven and the buttons 24.
void CDlgPetAttribute::DoDataExchange() {
    std::size_t nImage = 0;
    std::size_t nStatic = 0;
    std::size_t nButton = 0;
    for (unsigned id : kListIds)
        DDX_Control(id, m_images[nImage++]);
    for (unsigned id : {IDC_MODEL, IDC_STAR, IDC_BACKGROUND, IDC_SPECIAL})
        DDX_Control(id, m_images[nImage++]);
    for (unsigned id : {IDC_LABEL_FIRST, IDC_LABEL_SECOND, IDC_NAME, IDC_LEVEL, IDC_IDENTITY,
                        IDC_SCORE, IDC_SCORE_EXTRA})
        DDX_Control(id, m_statics[nStatic++]);
    for (unsigned id : {IDC_PAGE_UP,
                        IDC_PAGE_DOWN,
                        IDC_TURN_LEFT,
                        IDC_TURN_RIGHT,
                        IDC_STAR_RATING,
                        IDC_TAB_GROWTH,
                        IDC_TAB_INITIAL,
                        IDC_TAB_TALENT,
                        IDC_TAB_SKILL,
                        IDC_RENAME,
                        IDC_WALK,
                        IDC_POWER,
                        IDC_DETAIL,
                        IDC_BACKPACK,
                        IDC_NATIVE,
                        IDC_BLOOD_PACT,
                        IDC_BLOOD_PACT_END,
                        IDC_CLOSE,
                        IDC_HELP,
                        IDC_RELEASE,
                        IDC_CRYSTAL_UPGRADE,
                        IDC_CRYSTAL_TRANSFORM,
                        IDC_TOTEM,
                        IDC_ELEMENT})
        DDX_Control(id, m_buttons[nButton++]);
}

void CDlgPetAttribute::MessageMap() {
    for (int i = 0; i < TAB_AMOUNT; ++i)
        PushMsgMap(WM_COMMAND, kTabButtonIds[static_cast<std::size_t>(i)], [this, i] { OnTab(i); });
    // A click passes bForce as false, so clicking an empty place keeps the present selection.
    for (int i = 0; i < LIST_AMOUNT; ++i)
        if (i != 8)
            PushMsgMap(WM_COMMAND, kListIds[static_cast<std::size_t>(i)],
                       [this, i] { SelectIndex(i, false); });
    PushMsgMap(WM_COMMAND, IDC_PAGE_UP, [this] { ShowSecondPage(); });
    PushMsgMap(WM_COMMAND, IDC_PAGE_DOWN, [this] { ShowFirstPage(); });
    PushMsgMap(WM_COMMAND, IDC_RENAME, [this] { OnRename(); });
    PushMsgMap(WM_COMMAND, IDC_WALK, [this] { OnWalk(); });
    PushMsgMap(WM_COMMAND, IDC_POWER, [this] { OnCombatPower(); });
    PushMsgMap(WM_COMMAND, IDC_DETAIL, [this] { OnDetail(); });
    PushMsgMap(WM_COMMAND, IDC_STAR_RATING, [this] { OnStarRating(); });
    PushMsgMap(WM_COMMAND, IDC_STAR, [this] { OnStarRating(); });
    PushMsgMap(WM_COMMAND, IDC_BACKPACK, [this] { OnBackpack(); });
    PushMsgMap(WM_COMMAND, IDC_CLOSE, [this] { OnClose(); });
    PushMsgMap(WM_COMMAND, IDC_RELEASE, [this] { OnRelease(); });
    PushMsgMap(WM_COMMAND, IDC_CRYSTAL_UPGRADE, [this] { OnCrystalUpgrade(); });
    PushMsgMap(WM_COMMAND, IDC_CRYSTAL_TRANSFORM, [this] {
        if (!IsObserving())
            PostMainDlgCmd(UICMD_ANAGENESIS_OPEN, 0);
    });
}

int CDlgPetAttribute::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    // The controls are added and put into their starting state once; a repeated call ends here.
    if (!FirstInit())
        return 1;
    AddShown(m_images, m_statics, m_buttons);
    // The window starts on the first page with the list places hidden; ShowFirstPage or
    // ShowSecondPage brings them up when a selection is made.
    for (unsigned id : {IDC_PAGE_DOWN, IDC_LABEL_SECOND, IDC_CRYSTAL_UPGRADE, IDC_CRYSTAL_TRANSFORM,
                        IDC_RELEASE, IDC_BLOOD_PACT, IDC_BLOOD_PACT_END, IDC_TOTEM})
        GetCtrl(id)->ShowWindow(0);
    for (unsigned id : kListIds)
        GetCtrl(id)->ShowWindow(0);
    GetCtrl(IDC_LABEL_FIRST)->SetWindowTextA("1/2");
    GetCtrl(IDC_LABEL_SECOND)->SetWindowTextA("2/2");
    return 1;
}

// ---- Lookups ----

bool CDlgPetAttribute::IsObserving() const {
    // Without a host the window counts as showing the hero's own Phantlings.
    return m_pHost != nullptr && m_pHost->IsObserveMode();
}

// Yields null for id 0. Callers have to expect null for other ids as well, since an id can outlast
// the Phantling it was taken from.
const CPhantling* CDlgPetAttribute::LookUp(std::uint32_t id) const {
    if (id == 0)
        return nullptr;
    return IsObserving() ? g_objHero.GetObservedPhantling(id) : g_objHero.GetPhantling(id);
}

// The tab keeps the id and not the pointer, and Shown looks it up at each use, so a Phantling that
// has gone leaves no dangling pointer behind. A null Phantling is stored as 0, which Shown turns
// back into null.
void CPhantlingIdTab::SetPhantling(const CPhantling* p) {
    m_idPhantling = p != nullptr ? p->GetID() : 0;
}

const CPhantling* CPhantlingIdTab::Shown() const {
    if (m_pAttribute != nullptr)
        return m_pAttribute->LookUp(m_idPhantling);
    return m_idPhantling != 0 ? g_objHero.GetPhantling(m_idPhantling) : nullptr;
}

void CDlgPetAttribute::ShowTabButtons() {
    for (unsigned id : {IDC_TAB_GROWTH, IDC_TAB_INITIAL, IDC_TAB_TALENT, IDC_TAB_SKILL, IDC_SCORE,
                        IDC_SCORE_EXTRA})
        if (CYvCtrl* p = GetCtrl(id))
            p->Show();
}

// Maps a list index to an id: 0 is the leader, 1 and 2 the deputies, 3 the mount, 4 to 8 are
// unused, and from 9 on come the follower groups of nine. Index 22 gives group (22 - 9) / 9 = 1
// and place 13 % 9 = 4. An empty or invalid place yields 0.
std::uint32_t CDlgPetAttribute::GetIdAt(int nIndex) const {
    if (m_pHost == nullptr || nIndex < 0 || nIndex >= LIST_AMOUNT)
        return 0;
    const SPhantlingLineup& shown = m_pHost->GetShownLineup();
    if (nIndex == 0)
        return shown.idLeader;
    if (nIndex <= 2)
        return shown.deputies[static_cast<std::size_t>(nIndex - 1)];
    // The mount place shows the own mount, also while observing.
    if (nIndex == 3)
        return m_pHost->GetMountId();
    if (nIndex < 9)
        return 0;
    const auto nGroup = static_cast<std::size_t>((nIndex - 9) / 9);
    return shown.groups[nGroup][static_cast<std::size_t>((nIndex - 9) % 9)];
}

bool CDlgPetAttribute::CursorOver(unsigned nCtrlId) const {
    return phantlingtabs::IsShownUnderCursor(GetCtrl(nCtrlId));
}

// Yields 0 while the power window is hidden, so a Phantling it showed earlier doesn't count.
std::uint32_t CDlgPetAttribute::GetPowerPhantling() const {
    return m_pPower != nullptr && m_pPower->IsWindowVisible() ? m_pPower->GetPhantling() : 0;
}

std::uint32_t CDlgPetAttribute::GetAdvisorPhantling() const {
    return m_pAdvisor != nullptr && m_pAdvisor->IsWindowVisible() ? m_pAdvisor->GetPhantling() : 0;
}

// ---- Choosing ----

void CDlgPetAttribute::SelectIndex(int nIndex, bool bForce) {
    // Indices 4 to 8 have no Phantling behind them, so they are refused even when bForce is set.
    if (nIndex < 0 || nIndex >= LIST_AMOUNT || (nIndex >= 4 && nIndex <= 8))
        return;
    const std::uint32_t id = GetIdAt(nIndex);
    // bForce lets an empty place be selected: m_idSelected becomes 0 and FillDetails blanks the
    // details. OnShown needs this so that an earlier selection doesn't survive when there is no
    // leader.
    if (!bForce && id == 0)
        return;
    m_idSelected = id;
    const unsigned nCtrl = kListIds[static_cast<std::size_t>(nIndex)];
    // The frame comes off the old control before it goes on the new one, so choosing the same
    // place again doesn't stack a second effect.
    if (m_nSelectedCtrl != 0)
        GetCtrl(m_nSelectedCtrl)->DeleteFgEffect("select02");
    GetCtrl(nCtrl)->AddFgEffect("select02");
    m_nSelectedCtrl = nCtrl;
    // Another player's Phantling is asked for its details once.
    if (IsObserving() && id != 0 && !g_objHero.IsObservedPhantlingDetailed(id)) {
        CMsgObserve msg;
        if (msg.Create(OBSERVE_PHANTLING_DETAIL, m_pHost->GetObservedRole(), id))
            msg.Send();
        else
            LogMsg("Phantling attributes: the details of %u could not be asked for.",
                   static_cast<unsigned>(id));
    }
    // Turns to the page that holds the place: 0 to 3 and 9 to 17 are on the first, 18 and above on
    // the second.
    if (nIndex < 18)
        ShowFirstPage();
    else
        ShowSecondPage();
    FillDetails();
}

void CDlgPetAttribute::SelectById(std::uint32_t idPhantling) {
    if (idPhantling == 0 || m_pHost == nullptr)
        return;
    // The own line-up by list index: the mount and the five unused places
    // hold nothing here.
    std::array<std::uint32_t, LIST_AMOUNT> ids{};
    ids[0] = m_pHost->GetLeader();
    ids[1] = m_pHost->GetDeputies()[0];
    ids[2] = m_pHost->GetDeputies()[1];
    for (int g = 0; g < CDlgPhantlingHost::GROUP_AMOUNT; ++g)
        for (int k = 0; k < CDlgPhantlingHost::GROUP_SIZE; ++k)
            ids[static_cast<std::size_t>(9 + 9 * g + k)] =
                m_pHost->GetFollowerGroup(g)[static_cast<std::size_t>(k)];
    // The position in ids is the list index itself: place 4 of group 1 lies at 9 + 9 + 4 = 22, the
    // reverse of what GetIdAt works out. An id outside the line-up changes nothing.
    const auto it = std::find(ids.begin(), ids.end(), idPhantling);
    if (it != ids.end())
        SelectIndex(static_cast<int>(it - ids.begin()), true);
}

void CDlgPetAttribute::ShowFirstPage() {
    m_nPage = 0;
    GetCtrl(IDC_PAGE_UP)->ShowWindow(5);
    GetCtrl(IDC_LABEL_FIRST)->ShowWindow(5);
    GetCtrl(IDC_PAGE_DOWN)->ShowWindow(0);
    GetCtrl(IDC_LABEL_SECOND)->ShowWindow(0);
    for (int i = 0; i < LIST_AMOUNT; ++i) {
        // The first page has leader, deputies, mount and the first follower group. ShowList
        // repeats this split, so both have to change together.
        const bool bFirst = i < 4 || (i >= 9 && i < 18);
        GetCtrl(kListIds[static_cast<std::size_t>(i)])->ShowWindow(bFirst ? 5 : 0);
    }
}

void CDlgPetAttribute::ShowSecondPage() {
    m_nPage = 1;
    GetCtrl(IDC_PAGE_DOWN)->ShowWindow(5);
    GetCtrl(IDC_LABEL_SECOND)->ShowWindow(5);
    GetCtrl(IDC_PAGE_UP)->ShowWindow(0);
    GetCtrl(IDC_LABEL_FIRST)->ShowWindow(0);
    for (int i = 0; i < LIST_AMOUNT; ++i)
        GetCtrl(kListIds[static_cast<std::size_t>(i)])->ShowWindow(i >= 18 ? 5 : 0);
}

// Hides each tab window that was set and releases the buttons. OnTab calls it before opening a
// tab, so two tab windows are never left open side by side by a click.
void CDlgPetAttribute::HideTabs() {
    for (CMyYvDialog* p : m_tabWindows)
        if (p != nullptr)
            p->ShowDialog(0);
    // Only the open tab's button stays pressed.
    for (unsigned id : kTabButtonIds) {
        CYvCtrl* pTab = GetCtrl(id);
        pTab->SetFrame(0);
        if (auto* pButton = dynamic_cast<CYvButton*>(pTab))
            pButton->SetChecked(false);
    }
}

// nTab is used as an index without a test, so it has to lie between 0 and TAB_AMOUNT - 1. A tab
// whose window was never set still gets its button pressed.
void CDlgPetAttribute::OnTab(int nTab) {
    HideTabs();
    if (CMyYvDialog* p = m_tabWindows[static_cast<std::size_t>(nTab)])
        p->ShowDialog(5);
    if (auto* pButton =
            dynamic_cast<CYvButton*>(GetCtrl(kTabButtonIds[static_cast<std::size_t>(nTab)])))
        pButton->SetChecked(true);
}

// ---- Details ----

std::string CDlgPetAttribute::IdentityText(const CPhantling& phantling) const {
    char sz[128] = "";
    const std::uint32_t nTag = AttrIdentityTag(phantling);
    // Tag 0 means that the Phantling has none and gets the fixed text. If the formatting fails,
    // the result is empty and not half a sentence.
    if (nTag != 0) {
        if (SafeFormat(sz, uibase::Str(ATTR_TEXT_IDENTITY), nTag) < 0)
            sz[0] = '\0';
        return sz;
    }
    return uibase::Str(ATTR_TEXT_NO_IDENTITY);
}

std::string CDlgPetAttribute::LevelText(const CPhantling& phantling) const {
    char sz[128] = "";
    if (SafeFormat(sz, uibase::Str(ATTR_TEXT_LEVEL), phantling.CalcLevelWithExp(0)) < 0)
        sz[0] = '\0';
    return sz;
}

void CDlgPetAttribute::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsInitDone())
        return;
    // The list controls hold no picture of their own: ShowList paints the faces over their places,
    // and the controls supply position, clicks and the selection frame.
    for (std::size_t i = 0; i < LIST_AMOUNT; ++i) {
        m_images[i].ClearPicture();
        m_images[i].SetFrame(1);
    }
    FillDetails();
}

void CDlgPetAttribute::FillDetails() {
    if (!IsInitDone())
        return;
    const CPhantling* p = Selected();
    // Null is an ordinary case here, for an empty place or an id without data. A Phantling without
    // a type record is different: the method stops early, so the tabs also keep what they had.
    if (p != nullptr) {
        const CRoleRecord* pType = p->GetTypeRecord();
        if (pType == nullptr) {
            // The texts of the Phantling shown before stay.
            LogMsg(BRISEL_LOG_STAR "ASSERT(false) in %d line of %s" BRISEL_LOG_STAR, __LINE__,
                   __FILE__);
            return;
        }
        ShowDetails(*p);
    } else {
        ShowNoDetails();
    }
    // Each fill turns the figure back to its starting angle, also when the same Phantling is
    // filled again, as OnWalk does.
    m_fAngle = START_ANGLE;
    // The tabs are told about null too, so that they don't go on showing the Phantling before.
    for (IPhantlingAttributeTab* pTab : m_tabs)
        if (pTab != nullptr)
            pTab->SetPhantling(p);
    if (m_pInfo != nullptr)
        m_pInfo->SetPhantling(p);
    // A hidden appraisal is left alone; OnStarRating hands over the id when it asks the host to
    // toggle it.
    if (m_pAppraisal != nullptr && m_pAppraisal->IsWindowVisible()) {
        m_pAppraisal->SetPhantling(m_idSelected);
        m_pAppraisal->RefreshIfShown();
    }
}

void CDlgPetAttribute::ShowDetails(const CPhantling& phantling) {
    m_pPreview->SetLook(static_cast<int>(phantling.GetLook()));
    // False when the type has no figure data; Show then leaves the figure out, while the texts
    // still appear.
    m_bPreview = ReadPreviewFigure(phantling.GetType(), m_nPreviewX, m_nPreviewY, m_nPreviewZoom);
    GetCtrl(IDC_NAME)->SetWindowTextA(phantling.GetShownName());
    GetCtrl(IDC_LEVEL)->SetWindowTextA(LevelText(phantling).c_str());
    GetCtrl(IDC_IDENTITY)->SetWindowTextA(IdentityText(phantling).c_str());
    for (unsigned id :
         {IDC_TURN_LEFT, IDC_TURN_RIGHT, IDC_NAME, IDC_BACKGROUND, IDC_IDENTITY, IDC_STAR_RATING})
        GetCtrl(id)->ShowWindow(5);
    char sz[32] = "";
    // The score is kept in hundredths: 4567 appears as 45.67.
    std::snprintf(sz, sizeof sz, "%.2f", static_cast<double>(phantling.GetScore()) * 0.01);
    GetCtrl(IDC_SCORE)->SetWindowTextA(sz);
    GetCtrl(IDC_SCORE_EXTRA)->SetWindowTextA("0.00");
    // These buttons belong to the hero's own Phantlings and disappear while another player is
    // observed. For IDC_NATIVE the flag test further down has the last word.
    for (unsigned id : {IDC_POWER, IDC_RENAME, IDC_WALK, IDC_BACKPACK, IDC_DETAIL, IDC_NATIVE})
        GetCtrl(id)->ShowWindow(IsObserving() ? 0 : 5);
    GetCtrl(IDC_WALK)->SetBackGroundAni(phantling.m_bFollowing != 0 ? "PhantlingAttribute_Back"
                                                                    : "Phl_Name_ShowBtn");
    const std::uint32_t dwFlags = phantling.GetFlags();
    // The end state needs both bits: flags 0x18 show the ending pact, 0x08 alone the running pact,
    // and 0x10 alone neither picture.
    const bool bPactEnd =
        (dwFlags & (ATTR_FLAG_PACT | ATTR_FLAG_PACT_END)) == (ATTR_FLAG_PACT | ATTR_FLAG_PACT_END);
    GetCtrl(IDC_BLOOD_PACT)->ShowWindow((dwFlags & ATTR_FLAG_PACT) != 0 && !bPactEnd ? 5 : 0);
    GetCtrl(IDC_BLOOD_PACT_END)->ShowWindow(bPactEnd ? 5 : 0);
    GetCtrl(IDC_NATIVE)->ShowWindow((dwFlags & ATTR_FLAG_NATIVE) != 0 ? 5 : 0);
    // The special function of the type: a picture with its explanation.
    CYvCtrl* pSpecial = GetCtrl(IDC_SPECIAL);
    // Asked without the default entry, so a type that has no entry of its own, or names no picture
    // there, has the special function hidden.
    const CRoleRecord* pShow = AttrTypeShow(phantling.GetType(), false);
    const std::string strPicture =
        pShow != nullptr ? pShow->Text(PHANTLING_TYPE_SHOW_SPECIAL, PHANTLING_TYPE_SHOW_NAME) : "";
    if (!strPicture.empty()) {
        pSpecial->ShowWindow(5);
        pSpecial->SetBackGroundAni(strPicture.c_str());
        pSpecial->SetTipShow(
            pShow->Text(PHANTLING_TYPE_SHOW_SPECIAL_TIP, PHANTLING_TYPE_SHOW_TIP).c_str(),
            0xffffffff, 0);
    } else {
        pSpecial->ShowWindow(0);
    }
}

// Level and score are not hidden but go to an empty text and 0.00. What is hidden here stays so
// until ShowDetails shows it again.
void CDlgPetAttribute::ShowNoDetails() {
    m_bPreview = false;
    GetCtrl(IDC_NAME)->SetWindowTextA("");
    GetCtrl(IDC_LEVEL)->SetWindowTextA("");
    for (unsigned id :
         {IDC_TURN_LEFT, IDC_TURN_RIGHT, IDC_NAME, IDC_RENAME, IDC_POWER, IDC_WALK, IDC_BACKPACK,
          IDC_DETAIL, IDC_NATIVE, IDC_TOTEM, IDC_BLOOD_PACT, IDC_BLOOD_PACT_END, IDC_BACKGROUND,
          IDC_IDENTITY, IDC_STAR_RATING, IDC_SPECIAL})
        GetCtrl(id)->ShowWindow(0);
    GetCtrl(IDC_SCORE)->SetWindowTextA("0.00");
    GetCtrl(IDC_SCORE_EXTRA)->SetWindowTextA("0.00");
}

// ---- Buttons ----

void CDlgPetAttribute::OnRename() {
    if (!IsObserving())
        PostMainDlgCmd(UICMD_SHOW_RENAME, static_cast<int>(m_idSelected));
}

void CDlgPetAttribute::OnWalk() {
    const CBattle* pBattle = PeekDefaultBattle();
    // Walking is limited to the hero's own Phantlings and to times without a running battle; a
    // missing battle object counts as none.
    if (IsObserving() || (pBattle != nullptr && pBattle->IsActive()) ||
        g_objHero.GetPhantling(m_idSelected) == nullptr)
        return;
    // Calls a walking one back, or calls the one walking before back and
    // sends this one walking (refused while the hero cannot move).
    g_objHero.TogglePetFollow(m_idSelected, 0);
    // Filled again so that the button picture follows m_bFollowing, which decides between the
    // calling back and the sending picture.
    FillDetails();
}

void CDlgPetAttribute::OnCombatPower() {
    if (m_pPower == nullptr)
        return;
    // An id whose Phantling can't be found counts as 0. The button then opens a hidden window for
    // the selection, switches an open one to a different Phantling, and closes it if it already
    // shows this one or nothing is selected.
    const std::uint32_t id = Selected() != nullptr ? m_idSelected : 0;
    if (!m_pPower->IsWindowVisible()) {
        if (id == 0)
            return;
        m_pPower->SetPhantling(id);
        m_pPower->ShowDialog(5);
    } else if (id != 0 && id != m_pPower->GetPhantling()) {
        m_pPower->SetPhantling(id);
    } else {
        m_pPower->ShowDialog(0);
    }
}

void CDlgPetAttribute::OnDetail() {
    if (m_pAdvisor == nullptr || g_objHero.GetPhantling(m_idSelected) == nullptr)
        return;
    // A second press for the same Phantling closes the advisor; with another one selected, the
    // advisor moves on to it. The test above admits own Phantlings only.
    if (m_pAdvisor->IsWindowVisible() && m_pAdvisor->GetPhantling() == m_idSelected) {
        m_pAdvisor->ShowDialog(0);
        return;
    }
    m_pAdvisor->OpenFor(m_idSelected);
}

void CDlgPetAttribute::OnStarRating() {
    if (Selected() != nullptr && m_pHost != nullptr)
        m_pHost->ToggleInitScore(m_idSelected);
}

void CDlgPetAttribute::OnBackpack() {
    if (m_pHost != nullptr)
        m_pHost->ToggleGatherBag();
}

// This window is closed by hiding its host; it hides itself directly only when it has none.
void CDlgPetAttribute::OnClose() {
    if (m_pHost != nullptr)
        m_pHost->ShowDialog(0);
    else
        ShowDialog(0);
}

void CDlgPetAttribute::OnRelease() {
    if (IsObserving())
        return;
    if (const CPhantling* p = g_objHero.GetPhantling(m_idSelected)) {
        // The totem is tested first, so a Phantling that has both a totem mark and a pact gets the
        // totem text. Either one ends in a chat hint, and no command is posted.
        const char* pszRefusal = p->m_bTotemMark != 0 ? uibase::Str(ATTR_TEXT_RELEASE_TOTEM)
                                 : (p->GetFlags() & ATTR_FLAG_PACT) != 0
                                     ? uibase::Str(ATTR_TEXT_RELEASE_BLOOD_PACT)
                                     : nullptr;
        if (pszRefusal != nullptr) {
            g_objChatMsgList.AddMsg(pszRefusal, CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
            return;
        }
    }
    PostMainDlgCmd(UICMD_SHOW_PHANTLING_ELEMENT, static_cast<int>(m_idSelected));
}

void CDlgPetAttribute::OnCrystalUpgrade() {
    if (m_idSelected == 0)
        return;
    CMsgExpBall msg;
    if (msg.Create(m_idSelected, ATTR_EXPBALL_CRYSTAL, 0))
        msg.Send();
}

// ---- Messages ----

void CDlgPetAttribute::OnShown() {
    m_nPage = 0;
    // The leader is selected first as a fallback, then the requested place replaces it if there is
    // one; -1 stands for no request. Both are forced, so an empty place is accepted. OnTab comes
    // last, when FillDetails has already given the tabs their Phantling.
    SelectIndex(0, true);
    // A double click in the line-up window asked for one place; the request
    // holds for this showing.
    if (m_pHost != nullptr && m_pHost->GetAttributeIndex() >= 0)
        SelectIndex(m_pHost->GetAttributeIndex(), true);
    Refresh();
    OnTab(0);
}

void CDlgPetAttribute::OnHidden() {
    HideTabs();
    if (m_pInfoWindow != nullptr)
        m_pInfoWindow->ShowDialog(0);
    // The next showing from the tab bar starts at the leader again.
    if (m_pHost != nullptr && m_pHost->GetAttributeIndex() >= 0)
        m_pHost->ShowAttributeIndex(-1, m_pHost->GetSelectedPhantling());
    // The effect's name is cleared along with the effect: ShowType compares names and would
    // otherwise take it as still present at the next showing and not add it again.
    if (!m_strEffect.empty())
        GetCtrl(IDC_MODEL)->DeleteFgEffect(m_strEffect.c_str());
    m_strEffect.clear();
}

int CDlgPetAttribute::PreTranslateMessage(MSG* pMsg) {
    // Where PressedInBattle yields a control, only the harmless buttons in kAllowed and the list
    // places go through. Returning 1 swallows the press, so commands such as rename, walk or
    // release don't reach their handlers.
    if (const CYvCtrl* pCtrl = phantlingtabs::PressedInBattle(*this, pMsg)) {
        static constexpr unsigned kAllowed[] = {
            IDC_CLOSE,       IDC_POWER,       IDC_DETAIL,     IDC_PAGE_UP,   IDC_PAGE_DOWN,
            IDC_TURN_LEFT,   IDC_TURN_RIGHT,  IDC_TAB_GROWTH, IDC_TAB_SKILL, IDC_TAB_TALENT,
            IDC_TAB_INITIAL, IDC_STAR_RATING, IDC_BACKPACK};
        const unsigned nId = pCtrl->GetDlgCtrlID();
        const bool bAllowed =
            std::find(std::begin(kAllowed), std::end(kAllowed), nId) != std::end(kAllowed) ||
            std::find(kListIds.begin(), kListIds.end(), nId) != kListIds.end();
        if (!bAllowed)
            return 1;
    }
    return CMyYvDialog::PreTranslateMessage(pMsg);
}

// Presses on the window's own surface get no handling of the library.
void CDlgPetAttribute::OnLButtonDown(unsigned, POINT) {}
void CDlgPetAttribute::OnLButtonUp(unsigned, POINT) {}

// ---- Drawing ----

void CDlgPetAttribute::ProcessRotation() {
    const DWORD dwNow = timeGetTime();
    m_pPreview->Process();
    // The step grows with the time since the last call, so the turning speed doesn't depend on the
    // frame rate: 20 ms give 1.6 and 40 ms give 3.2.
    m_fAngle +=
        phantlingtabs::HeldTurn(ATTR_TURN_PER_MS * static_cast<float>(dwNow - g_dwAttributeTurn),
                                GetCtrl(IDC_TURN_LEFT), GetCtrl(IDC_TURN_RIGHT));
    g_dwAttributeTurn = dwNow;
}

// The picture has to be painted anew in each frame, while the effect stays on the control. The
// effect is therefore touched only when its name differs from m_strEffect, ignoring case; adding
// it each time would pile it up. A null Phantling removes it.
void CDlgPetAttribute::ShowType(const CPhantling* p) {
    CYvCtrl* pModel = GetCtrl(IDC_MODEL);
    const RECT rc = phantlingtabs::RectOf(pModel);
    const std::uint32_t idType = p != nullptr ? p->GetType() : 0;
    if (p != nullptr) {
        const std::string strPicture =
            AttrTypeShowText(idType, PHANTLING_TYPE_SHOW_PICTURE, PHANTLING_TYPE_SHOW_NAME);
        if (!strPicture.empty())
            phantlingtabs::DrawControlPicture(strPicture.c_str(), rc.left, rc.top);
    }
    const std::string strEffect =
        p != nullptr
            ? AttrTypeShowText(idType, PHANTLING_TYPE_SHOW_EFFECT, PHANTLING_TYPE_SHOW_NAME)
            : std::string();
    if (strEffect.empty()) {
        if (!m_strEffect.empty())
            pModel->DeleteFgEffect(m_strEffect.c_str());
        m_strEffect.clear();
        return;
    }
    if (strcasecmp(strEffect.c_str(), m_strEffect.c_str()) == 0)
        return;
    if (!m_strEffect.empty())
        pModel->DeleteFgEffect(m_strEffect.c_str());
    pModel->AddFgEffect(strEffect.c_str());
    m_strEffect = strEffect.substr(0, 99);
}

void CDlgPetAttribute::ShowStarLevel(const CPhantling& phantling) const {
    const RECT rc = phantlingtabs::RectOf(GetCtrl(IDC_STAR));
    phantlingtabs::DrawStarLevel(phantling.GetScore(), rc, rc.top + (rc.bottom - rc.top) / 2, true,
                                 false);
}

void CDlgPetAttribute::ShowList() {
    // The hover is found afresh in each frame, so it never outlives a turned page or a moved
    // cursor.
    m_nHoverCtrl = 0;
    m_idHover = 0;
    const POINT cursor = uibase::CursorPos();
    for (int i = 0; i < LIST_AMOUNT; ++i) {
        const bool bFirstPage = i < 4 || (i >= 9 && i < 18);
        if ((m_nPage == 0) != bFirstPage)
            continue;
        const CYvCtrl* pPicture = GetCtrl(kListIds[static_cast<std::size_t>(i)]);
        // The leader's place is left out while its control is hidden, and the mount's while
        // observing, because GetIdAt would give the hero's own mount there.
        if ((i == 0 && !pPicture->IsWindowVisible()) || (i == 3 && IsObserving()))
            continue;
        const std::uint32_t id = GetIdAt(i);
        RECT rc = phantlingtabs::RectOf(pPicture);
        // The first place under the cursor wins. An empty place can be the hovered one too; its id
        // of 0 then yields no tip.
        const bool bHover = m_nHoverCtrl == 0 && pPicture->PtInWindow(cursor);
        if (bHover) {
            m_nHoverCtrl = pPicture->GetDlgCtrlID();
            m_idHover = id;
        }
        const CPhantling* p = LookUp(id);
        if (p == nullptr)
            continue;
        if (bHover) {
            // Cut to whole pixels: a face 60 wide grows by 4 on each side to 68. Only the painted
            // rectangle grows; the hover test goes on using the control, so the growth can't
            // change which place is hit.
            const int dx =
                static_cast<int>(static_cast<float>(rc.right - rc.left) * ATTR_HOVER_GROWTH);
            const int dy =
                static_cast<int>(static_cast<float>(rc.bottom - rc.top) * ATTR_HOVER_GROWTH);
            rc = RECT{rc.left - dx, rc.top - dy, rc.right + dx, rc.bottom + dy};
        }
        uibase::ShowPhantlingFace(p->GetFace(), p->GetName(), rc);
    }
    if (m_nPage == 0) {
        // Place 4 holds no Phantling; its rectangle only says where this picture goes on the first
        // page.
        const RECT rc = phantlingtabs::RectOf(GetCtrl(kListIds[4]));
        if (CMyPicture* p = uibase::Frame0("ani/Control.Ani", "Phl_Detail_EstopPic")) {
            const CMyRect src{0, 0, 256, 64};
            p->ShowEx(rc.left + 1, rc.top - 2, &src, 256, 64);
        }
    }
}

void CDlgPetAttribute::ShowListTip() const {
    const CPhantling* p = m_nHoverCtrl != 0 ? LookUp(m_idHover) : nullptr;
    if (p == nullptr)
        return;
    char sz[256] = "";
    if (SafeFormat(sz, uibase::Str(ATTR_TEXT_LIST_TIP), p->GetStars(), p->GetLevel()) < 0)
        sz[0] = '\0';
    // The width is an estimate of half the font height for each byte of the longer line: 12 bytes
    // at height 14 give 84 pixels.
    const int nFontWidth = AttrFontHeight() / 2;
    const int nWidth =
        nFontWidth * static_cast<int>(std::max(std::strlen(p->GetShownName()), std::strlen(sz)));
    const RECT rc = phantlingtabs::RectOf(GetCtrl(m_nHoverCtrl));
    // Centred under the face, then kept on the screen: a face from 10 to 60 with a tip 84 wide
    // gives 10 - 17 = -7, which becomes 0. The right edge is applied last and so wins over the
    // left one.
    int x = rc.left + (rc.right - rc.left - nWidth) / 2;
    x = std::min(std::max(x, 0), CMyBitmap::GetScreenWidth() - nWidth - 4);
    // Leaves room for three font heights, so that the tip of a face near the lower edge moves up
    // instead of running off the screen.
    const int y = std::min(static_cast<int>(rc.bottom) + 2,
                           CMyBitmap::GetScreenHeight() - (3 * AttrFontHeight() + 4) - 4);
    AttrTipLines(x, y, {p->GetShownName(), sz});
}

void CDlgPetAttribute::ShowControlTips(const CPhantling& phantling) const {
    const int nFont = AttrFontHeight();
    char sz[256] = "";
    // The branches form one chain, so at most one of these tips appears; a failed format gives an
    // empty line.
    if (CursorOver(IDC_STAR)) {
        const RECT rc = phantlingtabs::RectOf(GetCtrl(IDC_STAR));
        if (SafeFormat(sz, uibase::Str(ATTR_TEXT_STAR_TIP), phantling.GetScore()) < 0)
            sz[0] = '\0';
        AttrTipLines(rc.left, rc.top - nFont - 2, {sz});
    } else if (CursorOver(IDC_LEVEL) || CursorOver(IDC_IDENTITY)) {
        const bool bLevel = CursorOver(IDC_LEVEL);
        const RECT rc = phantlingtabs::RectOf(GetCtrl(bLevel ? IDC_LEVEL : IDC_IDENTITY));
        std::string text;
        if (!bLevel) {
            text = IdentityText(phantling);
        } else if (phantling.IsBelowLevelLimit()) {
            // The limit is stored in units of 0.00001: a code of 9500000 is passed to the text as
            // 95.0. It is passed as a double, so the text's format has to expect one.
            if (SafeFormat(sz, uibase::Str(ATTR_TEXT_LEVEL_LIMIT),
                           static_cast<double>(phantling.m_dwLimitCode) * 0.00001) < 0)
                sz[0] = '\0';
            text = sz;
        } else {
            if (SafeFormat(sz, uibase::Str(ATTR_TEXT_LEVEL_TIP), phantling.CalcLevelWithExp(0)) < 0)
                sz[0] = '\0';
            text = sz;
        }
        AttrTipLines(rc.left, rc.top + (rc.bottom - rc.top) / 2 - nFont - 2, {text});
    } else if (CursorOver(IDC_BLOOD_PACT)) {
        const RECT rc = phantlingtabs::RectOf(GetCtrl(IDC_BLOOD_PACT));
        AttrTipLines(rc.left, rc.top - nFont - 2, {uibase::Str(ATTR_TEXT_BLOOD_PACT)});
    } else if (CursorOver(IDC_BLOOD_PACT_END)) {
        const RECT rc = phantlingtabs::RectOf(GetCtrl(IDC_BLOOD_PACT_END));
        // The masks keep the low 16 bits of the first word and the low 8 of the other two, so
        // whatever the higher bits carry doesn't reach the text.
        if (SafeFormat(sz, uibase::Str(ATTR_TEXT_BLOOD_PACT_END), phantling.GetShownName(),
                       static_cast<unsigned>(phantling.m_nInfoWordA & 0xffffu),
                       static_cast<unsigned>(phantling.m_nInfoWordB & 0xffu),
                       static_cast<unsigned>(phantling.m_nInfoWordC & 0xffu)) < 0)
            sz[0] = '\0';
        AttrTipLines(rc.left, rc.top - nFont - 2, {sz});
    }
}

int CDlgPetAttribute::Show() {
    if (!IsWindowVisible())
        return 0;
    // The order sets what covers what: the type's picture goes beneath the controls, then come
    // figure, stars and faces, and the tips lie on top.
    ProcessRotation();
    const CPhantling* p = Selected();
    ShowType(p);
    const int nShown = CMyYvDialog::Show();
    if (p != nullptr && m_bPreview) {
        const RECT rc = phantlingtabs::RectOf(GetCtrl(IDC_MODEL));
        // The figure stands at the middle of the model area and three quarters down, moved by the
        // type's own offsets: an area from 200 to 400 in height gives 350 before the offset.
        const POINT at{rc.left + (rc.right - rc.left) / 2 + m_nPreviewX,
                       rc.top + (rc.bottom - rc.top) * 3 / 4 + m_nPreviewY};
        m_pPreview->Show(at, m_nPreviewZoom, ATTR_PREVIEW_TILT, static_cast<int>(m_fAngle), 0);
    }
    if (p != nullptr)
        ShowStarLevel(*p);
    ShowList();
    ShowListTip();
    if (p != nullptr)
        ShowControlTips(*p);
    return nShown;
}
