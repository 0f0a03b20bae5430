#pragma once
// A short text written in sparks with every firework burst: each character is
// rasterised from a 24 x 24 dot font file, one spark is made for every set
// dot, and the sparks fly from one launch point to their dots, sparkle there,
// fall and fade.
//
// Font files (in the working folder, read one glyph at a time, nothing
// cached; 72 bytes a glyph: 24 columns of 3 bytes, left column first, the top
// dot in the most significant bit of a column's first byte):
// - FIREWORK_FONT_HANZI: the double-byte characters from row 0xB0 on, glyph
//   (first - 0xB0) * 94 + (second - 0xA1).
// - FIREWORK_FONT_SYMBOL: the symbol rows; a printable single-byte character
//   c (0x21 to 0x7E) is its full-width form, glyph c + 155.
// A byte that has no glyph there (a control character, a double-byte
// character outside those rows, a lead byte at the end of the text) and a
// glyph that lies past the end of its file are skipped without moving the
// cursor.
//
// User-interface thread only.
#include "gamemap/GamemapTypes.h"
#include "time/TimeSource.h" // DWORD
#include "world/FireworkFlight.h"

#include <cstdint>
#include <deque>

constexpr const char* FIREWORK_FONT_HANZI = "hzk24k";
constexpr const char* FIREWORK_FONT_SYMBOL = "hzk24t";
constexpr int FIREWORK_GLYPH_BYTES = 72;
constexpr int FIREWORK_GLYPH_DOTS = 24;
// World units between two dots.
constexpr int FIREWORK_DOT_PITCH = 4;
// The cursor advance of a space, the gap after a double-byte glyph and the
// step back on each side of a single-byte glyph.
constexpr int FIREWORK_SPACE_ADVANCE = 58;
constexpr int FIREWORK_WIDE_GAP = 10;
constexpr int FIREWORK_NARROW_BACK = 15;
// The launch point lies this far below the given screen point.
constexpr int FIREWORK_LAUNCH_DY = 48;

class CFireworkTextSpark : public CFireworkFlight {
public:
    enum { STATE_SPARKLING = 5, STATE_DONE = 6 };
    static constexpr int FLY_STEPS = 10;
    static constexpr int FALL_STEPS = 16;

    // Flies from the start to the target; 0, with nothing changed, unless
    // the spark is idle.
    int Start(int x0, int y0, int x1, int y1);
    // At most 99 bytes of the picture name; null changes nothing.
    void SetName(const char* pszName);
    // One frame: moves and draws the spark.
    void Step();

    int GetStep() const { return m_nStep; }

private:
    int m_nStep = 0;
    int m_nSteps = FLY_STEPS;
    int m_nRestX = 0, m_nRestY = 0;
    int m_nFallStep = 0;
    int m_nFallSteps = FALL_STEPS;
    char m_szName[100] = {};
};

class CFireworkText {
public:
    enum { PHASE_NONE = 0, PHASE_READY = 3, PHASE_LAUNCHED = 4 };
    enum { STATUS_IDLE = 0, STATUS_RUNNING = 1, STATUS_FINISHED = 2 };

    CFireworkText() = default;
    ~CFireworkText();
    CFireworkText(const CFireworkText&) = delete;
    CFireworkText& operator=(const CFireworkText&) = delete;

    // Builds the text's sparks at the screen point, launched dwDelay ms from
    // now. 0, with the text left idle, when a font file cannot be opened. A
    // text without dots (only spaces) is finished at once.
    int Start(int x, int y, const char* pszText, DWORD dwDelay);
    // One frame: launches the sparks, steps and draws them, and stops the
    // text once its last spark is done.
    void Process();
    // Deletes the sparks and points; the text is finished. Nothing for a
    // text that is idle or already stopped.
    void Stop();
    // Appends the dots of the text placed at the world point under the
    // screen point. 0 when a font file cannot be opened (the points built so
    // far stay).
    int BuildGlyphPoints(const char* pszText, int x, int y);

    int GetStatus() const { return m_nStatus; }
    int GetPhase() const { return m_nPhase; }
    POINT GetLaunchPoint() const { return POINT{m_nX, m_nY}; }
    int GetPointAmount() const { return static_cast<int>(m_setPoint.size()); }
    int GetSparkAmount() const { return static_cast<int>(m_setSpark.size()); }
    // (0, 0) outside the points.
    POINT GetPoint(int nIndex) const;
    // Null outside the sparks.
    const CFireworkTextSpark* GetSpark(int nIndex) const;

private:
    // Appends the set dots of one glyph with its top-left dot at the cursor
    // and advances the cursor by the glyph's width.
    void PlaceGlyph(const std::uint8_t* pGlyph, int& nCursor, int nTop);
    void FreeAll();

    int m_nX = 0, m_nY = 0;
    char m_szName[260] = {};
    std::deque<CFireworkTextSpark*> m_setSpark; // owned
    int m_nPhase = PHASE_NONE;
    std::deque<POINT*> m_setPoint; // owned
    DWORD m_dwDelay = 0;
    DWORD m_dwStartTime = 0;
    int m_nStatus = STATUS_IDLE;
};
