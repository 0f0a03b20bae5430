/*
 * Turns chat text with # codes into coloured pieces and draws them, either as free wrapped text or
 * as chat lines with a channel button, blinking and links. BuildTextPieces splits the text at its
 * codes, and ShowTextPieces lays such a list out in rows. A CChatLine composes its text, stores
 * the pieces and wraps them itself: GetRowCount and Show take the same steps through Cells and
 * ChatRowCut, so a change to one walk needs the same change in the other. Show passes each part to
 * DrawPart, whose link drawing tests the shared pointer and posts UI commands. Widths count one
 * byte as one character cell.
 */
#include "feature/ChatText.h"

#include "dataset/GameDataSet.h"
#include "foundation/SafeFormat.h"
#include "foundation/uicmd/UiCmdText.h"
#include "foundation/uicmd/UiCommandIds.h"
#include "text/CodePage.h"
#include "time/TimeSource.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

// Leaves dwColor untouched and returns false for a letter that names no colour, which lets
// BuildTextPieces go on to test the other codes. The letters are case-sensitive, and the colours
// are 0xRRGGBB without an alpha byte, which the drawing adds.
bool ColourOfCode(char ch, DWORD& dwColor) {
    switch (ch) {
    case 'B':
        dwColor = 0x0000ff;
        return true;
    case 'G':
        dwColor = 0x00ff00;
        return true;
    case 'K':
        dwColor = 0;
        return true;
    case 'R':
        dwColor = 0xff0000;
        return true;
    case 'W':
        dwColor = 0xffffff;
        return true;
    case 'Y':
        dwColor = 0xffff00;
        return true;
    default:
        return false;
    }
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

// Decides whether ChatRowCut breaks rows after a space.
bool IsEnglishSetting() {
    return std::strcmp(GameDataSetQuery()->GetLanguageName(), "English") == 0;
}

// A text holding # and two digits shows an emotion picture.
bool HasEmotionCode(const char* psz) {
    for (; *psz != '\0'; ++psz) {
        // The tests run left to right and stop at the first failure, so a text ending in # or #1
        // is never read past its terminator.
        if (psz[0] == '#' && IsDigit(psz[1]) && IsDigit(psz[2]))
            return true;
    }
    return false;
}

int EmotionHeight() {
    // A text that is not a number reads as 0 and falls back to 16 pixels.
    const int h = std::atoi(GameDataSetQuery()->GetStr(TEXTID_EMOTION_HEIGHT));
    return h == 0 ? 16 : h;
}

// The data set's emotion pictures: emotion n is the section "ICON<n>" of the
// emotion picture file, its frames played in turn; one the data set lacks
// shows as the backend's named tile.
class CChatEmotionIcons : public IEmotionIcons {
public:
    void ShowIcon(int nEmotion, int x, int y) override {
        // Sixteen bytes hold the longest case exactly: "ICON", the 11 characters of the lowest int
        // and the terminator.
        char szSection[16];
        std::snprintf(szSection, sizeof szSection, "ICON%d", nEmotion);
        const int nSize = GetIconSize();
        CAni* pAni = GameDataSetQuery()->GetDataAni(CHAT_EMOTION_FILE, szSection, 1);
        const int nFrames = pAni != nullptr ? pAni->GetFrameAmount() : 0;
        // The frame follows the global clock, so pictures with equal frame counts run in step.
        // With 4 frames at 1000 ms, 1000 / 200 = 5 and 5 % 4 picks frame 1. The frame count is
        // tested first because a modulo by zero must not happen.
        if (CMyPicture* pPic =
                nFrames > 0
                    ? pAni->GetFrame(static_cast<int>(timeGetTime() / kEmotionFrameMs % nFrames))
                    : nullptr) {
            pPic->ShowEx(x, y, nullptr, nSize, nSize);
            return;
        }
        plat::backend::DrawOp op;
        op.kind = plat::backend::DrawKind::Picture;
        op.x1 = x;
        op.y1 = y;
        op.x2 = op.y2 = nSize;
        op.colour = 0xFFFFFFFF;
        op.a = 255;
        op.src = CMyRect{0, 0, nSize, nSize};
        // The tile is named by file, section and frame 0, so the name for emotion 5 ends in
        // ":ICON5:0".
        m_strTile = std::string(CHAT_EMOTION_FILE) + ":" + szSection + ":0";
        op.text = m_strTile;
        plat::backend::Current().Draw(op);
    }
    int GetIconSize() override { return EmotionHeight(); }

private:
    static constexpr DWORD kEmotionFrameMs = 200;
    std::string m_strTile;
};

} // namespace

