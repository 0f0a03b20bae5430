// The relations window (masters and students), played as a person does: the
// server's teacher answers come over the loopback peer, clicks land on the
// window's controls through the GUI's dispatch, and the teacher requests
// reach the peer.
#include "InGameDlgFixture.h"
#include "PeerWindowsFixture.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "feature/Item.h"
#include "feature/TeacherData.h"
#include "gui/YvGui.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "support/ListRecords.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/social/DlgDetailIntro.h"
#include "ui/social/DlgFriend.h"
#include "ui/social/DlgListView.h"
#include "ui/social/DlgRelationList.h"
#include "world/GamePlayerSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace relationwindows {

using testshell::CentreOf;
using testsupport::TeacherPayload;

// The peer stores and serves records of type kTeacherType. The hero's id also goes out as the role
// id when the client asks for his own student list, so it must differ from the player's id and
// from the small ids given to students.
constexpr OBJID kRelationHero = 1000661;
constexpr OBJID kRelationPlayer = 1000662;
constexpr std::uint16_t kTeacherType = 1131;

// Drives the window through real clicks and reads the result back from three places: the window's
// lines and controls, the requests that reached the peer, and the last chat text. Students and
// masters live in the global hero's teacher data, which some tests fill through Serve and others
// write directly.
class RelationWindows : public testshell::PeerWindows {
protected:
    // The numbered strings are the texts the tests compare against, so a changed text here changes
    // the expected lines below. Level 60 lies above the level 50 needed to teach; tests that care
    // about the level set their own.
    RelationWindows()
        : PeerWindows(kRelationHero, 700000,
                      {{200741, "too low"},
                       {200742, "has a master"},
                       {200743, "already bound"},
                       {200744, "needs %s"},
                       {200745, "expel %s?"},
                       {200747, "leave?"},
                       {200751, "the blessing"},
                       {200752, "full"},
                       {200793, "blessing %u"},
                       {201127, "teach from 50"}}) {
        g_objHero.SetLevel(60);
    }
    // The hero and the dialogs' shared state are reached through globals, so windows left open and
    // the teacher data are put back here. Otherwise a master or a student list from one test would
    // show up in the next.
    ~RelationWindows() override {
        for (unsigned id : {420u, 421u, 422u, 160u})
            Gi().GetWindow(id)->ShowDialog(0);
        m_pDlg->m_dlgMsgBox.ShowDialog(0);
        g_objHero.GetTeacherData().Reset();
    }
    CDlgRelationList& Relations() { return Gi().m_CDlgRelationList; }

    // The teacher requests sent: (action, role id, answer).
    std::vector<std::tuple<int, std::uint32_t, std::uint32_t>> TeacherSent() {
        // Reads the action as 16 bits at offset 4, the role id at 8 and the answer at 12. The
        // tests count on a call taking the records with it: a bare TeacherSent() drops what came
        // before, so the next call holds just the step under test.
        std::vector<std::tuple<int, std::uint32_t, std::uint32_t>> out;
        for (const peer::Record& r : Sent())
            if (r.type == kTeacherType)
                out.emplace_back(r.Get<std::uint16_t>(4), r.Get<std::uint32_t>(8),
                                 r.Get<std::uint32_t>(12));
        return out;
    }
    // The predicate tells when the client has taken the answer in, so it must test something this
    // answer changes and that was false before, such as the student count reaching 3.
    template <class Pred> void Serve(const peer::Bytes& payload, Pred done) {
        testshell::ServeRecord(m_peer, kTeacherType, payload, done);
    }
    // A fatal failure in ClickCtrl returns from this helper without pumping, but the calling test
    // goes on. Passing another down message makes the same path serve double clicks.
    void ClickOn(CYvDialog& dlg, unsigned nCtrlId, UINT nDown = WM_LBUTTONDOWN) {
        ASSERT_NO_FATAL_FAILURE(testshell::ClickCtrl(dlg, nCtrlId, nDown));
        Pump();
    }
    void Click(unsigned nCtrlId) { ClickOn(Relations(), nCtrlId); }
    void ClickLine(int nLine) { Click(CDlgRelationList::kLineIds[nLine - 1]); }
    bool Shown(unsigned nCtrlId) { return Relations().GetCtrl(nCtrlId)->IsWindowVisible(); }
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (int i = 1; i <= CDlgRelationList::LINES; ++i)
            out.push_back(Relations().GetLineText(i));
        // Trims empty lines at the end only, so a gap between two names would stay in the result
        // and fail the comparison. Four people on the ten lines give four entries.
        while (!out.empty() && out.back().empty())
            out.pop_back();
        return out;
    }
    static std::string LastLine() { return testshell::LastChatText(); }
    // The window opened from the friend list's master button; the two
    // questions it asks on opening taken.
    void OpenFromFriends() {
        Gi().m_CDlgFriend.Open();
        ClickOn(Gi().m_CDlgFriend, FRIEND_IDC_MASTER);
        ASSERT_TRUE(Relations().IsWindowVisible());
        EXPECT_FALSE(Gi().m_CDlgFriend.IsWindowVisible());
        // Opening sends action 1 with no id for the master, then action 2 with the hero's own id
        // for his students. Comparing them here also takes them out of the record, which later
        // exact comparisons need.
        const auto sent = TeacherSent();
        const std::vector<std::tuple<int, std::uint32_t, std::uint32_t>> asked = {
            {1, 0u, 0u}, {2, static_cast<std::uint32_t>(kRelationHero), 0u}};
        EXPECT_EQ(sent, asked);
    }
    // Students straight into the hero's data ("name id online extra").
    static void SetStudents(const std::vector<std::string>& lines) {
        // Replaces the whole list behind the window's back. The lines on screen may still show the
        // old people until RefreshList or a page click, which some tests use on purpose.
        CTeacherData& teacher = g_objHero.GetTeacherData();
        teacher.ClearStudents();
        for (const std::string& s : lines)
            EXPECT_TRUE(teacher.AddStudent(s.c_str())) << s;
        teacher.SortStudents();
    }
    // A player in view of the given level, alone in the player set.
    static CPlayer* PlayerOfLevel(std::uint32_t nLevel, const char* pszName = "Other") {
        // The level and the name are what the master and student checks look at. The default name
        // "Other" matters, because some cases give a student or the master the same name to
        // provoke a refusal.
        CPlayer* p = HoverRole(kRelationPlayer, 1);
        p->SetLevel(nLevel);
        p->SetName(pszName);
        return p;
    }
};

