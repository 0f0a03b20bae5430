// The exam (413) and practice (404) windows as a player meets them: the
// test peer plays the server's 1163 records, the player clicks the windows'
// controls through the GUI's dispatch, the manual clock drives their timer;
// the records the peer receives, the boxes asked and the journal tell what
// happened. Their picture index is a file of the run folder.
#include "PeerWindowsFixture.h"

#include "dataset/GameDataSet.h"
#include "gfx/GfxRecorder.h"
#include "gui/YvGui.h"
#include "handling/MessageHandlers.h"
#include "network/Network.h"
#include "network/msg/MsgPhantlingScore.h"
#include "peer/GamePeer.h"
#include "role/Hero.h"
#include "support/SentRecords.h"
#include "support/TestSupport.h"
#include "trace/Journal.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/main/DlgGameInterface.h"
#include "ui/main/DlgMainButtons.h"
#include "ui/quest/DlgExamA.h"
#include "ui/quest/DlgExamB.h"
#include "ui/quest/ExamPictures.h"
#include "window/Window.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Plays whole quiz conversations against the two dialogs and checks each side of them. A test lets
// the hero ask for a quiz, Serve feeds the reply through the network and the GUI's queue until its
// effect shows, Click and Seconds act as the player and the clock, and Sent or OneRequest take the
// requests that came out. Requests pile up between those calls, so a step's own request can be
// told only if the earlier ones were taken first. The last test uses no dialog: it loads
// CExamPictures from written index texts and looks at what remains.
constexpr OBJID kExamHero = 1000661;
constexpr std::uint32_t kExamId = 9;
constexpr std::uint32_t kPracticeId = 6;

// Every window section with one frame, the four animations with two.
std::string ExamIndexFile() {
    // A comment line and a foreign section come first, so each fixture load also has to skip text
    // that is not a quiz section. Lines end in CR LF here, while the index test further down
    // writes plain LF.
    std::string text = "; exam pictures\r\n[Unrelated]\r\nFrameAmount=1\r\nFrame0=X/y.bmp\r\n";
    const char* single[] = {"HintExerciseBG", "NoHintExerciseBG", "ChooseBG",  "PitchOnBtn",
                            "NextProblemBtn", "PreProblemBtn",    "FinishBtn", "PauseBtn",
                            "ReferPaperBtn",  "MinimizeBtn",      "CloseBtn"};
    for (const char* s : single)
        text += std::string("[Educate_") + s + "]\r\nFrameAmount=1\r\nFrame0=Data2/Educate/" + s +
                ".bmp\r\n";
    // The frame count matters to the timing tests: with three ticks a frame, two frames make the
    // six seconds after which an animation ends.
    for (const char* s : {"HintRight", "NoHintRight", "HintWrong", "NoHintWrong"})
        text += std::string("[Educate_") + s + "]\r\nFrameAmount=2\r\nFrame0=Data2/Educate/" + s +
                "0.bmp\r\nFrame1=Data2/Educate/" + s + "1.bmp\r\n";
    // Ten digits and a colon in both colours, which is what a clock text such as "00:25:07" needs.
    for (const char* colour : {"Red", "Green"}) {
        for (int k = 0; k < 10; ++k)
            text += std::string("[Educate_") + colour + "Number" + std::to_string(k) +
                    "]\r\nFrameAmount=1\r\nFrame0=Data2/Educate/" + colour + std::to_string(k) +
                    ".bmp\r\n";
        text += std::string("[Educate_") + colour +
                "NumberColon]\r\nFrameAmount=1\r\nFrame0=" + "Data2/Educate/" + colour +
                "Colon.bmp\r\n";
    }
    return text;
}

// Fixture with the main dialog linked to a test peer and a run folder of its own. The exam and
// practice windows are members of the game interface dialog, so the accessors below hand out
// references to the same objects for the whole test, whether the windows are created or not.
class ExamWindows : public testshell::PeerLinkedDlg {
protected:
    // The index is written before any window is created, so it is in place when a test opens one.
    // Members are built before this body runs, so m_cwd is already there to write into.
    ExamWindows() : PeerLinkedDlg(kExamHero, 500000, true) {
        RegisterMessageHandlers();
        m_cwd.Write(CExamPictures::kIndexFile, ExamIndexFile());
        IGameDataSet* pData = GameDataSetQuery();
        // Short known texts let tests compare whole strings. The trailing space of the hints is
        // part of the expected "hint1 n1", and "score %d: %s" takes "passed" or "failed" from the
        // two last entries.
        pData->SetStr(250361, "hint1 ");
        pData->SetStr(250362, "hint2 ");
        pData->SetStr(250357, "credit full");
        pData->SetStr(250358, "go on?");
        pData->SetStr(250359, "stop?");
        pData->SetStr(250360, "%d minutes earned");
        pData->SetStr(250368, "score %d: %s");
        pData->SetStr(250369, "%u min %u s");
        pData->SetStr(250370, "result %d");
        pData->SetStr(250371, "exp %I64d");
        pData->SetStr(250374, "passed");
        pData->SetStr(250375, "failed");
    }
    // Closes the windows in the body because m_cwd and the linked dialog are destroyed only after
    // it; a test may end, or fail, with either window still open.
    ~ExamWindows() override {
        Ui().m_CDlgExamA.CloseIfOpen();
        Ui().m_CDlgExamB.CloseIfOpen();
    }

    CDlgGameInterface& Ui() { return m_pDlg->m_dlgGameInterface; }
    CDlgExamA& Exam() { return Ui().m_CDlgExamA; }
    CDlgExamB& Practice() { return Ui().m_CDlgExamB; }
    CDlgMessageBox& Box() { return m_pDlg->m_dlgMsgBox; }

