#pragma once
// The family windows' refusals: a data-set text in red on the hint channel;
// an empty text adds nothing.
#include "feature/ChatMsgList.h"
#include "role/Hero.h"

#include <cstdint>

inline void FamilyHintLine(const char* pszText) {
    if (pszText != nullptr && pszText[0] != '\0')
        g_objChatMsgList.AddMsg(pszText, CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED);
}

inline void FamilyHintText(std::uint32_t idText) {
    FamilyHintLine(CHero::DataSetText(idText));
}