TEST_F(RelationWindows, TheServersAnswersFillTheLinesAndTheButtonsFollowTheSelection) {
    OpenFromFriends();
    // No master, no students: only the two take buttons.
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(Shown(RELATION_IDC_TAKE_MASTER));
    EXPECT_TRUE(Shown(RELATION_IDC_TAKE_STUDENT));
    for (unsigned id : {RELATION_IDC_LEAVE_MASTER, RELATION_IDC_EXPEL, RELATION_IDC_SUB_STUDENTS,
                        RELATION_IDC_BLESSING, RELATION_IDC_DETAIL, RELATION_IDC_PAGE_TEXT})
        EXPECT_FALSE(Shown(id)) << id;

    // A master away (tier 1), then three students of whom one is away and
    // a blessing of 7: the master stands before the first student away.
    Serve(TeacherPayload(1, 0, 0, {"Sage 5 0 1"}),
          [] { return g_objHero.GetTeacherData().GetTeacherName()[0] != '\0'; });
    // The id says whose students these are: the hero's own id fills his list, a student's id fills
    // the separate list view. The 7 is put into the string "blessing %u".
    Serve(TeacherPayload(2, kRelationHero, 7, {"Ann 11 1 0", "Bob 12 0 0", "Cid 13 1 0"}),
          [] { return g_objHero.GetTeacherData().GetStudents().size() == 3; });
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Ann", "Cid", "Sage", "Bob"}));
    // Entry i belongs to line i + 1: Ann and Cid are online and white, Sage and Bob are away and
    // take the other colour.
    const DWORD colours[] = {0xFFFFFF, 0xFFFFFF, 0xFF0000, 0xFF0000};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Relations().GetLineColour(i + 1), colours[i]) << i;
    EXPECT_TRUE(Shown(RELATION_IDC_BLESSING));
    EXPECT_EQ(Relations().GetCtrl(RELATION_IDC_BLESSING)->GetWindowText(), "blessing 7");
    EXPECT_FALSE(Shown(RELATION_IDC_TAKE_MASTER)) << "a master already";

    // Each line chosen shows what can be done with that person.
    struct Case {
        int nLine;
        bool bLeave, bExpel, bSub;
    };
    for (const Case& c :
         {Case{3, true, false, false}, Case{1, false, true, true}, Case{4, false, true, false}}) {
        ClickLine(c.nLine);
        EXPECT_EQ(Relations().GetSelectedLine(), c.nLine);
        EXPECT_EQ(Shown(RELATION_IDC_LEAVE_MASTER), c.bLeave) << c.nLine;
        EXPECT_EQ(Shown(RELATION_IDC_EXPEL), c.bExpel) << c.nLine;
        EXPECT_EQ(Shown(RELATION_IDC_SUB_STUDENTS), c.bSub) << c.nLine;
    }
    // An empty line keeps the selection.
    ClickLine(8);
    EXPECT_EQ(Relations().GetSelectedLine(), 4);

    // The online master heads the list once he comes online.
    Serve(TeacherPayload(12, 0, 0, {}),
          [] { return g_objHero.GetTeacherData().GetTeacherOnline() != 0; });
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Sage", "Ann", "Cid", "Bob"}));

    // The blessing's button opens the introduction.
    Click(RELATION_IDC_DETAIL);
    EXPECT_TRUE(Gi().m_CDlgDetailIntro.IsWindowVisible());
    EXPECT_EQ(Gi().m_CDlgDetailIntro.GetText(), "the blessing");
    // Closing the window takes its small windows along.
    Click(RELATION_IDC_CLOSE);
    EXPECT_FALSE(Relations().IsWindowVisible());
    EXPECT_FALSE(Gi().m_CDlgDetailIntro.IsWindowVisible());
}