    static void Pump() { testshell::PumpAll(); }
    static POINT Centre(const CYvBaseWindow& w) { return testshell::CentrePoint(w); }
    // Presses and releases at the control's centre, then runs what the click posted. The checks
    // stop a click on an absent or hidden control, but an ASSERT leaves only this function: the
    // calling test goes on after the failure.
    static void Click(const CYvDialog& dlg, unsigned nCtrl) {
        ASSERT_NE(dlg.GetCtrl(nCtrl), nullptr) << nCtrl;
        ASSERT_TRUE(dlg.GetCtrl(nCtrl)->IsWindowVisible()) << nCtrl;
        const POINT pt = Centre(*dlg.GetCtrl(nCtrl));
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(pt.x, pt.y));
        YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
        Pump();
    }
    // The floating layer hears the mouse through the main dialog.
    void ClickRestore() {
        // The middle of the button's rectangle is asked for on each call, so the click follows the
        // layer's layout instead of fixed coordinates.
        const RECT rc = m_pDlg->m_dlgMainButtons.GetButtonRect(MAINBTN_EXAM);
        const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        m_pDlg->PreTranslateMessage(WM_LBUTTONDOWN, 0, at);
        m_pDlg->PreTranslateMessage(WM_LBUTTONUP, 0, at);
        Pump();
    }
    // False covers two cases, a hidden control and one the dialog does not have; true means it
    // exists and is visible. Enabled below works the same way.
    static bool Shown(const CYvDialog& dlg, unsigned nCtrl) {
        return dlg.GetCtrl(nCtrl) != nullptr && dlg.GetCtrl(nCtrl)->IsWindowVisible();
    }
    static bool Enabled(const CYvDialog& dlg, unsigned nCtrl) {
        return dlg.GetCtrl(nCtrl) != nullptr && dlg.GetCtrl(nCtrl)->IsWindowEnabled();
    }
    static std::string TextOf(const CYvDialog& dlg, unsigned nCtrl) {
        return dlg.GetCtrl(nCtrl) != nullptr ? dlg.GetCtrl(nCtrl)->GetWindowText() : "";
    }
    // Whole seconds of the clock, one timer tick each.
    void Seconds(int n) {
        // Pumping after every single second gives the window's timer its turn each time.
        // Animations and the countdown are tested by number of ticks, so one jump of n seconds
        // would not be the same thing.
        for (int i = 0; i < n; ++i) {
            m_clock.Advance(1000);
            Pump();
        }
    }
    // Pumps first so that requests still waiting as posted commands are sent before the peer is
    // read. A call returns what arrived since the previous one, which is why a bare Sent() serves
    // to discard requests a test does not care about.
    std::vector<peer::Record> Sent() {
        Pump();
        return testsupport::SentRecords(m_peer);
    }

    // A 1163 reply as the server sends it.
    static peer::Bytes Reply(std::uint32_t dwId, int nAction, std::uint8_t ucFlag,
                             std::uint32_t dwQuestion = 0, std::uint8_t ucAnswer = 0,
                             std::initializer_list<std::string> texts = {}) {
        // What ucFlag says depends on the action: in the reply that starts a practice (1) it tells
        // whether there is credit, in a judgement (3 or 8) whether the answer was right. The texts
        // are the question, its four answers and, for a practice, two hints.
        return peer::ExamReply(dwId, nAction, ucFlag, dwQuestion, ucAnswer, texts);
    }
    // The server's record arrives and the UI commands it posted run, until
    // `done` tells that it took effect.
    void Serve(const peer::Bytes& payload, const std::function<bool()>& done) {
        // Each round processes the network before it pumps, since the record's handler posts the
        // commands the pump then runs. Choose a `done` that is false beforehand; one that already
        // holds ends the wait after the first round and shows nothing about the record.
        ASSERT_TRUE(m_peer.SendRecord(1163, payload));
        EXPECT_TRUE(testsupport::WaitUntil([&] {
            g_objNetwork.ProcessNetMsg();
            Pump();
            return done();
        }));
    }
    // The one 1163 request the peer got: action, answer, question.
    struct SRequest {
        // Stays -1 when OneRequest did not find exactly one record. A byte from a record can never
        // be -1, so the caller's comparison of the action fails as well.
        int nAction = -1;
        int nAnswer = 0;
        std::uint32_t dwQuestion = 0;
        std::uint32_t dwId = 0;
    };
    // Demands exactly one record since the last read, so it fails on a missing request and equally
    // on a surplus one. It returns a value and therefore cannot use ASSERT; the early return keeps
    // sent[0] from being read when the list is empty.
    SRequest OneRequest() {
        const auto sent = Sent();
        EXPECT_EQ(sent.size(), 1u);
        if (sent.size() != 1u)
            return {};
        EXPECT_EQ(sent[0].type, 1163);
        EXPECT_EQ(sent[0].size, 39);
        // The values follow the order of SRequest's fields, not that of the record: action at byte
        // 8, answer at 9, question at 12, id at 4.
        return SRequest{sent[0].Get<std::uint8_t>(8), sent[0].Get<std::uint8_t>(9),
                        sent[0].Get<std::uint32_t>(12), sent[0].Get<std::uint32_t>(4)};
    }
    // The answer number the window shows at a position (answers "a<n>").
    static int AnswerAt(const CYvDialog& dlg, int nPosition) {
        // Tests read the number off the label instead of assuming that position B holds answer 2,
        // because the window's order need not be the server's. "a3" gives 3; a text of any other
        // length gives 0, which is no answer's number.
        const std::string text =
            TextOf(dlg, CExamWindow::IDC_ANSWER_A + static_cast<unsigned>(nPosition));
        return text.size() == 2 ? text[1] - '0' : 0;
    }
    // The exam begun by the server, with its first question.
    void BeginExam() {
        // The 2 and 3 have no part in the window's behaviour here; they are distinct so that the
        // check of bytes 10 and 11 would notice them swapped.
        g_objHero.StartQuestionList(static_cast<int>(kExamId), 2, 3);
        const auto asked = Sent();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].Get<std::uint8_t>(10), 2);
        EXPECT_EQ(asked[0].Get<std::uint8_t>(11), 3);
        // The window is created by the server's consent, not by the hero's request, and on opening
        // it asks for its first question with action 7. That request is taken here, so tests start
        // with nothing pending.
        Serve(Reply(kExamId, 6, 1), [this] { return Exam().IsCreated(); });
        ASSERT_TRUE(Exam().IsCreated());
        ASSERT_TRUE(Exam().IsWindowVisible());
        EXPECT_EQ(OneRequest().nAction, 7);
    }
    void ServeQuestion(std::uint32_t dwQuestion, const std::string& text) {
        // The count is taken before serving, since a growing list is the sign that the question
        // arrived. The same question id served again would leave the wait without an end condition
        // if the list did not grow, so use a new id each time.
        const int nBefore = g_objHero.GetQuestionCount();
        Serve(Reply(kExamId, 7, 1, dwQuestion, 0, {text, "a1", "a2", "a3", "a4"}),
              [nBefore] { return g_objHero.GetQuestionCount() > nBefore; });
    }

    // Must outlive the windows' use of the index and picture files; the destructor body above
    // closes them before this member goes.
    testsupport::TempCwd m_cwd;
};

