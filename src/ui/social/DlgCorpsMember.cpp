/*
 * Draws one page of the legion's member records as list rows and turns clicks on them into
 * requests made through the hero object. RefreshList fills the list and m_rows in step,
 * GetSelectedMember leads from a row back to its record, and OnSelChange shows the buttons that
 * fit the hero's rank and that record. Most button handlers open a question in the shared box and
 * keep the target's name and position in members. The matching Do methods later send the request
 * from those kept values, not from the current selection. Paging only changes m_nPage and queries;
 * the rows change when RefreshList next runs. Hiding the page closes its questions and resets the
 * page and most of the kept values.
 */
#include "ui/social/DlgCorpsMember.h"

#include "ui/social/DlgCorpsMemberCard.h"

#include "feature/ChatMsgList.h"
#include "feature/FriendList.h"
#include "feature/SynData.h"
#include "foundation/GlobalFunc.h"
#include "foundation/SafeFormat.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/SystemTextById.h"
#include "ui/base/UiBaseShared.h"
#include "ui/social/DlgCorps.h"
#include "ui/social/DlgCorpsAppoint.h"
#include "ui/social/DlgFriend.h"
#include "ui/social/SocialShared.h"
#include "ui/social/SynRank.h"
#include "world/GamePlayerSet.h"

#include <algorithm>
#include <cstdio>
#include <strings.h>