// Appends to the list without clearing it; a null or empty text adds nothing. One pass collects
// bytes in cur and closes a piece when a code changes its kind or colour: "a#Rb" gives "a" in the
// default colour and "b" in red. Text beyond TEXTPIECE_TEXT_MAX - 1 bytes is dropped.
void BuildTextPieces(TextPieceList& list, const char* pszText, DWORD dwDefaultColor) {
    if (!pszText || !*pszText)
        return;
    const std::string text(pszText, strnlen(pszText, TEXTPIECE_TEXT_MAX - 1));

    STextPiece cur;
    cur.dwColor = dwDefaultColor;
    // The colour that returns when an underlined run ends. With a white default, "#uab#Rcd#uef"
    // gives the underlined piece "ab#Rcd" in white and then "ef" in red.
    DWORD dwAfterUnderline = dwDefaultColor;
    // Must run before cur changes its kind or colour, because the finished piece takes both from
    // cur. Two codes in a row leave no empty piece behind.
    auto flush = [&]() {
        if (!cur.strText.empty())
            list.push_back(cur);
        cur.strText.clear();
    };
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const char ch = text[i];
        // Both bytes of a double-byte character are taken together, so the second is not tested as
        // a code. A lead byte that ends the text is copied alone.
        if (IsDBCSLeadByte(ch) && i + 1 < n) {
            cur.strText.append(text, i, 2);
            i += 2;
            continue;
        }
        // A # in the last position has no code after it and stays as text.
        if (ch != '#' || i + 1 >= n) {
            cur.strText += ch;
            ++i;
            continue;
        }
        const char code = text[i + 1];
        DWORD dwColor = 0;
        // Tested before the run's kind, so a doubled # becomes one # inside an underlined run as
        // well. "##R" shows as "#R" because the R is then an ordinary character.
        if (code == '#') {
            cur.strText += '#';
        } else if (cur.nKind == TEXTPIECE_KIND_U && code != 'u') {
            // Inside an underlined run only #u ends it: other codes stay in
            // its text, and a colour they name applies after the run.
            if (ColourOfCode(code, dwColor))
                dwAfterUnderline = dwColor;
            cur.strText.append(text, i, 2);
        } else if (cur.nKind == TEXTPIECE_KIND_U) {
            flush();
            cur.nKind = TEXTPIECE_KIND_TEXT;
            cur.dwColor = dwAfterUnderline;
        } else if (ColourOfCode(code, dwColor)) {
            flush();
            cur.nKind = TEXTPIECE_KIND_TEXT;
            cur.dwColor = dwColor;
        } else if (code == 'F' || code == 'u') {
            // The new run keeps the current colour. A later colour code ends a blinking run, while
            // an underlined one waits for its closing #u.
            flush();
            cur.nKind = code == 'F' ? TEXTPIECE_KIND_F : TEXTPIECE_KIND_U;
            dwAfterUnderline = cur.dwColor;
        } else {
            cur.strText += ch; // an emotion or an unknown code stays in the text
            // Steps over the # alone, so the next byte is examined afresh and a double-byte
            // character there keeps its two bytes together.
            ++i;
            continue;
        }
        i += 2;
    }
    flush();
}

