#pragma once
// The lines of talk shown over a role: each role carries one bubble. This
// holds the lines and their life; laying out and drawing them comes with the
// chat text pieces.
#include "foundation/VornString.h"
#include "time/TimeSource.h"

#include <memory>
#include <vector>

// One line of a bubble.
struct SBubbleLine {
    CVornString strText;    // the text as added
    DWORD dwAddTime = 0;    // tick count when added
    DWORD dwSlideStart = 0; // tick count when the current upward glide began, 0 = none
    int nOffset = 0;        // pixels from the anchor up to the line's top, as last settled
    int bSliding = 0;       // 1 after a newer line came, until the line reaches its place
    int nWidth = 0;         // size of the laid-out text in pixels
    int nHeight = 0;
};

class CChatBubble {
public:
    CChatBubble();
    virtual ~CChatBubble();
    CChatBubble(const CChatBubble&) = delete;
    CChatBubble& operator=(const CChatBubble&) = delete;

    // Deletes every line.
    void Clear();
    // True when no line is held.
    bool IsEmpty() const { return m_vecLine.empty(); }
    int GetLineAmount() const { return static_cast<int>(m_vecLine.size()); }
    const char* GetFrameName() const { return m_strFrame; }

private:
    std::vector<std::unique_ptr<SBubbleLine>> m_vecLine; // oldest first
    CVornString m_strFrame;
};
