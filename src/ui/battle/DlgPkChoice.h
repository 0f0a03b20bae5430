#pragma once
// The PK choice (dialog 461): the kinds of fight the hero can start against
// another player, each behind the checks of its button. A chosen mode is
// kept, and the main dialog then waits for the player to pick the other
// party. The function tab bar's PK button chooses a mode itself.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"
#include "ui/main/MainWindowIds.h"

#include <array>

constexpr unsigned TEXT_PK_PICK_HINT = 201722;

class CDlgPkChoice : public CMyYvDialog {
public:
    static constexpr unsigned IDD = IDD_CDlgPkChoice;
    static constexpr unsigned OWNER = 130;
    static constexpr int kButtons = 5;

    enum : unsigned {
        IDC_TEAM_PK = 3439,
        IDC_DUEL = 3440,
        IDC_TEAM_DUEL = 3441,
        IDC_SOLO_PK = 3442,
        IDC_WATCH = 3443,
    };

    CDlgPkChoice() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();

    // A button's checks, in order; the first that fails is told in red and
    // nothing is chosen.
    void OnButton(unsigned idButton);
    // Hides the window, keeps the mode, posts UI command 23 and shows the
    // pick hint.
    void ChooseMode(int nMode);
    int GetMode() const { return m_nMode; }

private:
    std::array<CMyYvButton, kButtons> m_btn;
    int m_nMode = 0;
};
