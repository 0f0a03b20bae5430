/*
 * Shows one numbered explanation at a time in a window that is reused for all ten. ShowTip opens
 * the window, swaps its text or closes it, depending on visibility and on m_nIndex. The evaluation
 * window reads that index through GetIndex to pick its button frames, so hiding must reset it to
 * 0.
 */
#include "ui/phantling/DlgPhantlingPowerTips.h"

#include "foundation/BaseFunc.h"
#include "foundation/GlobalFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

#include <cstring>

namespace {

// Tip n has title TEXT_TIP_TITLE + n and body TEXT_TIP_BODY + n.
constexpr std::uint32_t TEXT_TIP_TITLE = 201549;
// Tip 1 therefore reads title 201550 and body 201460, tip 10 title 201559 and body 201469.
constexpr std::uint32_t TEXT_TIP_BODY = 201459;

} // namespace

void CDlgPhantlingPowerTips::DoDataExchange() {
    BindFrame(m_frame, IDC_TITLE, IDC_HELP, IDC_CLOSE);
    DDX_Control(IDC_BODY, m_staBody);
}

void CDlgPhantlingPowerTips::MessageMap() {}

int CDlgPhantlingPowerTips::OnInitDialog() {
    SetUpOnce();
    AddShown(m_frame, m_staBody);
    m_staBody.SetMutiLine(1);
    return 1;
}

void CDlgPhantlingPowerTips::OnHidden() {
    m_nIndex = 0;
}

void CDlgPhantlingPowerTips::ShowTip(int nIndex) {
    if (nIndex < 1 || nIndex > TIP_AMOUNT)
        return;
    // A hidden window opens, the number already shown closes it, and another number replaces the
    // text in place.
    if (!IsWindowVisible()) {
        ShowDialog(5);
    } else if (nIndex == m_nIndex) {
        ShowDialog(0);
        return;
    }
    m_nIndex = nIndex;
    const auto n = static_cast<std::uint32_t>(nIndex);
    m_frame.Title().SetWindowTextA(CHero::DataSetText(TEXT_TIP_TITLE + n));
    // The body is cut on a character boundary, never inside a double-byte
    // character.
    const char* pszBody = CHero::DataSetText(TEXT_TIP_BODY + n);
    // A body of 499 bytes fits whole; from 500 on it is logged and cut, which leaves the last byte
    // for the terminator.
    char szBody[BODY_SIZE] = {};
    if (std::strlen(pszBody) >= BODY_SIZE)
        LogMsg("Combat power tip %d: the text is longer than %zu bytes and is cut.", nIndex,
               BODY_SIZE - 1);
    CopyDbcsText(szBody, pszBody, static_cast<int>(BODY_SIZE - 1));
    ConvertText(szBody, 0);
    m_staBody.SetWindowTextA(szBody);
}
