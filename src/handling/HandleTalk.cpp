// Talk lines from the server: the login and registration answers travel on
// channels of their own; other lines go to the chat list.
#include "feature/ChatMsgList.h"
#include "handling/MessageHandlers.h"
#include "world/TextQueue.h"

namespace {

constexpr std::uint16_t TALK_CHANNEL_OLD_WORLD = 2000;
constexpr std::uint16_t TALK_CHANNEL_WORLD = 2007;
constexpr std::size_t TALK_NAME_BUFFER = 32;
constexpr std::size_t TALK_TEXT_BUFFER = 256;

} // namespace

void HandleTalk(const CMsgTalk& msg) {
    char szSender[TALK_NAME_BUFFER];
    char szReceiver[TALK_NAME_BUFFER];
    char szEmotion[TALK_TEXT_BUFFER];
    char szWords[TALK_TEXT_BUFFER];
    msg.GetString(TALK_STRING_SENDER, szSender, sizeof szSender);
    msg.GetString(TALK_STRING_RECEIVER, szReceiver, sizeof szReceiver);
    msg.GetString(TALK_STRING_EMOTION, szEmotion, sizeof szEmotion);
    msg.GetString(TALK_STRING_WORDS, szWords, sizeof szWords);
    std::uint16_t channel = msg.GetChannel();
    if (channel == TALK_CHANNEL_OLD_WORLD)
        channel = TALK_CHANNEL_WORLD;

    switch (channel) {
    case TALK_CHANNEL_REGISTER:
        g_objRegisterTextQueue.AddText(szWords);
        return;
    case TALK_CHANNEL_LOGIN:
        g_objLoginTextQueue.AddText(szWords);
        return;
    default:
        break;
    }
    const SMsgTalkHead head = msg.Head();
    g_objChatMsgList.AddTalk(szSender, szReceiver, szEmotion, szWords, head.dwColor, head.usStyle,
                             channel, static_cast<int>(head.dwTime));
}