// Lays the pieces out in rows within nWidth and draws them when bDraw is set. The size is worked
// out the same way in both modes, so a measuring call gives the extent a drawing call will use.
void ShowTextPieces(int x, int y, const TextPieceList& list, int bDraw, int nWidth, CMySize& size) {
    if (!bDraw)
        size = CMySize{0, 0};
    CMySize font{};
    CMyBitmap::GetFontSize(font);
    const int cx = std::max(1, font.cx);
    if (nWidth < 2 * cx)
        nWidth = 2 * cx; // a fresh row always takes one character of any kind
    const int nEmotion = EmotionHeight();

    // The row being laid out: its parts, each a piece's run at its column.
    struct SPart {
        std::size_t nPiece;
        std::string strText;
        int nOffset;
    };
    std::vector<SPart> row;
    bool bRowEmotion = false;
    int nColumn = x;
    int nTop = y;
    int nBottom = y;
    int nWidest = 0;
    bool bCut = false;
    bool bAnyRow = false;
    // Parts are drawn only when their row is complete, because an emotion picture anywhere in it
    // lowers the whole row. With a font 12 high and pictures 16 high, the text moves down 4, the
    // row ends at 16 and the next one starts at 18. The 2-pixel gap is not in nBottom, so two
    // plain rows measure 26.
    const auto finishRow = [&] {
        const int nLift = bRowEmotion && nEmotion > font.cy ? nEmotion - font.cy : 0;
        if (bDraw) {
            for (const SPart& part : row)
                CMyBitmap::ShowEmotionString(
                    x + part.nOffset, nTop + nLift, 0xff000000 | list[part.nPiece].dwColor,
                    part.strText.c_str(), ChatEmotionIcons(), nullptr, 14, 0xff000000);
        }
        nWidest = std::max(nWidest, nColumn - x);
        nBottom = nTop + font.cy + nLift;
        bAnyRow = true;
        row.clear();
        bRowEmotion = false;
        nColumn = x;
        nTop += font.cy + 2 + nLift;
    };
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string& text = list[i].strText;
        const int len = static_cast<int>(text.size());
        const bool bLastPiece = i + 1 == list.size();
        int at = 0;
        while (at < len) {
            const int cells = (x + nWidth - nColumn) / cx;
            // The minimum width leaves a fresh row at least two cells, so this branch cannot
            // repeat without text being placed in between.
            if (cells <= 0) {
                finishRow();
                bCut = true;
                continue;
            }
            const int rest = len - at;
            if (rest <= cells) {
                row.push_back(SPart{i, text.substr(static_cast<std::size_t>(at)), nColumn - x});
                bRowEmotion = bRowEmotion || HasEmotionCode(row.back().strText.c_str());
                nColumn += rest * cx;
                at = len;
                // Other pieces leave the row open, and the next piece continues at nColumn.
                if (bLastPiece)
                    finishRow();
                break;
            }
            const int n = ChatRowCut(text.c_str() + at, rest, cells, nColumn == x);
            // A cut of 0 means that nothing fits on a row already in use. The row is finished and
            // the same text is tried again on a fresh one, where at least one character is taken.
            if (n > 0) {
                row.push_back(
                    SPart{i, text.substr(static_cast<std::size_t>(at), static_cast<std::size_t>(n)),
                          nColumn - x});
                bRowEmotion = bRowEmotion || HasEmotionCode(row.back().strText.c_str());
                nColumn += n * cx;
                at += n;
            }
            finishRow();
            bCut = true;
        }
    }
    if (!row.empty())
        finishRow(); // the last piece was empty: its row still ends here
    // Once a row has wrapped, the full width is reported instead of the widest row, including the
    // raise to two characters for a very small nWidth.
    size.cx = bCut ? nWidth : nWidest;
    size.cy = bAnyRow ? nBottom - y : 0;
}

// ---------------------------------------------------------------------------
// Chat lines.

