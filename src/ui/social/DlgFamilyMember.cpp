/*
 * Lists the hero's family page by page and lets him act on the selected member. Refresh rebuilds
 * the rows from the family data, a press on a new row runs OnSelChange to set the buttons and the
 * detail window, and each action finds its member again through GetSelectedMember. Hand-over and
 * expulsion take two steps: AskConfirm keeps the name and asks, and SendHandOver or SendExpel
 * later acts on the kept name, not on the selection.
 */
#include "ui/social/DlgFamilyMember.h"

#include "feature/FamilyData.h"
#include "feature/FriendList.h"
#include "foundation/SafeFormat.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/UiBaseShared.h"
#include "ui/social/DlgFamilyMemberInfo.h"
#include "ui/social/DlgFriend.h"
#include "ui/social/FamilyHint.h"
#include "ui/social/SocialShared.h"

#include <cstdio>

namespace {

constexpr std::uint32_t TEXT_FAMILY_HAND_OVER_AWAY = 200318;
constexpr std::uint32_t TEXT_FAMILY_HAND_OVER_LOW = 200319;
constexpr std::uint32_t TEXT_FAMILY_HAND_OVER_ASK = 200320;
constexpr std::uint32_t TEXT_FAMILY_EXPEL_ASK = 200328;
constexpr std::uint32_t TEXT_FAMILY_EXPEL_LEADER = 200345;
constexpr std::uint32_t TEXT_FAMILY_EXPEL_BOUND = 200346;
constexpr int MSGBOX_FAMILY_HAND_OVER = 75;
constexpr int MSGBOX_FAMILY_EXPEL = 78;
// Position 100 can be neither expelled nor handed the leadership, 10 can be both, and 11 gets only
// a hint when the leader tries to expel it.
constexpr std::uint16_t FAMILY_MEMBER_POSITION_LEADER = 100;
constexpr std::uint16_t FAMILY_MEMBER_POSITION_COMMON = 10;
constexpr std::uint16_t FAMILY_MEMBER_POSITION_BOUND = 11;
// A new leader must be above this level.
constexpr std::uint32_t FAMILY_HAND_OVER_LEVEL = 49;
constexpr DWORD kFamilyMemberOnline = 0xAC4A38;
constexpr DWORD kFamilyMemberAway = 0xFF0000;
constexpr DWORD kFamilyMemberFont = 0xFFFFFF;

bool FamilyMemberOnline(const SFamilyMember& m) {
    return m.ucOnline != 0;
}

} // namespace

void CDlgFamilyMember::DoDataExchange() {
    DDX_Control(FAMILYMEMBER_IDC_LIST, m_lstMembers);
    DDX_Control(FAMILYMEMBER_IDC_NAME_HEAD, m_staNameHead);
    DDX_Control(FAMILYMEMBER_IDC_POSITION_HEAD, m_staPositionHead);
    DDX_Control(FAMILYMEMBER_IDC_PAGE, m_staPage);
    DDX_Control(FAMILYMEMBER_IDC_PREV, m_btnPrev);
    DDX_Control(FAMILYMEMBER_IDC_NEXT, m_btnNext);
    DDX_Control(FAMILYMEMBER_IDC_HAND_OVER, m_btnHandOver);
    DDX_Control(FAMILYMEMBER_IDC_EXPEL, m_btnExpel);
    DDX_Control(FAMILYMEMBER_IDC_FRIEND, m_btnFriend);
}

void CDlgFamilyMember::MessageMap() {
    PushMsgMap(WM_COMMAND, FAMILYMEMBER_IDC_PREV, [this] { OnPrevPage(); });
    PushMsgMap(WM_COMMAND, FAMILYMEMBER_IDC_NEXT, [this] { OnNextPage(); });
    PushMsgMap(WM_COMMAND, FAMILYMEMBER_IDC_HAND_OVER, [this] { OnHandOver(); });
    PushMsgMap(WM_COMMAND, FAMILYMEMBER_IDC_EXPEL, [this] { OnExpel(); });
    PushMsgMap(WM_COMMAND, FAMILYMEMBER_IDC_FRIEND, [this] { OnAddFriend(); });
}

int CDlgFamilyMember::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    m_lstMembers.SetFontColor(kFamilyMemberFont);
    AddShown(m_lstMembers, m_staNameHead, m_staPositionHead, m_staPage, m_btnPrev, m_btnNext,
             m_btnHandOver, m_btnExpel, m_btnFriend);
    // AddShown has just listed this button with the others, but it makes sense only for a selected
    // member, so it stays hidden until OnSelChange allows it.
    m_btnFriend.ShowWindow(0);
    return 1;
}