TEST_F(RelationWindows, PagingCountsTheMasterSoNoStudentFallsOffAPage) {
    OpenFromFriends();
    const auto students = [](int n) {
        std::vector<std::string> out;
        for (int i = 1; i <= n; ++i)
            out.push_back("S" + std::to_string(i) + " " + std::to_string(100 + i) + " 1 0");
        return out;
    };
    struct Case {
        const char* what;
        int nStudents;
        bool bMaster;
        std::vector<std::string> page2; // empty: the second page button does nothing
    };
    // A page has ten lines and an online master takes one of them. With ten students he makes
    // eleven entries: page one holds Sage and S1 to S9, page two S10. Counting students alone
    // would give one page and S10 would never be seen.
    const Case cases[] = {
        {"ten students alone fill one page", 10, false, {}},
        {"eleven students", 11, false, {"S11"}},
        {"ten students and an online master", 10, true, {"S10"}},
    };
    for (const Case& c : cases) {
        // An empty name means no master, even with the online argument at 1: the first line is
        // then S1.
        g_objHero.GetTeacherData().SetTeacher(c.bMaster ? "Sage" : "", 0, 1);
        SetStudents(students(c.nStudents));
        // The case before may have left the second page open, and the data changed without the
        // window knowing, so page one is chosen before the lines are read.
        Click(RELATION_IDC_PAGE_1);
        ASSERT_EQ(Lines().size(), 10u) << c.what;
        EXPECT_EQ(Lines()[0], c.bMaster ? "Sage" : "S1") << c.what;
        Click(RELATION_IDC_PAGE_2);
        if (c.page2.empty()) {
            EXPECT_EQ(Relations().GetPage(), 0) << c.what;
            EXPECT_EQ(Lines()[0], c.bMaster ? "Sage" : "S1") << c.what;
        } else {
            EXPECT_EQ(Relations().GetPage(), 1) << c.what;
            EXPECT_EQ(Lines(), c.page2) << c.what;
        }
    }
    // A page that no longer exists falls back to the last one.
    SetStudents(students(3));
    g_objHero.GetTeacherData().SetTeacher("", 0, 0);
    Relations().RefreshList();
    EXPECT_EQ(Relations().GetPage(), 0);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"S1", "S2", "S3"}));
}

