/*
 * Gives a game window its shared behaviour on top of the library's dialog. A message passes
 * PreTranslateMessage, which may swallow a click during a battle, and WindowProc, which reacts to
 * it and then hands it to CYvDialog. Showing, moving and left clicks all end in
 * PlaceAttachedWindows, which works from the list that AttachWindow fills out of a data table.
 * Layout settings are looked up under (0, dialog id) for the window and (dialog id, control id)
 * for a control. BindFrame has to run before the frame is added, because it stores the ids that
 * AddItemShown reads.
 */
#include "ui/base/MyYvDialog.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "ui/base/UiBaseShared.h"

#include "battle/Battle.h"
#include "foundation/uicmd/UiCommand.h"
#include "roledata/RoleData.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/WindowFrame.h"

#include <cstdio>

using namespace uibase;

namespace {

// Windows that may stand beside the officials board: the message box, the XP
// skill bar, the small capture cage, and the board with its appointment
// windows.
bool KeepsOfficialsBoard(unsigned id) {
    return id == 158 || id == 189 || id == 472 || (id >= 496 && id <= 501);
}

// "Reads as a non-zero number": the setting exists and starts with a number
// other than 0; the number goes to `value`.
bool NonZeroSetting(const CYvLayoutEntry* entry, const char* name, long long& value) {
    // A null entry gives false and leaves the value unwritten, so callers may pass a failed lookup
    // straight in.
    return entry && entry->GetNumber(name, value) && value != 0;
}

// One axis of an attached window beside its owner (origin and extent along
// the axis): at `offset` from the owner's start when it stays on the screen,
// else mirrored to the owner's far side.
int PlaceOnSide(int origin, int extent, int size, int offset, int screenExtent) {
    // With origin 100, extent 200, size 50 and offset 210, the near place is 310, a gap of 10 past
    // the owner's end at 300. On a screen of 800 it fits. On one of 350 it would end at 360, so
    // the result is 100 + (200 - 50 - 210) = 40, which ends at 90 and keeps the gap of 10 on the
    // other side. The mirrored place is not tested against the screen again.
    const int near = origin + offset;
    const bool fits = offset >= 0 ? near + size < screenExtent : near >= 1;
    return fits ? near : origin + (extent - size - offset);
}

} // namespace

CMyYvDialog::CMyYvDialog(unsigned nDialogId, CYvBaseWindow* pParent)
    : CYvDialog(nDialogId, pParent) {}

CMyYvDialog::~CMyYvDialog() = default;

int CMyYvDialog::ShowDialog(int nCmdShow) {
    ShowWindow(nCmdShow);
    // Hiding the board calls ShowDialog with 0, which fails this test, so the base method does not
    // go round again.
    if (nCmdShow == 5 && !KeepsOfficialsBoard(GetDialogID())) {
        if (IUiMainDlg* main = UiMainDlg()) {
            CMyYvDialog* board = main->GetOfficialsBoard();
            if (board && board != this && board->IsWindowVisible())
                board->ShowDialog(0);
        }
    }
    return 1;
}

void CMyYvDialog::PassMouseToMain(unsigned nFlags, unsigned nMsg) {
    IUiMainDlg* main = UiMainDlg();
    if (!main)
        return;
    const POINT pt = GuiMgr()->GetCursorPos();
    if (nMsg == WM_LBUTTONDOWN)
        main->OnLButtonDown(nFlags, pt);
    else if (nMsg == WM_LBUTTONUP)
        main->OnLButtonUp(nFlags, pt);
}

void CMyYvDialog::AttachWindows(CYvBaseWindow* p1, CYvBaseWindow* p2) {
    // AttachWindow only appends, so the old list has to be emptied here for the new pair to
    // replace it.
    m_vecAttached.clear();
    AttachWindow(static_cast<int>(GetDialogID()), p1);
    AttachWindow(static_cast<int>(GetDialogID()), p2);
}

void CMyYvDialog::AttachWindow(int nOwnerId, CYvBaseWindow* pChild) {
    if (!pChild)
        return;
    char key[32];
    // The key joins both ids, so owner 158 with child 20 looks up "158-20". A pair without a row
    // is left unattached.
    std::snprintf(key, sizeof key, "%d-%d", nOwnerId, static_cast<int>(pChild->GetDlgCtrlID()));
    const CRoleRecord* rec = RoleDataExQuery()->GetRecordByName(ROLETABLE_WINDOW_ATTACH, key);
    if (!rec)
        return;
    m_vecAttached.push_back(SAttachedWnd{pChild, rec->I32(WindowAttachLayout::X),
                                         rec->I32(WindowAttachLayout::Y),
                                         rec->I32(WindowAttachLayout::MODE)});
}

