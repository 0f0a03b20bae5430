#pragma once
// Chat text with colour codes, split into pieces and laid out in lines.
//
// A text carries two-character codes: '#' and one letter. B, G, K, R, W and Y
// switch the colour (blue, green, black, red, white, yellow), F and u switch
// the kind of the following text, "##" stands for one '#'. Any other '#'
// sequence, the emotion codes '#' and digits among them, stays in the text.
#include "gfx/CMyBitmap.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Kinds of a piece.
constexpr int TEXTPIECE_KIND_TEXT = 0;
constexpr int TEXTPIECE_KIND_F = 1; // after "#F"
constexpr int TEXTPIECE_KIND_U = 2; // after "#u"
// At most this many bytes of a text are split into pieces.
constexpr std::size_t TEXTPIECE_TEXT_MAX = 512;
// The data-set text that gives the height of an emotion picture (16 when 0).
constexpr std::uint32_t TEXTID_EMOTION_HEIGHT = 160500;
// The emotion pictures: emotion n is the section "ICON<n>".
constexpr const char* CHAT_EMOTION_FILE = "ani/EmotionIco.ani";
// The data set's emotion pictures, as all chat drawing shows them.
IEmotionIcons* ChatEmotionIcons();

struct STextPiece {
    int nKind = TEXTPIECE_KIND_TEXT;
    DWORD dwColor = 0; // 0xRRGGBB
    std::string strText;
};

using TextPieceList = std::vector<STextPiece>;

// Appends the pieces of the text (its first 512 bytes) to the list. Text
// before the first code takes the default colour. A null or empty text adds
// nothing; no empty piece is added.
void BuildTextPieces(TextPieceList& list, const char* pszText, DWORD dwDefaultColor);

// Lays the pieces out in lines of at most nWidth pixels, with the game font.
// A two-byte character and an emotion code are never split; in the English
// language setting a line breaks at its last blank. Each line is the font
// height + 2 high; a line holding an emotion taller than the font is lifted
// by the difference: its text moves down that far and the line grows by it.
// bDraw 0 only measures: size is zeroed first and receives the used width (the
// full width once a line wraps) and the bottom of the last line's text. bDraw 1
// draws each piece in its colour, emotions as pictures, and updates size the
// same way.
void ShowTextPieces(int x, int y, const TextPieceList& list, int bDraw, int nWidth, CMySize& size);

// ---------------------------------------------------------------------------
// Chat lines.

// What the chat tables know of a talk channel: the filter bit that shows or
// hides it (-1: always shown), the colour slot that replaces the caller's
// colour (-1: none), the button picture in front of its lines (null: none,
// the text starts at the line's left) and the text id of its name.
struct SChatChannelInfo {
    int nChannel;
    int nFilterBit;
    int nColourSlot;
    const char* pszButton;
    std::uint32_t idName;
};

constexpr int CHAT_CHANNEL_FALLBACK = 2005;
// The row of a channel, null for a channel without one (such lines draw and
// name themselves as CHAT_CHANNEL_FALLBACK).
const SChatChannelInfo* FindChatChannel(int nChannel);

// The hero's name, for the rules that treat the hero's own lines apart. The
// role layer installs the source; without one the hero has no name.
using ChatHeroNameSource = const char* (*)();
void SetChatHeroNameSource(ChatHeroNameSource pfn);
const char* ChatHeroName();

// Bytes of text (len bytes) that stay in a row with `cells` character cells
// left: all when they fit; else the cut is moved back so that it splits no
// double-byte character and no emotion code ("#" and two digits), and, in
// the English setting, to after the row's last blank. A fresh row
// (bFreshRow) always takes at least one whole character, so a row too narrow
// for any character cannot stall a layout.
int ChatRowCut(const char* text, int len, int cells, bool bFreshRow);

// The pointer as the chat drawing sees it, owned by the chat line store:
// the cursor and the last left-button release in main-window client
// coordinates (0, 0 = no click), and whether a link lay under the cursor.
struct SChatPointer {
    int nCursorX = -1;
    int nCursorY = -1;
    int nClickX = 0;
    int nClickY = 0;
    bool bLinkHover = false;
};

