/*
 * Takes in chat texts, turns them into laid-out lines and keeps track of which lines are in view.
 * AddMsg handles notices and AddTalk handles speech; both pass the channel filter, report to the
 * journal, read a leading link and look for a visible repeat, then hand a leave word to the log or
 * append the line. The view is the pair m_nFirstLine and m_nVisible, which is worked out again
 * after a line is appended, the view scrolls or the area changes size. Show draws from that pair,
 * and a posted refresh command tells the main window that something changed.
 */
#include "feature/ChatMsgList.h"

#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "foundation/uicmd/UiCommand.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "gfx/CMyBitmap.h"
#include "text/CodePage.h"
#include "time/TimeSource.h"
#include "trace/Journal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

CChatMsgList g_objChatMsgList;

namespace {

constexpr char kNewsStart[] = "@news=";
constexpr char kNewsUrl[] = "@url=";
// The leading blank belongs to the mark, so it does not stay at the end of the shown words.
constexpr char kNewsUrlJoined[] = " @url=";
constexpr char kLinkStart[] = "\x01\x02\x03";
constexpr char kLinkEnd[] = "\x03\x02\x01";
constexpr std::size_t kLinkShownMax = 511;
constexpr std::size_t kLinkWordMax = 255;

// "密码" with none, one or two blanks or a full-width blank between, in the
// game's code page.
const char* const kPasswordWords[] = {
    "\xC3\xDC\xC2\xEB",
    "\xC3\xDC\x20\xC2\xEB",
    "\xC3\xDC\x20\x20\xC2\xEB",
    "\xC3\xDC\xA1\xA1\xC2\xEB",
};

// Null counts as length 0, so a talk without extra text passes the length checks.
std::size_t Length(const char* text) {
    return text != nullptr ? std::strlen(text) : 0;
}

// The head of text that fits max bytes without splitting a character.
std::string CutText(const std::string& text, std::size_t max) {
    return text.substr(0, DbcsFitLength(text.c_str(), text.size(), max));
}

// One word of at most max bytes from the front of text after the key;
// "" when the key is missing.
std::string WordAfter(const std::string& text, const char* key, std::size_t max) {
    const std::size_t at = text.find(key);
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + std::strlen(key);
    // The word ends at the next blank or at the end of the text: " Item=" in "Type=4 Item=Sword
    // Name=Ann" gives "Sword". Callers put a blank before the key so that it cannot match the tail
    // of a longer key.
    const std::size_t end = text.find(' ', start);
    const std::string word = text.substr(start, end == std::string::npos ? end : end - start);
    return word.substr(0, max);
}

// Gives 0 both when the key is missing and when no number follows it, so callers cannot tell these
// from a real 0.
unsigned NumberAfter(const std::string& text, const char* key) {
    const std::size_t at = text.find(key);
    if (at == std::string::npos)
        return 0;
    unsigned value = 0;
    std::sscanf(text.c_str() + at + std::strlen(key), "%u", &value);
    return value;
}

const char* Text(std::uint32_t id) {
    return GameDataSetQuery()->GetStr(id);
}

} // namespace

CChatMsgList::CChatMsgList() {
    std::fill(std::begin(m_adwColours), std::end(m_adwColours), CHAT_SLOT_COLOUR);
}

CChatMsgList::~CChatMsgList() = default;

// A channel that is unknown or has no filter bit always counts as shown. With filter bit 3, the
// mask is tested against 8.
bool CChatMsgList::IsChannelInMask(std::uint32_t mask, int channel) {
    const SChatChannelInfo* info = FindChatChannel(channel);
    if (info == nullptr || info->nFilterBit < 0)
        return true;
    return (mask & (1u << info->nFilterBit)) != 0;
}

// Channels without a filter bit are left alone, which matches IsChannelInMask: they cannot be
// hidden.
void CChatMsgList::SetChannelInMask(std::uint32_t& mask, int channel, bool bShown) {
    const SChatChannelInfo* info = FindChatChannel(channel);
    if (info == nullptr || info->nFilterBit < 0)
        return;
    if (bShown)
        mask |= 1u << info->nFilterBit;
    else
        mask &= ~(1u << info->nFilterBit);
}