// A 32-bit bitmap file of rows given top first, each pixel 0xRRGGBB.
std::string BitmapFile(const std::vector<std::vector<std::uint32_t>>& rows) {
    // Needs at least one row, and all rows as long as the first: the width is taken from it alone,
    // and the sizes in the header are worked out as w * h.
    const auto h = static_cast<std::uint32_t>(rows.size());
    const auto w = static_cast<std::uint32_t>(rows.front().size());
    std::string out;
    // Writes the lowest byte first, as bitmap headers require, whatever the byte order of the
    // machine.
    auto put32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&out](std::uint16_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>(v >> 8);
    };
    out += "BM";
    // 54 is the 14 byte file header plus the 40 byte info header. The 4 by 2 picture of the first
    // test gives 54 + 4 * 2 * 4 = 86 bytes. Rows need no padding, as 32-bit pixels always end on a
    // multiple of four.
    put32(54 + w * h * 4);
    put32(0);
    put32(54);
    put32(40);
    put32(w);
    put32(h);
    put16(1);
    put16(32);
    put32(0);
    put32(w * h * 4);
    put32(0);
    put32(0);
    put32(0);
    put32(0);
    // The test `y-- > 0` compares before it decrements, so the loop visits h - 1 down to 0 and
    // stops there although y is unsigned.
    for (std::uint32_t y = h; y-- > 0;) // bottom-up
        for (const std::uint32_t rgb : rows[y])
            put32(rgb); // B, G, R, unused in memory
    return out;
}

TEST_F(ExamWindows, TheExamWindowTakesTheShapeOfItsBackground) {
    constexpr std::uint32_t kRed = 0xff0000;
    // Written before the exam begins, so the window finds it when it takes its shape. Red pixels
    // belong to the window and black ones do not: the upper row leaves out both corners, the lower
    // row is full.
    m_cwd.Write("Data2/Educate/NoHintExerciseBG.bmp",
                BitmapFile({{0, kRed, kRed, 0}, {kRed, kRed, kRed, kRed}}));
    BeginExam();
    const std::vector<RECT>& region = Exam().GetWindowRegion();
    // One rectangle for each run of coloured pixels in a row, with the right edge exclusive:
    // pixels 1 and 2 of the top row become left 1, right 3.
    ASSERT_EQ(region.size(), 2u);
    EXPECT_EQ(region[0].left, 1);
    EXPECT_EQ(region[0].right, 3);
    EXPECT_EQ(region[0].top, 0);
    EXPECT_EQ(region[1].left, 0);
    EXPECT_EQ(region[1].right, 4);
    EXPECT_EQ(region[1].top, 1);
    RECT rc{};
    Exam().GetWindowRect(rc);
    EXPECT_TRUE(Exam().PtInWindow(POINT{rc.left + 1, rc.top}));
    EXPECT_FALSE(Exam().PtInWindow(POINT{rc.left, rc.top})) << "black is not the window's";
    EXPECT_TRUE(Exam().PtInWindow(POINT{rc.left, rc.top + 1}));
    // This point is beyond the 4 by 2 picture, so the region and not the dialog's larger rectangle
    // decides what is hit.
    EXPECT_FALSE(Exam().PtInWindow(POINT{rc.left + 10, rc.top + 10}));
}

TEST_F(ExamWindows, WithoutItsBackgroundsFileTheExamWindowKeepsItsRectangle) {
    // The file is there but cannot be read as a bitmap. The exam has to open all the same, with an
    // empty region, which stands for the plain rectangle, and a log line naming the file.
    m_cwd.Write("Data2/Educate/NoHintExerciseBG.bmp", "not a bitmap");
    BeginExam();
    EXPECT_TRUE(Exam().GetWindowRegion().empty());
    const auto lines = testsupport::DebugLogLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("NoHintExerciseBG.bmp refused") != std::string::npos;
    }));
}

