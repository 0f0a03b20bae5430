/*
 * Lists the hero's friends a page at a time and turns clicks, menu picks and message box answers
 * into changes of CFriendList. RefreshList rebuilds the rows from that list and stores each
 * friend's id in its row, which SelectedFriend later reads back for deleting, whispering and
 * double-clicks. Deleting takes two steps: OnDelete remembers the id and asks, OnMsgBoxAnswer acts
 * on it. Chat, detail and relations windows are reached through handlers installed from outside,
 * each tested before it is called.
 */
#include "ui/social/DlgFriend.h"

#include "feature/FriendList.h"
#include "feature/RoleLook.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/PagedRows.h"
#include "ui/base/SystemTextById.h"
#include "ui/base/UiBaseShared.h"
#include "ui/social/SocialShared.h"
#include "world/GamePlayerSet.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr std::uint32_t TEXT_ALREADY_FRIEND = 201025;
constexpr std::uint32_t TEXT_LIST_FULL = 201037;
constexpr std::uint32_t TEXT_NO_SELECTION = 201041;
constexpr std::uint32_t TEXT_DELETE_ASK = 201042;
constexpr std::uint32_t TEXT_DELETE_KEPT = 201043;
constexpr std::uint32_t TEXT_ADD_PICK = 201046;
constexpr std::uint32_t TEXT_MASTER = 201685;
constexpr std::uint32_t TEXT_AWAY = 201058;
constexpr std::uint32_t TEXT_NO_STATUS = 201059;
constexpr std::uint32_t TEXT_VIP = 201022;
constexpr std::uint32_t TEXT_CAP = 201023;
constexpr std::uint32_t TEXT_TIP_ONLINE = 201039;
constexpr std::uint32_t TEXT_TIP_AWAY = 201089;
constexpr DWORD kColourOnline = 0xAC4A38;
constexpr DWORD kColourAway = 0xFF0000;
constexpr DWORD kRowColour2 = 2060;
constexpr const char* kAwayPicture = "Friend_OfflineHeadImage";

CFriendList& Friends() {
    return g_objHero.GetFriendList();
}

} // namespace

void CDlgFriend::DoDataExchange() {
    BindFrame(m_frame, FRIEND_IDC_TITLE, FRIEND_IDC_HELP, FRIEND_IDC_CLOSE);
    DDX_Control(FRIEND_IDC_VIP, m_staVip);
    DDX_Control(FRIEND_IDC_CAP, m_staCap);
    DDX_Control(FRIEND_IDC_PAGE, m_staPage);
    DDX_Control(FRIEND_IDC_LIST, m_lstFriends);
    DDX_Control(FRIEND_IDC_PREV, m_btnPrev);
    DDX_Control(FRIEND_IDC_NEXT, m_btnNext);
    DDX_Control(FRIEND_IDC_MASTER, m_btnMaster);
    DDX_Control(FRIEND_IDC_DELETE, m_btnDelete);
    DDX_Control(FRIEND_IDC_ADD, m_btnAdd);
}

void CDlgFriend::MessageMap() {
    PushMsgMap(WM_COMMAND, FRIEND_IDC_ADD, [this] { OnAdd(); });
    PushMsgMap(WM_COMMAND, FRIEND_IDC_DELETE, [this] { OnDelete(); });
    PushMsgMap(WM_COMMAND, FRIEND_IDC_PREV, [this] { OnPrevPage(); });
    PushMsgMap(WM_COMMAND, FRIEND_IDC_NEXT, [this] { OnNextPage(); });
    // The opener is tested at click time, so it may be installed after the message map is built.
    PushMsgMap(WM_COMMAND, FRIEND_IDC_MASTER, [this] {
        if (m_fnRelations)
            m_fnRelations();
        else
            ShowSystemTextById(TEXT_MASTER);
    });
}

