#include "feature/ChatMsgList.h"

#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"

#include <utility>

CChatMsgList g_objChatMsgList;

namespace {
std::string Text(const char* text) {
    return text ? std::string(text) : std::string();
}
} // namespace

void CChatMsgList::AddMsg(const char* text, int channel, std::uint32_t colour, int style,
                          std::uint32_t data) {
    SChatLine line;
    line.text = Text(text);
    line.channel = channel;
    line.colour = colour;
    line.style = style;
    line.data = data;
    Push(std::move(line));
    if (channel == CHAT_CHANNEL_HINT_SECOND) {
        // Sent, not posted: the hint is taken over before the next line can
        // replace it.
        m_strHint = Text(text);
        m_dwHintColour = colour;
        m_byHintFlag = 0;
        SendMainDlgCmd(UICMD_SHOW_SYSTEM_HINT, 0);
    }
}

void CChatMsgList::AddTalk(const char* speaker, const char* receiver, const char* emotion,
                           const char* text, std::uint32_t colour, int style, int channel,
                           int time) {
    SChatLine line;
    line.text = Text(text);
    line.channel = channel;
    line.colour = colour;
    line.style = style;
    line.talk = true;
    line.speaker = Text(speaker);
    line.receiver = Text(receiver);
    line.emotion = Text(emotion);
    line.time = time;
    Push(std::move(line));
}

const SChatLine* CChatMsgList::GetLine(std::size_t index) const {
    return index < m_lines.size() ? &m_lines[index] : nullptr;
}

void CChatMsgList::Push(SChatLine&& line) {
    if (m_lines.size() >= CHAT_MSG_MAX_LINES)
        m_lines.pop_front();
    m_lines.push_back(std::move(line));
}