constexpr int CHATLINE_LINK_NONE = 0;
constexpr int CHATLINE_LINK_ITEM = 1;
constexpr int CHATLINE_LINK_PHANTLING = 2;
constexpr int CHATLINE_LINK_NEWS = 3;
constexpr int CHATLINE_BUTTON_WIDTH = 27;
constexpr std::uint32_t CHATLINE_TIME_UNSET = 2500;
// Texts of the displayed line and of the news mark.
constexpr std::uint32_t TEXTID_WHISPER_BY_HERO = 150004;
constexpr std::uint32_t TEXTID_WHISPER_TO_HERO = 150005;
constexpr std::uint32_t TEXTID_NEWS_MARK = 200450;

// One line of the chat: who said what on which channel, with its link, cut
// into coloured pieces once when made; it measures, draws and hit-tests
// itself. The fields are the line's record, set by whoever makes the line.
class CChatLine {
public:
    CChatLine();
    // The layout size is the chat area's when the line is made.
    CChatLine(int nWidth, int nHeight);
    virtual ~CChatLine();
    CChatLine(const CChatLine&) = delete;
    CChatLine& operator=(const CChatLine&) = delete;

    void SetLayoutSize(int nWidth, int nHeight) {
        m_nLayoutWidth = nWidth;
        m_nLayoutHeight = nHeight;
    }
    // The text as shown: a whisper through its two texts, "[speaker]words"
    // for a speaker on any channel but the system's, else the words.
    std::string GetText() const;
    void BuildPieces();
    void ClearPieces() { m_vecPieces.clear(); }
    void SetPieceFlags(int nFlags);
    // Copies every field and appends copies of the other line's pieces.
    void CopyFrom(const CChatLine& other);
    // Rows the line needs at the width (0: the chat area's, with the
    // button's room on the first row).
    int GetRowCount(int nWidth) const;
    const char* GetChannelName() const;
    // Draws the line with its top-left at (x, y) of the owner window whose
    // origin is (nWinLeft, nWinTop); links test the pointer and consume its
    // click. Returns the speaker's name when bHover and the cursor lies over
    // the line (and the speaker is another player), else null.
    const char* Show(int x, int y, int nWinLeft, int nWinTop, bool bHover, int nWidth,
                     SChatPointer& pointer);

    const TextPieceList& GetPieces() const { return m_vecPieces; }

    std::int16_t m_nChannel = 0;
    std::int16_t m_nStyle = 0;
    std::uint32_t m_dwColour = 0;
    int m_nLeft = 0;
    std::uint32_t m_dwData = 0; // the caller's value; not read here
    std::uint32_t m_dwTime = CHATLINE_TIME_UNSET;
    std::uint32_t m_dwTick = 0;
    std::uint32_t m_dwNextBlink = 0;
    int m_nCharWidth = 0;
    int m_nCharHeight = 0;
    int m_nLayoutWidth = 0;
    int m_nLayoutHeight = 0;
    int m_nLinkType = CHATLINE_LINK_NONE;
    std::string m_strSpeaker;
    std::string m_strHearer;
    std::string m_strExtra;
    std::string m_strText;
    std::string m_strLinkAddress;
    std::uint32_t m_idLink = 0;
    std::string m_strLinkName;
    std::uint32_t m_dwLinkColour = 0;
    int m_nCarried = 0;
    std::string m_strLinkItem;
    std::string m_strLinkWord;

private:
    void DrawPart(const char* text, int n, int& x, int y, std::size_t nPiece, bool bLinkPart,
                  bool bWhole, SChatPointer& pointer);
    void DrawNameLink(const char* text, int n, int& x, int y, DWORD dwColour,
                      SChatPointer& pointer);
    void DrawNews(const char* text, int n, int& x, int y, DWORD dwColour, SChatPointer& pointer);
    void TestLink(int x1, int y1, int x2, int y2, SChatPointer& pointer) const;
    int Cells(int nRow, int nWidth) const;

    TextPieceList m_vecPieces;
};