namespace {

// Counts bytes without the terminator: Cut adds one, so its buffer is 32 bytes.
constexpr std::size_t CORPS_NAME_MAX = 31;
constexpr std::uint32_t MEMBER_RANK_LEADER = 1000;
constexpr std::uint32_t MEMBER_RANK_VICE = 990;
// The lowest rank that may expel. The two limits after it are the highest member rank that can be
// expelled: 999 for the leader, 690 for the others. A hero of rank 980 can therefore expel a 690
// but not an 840.
constexpr std::uint32_t MEMBER_RANK_EXPEL = 920;
constexpr std::uint32_t MEMBER_RANK_EXPEL_LEADER_MAX = 999;
constexpr std::uint32_t MEMBER_RANK_EXPEL_OTHER_MAX = 690;
constexpr DWORD kCorpsMemberOnline = 0xAC4A38;
constexpr DWORD kCorpsMemberAway = 0xFF0000;

constexpr std::uint32_t TEXT_LEVEL_HEAD = 201287;
constexpr std::uint32_t TEXT_RANK_HEAD = 201288;
constexpr std::uint32_t TEXT_FLAG_ZERO = 251125;
constexpr std::uint32_t TEXT_ABDICATE_AWAY = 200080;
constexpr std::uint32_t TEXT_ABDICATE_NOT_MEMBER = 200081;
constexpr std::uint32_t TEXT_ABDICATE_AIDE = 200082;
constexpr std::uint32_t TEXT_ABDICATE_ASK = 200083;
constexpr std::uint32_t TEXT_CONFER_AWAY = 200090;
constexpr std::uint32_t TEXT_CONFER_NOT_MEMBER = 200091;
constexpr std::uint32_t TEXT_CONFER_IS_AIDE = 200092;
constexpr std::uint32_t TEXT_CONFER_VICE_ASK = 200094;
constexpr std::uint32_t TEXT_CONFER_NOT_IN_VIEW = 200095;
constexpr std::uint32_t TEXT_CONFER_SAME_AIDE = 200096;
constexpr std::uint32_t TEXT_CONFER_AIDE_FIRST = 200097;
constexpr std::uint32_t TEXT_CONFER_RANK_620 = 200098;
constexpr std::uint32_t TEXT_CONFER_RANK_690 = 200099;
constexpr std::uint32_t TEXT_CONFER_RANK_HIGH = 200100;
constexpr std::uint32_t TEXT_CONFER_610_ASK = 200101;
constexpr std::uint32_t TEXT_CONFER_611_ASK = 200116;
constexpr std::uint32_t TEXT_CONFER_RANK_590 = 200120;
constexpr std::uint32_t TEXT_CONFER_510_ASK = 200121;
constexpr std::uint32_t TEXT_CONFER_511_ASK = 200125;
constexpr std::uint32_t TEXT_DISMISS_VICE_ASK = 200128;
constexpr std::uint32_t TEXT_DISMISS_AIDE_ASK = 200129;
constexpr std::uint32_t TEXT_RESIGN_ASK = 200130;
constexpr std::uint32_t TEXT_EXPEL_ASK = 200149;
constexpr std::uint32_t TEXT_APPOINT_HIGHER_ASK = 200482;
constexpr std::uint32_t TEXT_APPOINT_COST = 200483;
constexpr std::uint32_t TEXT_EXTEND_ASK = 200484;
constexpr std::uint32_t TEXT_EXTEND_COST = 200485;
constexpr std::uint32_t TEXT_DISMISS_OFFICER_ASK = 200486;

constexpr int MSGBOX_ABDICATE = 61;
constexpr int MSGBOX_CONFER = 62;
constexpr int MSGBOX_DISMISS = 63;
constexpr int MSGBOX_RESIGN = 64;
constexpr int MSGBOX_EXPEL = 65;
constexpr int MSGBOX_EXTEND = 105;
constexpr int MSGBOX_APPOINT_HIGHER = 106;
constexpr int MSGBOX_DISMISS_OFFICER = 107;
// The questions OnHidden closes. A new question opened by this page needs its kind here too, or it
// stays open after the page is gone.
constexpr int kPageBoxKinds[] = {MSGBOX_DISMISS_OFFICER, MSGBOX_EXTEND,  MSGBOX_APPOINT_HIGHER,
                                 MSGBOX_CONFER,          MSGBOX_DISMISS, MSGBOX_ABDICATE,
                                 MSGBOX_RESIGN,          MSGBOX_EXPEL};

constexpr const char* PIC_DISMISS_OFFICER = "Faction_SynBmfbz_Btn";
constexpr const char* PIC_DISMISS_AIDE = "Faction_SynCtzl_Btn";
constexpr const char* PIC_RESIGN = "Faction_SynDemission_Btn";

struct SAppointNoticeText {
    unsigned nPosition;
    unsigned idText;
};
// An appointment of the hero by another member, by the position given.
constexpr SAppointNoticeText kAppointNoticeTexts[] = {
    {510, 200123}, {511, 200127}, {610, 200105}, {611, 200118}};
// Used when the hero is the first name in the notice; the table above serves when the hero is the
// second.
constexpr unsigned TEXT_APPOINT_SELF = 200104;

void CorpsRedText(const std::string& text) {
    if (!text.empty())
        g_objChatMsgList.AddMsg(text.c_str(), CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
}

// A refusal that names the member it concerns.
void MemberRedText(std::uint32_t idText, const char* pszName) {
    CorpsRedText(uibase::Formatted<256>(idText, pszName));
}

// The officer rank's seat record is there and the hero's second currency
// covers its cost; a red line when it does not.
bool CorpsCostCovered(std::uint32_t nRank, std::uint32_t idRefusal) {
    // A rank without a record ends silently, and only a shortfall writes the refusal line. An
    // amount equal to the cost is enough.
    const SSynOfficerRecord* pRecord = g_objHero.GetSynData().FindOfficerRecord(nRank);
    if (pRecord == nullptr)
        return false;
    if (g_objHero.GetEmoney() < pRecord->dwCost) {
        ShowSystemTextById(idRefusal);
        return false;
    }
    return true;
}

// A cost as the questions show it: thousands separated.
std::string MemberCostText(std::uint32_t dwCost) {
    return GroupedSignedNumber(static_cast<int>(dwCost));
}

// Ignores ASCII case, unlike the exact comparisons in GetSelectedMember and SelectMemberByName. A
// null on either side never matches.
bool MemberSameName(const char* a, const char* b) {
    return a != nullptr && b != nullptr && strcasecmp(a, b) == 0;
}

bool MemberIsOnline(const SSynMember& m) {
    return m.nOnline != 0;
}

// Higher ranks first; equal ranks by level, the higher first.
bool MemberRanksBefore(const SSynMember* a, const SSynMember* b) {
    // Rank decides before level: a 690 at level 100 comes before a 200 at level 130. Two members
    // equal in both give false either way round, which the sort requires of its comparison.
    if (a->nPosition != b->nPosition)
        return a->nPosition > b->nPosition;
    return a->nLevel > b->nLevel;
}

} // namespace

// A member name is cut where a double-byte character would not be split.
std::string CDlgCorpsMember::Cut(const char* pszName) {
    // A null name becomes an empty string, which DoAbdicate, DoConfer, DoDismiss and DoExpel take
    // as nothing pending.
    char szName[CORPS_NAME_MAX + 1] = {};
    synline::CopyBounded(szName, sizeof szName, pszName != nullptr ? pszName : "");
    return szName;
}

void CDlgCorpsMember::DoDataExchange() {
    DDX_Control(CORPSMEMBER_IDC_LIST, m_lstMembers);
    DDX_Control(CORPSMEMBER_IDC_LEVEL_HEAD, m_staLevelHead);
    DDX_Control(CORPSMEMBER_IDC_RANK_HEAD, m_staRankHead);
    DDX_Control(CORPSMEMBER_IDC_PAGE, m_staPage);
    DDX_Control(CORPSMEMBER_IDC_PREV, m_btnPrev);
    DDX_Control(CORPSMEMBER_IDC_NEXT, m_btnNext);
    DDX_Control(CORPSMEMBER_IDC_CONFER, m_btnConfer);
    DDX_Control(CORPSMEMBER_IDC_ABDICATE, m_btnAbdicate);
    DDX_Control(CORPSMEMBER_IDC_DISMISS, m_btnDismiss);
    DDX_Control(CORPSMEMBER_IDC_EXPEL, m_btnExpel);
    DDX_Control(CORPSMEMBER_IDC_EXTEND, m_btnExtend);
    DDX_Control(CORPSMEMBER_IDC_FRIEND, m_btnFriend);
}

void CDlgCorpsMember::MessageMap() {
    PushMsgMap(WM_COMMAND, CORPSMEMBER_IDC_PREV, [this] { OnPrevPage(); });
    PushMsgMap(WM_COMMAND, CORPSMEMBER_IDC_NEXT, [this] { OnNextPage(); });
    PushMsgMap(WM_COMMAND, CORPSMEMBER_IDC_CONFER, [this] { OnConfer(); });
    PushMsgMap(WM_COMMAND, CORPSMEMBER_IDC_ABDICATE, [this] { OnAbdicate(); });
    PushMsgMap(WM_COMMAND, CORPSMEMBER_IDC_DISMISS, [this] { OnDismiss(); });
    PushMsgMap(WM_COMMAND, CORPSMEMBER_IDC_EXPEL, [this] { OnExpel(); });
    PushMsgMap(WM_COMMAND, CORPSMEMBER_IDC_EXTEND, [this] { OnExtendTerm(); });
    PushMsgMap(WM_COMMAND, CORPSMEMBER_IDC_FRIEND, [this] { OnAddFriend(); });
}

int CDlgCorpsMember::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    m_lstMembers.SetFontColor(kCorpsMemberOnline);
    m_lstMembers.SetHighlightColor(0x0000FF);
    AddShown(m_lstMembers, m_staLevelHead, m_staRankHead, m_staPage, m_btnPrev, m_btnNext,
             m_btnConfer, m_btnAbdicate, m_btnDismiss, m_btnExpel, m_btnExtend, m_btnFriend);
    m_staLevelHead.SetWindowTextA(CHero::DataSetText(TEXT_LEVEL_HEAD));
    m_staRankHead.SetWindowTextA(CHero::DataSetText(TEXT_RANK_HEAD));
    // No row is selected yet, so there is nobody to befriend; OnSelChange brings the button back
    // for a suitable member.
    m_btnFriend.ShowWindow(0);
    return 1;
}

