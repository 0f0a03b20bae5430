#pragma once
// What the exam window (CDlgExamA) and the practice window (CDlgExamB)
// share. Both are windows of the program's own frame, not game windows:
// each exists from its first opening until the server ends its quiz, a
// battle starts or the game layer resets, and reads its pictures
// (ExamPictures.h) each time it is made. They keep no quiz data: the
// questions, counts and start times live in the hero, which sends every
// request. A right click does not close them and the interface's bulk close
// passes them by; the minimise button hides one behind the floating layer's
// restore button.
//
// The two windows have the same controls: a question, four answers with
// their pick buttons, submit, previous, next, stop (practice), hand in
// (exam), minimise, the answer animation, the main clock and the practice's
// countdown clock, each an eight-character "hh:mm:ss" drawn one picture a
// character.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/quest/ExamPictures.h"

#include <array>
#include <cstdint>
#include <string>

class CExamWindow : public CMyYvDialog {
public:
    static constexpr unsigned OWNER = 130;

    // Control ids, the same in both windows.
    enum : unsigned {
        IDC_QUESTION = 2991,
        IDC_ANSWER_A = 3001, // to 3004
        IDC_PICK_A = 2997,   // to 3000
        IDC_SUBMIT = 2996,
        IDC_PREVIOUS = 1602,
        IDC_NEXT = 1603,
        IDC_STOP = 1604,
        IDC_HAND_IN = 1605,
        IDC_MINIMISE = 3185,
        IDC_ANIMATION = 1959,
        IDC_CLOCK_TEXT = 1977,
        IDC_COUNTDOWN_TEXT = 3005,
    };
    static constexpr std::array<unsigned, 8> kClockCells = {3122, 3123, 3124, 3126,
                                                            3127, 3128, 3129, 3130};
    static constexpr std::array<unsigned, 8> kCountdownCells = {3131, 3132, 3133, 3134,
                                                                3135, 3136, 3137, 3138};
    // The window's once-a-second timer.
    static constexpr std::uintptr_t TIMER_CLOCK = 1;
    static constexpr unsigned TIMER_CLOCK_MS = 1000;
    // Ticks of the timer per animation frame.
    static constexpr int ANIMATION_TICKS_PER_FRAME = 3;
    enum : int { ANIMATION_NONE = 0, ANIMATION_RIGHT = 1, ANIMATION_WRONG = 2 };

    explicit CExamWindow(unsigned nDialogId);
    ~CExamWindow() override;

    // Whether the window exists (from its opening to CloseIfOpen).
    bool IsCreated() const { return m_bCreated != 0; }
    // Destroys the window when it exists: no report, nothing sent.
    void CloseIfOpen();
    // A window that does not exist cannot be shown (the restore button and
    // the practice's questions may come after the server ended it).
    int ShowDialog(int nCmdShow) override;

    // Tests and the trace read these.
    int GetPicked() const { return m_nPicked; }
    int GetAnimation() const { return m_nAnimation; }
    int GetAnimationTicks() const { return m_nAnimationTicks; }
    bool IsRedClock() const { return m_bRedClock != 0; }
    const std::string& GetClockText() const { return m_staClock.GetWindowText(); }
    const std::string& GetCountdownText() const { return m_staCountdown.GetWindowText(); }
    const CExamPictures& GetPictures() const { return m_pictures; }

    // The window and its controls in the frame's own drawing: the pictures
    // over the controls, the texts on top.
    int Show() override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    // Not a game window: the interface's bulk close leaves it.
    int OnCloseWindow(int) override { return 0; }
    void OnLButtonDown(unsigned nFlags, POINT pt) override;
    void OnLButtonUp(unsigned nFlags, POINT pt) override;
    void OnMouseMove(unsigned nFlags, POINT pt) override;

protected:
    YV_DIALOG_HOOKS();

    // Creates the window when it does not exist.
    void CreateOnce();
    // The window region from the background picture's file.
    void ShapeByBackground();
    // The picked position's letter, 'A' to 'D' (another byte for none).
    char PickedLetter() const { return static_cast<char>('A' + m_nPicked - 1); }
    // What both refreshes do to the answers, the pick buttons and the
    // countdown.
    void ShowAnswers(const char* const (&answers)[4]);
    void ShowCtrl(unsigned nId, bool bShow);
    void EnableCtrl(unsigned nId, bool bEnable);
    bool IsCtrlShown(unsigned nId) const;
    void ShowCountdown(bool bShow);
    // "hh:mm:ss" of milliseconds or seconds.
    static std::string ClockOfMs(std::uint32_t ms);
    static std::string ClockOfSeconds(std::uint32_t s);
    void SetClockText(const std::string& text) { m_staClock.SetWindowTextA(text.c_str()); }
    void SetCountdownText(const std::string& text) { m_staCountdown.SetWindowTextA(text.c_str()); }
    void StartAnimation(int nKind);

    // The steps the two windows take their own way.
    virtual void OnSubmit() = 0;
    virtual void OnPrevious() {}
    virtual void OnNext() = 0;
    virtual void OnStop() {}
    virtual void OnHandIn() {}
    virtual void OnMinimise() = 0;
    // The timer's clock step while the window is shown.
    virtual void OnClockTick() = 0;
    // An animation ran out.
    virtual void OnAnimationDone(int nKind) = 0;
    virtual const char* AnimationSection(int nKind) const = 0;
    virtual const char* BackgroundSection() const = 0;
    // The main clock's red digits (the practice's credit).
    void SetRedClock(bool b) { m_bRedClock = b ? 1 : 0; }
    // The answer position framed as the right one (practice; 0 none).
    int m_nFramed = 0;
    int m_nPicked = 0;

private:
    void OnPick(int nPosition);
    void OnTimer();
    void Destroy();
    // False, with nothing drawn, when the picture has no file.
    bool PaintPicture(const CYvBaseWindow& ctrl, const CMyPicture* pPicture) const;
    void PaintClock(const std::array<unsigned, 8>& cells, const std::string& text, bool bRed) const;
    const CMyPicture* ButtonPicture(unsigned nId) const;

    std::uint8_t m_bCreated = 0;
    std::uint8_t m_bRedClock = 0;
    int m_nAnimation = ANIMATION_NONE;
    int m_nAnimationTicks = 0;
    bool m_bDragging = false;
    POINT m_ptDrag{0, 0};
    CExamPictures m_pictures;

    CMyYvStatic m_staQuestion;
    std::array<CMyYvStatic, 4> m_staAnswer;
    std::array<CMyYvButton, 4> m_btnPick;
    CMyYvButton m_btnSubmit;
    CMyYvButton m_btnPrevious;
    CMyYvButton m_btnNext;
    CMyYvButton m_btnStop;
    CMyYvButton m_btnHandIn;
    CMyYvButton m_btnMinimise;
    CMyYvButton m_btnAnimation;
    CMyYvStatic m_staClock;
    CMyYvStatic m_staCountdown;
    std::array<CMyYvButton, 8> m_btnClock;
    std::array<CMyYvButton, 8> m_btnCountdown;
};
