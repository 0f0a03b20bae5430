/*
 * Puts one red hint line into the chat message list, fetching the text by id first.
 */
#include "ui/base/SystemTextById.h"

#include "feature/ChatMsgList.h"
#include "foundation/gametext/DataSetText.h"

void ShowSystemLine(const char* pszLine) {
    g_objChatMsgList.AddMsg(pszLine, CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
}

void ShowSystemTextById(std::uint32_t idText) {
    ShowSystemLine(DataSetText(idText));
}