void CDlgCorpsMember::OnHidden() {
    // A question left open would act on a page no longer shown.
    if (CDlgMessageBox* pBox = MainMsgBox())
        for (int nKind : kPageBoxKinds)
            pBox->CloseKind(nKind);
    // Both windows work on a member picked here, so they go away with the page. Each pointer stays
    // null until SetWindows has run.
    if (m_pCard != nullptr)
        m_pCard->ShowDialog(0);
    if (m_pAppoint != nullptr)
        m_pAppoint->ShowDialog(0);
    // Comes last so that the names and positions of the closed questions are forgotten and cannot
    // serve a later answer.
    ResetState();
}

LRESULT CDlgCorpsMember::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT r = CMyYvDialog::WindowProc(msg, wParam, lParam);
    if (msg == WM_LBUTTONDOWN) {
        // The list took the press first: its selection may be new.
        OnSelChange();
    }
    return r;
}

int CDlgCorpsMember::PreTranslateMessage(MSG* pMsg) {
    // The double click is consumed only over the list; elsewhere the base class handles it as
    // usual.
    if (pMsg->message == WM_LBUTTONDBLCLK && uibase::IsCursorOn(m_lstMembers)) {
        OnMemberDblClk();
        return 1;
    }
    return CMyYvDialog::PreTranslateMessage(pMsg);
}

// The names kept for an appointment and an extension are not cleared here, only their ranks.
// DoAppointOfficer and DoExtendTerm look up the rank first, so after a reset they search for a
// record of rank 0.
void CDlgCorpsMember::ResetState() {
    m_nPage = 0;
    m_nAppointRank = 0;
    m_nExtendRank = 0;
    m_nConferPosition = 0;
    m_nDismissPosition = 0;
    m_strAbdicate.clear();
    m_strConfer.clear();
    m_strDismiss.clear();
    m_strExpel.clear();
}

// Old rows and their buttons go before the query, so nothing can be picked from the previous list
// while the answer is awaited. ResetState puts the page at 0, which matches the offset 0 asked
// for; RefreshList draws the rows later.
void CDlgCorpsMember::ResetAndQuery() {
    m_lstMembers.ResetContent();
    m_rows.clear();
    for (CMyYvButton* pBtn :
         {&m_btnConfer, &m_btnAbdicate, &m_btnDismiss, &m_btnExpel, &m_btnExtend})
        pBtn->ShowWindow(0);
    for (CYvCtrl* pCtrl :
         {static_cast<CYvCtrl*>(&m_staLevelHead), static_cast<CYvCtrl*>(&m_staRankHead),
          static_cast<CYvCtrl*>(&m_staPage), static_cast<CYvCtrl*>(&m_lstMembers)})
        pCtrl->ShowWindow(5);
    ResetState();
    g_objHero.QuerySynMembers(0);
}