int CDlgFriend::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    AddShown(m_frame, m_staVip, m_staCap, m_staPage, m_lstFriends, m_btnPrev, m_btnNext,
             m_btnMaster, m_btnDelete, m_btnAdd);
    return 1;
}

// The next opening starts at the first page, and the detail window does not outlive the list it
// belongs to.
void CDlgFriend::OnHidden() {
    m_nPage = 0;
    if (m_pDetail != nullptr && m_pDetail->IsWindowVisible())
        m_pDetail->ShowDialog(0);
}

LRESULT CDlgFriend::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT r = CMyYvDialog::WindowProc(msg, wParam, lParam);
    if (msg == WM_LBUTTONDOWN) {
        // The list took the click first: its selection may be new.
        OnSelect();
    }
    return r;
}

// Double-click and right-button release over the list are used up here by returning 1, before the
// base class sees them. Everything else goes on to the base.
int CDlgFriend::PreTranslateMessage(MSG* pMsg) {
    const POINT pt = uibase::CursorPos();
    if (m_lstFriends.PtInWindow(pt)) {
        if (pMsg->message == WM_LBUTTONDBLCLK) {
            OnDoubleClick();
            return 1;
        }
        if (pMsg->message == WM_RBUTTONUP) {
            // The row under the mouse is taken, then whispered to.
            m_lstFriends.SetCurSel(m_lstFriends.ItemFromPoint(pt));
            OnSelect();
            // The friend is looked up again by id, so a click below the last row, or on a friend
            // just removed, whispers to nobody.
            const SFriendInfo* pFriend = Friends().GetFriend(SelectedFriend());
            if (pFriend != nullptr && m_fnWhisper)
                m_fnWhisper(pFriend->szName);
            return 1;
        }
    }
    return CMyYvDialog::PreTranslateMessage(pMsg);
}

// The window must be shown first, because RefreshList returns at once while it is hidden.
void CDlgFriend::Open() {
    ShowDialog(5);
    RefreshList();
}

int CDlgFriend::PageCount() const {
    const int n = g_objHero.GetFriendList().GetAmount();
    // Rounds up: 20 friends give 2 pages, 21 give 2 + 1 = 3, and an empty list gives 0.
    return n / ROWS_PER_PAGE + (n % ROWS_PER_PAGE > 0 ? 1 : 0);
}

// Returns 0 when no valid row is selected. Callers pass the result straight to GetFriend and treat
// a null friend as no selection.
std::uint32_t CDlgFriend::SelectedFriend() const {
    const int nSel = m_lstFriends.GetCurSel();
    return nSel >= 0 && nSel < m_lstFriends.GetRowCount()
               ? static_cast<std::uint32_t>(m_lstFriends.GetRowData(nSel))
               : 0u;
}

