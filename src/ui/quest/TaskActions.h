#pragma once
// What the task windows share: the accept, claim and abandon requests with
// the abandon question and its answer and what a window forgets when it
// hides (CTaskActions); a task text scrolled by its two buttons, its bar
// and the held buttons' repeat (CTaskTextScroll); and the five reward item
// pictures with their item-type tips (CTaskRewardPictures). Each window
// keeps what its own Part makes different: its controls, its lists, which
// of its buttons show, its texts.
#include "ui/base/MyYvDialog.h"
#include "ui/base/MyYvImage.h"
#include "window/WinMsg.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class CRoleRecord;
class CTalkText;
class CYvButton;
class CYvSlider;

namespace quest {

class CTaskActions {
public:
    // The abandon question the task windows ask.
    static constexpr int MSGBOX_ABANDON = 154;

    // The window the question's answer goes back to.
    explicit CTaskActions(unsigned nWindowId) : m_nWindowId(nWindowId) {}

    // The requests (nothing for task 0).
    static void Accept(std::uint32_t idTask);
    static void Claim(std::uint32_t idTask);
    // Asks whether to abandon the task, named in text 201715; it becomes the
    // abandon candidate. False (nothing asked) without a record or a box.
    bool AskAbandon(const CRoleRecord* pRecord);
    // The question's answer: OK abandons the candidate; either way it is
    // forgotten.
    void OnAnswer(int nKind, bool bOk);
    // The window hides: the candidate is forgotten and an open question
    // closes without an answer.
    void OnHide();
    std::uint32_t GetAbandonCandidate() const { return m_idAbandon; }

    // A reward that waits for its claim: the task is tracked, accomplished
    // and not yet reported done.
    static bool IsRewardWaiting(std::uint32_t idTask);

private:
    unsigned m_nWindowId;
    std::uint32_t m_idAbandon = 0;
};

// A task window (the task list and the task panel): its actions with the
// abandon question's answer, the pages both show, and the one refresh that
// reads the page's tasks again unless told only to redraw them.
class CTaskWindow : public CMyYvDialog {
public:
    static constexpr unsigned OWNER = 130;
    static constexpr int PAGE_CURRENT = 0;
    static constexpr int PAGE_ACCEPTABLE = 1;
    // The abandon question.
    static constexpr int MSGBOX_ABANDON = CTaskActions::MSGBOX_ABANDON;

    void OnMsgBoxAnswer(int nKind, bool bOk, int nParam) override {
        CMyYvDialog::OnMsgBoxAnswer(nKind, bOk, nParam);
        m_actions.OnAnswer(nKind, bOk);
    }
    // Nothing while hidden.
    void Refresh() override { Refresh(true); }
    virtual void Refresh(bool bReread) = 0;
    std::uint32_t GetAbandonCandidate() const { return m_actions.GetAbandonCandidate(); }

protected:
    explicit CTaskWindow(unsigned nIdd) : CMyYvDialog(nIdd), m_actions(nIdd) {}

    CTaskActions m_actions;
};

// A task text with its up and down buttons and its bar (range 100): a button
// moves the top line by one; the bar shows only while the text is longer
// than the control and puts the top line at its share when moved; a button
// held down steps on.
class CTaskTextScroll {
public:
    static constexpr int RANGE = 100;

    void Bind(CTalkText& text, CYvButton& up, CYvButton& down, CYvSlider& bar);
    // What the window does after the top line moved (its links follow).
    void SetScrolledHandler(std::function<void()> fn) { m_fnScrolled = std::move(fn); }
    // The top line moves by nLines within the text.
    void Scroll(int nLines);
    // WM_HSCROLL of the window: true when it came from the bar.
    bool OnScrollMessage(LPARAM lParam);
    // The buttons and the bar after the text or its top line changed.
    void Update();
    // Each frame: while the left button is held over a button, one more
    // line every nPeriodMs. True when it stepped.
    bool RepeatHeld(std::uint32_t dwNow, std::uint32_t nPeriodMs);
    void ResetRepeat() { m_dwRepeatTime = 0; }

private:
    int MaxTop() const;

    CTalkText* m_pText = nullptr;
    CYvButton* m_pUp = nullptr;
    CYvButton* m_pDown = nullptr;
    CYvSlider* m_pBar = nullptr;
    std::function<void()> m_fnScrolled;
    std::uint32_t m_dwRepeatTime = 0;
};

// The five reward item pictures of a task's reward text.
class CTaskRewardPictures {
public:
    static constexpr int COUNT = 5;

    void Bind(CMyYvDialog& dlg, const unsigned (&ids)[COUNT]);
    void Add(CMyYvDialog& dlg);
    void Clear();
    // The first five item rewards of a reward text, each "Item%u" of its
    // type; with bDataWord the reward's second number is the picture's data
    // word.
    void Fill(const std::string& strReward, bool bDataWord);
    std::uint32_t GetType(int i) const { return m_dwTypes[static_cast<std::size_t>(i)]; }
    const CMyYvImage& Picture(int i) const { return m_img[static_cast<std::size_t>(i)]; }
    // Over a picture with an item type: the item-type tip at the picture's
    // bottom-right corner. The type shown, or 0.
    std::uint32_t ShowTip() const;

private:
    std::array<CMyYvImage, COUNT> m_img;
    std::array<std::uint32_t, COUNT> m_dwTypes{};
};

} // namespace quest
