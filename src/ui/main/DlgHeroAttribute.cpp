/*
 * Fills the hero's attribute sheet from the global hero, draws the turning figure on it and opens
 * the windows linked to it. Showing the sheet asks the server for the crystal's state and calls
 * Refresh, which copies the hero's values into the texts, pictures and tips. Each drawn frame then
 * runs Process first, for turning and for the repeated crystal question, and draws the figure, the
 * controls and the bless tip in that order. The linked windows are reached through pointers that
 * may be null, so each use tests them first.
 */
#include "ui/main/DlgHeroAttribute.h"

#include "feature/ChatMsgList.h"
#include "feature/HeroBless.h"
#include "feature/Nobility.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/VornString.h"
#include "gui/YvGui.h"
#include "network/msg/MsgExpBall.h"
#include "role/Hero.h"
#include "roledata/RoleData.h"
#include "time/TimeSource.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/MyYvItemGrid.h"
#include "ui/base/TipWnd.h"
#include "ui/base/UiBaseShared.h"
#include "ui/items/DlgEquipment.h"
#include "ui/main/DlgTitle.h"
#include "ui/main/MainWindowIds.h"
#include "ui/social/DlgCorps.h"
#include "ui/social/DlgFamily.h"
#include "window/WinMsg.h"
#include "world/GamePlayerSet.h"

#include <ctime>
#include <iterator>
#include <string>

namespace heroattr {

// The crystal requests of message 2055: its state, and one use.
constexpr int EXPBALL_ASK_STATE = 9;
constexpr int EXPBALL_USE_ON_HERO = 3;
// The crystal's state: not reported yet, and full.
constexpr int CRYSTAL_UNKNOWN = -1;
constexpr int CRYSTAL_FULL = 10;
// The top nobility rank (king or queen) names itself without a prefix.
constexpr int NOBILITY_TOP_RANK = 6;
// From this level on the sheet counts experience as 0, so the level shows without a fraction.
constexpr std::uint32_t LEVEL_WITHOUT_EXP = 255;
constexpr DWORD kTipWhite = 0xffffff;
constexpr DWORD kBlessTipWhite = 0xffffffff;

// TEXT_SCHOOL_FIRST and TEXT_PROPERTY_FIRST are bases to which an index is added, so the texts
// behind them must stay in unbroken order.
enum : std::uint32_t {
    TEXT_SCHOOL_FIRST = 200250,
    TEXT_NO_FAMILY = 200058,
    TEXT_LEGION = 201161,
    TEXT_FAMILY = 201162,
    TEXT_CONTRIBUTION = 201163,
    TEXT_NAME = 201164,
    TEXT_POWER = 201165,
    TEXT_LEVEL = 201166,
    TEXT_NOBILITY = 201167,
    TEXT_TITLE = 201168,
    TEXT_PK = 201169,
    TEXT_SPOUSE = 201170,
    TEXT_NO_TITLE = 201175,
    TEXT_NO_SPOUSE = 201178,
    TEXT_SCHOOL = 201179,
    TEXT_SECRET_TIP = 201181,
    TEXT_PROPERTY_FIRST = 201185,
    TEXT_CRYSTAL_FULL = 201223,
    TEXT_CRYSTAL_LEFT = 201224,
    TEXT_NOBILITY_TIP = 201227,
    TEXT_NO_NOBILITY = 201228,
    TEXT_CRYSTAL_UNKNOWN = 201286,
    TEXT_BLESS_TIP = 201360,
    TEXT_BLESS_END = 201361,
    TEXT_BLESS_BODY = 201362,
    TEXT_NO_CRYSTAL = 160401,
    TEXT_CRYSTAL_REGION = 160403,
};

// The button tips, by button.
struct SButtonTip {
    unsigned nCtrl;
    std::uint32_t idText;
};
constexpr SButtonTip kButtonTips[] = {
    {HEROATTR_POWER_DETAIL, 201171}, {HEROATTR_POWER_TIP, 201172}, {HEROATTR_DONATE, 201173},
    {HEROATTR_MERIT_RANK, 201174},   {HEROATTR_TITLE, 201176},     {HEROATTR_TIP_ONLY, 201177},
    {HEROATTR_LEGION, 201182},       {HEROATTR_FAMILY, 201183},
};

// The profession pictures by the profession code's units digit (1-4).
constexpr const char* kProfessionIcons[] = {"HeroAttribute_CombatantIcon",
                                            "HeroAttribute_RabbiIcon", "HeroAttribute_ShooterIcon",
                                            "HeroAttribute_Shooter2Icon"};

using uibase::Formatted;

// Does nothing for a window that was never linked, so the button handlers can pass their pointers
// untested.
void ToggleDialog(CMyYvDialog* pDlg) {
    if (pDlg != nullptr)
        pDlg->ShowDialog(pDlg->IsWindowVisible() ? 0 : 5);
}

// Touches only a window that is shown, so hiding twice has no second effect.
void HideDialog(CMyYvDialog* pDlg) {
    if (pDlg != nullptr && pDlg->IsWindowVisible())
        pDlg->ShowDialog(0);
}

} // namespace heroattr