namespace {

// A null button name means that Show draws no button for the channel. The row for
// CHAT_CHANNEL_FALLBACK has to stay, since ChannelOrFallback dereferences its lookup without a
// test.
constexpr SChatChannelInfo kChatChannels[] = {
    {2000, 15, 0, "ChatChannelPublic", 100012},
    {2001, 0, 5, "ChatChannelPrivate", 100008},
    {2002, 1, 6, "ChatChannelSystem", 100007},
    {2003, 2, 4, "ChatChannelTeam", 100009},
    {2004, 3, 1, "ChatChannelFaction", 100010},
    {2005, 4, -1, "ChatChannelSystem", 100006},
    {2006, 5, 2, "ChatChannefamily_Btn", 100011},
    {2007, 6, 0, "ChatChannelPublic", 100012},
    {2008, 7, -1, nullptr, 100013},
    {2009, 8, 3, "ChatChannelFriend", 100014},
    {2010, 9, -1, "ChatChannelPublic", 100005},
    {2011, 10, -1, nullptr, 100015},
    {2012, 11, -1, "ChatChannelSystem", 100006},
    {2013, 12, -1, nullptr, 100016},
    {2014, 13, 7, nullptr, 100157},
    {2015, 16, -1, "ChatChannelMate", 150002},
    {2016, 14, -1, "ChatChannelMentor", 100006},
    {2110, -1, -1, nullptr, 100119},
    {2210, 17, -1, "Chat_worldButton", 160486},
};

ChatHeroNameSource g_pfnChatHeroName = nullptr;

constexpr DWORD kBlinkStep = 0x1000;
constexpr DWORD kBlinkTop = 0x00ff00;
constexpr DWORD kBlinkBottom = 0x007700;
constexpr DWORD kBlinkPeriod = 200;
constexpr DWORD kNewsColour = 0x0000ff;
// Lines take their colour with the alpha byte included, while kNewsColour gets it in
// DrawChatString.
constexpr DWORD kNewsUnderline = 0xff0000ff;
constexpr DWORD kUnderlineColour = 0xffff0000;
constexpr std::size_t kCarriedMax = 127;

const SChatChannelInfo& ChannelOrFallback(int nChannel) {
    const SChatChannelInfo* p = FindChatChannel(nChannel);
    return p != nullptr ? *p : *FindChatChannel(CHAT_CHANNEL_FALLBACK);
}

// Checks the index as well, so callers may ask about a position at or past the end of the text.
bool IsDigitAt(const char* text, int len, int i) {
    return i >= 0 && i < len && text[i] >= '0' && text[i] <= '9';
}

// Bytes of the character at the start of text: an emotion code counts as one.
int CharacterLength(const char* text, int len) {
    if (len <= 0)
        return 0;
    if (text[0] == '#' && IsDigitAt(text, len, 1) && IsDigitAt(text, len, 2))
        return 3;
    if (IsDBCSLeadByte(text[0]) && len >= 2)
        return 2;
    return 1;
}

// Copies the part because text points into a longer string and the drawing call needs a terminator
// after n bytes. A count of zero draws nothing, so callers may pass an empty stretch before or
// after a link.
void DrawChatString(int x, int y, DWORD dwColour, const char* text, int n) {
    if (n <= 0)
        return;
    const std::string part(text, static_cast<std::size_t>(n));
    CMyBitmap::ShowEmotionString(x, y, 0xff000000 | dwColour, part.c_str(), ChatEmotionIcons(),
                                 nullptr, 14, 0xff000000);
}

} // namespace

const SChatChannelInfo* FindChatChannel(int nChannel) {
    for (const SChatChannelInfo& c : kChatChannels)
        if (c.nChannel == nChannel)
            return &c;
    return nullptr;
}

void SetChatHeroNameSource(ChatHeroNameSource pfn) {
    g_pfnChatHeroName = pfn;
}

// Gives an empty string when no source is set or the source returns null, so callers can compare
// the result directly.
const char* ChatHeroName() {
    const char* psz = g_pfnChatHeroName != nullptr ? g_pfnChatHeroName() : nullptr;
    return psz != nullptr ? psz : "";
}

// Returns how many bytes of text go on a row with the given cells left. For a text that is not
// empty, 0 can come back only when the row is already in use; a fresh row takes at least one
// character, even with zero or negative cells. The wrapping loops depend on that to make progress.
int ChatRowCut(const char* text, int len, int cells, bool bFreshRow) {
    if (text == nullptr || len <= 0)
        return 0;
    if (len <= cells)
        return len;
    int cut = std::max(cells, 0);
    // Walk whole characters so a cut never lands inside one.
    int start = 0;
    // With 5 cells and three double-byte characters, start goes to 2 and 4 and stops there, as 6
    // would pass the cut. The row takes 4 bytes.
    while (start < cut) {
        const int n = IsDBCSLeadByte(text[start]) && start + 1 < len ? 2 : 1;
        if (start + n > cut)
            break;
        start += n;
    }
    cut = start;
    if (IsEnglishSetting()) {
        // Breaks after the last space that fits, which stays at the end of the row: "hello world"
        // with 8 cells is cut at 6, after "hello ". Without a usable space the cut stays inside
        // the word.
        for (int i = cut - 1; i > 0; --i) {
            if (text[i] == ' ') {
                cut = i + 1;
                break;
            }
        }
    }
    // These two tests keep an emotion code whole. For "ab#12", a cut at 3 falls after the # and a
    // cut at 4 after the first digit; both move back to 2, so the code starts the next row.
    if (cut > 0 && text[cut - 1] == '#' && IsDigitAt(text, len, cut))
        cut -= 1;
    if (cut > 1 && text[cut - 2] == '#' && IsDigitAt(text, len, cut - 1))
        cut -= 2;
    // A row too narrow for one character still gets it and overflows: "#12" on a fresh row of 2
    // cells returns 3.
    if (cut <= 0 && bFreshRow)
        cut = CharacterLength(text, len);
    return std::max(cut, 0);
}

