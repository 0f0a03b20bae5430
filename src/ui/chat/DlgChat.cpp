/*
 * Draws the chat window and steers the list of chat lines that goes with it. Most buttons only
 * post a panel code to the main window; sizing, the scroll bar and held arrow buttons are handled
 * here. Layout governs the geometry: it takes the height from the size mode, keeps the bottom edge
 * fixed, then moves the buttons, the scroll bar and the floating layer to match. Show paints in a
 * fixed order and also drives the repeat of a held arrow, using the state PreTranslateMessage
 * records.
 */
#include "ui/chat/DlgChat.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/ScreenNotice.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "time/TimeSource.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/UiBaseShared.h"
#include "ui/chat/DialogLookup.h"
#include "ui/main/DlgMainButtons.h"
#include "window/Window.h"

#include <algorithm>

using namespace uibase;

namespace {

// Indexed by m_nSizeMode; the size button's modulo 3 and the clamp in GetHeightOfMode both depend
// on there being three heights.
constexpr int kSizeHeights[3] = {180, 280, 400};
constexpr std::uint32_t kRollTip = 201255;

// Chat-panel codes the buttons post.
constexpr int kChatCodeChannels = 101;
constexpr int kChatCodeDown = 102;
constexpr int kChatCodeUp = 103;
constexpr int kChatCodeNameFilter = 104;
constexpr int kChatCodeBackground = 105;
constexpr int kChatCodeHistory = 106;
constexpr int kChatCodeRightPress = 108;
constexpr int kChatCodePlace = 109;
constexpr int kChatCodeFollow = 110;

void DrawChatPicture(const char* section, int left, int top, int right, int bottom) {
    if (bottom - top <= 0)
        return;
    CAni* ani = GameDataSetQuery()->GetDataAni("ani/Control.Ani", section, 1);
    CMyPicture* pic = ani != nullptr ? ani->GetFrame(0) : nullptr;
    if (pic == nullptr)
        return;
    pic->ShowEx(left, top, nullptr, right - left, bottom - top);
}

} // namespace

CDlgChat::CDlgChat() : CMyYvDialog(IDD) {}

void CDlgChat::DoDataExchange() {
    DDX_Control(BTN_UP, m_btnUp);
    DDX_Control(BTN_DOWN, m_btnDown);
    DDX_Control(BTN_HISTORY, m_btnHistory);
    DDX_Control(BTN_CHANNELS, m_btnChannels);
    DDX_Control(BTN_NAME_FILTER, m_btnNameFilter);
    DDX_Control(BTN_BACKGROUND, m_btnBackground);
    DDX_Control(BTN_ROLL, m_btnRoll);
    DDX_Control(BTN_VIEW, m_btnView);
    DDX_Control(BTN_CLEAR, m_btnClear);
    DDX_Control(BTN_SIZE, m_btnSize);
    DDX_Control(SCROLL_BAR, m_scrollBar);
}

void CDlgChat::MessageMap() {
    PushMsgMap(WM_COMMAND, BTN_UP, [this] { PostPanel(kChatCodeUp); });
    PushMsgMap(WM_COMMAND, BTN_DOWN, [this] { PostPanel(kChatCodeDown); });
    PushMsgMap(WM_COMMAND, BTN_HISTORY, [this] { PostPanel(kChatCodeHistory); });
    PushMsgMap(WM_COMMAND, BTN_CHANNELS, [this] { PostPanel(kChatCodeChannels); });
    PushMsgMap(WM_COMMAND, BTN_NAME_FILTER, [this] { PostPanel(kChatCodeNameFilter); });
    PushMsgMap(WM_COMMAND, BTN_BACKGROUND, [this] { PostPanel(kChatCodeBackground); });
    PushMsgMap(WM_COMMAND, BTN_ROLL, [this] { PostPanel(kChatCodeFollow); });
    PushMsgMap(WM_COMMAND, BTN_VIEW, [] {
        CYvDialog* pView = dialoglookup::Find(IDD_CDlgEquipView);
        if (pView != nullptr && pView->IsWindowVisible())
            pView->ShowWindow(0);
        else
            PostCmdToMainWnd(UICMD_TOGGLE_PLAYER_PICK, 1);
    });
    PushMsgMap(WM_COMMAND, BTN_CLEAR, [] { g_objChatMsgList.ClearLines(); });
    PushMsgMap(WM_COMMAND, BTN_SIZE, [this] {
        // Steps 0, 1, 2, 0, so the heights run 180, 280, 400 and back to 180.
        m_nSizeMode = (m_nSizeMode + 1) % 3;
        Layout();
    });
}

