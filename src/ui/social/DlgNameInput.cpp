#include "ui/social/DlgNameInput.h"

namespace {
constexpr int NAME_INPUT_HIDE = 0;
} // namespace

void CDlgNameInput::CloseIfKind(int nKind) {
    if (m_nKind == nKind)
        ShowDialog(NAME_INPUT_HIDE);
}