// Rounds up: with ten rows a page, 20 members give 2 pages, 23 give 3, and none give 0.
int CDlgCorpsMember::PageCount() const {
    const int n = g_objHero.GetSyndicateMemberCount();
    return n / ROWS_PER_PAGE + (n % ROWS_PER_PAGE != 0 ? 1 : 0);
}

void CDlgCorpsMember::RefreshList() {
    CMyYvDialog::Refresh();
    if (!IsWindowVisible() || g_objHero.GetSyndicateId() == 0)
        return;
    m_staLevelHead.SetWindowTextA(CHero::DataSetText(TEXT_LEVEL_HEAD));
    m_staRankHead.SetWindowTextA(CHero::DataSetText(TEXT_RANK_HEAD));
    m_lstMembers.ResetContent();
    m_rows.clear();
    const CSynData& syn = g_objHero.GetSynData();
    if (syn.GetMemberAmount() == 0)
        return;
    // Two lists keep every online member above every away one, whatever their ranks. The index is
    // stored beside the pointer because sorting loses the record order, and GetSelectedMember
    // needs the index to find the record again.
    std::vector<std::pair<const SSynMember*, int>> online;
    std::vector<std::pair<const SSynMember*, int>> away;
    // The index starts at 0 on every page: the records held are those of the page last received,
    // not of the whole legion, so m_nPage plays no part here.
    for (int i = 0; i < ROWS_PER_PAGE; ++i) {
        const SSynMember* pMember = syn.GetMember(i);
        if (pMember == nullptr)
            break;
        (MemberIsOnline(*pMember) ? online : away).emplace_back(pMember, i);
    }
    const auto byRank = [](const auto& a, const auto& b) {
        return MemberRanksBefore(a.first, b.first);
    };
    // The stable sort leaves members of equal rank and level in record order, so they don't change
    // places between refreshes of the same data.
    std::stable_sort(online.begin(), online.end(), byRank);
    std::stable_sort(away.begin(), away.end(), byRank);
    char sz[160];
    for (const auto& [pMember, nRecord] : online) {
        // The widths pad but do not cut, so a name over 15 bytes pushes the later columns right.
        // The space after the name column is always written, and SelectMemberByName relies on it
        // to find where the name ends.
        const char* pszMarker = pMember->dwMarker != 0 ? "" : CHero::DataSetText(TEXT_FLAG_ZERO);
        std::snprintf(sz, sizeof sz, "%-15s %-5d %-10s %6s", pMember->szName, pMember->nLevel,
                      GetSynRankTitle(pMember->nPosition).c_str(), pszMarker);
        const int nRow = m_lstMembers.AddString(sz);
        m_lstMembers.SetItemColor(nRow, kCorpsMemberOnline);
        // Pushed in the same order as AddString, for online and then away members, so that a list
        // row number is also an index into m_rows. A row added to one without the other would make
        // the buttons act on the wrong member.
        m_rows.push_back(SRow{nRecord, pMember->szName});
    }
    for (const auto& [pMember, nRecord] : away) {
        std::snprintf(sz, sizeof sz, "%-15s %-5s %-10s", pMember->szName, "??",
                      GetSynRankTitle(pMember->nPosition).c_str());
        const int nRow = m_lstMembers.AddString(sz);
        m_lstMembers.SetItemColor(nRow, kCorpsMemberAway);
        m_rows.push_back(SRow{nRecord, pMember->szName});
    }
    // Dropping the selection before the OnSelChange call at the end leaves only the buttons that
    // need no selected member.
    m_lstMembers.SetCurSel(-1);
    m_btnPrev.ShowWindow(m_nPage >= 1 ? 5 : 0);
    // With 23 members the button shows on pages 0 and 1 (10 and 20 are below 23) and hides on page
    // 2 (30 is not).
    m_btnNext.ShowWindow((m_nPage + 1) * ROWS_PER_PAGE < g_objHero.GetSyndicateMemberCount() ? 5
                                                                                             : 0);
    std::snprintf(sz, sizeof sz, "%d/%d", m_nPage + 1, PageCount());
    m_staPage.SetWindowTextA(sz);
    OnSelChange();
}

// The query takes the offset of the first record wanted, not a page number: stepping back from
// page 3 to page 2 asks from 20. The old rows stay in the list until RefreshList runs.
void CDlgCorpsMember::OnPrevPage() {
    if (m_nPage <= 0)
        return;
    --m_nPage;
    g_objHero.QuerySynMembers(static_cast<std::uint32_t>(m_nPage * ROWS_PER_PAGE));
}

// The button shows while a next page exists; the step takes the same test,
// so no page past the last is asked for.
void CDlgCorpsMember::OnNextPage() {
    if ((m_nPage + 1) * ROWS_PER_PAGE >= g_objHero.GetSyndicateMemberCount())
        return;
    ++m_nPage;
    g_objHero.QuerySynMembers(static_cast<std::uint32_t>(m_nPage * ROWS_PER_PAGE));
}

