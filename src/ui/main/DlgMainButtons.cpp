/*
 * Drives the layer of buttons, portraits and images that lies under the other dialogs. The
 * constructor binds the controls and maps their commands, PlaceControls puts them where the GUI
 * layout says, and DrawButtons draws them. RouteMouse hands a click to the control under the
 * cursor unless a dialog covers it, and the message map then runs the handler. Dragging the size
 * handle goes through BeginChatDrag and DragChatSize to ResizeChat, which moves the chat window
 * and what stands on it. Handlers reach other windows through m_pInterface, which they test for
 * null first.
 */
#include "ui/main/DlgMainButtons.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Phantling.h"
#include "feature/RoleSex.h"
#include "feature/Safeguard.h"
#include "foundation/BaseFunc.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gui/YvGui.h"
#include "network/msg/MsgPhantlingAction.h"
#include "profile/Profile.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/TipWnd.h"
#include "ui/base/WebLinkHelper.h"
#include "ui/base/WindowUtils.h"
#include "ui/battle/BattleUI.h"
#include "ui/chat/DlgChat.h"
#include "ui/chat/DlgChatInput.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/MainWindowIds.h"
#include "window/Window.h"

#include <algorithm>

namespace {

constexpr int GRAVE_FEW = 3;  // below: the small soul
constexpr int GRAVE_MANY = 5; // above: the large soul
// Indexed by the size UpdateGraveEffect works out: 0 small, 1 middle, 2 large.
constexpr const char* kGraveSouls[] = {"soul01", "soul02", "soul03"};
// The chat panel's code that places the chat lines in the chat window.
constexpr WPARAM CHAT_PANEL_PLACE = 109;
// A guard's recall refused while the other guard alone would not cover the
// region: the message box of that guard with its text.
constexpr int MSGBOX_RECALL_FIRST = 240;
constexpr int MSGBOX_RECALL_SECOND = 241;
constexpr std::uint32_t TEXT_RECALL_REFUSED = 251456;
constexpr int PHANTLINGACTION_RECALL_FIRST = 11;
constexpr int PHANTLINGACTION_RECALL_SECOND = 13;
constexpr std::uint32_t TEXT_HUG_REFUSED = 251296;
// The news copy: refused on the pigeon channel, else asked in box 108, whose
// OK (UI command 159) sends the copies.
constexpr std::uint32_t TEXT_NO_NEWS_ON_PIGEON = 200950;
constexpr int MSGBOX_COPY_NEWS = 108;
// The guard portraits' tips: the guard's shown name.
constexpr std::uint32_t TEXT_GUARD_TIP = 251455;

} // namespace

// DoDataExchange binds each id to the m_btnPlain entry of the same index. kPlainButtons has to
// match the number of ids, as a larger size would leave the last ones at 0.
const unsigned CDlgMainButtons::kPlainIds[kPlainButtons] = {
    MAINBTN_ADVICE,       MAINBTN_LEAVE_TEAM,   MAINBTN_SMALL_CARD,   MAINBTN_PROGRESS,
    MAINBTN_PROTECT_1,    MAINBTN_PROTECT_2,    MAINBTN_RECALL_1,     MAINBTN_RECALL_2,
    MAINBTN_WARNING,      MAINBTN_UPDATE,       MAINBTN_COMMAND,      MAINBTN_EXAM,
    MAINBTN_BIG_CARD,     MAINBTN_REMOTE_STALL, MAINBTN_BUFF_HINT,    MAINBTN_PIGEON_QUERY,
    MAINBTN_PIGEON_LABEL, MAINBTN_AUCTION_LINK, MAINBTN_AUCTION_TEXT, MAINBTN_CHAT_SIZE,
    MAINBTN_NEWS};

// Binding comes before AddCtrl, so each control already has its id when it joins the dialog.
CDlgMainButtons::CDlgMainButtons() : CMyYvDialog(DLG_MAIN_BUTTONS) {
    DoDataExchange();
    MessageMap();
    AddCtrl(&m_btnGrave, false);
    AddCtrl(&m_imgDurability, false);
    for (CMyYvImage& img : m_imgPortrait)
        AddCtrl(&img, false);
    for (CMyYvButton& btn : m_btnPlain)
        AddCtrl(&btn, false);
}