void CDlgFriend::RefreshList() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    const CFriendList& friends = Friends();
    const int n = friends.GetAmount();
    m_lstFriends.ClearRows();
    // Rows are built anew, so an old selection index could point at a different friend. Clearing
    // it means a refresh always drops the selection.
    m_lstFriends.SetCurSel(-1);
    for (int i = 0; i < ROWS_PER_PAGE; ++i) {
        // Index into the whole list: on page 2 (counted from 0), row 3 is friend 2 * 10 + 3 = 23.
        // The loop stops at the first index past the end, so the last page may be short.
        const int k = m_nPage * ROWS_PER_PAGE + i;
        if (k >= n)
            break;
        const SFriendInfo* pFriend = friends.GetFriendByIndex(k);
        if (pFriend == nullptr)
            break;
        const bool bOnline = pFriend->ucOnline != 0;
        // An away friend gets the away text even if a status is stored; an online friend without a
        // status gets the default one.
        const char* pszLine2 = !bOnline                     ? CHero::DataSetText(TEXT_AWAY)
                               : pFriend->szText[0] != '\0' ? pFriend->szText
                                                            : CHero::DataSetText(TEXT_NO_STATUS);
        const int nRow = m_lstFriends.AddRow(pFriend->szName, pszLine2);
        // A row the list did not take has no index to decorate, so the colour, icon and tip calls
        // are skipped for it.
        if (nRow < 0)
            continue;
        // The id travels with the row, so later actions do not depend on the friend's position in
        // the list or on the page.
        m_lstFriends.SetRowData(nRow, static_cast<int>(pFriend->id));
        m_lstFriends.SetRowColors(nRow, bOnline ? kColourOnline : kColourAway, kRowColour2);
        if (bOnline)
            m_lstFriends.SetRowIcon(nRow, "", FaceOfLook(pFriend->dwLook));
        else
            m_lstFriends.SetRowIcon(nRow, kAwayPicture, 0);
        m_lstFriends.SetRowTip(nRow, CHero::DataSetText(bOnline ? TEXT_TIP_ONLINE : TEXT_TIP_AWAY));
    }
    socialui::ShowPageCounter(m_staPage, m_btnPrev, m_btnNext, m_nPage, PageCount());
    const int v = g_objHero.GetVipLevel();
    char szLine[128];
    // VIP level 0 blanks the VIP line, but the cap line below is written for every level, since
    // level 0 has a limit too.
    if (v != 0)
        SafeFormat(szLine, CHero::DataSetText(TEXT_VIP), v);
    else
        szLine[0] = '\0';
    m_staVip.SetWindowTextA(szLine);
    SafeFormat(szLine, CHero::DataSetText(TEXT_CAP), CFriendList::GetLimit(v));
    m_staCap.SetWindowTextA(szLine);
    // The selection was cleared above, so this hides the delete button until a row is clicked.
    OnSelect();
}

void CDlgFriend::OnSelect() {
    m_btnDelete.ShowWindow(m_lstFriends.GetCurSel() >= 0 ? 5 : 0);
}

void CDlgFriend::OnPrevPage() {
    // The list is read again only when Step reports that the page changed.
    if (CPagedRows::Step(m_nPage, -1, PageCount()))
        RefreshList();
}

void CDlgFriend::OnNextPage() {
    if (CPagedRows::Step(m_nPage, 1, PageCount()))
        RefreshList();
}

void CDlgFriend::OnAdd() {
    // The list makes way while the player picks someone; OnClickAddFriend with bPick opens it
    // again once a friend has been asked for.
    ShowDialog(0);
    PostMainDlgCmd(UICMD_PICK_FRIEND, 0);
    ShowSystemTextById(TEXT_ADD_PICK);
}

void CDlgFriend::OnDelete() {
    const SFriendInfo* pFriend = Friends().GetFriend(SelectedFriend());
    if (pFriend == nullptr) {
        ShowSystemTextById(TEXT_NO_SELECTION);
        return;
    }
    CDlgMessageBox* pBox = MainMsgBox();
    if (pBox == nullptr)
        return;
    // The id is kept, not the row or the pointer: the selection and the list may change before the
    // box is answered.
    m_idDelete = pFriend->id;
    char szText[256];
    SafeFormat(szText, CHero::DataSetText(TEXT_DELETE_ASK), pFriend->szName);
    SMsgBoxParam param;
    param.nKind = MSGBOX_DELETE;
    param.pszText = szText;
    pBox->ShowMsgBox(param);
    pBox->Text().SetWindowTextA(szText);
}

void CDlgFriend::OnMsgBoxAnswer(int nKind, bool bOk, int nParam) {
    CMyYvDialog::OnMsgBoxAnswer(nKind, bOk, nParam);
    if (nKind != MSGBOX_DELETE)
        return;
    // A yes without a remembered id does nothing, and only a no shows the line that the friend was
    // kept.
    if (bOk && m_idDelete != 0) {
        Friends().DelFriend(m_idDelete);
        // The detail closes only if it was last opened for the friend just deleted; another
        // friend's detail stays.
        if (m_pDetail != nullptr && m_pDetail->IsWindowVisible() && m_idDetail == m_idDelete)
            m_pDetail->ShowDialog(0);
    } else if (!bOk) {
        ShowSystemTextById(TEXT_DELETE_KEPT);
    }
    // Cleared after either answer, so a later stray yes cannot delete the same id again.
    m_idDelete = 0;
}

