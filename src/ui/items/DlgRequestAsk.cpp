/*
 * Asks a stored question and sends a furnace message on OK. SetText only stores the text and hides
 * the box; OnShown copies it into the control, so the text must be set before the box is shown.
 */
#include "ui/items/DlgRequestAsk.h"

#include "foundation/GlobalFunc.h"
#include "network/msg/MsgFurnace.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

namespace {
constexpr int REQUESTASK_FURNACE_UPGRADE = 2;
} // namespace

void CDlgRequestAsk::DoDataExchange() {
    m_ask.Bind(*this, {REQUESTASK_IDC_TEXT, REQUESTASK_IDC_OK, REQUESTASK_IDC_CANCEL});
    BindFrame(m_frame, 0, REQUESTASK_IDC_HELP, REQUESTASK_IDC_CLOSE);
}

void CDlgRequestAsk::MessageMap() {
    m_ask.Map(*this, [this] { OnOk(); });
}

int CDlgRequestAsk::OnInitDialog() {
    SetUpOnce();
    m_ask.Add(*this);
    AddShown(m_frame);
    return 1;
}

void CDlgRequestAsk::OnShown() {
    m_ask.Text().SetWindowTextA(m_strText.c_str());
}

void CDlgRequestAsk::SetText(const std::string& text) {
    // One byte more than TEXT_SIZE, for the terminator.
    char szText[TEXT_SIZE + 1] = {};
    CopyDbcsText(szText, text.c_str(), static_cast<int>(TEXT_SIZE));
    m_strText = szText;
    ShowDialog(0);
}

void CDlgRequestAsk::OnOk() {
    CMsgFurnace msg;
    if (msg.Create(REQUESTASK_FURNACE_UPGRADE, 0, {std::string()}))
        msg.Send();
    // The box closes even when no message could be created.
    ShowDialog(0);
}
