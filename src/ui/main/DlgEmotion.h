#pragma once
// The emote panel (dialog 140): ten pose buttons for the hero and a close
// button. Only the first pose has an action yet; the others are there and
// do nothing when clicked.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <array>

constexpr unsigned EMOTION_COOL = 1536;
constexpr unsigned EMOTION_CLOSE = 1180;
// The hero's pose of the "cool" button.
constexpr int EMOTION_COOL_ACTION = 230;
// The buttons in the order they are added; the close button last.
constexpr unsigned kEmotionButtonIds[] = {1536, 1537, 1538, 1539, 1540,         1541,
                                          1088, 1726, 1090, 1091, EMOTION_CLOSE};

class CDlgEmotion : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgEmotion;
    static constexpr unsigned OWNER = 130;

    CDlgEmotion() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();
    // Escape closes the panel; Enter is taken and does nothing.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    void OnCool();

private:
    std::array<CMyYvButton, std::size(kEmotionButtonIds)> m_btn;
};