// A new page of records can arrive while the old rows still show, and the same index then holds
// someone else. The name comparison catches that and gives null. Callers copy the name with Cut
// instead of keeping the pointer while a question is open, as the records may change meanwhile.
const SSynMember* CDlgCorpsMember::GetSelectedMember() const {
    const int nSel = m_lstMembers.GetCurSel();
    if (nSel < 0 || nSel >= static_cast<int>(m_rows.size()))
        return nullptr;
    const SRow& row = m_rows[static_cast<std::size_t>(nSel)];
    const SSynMember* pMember = g_objHero.GetSynData().GetMember(row.nRecord);
    return pMember != nullptr && row.name == pMember->szName ? pMember : nullptr;
}

bool CDlgCorpsMember::SelectMemberByName(const char* pszName) {
    if (pszName == nullptr)
        return false;
    // Searches only the rows of the page now shown. The comparison is exact, case included, and
    // without a match the previous selection stays.
    for (int i = 0; i < m_lstMembers.GetCount(); ++i) {
        std::string text;
        m_lstMembers.GetText(i, text);
        if (text.substr(0, text.find(' ')) == pszName) {
            m_lstMembers.SetCurSel(i);
            return true;
        }
    }
    return false;
}

// All six buttons are hidden first and only the fitting ones shown again, so no button survives
// from the previous selection, even when the method returns early.
void CDlgCorpsMember::OnSelChange() {
    const std::uint32_t r = g_objHero.GetSyndicateRank();
    const bool bAide = g_objHero.GetSynAideName()[0] != '\0';
    const SSynMember* m = GetSelectedMember();
    for (CMyYvButton* pBtn :
         {&m_btnConfer, &m_btnAbdicate, &m_btnDismiss, &m_btnExpel, &m_btnExtend, &m_btnFriend})
        pBtn->ShowWindow(0);
    if (m == nullptr) {
        // Two actions need no selected member: an aide may resign, and a sub-leader who has an
        // aide may dismiss that aide, whose name comes from the hero.
        if (IsSynAideRank(r)) {
            m_btnDismiss.SetBackGroundAni(PIC_RESIGN);
            m_btnDismiss.ShowWindow(5);
        } else if (IsSynSubLeaderRank(r) && bAide) {
            m_btnDismiss.SetBackGroundAni(PIC_DISMISS_AIDE);
            m_btnDismiss.ShowWindow(5);
        }
        return;
    }
    const std::uint32_t mr = m->nPosition;
    const bool bOnline = MemberIsOnline(*m);
    if (mr < r && (r == MEMBER_RANK_LEADER || IsSynSubLeaderRank(r)))
        m_btnConfer.ShowWindow(5);
    if (r == MEMBER_RANK_LEADER && mr != MEMBER_RANK_LEADER)
        m_btnAbdicate.ShowWindow(5);
    // One button serves three actions and its picture tells which. OnDismiss doesn't read the
    // picture but works the action out again from the ranks, so a change to these conditions must
    // be matched there.
    if (r == MEMBER_RANK_LEADER && (mr == MEMBER_RANK_VICE || IsSynOfficerRank(mr))) {
        m_btnDismiss.SetBackGroundAni(PIC_DISMISS_OFFICER);
        m_btnDismiss.ShowWindow(5);
    } else if (IsSynSubLeaderRank(r) && bAide) {
        m_btnDismiss.SetBackGroundAni(PIC_DISMISS_AIDE);
        m_btnDismiss.ShowWindow(5);
    } else if (IsSynAideRank(r)) {
        m_btnDismiss.SetBackGroundAni(PIC_RESIGN);
        m_btnDismiss.ShowWindow(5);
    }
    if (r >= MEMBER_RANK_EXPEL && mr <= (r == MEMBER_RANK_LEADER ? MEMBER_RANK_EXPEL_LEADER_MAX
                                                                 : MEMBER_RANK_EXPEL_OTHER_MAX))
        m_btnExpel.ShowWindow(5);
    if (r == MEMBER_RANK_LEADER && bOnline && IsSynOfficerRank(mr))
        m_btnExtend.ShowWindow(5);
    // Building a std::string makes this compare the characters of the names. The button stays
    // hidden for the hero's own row and for members already in the friend list.
    if (bOnline && g_objHero.GetFriendList().GetFriendByName(m->szName) == nullptr &&
        std::string(m->szName) != g_objHero.GetName())
        m_btnFriend.ShowWindow(5);
}

// The leader picks a seat first: the name is kept, the officer data is queried, and AppointOfficer
// goes on once a seat is chosen. All other cases go straight to ConferSelected, which for the
// leader includes an away member, who is refused there.
void CDlgCorpsMember::OnConfer() {
    const SSynMember* m = GetSelectedMember();
    if (m == nullptr)
        return;
    if (g_objHero.IsSyndicateLeader() && MemberIsOnline(*m) && m->nPosition != MEMBER_RANK_LEADER) {
        m_strAppoint = Cut(m->szName);
        if (m_pAppoint != nullptr)
            m_pAppoint->SetTargetName(m->szName);
        g_objHero.QuerySynOfficers();
        return;
    }
    ConferSelected();
}