void CDlgHeroAttribute::DoDataExchange() {
    BindFrame(m_frame, 0, HEROATTR_HELP, HEROATTR_CLOSE);
    DDX_Control(HEROATTR_TURN_LEFT, m_btnTurnLeft);
    DDX_Control(HEROATTR_TURN_RIGHT, m_btnTurnRight);
    DDX_Control(HEROATTR_CRYSTAL, m_btnCrystal);
    DDX_Control(HEROATTR_LEGION, m_btnLegion);
    DDX_Control(HEROATTR_MERIT_RANK, m_btnMeritRank);
    DDX_Control(HEROATTR_FAMILY, m_btnFamily);
    DDX_Control(HEROATTR_SECRET, m_btnSecret);
    DDX_Control(HEROATTR_POWER_DETAIL, m_btnPowerDetail);
    DDX_Control(HEROATTR_POWER_TIP, m_btnPowerTip);
    DDX_Control(HEROATTR_DONATE, m_btnDonate);
    DDX_Control(HEROATTR_TITLE, m_btnTitle);
    DDX_Control(HEROATTR_TIP_ONLY, m_btnTipOnly);
    DDX_Control(HEROATTR_NAME, m_staName);
    DDX_Control(HEROATTR_SCHOOL, m_staSchool);
    DDX_Control(HEROATTR_LEGION_TEXT, m_staLegion);
    DDX_Control(HEROATTR_CONTRIBUTION, m_staContribution);
    DDX_Control(HEROATTR_FAMILY_TEXT, m_staFamily);
    DDX_Control(HEROATTR_POWER, m_staPower);
    DDX_Control(HEROATTR_LEVEL, m_staLevel);
    DDX_Control(HEROATTR_NOBILITY, m_staNobility);
    DDX_Control(HEROATTR_TITLE_TEXT, m_staTitle);
    DDX_Control(HEROATTR_PK, m_staPk);
    DDX_Control(HEROATTR_SPOUSE, m_staSpouse);
    // The property texts need consecutive control ids, as each is found by adding its index to the
    // first.
    for (int i = 0; i < HEROATTR_PROPERTIES; ++i)
        DDX_Control(HEROATTR_PROPERTY_FIRST + static_cast<unsigned>(i), m_staProperty[i]);
    DDX_Control(HEROATTR_BLESS, m_imgBless);
    DDX_Control(HEROATTR_PROFESSION, m_imgProfession);
    DDX_Control(HEROATTR_NOBILITY_ICON, m_imgNobility);
    DDX_Control(HEROATTR_HOUSE, m_imgHouse);
    DDX_Control(HEROATTR_MODEL, m_imgModel);
}

