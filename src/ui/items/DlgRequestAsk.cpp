#include "ui/items/DlgRequestAsk.h"

#include "foundation/GlobalFunc.h"
#include "network/msg/MsgFurnace.h"
#include "ui/main/MainWindowIds.h"
#include "window/WinMsg.h"

namespace {
constexpr int REQUESTASK_FURNACE_UPGRADE = 2;
} // namespace

void CDlgRequestAsk::DoDataExchange() {
    DDX_Control(REQUESTASK_IDC_TEXT, m_staText);
    DDX_Control(REQUESTASK_IDC_OK, m_btnOk);
    DDX_Control(REQUESTASK_IDC_CANCEL, m_btnCancel);
    BindFrame(m_frame, 0, REQUESTASK_IDC_HELP, REQUESTASK_IDC_CLOSE);
}

void CDlgRequestAsk::MessageMap() {
    PushMsgMap(WM_COMMAND, REQUESTASK_IDC_OK, [this] { OnOk(); });
    MapCloseButton(REQUESTASK_IDC_CANCEL);
}

int CDlgRequestAsk::OnInitDialog() {
    SetUpOnce();
    AddShown(m_staText, m_btnOk, m_btnCancel, m_frame);
    m_staText.SetMutiLine(1);
    return 1;
}

void CDlgRequestAsk::OnShown() {
    m_staText.SetWindowTextA(m_strText.c_str());
}

void CDlgRequestAsk::SetText(const std::string& text) {
    char szText[TEXT_SIZE + 1] = {};
    CopyDbcsText(szText, text.c_str(), static_cast<int>(TEXT_SIZE));
    m_strText = szText;
    ShowDialog(0);
}

void CDlgRequestAsk::OnOk() {
    CMsgFurnace msg;
    if (msg.Create(REQUESTASK_FURNACE_UPGRADE, 0, {std::string()}))
        msg.Send();
    ShowDialog(0);
}
