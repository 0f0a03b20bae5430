#include "ui/battle/DlgPkChoice.h"

#include "dataset/GameDataSet.h"
#include "feature/ChatMsgList.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"

void CDlgPkChoice::ChooseMode(int nMode) {
    ShowDialog(0);
    m_nMode = nMode;
    PostMainDlgCmd(UICMD_PK_CHOOSE, 0);
    g_objChatMsgList.AddMsg(GameDataSetQuery()->GetStr(TEXT_PK_PICK_HINT), CHAT_CHANNEL_HINT_SECOND,
                            CHAT_COLOUR_RED, 0, 0);
}
