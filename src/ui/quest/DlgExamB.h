#pragma once
// The practice window (dialog 404): one question at a time, with hints.
// After a wrong answer the right one is framed and the next question waits
// ten seconds. A practice started with the credit flag earns time: 20
// seconds for a right and 5 for a wrong answer, up to 30 minutes, and the
// main clock shows that credit in red.
#include "ui/main/MainWindowIds.h"
#include "ui/quest/ExamWindow.h"

class CDlgExamB : public CExamWindow {
public:
    static constexpr unsigned IDD = IDD_CDlgExamB;
    // The number at which next stops the practice instead.
    static constexpr unsigned LAST_NUMBER = 100;
    // The credit's cap, in seconds, and the bands in which an answer that
    // reaches it closes the window and asks whether to go on.
    static constexpr int CREDIT_LIMIT = 1800;
    static constexpr int CREDIT_RIGHT_BAND_END = 1829;
    static constexpr int CREDIT_WRONG_BAND_END = 1804;
    // Seconds the next question waits after a wrong answer.
    static constexpr std::uint32_t PENALTY_SECONDS = 10;

    CDlgExamB() : CExamWindow(IDD) {}

    // Creates the window when needed and shows the question as number 1.
    void Open();
    void Refresh() override;
    // The server judged the answer right.
    void UpdateClock();
    // The answer was wrong; nAnswer is the answer number (1-4) of the right
    // one.
    void UpdatePenaltyClock(int nAnswer);
    unsigned GetNumber() const { return m_nNumber; }
    // The position framed as the right answer (0 none, 1-4 A-D).
    int GetFramed() const { return m_nFramed; }
    // The credit earned so far, in seconds: 15 a right answer and 5 an
    // answer given.
    static int Credit();

protected:
    void OnSubmit() override;
    void OnNext() override;
    void OnStop() override;
    void OnMinimise() override;
    void OnClockTick() override;
    void OnAnimationDone(int nKind) override;
    const char* AnimationSection(int nKind) const override;
    const char* BackgroundSection() const override { return "Educate_HintExerciseBG"; }

private:
    unsigned m_nNumber = 1;
    std::uint32_t m_dwCountdownStart = 0;
};
