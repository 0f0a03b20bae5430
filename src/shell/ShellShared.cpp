/*
 * Small helpers for the shell's commands: most fetch a game object, check that it exists and pass
 * one call on to it. With no battle the answer is false; with no window or card book nothing
 * happens.
 */
#include "shell/ShellShared.h"

#include "battle/Battle.h"
#include "feature/CardManager.h"
#include "feature/ChatMsgList.h"
#include "role/Hero.h"
#include "ui/base/DlgMessageBox.h"
#include "ui/main/DlgGameInterface.h"

namespace shellshared {

bool InRunningBattle() {
    CBattle* pBattle = QueryDefaultBattle();
    return pBattle != nullptr && pBattle->IsActive();
}

void RedHint(std::uint32_t idText) {
    RedHint(idText, CHAT_CHANNEL_HINT_SECOND);
}

void RedHint(std::uint32_t idText, int nChannel) {
    g_objChatMsgList.AddMsg(CHero::DataSetText(idText), nChannel, CHAT_COLOUR_RED);
}

void RefreshWindow(CDlgGameInterface& ui, unsigned nDialogId) {
    if (CMyYvDialog* pDlg = ui.GetWindow(nDialogId))
        pDlg->Refresh();
}

// A hidden window is passed over and keeps the data it last read.
void RefreshWindowIfShown(CDlgGameInterface& ui, unsigned nDialogId) {
    CMyYvDialog* pDlg = ui.GetWindow(nDialogId);
    if (pDlg != nullptr && pDlg->IsWindowVisible())
        pDlg->Refresh();
}

void AddHeroCard(int nCard) {
    if (CCardManager* pCards = g_objHero.GetCardManager())
        pCards->AddCard(nCard);
}

int AskWithText(CDlgMessageBox& box, int nKind, const char* pszText) {
    SMsgBoxParam param;
    param.nKind = nKind;
    // Only the pointer is handed on; AskFormatted's buffer lives just until this call returns.
    param.pszText = pszText;
    return box.ShowMsgBox(param);
}

} // namespace shellshared
