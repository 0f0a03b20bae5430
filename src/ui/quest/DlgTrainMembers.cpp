/*
 * Pages through the players on a training ground and lets the user select, look at, teleport to,
 * whisper to or chat with one of them. The data belongs to the hero's training ground:
 * QueryMembers notes the wanted page and asks for it, and Refresh later copies the members that
 * arrived into the rows. OnInitDialog must run before that, because it records the layout
 * positions and colours from which PlaceRow and Refresh restore a row. Mouse clicks come in
 * through PreTranslateMessage, which finds the row with RowAt and marks it with Select before
 * acting on it.
 */
#include "ui/quest/DlgTrainMembers.h"

#include "chatext/ChatExt.h"
#include "feature/ChatMsgList.h"
#include "feature/SynData.h"
#include "feature/TrainingGround.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/UiBaseShared.h"
#include "world/GamePlayerSet.h"

#include <cstdio>

namespace {

constexpr std::uint32_t TXT_TOTAL = 170004;
constexpr std::uint32_t TXT_POWER = 170006;
constexpr std::uint32_t TXT_LOOKING_AT = 250376;
constexpr const char* kHeadBack = "Exer_CognomenHeadBG";
constexpr int kHeadPictureType = 2;
// Pixels by which the selected row's name and power move to the right.
constexpr int kSelectedShift = 10;
// How far the selected row's head grows on every side.
constexpr int kSelectedHeadZoom = 5;
constexpr int kFocusAboveLook = 12;
// Clicks this close to the window's top or bottom select no row.
constexpr int kTopMargin = 29;
constexpr int kBottomMargin = 30;
// Has to agree with ROWS, or the page count would not fit the number of rows filled per page.
constexpr std::uint32_t kPageSize = 10;

// Window rectangles are in screen coordinates; the difference stays valid when the dialog is
// moved.
POINT Offset(const CYvBaseWindow& w, const RECT& rcDlg) {
    RECT rc{};
    w.GetWindowRect(rc);
    return POINT{rc.left - rcDlg.left, rc.top - rcDlg.top};
}

} // namespace

void CDlgTrainMembers::DoDataExchange() {
    for (int i = 0; i < ROWS; ++i) {
        SRow& row = m_rows[static_cast<std::size_t>(i)];
        DDX_Control(HeadId(i), row.imgHead);
        DDX_Control(NameId(i), row.staName);
        DDX_Control(PowerId(i), row.staPower);
        DDX_Control(LookId(i), row.btnLook);
        DDX_Control(TeleportId(i), row.btnTeleport);
    }
    DDX_Control(IDC_FOCUS, m_imgFocus);
    DDX_Control(IDC_TOTAL, m_staTotal);
    DDX_Control(IDC_PREV, m_btnPrev);
    DDX_Control(IDC_NEXT, m_btnNext);
    DDX_Control(IDC_PAGE, m_staPage);
    DDX_Control(IDC_HELP, m_btnHelp);
    BindFrame(m_frame, 0, 0, IDC_CLOSE);
}

void CDlgTrainMembers::MessageMap() {
    for (int i = 0; i < ROWS; ++i) {
        // The row number is captured by value, so each button keeps its own after the loop has
        // moved on.
        PushMsgMap(WM_COMMAND, LookId(i), [this, i] { OnLook(i); });
        PushMsgMap(WM_COMMAND, TeleportId(i), [this, i] { OnTeleport(i); });
    }
    PushMsgMap(WM_COMMAND, IDC_PREV, [this] { OnPrevPage(); });
    PushMsgMap(WM_COMMAND, IDC_NEXT, [this] { OnNextPage(); });
    PushMsgMap(WM_COMMAND, IDC_HELP, [] {});
}

// Layout positions and colours are left alone, since they are read only once, in OnInitDialog, and
// the row needs them when a member fills it again.
void CDlgTrainMembers::SRow::Empty() {
    bUsed = false;
    idPlayer = 0;
    szName[0] = '\0';
    for (CYvBaseWindow* p : std::initializer_list<CYvBaseWindow*>{&imgHead, &staName, &staPower,
                                                                  &btnLook, &btnTeleport})
        p->ShowWindow(0);
}

