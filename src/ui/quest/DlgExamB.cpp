/*
 * Runs the practice: Refresh writes the current question with its notes, OnSubmit sends the picked
 * letter, and the judgement comes back through UpdateClock or UpdatePenaltyClock. A right answer
 * moves on when its animation ends; a wrong one starts a countdown that OnClockTick runs down
 * before it shows the next button again. The main clock shows either the credit earned or the time
 * elapsed, depending on IsExamRunning and the credit cap.
 */
#include "ui/quest/DlgExamB.h"

#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/HeroExams.h"
#include "time/TimeSource.h"
#include "ui/base/UiBaseShared.h"

#include <cstdio>
#include <string>

namespace {

// The notes' labels.
constexpr std::uint32_t TEXT_PRACTICE_NOTE_1 = 250361;
constexpr std::uint32_t TEXT_PRACTICE_NOTE_2 = 250362;
constexpr int PRACTICE_CREDIT_PER_RIGHT = 15;
constexpr int PRACTICE_CREDIT_PER_ANSWER = 5;

// Building a std::string from a null pointer is undefined, so a text that is not there becomes an
// empty one.
std::string Text(const char* psz) {
    return psz ? psz : "";
}

} // namespace

// Derived from the two counters each time and never stored: counts of 3 and 4 give 45 + 20 = 65
// seconds.
int CDlgExamB::Credit() {
    return PRACTICE_CREDIT_PER_RIGHT * HeroExams().GetExamTicks15() +
           PRACTICE_CREDIT_PER_ANSWER * HeroExams().GetExamTicks5();
}

void CDlgExamB::Open() {
    CreateOnce();
    ShowCtrl(IDC_STOP, true);
    ShowCtrl(IDC_HAND_IN, false);
    m_nNumber = 1;
    ShowDialog(5);
    Refresh();
}

void CDlgExamB::Refresh() {
    if (!IsCreated())
        return;
    CMyYvDialog::Refresh();
    char head[32];
    std::snprintf(head, sizeof head, "%u:", m_nNumber);
    const std::string text =
        std::string(head) + Text(HeroExams().GetQuestionText()) + "\n" +
        uibase::Str(TEXT_PRACTICE_NOTE_1) + Text(HeroExams().GetQuestionText6()) + "\n" +
        uibase::Str(TEXT_PRACTICE_NOTE_2) + Text(HeroExams().GetQuestionText7());
    GetCtrl(IDC_QUESTION)->SetWindowTextA(text.c_str());
    const char* answers[4];
    for (int k = 0; k < 4; ++k)
        answers[k] = HeroExams().GetAnswerText(static_cast<char>('A' + k));
    ShowAnswers(answers);
    ShowCtrl(IDC_SUBMIT, true);
    EnableCtrl(IDC_SUBMIT, false);
    ShowCtrl(IDC_NEXT, true);
    ShowCtrl(IDC_PREVIOUS, false);
    // Drops the frame that a wrong answer put round the right one, so it does not carry over to
    // this question.
    m_nFramed = 0;
    if (HeroExams().IsExamRunning()) {
        const int nCredit = Credit();
        // At the cap the clock keeps what it showed.
        SetRedClock(nCredit < CREDIT_LIMIT);
        if (nCredit < CREDIT_LIMIT)
            SetClockText(ClockOfSeconds(static_cast<std::uint32_t>(nCredit)));
    } else {
        SetClockText(ClockOfMs(timeGetTime() - HeroExams().GetExamValue()));
        SetRedClock(false);
    }
}

// A judgement for a practice whose window is gone changes nothing.
void CDlgExamB::UpdateClock() {
    if (!IsCreated())
        return;
    // No press on next may overtake the animation; OnNext, called when it ends, enables the button
    // again.
    EnableCtrl(IDC_NEXT, false);
    const int nCredit = Credit();
    if (HeroExams().IsExamRunning() && nCredit < CREDIT_LIMIT)
        SetClockText(ClockOfSeconds(static_cast<std::uint32_t>(nCredit)));
    // The band has an upper end so that a practice carried on past the cap is not stopped for
    // good: a credit of 1815 closes the window and asks, while 1835 lies beyond it and does not.
    if (nCredit >= CREDIT_LIMIT && nCredit <= CREDIT_RIGHT_BAND_END) {
        ShowDialog(0);
        PostCmdToMainWnd(UICMD_EXAM_ASK, 0);
    }
    StartAnimation(ANIMATION_RIGHT);
}