TEST_F(ExamWindows, TheExamIsAnsweredBrowsedAndHandedInAtThirtyMinutes) {
    BeginExam();
    ServeQuestion(501, "first?");
    // The number before the colon is the index plus one.
    EXPECT_EQ(TextOf(Exam(), CExamWindow::IDC_QUESTION), "1:first?");
    EXPECT_TRUE(Shown(Exam(), CExamWindow::IDC_SUBMIT));
    EXPECT_FALSE(Enabled(Exam(), CExamWindow::IDC_SUBMIT));
    EXPECT_FALSE(Shown(Exam(), CExamWindow::IDC_PREVIOUS));
    EXPECT_FALSE(Shown(Exam(), CExamWindow::IDC_STOP));
    EXPECT_TRUE(Shown(Exam(), CExamWindow::IDC_HAND_IN));

    // The answer picked at B goes out as the number the server gave it.
    Click(Exam(), CExamWindow::IDC_PICK_A + 1);
    // The pick counts from 1, so position B is 2; this is a position and not the answer number
    // that the request carries.
    EXPECT_EQ(Exam().GetPicked(), 2);
    Click(Exam(), CExamWindow::IDC_SUBMIT);
    SRequest answer = OneRequest();
    EXPECT_EQ(answer.nAction, 8);
    EXPECT_EQ(answer.dwId, kExamId);
    EXPECT_EQ(answer.dwQuestion, 501u);
    EXPECT_EQ(answer.nAnswer, AnswerAt(Exam(), 1));
    EXPECT_FALSE(Shown(Exam(), CExamWindow::IDC_SUBMIT));

    // Right: the animation plays its two frames, three ticks each, then the
    // window asks for the next question.
    Serve(Reply(kExamId, 8, 1, 501), [this] { return Exam().GetAnimation() != 0; });
    EXPECT_EQ(Exam().GetAnimation(), CExamWindow::ANIMATION_RIGHT);
    EXPECT_TRUE(Shown(Exam(), CExamWindow::IDC_ANIMATION));
    // Next is locked while the animation plays; the animation's end sends the request for the next
    // question by itself.
    EXPECT_FALSE(Enabled(Exam(), CExamWindow::IDC_NEXT));
    // Five of the six ticks must send nothing. Checking at five and again at six pins the length
    // exactly.
    Seconds(5);
    EXPECT_TRUE(Sent().empty());
    Seconds(1);
    EXPECT_EQ(Exam().GetAnimation(), CExamWindow::ANIMATION_NONE);
    EXPECT_FALSE(Shown(Exam(), CExamWindow::IDC_ANIMATION));
    EXPECT_EQ(OneRequest().nAction, 7);
    ServeQuestion(502, "second?");
    EXPECT_EQ(Exam().GetIndex(), 1u);
    EXPECT_EQ(TextOf(Exam(), CExamWindow::IDC_QUESTION), "2:second?");

    // Back to the answered question: no submit; forward again without
    // asking the server.
    Click(Exam(), CExamWindow::IDC_PREVIOUS);
    EXPECT_EQ(Exam().GetIndex(), 0u);
    EXPECT_FALSE(Shown(Exam(), CExamWindow::IDC_SUBMIT));
    Click(Exam(), CExamWindow::IDC_NEXT);
    EXPECT_EQ(Exam().GetIndex(), 1u);
    // Browsing back and forth reads the questions the hero already holds, so neither click may
    // reach the server.
    EXPECT_TRUE(Sent().empty());

    // The clock runs from the exam's start; the hand-in comes at the first
    // tick after 1799 whole seconds, once.
    const DWORD dwStart = g_objHero.GetExamValue2();
    // Set to 1,798,999 ms after the start, so the next second brings 1,799,999 ms: still 1799
    // whole seconds, shown as 00:29:59. The tick after that sees 1800 whole seconds and hands in.
    m_clock.Set(dwStart + 1799 * 1000 - 1);
    Seconds(1);
    EXPECT_EQ(Exam().GetClockText(), "00:29:59");
    EXPECT_TRUE(Exam().IsWindowVisible());
    EXPECT_TRUE(Sent().empty());
    Seconds(1);
    EXPECT_FALSE(Exam().IsWindowVisible());
    EXPECT_EQ(OneRequest().nAction, 9);
    // The window is hidden but still exists until the result comes, so its further ticks must not
    // hand in a second time.
    Seconds(3);
    EXPECT_TRUE(Sent().empty());

    // The server's result closes the window and reports: one right answer
    // is 2 points.
    Serve(Reply(kExamId, 9, 0), [this] { return !Exam().IsCreated(); });
    EXPECT_FALSE(Exam().IsCreated());
    EXPECT_TRUE(Box().IsShowingKind(95));
    // Sixteen characters are the first line with its line break; the lines after it are left out
    // of the comparison.
    EXPECT_EQ(Box().Text().GetWindowText().substr(0, 16), "score 2: failed\n");
}

TEST_F(ExamWindows, TheLastQuestionHasNoNextAndTheGradeStartsAtSeventyTwo) {
    BeginExam();
    // Puts the questions straight into the hero's list. With all 60 known, the 59 clicks on Next
    // only move the index from 0 to 59 and ask the server for nothing.
    for (std::uint32_t id = 1; id <= 60; ++id)
        g_objHero.AddQuestion(id, "q", "a1", "a2", "a3", "a4");
    for (int i = 0; i < 59; ++i)
        Click(Exam(), CExamWindow::IDC_NEXT);
    EXPECT_EQ(Exam().GetIndex(), 59u);
    EXPECT_EQ(TextOf(Exam(), CExamWindow::IDC_QUESTION), "60:q");
    EXPECT_FALSE(Shown(Exam(), CExamWindow::IDC_NEXT));
    EXPECT_TRUE(Sent().empty());

    // 2 points per question the server marked right; 72 passes.
    struct GradeCase {
        std::uint32_t nRight;
        const char* pszLine;
    };
    for (const GradeCase& c :
         {GradeCase{35, "score 70: failed"}, GradeCase{36, "score 72: passed"}}) {
        // Every question is marked again in each case, so no mark of the previous case is left to
        // count. 35 right give 70 points and fail, 36 give 72 and pass.
        for (std::uint32_t id = 1; id <= 60; ++id)
            g_objHero.SetListAnswer(id, id <= c.nRight ? 1 : 0);
        Box().ShowDialog(0);
        // Runs the command that reports the result directly, without the server's closing record,
        // so that the exam's list can be graded twice.
        m_pDlg->DispatchCommand(1288, 0);
        const std::string text = Box().Text().GetWindowText();
        EXPECT_EQ(text.substr(0, text.find('\n')), c.pszLine);
    }
}

