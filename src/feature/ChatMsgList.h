#pragma once
// The chat line store: the one place where every part of the client reports
// to the player. It keeps the last 100 chat lines of all channels, decides
// which channels are shown, gives fixed channels their colour, hands the
// centre-screen hint to the main dialog, writes the words other players
// leave for the hero, and draws the visible lines into the chat area the
// chat window gives it. After every change of the lines or of the view it
// posts UI command 1358, and the main dialog refreshes the chat panel.
//
// User-interface thread only: worker threads report through UI commands and
// the UI thread adds their lines.
#include "feature/ChatLog.h"
#include "feature/ChatText.h"
#include "foundation/SafeFormat.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Channels the game code writes to.
constexpr int CHAT_CHANNEL_SYSTEM = 2005;      // system line
constexpr int CHAT_CHANNEL_HINT = 2011;        // the password warning's channel
constexpr int CHAT_CHANNEL_HINT_SECOND = 2017; // centre-screen hint, never kept
constexpr int CHAT_CHANNEL_LEAVE_WORD = 2110;  // written to the leave-word log, never kept
constexpr int CHAT_CHANNEL_WORLD = 2210;
constexpr std::uint32_t CHAT_COLOUR_RED = 0xff0000;
constexpr std::uint32_t CHAT_SLOT_COLOUR = 0xffffea00;
constexpr std::size_t CHAT_MSG_MAX_LINES = 100;
// AddMsgF formats into this many bytes.
constexpr std::size_t CHAT_MSG_FORMAT_SIZE = 1024;
// Longest text of a kept line, and longest name.
constexpr std::size_t CHAT_TEXT_MAX = 255;
constexpr std::size_t CHAT_NAME_MAX = 31;
constexpr int CHAT_PASSWORD_WARNINGS_MAX = 3;
// Texts the store shows.
constexpr std::uint32_t TEXTID_CHAT_PASSWORD_WARNING = 100160;
constexpr std::uint32_t TEXTID_CHAT_EVERYBODY = 100026;
constexpr std::uint32_t TEXTID_CHAT_SYSTEM_SPEAKER = 150141;
constexpr std::uint32_t TEXTID_CHAT_AT_TOP = 201254;
constexpr std::uint32_t TEXTID_CHAT_AT_BOTTOM = 201253;

// What the game asked the store to tell the player on a shown channel, line
// or hint, as the caller gave it, whether the store kept it, refused it or
// only made a visible copy blink. Recorded only while the chat report
// journal records (the tests switch it on; the program never reads it).
struct SChatReport {
    std::string text;
    int channel = 0;
    std::uint32_t colour = 0;
    int style = 0;
    std::uint32_t data = 0;
    // Only talk lines carry these.
    bool talk = false;
    std::string speaker;
    std::string receiver;
    std::string emotion; // the extra text
    int time = 0;        // hour x 100 + minute
};

class CChatMsgList {
public:
    CChatMsgList();
    virtual ~CChatMsgList();
    CChatMsgList(const CChatMsgList&) = delete;
    CChatMsgList& operator=(const CChatMsgList&) = delete;

    // A line without a speaker. 0 for a null or empty text, for a text over
    // 255 bytes on any channel but the hint's; 1 otherwise (also when the
    // channel is hidden or the line only repeated a visible one).
    int AddMsg(const char* text, int channel, std::uint32_t colour = CHAT_COLOUR_RED, int style = 0,
               std::uint32_t data = 0);

    // The format is a data-set text; its conversions are checked against the
    // arguments, and a mismatched one adds the text as it stands.
    template <class... A> int AddMsgF(int channel, const char* format, const A&... args) {
        char line[CHAT_MSG_FORMAT_SIZE];
        SafeFormatN(line, sizeof line, format ? format : "", args...);
        return AddMsg(line, channel, CHAT_COLOUR_RED, 0, 0);
    }

    // A line a player spoke. 0 for a null speaker, hearer or words, names or
    // extra over 31 bytes, words over 255 bytes. The hearer "ALLUSERS" is
    // everybody, the speaker "SYSTEM" the game; time is hour x 100 + minute.
    int AddTalk(const char* speaker, const char* hearer, const char* extra, const char* words,
                std::uint32_t colour, int style, int channel, int time);

    // The channel filter: one bit per channel; a channel without a bit is
    // always shown.
    bool IsChannelShown(int channel) const { return IsChannelInMask(m_dwFilterMask, channel); }
    void SetChannelShown(int channel, bool bShown) {
        SetChannelInMask(m_dwFilterMask, channel, bShown);
    }
    static bool IsChannelInMask(std::uint32_t mask, int channel);
    static void SetChannelInMask(std::uint32_t& mask, int channel, bool bShown);
    // Replaces the colour by the channel's slot colour when it has a slot.
    void GetChannelColor(int channel, std::uint32_t& colour) const;