int CDlgChat::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    // The interface registers its windows without creating them: the window
    // binds its controls and takes its place itself, once.
    if (m_bBound)
        return 1;
    // Set before the binding, so a second call returns above instead of binding the controls and
    // pushing the handlers again.
    m_bBound = true;
    DoDataExchange();
    MessageMap();
    // Without a layout entry or a readable Rect setting the window keeps the place it has.
    if (const CYvLayoutEntry* entry = GuiMgr()->GetLayoutEntry(0, static_cast<int>(IDD))) {
        SLayoutRect rc;
        if (ParseLayoutRect(entry->GetSetting("Rect"), rc))
            MoveWindow(rc.x, rc.y, rc.width, rc.height);
    }
    AddShown(m_btnUp, m_btnDown, m_btnHistory, m_btnChannels, m_btnNameFilter, m_btnBackground,
             m_btnRoll, m_btnView, m_btnClear, m_btnSize, m_scrollBar);
    m_btnRoll.SetCursorTitle(GameDataSetQuery()->GetStr(kRollTip));
    SetRollPicture(true);
    m_scrollBar.SetPos(0);
    return 1;
}

void CDlgChat::PostPanel(int nCode) {
    // Loaded once so that the test and the post use the same handle. With no main window the code
    // is dropped.
    const HWND hMain = g_hMainDlgWnd.load();
    if (hMain != nullptr)
        ::PostMessageA(hMain, WM_CHATPANEL, static_cast<WPARAM>(nCode), 0);
}

int CDlgChat::GetHeightOfMode() const {
    return kSizeHeights[std::clamp(m_nSizeMode, 0, 2)];
}

void CDlgChat::GetTextRect(int& x, int& y, int& width, int& height) const {
    RECT rc;
    GetWindowRect(rc);
    x = rc.right;
    y = rc.top + 5;
    width = rc.right + TEXT_WIDTH_EXTRA;
    height = rc.bottom - rc.top - 5;
}

void CDlgChat::SetRollPicture(bool bFollow) {
    m_btnRoll.SetBackGroundAni(bFollow ? "Chat_Message_Roll" : "Chat_Message_NoRoll");
}

// A hidden window is left alone; OnShown runs this again, so a mode chosen meanwhile takes effect
// then. Repeating it in an unchanged mode gives a growth of 0 and leaves the window in place.
void CDlgChat::Layout() {
    if (!IsWindowVisible())
        return;
    RECT rc;
    GetWindowRect(rc);
    // With the window at 500 to 680 and the 280 mode, newTop is 400 and growth 100. Going from the
    // 400 mode back to 180 makes growth -220.
    const int newTop = rc.bottom - GetHeightOfMode();
    const int growth = rc.top - newTop;
    MoveWindow(rc.left, newTop, rc.right - rc.left, rc.bottom - newTop);
    // The buttons at the bottom stay there; the scroll bar grows upwards
    // with the window (the controls moved with it).
    for (CYvCtrl* pCtrl : {static_cast<CYvCtrl*>(&m_btnRoll), static_cast<CYvCtrl*>(&m_btnDown)}) {
        RECT r;
        pCtrl->GetWindowRect(r);
        pCtrl->ShowWindow(1);
        // The window's move carried the controls up by growth, so adding it again returns these
        // two to where they stood.
        pCtrl->MoveWindow(r.left, r.top + growth, r.right - r.left, r.bottom - r.top);
    }
    m_btnUp.ShowWindow(1);
    RECT rs;
    m_scrollBar.GetWindowRect(rs);
    m_scrollBar.ShowWindow(1);
    // The bar's top has already moved with the window; adding growth to the height keeps its
    // bottom in place.
    m_scrollBar.MoveWindow(rs.left, rs.top, rs.right - rs.left,
                           std::max(0, rs.bottom - rs.top + growth));
    m_bScrollBarShown = true;
    UpdateScrollBar();
    PlaceLayerButtons(newTop);
    PostPanel(kChatCodePlace);
}

void CDlgChat::PlaceLayerButtons(int nTop) {
    CDlgMainButtons* pLayer = FloatingLayer();
    if (pLayer == nullptr)
        return;
    // The pigeon buttons stand on the window's top, the size handle hangs
    // from it; hidden ones stay where they are.
    for (unsigned id : {MAINBTN_PIGEON_QUERY, MAINBTN_PIGEON_LABEL, MAINBTN_CHAT_SIZE}) {
        if (!pLayer->IsButtonShown(id))
            continue;
        const RECT rc = pLayer->GetButtonRect(id);
        const int h = rc.bottom - rc.top;
        // The handle's top goes on nTop, the other buttons' bottom does: with nTop at 400, a
        // button 24 high is placed at 376.
        pLayer->MoveButton(id, rc.left, id == MAINBTN_CHAT_SIZE ? nTop : nTop - h,
                           rc.right - rc.left, h);
    }
}

CDlgMainButtons* CDlgChat::FloatingLayer() {
    IUiMainDlg* main = UiMainDlg();
    // Null when there is no main dialog or its floating layer is of another class, so callers must
    // test the result.
    return main != nullptr ? dynamic_cast<CDlgMainButtons*>(main->GetFloatingLayer()) : nullptr;
}