TEST_F(ExamWindows, APracticeWithCreditCountsItsClockFramesTheRightAnswerAndStops) {
    g_objHero.StartExam(static_cast<int>(kPracticeId), 1, 1);
    // Drops the start request, so that OneRequest after the reply sees only the request for the
    // first question.
    Sent();
    // Flag 1 grants credit: the clock is red and shows the credit earned, which is why it starts
    // at zero and does not follow the passing time.
    Serve(Reply(kPracticeId, 1, 1), [this] { return Practice().IsCreated(); });
    ASSERT_TRUE(Practice().IsWindowVisible());
    EXPECT_EQ(OneRequest().nAction, 2);
    Serve(Reply(kPracticeId, 2, 1, 77, 0, {"why?", "a1", "a2", "a3", "a4", "n1", "n2"}),
          [] { return g_objHero.GetQuestionId() == 77; });
    EXPECT_EQ(TextOf(Practice(), CExamWindow::IDC_QUESTION), "1:why?\nhint1 n1\nhint2 n2");
    EXPECT_TRUE(Practice().IsRedClock());
    EXPECT_EQ(Practice().GetClockText(), "00:00:00");
    EXPECT_FALSE(Shown(Practice(), CExamWindow::IDC_PREVIOUS));
    EXPECT_FALSE(Shown(Practice(), CExamWindow::IDC_HAND_IN));

    Click(Practice(), CExamWindow::IDC_PICK_A + 3);
    Click(Practice(), CExamWindow::IDC_SUBMIT);
    const SRequest answer = OneRequest();
    EXPECT_EQ(answer.nAction, 3);
    EXPECT_EQ(answer.dwQuestion, 77u);
    EXPECT_EQ(answer.nAnswer, AnswerAt(Practice(), 3));

    // Wrong, the right one being answer 2: framed, next held back ten
    // seconds, 5 seconds of credit.
    Serve(Reply(kPracticeId, 3, 0, 77, 2), [this] { return Practice().GetAnimation() != 0; });
    int nFramed = 0;
    // Looks for the label "a2" and keeps its position counted from 1, as GetFramed reports it.
    for (int k = 0; k < 4; ++k)
        nFramed = AnswerAt(Practice(), k) == 2 ? k + 1 : nFramed;
    EXPECT_EQ(Practice().GetFramed(), nFramed);
    EXPECT_EQ(Practice().GetCountdownText(), "00:00:10");
    EXPECT_EQ(Practice().GetClockText(), "00:00:05");
    EXPECT_FALSE(Shown(Practice(), CExamWindow::IDC_NEXT));
    {
        // Reset empties the record, so only this one Show is counted. Exactly one red rectangle
        // means the right answer is framed and no other.
        plat::ScopedRecording recording{true};
        plat::gfx::Reset();
        Practice().Show();
        const auto rects = plat::gfx::Calls(plat::gfx::DrawKind::Rect);
        EXPECT_EQ(std::count_if(rects.begin(), rects.end(),
                                [](const auto& c) { return c.colour == 0xFFFF0000u; }),
                  1);
    }
    Seconds(4);
    EXPECT_EQ(Practice().GetCountdownText(), "00:00:06");
    // Ten ticks in all. The six ticks of the wrong animation end within them, so the check for no
    // requests below covers that end too.
    Seconds(6);
    EXPECT_FALSE(Shown(Practice(), CExamWindow::kCountdownCells[0]));
    EXPECT_TRUE(Shown(Practice(), CExamWindow::IDC_NEXT));
    // The wrong animation ends without asking for more.
    EXPECT_TRUE(Sent().empty());

    // Next asks for a further question and counts it.
    Click(Practice(), CExamWindow::IDC_NEXT);
    EXPECT_EQ(OneRequest().nAction, 2);
    EXPECT_EQ(Practice().GetNumber(), 2u);

    // Stop with credit asks first (box 93, whole minutes); OK stops.
    for (int i = 0; i < 20; ++i)
        g_objHero.CountAnswer(1);
    Click(Practice(), CExamWindow::IDC_STOP);
    EXPECT_FALSE(Practice().IsWindowVisible());
    ASSERT_TRUE(Box().IsShowingKind(93));
    EXPECT_EQ(Box().Text().GetWindowText(), "stop?\n6 minutes earned");
    Box().OnOK();
    EXPECT_EQ(OneRequest().nAction, 4);
}