    // The chat area in the owner window's coordinates, whose origin is
    // (ownerLeft, ownerTop) in main-window client coordinates.
    void SetRect(int ownerLeft, int ownerTop, int left, int top, int width, int height);
    // Draws the visible lines; mode 1 draws nothing.
    void Show(bool bHover, int mode);
    void ScrollUp();
    void ScrollDown();
    int SetFirstLine(int index);
    void SetAutoScroll(bool bOn) { m_bAutoScroll = bOn; }
    void ScrollToBottom();
    int CountVisibleLines() const;

    int GetLineCount() const { return static_cast<int>(m_lines.size()); }
    // The kept line at the index (0 the oldest), null outside.
    CChatLine* GetChatLine(int index) const;
    int GetFirstLine() const { return m_nFirstLine; }
    int GetVisibleCount() const { return m_nVisible; }
    bool IsAutoScroll() const { return m_bAutoScroll; }
    int GetTop() const { return m_nTop; }
    int GetLeft() const { return m_nLeft; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    // Deletes every line and the click point; the view and settings stay.
    void ClearLines();
    // ClearLines, and the store's view, hint, pending text and report
    // journal back to their start (a new session, a test).
    void Clear();

    // The pointer the drawing reads: the cursor, the click a link consumes
    // and whether a link lay under the cursor at the last Show.
    void SetCursorPoint(int x, int y) {
        m_pointer.nCursorX = x;
        m_pointer.nCursorY = y;
    }
    void SetClickPoint(int x, int y) {
        m_pointer.nClickX = x;
        m_pointer.nClickY = y;
    }
    bool HasClickPoint() const { return m_pointer.nClickX != 0 || m_pointer.nClickY != 0; }
    bool IsLinkHovered() const { return m_pointer.bLinkHover; }
    // The speaker under the cursor after the last Show, "" when none.
    const char* GetHoveredName() const { return m_szHovered; }

    // The name filter list the name filter window edits.
    void AddNameFilter(const char* name);
    void DelNameFilter(int index);
    int GetNameFilterAmount() const { return static_cast<int>(m_nameFilters.size()); }
    const char* GetNameFilter(int index) const;
    void ClearNameFilter() { m_nameFilters.clear(); }

    void PostRefresh() const;
    int GetPasswordWarnings() const { return m_nPasswordWarnings; }
    CChatLog& GetLog() { return m_log; }

    // The pending centre-screen hint: a channel-2017 line stores it and sends
    // UI command 1371, whose handler takes it (and empties the text).
    const std::string& GetHintText() const { return m_strHint; }
    std::uint32_t GetHintColour() const { return m_dwHintColour; }
    std::uint8_t GetHintFlag() const { return m_byHintFlag; }
    void ClearHintText() { m_strHint.clear(); }

    // The report journal (see SChatReport): index 0 is the oldest, null past
    // the end.
    std::size_t GetAmount() const { return m_reports.size(); }
    const SChatReport* GetLine(std::size_t index) const {
        return index < m_reports.size() ? &m_reports[index] : nullptr;
    }
    const SChatReport* GetLast() const { return m_reports.empty() ? nullptr : &m_reports.back(); }

private:
    void Report(SChatReport&& report);
    // A line of the second hint channel becomes the hint shown: kept with
    // its colour and flag, reported, and the hint window told (sent at once
    // when `bSend`, else posted).
    void ShowHint(SChatReport&& report, const char* pszText, std::uint32_t colour,
                  std::uint8_t byFlag, bool bSend);
    // The link record of a text (see the .cpp), stored in the line; returns
    // the text to show.
    std::string ReadLink(const char* text, bool bTalk, CChatLine& line) const;
    bool RepeatsVisible(const std::string& text, const char* speaker, const char* hearer);
    void Append(std::unique_ptr<CChatLine> line);
    void FollowNewest(bool bPost);
    int RowsOf(int fontHeight) const;
    bool IsPasswordTalk(const char* words) const;

    CChatLog m_log;
    int m_nTop = 0;
    int m_nLeft = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nOwnerLeft = 0;
    int m_nOwnerTop = 0;
    std::deque<std::string> m_nameFilters;
    std::deque<std::unique_ptr<CChatLine>> m_lines;
    std::uint32_t m_adwColours[8];
    int m_nPasswordWarnings = 0;
    std::uint32_t m_dwFilterMask = 0xffffffffu;
    int m_nFirstLine = -1;
    int m_nVisible = 0;
    bool m_bAutoScroll = true;
    SChatPointer m_pointer;
    char m_szHovered[CHAT_NAME_MAX + 1] = {};
    std::string m_strHint;
    std::uint32_t m_dwHintColour = 0;
    std::uint8_t m_byHintFlag = 0;
    std::vector<SChatReport> m_reports;
};

extern CChatMsgList g_objChatMsgList;