void CDlgMainButtons::PlaceControls() {
    // A control without a layout entry stays where it is.
    auto place = [](CYvCtrl& ctrl) {
        if (const CYvLayoutEntry* pEntry = YvGuiMgrQuery()->GetLayoutEntry(
                static_cast<int>(DLG_MAIN_BUTTONS), static_cast<int>(ctrl.GetDlgCtrlID())))
            ctrl.ApplyLayout(*pEntry, POINT{0, 0});
    };
    place(m_btnGrave);
    place(m_imgDurability);
    for (CMyYvImage& img : m_imgPortrait)
        place(img);
    for (CMyYvButton& btn : m_btnPlain)
        place(btn);
}

// Later controls are drawn over earlier ones, so the plain buttons come out on top.
void CDlgMainButtons::DrawButtons() {
    m_btnGrave.Show();
    m_imgDurability.Show();
    for (CMyYvImage& img : m_imgPortrait)
        img.Show();
    for (CMyYvButton& btn : m_btnPlain)
        btn.Show();
}

bool CDlgMainButtons::ShowTipAt(POINT cursor) const {
    // A dialog over the point wins, so a covered control shows no tip.
    const CYvCtrl* pCtrl = TopDialogAt(cursor) == nullptr ? CtrlFromPoint(cursor) : nullptr;
    return pCtrl != nullptr && ShowControlTip(*pCtrl, cursor);
}

void CDlgMainButtons::ShowInGameButtons() {
    // The chat window's size handle rides on its top while the game runs.
    for (unsigned id : {MAINBTN_PIGEON_QUERY, MAINBTN_PIGEON_LABEL, MAINBTN_ADVICE,
                        MAINBTN_CHAT_SIZE, MAINBTN_NEWS})
        ShowButton(id, true);
    // Controls in neither list, such as the grave button and the leave-team button, keep their
    // state.
    for (unsigned id :
         {MAINBTN_EXAM, MAINBTN_SMALL_CARD, MAINBTN_BIG_CARD, MAINBTN_PROGRESS, MAINBTN_PROTECT_1,
          MAINBTN_PROTECT_2, MAINBTN_RECALL_1, MAINBTN_RECALL_2, MAINBTN_PORTRAIT_1,
          MAINBTN_PORTRAIT_2, MAINBTN_WARNING, MAINBTN_COMMAND, MAINBTN_UPDATE})
        ShowButton(id, false);
}

// Only the listed controls go; the grave button, the portraits and the guards' protect and recall
// buttons keep their state.
void CDlgMainButtons::HideAll() {
    for (unsigned id : {MAINBTN_EXAM, MAINBTN_REMOTE_STALL, MAINBTN_SMALL_CARD, MAINBTN_DURABILITY,
                        MAINBTN_PIGEON_LABEL, MAINBTN_PIGEON_QUERY, MAINBTN_LEAVE_TEAM,
                        MAINBTN_ADVICE, MAINBTN_COMMAND, MAINBTN_UPDATE, MAINBTN_AUCTION_LINK,
                        MAINBTN_AUCTION_TEXT, MAINBTN_CHAT_SIZE, MAINBTN_NEWS})
        ShowButton(id, false);
}

void CDlgMainButtons::HideOnLogout() {
    for (unsigned id : {MAINBTN_COMMAND, MAINBTN_ADVICE, MAINBTN_BUFF_HINT})
        ShowButton(id, false);
}

// Puts the group back to its first member alone.
void CDlgMainButtons::ResetButtonGroup() {
    m_btnGroupFirst.ShowWindow(5);
    m_txtGroupNews.ShowWindow(0);
    m_btnGroupSecond.ShowWindow(0);
    m_staGroupLabel.ShowWindow(0);
}

// Members count from 0 in the order ResetButtonGroup sets them; a number outside 0 to 3 gives
// false.
bool CDlgMainButtons::IsGroupMemberShown(int nMember) const {
    const CYvCtrl* const members[] = {&m_btnGroupFirst, &m_txtGroupNews, &m_btnGroupSecond,
                                      &m_staGroupLabel};
    return nMember >= 0 && nMember < 4 && members[nMember]->IsWindowVisible();
}

void CDlgMainButtons::BeginChatDrag(int y) {
    m_bChatDrag = true;
    m_nLastDragY = y;
}

// Returns the step since the last call, or 0 when no drag is on. A drag begun at 500 gives -20 at
// 480 and then -10 at 470, since each call moves the starting point along.
int CDlgMainButtons::DragChatSize(int y) {
    if (!m_bChatDrag)
        return 0;
    const int d = y - m_nLastDragY;
    ResizeChat(d);
    m_nLastDragY = y;
    return d;
}