void CDlgHeroAttribute::MessageMap() {
    PushMsgMap(WM_COMMAND, HEROATTR_LEGION, [this] { OnLegion(); });
    PushMsgMap(WM_COMMAND, HEROATTR_MERIT_RANK, [this] { OnMeritRank(); });
    PushMsgMap(WM_COMMAND, HEROATTR_DONATE, [this] { OnDonate(); });
    PushMsgMap(WM_COMMAND, HEROATTR_FAMILY, [this] {
        if (m_pFamily != nullptr)
            m_pFamily->Toggle();
    });
    PushMsgMap(WM_COMMAND, HEROATTR_POWER_DETAIL, [this] {
        if (m_pEquipment != nullptr)
            m_pEquipment->ToggleBattlePower();
    });
    PushMsgMap(WM_COMMAND, HEROATTR_POWER_TIP, [this] {
        if (m_pEquipment != nullptr)
            m_pEquipment->ToggleBattlePowerTip();
    });
    PushMsgMap(WM_COMMAND, HEROATTR_CRYSTAL, [this] { OnUseCrystal(); });
    PushMsgMap(WM_COMMAND, HEROATTR_TITLE, [this] { OnTitle(); });
    // Turning is the frame's while the button is held; these clicks, and
    // those on the pictures and the tip-only buttons, do nothing.
    for (unsigned nCtrl :
         {HEROATTR_BLESS, HEROATTR_PROFESSION, HEROATTR_NOBILITY_ICON, HEROATTR_HOUSE,
          HEROATTR_TURN_LEFT, HEROATTR_TURN_RIGHT, HEROATTR_SECRET, HEROATTR_TIP_ONLY})
        PushMsgMap(WM_COMMAND, nCtrl, [] {});
}

int CDlgHeroAttribute::OnInitDialog() {
    SetUpOnce();
    AddShown(m_frame, m_btnTurnLeft, m_btnTurnRight, m_btnCrystal, m_btnLegion, m_btnFamily,
             m_btnSecret, m_btnPowerDetail, m_btnPowerTip, m_btnDonate, m_btnMeritRank, m_btnTitle,
             m_btnTipOnly, m_staSchool, m_staLegion, m_staContribution, m_staFamily, m_staPower,
             m_staLevel, m_staNobility, m_staTitle, m_staPk, m_staSpouse, m_staProperty, m_imgBless,
             m_imgProfession, m_imgNobility, m_imgHouse, m_imgModel);
    // The hero's name stands in the sheet's title; its row keeps the text
    // unseen.
    AddCtrl(&m_staName, true);
    m_staName.ShowWindow(0);
    return 1;
}

void CDlgHeroAttribute::OnShown() {
    // The time the sheet was hidden is no turning time.
    m_dwLastTick = timeGetTime();
    // These go out before the refresh, but the sheet does not wait for the crystal's answer:
    // Refresh shows what the hero holds now.
    g_objHero.GetNobility().Query(g_objHero.GetID(), true);
    AskCrystalState();
    Refresh();
}

void CDlgHeroAttribute::OnHidden() {
    // The title list and the value panel do not outlive the sheet. The hover start goes back to 0,
    // so the next showing begins a new wait.
    heroattr::HideDialog(m_pTitle);
    heroattr::HideDialog(m_pValuePanel);
    m_dwCrystalHover = 0;
}

int CDlgHeroAttribute::Show() {
    // The order matters: Process applies this frame's turn before the figure is drawn, the
    // controls come after the figure and so over it, and the tip comes last to lie on top.
    Process();
    ShowModel();
    const int nShown = CMyYvDialog::Show();
    ShowBlessTip();
    return nShown;
}

