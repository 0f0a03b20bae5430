/*
 * Binds three buttons from one table, whose row order is also the button array's order, so a row's
 * id, caption and chat-panel message stay together; a press posts the row's message to the main
 * dialog and leaves the rest to it.
 */
#include "ui/chat/DlgChatButtons.h"

#include "foundation/uicmd/UiCommand.h"
#include "window/WinMsg.h"
#include "window/Window.h"

namespace {

struct SChatButton {
    unsigned nId;
    const char* pszCaption;
    int nPanel; // the chat panel message it posts
};
constexpr SChatButton kChatButtons[] = {
    {CDlgChatButtons::IDC_HISTORY, "History", 106},
    {CDlgChatButtons::IDC_NAME_FILTER, "Filter", 104},
    {CDlgChatButtons::IDC_CHANNELS, "Channels", 101},
};

void PostChatPanel(int nCode) {
    const HWND hMain = g_hMainDlgWnd.load();
    if (hMain != nullptr)
        ::PostMessageA(hMain, WM_CHATPANEL, static_cast<WPARAM>(nCode), 0);
}

} // namespace

void CDlgChatButtons::DoDataExchange() {
    static_assert(std::size(kChatButtons) == std::tuple_size_v<decltype(m_btn)>,
                  "one button for each row");
    for (std::size_t i = 0; i < m_btn.size(); ++i)
        DDX_Control(kChatButtons[i].nId, m_btn[i]);
}

void CDlgChatButtons::MessageMap() {
    for (const SChatButton& button : kChatButtons)
        PushMsgMap(WM_COMMAND, button.nId, [nCode = button.nPanel] { PostChatPanel(nCode); });
}

int CDlgChatButtons::OnInitDialog() {
    CMyYvDialog::OnInitDialog();
    // A later initialisation stops here, so the buttons are added and captioned a single time.
    if (!FirstInit())
        return 1;
    AddCaptioned(m_btn, kChatButtons);
    return 1;
}
