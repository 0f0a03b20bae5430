/*
 * Asks whether to settle the idle training and turns the answer into the next settlement step.
 * Open stores the seconds and shows the window, and BuildText puts them into the question.
 * Accepting tells the server and posts the end step; cancelling sends the server nothing and posts
 * the timed confirmation.
 */
#include "ui/main/DlgAfkSettleAsk.h"

#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "role/Hero.h"
#include "window/WinMsg.h"

#include <cstring>

namespace {

constexpr std::uint32_t kAfkAskTexts[] = {11011, 11012, 11013};
constexpr std::uint32_t TEXT_AFKASK_TIME = 11014;
constexpr std::size_t AFKASK_TEXT_SIZE = 1024;
// The settlement's steps of UI command 1092 the question leads to.
constexpr int AFKASK_STEP_END = 5;
constexpr int AFKASK_STEP_TIMED_CONFIRM = 6;

} // namespace

void CDlgAfkSettleAsk::DoDataExchange() {
    DDX_Control(AFKASK_IDC_TEXT, m_staText);
    DDX_Control(AFKASK_IDC_OK, m_btnOk);
    DDX_Control(AFKASK_IDC_CANCEL, m_btnCancel);
    BindFrame(m_frame, 0, AFKASK_IDC_HELP, 0);
}

void CDlgAfkSettleAsk::MessageMap() {
    PushMsgMap(WM_COMMAND, AFKASK_IDC_OK, [this] { OnOK(); });
    PushMsgMap(WM_COMMAND, AFKASK_IDC_CANCEL, [this] { OnCancel(); });
    PushMsgMap(WM_COMMAND, AFK_IDCANCEL, [this] { OnCancel(); });
}

int CDlgAfkSettleAsk::OnInitDialog() {
    SetUpOnce();
    AddShown(m_staText, m_btnOk, m_btnCancel, m_frame);
    m_staText.SetMutiLine(1);
    return 1;
}

void CDlgAfkSettleAsk::OnOK() {
    // The settlement is accepted; the client then ends, as the server
    // expects of a hero that goes on training.
    g_objHero.SendAwayTrainingChoice(1);
    ShowDialog(0);
    PostCmdToMainWnd(UICMD_AFK_SETTLE, AFKASK_STEP_END);
}

void CDlgAfkSettleAsk::OnCancel() {
    ShowDialog(0);
    PostCmdToMainWnd(UICMD_AFK_SETTLE, AFKASK_STEP_TIMED_CONFIRM);
}

void CDlgAfkSettleAsk::BuildText() {
    char szText[AFKASK_TEXT_SIZE] = {};
    std::size_t nLen = 0;
    for (std::uint32_t idText : kAfkAskTexts) {
        const char* pszPart = CHero::DataSetText(idText);
        const std::size_t nPart = std::strlen(pszPart);
        // Parts go in whole or not at all. The test keeps a byte for the terminator, and the first
        // part that does not fit also ends the loop for those after it.
        if (nLen + nPart >= sizeof szText)
            break;
        std::memcpy(szText + nLen, pszPart, nPart);
        nLen += nPart;
        szText[nLen] = '\0';
    }
    // The time goes into whatever room is left, at least one byte; 125 seconds are passed as 2 and
    // 5.
    SafeFormatN(szText + nLen, sizeof szText - nLen, CHero::DataSetText(TEXT_AFKASK_TIME),
                m_dwSeconds / 60, m_dwSeconds % 60);
    m_staText.SetWindowTextA(szText);
}

int CDlgAfkSettleAsk::Show() {
    const int nResult = CMyYvDialog::Show();
    // Rebuilt on each call, so the text follows the seconds last stored by Open.
    BuildText();
    return nResult;
}

void CDlgAfkSettleAsk::OnShown() {
    // The text is there from the first frame the question is up.
    BuildText();
}