void CDlgHeroAttribute::Refresh() {
    using namespace heroattr;
    CMyYvDialog::Refresh();
    // A hidden sheet skips the work below. Nothing is lost, since OnShown calls Refresh again.
    if (!IsWindowVisible())
        return;
    m_objPreview.CopyPlayerLook(OBJID{0});
    m_imgBless.SetBackGroundAni(g_objHero.IsBlessed() ? "Bless" : "");

    const int nSex = g_objHero.GetSex();
    const int nRank = g_objHero.GetNobility().GetHeroRank();
    const std::uint32_t idRankTitle = CNobility::GetRankTitleId(nRank, 0, 0, nSex);
    std::string strRankTitle = idRankTitle != 0 ? uibase::Str(idRankTitle) : "";
    m_imgNobility.SetBackGroundAni(CNobility::GetRankIcon(nRank, nSex));
    // From here the title is filled even for a rank that has none, and both the nobility row and
    // the picture's tip use it.
    if (strRankTitle.empty())
        strRankTitle = uibase::Str(TEXT_NO_NOBILITY);

    // The tens of the code are the school, the units the kind: 21 gives school 2 with text 200252,
    // and kind 1 with the first picture.
    const std::uint32_t dwProfession = g_objHero.GetProfession();
    const std::uint32_t dwSchool = dwProfession / 10;
    const std::uint32_t dwKind = dwProfession % 10;
    const char* pszSchool =
        dwSchool >= 1 && dwSchool <= 5 ? uibase::Str(TEXT_SCHOOL_FIRST + dwSchool) : "";
    m_staSchool.SetWindowTextA(Formatted(TEXT_SCHOOL, pszSchool, "").c_str());
    m_imgProfession.SetTipShow("", kTipWhite, 0);
    // The bounds guard the array, since kind 0 would read before its start; a kind outside 1 to 4
    // clears the picture.
    m_imgProfession.SetBackGroundAni(dwKind >= 1 && dwKind <= 4 ? kProfessionIcons[dwKind - 1]
                                                                : "");

    // Without a syndicate the rank stays empty and the name is the one the player set keeps for id
    // 0.
    CVornString strSynRank;
    if (g_objHero.GetSyndicateId() != 0)
        CPlayer::GetSyndicateRankText(g_objHero.GetSyndicateRank(), strSynRank);
    const char* pszLegion = g_objHero.GetSyndicateId() != 0 ? g_objHero.GetSyndicateName()
                                                            : g_objPlayerSet.GetSyndicateName(0);
    m_staLegion.SetWindowTextA(Formatted(TEXT_LEGION, pszLegion != nullptr ? pszLegion : "",
                                         static_cast<const char*>(strSynRank))
                                   .c_str());

    const std::uint32_t idFamily = g_objHero.GetFamilyId();
    // Family id 0 means no family: the row then shows its own text for that and an empty rank.
    if (idFamily != 0) {
        const char* pszFamily = g_objHero.GetFamilyName(idFamily);
        m_staFamily.SetWindowTextA(Formatted(TEXT_FAMILY, pszFamily != nullptr ? pszFamily : "",
                                             CHero::GetFamilyRankText(g_objHero.GetFamilyRank()))
                                       .c_str());
    } else {
        m_staFamily.SetWindowTextA(Formatted(TEXT_FAMILY, uibase::Str(TEXT_NO_FAMILY), "").c_str());
    }

    char szValue[64] = {};
    SafeFormat(szValue, "%d", g_objHero.GetSchoolContribution());
    m_staContribution.SetWindowTextA(Formatted(TEXT_CONTRIBUTION, szValue).c_str());
    m_btnSecret.SetTipShow(uibase::Str(TEXT_SECRET_TIP), kTipWhite, 0);
    m_staName.SetWindowTextA(Formatted(TEXT_NAME, g_objHero.GetName()).c_str());

    m_staPower.SetWindowTextA(
        Formatted(TEXT_POWER, GroupedSignedNumber(g_objHero.CalcBattlePower()).c_str()).c_str());

    // The level is shown with its progress as the fraction: level 120 with 300 of 1200 experience
    // gives 120.25. A next-level amount of 0 gives the fraction 0 and avoids a division by zero.
    const std::uint32_t dwLevel = g_objHero.GetLevel();
    const std::uint64_t u64Exp =
        dwLevel >= LEVEL_WITHOUT_EXP ? 0 : static_cast<std::uint64_t>(g_objHero.GetExp());
    const std::uint64_t u64Next = g_objHero.GetNextLevelExp();
    const float fRatio =
        u64Next != 0 ? static_cast<float>(u64Exp) / static_cast<float>(u64Next) : 0.0F;
    m_staLevel.SetWindowTextA(
        Formatted(TEXT_LEVEL, static_cast<double>(dwLevel) + static_cast<double>(fRatio)).c_str());

    m_staNobility.SetWindowTextA(Formatted(TEXT_NOBILITY, strRankTitle).c_str());
    // Rank 0 clears the tip, so that none stays from an earlier rank.
    if (nRank == 0)
        m_imgNobility.SetTipShow("", kTipWhite, 0);
    else if (nRank == NOBILITY_TOP_RANK)
        m_imgNobility.SetTipShow(strRankTitle.c_str(), kTipWhite, 0);
    else
        m_imgNobility.SetTipShow(Formatted(TEXT_NOBILITY_TIP, strRankTitle).c_str(), kTipWhite, 0);

    const char* pszTitle = g_objHero.GetTitleName();
    // The formatted string is a temporary, but it lives until the end of the whole statement, so
    // its pointer holds through the call.
    m_staTitle.SetWindowTextA(pszTitle[0] == '\0' ? uibase::Str(TEXT_NO_TITLE)
                                                  : Formatted(TEXT_TITLE, pszTitle).c_str());
    m_staPk.SetWindowTextA(Formatted(TEXT_PK, g_objHero.GetPkValue()).c_str());
    const char* pszMate = g_objHero.GetMateName();
    m_staSpouse.SetWindowTextA(
        Formatted(TEXT_SPOUSE, pszMate[0] != '\0' ? pszMate : uibase::Str(TEXT_NO_SPOUSE)).c_str());

    // Value, text and control share one index: value 2 goes into the third control with text
    // 201187. The order of the hero's buffer must therefore match that of the texts.
    const std::uint16_t* pValues = g_objHero.GetTitleBuffer();
    for (int i = 0; i < HEROATTR_PROPERTIES; ++i)
        m_staProperty[i].SetWindowTextA(
            Formatted(TEXT_PROPERTY_FIRST + static_cast<std::uint32_t>(i), int{pValues[i]})
                .c_str());
    RefreshButtonTips();
}