CChatLine::CChatLine() {
    CMySize font{};
    CMyBitmap::GetFontSize(font);
    // Kept at 1 or more because Cells divides by it.
    m_nCharWidth = std::max(1, font.cx);
    m_nCharHeight = font.cy;
}

CChatLine::CChatLine(int nWidth, int nHeight) : CChatLine() {
    SetLayoutSize(nWidth, nHeight);
}

CChatLine::~CChatLine() = default;

std::string CChatLine::GetText() const {
    char buffer[TEXTPIECE_TEXT_MAX];
    // A whisper names the other side: the hearer when the hero spoke, otherwise the speaker. The
    // data-set format and the name are chosen by the same flag and have to stay paired.
    if (m_nChannel == 2001) {
        const bool bByHero = m_strSpeaker == ChatHeroName();
        const char* format =
            GameDataSetQuery()->GetStr(bByHero ? TEXTID_WHISPER_BY_HERO : TEXTID_WHISPER_TO_HERO);
        SafeFormat(buffer, format, bByHero ? m_strHearer.c_str() : m_strSpeaker.c_str(),
                   m_strText.c_str());
        return buffer;
    }
    // On other channels a speaker is put in brackets before the words, as in "[name]words". Lines
    // of the fallback channel and lines without a speaker show the bare words.
    if (!m_strSpeaker.empty() && m_nChannel != CHAT_CHANNEL_FALLBACK) {
        SafeFormat(buffer, "[%s]%s", m_strSpeaker.c_str(), m_strText.c_str());
        return buffer;
    }
    return m_strText.substr(0, TEXTPIECE_TEXT_MAX - 1);
}

// Adds to the pieces already there, so a second call would repeat the text. The line's colour is
// fixed into the pieces here; changing m_dwColour afterwards does not recolour them.
void CChatLine::BuildPieces() {
    const std::string text = GetText();
    BuildTextPieces(m_vecPieces, text.c_str(), m_dwColour);
}

// Overrides the kinds the text's own codes gave. TEXTPIECE_KIND_F, for example, makes the whole
// line blink.
void CChatLine::SetPieceFlags(int nFlags) {
    for (STextPiece& piece : m_vecPieces)
        piece.nKind = nFlags;
}

// Takes over the other line's fields, but appends its pieces after this line's own instead of
// replacing them. The joined list is built apart, so no vector is inserted into itself even when
// both are the same line.
void CChatLine::CopyFrom(const CChatLine& other) {
    TextPieceList pieces = m_vecPieces;
    pieces.insert(pieces.end(), other.m_vecPieces.begin(), other.m_vecPieces.end());
    m_nChannel = other.m_nChannel;
    m_nStyle = other.m_nStyle;
    m_dwColour = other.m_dwColour;
    m_nLeft = other.m_nLeft;
    m_dwData = other.m_dwData;
    m_dwTime = other.m_dwTime;
    m_dwTick = other.m_dwTick;
    m_dwNextBlink = other.m_dwNextBlink;
    m_nCharWidth = other.m_nCharWidth;
    m_nCharHeight = other.m_nCharHeight;
    m_nLayoutWidth = other.m_nLayoutWidth;
    m_nLayoutHeight = other.m_nLayoutHeight;
    m_nLinkType = other.m_nLinkType;
    m_strSpeaker = other.m_strSpeaker;
    m_strHearer = other.m_strHearer;
    m_strExtra = other.m_strExtra;
    m_strText = other.m_strText;
    m_strLinkAddress = other.m_strLinkAddress;
    m_idLink = other.m_idLink;
    m_strLinkName = other.m_strLinkName;
    m_dwLinkColour = other.m_dwLinkColour;
    m_nCarried = other.m_nCarried;
    m_strLinkItem = other.m_strLinkItem;
    m_strLinkWord = other.m_strLinkWord;
    m_vecPieces = std::move(pieces);
}

const char* CChatLine::GetChannelName() const {
    return GameDataSetQuery()->GetStr(ChannelOrFallback(m_nChannel).idName);
}