TEST_F(RelationWindows, ExpelAndLeaveAskFirstAndSendForTheKeptName) {
    OpenFromFriends();
    g_objHero.GetTeacherData().SetTeacher("Sage", 0, 1);
    SetStudents({"Ann 11 1 0", "Bob 12 0 0"});
    Relations().RefreshList();
    TeacherSent();

    // The online master heads the list, so the lines are Sage, Ann, Bob.
    ClickLine(3); // Bob, away
    Click(RELATION_IDC_EXPEL);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(CDlgRelationList::MSGBOX_EXPEL));
    EXPECT_EQ(m_pDlg->m_dlgMsgBox.Text().GetWindowText(), "expel Bob?");
    ClickOn(m_pDlg->m_dlgMsgBox, m_pDlg->m_dlgMsgBox.OkButton().GetDlgCtrlID());
    const std::vector<std::tuple<int, std::uint32_t, std::uint32_t>> expel = {{4, 12u, 0u}};
    EXPECT_EQ(TeacherSent(), expel);

    // The student left before the answer: nothing is sent.
    ClickLine(2);
    Click(RELATION_IDC_EXPEL);
    SetStudents({"Bob 12 0 0"});
    ClickOn(m_pDlg->m_dlgMsgBox, m_pDlg->m_dlgMsgBox.OkButton().GetDlgCtrlID());
    EXPECT_TRUE(TeacherSent().empty());

    // Leaving the master: asked, then action 7.
    Relations().RefreshList();
    ClickLine(1);
    Click(RELATION_IDC_LEAVE_MASTER);
    ASSERT_TRUE(m_pDlg->m_dlgMsgBox.IsShowingKind(CDlgRelationList::MSGBOX_LEAVE_MASTER));
    ClickOn(m_pDlg->m_dlgMsgBox, m_pDlg->m_dlgMsgBox.OkButton().GetDlgCtrlID());
    const std::vector<std::tuple<int, std::uint32_t, std::uint32_t>> leave = {{7, 0u, 0u}};
    EXPECT_EQ(TeacherSent(), leave);

    // Hiding the window closes a relations question still up.
    ClickLine(2);
    Click(RELATION_IDC_EXPEL);
    Relations().ShowDialog(0);
    EXPECT_FALSE(m_pDlg->m_dlgMsgBox.IsWindowVisible());
}

TEST_F(RelationWindows, AStudentsOwnStudentsAndAWhisper) {
    OpenFromFriends();
    SetStudents({"Ann 11 1 0", "Bob 12 0 0"});
    Relations().RefreshList();
    TeacherSent();
    ClickLine(1);
    Click(RELATION_IDC_SUB_STUDENTS);
    CDlgListView& view = Gi().m_CDlgListView;
    ASSERT_TRUE(view.IsWindowVisible());
    // The same action 2 as on opening, now with Ann's id instead of the hero's.
    const std::vector<std::tuple<int, std::uint32_t, std::uint32_t>> asked = {{2, 11u, 0u}};
    EXPECT_EQ(TeacherSent(), asked);
    Serve(TeacherPayload(2, 11, 0, {"Dan 21 1 0", "Eve 22 0 0"}),
          [&] { return view.GetList().GetCount() == 2; });
    std::string text;
    view.GetList().GetText(0, text);
    EXPECT_EQ(text, "Dan");
    EXPECT_EQ(view.GetList().GetItemColor(0), CDlgListView::kColourOnline);
    EXPECT_EQ(view.GetList().GetItemColor(1), CDlgListView::kColourAway);

    // A double click on an online student whispers to him.
    ClickOn(Relations(), CDlgRelationList::kLineIds[0], WM_LBUTTONDBLCLK);
    EXPECT_EQ(Gi().m_CDlgChatInput.GetTargetText(), "Ann");
}

