#pragma once
// The base of every game window: a dialog of the GUI library that closes on a
// right-click or on the window command 175 (telling its owner, so a close
// travels up the owner chain), ignores clicks that its layout marks while a
// battle runs, keeps up to two attached windows beside itself, hides the
// officials board when shown, and tells the main dialog whenever it is
// shown, hidden, moved or resized (UI command 1785).
//
// A window declares the hooks it replaces in the order of its life, so that
// a reader finds them in the same place in every window: PreSetParam,
// DoDataExchange, MessageMap, OnInitDialog (Create runs these four in this
// order), then Show (each frame), WindowProc and PreTranslateMessage. Only
// the base calls OnShown and OnHidden: a window replaces them in its
// private part (protected where a window derived from it calls them).
#include "gui/YvGui.h"

namespace uibase {
class CWindowFrame;
}

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <tuple>
#include <type_traits>
#include <vector>

// The drop id that ends a running drag.
constexpr int DROP_END_DRAG = 37;
// Officials board and the windows that do not hide it when shown.
constexpr unsigned DLG_OFFICIALS_BOARD = 496;

struct SAttachedWnd {
    CYvBaseWindow* pWnd; // not owned
    int x;
    int y;
    int nMode; // 0 fixed; 1 mirrored left/right; 2 mirrored up/down; else not placed
};

// Whether a window's message tells of a change typed in its edit of that id.
bool IsTypedIn(UINT msg, WPARAM wParam, unsigned idEdit);

class CMyYvDialog : public CYvDialog {
public:
    explicit CMyYvDialog(unsigned nDialogId, CYvBaseWindow* pParent = nullptr);
    ~CMyYvDialog() override;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    int PreTranslateMessage(MSG* pMsg) override;
    void OnMove(int x, int y) override;

    // Shows (5) or hides (0) the window; showing hides the officials board
    // unless this is one of the windows that may stand beside it. Returns 1.
    virtual int ShowDialog(int nCmdShow);
    // Hands a left click (0x201 down, 0x202 up) to the game world at the
    // cursor position.
    virtual void PassMouseToMain(unsigned nFlags, unsigned nMsg);
    virtual void SetIgnoreRClose(bool b) { m_bIgnoreRClose = b ? 1 : 0; }
    int GetIgnoreRClose() const { return m_bIgnoreRClose; }
    // Replaces the attached windows by p1 and p2 (either may be null).
    virtual void AttachWindows(CYvBaseWindow* p1, CYvBaseWindow* p2);
    virtual void PlaceAttachedWindows();
    // Attaches a window when the attachment table has "<owner>-<child id>".
    virtual void AttachWindow(int nOwnerId, CYvBaseWindow* pChild);
    const std::vector<SAttachedWnd>& GetAttached() const { return m_vecAttached; }

    // Re-reads what the window shows from the game data. A window whose
    // contents are built overrides it and calls this one; the count lets a
    // caller see that a change reached the window.
    virtual void Refresh() { ++m_nRefreshes; }
    unsigned GetRefreshCount() const { return m_nRefreshes; }

    // Whether a click on the control hWnd of this window is ignored while a
    // battle runs.
    bool IsInputBlockedInBattle(HWND hWnd) const;

    // The shared message box's answer to a question this window asked: the
    // box's kind, OK (true) or Cancel, and the box's first parameter. A
    // window that acts on its answers replaces this; the base keeps the
    // last answer, so that the window finds it when it takes its step.
    struct SBoxAnswer {
        int nKind = 0;
        bool bOk = false;
        int nParam = 0;
    };
    virtual void OnMsgBoxAnswer(int nKind, bool bOk, int nParam) {
        m_boxAnswer = SBoxAnswer{nKind, bOk, nParam};
        ++m_nBoxAnswers;
    }
    const SBoxAnswer& GetBoxAnswer() const { return m_boxAnswer; }
    unsigned GetBoxAnswerCount() const { return m_nBoxAnswers; }

protected:
    // What the window does each time it is shown or hidden. Both run once
    // the base has handled the change: a shown window is placed, its
    // attached windows stand beside it and, when it starts on showing, it
    // is initialised. A window derived from another window calls its
    // parent's hook.
    virtual void OnShown() {}
    virtual void OnHidden() {}