void CDlgHeroAttribute::RefreshButtonTips() {
    using namespace heroattr;
    // A button that is not found is skipped, so the others still get their tips.
    for (const SButtonTip& tip : kButtonTips)
        if (CYvCtrl* pCtrl = GetCtrl(tip.nCtrl))
            pCtrl->SetTipShow(uibase::Str(tip.idText), kTipWhite, 0);
    // Read as an int so that the unreported state compares as -1. The tip names what is missing to
    // the full 10: a state of 7 gives 3. A value outside -1 to 10 leaves the former tip in place.
    const int nCrystal = static_cast<int>(g_objHero.GetExpCrystal());
    if (nCrystal == CRYSTAL_UNKNOWN)
        m_btnCrystal.SetTipShow(uibase::Str(TEXT_CRYSTAL_UNKNOWN), kTipWhite, 0);
    else if (nCrystal == CRYSTAL_FULL)
        m_btnCrystal.SetTipShow(uibase::Str(TEXT_CRYSTAL_FULL), kTipWhite, 0);
    else if (nCrystal >= 0 && nCrystal < CRYSTAL_FULL)
        m_btnCrystal.SetTipShow(Formatted(TEXT_CRYSTAL_LEFT, CRYSTAL_FULL - nCrystal).c_str(),
                                kTipWhite, 0);
}

// Lets a changed title reach the list without the caller knowing whether one is linked.
void CDlgHeroAttribute::RefreshTitleList() {
    if (m_pTitle != nullptr)
        m_pTitle->Refresh();
}