void CDlgChat::UpdateScrollBar() {
    if (!IsWindowVisible())
        return;
    const int count = g_objChatMsgList.GetLineCount();
    if (count <= 0) {
        m_scrollBar.SetPos(0);
        return;
    }
    // The long long keeps the product from overflowing on long lists. The + 1 puts the last line
    // at the end: index 49 of 50 lines gives 50 * SCROLL_RANGE / 50.
    const long long first = std::max(g_objChatMsgList.GetFirstLine(), 0);
    m_scrollBar.SetPos(static_cast<int>((first + 1) * SCROLL_RANGE / count));
}

void CDlgChat::OnScroll(int nPos) {
    const int count = g_objChatMsgList.GetLineCount();
    if (count <= 0)
        return;
    nPos = std::clamp(nPos, 0, SCROLL_RANGE);
    m_scrollBar.SetPos(nPos);
    g_objChatMsgList.SetFirstLine(
        static_cast<int>(static_cast<double>(nPos) / SCROLL_RANGE * (count - 1)));
    g_objChatMsgList.PostRefresh();
}

void CDlgChat::OnShown() {
    Layout();
}

void CDlgChat::ShowBackGround() {
    RECT rc;
    GetWindowRect(rc);
    DrawChatPicture("Main_ChatBG", rc.left, rc.top, rc.right + TEXT_WIDTH_EXTRA, rc.bottom);
    if (m_bScrollBarShown) {
        RECT rs;
        m_scrollBar.GetWindowRect(rs);
        DrawChatPicture("Main_ChatScrollBar", rs.left, rs.top, rs.right, rs.bottom);
    }
}

void CDlgChat::RepeatScroll() {
    const std::uint32_t now = timeGetTime();
    // The mark is renewed while nothing is held, so the first repeat comes at least REPEAT_MS
    // after the press.
    if (!GuiMgr()->IsLeftButtonDown() || !m_bHeld || m_dwRepeatMark == 0) {
        m_dwRepeatMark = now;
        return;
    }
    // Unsigned subtraction survives the timer's wrap: a mark 50 ms before it and a time 50 ms
    // after still give 100.
    if (now - m_dwRepeatMark < REPEAT_MS)
        return;
    const POINT pt = GuiMgr()->GetCursorPos();
    if (m_btnUp.PtInWindow(pt))
        PostPanel(kChatCodeUp);
    else if (m_btnDown.PtInWindow(pt))
        PostPanel(kChatCodeDown);
    // Renewed even when the cursor has slid off the buttons, which pauses the repeat until it
    // returns.
    m_dwRepeatMark = now;
}

int CDlgChat::Show() {
    if (!IsWindowVisible())
        return 0;
    CYvDialog::Show(); // the background, then the controls
    g_objChatMsgList.Show(true, 0);
    // The screen notice stands far from the chat, in the screen's left
    // middle, but it is the chat's own text: it lies over the windows under
    // the chat and under those over it. The windows that stand long are
    // placed clear of its line.
    g_objHero.GetScreenNotice().Show();
    RepeatScroll();
    // The size handle stays over the lines drawn on it.
    if (CDlgMainButtons* pLayer = FloatingLayer())
        if (CYvCtrl* pHandle = pLayer->GetButton(MAINBTN_CHAT_SIZE);
            pHandle != nullptr && pHandle->IsWindowVisible())
            pHandle->Show();
    return 1;
}

int CDlgChat::PreTranslateMessage(MSG* pMsg) {
    if (pMsg == nullptr)
        return 0;
    // Each half is read as signed 16 bits, so 0xfff6 means -10 and not 65526 for a point left of
    // or above the origin.
    const POINT pt{static_cast<int>(static_cast<std::int16_t>(pMsg->lParam & 0xffff)),
                   static_cast<int>(static_cast<std::int16_t>((pMsg->lParam >> 16) & 0xffff))};
    switch (pMsg->message) {
    case WM_LBUTTONDOWN:
        m_bHeld = m_btnUp.PtInWindow(pt) || m_btnDown.PtInWindow(pt);
        m_dwRepeatMark = timeGetTime();
        if (m_scrollBar.PtInWindow(pt)) {
            RECT rs;
            m_scrollBar.GetWindowRect(rs);
            // At least 1, since the height is the divisor below. A press 50 pixels down a
            // 200-pixel bar gives a quarter of the range.
            const int h = std::max(1, rs.bottom - rs.top);
            OnScroll((pt.y - rs.top) * SCROLL_RANGE / h);
            return 1;
        }
        break;
    case WM_LBUTTONUP:
        m_bHeld = false;
        // The chat list gets the point at release, not at the press, and the message still goes on
        // to the base class.
        g_objChatMsgList.SetClickPoint(pt.x, pt.y);
        break;
    case WM_RBUTTONDOWN:
        PostPanel(kChatCodeRightPress);
        return 1;
    default:
        break;
    }
    return CMyYvDialog::PreTranslateMessage(pMsg);
}