TEST_F(ExamWindows, ReachingTheCreditCapClosesThePracticeAndAsks) {
    // Right answers count 20 seconds, wrong ones 5; the band after a right
    // answer is 1800-1829, after a wrong one 1800-1804.
    struct CapCase {
        int nRight;
        int nWrong;
        int nArg; // 10 right, else the right answer's number
        bool bCloses;
    };
    // The totals in order are 1800, 1820, 1840 and 1785 seconds after a right answer, then 1800,
    // 1805, 1800 and 1795 after a wrong one. The band has an upper end too, so 1840 and 1805 do
    // not close the practice.
    const CapCase cases[] = {
        {90, 0, 10, true}, {91, 0, 10, true}, {92, 0, 10, false}, {89, 1, 10, false},
        {89, 4, 2, true},  {89, 5, 2, false}, {88, 8, 2, true},   {89, 3, 2, false},
    };
    for (const CapCase& c : cases) {
        // Each case counts its own total from zero, so the counts of the case before must be gone
        // once the practice has been opened again.
        g_objHero.SetExamRunning(1);
        Practice().Open();
        Sent();
        for (int i = 0; i < c.nRight; ++i)
            g_objHero.CountAnswer(1);
        for (int i = 0; i < c.nWrong; ++i)
            g_objHero.CountAnswer(0);
        // Hides the box a previous case may have left, otherwise the check for kind 92 could
        // answer for that one.
        Box().ShowDialog(0);
        m_pDlg->DispatchCommand(1283, c.nArg);
        Pump();
        EXPECT_EQ(!Practice().IsWindowVisible(), c.bCloses) << c.nRight << "/" << c.nWrong;
        EXPECT_EQ(Box().IsShowingKind(92), c.bCloses) << c.nRight << "/" << c.nWrong;
    }
    // OK shows the practice again; Cancel stops it.
    Practice().ShowDialog(0);
    m_pDlg->DispatchCommand(140, 0);
    Pump();
    ASSERT_TRUE(Box().IsShowingKind(92));
    Box().OnOK();
    Pump();
    EXPECT_TRUE(Practice().IsWindowVisible());
    Practice().ShowDialog(0);
    m_pDlg->DispatchCommand(140, 0);
    Pump();
    ASSERT_TRUE(Box().IsShowingKind(92));
    Box().OnCancel();
    Pump();
    // Requests were last taken inside the loop, so exactly one here also shows that neither
    // reaching the cap nor OK sent anything.
    EXPECT_EQ(OneRequest().nAction, 4);
}

// As the program runs without the quiz pictures: the buttons say what they
// do, the picked answer is marked and the answer's box says right or wrong.
TEST_F(ExamWindows, WithoutPicturesThePracticeSaysWhatItsButtonsDoAndMarksThePick) {
    // Replaces the fixture's short strings by the program's own texts, since the captions expected
    // below come from that file. The index still names the pictures, but the files are not there
    // to draw.
    ASSERT_TRUE(
        GameDataSetQuery()->LoadStrFile((testsupport::RepoDir() / "data" / "texts.txt").string()));
    g_objHero.StartExam(static_cast<int>(kPracticeId), 1, 1);
    Sent();
    Serve(Reply(kPracticeId, 1, 1), [this] { return Practice().IsCreated(); });
    ASSERT_TRUE(Practice().IsWindowVisible());
    Serve(Reply(kPracticeId, 2, 1, 78, 0, {"why?", "a1", "a2", "a3", "a4", "n1", "n2"}),
          [] { return g_objHero.GetQuestionId() == 78; });
    // Discards the request for the question, which would otherwise be counted along with the
    // submitted answer.
    Sent();
    Click(Practice(), CExamWindow::IDC_PICK_A + 2);
    // Draws the window once under recording and returns the strings drawn and the number of
    // rectangles in the colour of the pick's mark. It is called again after the judgement, to see
    // the changed window.
    const auto drawn = [this] {
        plat::ScopedRecording recording{true};
        plat::gfx::Reset();
        Practice().Show();
        std::vector<std::string> texts;
        for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::String))
            texts.emplace_back(c.text);
        const auto rects = plat::gfx::Calls(plat::gfx::DrawKind::Rect);
        const auto picked = std::count_if(rects.begin(), rects.end(),
                                          [](const auto& c) { return c.colour == 0xFFFFFF00u; });
        return std::pair{texts, picked};
    };
    const auto before = drawn();
    const std::vector<std::string>& texts = before.first;
    const auto picked = before.second;
    // Exactly one drawing of the word is wanted, so a caption drawn twice fails like a missing
    // one.
    const auto says = [&texts](const std::string& word) {
        return std::count(texts.begin(), texts.end(), word) == 1;
    };
    for (const char* word : {"Submit", "Next", "Stop", "_", "A", "B", "C", "D"})
        EXPECT_TRUE(says(word)) << word;
    EXPECT_EQ(picked, 1) << "the picked answer is marked";

    Click(Practice(), CExamWindow::IDC_SUBMIT);
    EXPECT_EQ(OneRequest().nAction, 3);
    Serve(Reply(kPracticeId, 3, 1, 78, 0),
          [this] { return Practice().GetAnimation() == CExamWindow::ANIMATION_RIGHT; });
    EXPECT_EQ(TextOf(Practice(), CExamWindow::IDC_ANIMATION), "Right!");
    const auto after = drawn().first;
    EXPECT_EQ(std::count(after.begin(), after.end(), "Right!"), 1);
}