// Works out which position the hero may confer, and ends in a refusal line, a question or nothing.
// The member must rank strictly below the hero. A sub-leader's checks run in order: online, found
// in the player set, no aide already, and not an aide of someone else.
void CDlgCorpsMember::ConferSelected() {
    const SSynMember* m = GetSelectedMember();
    const std::uint32_t r = g_objHero.GetSyndicateRank();
    if (m == nullptr || r <= m->nPosition)
        return;
    const std::uint32_t mr = m->nPosition;
    if (IsSynSubLeaderRank(r)) {
        if (!MemberIsOnline(*m)) {
            ShowSystemTextById(TEXT_CONFER_AWAY);
            return;
        }
        if (g_objPlayerSet.GetPlayerByName(m->szName) == nullptr) {
            ShowSystemTextById(TEXT_CONFER_NOT_IN_VIEW);
            return;
        }
        const char* pszAide = g_objHero.GetSynAideName();
        // An existing aide blocks the conferral. If it is the selected member a refusal is enough;
        // otherwise the player is asked to dismiss the aide, and the conferral must be started
        // again afterwards.
        if (pszAide[0] != '\0') {
            if (MemberSameName(pszAide, m->szName)) {
                MemberRedText(TEXT_CONFER_SAME_AIDE, m->szName);
            } else {
                // The conferral waits until the aide is gone.
                ShowMainMsgBox(
                    MSGBOX_DISMISS,
                    uibase::Formatted<256>(TEXT_CONFER_AIDE_FIRST, pszAide, pszAide).c_str());
                SetDismissal(pszAide, GetSynAidePosition(r));
            }
            return;
        }
        if (IsSynAideRank(mr)) {
            MemberRedText(TEXT_CONFER_IS_AIDE, m->szName);
            return;
        }
        // These ranks confer 610 (for 920) or 611 (for 980 and 990). Ranks 620 and 690 are tested
        // before the general limit because each has its own refusal text. For a hero of 980, a
        // member of 690 gives text 200099, one of 700 gives 200100, and one of 200 is offered 611.
        if (r == 920 || r == 980 || r == MEMBER_RANK_VICE) {
            if (mr == 620)
                MemberRedText(TEXT_CONFER_RANK_620, m->szName);
            else if (mr == 690)
                MemberRedText(TEXT_CONFER_RANK_690, m->szName);
            else if (mr > 620)
                MemberRedText(TEXT_CONFER_RANK_HIGH, m->szName);
            else {
                AskConferral(r == 920 ? TEXT_CONFER_610_ASK : TEXT_CONFER_611_ASK, m->szName,
                             r == 920 ? 610 : 611);
            }
            return;
        }
        // The remaining sub-leader ranks confer 511 (for 840 and 850) or 510. Rank 590 comes first
        // because it is also above 510 and would otherwise get the general refusal.
        if (mr == 590)
            MemberRedText(TEXT_CONFER_RANK_590, m->szName);
        else if (mr > 510)
            MemberRedText(TEXT_CONFER_RANK_HIGH, m->szName);
        else {
            const bool b511 = r == 840 || r == 850;
            AskConferral(b511 ? TEXT_CONFER_511_ASK : TEXT_CONFER_510_ASK, m->szName,
                         b511 ? 511 : 510);
        }
        return;
    }
    if (r != MEMBER_RANK_LEADER)
        return;
    if (!MemberIsOnline(*m)) {
        ShowSystemTextById(TEXT_CONFER_AWAY);
        return;
    }
    if (IsSynAideRank(mr)) {
        MemberRedText(TEXT_CONFER_IS_AIDE, m->szName);
        return;
    }
    // The leader's own conferral is always rank 990; the other seats go through AppointOfficer.
    AskConferral(TEXT_CONFER_VICE_ASK, m->szName, static_cast<int>(MEMBER_RANK_VICE));
}

void CDlgCorpsMember::AskConferral(std::uint32_t idText, const char* pszName, int nPosition) {
    ShowMainMsgBox(MSGBOX_CONFER, uibase::Formatted<256>(idText, pszName).c_str());
    SetConferral(pszName, nPosition);
}

// Doesn't test the hero's rank: OnSelChange shows the button to the leader only. The online state
// is read again in DoAbdicate, since the member may leave while the question is open.
void CDlgCorpsMember::OnAbdicate() {
    const SSynMember* m = GetSelectedMember();
    if (m == nullptr)
        return;
    if (!MemberIsOnline(*m)) {
        ShowSystemTextById(TEXT_ABDICATE_AWAY);
        return;
    }
    if (IsSynAideRank(m->nPosition)) {
        MemberRedText(TEXT_ABDICATE_AIDE, m->szName);
        return;
    }
    ShowMainMsgBox(MSGBOX_ABDICATE, uibase::Formatted<256>(TEXT_ABDICATE_ASK, m->szName).c_str());
    m_strAbdicate = Cut(m->szName);
}