    // What Create runs before OnInitDialog, for a window that the interface
    // starts with OnInitDialog alone: its parameters, bound controls and
    // handlers, and its place from its layout entry ("[0-<id>]"). A window
    // with controls of its own calls it first in OnInitDialog; it runs once.
    void SetUpOnce();
    // The window's help button: asks the main dialog for the help page of
    // this window (its dialog id).
    void MapHelpButton(unsigned nCtrl);
    // The window's close button: hides the window.
    void MapCloseButton(unsigned nCtrl);
    // Binds the frame's controls to the window's ids and maps its two
    // buttons.
    void BindFrame(uibase::CWindowFrame& frame, unsigned idTitle, unsigned idHelp,
                   unsigned idClose);
    // True the first time the window asks, false after: OnInitDialog runs
    // again each time the interface starts the window, but its controls are
    // added once.
    bool FirstInit();
    // Whether FirstInit has been asked (the window's controls are in).
    bool IsInitDone() const { return m_bInitDone; }
    // Binds the controls of a range to the ids in order, as many as there
    // are ids (never past the range's end). Where both rows have a fixed
    // length (arrays), a control without an id or an id without a control
    // does not compile.
    template <class Ctrls, class Ids> void BindEach(Ctrls& ctrls, const Ids& ids) {
        constexpr std::size_t nCtrls = FixedLength<std::remove_cvref_t<Ctrls>>();
        constexpr std::size_t nIds = FixedLength<std::remove_cvref_t<Ids>>();
        static_assert(nCtrls == 0 || nIds == 0 || nCtrls == nIds,
                      "one id for each control of the row");
        auto ctrl = std::begin(ctrls);
        for (auto id = std::begin(ids); id != std::end(ids) && ctrl != std::end(ctrls);
             ++id, ++ctrl)
            DDX_Control(static_cast<unsigned>(*id), *ctrl);
    }
    template <class Ctrls> void BindEach(Ctrls& ctrls, std::initializer_list<unsigned> ids) {
        BindEach<Ctrls, std::initializer_list<unsigned>>(ctrls, ids);
    }
    // Each control, and every control of each range, into the window, shown.
    template <class... Items> void AddShown(Items&... items) { (AddItemShown(items), ...); }
    // The buttons into the window, shown, each captioned from its row of the
    // table (the row's pszCaption) unless the layout gave it a text.
    template <class Buttons, class Rows> void AddCaptioned(Buttons& buttons, const Rows& rows) {
        for (std::size_t i = 0; i < std::size(buttons); ++i) {
            AddCtrl(&buttons[i], true);
            if (buttons[i].GetWindowText().empty())
                buttons[i].SetWindowTextA(rows[i].pszCaption);
        }
    }

private:
    // The length of a C array or std::array; 0 for a range whose length is
    // known only when it runs.
    template <class Row> static constexpr std::size_t FixedLength() {
        if constexpr (std::is_array_v<Row>)
            return std::extent_v<Row>;
        else if constexpr (requires { std::tuple_size<Row>::value; })
            return std::tuple_size_v<Row>;
        else
            return 0;
    }
    void AddItemShown(uibase::CWindowFrame& frame);
    template <class Item> void AddItemShown(Item& item) {
        if constexpr (std::is_base_of_v<CYvCtrl, Item>) {
            AddCtrl(&item, true);
        } else {
            for (auto& ctrl : item)
                AddCtrl(&ctrl, true);
        }
    }
    void Close();

    int m_bSetUp = 0;
    bool m_bInitDone = false;

    int m_bIgnoreRClose = 0;
    unsigned m_nRefreshes = 0;
    SBoxAnswer m_boxAnswer;
    unsigned m_nBoxAnswers = 0;
    std::vector<SAttachedWnd> m_vecAttached;
};
