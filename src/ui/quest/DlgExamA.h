#pragma once
// The exam window (dialog 413): a timed exam of at most 60 questions that
// the player browses back and forth and hands in. The server sends one
// question at a time and judges each answer; the window hands the exam in
// by itself once 30 minutes have passed while it is shown.
#include "ui/main/MainWindowIds.h"
#include "ui/quest/ExamWindow.h"

class CDlgExamA : public CExamWindow {
public:
    static constexpr unsigned IDD = IDD_CDlgExamA;
    // The last question's index.
    static constexpr unsigned LAST_INDEX = 59;
    // Whole seconds after which the exam is handed in.
    static constexpr std::uint32_t HAND_IN_SECONDS = 1799;

    CDlgExamA() : CExamWindow(IDD) {}

    // Creates the window when needed and shows the first question.
    void Open();
    // Shows the question at the index.
    void Refresh() override;
    // A question arrived: the window moves to it when it stands next to
    // the last one.
    void JumpToNewQuestion();
    // The server judged the answer: right, or wrong.
    void ShowRightAnimation();
    void ShowWrongAnimation();
    unsigned GetIndex() const { return m_nIndex; }

protected:
    void OnSubmit() override;
    void OnPrevious() override;
    void OnNext() override;
    void OnHandIn() override;
    void OnMinimise() override;
    void OnClockTick() override;
    void OnAnimationDone(int nKind) override;
    const char* AnimationSection(int nKind) const override;
    const char* BackgroundSection() const override { return "Educate_NoHintExerciseBG"; }

private:
    unsigned m_nIndex = 0;
};
