#include "ui/login/DlgSecurityInput.h"

#include "foundation/BaseFunc.h"
#include "foundation/ScrambledInt.h"

namespace {

constexpr int kSecurityInputShow = 5;

// The one window's cell names, scrambled in memory.
CScrambledInt& SecurityInputLabels() {
    static CScrambledInt s_labels;
    return s_labels;
}

} // namespace

void CDlgSecurityInput::SetMode(int nMode) {
    if (nMode < 0 || nMode >= MODE_COUNT) {
        LogMsg("security input mode %d refused", nMode);
        return;
    }
    m_nMode = nMode;
    ShowDialog(kSecurityInputShow);
}

void CDlgSecurityInput::SetLabels(std::uint8_t uc0, std::uint8_t uc1, std::uint8_t uc2) {
    const std::uint32_t dw = static_cast<std::uint32_t>(uc0) |
                             (static_cast<std::uint32_t>(uc1) << 8) |
                             (static_cast<std::uint32_t>(uc2) << 16);
    SecurityInputLabels().Set(static_cast<std::int32_t>(dw));
}

char CDlgSecurityInput::GetLabel(int nIndex) {
    if (nIndex < 0 || nIndex >= MODE_COUNT)
        return 0;
    const auto dw = static_cast<std::uint32_t>(SecurityInputLabels().Get());
    return static_cast<char>((dw >> (8 * nIndex)) & 0xff);
}

void CDlgSecurityInput::Wipe() {
    SecurityInputLabels().Set(0);
}