TEST_F(ExamWindows, PracticeWithoutCreditShowsItsTimeAndStopsAtOnceAtQuestionHundred) {
    g_objHero.StartExam(static_cast<int>(kPracticeId), 1, 1);
    Sent();
    // Flag 0 means no credit: the clock is not red and shows the time spent, so 65 ticks read
    // 00:01:05.
    Serve(Reply(kPracticeId, 1, 0), [this] { return Practice().IsCreated(); });
    EXPECT_EQ(OneRequest().nAction, 2);
    Seconds(65);
    EXPECT_FALSE(Practice().IsRedClock());
    EXPECT_EQ(Practice().GetClockText(), "00:01:05");
    // Clicks Next 99 times, which takes the number from 1 to 100. Each click must send one request
    // of its own, so the request is taken inside the loop.
    for (unsigned n = 1; n < CDlgExamB::LAST_NUMBER; ++n) {
        Click(Practice(), CExamWindow::IDC_NEXT);
        ASSERT_EQ(OneRequest().nAction, 2) << n;
    }
    EXPECT_EQ(Practice().GetNumber(), 100u);
    // Past the last number Next acts as stop: the window hides and action 4 goes out at once, as
    // there is no credit to ask about in box 93.
    Click(Practice(), CExamWindow::IDC_NEXT);
    EXPECT_FALSE(Practice().IsWindowVisible());
    EXPECT_EQ(OneRequest().nAction, 4);
    EXPECT_FALSE(Box().IsShowingKind(93));

    // The server's end without credit shows no report.
    Serve(Reply(kPracticeId, 4, 0), [this] { return !Practice().IsCreated(); });
    EXPECT_FALSE(Practice().IsCreated());
    EXPECT_FALSE(Box().IsShowingKind(94));

    // A late judgement finds no window: nothing starts that a later
    // practice would play out.
    m_pDlg->DispatchCommand(1283, 10);
    Pump();
    EXPECT_EQ(Practice().GetAnimation(), CExamWindow::ANIMATION_NONE);
    Practice().Open();
    // Six ticks are the length of a right animation. Had the late judgement started one, it would
    // end now and ask for a question.
    Seconds(6);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ExamWindows, MinimisedWindowsComeBackByTheRestoreButtonWhileTheyExist) {
    CDlgMainButtons& layer = m_pDlg->m_dlgMainButtons;
    BeginExam();
    Click(Exam(), CExamWindow::IDC_MINIMISE);
    EXPECT_FALSE(Exam().IsWindowVisible());
    ASSERT_TRUE(layer.IsButtonShown(MAINBTN_EXAM));
    ClickRestore();
    EXPECT_TRUE(Exam().IsWindowVisible());

    // A right click leaves it; a press on its body drags it.
    const POINT body{Centre(Exam()).x, Centre(Exam()).y + 150};
    RECT before{};
    Exam().GetWindowRect(before);
    YvGuiMgrQuery()->DispatchMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(body.x, body.y));
    Pump();
    EXPECT_TRUE(Exam().IsWindowVisible());
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(body.x, body.y));
    YvGuiMgrQuery()->DispatchMessage(WM_MOUSEMOVE, 0, MAKELPARAM(body.x + 20, body.y + 10));
    YvGuiMgrQuery()->DispatchMessage(WM_LBUTTONUP, 0, MAKELPARAM(body.x + 20, body.y + 10));
    Pump();
    RECT after{};
    Exam().GetWindowRect(after);
    // The window moves by exactly the mouse's way; the release comes at the point of the last move
    // and adds nothing.
    EXPECT_EQ(after.left - before.left, 20);
    EXPECT_EQ(after.top - before.top, 10);

    // Minimised, then ended by the server: the restore button finds nothing.
    Click(Exam(), CExamWindow::IDC_MINIMISE);
    // A hidden window is still ended by the server's result. The click on the restore button
    // afterwards must neither show it nor create it anew.
    Serve(Reply(kExamId, 9, 0), [this] { return !Exam().IsCreated(); });
    Box().ShowDialog(0);
    ClickRestore();
    EXPECT_FALSE(Exam().IsWindowVisible());
    EXPECT_FALSE(Exam().IsCreated());
}

TEST_F(ExamWindows, TheWindowDrawsItsPicturesAndItsClockDigits) {
    // The pictures are there: a picture without its file is not drawn (what
    // it stands for is, without it).
    const char* present[] = {"NoHintExerciseBG.bmp", "PitchOnBtn.bmp", "ChooseBG.bmp",
                             "FinishBtn.bmp",        "GreenColon.bmp", "Green0.bmp",
                             "Green2.bmp",           "Green5.bmp",     "Green7.bmp"};
    // Gives these names one frame each in the data set, which makes them count as present without
    // bitmap files in the run folder.
    for (const char* name : present)
        GameDataSetQuery()->SetAni("Data2/Educate", name, {CMySize{1024, 1024}});
    BeginExam();
    ServeQuestion(501, "first?");
    Click(Exam(), CExamWindow::IDC_PICK_A + 2);
    // With the second that follows, 1507 seconds have passed: 25 minutes and 7 seconds.
    m_clock.Set(g_objHero.GetExamValue2() + 1506 * 1000);
    Seconds(1);
    EXPECT_EQ(Exam().GetClockText(), "00:25:07");
    plat::ScopedRecording recording{true};
    plat::gfx::Reset();
    Exam().Show();
    std::vector<std::string> names;
    for (const auto& c : plat::gfx::Calls(plat::gfx::DrawKind::Picture))
        names.emplace_back(c.text);
    const auto has = [&](const std::string& n) {
        return std::count(names.begin(), names.end(), n);
    };
    // The counts follow from the state: one answer is picked, so its button has the picked picture
    // and the other three the plain one. The text 00:25:07 has two colons, three zeros and one 7.
    EXPECT_EQ(has("Data2/Educate:NoHintExerciseBG.bmp:0"), 1);
    EXPECT_EQ(has("Data2/Educate:PitchOnBtn.bmp:0"), 1);
    EXPECT_EQ(has("Data2/Educate:ChooseBG.bmp:0"), 3);
    EXPECT_EQ(has("Data2/Educate:FinishBtn.bmp:0"), 1);
    EXPECT_EQ(has("Data2/Educate:PauseBtn.bmp:0"), 0);
    EXPECT_EQ(has("Data2/Educate:GreenColon.bmp:0"), 2);
    EXPECT_EQ(has("Data2/Educate:Green0.bmp:0"), 3);
    EXPECT_EQ(has("Data2/Educate:Green7.bmp:0"), 1);
    EXPECT_EQ(has("Data2/Educate:Red0.bmp:0"), 0);
    // The data set is reached through a global query and not owned by the fixture, so the entries
    // are emptied again; tests that expect captions in place of pictures depend on that.
    for (const char* name : present)
        GameDataSetQuery()->SetAni("Data2/Educate", name, {});
}