// The colour goes in and out: a channel without a colour slot keeps the caller's value.
void CChatMsgList::GetChannelColor(int channel, std::uint32_t& colour) const {
    const SChatChannelInfo* info = FindChatChannel(channel);
    if (info != nullptr && info->nColourSlot >= 0)
        colour = m_adwColours[info->nColourSlot];
}

// There is one hint slot, and it is filled before the command goes out because the command itself
// carries no text. With bSend false the command is queued, so a later hint may replace the text
// before it is shown.
void CChatMsgList::ShowHint(SChatReport&& report, const char* pszText, std::uint32_t colour,
                            std::uint8_t byFlag, bool bSend) {
    m_strHint = pszText;
    m_dwHintColour = colour;
    m_byHintFlag = byFlag;
    Report(std::move(report));
    if (bSend)
        SendMainDlgCmd(UICMD_SHOW_SYSTEM_HINT, 0);
    else
        PostCmdToMainWnd(UICMD_SHOW_SYSTEM_HINT, 0);
}

// Keeps the report only while chat reports are being recorded; otherwise it is dropped.
void CChatMsgList::Report(SChatReport&& report) {
    if (plat::IsRecording(plat::JournalKind::ChatReport))
        plat::JournalAppend(m_reports, std::move(report));
}

void CChatMsgList::PostRefresh() const {
    PostCmdToMainWnd(UICMD_CHAT_REFRESH, 0);
}

// A text may carry one link, recognised at its start only:
// - "@news=<words> @url=<address>": shown as the news mark, a blank and the
//   words; the address opens through the link check when the mark is
//   clicked.
// - 01 02 03 "Type=..." 03 02 01 <shown text>: an item or Phantling
//   (types 1, 2: "Type=%u ID=%u Name=%s Color=%u") or a two-word record
//   (types 4, 5: "Type=%u Item=%s Name=%s"). A start marker without an end
//   marker is no link: the text after the marker is shown.
std::string CChatMsgList::ReadLink(const char* text, bool bTalk, CChatLine& line) const {
    // Returns the text to show and puts the link's details into the line. Without a link the text
    // comes back unchanged and the line's link fields are not touched.
    const std::string all(text);
    if (all.rfind(kNewsStart, 0) == 0 && all.find(kNewsUrl) != std::string::npos) {
        char joined[CHAT_MSG_FORMAT_SIZE];
        SafeFormat(joined, "%s %s", Text(TEXTID_NEWS_MARK), all.c_str() + std::strlen(kNewsStart));
        const std::string shown(joined);
        // "@news=Sale @url=abc" shows the news mark and "Sale", with "abc" as the address.
        // "@news=Sale@url=abc" has no blank before the address mark, so it is returned whole as
        // ordinary text.
        const std::size_t at = shown.find(kNewsUrlJoined);
        if (at == std::string::npos)
            return all;
        line.m_strLinkAddress = shown.substr(at + std::strlen(kNewsUrlJoined));
        line.m_nLinkType = CHATLINE_LINK_NEWS;
        return CutText(shown.substr(0, at), CHAT_TEXT_MAX);
    }
    if (all.rfind(kLinkStart, 0) != 0)
        return all;
    const std::size_t end = all.find(kLinkEnd, std::strlen(kLinkStart));
    if (end == std::string::npos)
        return all.substr(std::strlen(kLinkStart));
    const std::string record = all.substr(std::strlen(kLinkStart), end - std::strlen(kLinkStart));
    const std::string shown = CutText(all.substr(end + std::strlen(kLinkEnd)), kLinkShownMax);
    const unsigned type = NumberAfter(record, "Type=");
    // The record has to begin with its type. If it does not, or the type is unknown, the result is
    // empty and the text behind the end marker is not shown either.
    if (record.rfind("Type=", 0) != 0)
        return {};
    switch (type) {
    case CHATLINE_LINK_ITEM:
    case CHATLINE_LINK_PHANTLING:
        line.m_nLinkType = static_cast<int>(type);
        line.m_idLink = NumberAfter(record, " ID=");
        line.m_strLinkName = WordAfter(record, " Name=", kLinkWordMax);
        line.m_dwLinkColour = NumberAfter(record, " Color=");
        return shown;
    case 4:
    case 5: {
        line.m_nLinkType = static_cast<int>(type);
        line.m_strLinkItem = WordAfter(record, " Item=", kLinkWordMax);
        std::string name = WordAfter(record, " Name=", kLinkWordMax);
        // A talk line's name field holds 31 bytes: cut on a character.
        if (bTalk)
            name = CutText(name, CHAT_NAME_MAX);
        line.m_strLinkWord = std::move(name);
        return shown;
    }
    default:
        return {};
    }
}