// Character cells in a row, less a margin of two characters. A width of 0 means the line's own
// layout width, less the m_nLeft that Show last set. The result can be zero or negative in a
// narrow view; ChatRowCut copes with that by forcing a character onto a fresh row.
int CChatLine::Cells(int nRow, int nWidth) const {
    const int cw = std::max(1, m_nCharWidth);
    // The first row keeps the button's room, drawn or not: Show starts that
    // row after it at any width, so a row measured without it ran past the
    // viewer's right edge.
    const int button = nRow == 0 ? CHATLINE_BUTTON_WIDTH : 0;
    if (nWidth != 0)
        return (nWidth - 2 * cw - button) / cw;
    return (m_nLayoutWidth - 2 * cw - m_nLeft - button) / cw;
}

// Counts the rows Show will fill at the same width; a line without text counts as one. If the
// first row has 25 cells and later ones 31, 60 letters without spaces take 25, 31 and 4, which is
// three rows.
int CChatLine::GetRowCount(int nWidth) const {
    int nRow = 0;
    int nUsed = 0;
    for (const STextPiece& piece : m_vecPieces) {
        const char* text = piece.strText.c_str();
        int rest = static_cast<int>(piece.strText.size());
        while (rest > 0) {
            const int left = Cells(nRow, nWidth) - nUsed;
            // The test of nUsed matters: a fresh row without room falls through to the forced
            // character, as opening further rows would never end.
            if (left <= 0 && nUsed > 0) {
                ++nRow;
                nUsed = 0;
                continue;
            }
            if (rest <= left) {
                nUsed += rest;
                break;
            }
            const int n = ChatRowCut(text, rest, left, nUsed == 0);
            text += n;
            rest -= n;
            if (rest == 0) { // a forced character that ends the piece
                nUsed += n;
                break;
            }
            ++nRow;
            nUsed = 0;
        }
    }
    return nRow + 1;
}

// Tests one drawn stretch of a link, with the right and bottom edges excluded. A click point of
// (0, 0) means no click, and resetting it to that makes one click post one command even if the
// link is drawn in several places. The hover flag is only set here, never cleared, so a drawing
// pass has to start with it false.
void CChatLine::TestLink(int x1, int y1, int x2, int y2, SChatPointer& pointer) const {
    auto inside = [&](int px, int py) { return px >= x1 && px < x2 && py >= y1 && py < y2; };
    if (inside(pointer.nCursorX, pointer.nCursorY))
        pointer.bLinkHover = true;
    if ((pointer.nClickX != 0 || pointer.nClickY != 0) &&
        inside(pointer.nClickX, pointer.nClickY)) {
        pointer.nClickX = 0;
        pointer.nClickY = 0;
        // Values only: the receiver looks the object up by its id, as it
        // stood when the line was made.
        PostMainDlgCmdPair(m_nLinkType == CHATLINE_LINK_ITEM ? UICMD_SHOW_ITEM_LINK
                                                             : UICMD_OBSERVE_PHANTLING,
                           m_idLink, m_dwTick);
    }
}

// Draws a part of a row, giving each occurrence of the link name the link colour, an underline and
// a pointer test. The reference x moves along by the cells drawn, so the caller's next part starts
// where this one ends.
void CChatLine::DrawNameLink(const char* text, int n, int& x, int y, DWORD dwColour,
                             SChatPointer& pointer) {
    const int cw = m_nCharWidth;
    const int underY = y + m_nCharHeight + 3;
    int i = 0;
    if (m_nCarried > 0) {
        const int k = std::min({m_nCarried, n, static_cast<int>(kCarriedMax)});
        DrawChatString(x, y, m_dwLinkColour, text, k);
        CMyBitmap::ShowLine(x, underY, x + k * cw, underY, 0xff000000 | m_dwLinkColour);
        TestLink(x, y, x + k * cw, underY + 1, pointer);
        m_nCarried = 0;
        x += k * cw;
        i = k;
    }
    const std::string& name = m_strLinkName;
    while (i < n) {
        const std::string_view rest(text + i, static_cast<std::size_t>(n - i));
        // An empty name would be found at every position with length 0, and the loop would never
        // advance; it counts as not found.
        const std::size_t pos = name.empty() ? std::string_view::npos : rest.find(name);
        if (pos == std::string_view::npos) {
            DrawChatString(x, y, dwColour, text + i, n - i);
            x += (n - i) * cw;
            return;
        }
        const int before = static_cast<int>(pos);
        DrawChatString(x, y, dwColour, text + i, before);
        x += before * cw;
        i += before;
        const int len = static_cast<int>(name.size());
        const int fits = std::min(len, n - i);
        DrawChatString(x, y, m_dwLinkColour, text + i, fits);
        CMyBitmap::ShowLine(x, underY, x + fits * cw, underY, 0xff000000 | m_dwLinkColour);
        // The area reaches one pixel below underY because the bottom edge is excluded, so a click
        // on the underline counts.
        TestLink(x, y, x + fits * cw, underY + 1, pointer);
        x += fits * cw;
        i += fits;
        if (fits < len) {
            m_nCarried = len - fits;
            return;
        }
    }
}

