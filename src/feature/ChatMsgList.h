#pragma once
// The chat lines the chat windows show. Game code anywhere adds lines to the
// one list, g_objChatMsgList; the chat windows read them back in order.
//
// User-interface thread only: worker threads report through UI commands and
// the UI thread adds their lines.
#include "foundation/SafeFormat.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Channels the game code writes to.
constexpr int CHAT_CHANNEL_SYSTEM = 2005;      // system line
constexpr int CHAT_CHANNEL_HINT = 2011;        // system hint
constexpr int CHAT_CHANNEL_HINT_SECOND = 2017; // system hint, second pane
constexpr std::uint32_t CHAT_COLOUR_RED = 0xff0000;
// Lines beyond this many drop the oldest, so a long session does not grow
// without bound.
constexpr std::size_t CHAT_MSG_MAX_LINES = 1024;
// AddMsgF formats into this many bytes.
constexpr std::size_t CHAT_MSG_FORMAT_SIZE = 1024;

struct SChatLine {
    std::string text;
    int channel = 0;
    std::uint32_t colour = 0;
    int style = 0;
    std::uint32_t data = 0;
    // Only talk lines carry these.
    bool talk = false;
    std::string speaker;
    std::string receiver;
    std::string emotion;
    int time = 0; // hour x 100 + minute
};

class CChatMsgList {
public:
    void AddMsg(const char* text, int channel, std::uint32_t colour = CHAT_COLOUR_RED,
                int style = 0, std::uint32_t data = 0);

    // The format is a data-set text; its conversions are checked against the
    // arguments, and a mismatched one adds the text as it stands.
    template <class... A> void AddMsgF(int channel, const char* format, const A&... args) {
        char line[CHAT_MSG_FORMAT_SIZE];
        SafeFormatN(line, sizeof line, format ? format : "", args...);
        AddMsg(line, channel, CHAT_COLOUR_RED, 0, 0);
    }

    // The chat filter: talk lines of a hidden channel are not kept. Every
    // channel is shown until hidden.
    bool IsChannelShown(int channel) const { return m_hidden.count(channel) == 0; }
    void SetChannelShown(int channel, bool bShown) {
        if (bShown)
            m_hidden.erase(channel);
        else
            m_hidden.insert(channel);
    }

    void AddTalk(const char* speaker, const char* receiver, const char* emotion, const char* text,
                 std::uint32_t colour, int style, int channel, int time);

    std::size_t GetAmount() const { return m_lines.size(); }
    // Index 0 is the oldest line; null past the end.
    const SChatLine* GetLine(std::size_t index) const;
    const SChatLine* GetLast() const { return m_lines.empty() ? nullptr : &m_lines.back(); }
    void Clear() { m_lines.clear(); }

    // The pending centre-screen hint: a channel-2017 line stores it and sends
    // UI command 1371, whose handler takes it (and empties the text).
    const std::string& GetHintText() const { return m_strHint; }
    std::uint32_t GetHintColour() const { return m_dwHintColour; }
    std::uint8_t GetHintFlag() const { return m_byHintFlag; }
    void ClearHintText() { m_strHint.clear(); }

    // The names whose talk the player blocked (the name filter window edits
    // them): a name is listed once; an empty name is not listed.
    void AddFilterName(const std::string& name) {
        if (!name.empty() && !IsNameFiltered(name))
            m_vecFilterName.push_back(name);
    }
    bool IsNameFiltered(const std::string& name) const {
        return std::find(m_vecFilterName.begin(), m_vecFilterName.end(), name) !=
               m_vecFilterName.end();
    }
    const std::vector<std::string>& GetFilterNames() const { return m_vecFilterName; }
    void ClearFilterNames() { m_vecFilterName.clear(); }

    // A text a click in the list picked for the chat input (a name, a
    // link): the next press on the game view hands it over.
    void SetPendingText(std::string text) { m_strPending = std::move(text); }
    bool HasPendingText() const { return !m_strPending.empty(); }
    std::string TakePendingText() { return std::exchange(m_strPending, {}); }

private:
    void Push(SChatLine&& line);

    std::deque<SChatLine> m_lines;
    std::set<int> m_hidden;
    std::string m_strHint;
    std::string m_strPending;
    std::vector<std::string> m_vecFilterName;
    std::uint32_t m_dwHintColour = 0;
    std::uint8_t m_byHintFlag = 0;
};

extern CChatMsgList g_objChatMsgList;
