/*
 * Turns a string into dots read from the font files and flies one spark to each dot. Start throws
 * away any earlier run, builds the points, makes the sparks and notes the launch point and the
 * time. Process, called once a frame, waits out the delay, sends spark i from the shared launch
 * point to point i, and from then on steps the whole set. A spark goes from flying through
 * sparkling and falling to done. The last spark in the list decides when the text stops and its
 * sparks and points are freed.
 */
#include "world/FireworkText.h"

#include "crt/CrtRand.h"
#include "dataset/DataPath.h"
#include "dataset/GameDataSet.h"
#include "foundation/BaseFunc.h"
#include "foundation/VornCommon.h"
#include "text/CodePage.h"
#include "world/Firework.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// The font's double-byte rows start at 0xB0, 94 characters a row from 0xA1.
constexpr int kHanziFirstLead = 0xB0;
constexpr int kTrailFirst = 0xA1;
constexpr int kRowLength = 94;
// Single-byte characters map to their full-width form in the symbol rows.
constexpr int kSymbolOffset = 155;

// NoFile makes the whole text fail, while Outside costs just the one character, so the two must
// stay distinct.
enum class GlyphRead { Ok, NoFile, Outside };

// Reads one glyph; the file is opened for this glyph only, for reading.
GlyphRead ReadGlyph(const char* pszFile, long nIndex, std::uint8_t* pGlyph) {
    const std::string path = plat::data::FindDataFile(pszFile);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        LogMsg("firework text: cannot open font file %s", pszFile);
        return GlyphRead::NoFile;
    }
    GlyphRead result = GlyphRead::Outside;
    // Stays -1 when the seek fails, which the range check below then rejects.
    long nSize = -1;
    if (std::fseek(f, 0, SEEK_END) == 0)
        nSize = std::ftell(f);
    const long nOffset = nIndex * FIREWORK_GLYPH_BYTES;
    // The whole glyph must fit in the file. With 144 bytes, glyph 1 at offset 72 passes because 72
    // <= 144 - 72, and glyph 2 at offset 144 is refused.
    if (nIndex >= 0 && nSize >= FIREWORK_GLYPH_BYTES && nOffset <= nSize - FIREWORK_GLYPH_BYTES &&
        std::fseek(f, nOffset, SEEK_SET) == 0 &&
        std::fread(pGlyph, 1, FIREWORK_GLYPH_BYTES, f) == FIREWORK_GLYPH_BYTES)
        result = GlyphRead::Ok;
    else
        LogMsg("firework text: glyph %ld lies outside font file %s", nIndex, pszFile);
    std::fclose(f);
    return result;
}

// A missing animation or frame draws nothing; the spark's own counters run on regardless, so a
// text without its picture still ends.
void ShowFrame(const char* pszName, int nFrame, int x, int y, int nAlpha) {
    CAni* pAni = GetFireworkAni(pszName);
    CMyPicture* pPic = pAni ? pAni->GetFrame(nFrame) : nullptr;
    if (!pPic)
        return;
    int sx = 0, sy = 0;
    FireworkWorldToScreen(x, y, &sx, &sy);
    pPic->Show(sx, sy, nAlpha);
}

} // namespace

// ---------------------------------------------------------------------------
// One spark of a text

int CFireworkTextSpark::Start(int x0, int y0, int x1, int y1) {
    if (!TakeOff(x0, y0, x1, y1))
        return 0;
    // A random head start of 0 to 7 of the 10 flight steps spreads the arrivals: a spark flies for
    // 10 frames down to 3.
    m_nStep = CrtRand() % 8;
    m_nSteps = FLY_STEPS;
    return 1;
}

void CFireworkTextSpark::SetName(const char* pszName) {
    if (pszName)
        VornStrCopy(m_szName, pszName, sizeof m_szName);
}