void CDlgCorpsMember::OnDismiss() {
    const SSynMember* m = GetSelectedMember();
    const std::uint32_t r = g_objHero.GetSyndicateRank();
    const char* pszAide = g_objHero.GetSynAideName();
    // An officer for whom the date test on slot 0 holds falls through to the next branch. That one
    // asks only about rank 990, so for other officer ranks no question opens.
    if (m != nullptr && r == MEMBER_RANK_LEADER && IsSynOfficerRank(m->nPosition) &&
        !IsDateHourAhead(g_objHero.GetSynData().GetSlotValue(0))) {
        ShowMainMsgBox(MSGBOX_DISMISS_OFFICER,
                       uibase::Formatted<256>(TEXT_DISMISS_OFFICER_ASK,
                                              GetSynRankTitle(m->nPosition).c_str(), m->szName)
                           .c_str());
        SetDismissal(m->szName, static_cast<int>(m->nPosition));
    } else if (m != nullptr && r == MEMBER_RANK_LEADER) {
        if (m->nPosition == MEMBER_RANK_VICE) {
            ShowMainMsgBox(MSGBOX_DISMISS,
                           uibase::Formatted<256>(TEXT_DISMISS_VICE_ASK, m->szName).c_str());
            SetDismissal(m->szName, static_cast<int>(MEMBER_RANK_VICE));
        }
    } else if ((IsSynSubLeaderRank(r) || r == 680) && pszAide[0] != '\0') {
        // Every aide position is dismissed with the same request.
        ShowMainMsgBox(MSGBOX_DISMISS, CHero::DataSetText(TEXT_DISMISS_AIDE_ASK));
        SetDismissal(pszAide, 511);
    } else if (IsSynAideRank(r)) {
        // Keeps no name, because DoResign concerns the hero alone.
        ShowMainMsgBox(MSGBOX_RESIGN, CHero::DataSetText(TEXT_RESIGN_ASK));
    }
}

void CDlgCorpsMember::OnExpel() {
    const SSynMember* m = GetSelectedMember();
    const std::uint32_t r = g_objHero.GetSyndicateRank();
    // Repeats the button's limits from OnSelChange; the two conditions must stay the same, or a
    // visible button would do nothing.
    if (m == nullptr || r < MEMBER_RANK_EXPEL ||
        m->nPosition >
            (r == MEMBER_RANK_LEADER ? MEMBER_RANK_EXPEL_LEADER_MAX : MEMBER_RANK_EXPEL_OTHER_MAX))
        return;
    ShowMainMsgBox(MSGBOX_EXPEL, CHero::DataSetText(TEXT_EXPEL_ASK));
    m_strExpel = Cut(m->szName);
}

void CDlgCorpsMember::OnExtendTerm() {
    const SSynMember* m = GetSelectedMember();
    if (m == nullptr)
        return;
    // The seat record supplies the price shown in the question. Whether the hero can pay is tested
    // only in DoExtendTerm, after the answer.
    const SSynOfficerRecord* pRecord = g_objHero.GetSynData().FindOfficerRecord(m->nPosition);
    if (pRecord == nullptr)
        return;
    ShowMainMsgBox(MSGBOX_EXTEND,
                   uibase::Formatted<256>(TEXT_EXTEND_ASK, GetSynRankTitle(m->nPosition).c_str(),
                                          m->szName, FormatSynDateText(m->dwValue).c_str(),
                                          MemberCostText(pRecord->dwCost).c_str())
                       .c_str());
    SetExtension(m->szName, m->nPosition);
}

void CDlgCorpsMember::AppointOfficer(std::uint32_t nRank) {
    // The name was kept by OnConfer. The member is looked up again by name because the list may
    // have been rebuilt since, with other row numbers and no selection. If the row is not on the
    // page shown, nothing happens.
    if (!IsSynOfficerRank(nRank) || m_strAppoint.empty() ||
        !SelectMemberByName(m_strAppoint.c_str()))
        return;
    const SSynMember* m = GetSelectedMember();
    if (m == nullptr)
        return;
    const std::string title = GetSynRankTitle(nRank);
    const SSynOfficerRecord* pRecord = g_objHero.GetSynData().FindOfficerRecord(nRank);
    if (pRecord == nullptr)
        return;
    const std::string cost = MemberCostText(pRecord->dwCost);
    // The member's present rank decides what the chosen seat means. For seat 840, a member already
    // at 840 is asked about an extension and one at 980 about moving to the lower seat. A lower
    // aide rank goes to ConferSelected, and any other lower rank is appointed at once without a
    // question.
    if (m->nPosition == nRank) {
        ShowMainMsgBox(MSGBOX_EXTEND,
                       uibase::Formatted<256>(
                           TEXT_EXTEND_ASK, title.c_str(), m->szName,
                           FormatSynDateText(g_objHero.GetSynData().GetSlotValue(0)).c_str(),
                           cost.c_str())
                           .c_str());
        SetExtension(m->szName, m->nPosition);
    } else if (m->nPosition > nRank) {
        ShowMainMsgBox(MSGBOX_APPOINT_HIGHER,
                       uibase::Formatted<256>(TEXT_APPOINT_HIGHER_ASK, m->szName,
                                              GetSynRankTitle(m->nPosition).c_str(), title.c_str())
                           .c_str());
        SetAppointment(m->szName, nRank);
    } else if (IsSynAideRank(m->nPosition)) {
        ConferSelected();
    } else {
        SetAppointment(m->szName, nRank);
        DoAppointOfficer();
    }
}

