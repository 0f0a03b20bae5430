#pragma once
// The security card entry (dialog 377): the server names three cells of the
// player's security card and the window asks for their values, in one of
// three modes (0 the first check, 1 and 2 the later ones). What the server
// named is part of the guard: it is held scrambled, never traced, and wiped
// when the player logs out.
#include "ui/base/MyYvControls.h"
#include "ui/base/MyYvDialog.h"

#include <array>
#include <cstdint>

enum : unsigned {
    SECURITY_IDC_LABEL0 = 2836,
    SECURITY_IDC_VALUE0 = 2839,
    SECURITY_IDC_CLEAR = 1572,
};
// The close button's picture: "later" in the first two modes, "close" in
// the last.
constexpr const char* SECURITY_CLOSE_LATER = "CipherProtect_sincesayBtn";
constexpr const char* SECURITY_CLOSE_CLOSE = "CipherProtect_CipCloseBtn";

class CDlgSecurityInput : public CMyYvDialog {
public:
    static constexpr unsigned IDD = 377;
    static constexpr unsigned OWNER = 130;
    static constexpr int MODE_COUNT = 3;

    CDlgSecurityInput() : CMyYvDialog(IDD) {}

    YV_DIALOG_HOOKS();

    // Posts the mode's answer (128, 131 or 129) with the three values, one
    // byte each (an empty field gives 0), and closes.
    void OnSubmit();
    void OnClear();
    // Mode 0 puts the guard off (125), mode 2 logs out (130); closes.
    void OnClose();
    // The three values as the answer carries them.
    std::uint32_t PackValues() const;
    CMyYvEdit& ValueField(int nIndex) { return m_edtValue.at(static_cast<std::size_t>(nIndex)); }
    const std::string& GetLabelText(int nIndex) const {
        return m_staLabel.at(static_cast<std::size_t>(nIndex)).GetWindowText();
    }
    const std::string& GetClosePicture() const { return m_strClosePicture; }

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
    CMyYvStatic m_staText;
    std::array<CMyYvStatic, 3> m_staLabel;
    std::array<CMyYvEdit, 3> m_edtValue;
    CMyYvButton m_btnSubmit;
    CMyYvButton m_btnClear;
    CMyYvButton m_btnClose;
    std::string m_strClosePicture;
};