// Moves the top edge of the chat window by d while its bottom stays: a negative d makes it taller,
// a positive one lower. The controls, the handle and the pigeon notice are then fitted to the new
// height.
void CDlgMainButtons::ResizeChat(int d) {
    auto* pChat = m_pInterface != nullptr
                      ? dynamic_cast<CDlgChat*>(m_pInterface->GetWindow(CDlgChat::IDD))
                      : nullptr;
    if (pChat == nullptr)
        return;
    RECT rc{};
    pChat->GetWindowRect(rc);
    const int nWanted = rc.bottom - rc.top - d;
    // With the top at 400 and the bottom at 600, a d of -50 wants a height of 250 and puts the top
    // at 350, if CHAT_HEIGHT_MOST allows it. A d of 250 wants -50, so the top stops at 600 and the
    // height is 0.
    const int nTop = nWanted > CHAT_HEIGHT_MOST ? rc.bottom - CHAT_HEIGHT_MOST
                     : nWanted > 0              ? rc.top + d
                                                : rc.bottom;
    const int nHeight = rc.bottom - nTop;
    // How far the top moved down; the window's controls move with it.
    const int nDown = nTop - rc.top;
    pChat->MoveWindow(rc.left, nTop, rc.right - rc.left, nHeight);

    const bool bScroll = nHeight >= CHAT_HEIGHT_SCROLL;
    const bool bLineButtons = nHeight >= CHAT_HEIGHT_BUTTONS;
    // The roll button and the line-down button keep their place on the
    // screen; the scroll bar keeps its bottom there.
    for (unsigned id : {CDlgChat::BTN_ROLL, CDlgChat::BTN_DOWN})
        if (CYvCtrl* pCtrl = pChat->GetCtrl(id)) {
            RECT r{};
            pCtrl->GetWindowRect(r);
            // The window's move carried the button down by nDown; taking it off again puts the
            // button back.
            pCtrl->MoveWindow(r.left, r.top - nDown, r.right - r.left, r.bottom - r.top);
        }
    if (CYvCtrl* pBar = pChat->GetCtrl(CDlgChat::SCROLL_BAR)) {
        RECT r{};
        pBar->GetWindowRect(r);
        // The bar's top went along with the window, so its height gives up the difference: 100
        // high with the top 30 lower becomes 70. The lower bound of 0 keeps a large step from
        // making the height negative.
        pBar->MoveWindow(r.left, r.top, r.right - r.left, std::max(0, r.bottom - r.top - nDown));
        pBar->ShowWindow(bScroll ? 5 : 0);
    }
    if (CYvCtrl* pRoll = pChat->GetCtrl(CDlgChat::BTN_ROLL))
        pRoll->ShowWindow(bScroll ? 5 : 0);
    pChat->SetScrollBarShown(bScroll);
    // The line buttons go by their own height mark, apart from the scroll bar's.
    for (unsigned id : {CDlgChat::BTN_UP, CDlgChat::BTN_DOWN})
        if (CYvCtrl* pCtrl = pChat->GetCtrl(id))
            pCtrl->ShowWindow(bLineButtons ? 5 : 0);

    // The handle rides on the window's top, or rests on its bottom when
    // the window is lower than the handle's reach.
    RECT rh = GetButtonRect(MAINBTN_CHAT_SIZE);
    const int nHandle = rh.bottom - rh.top;
    const int nHandleTop = nHeight < CHAT_HEIGHT_LOW ? rc.bottom - nHandle : nTop;
    MoveButton(MAINBTN_CHAT_SIZE, rh.left, nHandleTop, rh.right - rh.left, nHandle);
    // Read again because the handle has just moved and its new bottom may be the base below.
    rh = GetButtonRect(MAINBTN_CHAT_SIZE);
    // The pigeon notice stands on the window, or on the handle when the
    // window went lower than the top moved.
    const int nBase = nHeight < nDown ? rh.bottom : nTop;
    for (unsigned id : {MAINBTN_PIGEON_QUERY, MAINBTN_PIGEON_LABEL}) {
        const RECT r = GetButtonRect(id);
        // The bottom of each control lands on nBase: a base of 350 and a height of 20 put its top
        // at 330.
        MoveButton(id, r.left, nBase - (r.bottom - r.top), r.right - r.left, r.bottom - r.top);
    }
    // Posted, not sent: the main window places the lines when it takes the message from its queue,
    // with the new size already set. The handle is loaded once, so the null test and the call see
    // the same value.
    if (const HWND hMain = g_hMainDlgWnd.load(); hMain != nullptr)
        ::PostMessageA(hMain, WM_CHATPANEL, CHAT_PANEL_PLACE, 0);
}

