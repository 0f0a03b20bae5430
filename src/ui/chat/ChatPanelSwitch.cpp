#include "ui/chat/ChatPanelSwitch.h"

#include "feature/ChatMsgList.h"
#include "ui/base/MyYvDialog.h"

namespace {

// The chat's windows the panel messages switch.
constexpr unsigned kPanelChannelShow = 314;
constexpr unsigned kPanelNameFilter = 239;
constexpr unsigned kPanelHistory = 313;

} // namespace

void CChatPanelSwitch::ToggleWindow(unsigned nDialogId) {
    CMyYvDialog* pDlg = m_pfnFind != nullptr ? m_pfnFind(m_pOwner, nDialogId) : nullptr;
    if (pDlg != nullptr)
        pDlg->ShowDialog(pDlg->IsWindowVisible() ? 0 : 5);
}

void CChatPanelSwitch::OnPanelMessage(int nCode, int nArg) {
    const int nLines = static_cast<int>(g_objChatMsgList.GetAmount());
    switch (nCode) {
    case 101:
        ToggleWindow(kPanelChannelShow);
        break;
    case 102:
        if (m_nFirstLine + 1 < nLines)
            ++m_nFirstLine;
        break;
    case 103:
        if (m_nFirstLine > 0)
            --m_nFirstLine;
        break;
    case 104:
        ToggleWindow(kPanelNameFilter);
        break;
    case 106:
        ToggleWindow(kPanelHistory);
        break;
    case 107:
        // A scroll position in percent of the lines there are.
        if (nLines > 0 && nArg >= 0 && nArg <= 100)
            m_nFirstLine = static_cast<int>(nArg * 0.01 * (nLines - 1));
        break;
    case 109:
        Refresh();
        break;
    case 110:
        m_bFollow = !m_bFollow;
        break;
    case 111:
        g_objChatMsgList.Clear();
        m_nFirstLine = 0;
        break;
    default: // 100, 105, 108 and anything outside 100 to 111
        break;
    }
}
