/*
 * Keeps the chat lines, the built-in chat window and the outside manager's window in step. Place
 * is the centre: it asks which panel is active, hands that panel's text area to the shared line
 * store, and shows or hides the built-in window to match. Switch changes the panel, calls Place,
 * then adjusts the floating buttons, while OnPanelMessage maps message codes to these methods and
 * to scrolling. Windows are looked up through the finder at each use, so a window that is not
 * found is skipped.
 */
#include "ui/chat/ChatPanelSwitch.h"

#include "chatext/ChatExt.h"
#include "feature/ChatMsgList.h"
#include "ui/base/MainDlgLink.h"
#include "ui/base/MyYvDialog.h"
#include "ui/chat/DlgChat.h"
#include "ui/main/DlgMainButtons.h"

namespace {

// With the outside chat window, the pigeon buttons stand this far above the
// chat input bar.
constexpr int kPigeonQueryAbove = 40;
constexpr int kPigeonLabelAbove = 33;

// A missing manager counts as inactive. Callers rely on this: after a true result they use
// QueryCorvelManager() without a null test.
bool OutsideActive() {
    ICorvelManager* pMgr = QueryCorvelManager();
    return pMgr != nullptr && pMgr->IsWindowActive();
}

} // namespace

CMyYvDialog* CChatPanelSwitch::Find(unsigned nDialogId) const {
    return m_pfnFind != nullptr ? m_pfnFind(m_pOwner, nDialogId) : nullptr;
}

CDlgChat* CChatPanelSwitch::ChatWindow() const {
    // Null both when the window is not found and when the dialog under that id is not a CDlgChat.
    return dynamic_cast<CDlgChat*>(Find(IDD_CDlgChat));
}

void CChatPanelSwitch::ToggleWindow(unsigned nDialogId) {
    if (CMyYvDialog* pDlg = Find(nDialogId))
        pDlg->ShowDialog(pDlg->IsWindowVisible() ? 0 : 5);
}

void CChatPanelSwitch::ShowChat(bool bShow) {
    CDlgChat* pChat = ChatWindow();
    if (pChat != nullptr) {
        if (bShow) {
            pChat->ShowDialog(5);
            // Raised after the chat window is shown, so that the chat does not cover the input
            // bar.
            if (CMyYvDialog* pInput = Find(IDD_CDlgChatInput))
                pInput->BringWindowToTop();
        } else {
            pChat->ShowDialog(0);
        }
    }
    // Place has the last word on visibility: with the built-in panel active it shows a hidden chat
    // window again, and with the outside one active it hides it.
    Place();
}

void CChatPanelSwitch::Place() {
    CDlgChat* pChat = ChatWindow();
    if (OutsideActive()) {
        int x = 0, y = 0, width = 0, height = 0;
        QueryCorvelManager()->GetTextArea(x, y, width, height);
        g_objChatMsgList.SetRect(0, 0, x, y, width, height);
        if (pChat != nullptr && pChat->IsWindowVisible())
            pChat->ShowDialog(0);
        return;
    }
    if (pChat == nullptr)
        return;
    int x = 0, y = 0, width = 0, height = 0;
    pChat->GetTextRect(x, y, width, height);
    // The store's area starts 5 further right and is 15 wider than the text rectangle: x 10 and
    // width 300 become 15 and 315.
    g_objChatMsgList.SetRect(0, 0, x + 5, y, width + 15, height);
    if (!pChat->IsWindowVisible())
        pChat->ShowDialog(5);
}