void CDlgMainButtons::DoDataExchange() {
    DDX_Control(MAINBTN_GRAVE, m_btnGrave);
    DDX_Control(MAINBTN_DURABILITY, m_imgDurability);
    BindEach(m_imgPortrait, {MAINBTN_PORTRAIT_1, MAINBTN_PORTRAIT_2});
    for (std::size_t i = 0; i < kPlainButtons; ++i)
        DDX_Control(kPlainIds[i], m_btnPlain[i]);
}

// Null for an id the layer does not have; the helpers below test for it, so such an id is ignored.
CYvCtrl* CDlgMainButtons::GetButton(unsigned nCtrlId) const {
    return GetCtrl(nCtrlId);
}

bool CDlgMainButtons::IsButtonShown(unsigned nCtrlId) const {
    const CYvCtrl* pCtrl = GetButton(nCtrlId);
    return pCtrl && pCtrl->IsWindowVisible();
}

void CDlgMainButtons::ShowButton(unsigned nCtrlId, bool bShow) {
    if (CYvCtrl* pCtrl = GetButton(nCtrlId))
        pCtrl->ShowWindow(bShow ? 5 : 0);
}

// An unknown id gives an empty rectangle at 0, 0.
RECT CDlgMainButtons::GetButtonRect(unsigned nCtrlId) const {
    RECT rc{};
    if (const CYvCtrl* pCtrl = GetButton(nCtrlId))
        pCtrl->GetWindowRect(rc);
    return rc;
}

void CDlgMainButtons::MoveButton(unsigned nCtrlId, int x, int y, int nWidth, int nHeight) {
    if (CYvCtrl* pCtrl = GetButton(nCtrlId))
        pCtrl->MoveWindow(x, y, nWidth, nHeight);
}

// A count of 2 shows the small soul, 3 to 5 the middle one and 6 the large one. The other two
// effects are deleted, so a changed count does not leave an old soul beside the new one.
void CDlgMainButtons::UpdateGraveEffect(int nGraveCount) {
    const int nShown = nGraveCount < GRAVE_FEW ? 0 : nGraveCount <= GRAVE_MANY ? 1 : 2;
    for (int i = 0; i < 3; ++i)
        if (i != nShown)
            m_btnGrave.DeleteEffect(kGraveSouls[i]);
    m_btnGrave.AddEffect(kGraveSouls[nShown]);
}

void CDlgMainButtons::ToggleWindow(unsigned nDialogId) {
    if (m_pInterface == nullptr)
        return;
    if (CMyYvDialog* pDlg = m_pInterface->GetWindow(nDialogId))
        pDlg->ShowDialog(pDlg->IsWindowVisible() ? 0 : 5);
}

