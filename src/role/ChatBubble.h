#pragma once
// The lines of talk shown over a role: each role carries one bubble. A line
// lives ten seconds; at most four are held, and when a new one comes the
// older ones glide upwards to make room. Time is the system tick count.
//
// User-interface thread only.
#include "feature/ChatText.h"
#include "foundation/VornString.h"
#include "gfx/CMyBitmap.h"
#include "time/TimeSource.h"

#include <memory>
#include <string>
#include <vector>

class CAni;

// How many lines a bubble holds, how long a line lives, how wide its text is.
constexpr int CHATBUBBLE_MAX_LINES = 4;
constexpr DWORD CHATBUBBLE_LINE_LIFE_MS = 10000;
constexpr int CHATBUBBLE_TEXT_WIDTH = 98;
// The smallest frame, and the colour of text without colour codes.
constexpr int CHATBUBBLE_FRAME_MIN = 42;
constexpr DWORD CHATBUBBLE_TEXT_COLOUR = 0xffff00;
// The picture set the frames are drawn from, and the picture behind a line.
constexpr const char* CHATBUBBLE_FRAME_FILE = "ani/Control.Ani";
constexpr const char* CHATBUBBLE_LINE_PICTURE = "Pack_OrdinaryItemTipsBG";

// One line of a bubble.
struct SBubbleLine {
    CVornString strText;    // the text as added
    DWORD dwAddTime = 0;    // tick count when added
    DWORD dwSlideStart = 0; // tick count when the current upward glide began, 0 = none
    int nOffset = 0;        // pixels from the anchor up to the line's top, as last settled
    int bSliding = 0;       // 1 after a newer line came, until the line reaches its place
    int nWidth = 0;         // size of the laid-out text in pixels
    int nHeight = 0;
    TextPieceList vecPiece; // the text in pieces, default colour yellow
};

// The frame behind a line, painted from a nine-patch picture set (corners,
// edges and centre, each a 20 x 20 source stretched to fit).
class CBubbleFrame {
public:
    explicit CBubbleFrame(const char* pszPicture = nullptr);
    virtual ~CBubbleFrame() = default;

    // A null name leaves the name as it is.
    void SetPicture(const char* pszPicture);
    void GetMinSize(CMySize& size) const;
    // Raises w and h to the minimum size (written back) and draws the nine
    // pieces; nothing without a name, without the picture set or with fewer
    // than nine frames in it.
    void Draw(int x, int y, int& w, int& h);

private:
    std::string m_strPicture;
};

// Draws nine pictures (frames 0 to 8 of pAni, row by row, each from a 20 x 20
// source) over the box at x, y of w x h: corners of cw x ch, the edges and the
// centre stretched between them. A missing frame is left out.
void ShowNinePatch(CAni* pAni, int x, int y, int w, int h, int cw, int ch);

class CChatBubble {
public:
    CChatBubble();
    virtual ~CChatBubble();
    CChatBubble(const CChatBubble&) = delete;
    CChatBubble& operator=(const CChatBubble&) = delete;

    // Replaces every line by this one; null is ignored.
    void SetText(const char* pszText);
    // Adds a line, pushing out the oldest when four are held; null is ignored.
    void AddText(const char* pszText);
    // Deletes every line.
    void Clear();
    // True when no line is held.
    bool IsEmpty() const { return m_vecLine.empty(); }
    int GetLineAmount() const { return static_cast<int>(m_vecLine.size()); }
    // Oldest first; null outside the lines.
    const SBubbleLine* GetLine(int nIndex) const;
    const char* GetFrameName() const { return m_strFrame; }

    // Each frame: drops expired lines and lines gone above the screen, then
    // draws the stack for the anchor point (the newest frame ends 105 pixels
    // above it). nMode (a side hint of the callers) is not used.
    void Show(int nX, int nY, int nMode);
    // Draws one line.
    void ShowLine(int nX, int nY, int nMode, int nIndex);
    // The height of the lines from the newest down to nIndex: each takes
    // max(42, its text height + 10).
    int GetLineOffset(int nIndex) const;
    // Draws a frame at least 42 wide, centred on the asked one.
    void DrawFrame(int x, int y, int w, int h, const char* pszPicture);

private:
    std::vector<std::unique_ptr<SBubbleLine>> m_vecLine; // oldest first
    CVornString m_strFrame;
};