void CDlgCorpsMember::OnMemberDblClk() {
    const SSynMember* m = GetSelectedMember();
    if (m_pCard == nullptr)
        return;
    if (m == nullptr || !MemberIsOnline(*m)) {
        m_pCard->ShowDialog(0);
        return;
    }
    // Hiding first makes a card that is already open go through showing again for the new member;
    // its contents and place are set after that.
    m_pCard->ShowDialog(0);
    m_pCard->ShowDialog(5);
    m_pCard->SetMember(m);
    m_pCard->PlaceBeside(*this);
}

void CDlgCorpsMember::OnAddFriend() {
    const SSynMember* m = GetSelectedMember();
    if (m != nullptr && m_pFriend != nullptr && MemberIsOnline(*m))
        m_pFriend->AddFriendByName(m->szName, false);
}

unsigned CDlgCorpsMember::ShowAppointNotice() {
    char szFirst[32] = {};
    char szSecond[32] = {};
    std::uint32_t nPosition = 0;
    const synline::SField fields[] = {
        {'s', szFirst, sizeof szFirst}, {'s', szSecond, sizeof szSecond}, {'u', &nPosition, 0}};
    // All three fields must be read; a partial or empty notice writes nothing and returns 0.
    if (synline::Scan(g_objHero.GetSynData().GetResultText(), fields, 3) != 3)
        return 0;
    unsigned idText = 0;
    // As the first name, the hero gets a line only for an aide position. As the second, the
    // position is looked up in the table: 611 gives text 200118, and a position not listed there
    // gives 0.
    if (MemberSameName(szFirst, g_objHero.GetName())) {
        if (IsSynAideRank(nPosition))
            idText = TEXT_APPOINT_SELF;
    } else if (MemberSameName(szSecond, g_objHero.GetName())) {
        for (const SAppointNoticeText& row : kAppointNoticeTexts)
            if (row.nPosition == nPosition)
                idText = row.idText;
    }
    if (idText != 0)
        ShowSystemTextById(idText);
    return idText;
}

bool CDlgCorpsMember::DoAbdicate() {
    // With no name kept nothing is sent, but the result is still true, so the caller treats it
    // like a finished abdication.
    if (m_strAbdicate.empty())
        return true;
    if (!g_objHero.IsSynMember(m_strAbdicate.c_str())) {
        ShowSystemTextById(TEXT_ABDICATE_NOT_MEMBER);
        return false;
    }
    if (!g_objHero.IsSynMemberOnline(m_strAbdicate.c_str())) {
        ShowSystemTextById(TEXT_ABDICATE_AWAY);
        return false;
    }
    g_objHero.AbdicateSyn(m_strAbdicate.c_str());
    return true;
}

void CDlgCorpsMember::DoConfer() {
    // Needs both parts: ResetState sets the position to 0 and empties the name, and either one
    // stops the request.
    if (m_nConferPosition != 0 && !m_strConfer.empty())
        g_objHero.ConferSynPosition(m_nConferPosition, m_strConfer.c_str());
}

void CDlgCorpsMember::DoDismiss() {
    if (!m_strDismiss.empty())
        g_objHero.DismissSynPosition(m_nDismissPosition, m_strDismiss.c_str());
}

void CDlgCorpsMember::DoExpel() {
    if (!m_strExpel.empty())
        g_objHero.ExpelSynMember(m_strExpel.c_str());
}

void CDlgCorpsMember::DoResign() {
    g_objHero.ResignSynPosition();
}

void CDlgCorpsMember::DoAppointOfficer() {
    // The price is tested against the rank kept by SetAppointment, before any request goes out. A
    // missing record or too little currency ends it here.
    if (CorpsCostCovered(m_nAppointRank, TEXT_APPOINT_COST))
        g_objHero.AppointSynHonorary(m_strAppoint.c_str(), m_nAppointRank);
}

void CDlgCorpsMember::DoExtendTerm() {
    // Here the rank serves only to find the price; the request itself carries just the name.
    if (CorpsCostCovered(m_nExtendRank, TEXT_EXTEND_COST))
        g_objHero.ExtendSynHonorary(m_strExtend.c_str());
}