void CMyYvDialog::PlaceAttachedWindows() {
    if (m_vecAttached.empty())
        return;
    RECT rc{};
    GetWindowRect(rc); // already in the main dialog's client coordinates
    const int L = rc.left, T = rc.top, W = rc.right - rc.left, H = rc.bottom - rc.top;
    const int screenW = CMyBitmap::GetScreenWidth();
    const int screenH = CMyBitmap::GetScreenHeight();
    // Copied: moving a window runs its handlers, which may attach again.
    const std::vector<SAttachedWnd> entries(m_vecAttached.begin(),
                                            m_vecAttached.begin() +
                                                std::min<std::size_t>(2, m_vecAttached.size()));
    for (const SAttachedWnd& e : entries) {
        // Tested anew for each entry, since moving the previous window may have hidden this one or
        // its neighbour.
        if (!e.pWnd || !IsWindowVisible() || !e.pWnd->IsWindowVisible())
            continue;
        RECT rcChild{};
        e.pWnd->GetWindowRectGUI(rcChild);
        const int w = rcChild.right - rcChild.left, h = rcChild.bottom - rcChild.top;
        int left = 0, top = 0;
        switch (e.nMode) {
        case 0:
            left = L + e.x;
            top = T + e.y;
            break;
        // Only the horizontal axis can flip in this mode; the vertical offset is applied as it
        // stands. Mode 2 is the reverse.
        case 1:
            left = PlaceOnSide(L, W, w, e.x, screenW);
            top = T + e.y;
            break;
        case 2:
            left = L + e.x;
            top = PlaceOnSide(T, H, h, e.y, screenH);
            break;
        default:
            // Continues the loop, not just the switch, so a window with another mode is neither
            // moved nor raised.
            continue;
        }
        e.pWnd->MoveWindow(left, top, w, h, true);
        // Only dialogs are raised; an attached plain control is moved and keeps its place in the
        // stacking order.
        if (auto* dlg = dynamic_cast<CYvDialog*>(e.pWnd))
            dlg->BringWindowToTop();
    }
}

void CMyYvDialog::OnMove(int x, int y) {
    CYvDialog::OnMove(x, y);
    PlaceAttachedWindows();
}

void CMyYvDialog::Close() {
    // The notice is posted, not sent, so this window is hidden before the owner's message loop
    // delivers it. An owner of this class answers it with its own Close, which passes it one step
    // further up.
    if (CYvBaseWindow* owner = GetOwner())
        owner->PostMessageA(WM_MAINCMD, UICMD_WINDOW_CLOSE, 0);
    ShowDialog(0);
}

bool IsTypedIn(UINT msg, WPARAM wParam, unsigned idEdit) {
    return msg == WM_COMMAND && HIWORD(wParam) == EN_CHANGE && LOWORD(wParam) == idEdit;
}

LRESULT CMyYvDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_SHOWWINDOW:
        if (wParam != 0) {
            long long v = 0;
            // The setting can only switch the flag on. A window without it keeps what
            // SetIgnoreRClose chose, while a window with it gets the flag back at each showing.
            if (NonZeroSetting(GuiMgr()->GetLayoutEntry(0, static_cast<int>(GetDialogID())),
                               "IgnoreRClose", v))
                m_bIgnoreRClose = 1;
            PlaceAttachedWindows();
        } else if (CYvDialog* parent = GetParentDlg()) {
            parent->PostMessageA(WM_MAINCMD, UICMD_HIDE_TIP, 0);
        }
        PostCmdToMainWnd(UICMD_PLACE_NUMBER_COUNTER, 0);
        break;
    case WM_MOVE:
    case WM_SIZE:
        PostCmdToMainWnd(UICMD_PLACE_NUMBER_COUNTER, 0);
        break;
    case WM_LBUTTONDOWN:
        PlaceAttachedWindows();
        break;
    case WM_RBUTTONDOWN: {
        IUiMainDlg* main = UiMainDlg();
        // A right-click during a drag, or in a mouse mode other than 1, ends that state and leaves
        // the window open; a second click is needed to close it.
        if (main && (main->IsDragging() || main->GetMouseMode() != 1)) {
            // Read before the drop, so that a mode change made by the drop does not decide whether
            // the mode is reset.
            const bool specialMode = main->GetMouseMode() != 1;
            main->DropOnTarget(DROP_END_DRAG);
            if (specialMode)
                main->ResetMouseMode();
        } else if (m_bIgnoreRClose == 0) {
            Close();
        }
        break;
    }
    case WM_MAINCMD:
        if (wParam == UICMD_WINDOW_CLOSE)
            Close();
        break;
    default:
        break;
    }
    // The base gets the message in every case, even after Close. OnShown and OnHidden wait until
    // it returns, so they see its handling finished.
    const LRESULT r = CYvDialog::WindowProc(msg, wParam, lParam);
    if (msg == WM_SHOWWINDOW) {
        if (wParam != 0)
            OnShown();
        else
            OnHidden();
    }
    return r;
}