int CDlgTrainMembers::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    RECT rcDlg{};
    GetWindowRect(rcDlg);
    // The focus picture lies behind the rows and takes no clicks.
    AddShown(m_imgFocus);
    m_imgFocus.EnableWindow(false);
    for (SRow& row : m_rows) {
        AddShown(row.imgHead, row.staName, row.staPower, row.btnLook, row.btnTeleport);
        row.imgHead.InitPicture("", kHeadPictureType, 0, 0);
        // Taken before any selection has shifted a control, so these are the true resting places.
        row.ptHead = Offset(row.imgHead, rcDlg);
        row.ptName = Offset(row.staName, rcDlg);
        row.ptPower = Offset(row.staPower, rcDlg);
        // Refresh recolours the hero's own row and needs the layout's colours to turn it back.
        row.dwNameColour = row.staName.GetFontColor();
        row.dwPowerColour = row.staPower.GetFontColor();
    }
    AddShown(m_staTotal, m_btnPrev, m_btnNext, m_staPage, m_btnHelp, m_frame);
    m_ptFocus = Offset(m_imgFocus, rcDlg);
    // The list starts empty: every row reset, both page buttons usable.
    for (SRow& row : m_rows)
        row.Empty();
    m_imgFocus.ShowWindow(0);
    m_btnPrev.EnableWindow(true);
    m_btnNext.EnableWindow(true);
    m_nSelected = -1;
    return 1;
}

void CDlgTrainMembers::OnShown() {
    // Each opening starts again at the first page, whichever page was shown before.
    QueryMembers(0);
}

// Turns a stored offset back into a screen position and keeps the control's size. With the dialog
// at (200, 100), an offset of (40, 60) and dx 10, the control goes to (250, 160).
void CDlgTrainMembers::MoveRelative(CYvBaseWindow& w, POINT at, int dx) const {
    RECT rcDlg{};
    GetWindowRect(rcDlg);
    RECT rc{};
    w.GetWindowRect(rc);
    w.MoveWindow(rcDlg.left + at.x + dx, rcDlg.top + at.y, rc.right - rc.left, rc.bottom - rc.top);
}

// Rounds up: 23 members make 3 pages, 20 make 2, and none make 0.
int CDlgTrainMembers::GetPageCount() const {
    const std::uint32_t dwTotal = g_objHero.GetTrainingGround().GetValue();
    return static_cast<int>(dwTotal / kPageSize + (dwTotal % kPageSize != 0 ? 1 : 0));
}

bool CDlgTrainMembers::IsHeroRow(int nRow) const {
    const SRow& row = m_rows[static_cast<std::size_t>(nRow)];
    return row.bUsed && row.idPlayer == g_objHero.GetID();
}

void CDlgTrainMembers::QueryMembers(int nPage) {
    if (nPage < 0)
        return;
    // Set when the page is asked for, not when it arrives; Refresh takes the page number and
    // button states from it.
    m_dwPage = static_cast<std::uint32_t>(nPage);
    g_objHero.GetTrainingGround().QueryMembers(nPage);
}

// A shift of 0 also means "not selected". The head never shifts: it returns to its resting place
// and is zoomed instead, while name and power move sideways. Offsets are applied to the layout
// position, so repeated calls do not add up.
void CDlgTrainMembers::PlaceRow(int nRow, int nShift) {
    SRow& row = m_rows[static_cast<std::size_t>(nRow)];
    MoveRelative(row.imgHead, row.ptHead, 0);
    row.imgHead.SetZoom(nShift == 0 ? 0 : kSelectedHeadZoom);
    MoveRelative(row.staName, row.ptName, nShift);
    MoveRelative(row.staPower, row.ptPower, nShift);
    // The head's frame marks the rows that are not selected.
    row.imgHead.SetBackGroundAni(nShift == 0 && row.bUsed ? kHeadBack : "");
}