// Looks for the same text from the first line in view down to the newest line, including lines
// below the visible part. A repeat marks the existing line and tells the caller to add nothing. A
// null speaker compares the text alone, as AddMsg needs; otherwise the speaker and the hearer must
// match as well.
bool CChatMsgList::RepeatsVisible(const std::string& text, const char* speaker,
                                  const char* hearer) {
    if (m_nFirstLine < 0)
        return false;
    for (std::size_t i = static_cast<std::size_t>(m_nFirstLine); i < m_lines.size(); ++i) {
        CChatLine& line = *m_lines[i];
        if (line.m_strText != text)
            continue;
        if (speaker != nullptr && (line.m_strSpeaker != speaker || line.m_strHearer != hearer))
            continue;
        line.SetPieceFlags(TEXTPIECE_KIND_F);
        return true;
    }
    return false;
}

// Callers fill in the line first, as its pieces are built here. Dropping the oldest line lowers
// every index by one and ends the life of pointers to it, so the callers work out the view again
// afterwards.
void CChatMsgList::Append(std::unique_ptr<CChatLine> line) {
    line->BuildPieces();
    m_lines.push_back(std::move(line));
    if (m_lines.size() > CHAT_MSG_MAX_LINES)
        m_lines.pop_front();
}

// 0 means the text was refused. 1 means it was dealt with, which includes a hidden channel, a
// repeat, a hint and a leave word, so it does not prove that a line was added.
int CChatMsgList::AddMsg(const char* text, int channel, std::uint32_t colour, int style,
                         std::uint32_t data) {
    // A text that could never make a line is refused whatever the filter:
    // the caller learns the same answer on a hidden channel as on a shown one.
    if (text == nullptr)
        return 0;
    const bool bShown = IsChannelShown(channel);
    if (*text == '\0' && !bShown)
        return 0;
    if (!bShown)
        return 1;
    SChatReport report;
    report.text = text;
    report.channel = channel;
    report.colour = colour;
    report.style = style;
    report.data = data;
    // An empty text on a shown channel is still reported before it is refused, and so is an
    // overlong one further down.
    if (*text == '\0') {
        Report(std::move(report));
        return 0;
    }
    if (channel == CHAT_CHANNEL_HINT_SECOND) {
        // Sent, not posted: the hint is taken over before the next line can
        // replace it.
        ShowHint(std::move(report), text, colour, 0, true);
        return 1;
    }
    Report(std::move(report));
    if (std::strlen(text) > CHAT_TEXT_MAX)
        return 0;
    auto line = std::unique_ptr<CChatLine>(new (std::nothrow) CChatLine(m_nWidth, m_nHeight));
    if (!line)
        return 0;
    // Comes before the repeat check, because the lines in the list hold the shown text without its
    // link record.
    const std::string shown = ReadLink(text, false, *line);
    if (RepeatsVisible(shown, nullptr, nullptr))
        return 1;
    line->m_strText = shown;
    line->m_strHearer = "ALLUSERS";
    // The channel's own colour, where it has one, replaces the colour passed in.
    GetChannelColor(channel, colour);
    line->m_dwColour = colour;
    line->m_nStyle = static_cast<std::int16_t>(style);
    line->m_nChannel = static_cast<std::int16_t>(channel);
    line->m_dwData = data;
    line->m_dwTime = static_cast<std::uint32_t>(GetClockHhmm());
    line->m_dwTick = timeGetTime();
    // A leave word never enters the visible list. The log copies what it needs from the line,
    // which is destroyed on return.
    if (channel == CHAT_CHANNEL_LEAVE_WORD) {
        if (line->m_strSpeaker != ChatHeroName())
            m_log.AppendLeaveWord(line.get());
        return 1;
    }
    Append(std::move(line));
    // With automatic scrolling off the first line stays put, but the new line may still fit below,
    // so the count is taken again.
    if (m_bAutoScroll)
        FollowNewest(false);
    else
        m_nVisible = CountVisibleLines();
    PostRefresh();
    return 1;
}