void CDlgFriend::OnDoubleClick() {
    const SFriendInfo* pFriend = Friends().GetFriend(SelectedFriend());
    if (pFriend == nullptr)
        return;
    if (pFriend->ucOnline != 0) {
        // An open detail is hidden before the new id is handed on. CDlgFriendInfo forgets its
        // friend when hidden, so hiding it afterwards would wipe the new one.
        if (m_pDetail != nullptr && m_pDetail->IsWindowVisible())
            m_pDetail->ShowDialog(0);
        m_idDetail = pFriend->id;
        if (m_fnDetail)
            m_fnDetail(pFriend->id);
    } else if (m_fnLeaveWord) {
        m_fnLeaveWord(pFriend->szName, pFriend->dwLook);
    }
}

// The checks run in order: player present and not the hero, not yet a friend, room in the list.
// Only a request that passes all of them is sent, and only then does bPick open the list.
void CDlgFriend::OnClickAddFriend(std::uint32_t idPlayer, bool bPick) {
    CPlayer* pPlayer = g_objPlayerSet.GetPlayer(idPlayer, 0);
    if (pPlayer == nullptr || idPlayer == g_objHero.GetID()) {
        if (bPick)
            PostMainDlgCmd(UICMD_PICK_FRIEND, 0);
        return;
    }
    CFriendList& friends = Friends();
    if (friends.GetFriend(idPlayer) != nullptr) {
        ShowSystemTextById(TEXT_ALREADY_FRIEND);
        return;
    }
    // A list exactly at the limit counts as full. The limit depends on the VIP level, so it is
    // worked out at each request.
    if (friends.GetAmount() >= CFriendList::GetLimit(g_objHero.GetVipLevel())) {
        ShowSystemTextById(TEXT_LIST_FULL);
        return;
    }
    friends.AddFriendById(idPlayer);
    if (bPick)
        Open();
}

void CDlgFriend::AddFriendByName(const char* pszName, bool bOpen) {
    if (pszName == nullptr || pszName[0] == '\0')
        return;
    // The hero is recognised by an exact, case-sensitive match, since no player id is at hand
    // here.
    if (std::strcmp(pszName, g_objHero.GetName()) == 0) {
        if (bOpen)
            PostMainDlgCmd(UICMD_PICK_FRIEND, 0);
        return;
    }
    CFriendList& friends = Friends();
    if (friends.GetFriendByName(pszName) != nullptr) {
        ShowSystemTextById(TEXT_ALREADY_FRIEND);
        return;
    }
    friends.AddFriendByName(pszName);
    if (bOpen)
        Open();
}

void CDlgFriend::ShowPendingRequest() {
    // Counts every call, including those that find no usable request and return below without a
    // box.
    ++m_nRequestsShown;
    const SFriendRequest& req = Friends().GetRequest();
    if (req.id == 0 || req.szName[0] == '\0')
        return;
    // The spouse's words come first, before the team's.
    int nKind = 139;
    if (std::strcmp(req.szName, g_objHero.GetMateName()) == 0 && g_objHero.GetMateName()[0])
        nKind = 138;
    else if (req.ucKind == 1)
        nKind = 137;
    else if (req.ucKind == 2)
        nKind = 136;
    else if (g_objHero.IsTeamMember(req.id))
        nKind = 135;
    // One box per request, the first match deciding: a spouse with ucKind 1 gets 138, not 137, and
    // a team member gets 135 only if ucKind is neither 1 nor 2. Anyone else gets 139.
    ShowMainMsgBox(nKind);
}