// Runs once per draw, from Show, and does nothing while the sheet is hidden.
void CDlgHeroAttribute::Process() {
    if (!IsWindowVisible())
        return;
    const std::uint32_t dwNow = timeGetTime();
    const IYvGuiMgr* gui = YvGuiMgrQuery();
    // Without a GUI manager the cursor counts as (-1, -1), and no turning takes place.
    const POINT cursor = gui != nullptr ? gui->GetCursorPos() : POINT{-1, -1};
    if (gui != nullptr && gui->IsLeftButtonDown()) {
        // The step grows with the time since the last frame, so the figure turns equally fast at
        // each frame rate.
        const float fStep = static_cast<float>(dwNow - m_dwLastTick) * kTurnPerMs;
        if (m_btnTurnLeft.PtInWindow(cursor))
            m_fTurnAngle -= fStep;
        if (m_btnTurnRight.PtInWindow(cursor))
            m_fTurnAngle += fStep;
    }
    // Set in each visible frame, pressed or not; otherwise the first step of a press would include
    // all the idle time before it.
    m_dwLastTick = dwNow;
    m_objPreview.Process();
    // The title list gets its per-frame work from here, and only while it is shown.
    if (m_pTitle != nullptr && m_pTitle->IsWindowVisible())
        m_pTitle->Process();
    // Leaving the button keeps the hover start; only hiding the sheet
    // forgets it.
    if (m_btnCrystal.PtInWindow(cursor)) {
        // 0 means that no hover has begun. The first frame on the button only notes the time; a
        // question follows once more than kCrystalPollMs has passed, and the wait then starts
        // over. As the start survives leaving the button, a mouse that returns after a longer time
        // asks at once.
        if (m_dwCrystalHover == 0) {
            m_dwCrystalHover = dwNow;
        } else if (dwNow - m_dwCrystalHover > kCrystalPollMs) {
            m_dwCrystalHover = dwNow;
            AskCrystalState();
        }
    }
}

namespace {

// Where the figure stands and how large it is; 100 is the zoom used when the look's record names
// none.
struct SLookPlace {
    POINT pos{};
    int nZoom = 100;
};

// Finds the figure's point in the model's rectangle: half way across and three quarters down, plus
// the look's own offset. For left 100, right 300, top 50 and bottom 250 that is (200, 200), and an
// offset of 5 and -10 moves it to (205, 190).
SLookPlace PlaceLookPreview(const RECT& rc) {
    int nDx = 0;
    int nDy = 0;
    SLookPlace place;
    // A look without a record keeps the offsets at 0 and the zoom at 100.
    if (const CRoleRecord* pRecord = RoleDataQuery()->NeedRecord(
            ROLETABLE_LOOK_PREVIEW, static_cast<std::uint32_t>(g_objHero.GetLookValue()),
            "lookpreview", "CDlgHeroAttribute")) {
        nDx = pRecord->I32(LookPreviewLayout::DX);
        nDy = pRecord->I32(LookPreviewLayout::DY);
        if (pRecord->U32(LookPreviewLayout::ZOOM) != 0)
            place.nZoom = static_cast<int>(pRecord->U32(LookPreviewLayout::ZOOM));
    }
    place.pos = POINT{rc.left + (rc.right - rc.left) / 2 + nDx,
                      rc.top + (rc.bottom - rc.top) * 3 / 4 + nDy};
    return place;
}

} // namespace

// Draws the given figure in the given picture, but takes place and zoom from the hero's own look,
// whatever figure is passed. It holds no state, so the caller keeps the angle.
void ShowLookPreview(CDummy& figure, CMyYvImage& model, int nAngle) {
    RECT rc{};
    model.GetWindowRect(rc);
    const SLookPlace place = PlaceLookPreview(rc);
    figure.Show(place.pos, place.nZoom, -20, nAngle, 1);
}

void CDlgHeroAttribute::ShowModel() {
    // Only the drawn angle is cut to a whole number; the member keeps its fraction, so small steps
    // still add up.
    if (IsWindowVisible())
        ShowLookPreview(m_objPreview, m_imgModel, static_cast<int>(m_fTurnAngle));
}