bool CChatMsgList::IsPasswordTalk(const char* words) const {
    // Character by character, so a match never starts inside a character.
    const std::size_t n = std::strlen(words);
    for (std::size_t i = 0; i < n;) {
        for (const char* key : kPasswordWords)
            if (std::strncmp(words + i, key, std::strlen(key)) == 0)
                return true;
        // Steps two bytes over a double-byte character; a lead byte at the very end counts as one.
        // In B0 C3 DC C2 EB the bytes of the first word appear from the second byte on, but the
        // walk reads B0 C3, DC C2 and EB and rightly finds no match.
        i += IsDBCSLeadByte(words[i]) && i + 1 < n ? 2 : 1;
    }
    return false;
}

// Returns 0 and 1 in the same sense as AddMsg. Null names or words are refused without a report,
// while an overlong field on a shown channel is reported first.
int CChatMsgList::AddTalk(const char* speaker, const char* hearer, const char* extra,
                          const char* words, std::uint32_t colour, int style, int channel,
                          int time) {
    if (speaker == nullptr || hearer == nullptr || words == nullptr)
        return 0;
    // Overlong fields are refused before the filter, as null ones are.
    const bool bTooLong = Length(speaker) > CHAT_NAME_MAX || Length(hearer) > CHAT_NAME_MAX ||
                          Length(words) > CHAT_TEXT_MAX || Length(extra) > CHAT_NAME_MAX;
    if (!IsChannelShown(channel))
        return bTooLong ? 0 : 1;
    // The values go in by position, so their order has to follow the members of SChatReport.
    SChatReport report{
        words, channel, colour, style, 0, true, speaker, hearer, extra != nullptr ? extra : "",
        time};
    if (bTooLong) {
        Report(std::move(report));
        return 0;
    }
    if (channel == CHAT_CHANNEL_HINT_SECOND) {
        // Posted here, with flag 1, while AddMsg sends its hint at once with flag 0.
        ShowHint(std::move(report), words, colour, 1, false);
        return 1;
    }
    const std::string hero = ChatHeroName();
    // Warns the hero when someone else's words mention a password, up to the limit on warnings.
    // The warning is added before the talk is reported and appended, so it stands above the talk.
    // AddMsg does no password check, so this cannot call itself again.
    if (m_nPasswordWarnings < CHAT_PASSWORD_WARNINGS_MAX && channel != CHAT_CHANNEL_SYSTEM &&
        hero != speaker && IsPasswordTalk(words)) {
        ++m_nPasswordWarnings;
        AddMsg(Text(TEXTID_CHAT_PASSWORD_WARNING), CHAT_CHANNEL_HINT, CHAT_COLOUR_RED, 0, 0);
    }
    Report(std::move(report));
    auto line = std::unique_ptr<CChatLine>(new (std::nothrow) CChatLine(m_nWidth, m_nHeight));
    if (!line)
        return 0;
    std::string shown = ReadLink(words, true, *line);
    if (RepeatsVisible(shown, speaker, hearer))
        return 1;
    if (channel == 2002) {
        // A template: its first two "%s" name the speaker and the hearer;
        // nothing else in it is a conversion.
        for (const char* name : {speaker, hearer}) {
            // "%s greets %s" with Ann and Bob becomes "Ann greets Bob"; a template with a single
            // "%s" names the speaker only. Filling in names can make the text longer than a line
            // may hold, hence the cut afterwards.
            const std::size_t at = shown.find("%s");
            if (at == std::string::npos)
                break;
            shown.replace(at, 2, name);
        }
        shown = CutText(shown, CHAT_TEXT_MAX);
    }
    line->m_strText = shown;
    // "SYSTEM" and "ALLUSERS" are fixed words in the incoming talk; the player sees the game's own
    // text for them.
    line->m_strSpeaker =
        std::strcmp(speaker, "SYSTEM") == 0 ? Text(TEXTID_CHAT_SYSTEM_SPEAKER) : speaker;
    line->m_strHearer = std::strcmp(hearer, "ALLUSERS") == 0 ? Text(TEXTID_CHAT_EVERYBODY) : hearer;
    // Must be set before the log gets the line, since a leave word takes its sending time from
    // here.
    if (extra != nullptr)
        line->m_strExtra = extra;
    GetChannelColor(channel, colour);
    line->m_dwColour = colour;
    line->m_nStyle = static_cast<std::int16_t>(style);
    line->m_nChannel = static_cast<std::int16_t>(channel);
    line->m_dwTime = static_cast<std::uint32_t>(time);
    line->m_dwTick = timeGetTime();
    if (channel == CHAT_CHANNEL_LEAVE_WORD) {
        // The hero's own leave words are accepted but not stored.
        if (line->m_strSpeaker != hero)
            m_log.AppendLeaveWord(line.get());
        return 1;
    }
    Append(std::move(line));
    ScrollToBottom();
    return 1;
}