void CChatPanelSwitch::Switch() {
    ICorvelManager* pMgr = QueryCorvelManager();
    // SwitchPanel performs the change, so it is tested last and runs only when a finder and a
    // manager exist. On refusal nothing else is touched.
    if (m_pfnFind == nullptr || pMgr == nullptr || !pMgr->SwitchPanel())
        return;
    // Must follow the switch, since Place reads which panel is active now.
    Place();
    CDlgMainButtons* pLayer = nullptr;
    if (IUiMainDlg* main = UiMainDlg())
        pLayer = dynamic_cast<CDlgMainButtons*>(main->GetFloatingLayer());
    if (pMgr->IsWindowActive()) {
        // The built-in window's handle goes; the pigeon buttons stand over
        // the chat input bar.
        if (pLayer != nullptr) {
            pLayer->ShowButton(MAINBTN_CHAT_SIZE, false);
            if (const CMyYvDialog* pInput = Find(IDD_CDlgChatInput)) {
                RECT rcInput{};
                pInput->GetWindowRect(rcInput);
                const RECT rcQuery = pLayer->GetButtonRect(MAINBTN_PIGEON_QUERY);
                // With the input bar's top at 700 the query button goes to 660 and the label to
                // 667. Both keep their size; the query button also lines up with the bar's left
                // edge, while the label keeps its own left.
                pLayer->MoveButton(MAINBTN_PIGEON_QUERY, rcInput.left,
                                   rcInput.top - kPigeonQueryAbove, rcQuery.right - rcQuery.left,
                                   rcQuery.bottom - rcQuery.top);
                const RECT rcLabel = pLayer->GetButtonRect(MAINBTN_PIGEON_LABEL);
                pLayer->MoveButton(MAINBTN_PIGEON_LABEL, rcLabel.left,
                                   rcInput.top - kPigeonLabelAbove, rcLabel.right - rcLabel.left,
                                   rcLabel.bottom - rcLabel.top);
            }
        }
        // The outside window is given the current follow flag each time it becomes active.
        pMgr->SetFollow(m_bFollow);
        return;
    }
    if (pLayer != nullptr)
        pLayer->ShowButton(MAINBTN_CHAT_SIZE, true);
    if (CDlgChat* pChat = ChatWindow())
        pChat->Layout();
    if (CMyYvDialog* pPicker = Find(IDD_CDlgChatChannel);
        pPicker != nullptr && pPicker->IsWindowVisible())
        pPicker->ShowDialog(0);
}

void CChatPanelSwitch::Refresh() {
    if (OutsideActive()) {
        if (g_objChatMsgList.GetVisibleCount() != 0)
            QueryCorvelManager()->Refresh(g_objChatMsgList.GetLineCount(),
                                          g_objChatMsgList.GetFirstLine());
        return;
    }
    if (CDlgChat* pChat = ChatWindow())
        pChat->UpdateScrollBar();
}

void CChatPanelSwitch::DrawLines() {
    if (OutsideActive())
        g_objChatMsgList.Show(true, 0);
}

void CChatPanelSwitch::OnPanelMessage(int nCode, int nArg) {
    const bool bResizing = m_pfnResizing != nullptr && m_pfnResizing(m_pOwner);
    switch (nCode) {
    case 100:
        Switch();
        break;
    case 101:
        ToggleWindow(IDD_CDlgChatChannelShow);
        break;
    case 102:
        if (!bResizing)
            g_objChatMsgList.ScrollDown();
        break;
    case 103:
        if (!bResizing)
            g_objChatMsgList.ScrollUp();
        break;
    case 104:
        ToggleWindow(IDD_CDlgNameFilter);
        break;
    case 106:
        ToggleWindow(IDD_CDlgChatFilter);
        break;
    case 107: {
        const int nLines = g_objChatMsgList.GetLineCount();
        if (nLines > 0)
            g_objChatMsgList.SetFirstLine(static_cast<int>(nArg * 0.01 * (nLines - 1)));
        break;
    }
    case 109:
        Place();
        break;
    case 110:
        // The flag is inverted first, then the same new value goes to the chat window's picture,
        // the outside manager and the line store, so the three agree.
        m_bFollow = !m_bFollow;
        if (CDlgChat* pChat = ChatWindow())
            pChat->SetRollPicture(m_bFollow);
        if (ICorvelManager* pMgr = QueryCorvelManager())
            pMgr->SetFollow(m_bFollow);
        g_objChatMsgList.SetAutoScroll(m_bFollow);
        break;
    case 111:
        g_objChatMsgList.ClearLines();
        break;
    default: // 105, 108 and anything outside 100 to 111
        break;
    }
}