// Builds the tip anew in each frame, and only while the hero is blessed and the mouse is on the
// bless picture, so it vanishes by itself when either ends.
void CDlgHeroAttribute::ShowBlessTip() {
    using namespace heroattr;
    if (!IsWindowVisible() || !g_objHero.IsBlessed())
        return;
    const IYvGuiMgr* gui = YvGuiMgrQuery();
    if (gui == nullptr || !m_imgBless.PtInWindow(gui->GetCursorPos()))
        return;
    RECT rc{};
    // The box is placed at the picture's lower right corner.
    m_imgBless.GetWindowRect(rc);
    CTipWnd tip;
    tip.AddBox(rc.right, rc.bottom, 0x80000000, 0, 0, 1);
    tip.AddText(uibase::Str(TEXT_BLESS_TIP), kBlessTipWhite, 0, 14, true);
    const std::time_t tEnd = static_cast<std::time_t>(g_objHeroBless.dwEndTime);
    std::tm tm{};
    localtime_r(&tEnd, &tm);
    // The year counts from 1900 and the month from 0 in this structure: 125 and 0 are shown as
    // 2025 and 1. The time is the player's local time.
    tip.AddText(
        Formatted(TEXT_BLESS_END, tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour).c_str(),
        kBlessTipWhite, 0, 14, true);
    tip.AddTextWrap(uibase::Str(TEXT_BLESS_BODY), kBlessTipWhite, 0, 14);
    tip.Show();
}

void CDlgHeroAttribute::AskCrystalState() {
    CMsgExpBall msg;
    // Sent only if the message could be built; otherwise the state stays as it was until the next
    // question.
    if (msg.Create(0, heroattr::EXPBALL_ASK_STATE, 0))
        msg.Send();
}

// Makes all its checks before it changes anything: the region, an item already on the cursor, then
// a crystal in the bag. The first and last tell the player why in the chat; the cursor check ends
// silently.
void CDlgHeroAttribute::OnUseCrystal() {
    using namespace heroattr;
    if (g_objHero.TestStatus(ROLESTATUS_SPECIAL_REGION, 0)) {
        g_objChatMsgList.AddMsg(uibase::Str(TEXT_CRYSTAL_REGION), CHAT_CHANNEL_SYSTEM,
                                CHAT_COLOUR_RED);
        return;
    }
    // An item already waits on the cursor for its use.
    if (g_objHero.GetCursorItemLock())
        return;
    const OBJID idCrystal = g_objHero.FindBagItemOfType8003030();
    if (idCrystal == 0) {
        g_objChatMsgList.AddMsg(uibase::Str(TEXT_NO_CRYSTAL), CHAT_CHANNEL_HINT_SECOND,
                                CHAT_COLOUR_RED);
        return;
    }
    CMsgExpBall msg;
    // The message is built before the cursor item is set, so a failure here leaves no item waiting
    // on the cursor.
    if (!msg.Create(g_objHero.GetID(), EXPBALL_USE_ON_HERO, kCrystalUseValue))
        return;
    g_objHero.SetCursorItem(idCrystal);
    // The crystal goes to the hero; the Phantling windows choose otherwise.
    g_objHero.GetExpBallRecord().nMark = 0;
    if (m_pBagGrid != nullptr)
        m_pBagGrid->AddPutInItem(static_cast<int>(idCrystal));
    msg.Send();
}

// The merit ranking and the donation window take turns: each handler hides the other one first,
// then toggles its own, so a second click closes it again.
void CDlgHeroAttribute::OnMeritRank() {
    heroattr::HideDialog(m_pNobleDonate);
    heroattr::ToggleDialog(m_pMeritRank);
}

void CDlgHeroAttribute::OnDonate() {
    heroattr::HideDialog(m_pMeritRank);
    heroattr::ToggleDialog(m_pNobleDonate);
}

// The list opened here is closed again by OnHidden when the sheet goes.
void CDlgHeroAttribute::OnTitle() {
    heroattr::ToggleDialog(m_pTitle);
}

void CDlgHeroAttribute::OnLegion() {
    if (m_pLegion != nullptr)
        m_pLegion->Toggle();
}
