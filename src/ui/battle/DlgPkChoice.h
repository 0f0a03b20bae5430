#pragma once
// The PK choice (dialog 461): the function tab bar asks it for a PK mode (3
// to 6, by the hero's team and level); it keeps the mode and has the main
// dialog start the PK target pick.
#include "ui/base/MyYvDialog.h"

constexpr unsigned TEXT_PK_PICK_HINT = 201722;

class CDlgPkChoice : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 461;
    static constexpr unsigned OWNER = 130;

    CDlgPkChoice() : CMyYvDialog(IDD) {}

    // Hides the window, keeps the mode, posts UI command 23 and shows the
    // pick hint.
    void ChooseMode(int nMode);
    int GetMode() const { return m_nMode; }

private:
    int m_nMode = 0;
};
