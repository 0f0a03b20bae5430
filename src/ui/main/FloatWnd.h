#pragma once
// The switch window (dialog 483): a small floating window shown while this
// client shows another linked client. Dragged by its whole surface; a double
// click hands the game window over to the linked client; a right click or
// hiding it ends the link.
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

class CFloatWnd : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CFloatWnd;
    static constexpr unsigned OWNER = 130;

    CFloatWnd() : CMyYvDialog(IDD) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    bool IsDragging() const { return m_bDragging; }

private:
    void OnHidden() override;

    void DragTo(POINT pt);

    bool m_bDragging = false;
    // The press point within the window while it is dragged.
    POINT m_ptGrab{0, 0};
};
