#include "ui/base/SystemTextById.h"

#include "feature/ChatMsgList.h"
#include "role/Hero.h"

void ShowSystemTextById(std::uint32_t idText) {
    g_objChatMsgList.AddMsg(CHero::DataSetText(idText), CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
}