void CDlgTrainMembers::Refresh() {
    CMyYvDialog::Refresh();
    const CTrainingGround& ground = g_objHero.GetTrainingGround();
    m_nSelected = -1;
    m_imgFocus.ShowWindow(0);
    m_btnPrev.EnableWindow(true);
    m_btnNext.EnableWindow(true);

    char sz[128];
    SafeFormat(sz, CHero::DataSetText(TXT_TOTAL), ground.GetValue());
    m_staTotal.SetWindowTextA(sz);
    const int nPages = GetPageCount();
    std::snprintf(sz, sizeof sz, "%d/%d", static_cast<int>(m_dwPage) + 1, nPages);
    m_staPage.SetWindowTextA(sz);
    // m_dwPage counts from 0: with 23 members, page 2 is shown as "3/3" and next is disabled,
    // while page 0 disables previous.
    m_btnNext.EnableWindow(static_cast<int>(m_dwPage) + 1 < nPages);
    m_btnPrev.EnableWindow(m_dwPage > 0);

    for (int i = 0; i < ROWS; ++i) {
        SRow& row = m_rows[static_cast<std::size_t>(i)];
        row.imgHead.ClearPicture();
        row.staName.SetWindowTextA("");
        row.staPower.SetWindowTextA("");
        const STrainingMember* pMember = ground.GetMember(i);
        // Must be set before PlaceRow, which reads it to decide whether the head gets its frame.
        row.bUsed = pMember != nullptr;
        PlaceRow(i, 0);
        if (pMember == nullptr) {
            row.Empty();
            continue;
        }
        row.idPlayer = pMember->id;
        row.dwLook = pMember->dwLook;
        // The server's name goes into a role name's field, cut whole.
        synline::CopyBounded(row.szName, sizeof row.szName, pMember->strName.c_str());
        const bool bHero = pMember->id == g_objHero.GetID();
        // Empty may have hidden these controls earlier, so a filled row has to show them again.
        for (CYvBaseWindow* p :
             std::initializer_list<CYvBaseWindow*>{&row.imgHead, &row.staName, &row.staPower})
            p->ShowWindow(5);
        // Looking at and going to oneself is no choice.
        row.btnLook.ShowWindow(bHero ? 0 : 5);
        row.btnTeleport.ShowWindow(bHero ? 0 : 5);
        row.imgHead.SetPicture(uibase::FaceSection(pMember->dwLook).c_str(),
                               static_cast<int>(pMember->dwLook), false, kHeadPictureType);
        char szPower[128];
        SafeFormat(szPower, CHero::DataSetText(TXT_POWER), pMember->dwPower);
        row.staPower.SetWindowTextA(szPower);
        row.staName.SetWindowTextA(row.szName);
        // Both branches set a colour, because the same row may have held the hero on the page
        // before.
        row.staName.SetFontColor(bHero ? OWN_COLOUR : row.dwNameColour);
        row.staPower.SetFontColor(bHero ? OWN_COLOUR : row.dwPowerColour);
    }
}

void CDlgTrainMembers::OnPrevPage() {
    if (m_dwPage == 0)
        return;
    QueryMembers(static_cast<int>(m_dwPage) - 1);
    // Disabled after the request so that a second click does not ask again; Refresh works out the
    // button's state anew.
    m_btnPrev.EnableWindow(false);
}

void CDlgTrainMembers::OnNextPage() {
    // Compares against the current total: on page 1 of 2, counted from 0, nothing is asked for.
    if (static_cast<int>(m_dwPage) + 1 >= GetPageCount())
        return;
    QueryMembers(static_cast<int>(m_dwPage) + 1);
    m_btnNext.EnableWindow(false);
}

void CDlgTrainMembers::OnTeleport(int nRow) {
    if (nRow < 0 || nRow >= ROWS || !m_rows[static_cast<std::size_t>(nRow)].bUsed)
        return;
    const std::uint32_t idPlayer = m_rows[static_cast<std::size_t>(nRow)].idPlayer;
    CTrainingGround& ground = g_objHero.GetTrainingGround();
    // In training, only the question is put up here, with the player's id passed along; otherwise
    // the teleport is requested at once.
    if (ground.IsInTraining()) {
        // Going leaves the spot and its training: asked first.
        ShowMainMsgBox(MSGBOX_TRAIN_GOTO, nullptr, static_cast<int>(idPlayer));
    } else {
        ground.Teleport(idPlayer, 0);
    }
    // Reached after either branch: a player missing from the local player set makes the list go
    // back to its first page.
    if (g_objPlayerSet.GetPlayer(idPlayer, 0) == nullptr)
        QueryMembers(0);
}