// Highlights the first news mark in the part and draws the rest plainly. A part without the mark,
// or an empty mark text, is drawn as ordinary text.
void CChatLine::DrawNews(const char* text, int n, int& x, int y, DWORD dwColour,
                         SChatPointer& pointer) {
    const int cw = m_nCharWidth;
    const std::string_view part(text, static_cast<std::size_t>(n));
    const std::string mark = GameDataSetQuery()->GetStr(TEXTID_NEWS_MARK);
    const std::size_t pos = mark.empty() ? std::string_view::npos : part.find(mark);
    if (pos == std::string_view::npos) {
        DrawChatString(x, y, dwColour, text, n);
        x += n * cw;
        return;
    }
    const int before = static_cast<int>(pos);
    DrawChatString(x, y, dwColour, text, before);
    x += before * cw;
    const int markLen = static_cast<int>(mark.size());
    // The character after the mark shares its colour but is neither underlined nor clickable. A
    // 4-byte mark followed by a double-byte character colours 6 cells and underlines 4; a mark
    // that ends the part adds nothing.
    const int withNext = std::min(
        n - before, markLen + CharacterLength(text + before + markLen, n - before - markLen));
    DrawChatString(x, y, kNewsColour, text + before, withNext);
    const int underY = y + m_nCharHeight + 3;
    CMyBitmap::ShowLine(x, underY, x + markLen * cw, underY, kNewsUnderline);
    const int x2 = x + markLen * cw;
    const int y2 = y + m_nCharHeight + 1;
    if ((pointer.nClickX != 0 || pointer.nClickY != 0) && pointer.nClickX >= x &&
        pointer.nClickX < x2 && pointer.nClickY >= y && pointer.nClickY < y2) {
        // The click is used up even when the line has no address, so links drawn later in the pass
        // do not see it.
        pointer.nClickX = 0;
        pointer.nClickY = 0;
        // The address goes on as a text; the link check decides whether it opens.
        if (!m_strLinkAddress.empty())
            PostMainDlgCmdText(UICMD_OPEN_WEB_LINK, m_strLinkAddress);
    }
    x += withNext * cw;
    const int after = before + withNext;
    DrawChatString(x, y, dwColour, text + after, n - after);
    x += (n - after) * cw;
}

// Chooses the drawing by link type and moves x past the part. News marks are looked for in the
// first piece only; item and phantling names where Show sets bLinkPart, which it does for the
// first piece and for parts cut at a row's end.
void CChatLine::DrawPart(const char* text, int n, int& x, int y, std::size_t nPiece, bool bLinkPart,
                         bool bWhole, SChatPointer& pointer) {
    const STextPiece& piece = m_vecPieces[nPiece];
    if (m_nLinkType == CHATLINE_LINK_NEWS && nPiece == 0) {
        DrawNews(text, n, x, y, piece.dwColor, pointer);
        return;
    }
    if ((m_nLinkType == CHATLINE_LINK_ITEM || m_nLinkType == CHATLINE_LINK_PHANTLING) &&
        bLinkPart) {
        DrawNameLink(text, n, x, y, piece.dwColor, pointer);
        return;
    }
    DrawChatString(x, y, piece.dwColor, text, n);
    const int x2 = x + n * m_nCharWidth;
    // Of an underlined piece that wraps, the part that finishes it gets the line.
    if (piece.nKind == TEXTPIECE_KIND_U && bWhole)
        CMyBitmap::ShowLine(x, y + m_nCharHeight + 1, x2, y + m_nCharHeight + 1, kUnderlineColour);
    x = x2;
}