void CDlgFamilyMember::OnHidden() {
    HideDetail();
}

LRESULT CDlgFamilyMember::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT r = CMyYvDialog::WindowProc(msg, wParam, lParam);
    // Comparing with m_nShownSel keeps a further press on the same row from querying the member's
    // detail again.
    if (msg == WM_LBUTTONDOWN && m_lstMembers.GetCurSel() != m_nShownSel)
        OnSelChange(); // the list took the press first: its selection is new
    return r;
}

int CDlgFamilyMember::PreTranslateMessage(MSG* pMsg) {
    // Caught before dispatch and reported as handled, so the list does not get the double click as
    // well.
    if (pMsg->message == WM_LBUTTONDBLCLK && uibase::IsCursorOn(m_lstMembers)) {
        OnDblClk();
        return 1;
    }
    return CMyYvDialog::PreTranslateMessage(pMsg);
}

void CDlgFamilyMember::HideDetail() {
    if (m_pInfo != nullptr)
        m_pInfo->ShowDialog(0);
}

// Rounds up so that a partly filled last page counts: 16 members give 2 pages, 17 give 3.
int CDlgFamilyMember::PageCount() const {
    const int n = static_cast<int>(g_objHero.GetFamilyData().GetInfo().dwMemberCount);
    return n / ROWS_PER_PAGE + (n % ROWS_PER_PAGE > 0 ? 1 : 0);
}

void CDlgFamilyMember::Refresh() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible())
        return;
    const CFamilyData& family = g_objHero.GetFamilyData();
    m_lstMembers.ResetContent();
    // The rows are new, so the same index may now hold another member; without this reset a press
    // on it could pass for the row already shown.
    m_nShownSel = -1;
    // Pages count from 1 and members from 0, so page 2 covers members 8 to 15.
    const int nFirst = (m_nPage - 1) * ROWS_PER_PAGE;
    // Those online first, then the others, each in the list's order.
    for (bool bOnline : {true, false}) {
        // Both passes walk the same eight members, so the online ones lead within their page, not
        // across the whole family. Indexes without a member come back null and leave the page
        // short.
        for (int i = nFirst; i < nFirst + ROWS_PER_PAGE; ++i) {
            const SFamilyMember* m = family.GetMember(i);
            if (m == nullptr || FamilyMemberOnline(*m) != bOnline)
                continue;
            char sz[128];
            // GetSelectedMember reads the name back from this text up to the first space, so the
            // name must stay first and be followed by a space.
            SafeFormat(sz, "%-20s  %s", m->szName, CHero::GetFamilyRankText(m->usPosition));
            const int nRow = m_lstMembers.AddString(sz);
            m_lstMembers.SetItemColor(nRow, bOnline ? kFamilyMemberOnline : kFamilyMemberAway);
        }
    }
    const bool bLeader = g_objHero.IsFamilyLeader();
    m_btnHandOver.ShowWindow(bLeader ? 5 : 0);
    m_btnExpel.ShowWindow(bLeader ? 5 : 0);
    const auto nCount = static_cast<std::int64_t>(family.GetInfo().dwMemberCount);
    // Strictly less, so a full last page offers no next one: with 16 members page 1 shows the
    // button (8 < 16) and page 2 does not (16 < 16). The 64-bit types avoid mixing signed and
    // unsigned values.
    m_btnNext.ShowWindow(static_cast<std::int64_t>(m_nPage) * ROWS_PER_PAGE < nCount ? 5 : 0);
    m_btnPrev.ShowWindow(m_nPage > 1 ? 5 : 0);
    char szPage[32];
    std::snprintf(szPage, sizeof szPage, "%d/%d", m_nPage, PageCount());
    m_staPage.SetWindowTextA(szPage);
}

void CDlgFamilyMember::OnPrevPage() {
    if (m_nPage <= 1)
        return;
    --m_nPage;
    // Only the page number changes here. The rows stay as they are until Refresh runs again, which
    // the member query is meant to bring about.
    g_objHero.QueryFamilyMembers();
}

void CDlgFamilyMember::OnNextPage() {
    const auto nCount =
        static_cast<std::int64_t>(g_objHero.GetFamilyData().GetInfo().dwMemberCount);
    // The same test that shows the button in Refresh, repeated because the member count may have
    // changed since.
    if (static_cast<std::int64_t>(m_nPage) * ROWS_PER_PAGE >= nCount)
        return;
    ++m_nPage;
    g_objHero.QueryFamilyMembers();
}

