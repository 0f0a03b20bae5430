#pragma once
// The security card entry (dialog 377): the server names three cells of the
// player's security card and the window asks for their values, in one of
// three modes (0 the first check, 1 and 2 the later ones). What the server
// named is part of the guard: it is held scrambled, never traced, and wiped
// when the player logs out.
#include "ui/base/MyYvDialog.h"

#include <cstdint>

class CDlgSecurityInput : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 377;
    static constexpr unsigned OWNER = 130;
    static constexpr int MODE_COUNT = 3;

    CDlgSecurityInput() : CMyYvDialog(IDD) {}

    // Keeps the mode (0-2; another mode is refused) and shows the window.
    void SetMode(int nMode);
    int GetMode() const { return m_nMode; }
    // The three cell names, lowest byte first; the typed values are emptied.
    void SetLabels(std::uint8_t uc0, std::uint8_t uc1, std::uint8_t uc2);
    // The name of cell 0-2 as one character; 0 outside or after a wipe.
    static char GetLabel(int nIndex);
    // Forgets the cell names (the log-out).
    static void Wipe();

private:
    int m_nMode = 0;
};
