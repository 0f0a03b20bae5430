/*
 * Runs the timed exam around one zero-based index, from which Refresh rebuilds the whole page.
 * Submitting sends the picked letter; the judgement starts an animation, and its end calls OnNext.
 * That either steps to a question already received or asks the server for another, in which case
 * the index waits for JumpToNewQuestion.
 */
#include "ui/quest/DlgExamA.h"

#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/HeroExams.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <cstdio>
#include <string>

void CDlgExamA::Open() {
    CreateOnce();
    m_nIndex = 0;
    ShowCtrl(IDC_STOP, false);
    ShowCtrl(IDC_HAND_IN, true);
    ShowDialog(5);
    Refresh();
}

void CDlgExamA::Refresh() {
    if (!IsCreated())
        return;
    CMyYvDialog::Refresh();
    const OBJID id = HeroExams().GetQuestionIdByIndex(static_cast<int>(m_nIndex));
    char head[32];
    std::snprintf(head, sizeof head, "%u:", m_nIndex + 1);
    const char* pszQuestion = HeroExams().GetListQuestionText(id);
    const std::string text = std::string(head) + (pszQuestion ? pszQuestion : "");
    GetCtrl(IDC_QUESTION)->SetWindowTextA(text.c_str());
    const char* answers[4];
    for (int k = 0; k < 4; ++k)
        answers[k] = HeroExams().GetListAnswerText(id, static_cast<char>('A' + k));
    ShowAnswers(answers);
    EnableCtrl(IDC_SUBMIT, false);
    // Hidden for an answered question, so browsing back to it offers no second submission.
    ShowCtrl(IDC_SUBMIT, HeroExams().IsListQuestionAnswered(id) == 0);
    ShowCtrl(IDC_PREVIOUS, m_nIndex != 0);
    ShowCtrl(IDC_NEXT, m_nIndex < LAST_INDEX);
}

// Follows a new question only if the player is at the end of the list. At index 4 with six
// questions, 4 + 2 reaches 6 and the index becomes 5; at index 2 it stays. Only the index changes
// here, so a Refresh has to follow to show the question.
void CDlgExamA::JumpToNewQuestion() {
    const int nCount = HeroExams().GetQuestionCount();
    if (nCount > 0 && static_cast<int>(m_nIndex) + 2 >= nCount)
        m_nIndex = std::min(static_cast<unsigned>(nCount - 1), LAST_INDEX);
}

void CDlgExamA::ShowRightAnimation() {
    if (!IsCreated())
        return;
    StartAnimation(ANIMATION_RIGHT);
    // Locked so that a press during the animation cannot advance as well; OnNext unlocks it before
    // it moves on or asks for a question.
    EnableCtrl(IDC_NEXT, false);
}

void CDlgExamA::ShowWrongAnimation() {
    if (!IsCreated())
        return;
    StartAnimation(ANIMATION_WRONG);
}

void CDlgExamA::OnSubmit() {
    HeroExams().AnswerListQuestion(HeroExams().GetQuestionIdByIndex(static_cast<int>(m_nIndex)),
                                   PickedLetter());
    for (unsigned k = 0; k < 4; ++k)
        EnableCtrl(IDC_PICK_A + k, false);
    ShowCtrl(IDC_SUBMIT, false);
}

void CDlgExamA::OnPrevious() {
    if (m_nIndex == 0)
        return;
    --m_nIndex;
    Refresh();
}

void CDlgExamA::OnNext() {
    if (m_nIndex >= LAST_INDEX)
        return;
    EnableCtrl(IDC_NEXT, true);
    // Past the questions received the server is asked for one more; its
    // arrival moves the window on.
    if (static_cast<int>(m_nIndex) + 1 >= HeroExams().GetQuestionCount()) {
        HeroExams().SendExamCode7();
        return;
    }
    ++m_nIndex;
    Refresh();
}

void CDlgExamA::OnHandIn() {
    ShowDialog(0);
    HeroExams().SendListCode9();
}

void CDlgExamA::OnMinimise() {
    ShowDialog(0);
    PostCmdToMainWnd(UICMD_EXAM_BUTTON_A, 0);
}

void CDlgExamA::OnClockTick() {
    // Unsigned subtraction keeps the elapsed time right even when timeGetTime wraps to zero in
    // between.
    const std::uint32_t dwElapsed = timeGetTime() - HeroExams().GetExamValue2();
    SetClockText(ClockOfMs(dwElapsed));
    // The division drops the fraction, so 1,799,999 ms still counts as 1799 and the exam goes in
    // at 1,800,000 ms.
    if (dwElapsed / 1000 > HAND_IN_SECONDS)
        OnHandIn();
}

void CDlgExamA::OnAnimationDone(int) {
    OnNext();
}

const char* CDlgExamA::AnimationSection(int nKind) const {
    return nKind == ANIMATION_RIGHT ? "Educate_NoHintRight" : "Educate_NoHintWrong";
}