const SFamilyMember* CDlgFamilyMember::GetSelectedMember() const {
    const int nSel = m_lstMembers.GetCurSel();
    if (nSel < 0)
        return nullptr;
    std::string row;
    m_lstMembers.GetText(nSel, row);
    // The row index cannot serve as a member index, since Refresh puts online members first; the
    // name is looked up instead.
    const std::string name = row.substr(0, row.find(' '));
    return g_objHero.GetFamilyData().GetMemberByName(name.c_str());
}

void CDlgFamilyMember::OnSelChange() {
    m_nShownSel = m_lstMembers.GetCurSel();
    const SFamilyMember* m = GetSelectedMember();
    if (m == nullptr) {
        m_btnFriend.ShowWindow(0);
        return;
    }
    const bool bLeader = g_objHero.IsFamilyLeader();
    // The leader's own row offers neither action. A row with position 11 keeps the expel button,
    // which then answers with a hint.
    const bool bActs = bLeader && m->usPosition != FAMILY_MEMBER_POSITION_LEADER;
    m_btnHandOver.ShowWindow(bActs && m->usPosition != FAMILY_MEMBER_POSITION_BOUND ? 5 : 0);
    m_btnExpel.ShowWindow(bActs ? 5 : 0);
    const bool bOnline = FamilyMemberOnline(*m);
    if (m_pInfo != nullptr) {
        if (bOnline) {
            m_pInfo->ShowDialog(5);
            // What the list already knows is shown at once, and the query then asks for the
            // member's detail by name. An offline member gets no detail window.
            m_pInfo->ShowMember(*m);
            g_objHero.QueryFamilyMemberDetail(m->szName);
        } else {
            m_pInfo->ShowDialog(0);
        }
    }
    const bool bFriend = g_objHero.GetFriendList().GetFriendByName(m->szName) != nullptr;
    const bool bSelf = std::string(m->szName) == g_objHero.GetName();
    m_btnFriend.ShowWindow(bOnline && !bFriend && !bSelf ? 5 : 0);
}

void CDlgFamilyMember::OnDblClk() {
    const SFamilyMember* m = GetSelectedMember();
    if (m != nullptr && m_fnChat)
        m_fnChat(m->szName);
}

void CDlgFamilyMember::OnAddFriend() {
    const SFamilyMember* m = GetSelectedMember();
    if (m != nullptr && m_pFriend != nullptr && FamilyMemberOnline(*m))
        m_pFriend->AddFriendByName(m->szName, false);
}

void CDlgFamilyMember::AskConfirm(int nKind, std::uint32_t idText, const char* pszName) {
    // Without a box nothing is asked, and no name is kept for an answer.
    if (MainMsgBox() == nullptr)
        return;
    // Kept before the box opens, since the answer comes later and the selection may have moved by
    // then. One name serves both questions, so a new question replaces the earlier name.
    KeepName(pszName);
    ShowMainMsgBox(nKind, uibase::Formatted<256>(idText, pszName).c_str());
}

void CDlgFamilyMember::OnHandOver() {
    const SFamilyMember* m = GetSelectedMember();
    // Refresh shows this button to a leader even with no row selected, so a click may find no
    // member.
    if (m == nullptr)
        return;
    if (!FamilyMemberOnline(*m)) {
        FamilyHintText(TEXT_FAMILY_HAND_OVER_AWAY);
        return;
    }
    // Level 49 is still refused; 50 is the lowest that passes.
    if (m->dwValue <= FAMILY_HAND_OVER_LEVEL) {
        FamilyHintText(TEXT_FAMILY_HAND_OVER_LOW);
        return;
    }
    AskConfirm(MSGBOX_FAMILY_HAND_OVER, TEXT_FAMILY_HAND_OVER_ASK, m->szName);
}

void CDlgFamilyMember::OnExpel() {
    const SFamilyMember* m = GetSelectedMember();
    if (m == nullptr)
        return;
    switch (m->usPosition) {
    case FAMILY_MEMBER_POSITION_COMMON:
        AskConfirm(MSGBOX_FAMILY_EXPEL, TEXT_FAMILY_EXPEL_ASK, m->szName);
        break;
    case FAMILY_MEMBER_POSITION_LEADER:
        FamilyHintText(TEXT_FAMILY_EXPEL_LEADER);
        break;
    case FAMILY_MEMBER_POSITION_BOUND:
        FamilyHintText(TEXT_FAMILY_EXPEL_BOUND);
        break;
    // Any other position is ignored without a hint.
    default:
        break;
    }
}

// Sends for the name stored by AskConfirm, so it belongs after a confirmed question. The name is
// not cleared afterwards.
void CDlgFamilyMember::SendHandOver() {
    g_objHero.AbdicateFamily(m_strKept.c_str());
}

void CDlgFamilyMember::SendExpel() {
    g_objHero.ExpelFamilyMember(m_strKept.c_str());
}