void CDlgMainButtons::MessageMap() {
    // Each button here opens the window it is paired with, or closes it when it is already up.
    const std::pair<unsigned, unsigned> toggles[] = {
        {MAINBTN_PIGEON_QUERY, IDD_CDlgPublishBoard},
        {MAINBTN_NEWS, IDD_CDlgNewsList},
        {MAINBTN_REMOTE_STALL, IDD_CDlgLongBoothList},
        {MAINBTN_SMALL_CARD, IDD_CDlgCardView},
        {MAINBTN_GRAVE, IDD_CDlgPetSelect},
        {MAINBTN_COMMAND, IDD_CDlgGmCommand},
    };
    // The handler runs long after the loop, so it needs its own copy of the dialog id. The copy is
    // named in the capture because C++17 does not let a lambda capture a structured binding
    // directly.
    for (const auto& [nCtrl, nDialog] : toggles)
        PushMsgMap(WM_COMMAND, nCtrl, [this, nDialog = nDialog] { ToggleWindow(nDialog); });
    PushMsgMap(WM_COMMAND, MAINBTN_ADVICE, [this] { OnSuggestion(); });
    PushMsgMap(WM_COMMAND, 1805, [this] { OnNewsLink(); });
    PushMsgMap(WM_COMMAND, MAINBTN_COPY_NEWS, [this] { OnCopyNews(); });
    PushMsgMap(WM_COMMAND, 1889, [this] {
        if (m_pInterface != nullptr)
            m_pInterface->OpenShop(1, SHOP_ID_EMONEY);
    });
    for (unsigned nCtrl : {3183u, 1959u, 1797u})
        PushMsgMap(WM_COMMAND, nCtrl, [] {});
    PushMsgMap(WM_COMMAND, MAINBTN_LEAVE_TEAM, [this] { OnLeaveTeam(); });
    PushMsgMap(WM_COMMAND, MAINBTN_EXAM, [this] { OnExam(); });
    PushMsgMap(WM_COMMAND, MAINBTN_RECALL_1, [this] { OnRecall(0); });
    PushMsgMap(WM_COMMAND, MAINBTN_RECALL_2, [this] { OnRecall(1); });
    PushMsgMap(WM_COMMAND, MAINBTN_PROTECT_1, [this] { OnProtect(0); });
    PushMsgMap(WM_COMMAND, MAINBTN_PROTECT_2, [this] { OnProtect(1); });
    PushMsgMap(WM_COMMAND, MAINBTN_HUG, [this] { OnHug(); });
}

void CDlgMainButtons::OnLeaveTeam() {
    ShowButton(MAINBTN_LEAVE_TEAM, false);
    CBattleUI::Instance().LeaveTeamInBattle();
}

void CDlgMainButtons::OnExam() {
    // The button goes even when no exam window can be opened below.
    ShowButton(MAINBTN_EXAM, false);
    IUiMainDlg* main = UiMainDlg();
    if (main == nullptr || m_pInterface == nullptr)
        return;
    const int nKind = main->GetExamButtonKind();
    // A kind other than these two gives 0, and nothing opens.
    const unsigned nDialog = nKind == UICMD_EXAM_BUTTON_A   ? CDlgExamA::IDD
                             : nKind == UICMD_EXAM_BUTTON_B ? CDlgExamB::IDD
                                                            : 0;
    if (CMyYvDialog* pExam = nDialog != 0 ? m_pInterface->GetWindow(nDialog) : nullptr)
        pExam->ShowDialog(5);
}

// Recalls one of the two guards, 0 the first and 1 the second. If the remaining guard is not
// enough, a message box says so and nothing changes; otherwise the recall is sent and the slot is
// emptied.
void CDlgMainButtons::OnRecall(int nGuard) {
    CSafeguard* pGuard = g_objHero.GetSafeguard();
    if (pGuard == nullptr)
        return;
    // The other guard alone must still cover the region.
    const bool bCovered =
        nGuard == 0 ? pGuard->IsSecondGuardSufficient() : pGuard->IsFirstGuardSufficient();
    if (!bCovered) {
        if (MainMsgBox() != nullptr)
            ShowMainMsgBox(nGuard == 0 ? MSGBOX_RECALL_FIRST : MSGBOX_RECALL_SECOND,
                           GameDataSetQuery()->GetStr(TEXT_RECALL_REFUSED));
        return;
    }
    CMsgPhantlingAction msg;
    if (msg.Create(pGuard->GetGuard(nGuard),
                   nGuard == 0 ? PHANTLINGACTION_RECALL_FIRST : PHANTLINGACTION_RECALL_SECOND))
        msg.Send();
    // Emptied only after the message has taken the guard's id from this slot; the other way round
    // it would carry 0.
    pGuard->SetGuard(nGuard, 0);
    PostMainDlgCmd(UICMD_SAFEGUARD_PROTECT, 0);
}

void CDlgMainButtons::OnProtect(int nGuard) {
    if (m_pInterface != nullptr)
        m_pInterface->m_CDlgPhantlingLineupEx.OpenForGuard(nGuard);
}

// A male hero goes on to pick whom to hug; any other gets a red line.
void CDlgMainButtons::OnHug() {
    if (g_objHero.GetSex() == SEX_MALE) {
        if (IUiMainDlg* main = UiMainDlg())
            main->BeginHugPick();
        return;
    }
    g_objChatMsgList.AddMsg(GameDataSetQuery()->GetStr(TEXT_HUG_REFUSED), CHAT_CHANNEL_HINT_SECOND,
                            CHAT_COLOUR_RED, 0, 0);
}