// The picture index read from a file of the run folder: what a broken or
// hostile file leaves.
TEST(ExamPictureIndex, ABrokenIndexKeepsWhatCameBeforeAndRefusesUnsafePaths) {
    // One folder and one CExamPictures serve all cases, so each Load also has to drop what the
    // previous file left: after "twice" with two frames, "title" expects one.
    testsupport::TempCwd cwd;
    struct IndexCase {
        const char* pszName;
        std::string text;
        // Load's result and the frame counts are separate: a file that breaks off in the middle
        // returns false and still keeps the sections read before the error.
        bool bLoaded;
        int nFinishFrames;  // frames of Educate_FinishBtn
        int nPauseFrames;   // frames of Educate_PauseBtn
        const char* pszLog; // a debug-log line that must be there, or null
    };
    const std::string finish = "[Educate_FinishBtn]\nFrameAmount=1\nFrame0=Data2/E/F.bmp\n";
    // In "twice" the repeated section adds its frame to the first, giving 2, and the foreign
    // section's amount of 999 does no harm because that section is not read. In "frame" the second
    // frame is missing, so the first is kept and the load fails. "large" is refused before it is
    // parsed, so even the finish button has no frames.
    const IndexCase cases[] = {
        {"twice", finish + "[Other]\nFrameAmount=999\n" + finish, true, 2, 0, nullptr},
        {"title", finish + "[Educate_PauseBtn\nFrameAmount=1\nFrame0=Data2/E/P.bmp\n", false, 1, 0,
         "Error Title line [Educate_PauseBtn in ani/extra-Control.ani"},
        {"count", finish + "[Educate_PauseBtn]\nFrameAmount=65\n", false, 1, 0,
         "FrameAmount error in [Educate_PauseBtn] of ani/extra-Control.ani"},
        {"no count", finish + "[Educate_PauseBtn]\nFrame0=Data2/E/P.bmp\n", false, 1, 0,
         "FrameAmount error in [Educate_PauseBtn] of ani/extra-Control.ani"},
        {"frame", finish + "[Educate_PauseBtn]\nFrameAmount=2\nFrame0=Data2/E/P.bmp\nFrame2=x\n",
         false, 1, 1, "Frame1=%s error in [Educate_PauseBtn] of ani/extra-Control.ani"},
        {"long",
         finish + "[Educate_PauseBtn]\nFrameAmount=1\nFrame0=" + std::string(2000, 'a') + "\n",
         false, 1, 0, nullptr},
        {"empty", "", true, 0, 0, nullptr},
        // Up to its bound of 256 KiB the file is read whole; one byte more is refused.
        {"full", finish + std::string(256 * 1024 - finish.size(), '\n'), true, 1, 0, nullptr},
        {"large", finish + std::string(256 * 1024 - finish.size() + 1, '\n'), false, 0, 0,
         "ani/extra-Control.ani is larger than 262144 bytes"},
    };
    CExamPictures pictures;
    for (const IndexCase& c : cases) {
        cwd.Write(CExamPictures::kIndexFile, c.text);
        EXPECT_EQ(pictures.Load(), c.bLoaded) << c.pszName;
        EXPECT_EQ(pictures.GetFrameCount("Educate_FinishBtn"), c.nFinishFrames) << c.pszName;
        EXPECT_EQ(pictures.GetFrameCount("Educate_PauseBtn"), c.nPauseFrames) << c.pszName;
        EXPECT_EQ(pictures.GetFrameCount("Other"), 0) << c.pszName;
        if (c.pszLog != nullptr) {
            const auto lines = testsupport::DebugLogLines();
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.find(c.pszLog) != std::string::npos;
            })) << c.pszName;
        }
    }

    // A missing file: no sections, so no pictures and no digits (a digit
    // section without frames takes no modulo).
    std::filesystem::remove(cwd.Path() / CExamPictures::kIndexFile);
    EXPECT_FALSE(pictures.Load());
    EXPECT_EQ(pictures.GetPicture("Educate_FinishBtn", 0), nullptr);
    EXPECT_EQ(pictures.GetDigit(false, 3), nullptr);
    // A section with FrameAmount=0 is valid and the load succeeds, yet its digit has no picture.
    // The next digit has two frames and yields one of them, here the first. The `false` selects
    // the green digits.
    cwd.Write(CExamPictures::kIndexFile, "[Educate_GreenNumber3]\nFrameAmount=0\n"
                                         "[Educate_GreenNumber4]\nFrameAmount=2\n"
                                         "Frame0=Data2/E/g4a.bmp\nFrame1=Data2/E/g4b.bmp\n");
    EXPECT_TRUE(pictures.Load());
    EXPECT_EQ(pictures.GetDigit(false, 3), nullptr);
    ASSERT_NE(pictures.GetDigit(false, 4), nullptr);
    EXPECT_EQ(pictures.GetDigit(false, 4)->GetName(), "Data2/E:g4a.bmp:0");

    // Only a relative path of plain parts under a folder names a picture.
    struct PathCase {
        // The path as the index writes it. Backslashes count as slashes, and the last one
        // separates the folder from the file in the picture's name.
        const char* pszPath;
        const char* pszPicture; // null: refused
    };
    for (const PathCase& c :
         {PathCase{"Data2/Educate/Bg.bmp", "Data2/Educate:Bg.bmp:0"},
          PathCase{"Data2\\Educate\\Bg.bmp", "Data2/Educate:Bg.bmp:0"},
          PathCase{"/etc/passwd", nullptr}, PathCase{"../x/y.bmp", nullptr},
          PathCase{"Data2/../../y.bmp", nullptr}, PathCase{"C:\\Windows\\y.bmp", nullptr},
          PathCase{"Bg.bmp", nullptr}, PathCase{"Data2//Bg.bmp", nullptr}}) {
        const auto picture = CExamPictures::PictureOfPath(c.pszPath);
        EXPECT_EQ(picture.has_value(), c.pszPicture != nullptr) << c.pszPath;
        // The name is compared only if there is a picture and one was expected; a mismatch has
        // been reported above, and an empty optional must not be read.
        if (picture && c.pszPicture) {
            EXPECT_EQ(picture->GetName(), c.pszPicture) << c.pszPath;
        }
    }
}

} // namespace