void CDlgTrainMembers::OnLook(int nRow) {
    if (nRow < 0 || nRow >= ROWS || !m_rows[static_cast<std::size_t>(nRow)].bUsed)
        return;
    const SRow& row = m_rows[static_cast<std::size_t>(nRow)];
    // Runs before the player is looked up, so the equipment view is hidden even when the look
    // cannot happen yet.
    if (m_fnHideEquipView)
        m_fnHideEquipView();
    // A player not in the local set cannot be shown directly: the role is queried instead, and
    // neither the look handler nor the chat line follows.
    if (g_objPlayerSet.GetPlayer(row.idPlayer, 0) == nullptr) {
        g_objHero.GetTrainingGround().QueryRole(row.idPlayer);
        return;
    }
    if (m_fnLook)
        m_fnLook(row.idPlayer);
    g_objChatMsgList.AddMsgF(CHAT_CHANNEL_SYSTEM, CHero::DataSetText(TXT_LOOKING_AT), row.szName);
}

int CDlgTrainMembers::RowAt(POINT pt) const {
    RECT rcDlg{};
    GetWindowRect(rcDlg);
    const int y = pt.y - rcDlg.top;
    // In a window 400 high, heights 30 to 370 pass and the rest select nothing.
    if (y <= kTopMargin || y > (rcDlg.bottom - rcDlg.top) - kBottomMargin)
        return -1;
    for (int i = 0; i < ROWS; ++i) {
        RECT rc{};
        m_rows[static_cast<std::size_t>(i)].imgHead.GetWindowRect(rc);
        // Only the height is compared, against the head picture, so a click on the name or power
        // counts as well. Its top and bottom edges are left out, and an empty row gives -1.
        if (pt.y > rc.top && pt.y < rc.bottom)
            return m_rows[static_cast<std::size_t>(i)].bUsed ? i : -1;
    }
    return -1;
}

// Expects a valid row, as RowAt returns it, since nRow is used as an index unchecked.
void CDlgTrainMembers::Select(int nRow) {
    m_nSelected = nRow;
    const SRow& sel = m_rows[static_cast<std::size_t>(nRow)];
    RECT rcDlg{};
    GetWindowRect(rcDlg);
    RECT rcLook{};
    sel.btnLook.GetWindowRect(rcLook);
    RECT rcFocus{};
    m_imgFocus.GetWindowRect(rcFocus);
    // The look button's place in the layout, which the selection never moves.
    const int yLook = rcLook.top - rcDlg.top;
    m_imgFocus.MoveWindow(rcDlg.left + m_ptFocus.x, rcDlg.top + yLook - kFocusAboveLook,
                          rcFocus.right - rcFocus.left, rcFocus.bottom - rcFocus.top);
    m_imgFocus.ShowWindow(sel.bUsed ? 5 : 0);
    // Every row is placed again, which also puts the previously selected one back.
    for (int i = 0; i < ROWS; ++i)
        PlaceRow(i, i == nRow ? kSelectedShift : 0);
}

int CDlgTrainMembers::PreTranslateMessage(MSG* pMsg) {
    // The base class goes first; a message it has taken does not reach the rows.
    if (const int r = CMyYvDialog::PreTranslateMessage(pMsg); r != 0)
        return r;
    if (pMsg == nullptr || !IsWindowVisible())
        return 0;
    const UINT msg = pMsg->message;
    if (msg != WM_LBUTTONDOWN && msg != WM_LBUTTONDBLCLK && msg != WM_RBUTTONDOWN)
        return 0;
    // The casts to short keep the sign of coordinates left of or above the main screen: 0xFFF6
    // becomes -10, not 65526.
    const POINT pt{static_cast<short>(LOWORD(pMsg->lParam)),
                   static_cast<short>(HIWORD(pMsg->lParam))};
    const int nRow = RowAt(pt);
    if (nRow < 0)
        return 0;
    Select(nRow);
    const SRow& row = m_rows[static_cast<std::size_t>(nRow)];
    // The hero's own row can be selected, but opens no chat and starts no whisper.
    const bool bOther = !IsHeroRow(nRow);
    if (msg == WM_LBUTTONDBLCLK && bOther) {
        if (IChatMgr* pChat = ChaterInfoMgrQuery())
            pChat->OpenChat(row.szName, row.dwLook, 0, nullptr, 0);
    } else if (msg == WM_RBUTTONDOWN) {
        if (bOther && m_fnWhisper)
            m_fnWhisper(row.szName);
        // Taken here: a right click on a row does not close the list.
        return 1;
    }
    return 0;
}