void CFireworkTextSpark::Step() {
    switch (m_nState) {
    case STATE_FLYING: {
        ShowFrame(m_szName, 0, FireworkLerp(m_nX0, m_nX1, m_nStep, m_nSteps),
                  FireworkLerp(m_nY0, m_nY1, m_nStep, m_nSteps), 255);
        // Drawing comes before counting, so the last flight frame shows step 9 of 10; the target
        // itself is first drawn by the sparkling state.
        if (++m_nStep >= m_nSteps) {
            m_nState = STATE_SPARKLING;
            m_nStep = 0;
            m_nFallStep = 0;
            m_nFallSteps = FALL_STEPS;
            m_nRestX = m_nX1;
            m_nRestY = m_nY1;
        }
        break;
    }
    case STATE_SPARKLING: {
        // Sparkling lasts seven calls, a = 0 to 6; the last one already switches the state but
        // still draws its sparkle.
        const int a = m_nStep++;
        if (a >= 6)
            m_nState = STATE_FALLING;
        // For a = 0 to 6 this gives the frames 3, 4, 5, 6, 6, 6, 6.
        ShowFrame(m_szName, std::min((a + 1) % 8 + 2, 6), m_nRestX, m_nRestY, 255);
        break;
    }
    case STATE_FALLING:
        if (m_nFallStep < m_nFallSteps) {
            // Counts 1 to 16. The drop grows from 10 to 165 units (256 / 50 + 160) and the alpha
            // goes from 240 down to 5; one further call, which draws nothing, marks the spark as
            // done.
            const int a = ++m_nFallStep;
            ShowFrame(m_szName, 7, m_nRestX, m_nRestY + a * a / 50 + 10 * a,
                      255 - a * 250 / m_nFallSteps);
        } else {
            m_nState = STATE_DONE;
        }
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------
// The text

CFireworkText::~CFireworkText() {
    Stop();
    // Stop returns early for an idle text, so points appended by a direct BuildGlyphPoints call
    // are freed here.
    FreeAll();
}

void CFireworkText::FreeAll() {
    for (CFireworkTextSpark* pSpark : m_setSpark)
        delete pSpark;
    m_setSpark.clear();
    for (POINT* pPoint : m_setPoint)
        delete pPoint;
    m_setPoint.clear();
}

POINT CFireworkText::GetPoint(int nIndex) const {
    return nIndex >= 0 && nIndex < GetPointAmount() ? *m_setPoint[static_cast<std::size_t>(nIndex)]
                                                    : POINT{0, 0};
}

const CFireworkTextSpark* CFireworkText::GetSpark(int nIndex) const {
    return nIndex >= 0 && nIndex < GetSparkAmount() ? m_setSpark[static_cast<std::size_t>(nIndex)]
                                                    : nullptr;
}

int CFireworkText::Start(int x, int y, const char* pszText, DWORD dwDelay) {
    Stop();
    // Stop may have done nothing, and BuildGlyphPoints appends, so leftover points would become
    // part of the new text.
    FreeAll();
    if (!BuildGlyphPoints(pszText, x, y)) {
        FreeAll();
        return 0;
    }
    std::strcpy(m_szName, FIREWORK_PICTURE);
    m_nPhase = PHASE_READY;
    AddSparks(m_setSpark, m_setPoint.size());
    // Counted in bytes, so a double-byte character counts as two.
    const int nLen = pszText ? static_cast<int>(std::strlen(pszText)) : 0;
    FireworkScreenToWorld(x + GetFireworkTextWidth(nLen) / 4, y + FIREWORK_LAUNCH_DY, &m_nX, &m_nY);
    // Must come before the empty check below, because Stop ignores an idle text and would not mark
    // it finished.
    m_nStatus = STATUS_RUNNING;
    m_dwStartTime = timeGetTime();
    m_dwDelay = dwDelay;
    // Without a dot there is no last spark to wait for: the text is over.
    if (m_setSpark.empty())
        Stop();
    return 1;
}

void CFireworkText::Process() {
    // The unsigned difference stays right when the millisecond timer wraps: from 0xFFFFFFF0 to
    // 0x10 is 32 ms.
    if (m_nStatus != STATUS_RUNNING || timeGetTime() - m_dwStartTime < m_dwDelay ||
        m_nPhase == PHASE_NONE)
        return;
    if (m_nPhase == PHASE_READY) {
        for (std::size_t i = 0; i < m_setSpark.size(); ++i) {
            const POINT pos = i < m_setPoint.size() ? *m_setPoint[i] : POINT{m_nX, m_nY};
            m_setSpark[i]->Start(m_nX, m_nY, pos.x, pos.y);
            m_setSpark[i]->SetName(m_szName);
        }
        // The loop at the end still runs in this call, so the launch frame is drawn too.
        m_nPhase = PHASE_LAUNCHED;
    } else if (m_nPhase == PHASE_LAUNCHED) {
        // Tested before stepping, so the text ends one call after its last spark is done. Stop
        // deletes the sparks, hence the return ahead of the loop.
        if (m_setSpark.empty() || m_setSpark.back()->GetState() == CFireworkTextSpark::STATE_DONE) {
            Stop();
            return;
        }
    }
    for (CFireworkTextSpark* pSpark : m_setSpark)
        pSpark->Step();
}

void CFireworkText::Stop() {
    // The phase returns to PHASE_NONE below, which makes a second Stop do nothing.
    if (m_nStatus == STATUS_IDLE || m_nPhase == PHASE_NONE)
        return;
    FreeAll();
    m_nPhase = PHASE_NONE;
    m_nStatus = STATUS_FINISHED;
}

void CFireworkText::PlaceGlyph(const std::uint8_t* pGlyph, int& nCursor, int nTop) {
    for (int col = 0; col < FIREWORK_GLYPH_DOTS; ++col) {
        for (int k = 0; k < FIREWORK_GLYPH_DOTS; ++k) {
            // Dot k of a column is in byte k / 8, highest bit first: k = 10 tests byte 1 with 0x80
            // >> 2 = 0x20.
            if (!(pGlyph[col * 3 + k / 8] & (0x80 >> (k % 8))))
                continue;
            KeepOwned(m_setPoint, new (std::nothrow) POINT{nCursor, nTop + FIREWORK_DOT_PITCH * k});
        }
        // Empty columns advance as well, so a glyph is 24 * 4 = 96 units wide whatever its shape.
        nCursor += FIREWORK_DOT_PITCH;
    }
}

int CFireworkText::BuildGlyphPoints(const char* pszText, int x, int y) {
    int ox = 0, oy = 0;
    FireworkScreenToWorld(x, y, &ox, &oy);
    if (!pszText)
        return 1;
    const auto* p = reinterpret_cast<const std::uint8_t*>(pszText);
    const std::size_t nLen = std::strlen(pszText);
    int nCursor = ox;
    std::uint8_t glyph[FIREWORK_GLYPH_BYTES];
    std::size_t i = 0;
    while (i < nLen) {
        const int c = p[i];
        if (IsDBCSLeadByte(p[i])) {
            if (i + 1 >= nLen) {
                LogMsg("firework text: a text ends inside a double-byte character");
                break;
            }
            const int c2 = p[i + 1];
            // Both bytes are consumed before the checks, so the second byte of a skipped pair is
            // not read as a character of its own.
            i += 2;
            // A second byte of 0xFF would give column 94, which is the first glyph of the next
            // row.
            if (c < kHanziFirstLead || c2 < kTrailFirst || c2 == 0xFF)
                continue; // no glyph in the font
            // For example 0xB1 0xA2 gives 1 * 94 + 1 = 95.
            const long nIndex =
                static_cast<long>(c - kHanziFirstLead) * kRowLength + (c2 - kTrailFirst);
            const GlyphRead r = ReadGlyph(FIREWORK_FONT_HANZI, nIndex, glyph);
            if (r == GlyphRead::NoFile)
                return 0;
            if (r == GlyphRead::Ok) {
                PlaceGlyph(glyph, nCursor, oy);
                nCursor += FIREWORK_WIDE_GAP;
            }
        } else if (c == ' ') {
            nCursor += FIREWORK_SPACE_ADVANCE;
            ++i;
        } else {
            ++i;
            if (c < 0x21 || c > 0x7E)
                continue; // a control character has no glyph
            // For example 'A' (65) is glyph 220, and '!' (33) is glyph 188, the first of the third
            // row of 94.
            const GlyphRead r = ReadGlyph(FIREWORK_FONT_SYMBOL, c + kSymbolOffset, glyph);
            if (r == GlyphRead::NoFile)
                return 0;
            if (r == GlyphRead::Ok) {
                // Stepping back on both sides leaves a net advance of 96 - 30 = 66 units, against
                // 106 for a double-byte character.
                nCursor -= FIREWORK_NARROW_BACK;
                PlaceGlyph(glyph, nCursor, oy);
                nCursor -= FIREWORK_NARROW_BACK;
            }
        }
    }
    return 1;
}