// Ends a drag cut short by hiding, so DragChatSize does nothing until BeginChatDrag is called
// again.
void CDlgMainButtons::OnHidden() {
    m_bChatDrag = false;
    m_nLastDragY = 0;
}

LRESULT CDlgMainButtons::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The base dialog does not get to see a right press, in keeping with RouteMouse.
    if (msg == WM_RBUTTONDOWN)
        return 0;
    return CMyYvDialog::WindowProc(msg, wParam, lParam);
}

// True tells the caller that the layer took the click; false leaves it for whatever lies beneath.
bool CDlgMainButtons::RouteMouse(UINT msg, POINT pt) {
    if (msg != WM_LBUTTONDOWN && msg != WM_LBUTTONUP && msg != WM_RBUTTONDOWN)
        return false;
    // A window over the layer covers its controls for the mouse as well.
    CYvCtrl* pCtrl = TopDialogAt(pt) == nullptr ? CtrlFromPoint(pt) : nullptr;
    if (pCtrl == nullptr)
        return false;
    if (msg == WM_RBUTTONDOWN)
        return true; // swallowed: a right click closes nothing here
    // The point travels as two 16-bit halves, so an x of -5 becomes 0xFFFB and does not spill into
    // y.
    pCtrl->SendMessageA(
        msg, 0, MAKELPARAM(static_cast<std::uint16_t>(pt.x), static_cast<std::uint16_t>(pt.y)));
    return true;
}

void CDlgMainButtons::OnSuggestion() {
    char szUrl[512] = {};
    // A missing file, section or key gives the empty default, and then no page opens.
    GetPrivateProfileStringA(SUGGESTION_SECTION, SUGGESTION_KEY, "", szUrl, sizeof szUrl,
                             SUGGESTION_SETUP_FILE);
    if (szUrl[0] == '\0')
        return;
    CWebLinkHelper link;
    if (!link.OpenWebLink(szUrl))
        LogMsg("The suggestion page is not an allowed web address; nothing opens.");
}

void CDlgMainButtons::OnCopyNews() {
    if (m_strNewsTitle.empty() || m_strNewsLink.empty())
        return;
    if (m_pInterface != nullptr && m_pInterface->m_CDlgChatInput.GetChannel() == CHATCODE_PIGEON) {
        g_objChatMsgList.AddMsg(GameDataSetQuery()->GetStr(TEXT_NO_NEWS_ON_PIGEON),
                                CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED, 0, 0);
        return;
    }
    // Copies are kept because the news may change while the box waits for its answer;
    // SendCopiedNews then still sends what the player chose.
    m_strCopiedTitle = m_strNewsTitle;
    m_strCopiedLink = m_strNewsLink;
    ShowMainMsgBox(MSGBOX_COPY_NEWS);
}

void CDlgMainButtons::SendCopiedNews() {
    if (m_pInterface != nullptr)
        m_pInterface->m_CDlgChatInput.SendNewsLink(m_strCopiedTitle.c_str(),
                                                   m_strCopiedLink.c_str());
}

// The tip carries the guard's shown name. Without a safeguard, or when the hero has no Phantling
// with the guard's id, the old tip is cleared so that it does not name a guard who is gone.
void CDlgMainButtons::SetRecallTip(int nGuard) {
    const CSafeguard* pGuard = g_objHero.GetSafeguard();
    const CPhantling* pPet =
        pGuard != nullptr ? g_objHero.GetPhantling(pGuard->GetGuard(nGuard)) : nullptr;
    if (pPet == nullptr) {
        ClearRecallTip(nGuard);
        return;
    }
    char szTip[256] = {};
    SafeFormat(szTip, GameDataSetQuery()->GetStr(TEXT_GUARD_TIP), pPet->GetShownName());
    // The comparison yields 0 or 1, so the index stays within the two portraits; any number but 0
    // means the second.
    m_imgPortrait[static_cast<std::size_t>(nGuard != 0)].SetTipShow(szTip, 0xffffffff);
}

void CDlgMainButtons::ClearRecallTip(int nGuard) {
    m_imgPortrait[static_cast<std::size_t>(nGuard != 0)].SetTipShow("", 0xffffffff);
}

// Opens the link of the current news, not the copy kept by OnCopyNews.
void CDlgMainButtons::OnNewsLink() {
    CWebLinkHelper link;
    link.OpenWebLink(m_strNewsLink.c_str());
}