// A row takes the font height plus one pixel: an area 130 high with a font of 12 holds 10 rows.
// The lower limit of 1 keeps the division away from zero.
int CChatMsgList::RowsOf(int fontHeight) const {
    return m_nHeight / std::max(1, fontHeight + 1);
}

// The newest lines that fill the area become the view.
void CChatMsgList::FollowNewest(bool bPost) {
    int rows = RowsOf(CMyBitmap::GetFontSize());
    int shown = 0;
    int first = 0;
    for (int i = static_cast<int>(m_lines.size()) - 1; i >= 0; --i) {
        rows -= m_lines[static_cast<std::size_t>(i)]->GetRowCount(0);
        if (rows < 0) {
            first = i + 1;
            break;
        }
        ++shown;
    }
    if (shown == 0 && !m_lines.empty()) {
        // A newest line taller than the area still shows its top.
        shown = 1;
        first = static_cast<int>(m_lines.size()) - 1;
    }
    m_nVisible = shown;
    m_nFirstLine = first;
    if (bPost)
        PostRefresh();
}

void CChatMsgList::ScrollToBottom() {
    if (m_bAutoScroll) {
        FollowNewest(false);
    } else {
        m_nVisible = CountVisibleLines();
    }
    PostRefresh();
}

int CChatMsgList::CountVisibleLines() const {
    CMySize font{};
    CMyBitmap::GetFontSize(font);
    int rows = RowsOf(font.cy);
    // -1 means that no view has been chosen yet; Show picks one when it next draws.
    if (m_nFirstLine == -1)
        return 1;
    if (m_nFirstLine >= static_cast<int>(m_lines.size()))
        return 0;
    int count = 0;
    for (std::size_t i = static_cast<std::size_t>(m_nFirstLine); i < m_lines.size(); ++i) {
        // A line counts only while at least one row is left after it: with 10 rows and three lines
        // of 4 rows, 6 and 2 remain, then -2 ends the count at two.
        rows -= m_lines[i]->GetRowCount(0);
        if (rows < 1)
            break;
        ++count;
    }
    return count;
}

void CChatMsgList::SetRect(int ownerLeft, int ownerTop, int left, int top, int width, int height) {
    m_nOwnerLeft = ownerLeft;
    m_nOwnerTop = ownerTop;
    m_nLeft = left;
    m_nTop = top;
    m_nWidth = width;
    m_nHeight = height;
    // The lines get their new size before the count, because the width decides how many rows each
    // one takes.
    for (auto& line : m_lines)
        line->SetLayoutSize(width, height);
    m_nVisible = CountVisibleLines();
    ScrollToBottom();
}

void CChatMsgList::ScrollUp() {
    if (m_nFirstLine > 0) {
        --m_nFirstLine;
        m_nVisible = CountVisibleLines();
        PostRefresh();
        return;
    }
    // The hint channel goes through ShowHint and adds no line, so telling the player about the end
    // of the list does not move the view.
    AddMsg(Text(TEXTID_CHAT_AT_TOP), CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED, 0, 0);
    PostCmdToMainWnd(UICMD_CHAT_SOUND, 0);
}