// Draws the line and returns its speaker when the cursor is over it, otherwise null. The returned
// pointer belongs to this line, so it must not be used after the line is deleted or its speaker
// changes.
const char* CChatLine::Show(int x, int y, int nWinLeft, int nWinTop, bool bHover, int nWidth,
                            SChatPointer& pointer) {
    // Set before the layout, because Cells reads it when nWidth is 0.
    m_nLeft = x;
    const SChatChannelInfo& channel = ChannelOrFallback(m_nChannel);
    if (FindChatChannel(m_nChannel) == nullptr)
        m_nChannel = CHAT_CHANNEL_FALLBACK;
    // Drawing happens in the owner window's coordinates.
    const int ax = nWinLeft + x;
    int cx = ax;
    if (channel.pszButton != nullptr) {
        CAni* ani = GameDataSetQuery()->GetDataAni("ani/Control.Ani", channel.pszButton, 1);
        if (CMyPicture* pic = ani != nullptr ? ani->GetFrame(0) : nullptr)
            pic->Show(ax + 2, nWinTop + y);
        // The room is added even when the button's picture could not be loaded, which keeps the
        // text in place.
        cx += CHATLINE_BUTTON_WIDTH;
    }

    // Blinking pieces step their colour together, one step per period.
    const DWORD now = timeGetTime();
    bool bStepped = false;
    for (STextPiece& piece : m_vecPieces) {
        // The signed difference keeps the test right when the millisecond clock wraps: with the
        // next step due at 0x10 and now at 0xfffffff0, it is -32 and the step waits.
        if (piece.nKind != TEXTPIECE_KIND_F || static_cast<int>(now - m_dwNextBlink) < 0)
            continue;
        // The green part climbs by 0x10 from 0x77 to 0xf7, and the next step passes the top and
        // returns to 0x77: nine shades in about 1.8 seconds. A red piece is above the top already
        // and drops to the green range at its first step.
        piece.dwColor += kBlinkStep;
        if (piece.dwColor > kBlinkTop)
            piece.dwColor = kBlinkBottom;
        bStepped = true;
    }
    // Moved on after the loop, so all blinking pieces are tested against the same time. Counting
    // from now means that a long pause gives one step, not several.
    if (bStepped)
        m_dwNextBlink = now + kBlinkPeriod;

    const int rowHeight = m_nCharHeight + 2;
    int nRow = 0;
    int nUsed = 0;
    int cy = nWinTop + y;
    // Later rows start at the line's left edge, under the button.
    auto newRow = [&]() {
        ++nRow;
        nUsed = 0;
        cx = ax;
        cy += rowHeight;
    };
    for (std::size_t i = 0; i < m_vecPieces.size(); ++i) {
        const std::string& str = m_vecPieces[i].strText;
        const char* text = str.c_str();
        int rest = static_cast<int>(str.size());
        while (rest > 0) {
            const int left = Cells(nRow, nWidth) - nUsed;
            if (left <= 0 && nUsed > 0) {
                newRow();
                continue;
            }
            if (rest <= left) {
                DrawPart(text, rest, cx, cy, i, i == 0, true, pointer);
                nUsed += rest;
                break;
            }
            const int n = ChatRowCut(text, rest, left, nUsed == 0);
            DrawPart(text, n, cx, cy, i, true, rest == n, pointer);
            text += n;
            rest -= n;
            if (rest == 0) {
                nUsed += n;
                break;
            }
            newRow();
        }
    }

    // No name is offered for system lines or the hero's own, so the caller gets only other
    // speakers.
    if (!bHover || m_nChannel == CHAT_CHANNEL_FALLBACK || m_strSpeaker == "SYSTEM" ||
        m_strSpeaker == ChatHeroName())
        return nullptr;
    const int rows = nRow + 1;
    const int px = pointer.nCursorX;
    const int py = pointer.nCursorY;
    // The whole block of rows counts, not just the name: three rows of a font 12 high cover 3 * 14
    // = 42 pixels. The right edge comes from the layout width, even when nWidth gives another
    // width for wrapping.
    if (px > nWinLeft + x && px < nWinLeft + m_nLayoutWidth && py > nWinTop + y &&
        py < nWinTop + y + rows * rowHeight)
        return m_strSpeaker.c_str();
    return nullptr;
}

// One shared object, created at the first call and kept until the program ends; callers must not
// delete it.
IEmotionIcons* ChatEmotionIcons() {
    static CChatEmotionIcons s_icons;
    return &s_icons;
}