int CMyYvDialog::PreTranslateMessage(MSG* pMsg) {
    // Returning 1 below keeps the click from being dispatched, so neither the control nor
    // WindowProc receives it.
    if (pMsg && (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONDBLCLK ||
                 pMsg->message == WM_RBUTTONDOWN)) {
        CBattle* battle = QueryDefaultBattle();
        if (battle && battle->IsActive() && IsInputBlockedInBattle(pMsg->hwnd))
            return 1;
    }
    return CYvDialog::PreTranslateMessage(pMsg);
}

bool CMyYvDialog::IsInputBlockedInBattle(HWND hWnd) const {
    // A click on the window's own surface is let through; only its controls can be blocked.
    if (hWnd == GetSafeHwnd())
        return false;
    CYvCtrl* ctrl = GetCtrlWnd(hWnd);
    if (!ctrl)
        return false;
    IYvGuiMgr* mgr = GuiMgr();
    const CYvLayoutEntry* entry = mgr->GetLayoutEntry(static_cast<int>(GetDialogID()),
                                                      static_cast<int>(ctrl->GetDlgCtrlID()));
    // A control without a layout entry is never blocked, even when the window's own entry says -1.
    if (!entry)
        return false;
    long long v = 0;
    // A non-zero value on the control overrides the window's: 1 on the control lets the click
    // through although the window has -1. With 0 or no value on the control, the window's -1
    // blocks it.
    if (NonZeroSetting(entry, "InBattleStatus", v))
        return v == -1;
    const CYvLayoutEntry* own = mgr->GetLayoutEntry(0, static_cast<int>(GetDialogID()));
    return own && own->GetNumber("InBattleStatus", v) && v == -1;
}

void CMyYvDialog::MapHelpButton(unsigned nCtrl) {
    const int nId = static_cast<int>(GetDialogID());
    PushMsgMap(WM_COMMAND, nCtrl, [nId] { PostMainDlgCmd(UICMD_HELP, nId); });
}

void CMyYvDialog::MapCloseButton(unsigned nCtrl) {
    // Hides directly, without the notice that Close posts, so the owner stays open. The handler
    // holds this window's pointer and must not outlive it.
    PushMsgMap(WM_COMMAND, nCtrl, [this] { ShowDialog(0); });
}

void CMyYvDialog::BindFrame(uibase::CWindowFrame& frame, unsigned idTitle, unsigned idHelp,
                            unsigned idClose) {
    // Stored first because AddItemShown later goes by these ids. An id of 0 means the window lacks
    // that part, which is then neither bound nor added.
    frame.m_ids = {idTitle, idHelp, idClose};
    const uibase::CWindowFrame::SIds& ids = frame.Ids();
    if (ids.idTitle != 0)
        DDX_Control(ids.idTitle, frame.Title());
    if (ids.idHelp != 0) {
        DDX_Control(ids.idHelp, frame.Help());
        MapHelpButton(ids.idHelp);
    }
    if (ids.idClose != 0) {
        DDX_Control(ids.idClose, frame.Close());
        MapCloseButton(ids.idClose);
    }
}

void CMyYvDialog::AddItemShown(uibase::CWindowFrame& frame) {
    const uibase::CWindowFrame::SIds& ids = frame.Ids();
    if (ids.idTitle != 0)
        AddCtrl(&frame.Title(), true);
    if (ids.idHelp != 0)
        AddCtrl(&frame.Help(), true);
    if (ids.idClose != 0)
        AddCtrl(&frame.Close(), true);
}

bool CMyYvDialog::FirstInit() {
    if (m_bInitDone)
        return false;
    m_bInitDone = true;
    return true;
}

void CMyYvDialog::SetUpOnce() {
    if (m_bSetUp)
        return;
    // Set before the hooks run, so a hook that leads back here returns at once. This flag is
    // separate from the one FirstInit keeps.
    m_bSetUp = 1;
    PreSetParam();
    DoDataExchange();
    MessageMap();
    const CYvLayoutEntry* pEntry =
        YvGuiMgrQuery()->GetLayoutEntry(0, static_cast<int>(GetDialogID()));
    SLayoutRect rc;
    // Without an entry or a readable rectangle, the window keeps its present place and size.
    if (pEntry && ParseLayoutRect(pEntry->GetSetting("Rect"), rc))
        MoveWindow(rc.x, rc.y, rc.width, rc.height);
}