TEST_F(RelationWindows, TakingAMasterByPickingChecksInOrder) {
    OpenFromFriends();
    // The button hides the window and arms the pick (UI 169).
    const auto posted = testshell::CatchPosted([&] { Click(RELATION_IDC_TAKE_MASTER); });
    EXPECT_FALSE(Relations().IsWindowVisible());
    // The click merely posts command 169; the test runs it by hand below before ending the pick.
    EXPECT_NE(std::find(posted.begin(), posted.end(), std::pair{169, 0}), posted.end());
    // A pick ended without a click brings the window back.
    m_pDlg->DispatchCommand(169, 0);
    m_pDlg->ResetMouseMode();
    EXPECT_TRUE(Relations().IsWindowVisible());

    struct Case {
        const char* what;
        std::uint32_t nHero, nPlayer;
        bool bLetter, bMaster;
        std::string line; // empty: the request went out
    };
    // From hero level 40 the master must be at least 50 and the letter must be in the bag; at 39 a
    // level 1 player will do. Each refusal is set up so that the other conditions hold: the level
    // 49 master comes with the letter, and the hero who has a master meets a level 80 player. In
    // "needs " the item's name came out empty.
    const Case cases[] = {
        {"level 39 needs neither", 39, 1, false, false, ""},
        {"level 40, master 49", 40, 49, true, false, "too low"},
        {"level 40, no letter", 40, 50, false, false, "needs "},
        {"level 40 with the letter", 40, 50, true, false, ""},
        {"a master already", 39, 80, true, true, "has a master"},
    };
    for (const Case& c : cases) {
        g_objHero.SetLevel(c.nHero);
        g_objHero.ClearItems();
        if (c.bLetter)
            g_objHero.AddBagItem(std::make_unique<CItem>(90001, 8000024));
        g_objHero.GetTeacherData().SetTeacher(c.bMaster ? "Sage" : "", 0, 0);
        PlayerOfLevel(c.nPlayer);
        // Hidden first, so that finding the window visible afterwards proves the call brought it
        // back, on refusal as well as on success.
        Relations().ShowDialog(0);
        g_objChatMsgList.Clear();
        TeacherSent();
        Relations().OnClickApplyAsStudent(kRelationPlayer);
        EXPECT_TRUE(Relations().IsWindowVisible()) << c.what;
        const auto sent = TeacherSent();
        if (c.line.empty()) {
            // Showing the window may send its own questions too, so the request is expected first
            // rather than alone, and a refusal is checked by the absence of action 5 rather than
            // by an empty record.
            ASSERT_GE(sent.size(), 1u) << c.what;
            EXPECT_EQ(sent[0], std::make_tuple(5, static_cast<std::uint32_t>(kRelationPlayer), 0u))
                << c.what;
        } else {
            EXPECT_EQ(LastLine(), c.line) << c.what;
            for (const auto& r : sent)
                EXPECT_NE(std::get<0>(r), 5) << c.what;
        }
    }
    // One of the hero's students (by name) cannot be his master.
    g_objHero.SetLevel(39);
    g_objHero.GetTeacherData().SetTeacher("", 0, 0);
    // The student's id 77 differs from the player's, so the name alone makes the match. Level 39
    // keeps the level and letter checks from refusing earlier.
    SetStudents({"Other 77 1 0"});
    PlayerOfLevel(90, "Other");
    Relations().OnClickApplyAsStudent(kRelationPlayer);
    EXPECT_EQ(LastLine(), "already bound");
    // The hero himself or a player out of view: the pick stays armed.
    for (std::uint32_t id : {static_cast<std::uint32_t>(kRelationHero), 5u}) {
        // The player set holds just kRelationPlayer, so id 5 finds nobody. In both cases command
        // 169 is posted again, which lets the person click someone else.
        const auto again = testshell::CatchPosted([&] { Relations().OnClickApplyAsStudent(id); });
        EXPECT_NE(std::find(again.begin(), again.end(), std::pair{169, 0}), again.end()) << id;
    }
}

TEST_F(RelationWindows, InvitingAStudentRespectsTheLevelTheTierAndTheMaster) {
    OpenFromFriends();
    const auto tenStudents = [] {
        std::vector<std::string> out;
        for (int i = 1; i <= 10; ++i)
            out.push_back("S" + std::to_string(i) + " " + std::to_string(100 + i) + " 1 0");
        return out;
    }();
    struct Case {
        const char* what;
        std::uint32_t nLevel, nTier;
        const char* pszMaster;
        bool bShownAfter;
        std::string line; // empty: the invitation went out
    };
    // Ten students fill tier 1, while tiers 2 and 3 still take an eleventh. The last case uses
    // tier 3 so that the limit cannot refuse before the check on the master's name. Level 49 is
    // the one refusal that leaves the window hidden.
    const Case cases[] = {
        {"level 49", 49, 0, "", false, "teach from 50"},
        {"tier 1 with ten students", 60, 1, "", true, "full"},
        {"tier 2 with ten students", 60, 2, "", true, ""},
        {"tier 3 has no limit", 60, 3, "", true, ""},
        {"one's own master", 60, 3, "Other", true, "already bound"},
    };
    for (const Case& c : cases) {
        g_objHero.SetLevel(c.nLevel);
        g_objHero.GetTeacherData().SetTeacher(c.pszMaster, 0, 0);
        // The tier is set apart from the master's name, so a case can have a tier and no master.
        g_objHero.GetTeacherData().SetTeacherExtra(c.nTier);
        SetStudents(tenStudents);
        PlayerOfLevel(30, "Other");
        Relations().ShowDialog(0);
        g_objChatMsgList.Clear();
        TeacherSent();
        Relations().OnClickInviteStudent(kRelationPlayer);
        EXPECT_EQ(Relations().IsWindowVisible(), c.bShownAfter) << c.what;
        const auto sent = TeacherSent();
        if (c.line.empty()) {
            // An invitation is action 8 with the player's id, where asking for a master is action
            // 5. As there, other requests may follow it.
            ASSERT_GE(sent.size(), 1u) << c.what;
            EXPECT_EQ(sent[0], std::make_tuple(8, static_cast<std::uint32_t>(kRelationPlayer), 0u))
                << c.what;
        } else {
            EXPECT_EQ(LastLine(), c.line) << c.what;
        }
    }
}

} // namespace relationwindows
