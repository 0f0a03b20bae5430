#pragma once
// The logo splash (dialog 273): covers the program's start-up. The main
// dialog makes it at the beginning of its start-up, shows it, and lets it go
// at the end; one of two logo pictures, chosen by the clock.
#include "ui/base/MyYvDialog.h"

#include <string>

constexpr unsigned DLG_LOGO = 273;

class CDlgLogo : public CMyYvDialog {
public:
    CDlgLogo() : CMyYvDialog(DLG_LOGO) {}

    int OnInitDialog() override;
    // Not a game window: the GUI library's bulk closes leave it.
    int OnCloseWindow(int /*nReason*/) override { return 0; }
    // The logo picture over the whole window.
    int Show() override;
    // The start-up runs no frames: this draws one with the logo alone and
    // presents it, so that the logo stands on the screen while the start-up
    // goes on.
    void PresentNow();

    // "Data2/Main/Logo1.bmp" or "Data2/Main/Logo2.bmp".
    const std::string& GetPictureFile() const { return m_strPicture; }

private:
    std::string m_strPicture;
};