void CChatMsgList::ScrollDown() {
    // The view can go down until the newest line is its first. In an empty list last is -1, so
    // this goes straight to the hint.
    const int last = static_cast<int>(m_lines.size()) - 1;
    if (m_nFirstLine < last) {
        m_nFirstLine = std::min(m_nFirstLine + 1, last);
        m_nVisible = CountVisibleLines();
        PostRefresh();
        return;
    }
    AddMsg(Text(TEXTID_CHAT_AT_BOTTOM), CHAT_CHANNEL_HINT_SECOND, CHAT_COLOUR_RED, 0, 0);
    PostCmdToMainWnd(UICMD_CHAT_SOUND, 0);
}

// An index outside the list changes nothing; the result is then the current count.
int CChatMsgList::SetFirstLine(int index) {
    if (index >= 0 && index < static_cast<int>(m_lines.size())) {
        m_nFirstLine = index;
        m_nVisible = CountVisibleLines();
    }
    return m_nVisible;
}

// The list keeps ownership, so the pointer is good only until the line is dropped by Append or by
// one of the clearing methods.
CChatLine* CChatMsgList::GetChatLine(int index) const {
    if (index < 0 || index >= static_cast<int>(m_lines.size()))
        return nullptr;
    return m_lines[static_cast<std::size_t>(index)].get();
}

// Removes the lines and the click position but leaves the scroll mode, the hint and the reports,
// which Clear resets too.
void CChatMsgList::ClearLines() {
    m_lines.clear();
    m_pointer.nClickX = 0;
    m_pointer.nClickY = 0;
    PostRefresh();
}

void CChatMsgList::Clear() {
    m_lines.clear();
    m_pointer = SChatPointer{};
    // Makes the next Show choose the newest lines. Clear posts no refresh itself, and it keeps the
    // name filters, the colours and the count of password warnings.
    m_nFirstLine = -1;
    m_nVisible = 0;
    m_bAutoScroll = true;
    m_szHovered[0] = '\0';
    m_strHint.clear();
    m_reports.clear();
}

// Mode 1 draws nothing and leaves the hovered name as it was.
void CChatMsgList::Show(bool bHover, int mode) {
    if (mode == 1)
        return;
    // Cleared before the lines receive m_pointer, so a link hovered in the last drawing does not
    // stay marked.
    m_pointer.bLinkHover = false;
    if (m_nFirstLine == -1)
        FollowNewest(false);
    const int step = CMyBitmap::GetFontSize() + 1;
    int y = m_nTop;
    const char* hovered = nullptr;
    int shown = 0;
    for (std::size_t i = static_cast<std::size_t>(std::max(m_nFirstLine, 0));
         i < m_lines.size() && shown < m_nVisible; ++i, ++shown) {
        CChatLine& line = *m_lines[i];
        if (const char* name =
                line.Show(m_nLeft, y, m_nOwnerLeft, m_nOwnerTop, bHover, 0, m_pointer))
            hovered = name;
        // Uses the same row height as RowsOf: with a font of 12, a line of 3 rows moves the next
        // one down by 39 pixels.
        y += line.GetRowCount(0) * step;
    }
    if (hovered != nullptr) {
        // The name is copied into the list's own buffer, so it outlasts the line it came from; a
        // longer one is cut on a whole character.
        const std::size_t n = DbcsFitLength(hovered, std::strlen(hovered), CHAT_NAME_MAX);
        std::memcpy(m_szHovered, hovered, n);
        m_szHovered[n] = '\0';
    } else {
        m_szHovered[0] = '\0';
    }
}

void CChatMsgList::AddNameFilter(const char* name) {
    if (name == nullptr || *name == '\0')
        return;
    // Names are compared exactly, letter case included, and a name already present is not added
    // twice.
    if (std::find(m_nameFilters.begin(), m_nameFilters.end(), name) != m_nameFilters.end())
        return;
    m_nameFilters.emplace_back(name);
}

// Later filters move down by one, so indexes held by a caller change their meaning.
void CChatMsgList::DelNameFilter(int index) {
    if (index >= 0 && index < static_cast<int>(m_nameFilters.size()))
        m_nameFilters.erase(m_nameFilters.begin() + index);
}

// The pointer belongs to the filter list and must not be kept across adding or deleting a filter.
const char* CChatMsgList::GetNameFilter(int index) const {
    if (index < 0 || index >= static_cast<int>(m_nameFilters.size()))
        return nullptr;
    return m_nameFilters[static_cast<std::size_t>(index)].c_str();
}