void CDlgExamB::UpdatePenaltyClock(int nAnswer) {
    if (!IsCreated())
        return;
    const char cLetter = HeroExams().GetLetterOfAnswer(nAnswer);
    // Turns the letter into a position counted from 1, so 'C' gives 3; a zero letter means no
    // frame.
    m_nFramed = cLetter != 0 ? cLetter - 'A' + 1 : 0;
    // From here OnClockTick measures the penalty. The start has to be set along with showing the
    // cells, since a visible countdown is what makes the tick read it.
    m_dwCountdownStart = timeGetTime();
    ShowCountdown(true);
    SetCountdownText(ClockOfSeconds(PENALTY_SECONDS));
    const int nCredit = Credit();
    // Only a practice that earns credit shows it; the others keep their
    // running time.
    if (HeroExams().IsExamRunning())
        SetClockText(ClockOfSeconds(static_cast<std::uint32_t>(nCredit)));
    if (nCredit >= CREDIT_LIMIT && nCredit <= CREDIT_WRONG_BAND_END) {
        ShowDialog(0);
        PostCmdToMainWnd(UICMD_EXAM_ASK, 0);
    }
    ShowCtrl(IDC_NEXT, false);
    StartAnimation(ANIMATION_WRONG);
}

void CDlgExamB::OnSubmit() {
    HeroExams().AnswerQuestion(PickedLetter());
    for (unsigned k = 0; k < 4; ++k)
        EnableCtrl(IDC_PICK_A + k, false);
    ShowCtrl(IDC_SUBMIT, false);
}

void CDlgExamB::OnNext() {
    // The hundredth question has no successor: next then takes the same way out as the stop
    // button.
    if (m_nNumber >= LAST_NUMBER) {
        OnStop();
        return;
    }
    EnableCtrl(IDC_NEXT, true);
    HeroExams().SendExamCode2();
    // Counted when the question is requested, not in Refresh, so refreshing the same question
    // again keeps its number.
    ++m_nNumber;
}

void CDlgExamB::OnStop() {
    ShowDialog(0);
    // With credit at stake the player is asked first and nothing is sent from here; any other
    // practice is ended at once.
    if (HeroExams().IsExamRunning())
        PostCmdToMainWnd(UICMD_EXAM_ASK_TIME, 0);
    else
        HeroExams().SendExamCode4();
}

void CDlgExamB::OnMinimise() {
    ShowDialog(0);
    PostCmdToMainWnd(UICMD_EXAM_BUTTON_B, 0);
}

void CDlgExamB::OnClockTick() {
    const DWORD dwNow = timeGetTime();
    // Below the cap only the colour is set, because the credit changes with judged answers and not
    // with time.
    if (HeroExams().IsExamRunning() && Credit() < CREDIT_LIMIT) {
        SetRedClock(true);
    } else {
        SetRedClock(false);
        SetClockText(ClockOfMs(dwNow - HeroExams().GetExamValue()));
    }
    // The first cell's visibility doubles as the flag that a penalty is running.
    if (!IsCtrlShown(kCountdownCells[0]))
        return;
    const std::uint32_t dwSeconds = (dwNow - m_dwCountdownStart) / 1000;
    // Clamped before subtracting, as the values are unsigned: after 3 seconds 7 are left, and a
    // late tick at 12 gives 0 instead of wrapping round.
    const std::uint32_t dwLeft = dwSeconds >= PENALTY_SECONDS ? 0 : PENALTY_SECONDS - dwSeconds;
    SetCountdownText(ClockOfSeconds(dwLeft));
    if (dwLeft == 0) {
        ShowCountdown(false);
        ShowCtrl(IDC_NEXT, true);
    }
}

void CDlgExamB::OnAnimationDone(int nKind) {
    // After a wrong answer the player has to press next, once the countdown has brought it back.
    if (nKind == ANIMATION_RIGHT)
        OnNext();
}

const char* CDlgExamB::AnimationSection(int nKind) const {
    return nKind == ANIMATION_RIGHT ? "Educate_HintRight" : "Educate_HintWrong";
}
